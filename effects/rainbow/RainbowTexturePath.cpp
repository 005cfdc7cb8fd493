/*
 * Builds the default strip's path from the 'RaCp' preference folder.
 */
#include "effects/rainbow/RainbowTexturePath.h"

#include "effects/shared/ResolveResourcePath.h"

VoString DefaultRainbowTexturePath() {
    return ".\\" + PreferencePath(FourCC("RaCp")) + "\\Rainbow1.jpg";
}
