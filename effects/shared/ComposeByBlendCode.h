// The blend codes 1001 to 1005 of the stroke and glow effects (hilite, shade brush, inner glow): which
// compose of ComposeLight each code stands for. They agree except in 1002, where the light effects
// overlay once and the shade brush burns and brightens twice.
#pragma once

#include <cstdint>

class VoImage;

enum class VoBlendCode1002 : uint8_t {
    kOverlay,            // Overlay(output, layer, output), once
    kBurnBrightenTwice,  // ContrastBlend(output, output, layer), twice
};

inline constexpr int32_t kFirstBlendCode = 1001;
inline constexpr int32_t kLastBlendCode = 1005;

// Composes layer into output (both of the picture's size) by the code; false, and nothing composed, for a
// code outside 1001..1005. 1004 lowers the layer's alpha in passing.
bool ComposeByBlendCode(int32_t code, VoImage& output, VoImage& layer, VoBlendCode1002 form);
