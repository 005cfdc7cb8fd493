// Copying an effect preset with its thumbnail: the preset is read and written again as an interface
// file described "Effect Preset" (not copied byte for byte), and the thumbnail beside it, in whatever
// picture format it was, is written beside the copy in the JVO form at quality 100. A layer preset (a
// set of effect layers) is read whole and its text copied.
#pragma once

#include "core/VoTypes.h"

// The source is read whole before anything is written, and each file reaches the destination through a
// temporary file: an unreadable source leaves an existing destination as it was. A source without a
// readable thumbnail is copied without one. False when the preset itself was not copied.
bool CopyPresetWithThumbnail(const VoString& source, const VoString& destination);

// The thumbnail beside a preset or picture: its folder, the name up to its first '.', ".thm".
VoString ThumbnailPathBeside(const VoString& path);
