// The messages of the effect layers: their panels' controls, the shapes the tools edit for them, and
// what they ask of the texture browser (app/browser), which is named here because the effects are the
// lowest folder that sends it. An effect's own panel ids stand in its link table, beside the member
// each one sets (core/actions/VoPanelLinkTable.h).
#pragma once

#include "core/actions/VoMessage.h"

// The controls of most effect panels; each effect's link table gives the ids.
namespace panel_msg {
inline constexpr VoID kType = FourCC("DOUB");
// The texture browser's window title while an effect's panel opened it; string payload.
inline constexpr VoMessage kBrowserTitle{kType, 7777};
}  // namespace panel_msg

// The panel types of the effects whose controls do not use panel_msg::kType.
namespace effect_panel_msg {
inline constexpr VoID kFlare = FourCC("FLAR");
inline constexpr VoID kFairyDust = FourCC("PixD");
inline constexpr VoID kRainbow = FourCC("Rbow");
inline constexpr VoID kAdjustment = FourCC("ADjs");
inline constexpr VoID kSelection = FourCC("SeLL");
inline constexpr VoID kPhoto = FourCC("PLay");
// A colour curve control of the fairy dust and rainbow panels.
inline constexpr VoID kCurve = FourCC("DEKL");
}  // namespace effect_panel_msg

// The ellipses of an effect, edited by the ellipse tool (its TransformAction in the tool bar files).
namespace ellipse_msg {
inline constexpr VoID kType = FourCC("FOCU");
// The tool's edit of the ellipse list: make sure one is selected, answer the live list; custom payload.
inline constexpr VoMessage kFocus{kType, 114};
// An ellipse added or changed; custom payload.
inline constexpr VoMessage kChange{kType, 115};
// Seen by the effects, acted on by none; any payload.
inline constexpr VoMessage kInert{kType, 116};
}  // namespace ellipse_msg

// The placements (light casters, photo and selection layers) and the push-pin tools that move them.
namespace placement_msg {
inline constexpr VoID kType = FourCC("PSTK");
}  // namespace placement_msg

// The adornment and overlay layers' placed pictures.
namespace plane_msg {
inline constexpr VoID kType = FourCC("PlaN");
}  // namespace plane_msg

// The vector tools' shapes of the light casters and the spot light.
namespace vector_msg {
inline constexpr VoID kToolType = FourCC("TVsn");
// The three-point vector tool changed a shape; custom payload.
inline constexpr VoMessage kTriVectorChanged{kToolType, 7685};
inline constexpr VoID kDoneType = FourCC("VsnD");
// The vector tool changed or deleted a vector; any payload.
inline constexpr VoMessage kVectorChanged{kDoneType, 8023};
}  // namespace vector_msg

// The texture browser's window and tree (app/browser/VoKelTreeDialogContainer); the effects ask it to
// open on their textures.
namespace browser_msg {
inline constexpr VoID kWindowType = FourCC("KeSw");
// The browser window just read, for the container it holds; window payload.
inline constexpr VoMessage kWindow{kWindowType, 4011};
inline constexpr VoID kTreeType = FourCC("KeTr");
// The tree's new root (sent by the browser itself); string-trip payload.
inline constexpr VoMessage kTreeRoot{kTreeType, 4};
// The browser closes; spec payload (the selection) or integer 0.
inline constexpr VoMessage kClosing{kTreeType, 5};
// Open on a folder or category; tree payload, or integer payload (the category).
inline constexpr VoMessage kOpenFolder{kTreeType, 6};
// Open at a start item; start-item payload.
inline constexpr VoMessage kOpenStartItem{kTreeType, 8};
}  // namespace browser_msg

// The adornment layer's picture chooser, answered by the texture browser.
namespace adornment_msg {
inline constexpr VoID kChooserType = FourCC("SspT");
// The file chosen in the browser; spec payload.
inline constexpr VoMessage kChosen{kChooserType, 1099};
// Open the browser on the adornment pictures; no payload.
inline constexpr VoMessage kBrowse{kChooserType, 10};
}  // namespace adornment_msg
