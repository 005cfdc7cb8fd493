// Where a rainbow finds its texture strips: stored paths resolved by the resource-path rule, and the
// default strip of the rainbow texture folder.
#pragma once

#include "core/VoTypes.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

// A path beginning with ".\" lies in the 'ApFl' folder, made full against the base folder; any other
// path is used as it stands. A ".\" path that climbs out of the 'ApFl' folder resolves to nothing.
VoString ResolveRainbowResourcePath(const VoString& stored);
// ".\" + the 'RaCp' folder + "\Rainbow1.jpg".
VoString DefaultRainbowTexturePath();
// The picture of a stored path, or null when it does not resolve or load.
VoSmartPtr<VoImage> LoadRainbowTextureFile(const VoString& stored);
