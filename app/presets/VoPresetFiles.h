// Where presets live and how their files are written. Effect presets and layer presets sit in one
// folder per effect or category below the presets folder ('ApFl' + "Effect Presets\", and 'EFPR', which
// names the same folder). Names that come from actions and menus become file names here, so each is
// accepted only as one path component, and every path built from them must stay inside its folder.
#pragma once

#include <functional>

#include "core/VoTypes.h"
#include "core/streaming/VoReplaceFile.h"
#include "platform/VoSmartPtr.h"

class VoImage;
class VoLayer;
class VoStream;

// The string of the preset files' type in the save dialogs.
inline constexpr VoID kPresetFileTypeText = FourCC("1448");

// 'ApFl' (added empty when missing) with a separator, "Effect Presets\", made full; ends with '\'.
VoString EffectPresetsRoot();
// The 'EFPR' path made full, without a trailing separator; false when the preference is missing.
bool DialogPresetsFolder(VoString& out);

// A single path component: no '\', '/' or ':', not "." or "..", and not empty unless allowed.
bool IsSinglePathComponent(const VoString& name, bool mayBeEmpty);
// A name a user may give a preset: a single path component that is not empty or only blanks (which would
// make a hidden ".iqp").
bool IsPresetName(const VoString& name);
// Whether the resolved path lies below the resolved folder (ASCII case ignored, as look-ups do).
bool LiesInsideFolder(const VoString& path, const VoString& folder);

// Asks whether to delete the preset of this file (its name shown without folder or extension) with its
// preview; true only when the user says OK.
bool ConfirmPresetDeletion(const VoString& path);

// Creates the folder the path names (one level; an existing one is accepted); false when it cannot.
bool MakePresetFolder(const VoString& path);
// The name without its last extension ("Soft Glow.png" -> "Soft Glow").
VoString WithoutLastExtension(const VoString& name);

// The text object stream of one layer under the description "Effect Preset".
bool WritePresetFile(const VoString& path, VoLayer& layer);
// The preview beside a preset: folder + "\" + the name up to its first '.' + ".thm", as the thumbnail
// writer names it, written through a temporary file. The image is fitted in place.
bool WritePresetPreview(const VoString& folder, VoSmartPtr<VoImage>& image, const VoString& name);
