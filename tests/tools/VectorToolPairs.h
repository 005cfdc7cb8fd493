// The pairs the vector tools' tests set their tools up with, as a tool bar's file gives them: where a
// tool asks for the layer and for its vectors, where it tells which vector is selected, where the
// tri-vector tool asks the effect to make a vector, and a message of another type the tools leave alone.
#pragma once

#include "core/actions/VoMessage.h"

namespace vector_tool_test {

inline constexpr VoMessage kLayerPair{FourCC("EFFL"), 1};
inline constexpr VoMessage kVectorsPair{FourCC("EFFV"), 2};
inline constexpr VoMessage kSelectedPair{FourCC("VSel"), 3};
inline constexpr VoMessage kCreatePair{FourCC("EFFC"), 4};
inline constexpr VoMessage kOtherPair{FourCC("ANY "), 5};

}  // namespace vector_tool_test
