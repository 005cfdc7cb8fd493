// The pairs the vector tools' tests set their tools up with, as a tool bar's file gives them: where a
// tool asks for the layer and for its vectors, where it tells which vector is selected, where the
// tri-vector tool asks the effect to make a vector, a message of another type the tools leave alone, and the
// delete commands.
#pragma once

#include "core/actions/VoMessage.h"
#include "tools/messages/ToolMessages.h"

namespace vector_tool_test {

inline constexpr VoMessage kLayerPair{FourCC("EFFL"), 1};
inline constexpr VoMessage kVectorsPair{FourCC("EFFV"), 2};
inline constexpr VoMessage kSelectedPair{FourCC("VSel"), 3};
inline constexpr VoMessage kCreatePair{FourCC("EFFC"), 4};
inline constexpr VoMessage kOtherPair{FourCC("ANY "), 5};
// The delete commands on the layer's type: the vector tool's, the tri-vector tool's, and the id a
// tri-vector tool's "DeleteID(77)" gives it.
inline constexpr VoMessage kDeleteVector{kLayerPair.type, vector_tool_msg::kDeleteVector};
inline constexpr VoMessage kDeleteTriVector{kLayerPair.type, vector_tool_msg::kDeleteTriVector};
inline constexpr VoMessage kDeleteByOwnId{kLayerPair.type, 77};

}  // namespace vector_tool_test
