// The rainbow's default texture strip, in the rainbow texture folder.
#pragma once

#include "core/VoTypes.h"

// ".\" + the 'RaCp' folder + "\Rainbow1.jpg"; a doubled separator is folded by the path mapping.
VoString DefaultRainbowTexturePath();
