// Where effects find the pictures their settings name. A stored path that begins with ".\" lies below
// the resource folder: the folder of the "ApFl" path preference joined to the base folder, or the base
// folder itself when there is no such preference. Any other path is taken as it is (absolute paths work).
// Stored strings are never rewritten; only the file that is read is decided here.
#pragma once

#include "core/VoTypes.h"
#include "core/settings/PathPreference.h"
#include "platform/VoSmartPtr.h"

class VoImage;

// The resource folder's full path, without a trailing separator; empty without settings.
VoString ResourceFolder();
// The full path of the file a stored path names; empty for an empty path and for a ".\" path that leads
// out of the resource folder once "..", "." and links are resolved.
VoString ResolveResourcePath(const VoString& stored);
// The picture of that file, read through the image readers; null when the path resolves to nothing or
// does not name a plain file (folders, devices and pipes are never opened).
VoSmartPtr<VoImage> LoadResourceImage(const VoString& stored);
