// The panel rows the haze and the mottled background share: the backdrop colour, the three colour
// layers and their paper textures, 400 to 438 in link order. Each effect joins its own rows after them.
#pragma once

#include <array>
#include <cstddef>

#include "effects/atmosphere/VoAtmosphereEffect.h"
#include "effects/atmosphere/VoTextureSlots.h"

namespace mottle_rows {

using namespace atmosphere_rows;

inline constexpr VoLinkRender kHandledRender = VoLinkRender::kYes;
inline constexpr VoLinkRender kNotHandled = VoLinkRender::kNo;

inline constexpr std::array<VoPanelLink, 37> kLayerRows = {
    Colour(400, "BackgroundColor"),
    Float(401, "MottleOpacity"),
    Float(402, "AreaZoom"),
    Float(403, "Color1Zoom"),
    Opacity(404, "Color1", kLinkOpacityDivided),
    Float(405, "Color2Zoom"),
    Opacity(406, "Color2", kLinkOpacityDivided),
    Float(409, "MaskEdgeSoftness"),
    Float(407, "Color3Zoom"),
    Opacity(408, "Color3", kLinkOpacityDivided),
    Colour(410, "Color1"),
    Colour(411, "Color2"),
    Colour(412, "Color3"),
    Float(413, "Soften1"),
    Float(414, "Soften2"),
    Float(415, "Soften3"),
    Float(416, "Coverage1"),
    Float(417, "Coverage2"),
    Float(418, "Coverage3"),
    Float(419, "PaperSize1"),
    Float(420, "PaperSize2"),
    Float(421, "PaperSize3"),
    Float(422, "PaperStrength1"),
    Float(423, "PaperStrength2"),
    Float(424, "PaperStrength3"),
    Own(425, "PaperTexture1", kNotHandled),
    Own(426, "PaperTexture2", kNotHandled),
    Own(427, "PaperTexture3", kNotHandled),
    Own(428, "PaperTexture1", kHandledRender),
    Own(429, "PaperTexture2", kHandledRender),
    Own(430, "PaperTexture3", kHandledRender),
    Own(431, "PaperTexture1", kNotHandled),
    Own(432, "PaperTexture2", kNotHandled),
    Own(434, "PaperTexture3", kNotHandled),
    Own(435, "PaperTexture1", kHandledRender),
    Own(436, "PaperTexture2", kHandledRender),
    Own(437, "PaperTexture3", kHandledRender),
};

// The slots 1, 2, 3 and the backdrop's, in the order of the effects' paper pictures.
// The backdrop's opacity and paper texture, 439 to 449.
inline constexpr std::array<VoPanelLink, 7> kBackdropRows = {
    Opacity(439, "BackgroundColor", kLinkOpacityCent),
    Float(443, "PaperSizeBack"),
    Float(444, "PaperStrengthBack"),
    Own(445, "PaperTextureBack", kNotHandled),
    Own(446, "PaperTextureBack", kHandledRender),
    Own(447, "PaperTextureBack", kHandledRender),
    Own(449, "PaperTextureBack", kNotHandled),
};

// The ellipses' tint colour and the two inversions, 453 to 457.
inline constexpr std::array<VoPanelLink, 4> kEllipseColourRows = {
    Colour(453, "EllipseColor"),
    Opacity(454, "EllipseColor", kLinkOpacityCent),
    Bool(456, "Invert"),
    Bool(457, "ProtectInvert"),
};

// The last-item ids serve only the start-item form of the browser (the mottled background's).
inline constexpr VoTextureSlot kSlots[4] = {
    {"PaperTexture1", FourCC("Ptex"), 425, 428, 431, 435, 440, FourCC("B047"), 6006},
    {"PaperTexture2", FourCC("Pte2"), 426, 429, 432, 436, 441, FourCC("B048"), 6007},
    {"PaperTexture3", FourCC("Pte3"), 427, 430, 434, 437, 442, FourCC("B049"), 6008},
    {"PaperTextureBack", FourCC("Ptex"), 445, 446, 449, 447, 448, FourCC("B052"), 6009},
};

template <size_t N, size_t M>
constexpr std::array<VoPanelLink, N + M> Join(const std::array<VoPanelLink, N>& a,
                                              const std::array<VoPanelLink, M>& b) {
    std::array<VoPanelLink, N + M> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = a[i];
    for (size_t i = 0; i < M; ++i)
        out[N + i] = b[i];
    return out;
}

template <size_t N, size_t M, class... Rest>
constexpr auto Join(const std::array<VoPanelLink, N>& a, const std::array<VoPanelLink, M>& b,
                    const Rest&... rest) {
    return Join(Join(a, b), rest...);
}

}  // namespace mottle_rows
