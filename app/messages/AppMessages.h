// The messages the program's own parts send each other: the document view's info bar, rulers and
// document list, the layers palette's commands, the browser's inner notices. Messages that lower
// folders send too are named there (document/messages, effects/messages, tools/messages, ui/messages).
#pragma once

#include "core/actions/VoMessage.h"

// The info bar under the document.
namespace infobar_msg {
inline constexpr VoID kType = FourCC("INFB");
// The zoom read-out ("100%"); string payload.
inline constexpr VoMessage kZoom{kType, 701};
// The document's file name; string payload.
inline constexpr VoMessage kFileName{kType, 702};
// The document's width and height ("W: ..", "H: .."); string payloads.
inline constexpr VoMessage kWidth{kType, 703};
inline constexpr VoMessage kHeight{kType, 704};
// Show the file name ('FlPl'); bool payload.
inline constexpr VoMessage kShowFileName{kType, 705};
// Show the size ('InPl'); bool payload.
inline constexpr VoMessage kShowSize{kType, 707};
// The size in inches or pixels: the two choices; answered with a choice payload.
inline constexpr VoMessage kSizeInInches{kType, 720};
inline constexpr VoMessage kSizeInPixels{kType, 721};
// The info bar's switch as read from the preferences; bool payload.
inline constexpr VoMessage kShowSizeRead{kType, 722};
}  // namespace infobar_msg

// The window menu's list of open documents.
namespace doclist_msg {
inline constexpr VoID kType = FourCC("DOCL");
// A document joined the view; string payload (its name).
inline constexpr VoMessage kAdded{kType, 1};
// A document closed; string payload (its name).
inline constexpr VoMessage kRemoved{kType, 2};
// A document was renamed; update-string payload (old, new).
inline constexpr VoMessage kRenamed{kType, 4};
}  // namespace doclist_msg

// The rulers beside the document view.
namespace ruler_msg {
inline constexpr VoID kType = FourCC("SLUR");
// The view's zoom and scroll position; point payload.
inline constexpr VoMessage kScroll{kType, 2};
inline constexpr VoID kOriginType = FourCC("RULS");
// The document origin in window coordinates, then in view coordinates; point payloads.
inline constexpr VoMessage kOriginInWindow{kOriginType, 1};
inline constexpr VoMessage kOriginInView{kOriginType, 3};
}  // namespace ruler_msg

// The document view's other receivers.
namespace docview_app_msg {
// A document made elsewhere (the open command, the host's picture) joins the view; add-document payload.
inline constexpr VoMessage kAddDocument{FourCC("ADAT"), 214};
// Told: the pointer moved over the document; point payload.
inline constexpr VoMessage kPointerMoved{FourCC("DoMo"), 1};
// Told on every pointer move over the view; float 1.
inline constexpr VoMessage kDragged{FourCC("GOOP"), 55};
// Told after every document closed at quit; integer 0.
inline constexpr VoMessage kQuitting{FourCC("APPA"), 1};
}  // namespace docview_app_msg

// The layers palette's layer commands (its menus and buttons; the palette's command table gives the
// rest of the ids).
namespace layers_msg {
inline constexpr VoID kType = FourCC("LAYE");
// Add a new layer; no payload.
inline constexpr VoMessage kAddNew{kType, 1};
// Delete, clear and save the selected layers; no payload.
inline constexpr VoMessage kDeleteSelected{kType, 3};
inline constexpr VoMessage kClearSelected{kType, 4};
inline constexpr VoMessage kSaveSelected{kType, 7};
inline constexpr VoMessage kCondenseKeyword{kType, 18};
inline constexpr VoMessage kCondenseColour{kType, 19};
// The first of the eight memory buttons (ids kMemoryFirst.id .. +7); no payload.
inline constexpr VoMessage kMemoryFirst{kType, 101};
inline constexpr int32_t kMemoryCount = 8;
// Told: every memory entry was emptied; bool payload.
inline constexpr VoMessage kMemoriesCleared{kType, 110};
// Told after a memory button put its layer set back; bool true (the shipped interface registers nothing).
inline constexpr VoMessage kMemoryRestored{FourCC("FTAB"), 100};
// Add a filter layer by its name; string payload.
inline constexpr VoMessage kAddFilter{FourCC("FILm"), 1};
// Registered by the palette, run by none of its commands: ('LAYE', 5 and 6) and ('CLPB', 3).
inline constexpr VoMessage kUnrun5{kType, 5};
inline constexpr VoMessage kUnrun6{kType, 6};
inline constexpr VoMessage kClipboardUnrun{FourCC("CLPB"), 3};
// Add a picture as an image layer; add-image payload.
inline constexpr VoMessage kAddImage{FourCC("AIAT"), 212};
}  // namespace layers_msg

// How the selection mask shows over the document (app/docview/VoGlobalTransparency, ids 1..13).
namespace transparency_msg {
inline constexpr VoID kType = FourCC("GLOB");
// Switch the animated outline on or off; any payload.
inline constexpr VoMessage kToggleOutline{kType, 1};
// The mask colour chosen in the colour palette; colour payload.
inline constexpr VoMessage kMaskColour{kType, 9};
inline constexpr VoID kViewType = FourCC("VIEW");
// Open the colour palette for the mask colour; no payload.
inline constexpr VoMessage kChooseMaskColour{kViewType, 15};
// Show the mask in its colour; no payload.
inline constexpr VoMessage kShowMaskColour{kViewType, 16};
// The outline switch's label; string payload.
inline constexpr VoMessage kOutlineLabel{kViewType, 22};
}  // namespace transparency_msg

// The program's start and its settings.
namespace shell_msg {
// Offer the language chooser on the first run; no payload.
inline constexpr VoMessage kOfferLanguage{FourCC("LANG"), 1};
// The render mode buttons: render at once, or after the delay; no payload.
inline constexpr VoMessage kRenderAtOnce{FourCC("RnBt"), 1};
inline constexpr VoMessage kRenderAfterDelay{FourCC("RnBt"), 2};
// The host document's layer tree, for the views that show it; layer payload.
inline constexpr VoMessage kHostLayerTree{FourCC("TREE"), 1};
}  // namespace shell_msg

// The layers palette's other notices.
namespace layerview_app_msg {
// Told: the palette was double-clicked; integer 0.
inline constexpr VoMessage kDoubleClicked{FourCC("DCLK"), 963};
// Told by the palette's command 492; integer 0 (the shipped interface registers nothing for it).
inline constexpr VoMessage kCommand492Notice{FourCC("TegG"), 8991};
}  // namespace layerview_app_msg

// The effect presets.
namespace presets_msg {
// Told after the preset files changed: the preset menus rebuild; any payload.
inline constexpr VoMessage kChanged{FourCC("EFPR"), 5};
}  // namespace presets_msg
