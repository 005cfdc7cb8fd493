// The JPEG preview ("<base name>.thm") written beside a saved preset or a browsed picture.
#pragma once

#include "core/VoTypes.h"
#include "platform/VoSmartPtr.h"

class VoImage;

// The thumbnail's path: folder + "\" + the name's last component up to its first "." + ".thm". Empty
// when that leaves no name (a typed name can then not reach outside the folder).
VoString ThumbnailPath(const VoString& folder, const VoString& fileName);
// Fits the image in place (437 x 331, then 80 %) and writes it at quality 70. A file that cannot be
// created or opened is skipped quietly, leaving the image at its first fitted size.
void SaveThumbnailFile(VoString folder, VoSmartPtr<VoImage>& image, VoString fileName);
// The same for the file browser at quality 90; a grey-byte picture keeps its size and is written
// through a mask copy.
void SaveBrowserThumbnailFile(VoString folder, VoSmartPtr<VoImage>& image, VoString fileName);
