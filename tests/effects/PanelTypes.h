// The message types of the effect panels' controls and of the ellipse tool, spelled out so that the tests
// catch a changed code.
#pragma once

#include "core/VoTypes.h"

namespace effect_test {

inline constexpr VoID kDoub = FourCC("DOUB");
inline constexpr VoID kFocu = FourCC("FOCU");

}  // namespace effect_test
