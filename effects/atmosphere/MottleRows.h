// The panel rows the haze and the mottled background share: the backdrop colour, the three colour
// layers and their paper textures, 400 to 438 in link order. Each effect joins its own rows after them.
// The rows take pairs and keys from the parameters (MottleParameters.h); where the two effects' defaults
// differ the haze's constant is named, the mottled background's having the same pair and key. Also the
// ellipse and stroke rows the mist and the stroke blends share.
#pragma once

#include <array>
#include <cstddef>

#include "effects/atmosphere/MottleParameters.h"
#include "effects/atmosphere/VoAtmosphereEffect.h"
#include "effects/atmosphere/VoTextureSlots.h"

namespace mottle_rows {

using namespace atmosphere_rows;

inline constexpr VoLinkRender kHandledRender = VoLinkRender::kYes;
inline constexpr VoLinkRender kNotHandled = VoLinkRender::kNo;

inline constexpr std::array<VoPanelLink, 37> kLayerRows = {
    Colour(mottle::kBackgroundColor),
    Float(mottle::kMottleOpacity),
    Float(mottle::kAreaZoom),
    Float(haze::kColor1Zoom),
    Opacity(mottle::kColor1Alpha, kLinkOpacityDivided),
    Float(haze::kColor2Zoom),
    Opacity(mottle::kColor2Alpha, kLinkOpacityDivided),
    Float(mottle::kMaskEdgeSoftness),
    Float(haze::kColor3Zoom),
    Opacity(mottle::kColor3Alpha, kLinkOpacityDivided),
    Colour(haze::kColor1),
    Colour(haze::kColor2),
    Colour(haze::kColor3),
    Float(haze::kSoften1),
    Float(haze::kSoften2),
    Float(mottle::kSoften3),
    Float(haze::kCoverage1),
    Float(haze::kCoverage2),
    Float(haze::kCoverage3),
    Float(mottle::kPaperSize1),
    Float(mottle::kPaperSize2),
    Float(mottle::kPaperSize3),
    Float(mottle::kPaperStrength1),
    Float(mottle::kPaperStrength2),
    Float(mottle::kPaperStrength3),
    Own(mottle::kBrowse1, "PaperTexture1", kNotHandled),
    Own(mottle::kBrowse2, "PaperTexture2", kNotHandled),
    Own(mottle::kBrowse3, "PaperTexture3", kNotHandled),
    Own(mottle_msg::kPaper1Chosen, "PaperTexture1", kHandledRender),
    Own(mottle_msg::kPaper2Chosen, "PaperTexture2", kHandledRender),
    Own(mottle_msg::kPaper3Chosen, "PaperTexture3", kHandledRender),
    Own(mottle::kRemove1, "PaperTexture1", kNotHandled),
    Own(mottle::kRemove2, "PaperTexture2", kNotHandled),
    Own(mottle::kRemove3, "PaperTexture3", kNotHandled),
    Own(mottle::kLoad1, "PaperTexture1", kHandledRender),
    Own(mottle::kLoad2, "PaperTexture2", kHandledRender),
    Own(mottle::kLoad3, "PaperTexture3", kHandledRender),
};

// The slots 1, 2, 3 and the backdrop's, in the order of the effects' paper pictures.
// The backdrop's opacity and paper texture, 439 to 449.
inline constexpr std::array<VoPanelLink, 7> kBackdropRows = {
    Opacity(mottle::kBackgroundColorAlpha, kLinkOpacityCent),
    Float(mottle::kPaperSizeBack),
    Float(mottle::kPaperStrengthBack),
    Own(mottle::kBrowseBack, "PaperTextureBack", kNotHandled),
    Own(mottle_msg::kPaperBackChosen, "PaperTextureBack", kHandledRender),
    Own(mottle::kLoadBack, "PaperTextureBack", kHandledRender),
    Own(mottle::kRemoveBack, "PaperTextureBack", kNotHandled),
};

// The ellipses' tint colour and the two inversions, 453 to 457.
inline constexpr std::array<VoPanelLink, 4> kEllipseColourRows = {
    Colour(mottle::kEllipseColor),
    Opacity(mottle::kEllipseColorAlpha, kLinkOpacityCent),
    Bool(mottle::kInvert),
    Bool(mottle::kProtectInvert),
};

// The ellipse list, the mottled ellipse kinds, the ellipses' tint and the two painted stroke lists, in
// the link order of the mist and the stroke blends; colour and alpha are the effect's own parameters.
constexpr std::array<VoPanelLink, 10> EllipseAndStrokeRows(const VoColourParameter& colour,
                                                           const VoAlphaParameter& alpha) {
    return {
        Ellipses(ellipse_msg::kFocus, kLinkEllipseFocus),
        Ellipses(ellipse_msg::kChange, kLinkEllipseChange),
        LinkOnly(ellipse_msg::kInert),
        LinkOnly(mottled::kEllipseKind),
        LinkOnly(mottled::kEllipseKindTint),
        LinkOnly(mottled::kEllipseKindProtect),
        Colour(colour),
        Opacity(alpha, kLinkOpacityCent),
        Stroke(stroke_msg::kPaint, kLinkPaintStroke),
        Stroke(stroke_msg::kPaintProtect, kLinkProtectStroke),
    };
}

// The last-item ids serve only the start-item form of the browser (the mottled background's).
inline constexpr VoTextureSlot kSlots[4] = {
    {"PaperTexture1", FourCC("Ptex"), mottle::kBrowse1, mottle_msg::kPaper1Chosen, mottle::kRemove1,
     mottle::kLoad1, mottle::kPaper1Name, FourCC("B047"), panel_msg::kBrowserLastItem},
    {"PaperTexture2", FourCC("Pte2"), mottle::kBrowse2, mottle_msg::kPaper2Chosen, mottle::kRemove2,
     mottle::kLoad2, mottle::kPaper2Name, FourCC("B048"), mottle_msg::kPaper2LastItem},
    {"PaperTexture3", FourCC("Pte3"), mottle::kBrowse3, mottle_msg::kPaper3Chosen, mottle::kRemove3,
     mottle::kLoad3, mottle::kPaper3Name, FourCC("B049"), mottle_msg::kPaper3LastItem},
    {"PaperTextureBack", FourCC("Ptex"), mottle::kBrowseBack, mottle_msg::kPaperBackChosen,
     mottle::kRemoveBack, mottle::kLoadBack, mottle::kPaperBackName, FourCC("B052"),
     mottle_msg::kPaperBackLastItem},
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
