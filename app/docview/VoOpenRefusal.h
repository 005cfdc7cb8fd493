// The message a user gets when a file chosen to open is refused: what kind of file, and which.
#pragma once

#include "core/VoTypes.h"

// A picture whose reader refused it (damaged, cut short, no picture at all).
void ShowPictureRefused(const VoString& path);
// A document whose reader refused it.
void ShowDocumentRefused(const VoString& path);
