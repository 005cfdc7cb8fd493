// Turning a picture file into an image: by asking the user, from a file spec or from a path. Any file a
// registered image kind recognises by its content is taken, whatever its name. Every failure (cancel,
// missing, unknown or damaged file, a reader that throws) answers a null image, never an exception, and
// none of them shows a message. Each takes the result first, empties it, and returns it.
#pragma once

#include "core/VoTypes.h"
#include "platform/CP_FileSpec.h"
#include "platform/VoSmartPtr.h"

class VoImage;

// Asks for one file ("Open Image..."). On confirmation name gets the file's own name and fullPath (when
// given) its full path; the file is read only when load is true. A cancel leaves both strings alone.
VoSmartPtr<VoImage>& AskAndLoadImage(VoSmartPtr<VoImage>& result, VoString& name,
                                     VoString* fullPath = nullptr, bool load = true);
// Asks for one file with the name field preset to startPath, or, when that is empty, to the path
// remembered from the last such call; path (when given) receives the chosen full path. With an empty
// startPath and a path argument the remembered path becomes the path argument's content afterwards
// (after a cancel, what the caller passed in).
VoSmartPtr<VoImage>& AskAndLoadImageFrom(VoSmartPtr<VoImage>& result, VoString* path,
                                         const VoString& startPath);
// fullPath (when given) receives the spec's full path before the file is touched.
VoSmartPtr<VoImage>& LoadImageFromFile(VoSmartPtr<VoImage>& result, const CP_FileSpec& spec,
                                       VoString* fullPath = nullptr);
// A relative path is taken from the current folder.
VoSmartPtr<VoImage>& LoadImageFromPath(VoSmartPtr<VoImage>& result, const VoString& path);
