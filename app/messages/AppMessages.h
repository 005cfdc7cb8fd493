// Written by scripts/make_messages.py from scripts/messages.py, not by hand [5e4e9b47]
// The messages the program's own parts send each other: the document view's info bar, rulers and
// document list, the layers palette's commands, the browser's inner notices. Messages that lower
// folders send too are named there (document/messages, effects/messages, tools/messages, ui/messages).
#pragma once

#include "core/actions/VoActionData.h"
#include "core/actions/VoKelSendListActionData.h"
#include "core/actions/VoMessage.h"
#include "core/actions/VoSpecActionData.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/actions/VoUpdateStringActionData.h"
#include "document/layers/VoLayerActionData.h"

// The info bar under the document.
namespace infobar_msg {
inline constexpr VoID kType = FourCC("INFB");
// The zoom read-out ("100%"); string payload.
inline constexpr VoTypedMessage<VoStringActionData> kZoom{kType, 701};
// The document's file name; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kFileName{kType, 702};
// The document's width and height ("W: ..", "H: .."); string payloads.
inline constexpr VoTypedMessage<VoStringActionData> kWidth{kType, 703};
inline constexpr VoTypedMessage<VoStringActionData> kHeight{kType, 704};
// Show the file name ('FlPl'); bool payload.
inline constexpr VoTypedMessage<VoBoolActionData> kShowFileName{kType, 705};
// Show the size ('InPl'); bool payload.
inline constexpr VoTypedMessage<VoBoolActionData> kShowSize{kType, 707};
// The size in inches or pixels: the two choices; answered with a choice payload.
inline constexpr VoMessage kSizeInInches{kType, 720};
inline constexpr VoMessage kSizeInPixels{kType, 721};
// The info bar's switch as read from the preferences; bool payload.
inline constexpr VoTypedMessage<VoBoolActionData> kShowSizeRead{kType, 722};
}  // namespace infobar_msg

// The window menu's list of open documents.
namespace doclist_msg {
inline constexpr VoID kType = FourCC("DOCL");
// A document joined the view; string payload (its name).
inline constexpr VoTypedMessage<VoStringActionData> kAdded{kType, 1};
// A document closed; string payload (its name).
inline constexpr VoTypedMessage<VoStringActionData> kRemoved{kType, 2};
// A document was renamed; update-string payload (old, new).
inline constexpr VoTypedMessage<VoUpdateStringActionData> kRenamed{kType, 4};
}  // namespace doclist_msg

// The rulers beside the document view.
namespace ruler_msg {
inline constexpr VoID kType = FourCC("SLUR");
// The view's zoom and scroll position; point payload.
inline constexpr VoTypedMessage<VoPointActionData> kScroll{kType, 2};
inline constexpr VoID kOriginType = FourCC("RULS");
// The document origin in window coordinates, then in view coordinates; point payloads.
inline constexpr VoTypedMessage<VoPointActionData> kOriginInWindow{kOriginType, 1};
inline constexpr VoTypedMessage<VoPointActionData> kOriginInView{kOriginType, 3};
}  // namespace ruler_msg

// Told by the document view as it shows a document or none: the effect menus' enable actions (ids 2
// and other) switch the menus on and off.
namespace effectmenu_msg {
inline constexpr VoID kType = FourCC("EMEN");
// The view shows no document: the menus switch off; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kNoDocument{kType, 1};
// The view shows a document: the menus switch on; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kDocument{kType, 2};
}  // namespace effectmenu_msg

// The document view's other receivers.
namespace docview_app_msg {
// A document made elsewhere (the open command, the host's picture) joins the view; add-document payload.
inline constexpr VoMessage kAddDocument{FourCC("ADAT"), 214};
// Told: the pointer moved over the document; point payload.
inline constexpr VoTypedMessage<VoPointActionData> kPointerMoved{FourCC("DoMo"), 1};
// Told on every pointer move over the view; float 1.
inline constexpr VoMessage kDragged{FourCC("GOOP"), 55};
// Told after every document closed at quit; integer 0.
inline constexpr VoMessage kQuitting{FourCC("APPA"), 1};
}  // namespace docview_app_msg

// The document view's commands, which the main window file (styles/AppWindow.iqu) binds to the actions
// of app/docview named after each (VoFitInWindowAction and the others); no payload unless said.
namespace view_msg {
inline constexpr VoID kType = FourCC("VIEW");
inline constexpr VoMessage kFitInWindow{kType, 1};
inline constexpr VoMessage kBrowserSize{kType, 2};
inline constexpr VoMessage kZoomIn{kType, 3};
inline constexpr VoMessage kZoomOut{kType, 4};
inline constexpr VoMessage kReleaseMouse{kType, 5};
// Redraw after a control changed the document, when the payload asks for an update; any payload.
inline constexpr VoMessage kRedrawAfterControl{kType, 6};
// Show the document's size in pixels, in inches.
inline constexpr VoMessage kShowPixelSize{kType, 7};
inline constexpr VoMessage kShowInchSize{kType, 8};
// Show the open document of this name; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kShowDocument{kType, 9};
inline constexpr VoTypedMessage<VoStringActionData> kToggleSnapGrid{kType, 10};
inline constexpr VoTypedMessage<VoStringActionData> kRemoveHorizontalGuides{kType, 20};
inline constexpr VoTypedMessage<VoStringActionData> kRemoveVerticalGuides{kType, 21};
// (22 is transparency_msg::kOutlineLabel.)
inline constexpr VoMessage kAdjustGuidesToZoom{kType, 23};
// The ruler zero, its type and value; ruler-zero payload.
inline constexpr VoMessage kRulerZero{kType, 24};
// The guides' colours; colour payloads.
inline constexpr VoTypedMessage<VoColorActionData> kHorizontalGuideColour{kType, 25};
inline constexpr VoTypedMessage<VoColorActionData> kVerticalGuideColour{kType, 26};
inline constexpr VoTypedMessage<VoColorActionData> kRemoveAllGuides{kType, 27};
// The document border's flags and line colour; bool and colour payloads.
inline constexpr VoTypedMessage<VoColorActionData> kBorder{kType, 30};
inline constexpr VoTypedMessage<VoColorActionData> kLineBorder{kType, 31};
inline constexpr VoTypedMessage<VoColorActionData> kBevelBorder{kType, 32};
inline constexpr VoTypedMessage<VoColorActionData> kBorderLineColour{kType, 33};
// The track line and the cross-hair, and forgetting a drawn cross-hair; feedback-line payloads.
inline constexpr VoMessage kDrawLine{kType, 40};
inline constexpr VoMessage kDrawDoubleLine{kType, 41};
inline constexpr VoMessage kResetCrossHair{kType, 42};
}  // namespace view_msg

// The View menu's items whose view commands want a payload a menu item does not carry
// (app/docview/VoViewMenuAction sends those); no payload read.
namespace view_menu_msg {
inline constexpr VoID kType = FourCC("VWMN");
// The document border: none, the line, the bevel; then the line's colour, chosen in the colour palette.
inline constexpr VoMessage kNoBorder{kType, 1};
inline constexpr VoMessage kLineBorder{kType, 2};
inline constexpr VoMessage kBevelBorder{kType, 3};
inline constexpr VoMessage kBorderColour{kType, 4};
// Guides that follow the zoom, or keep their place on the screen; guides laid out again for the zoom.
inline constexpr VoMessage kGuidesFollowZoom{kType, 5};
inline constexpr VoMessage kGuidesKeepPlace{kType, 6};
inline constexpr VoMessage kFitGuidesToZoom{kType, 7};
// The horizontal and the vertical guides' colours, chosen in the colour palette.
inline constexpr VoMessage kHorizontalGuideColour{kType, 8};
inline constexpr VoMessage kVerticalGuideColour{kType, 9};
}  // namespace view_menu_msg

// The status bar's zoom pop-up: its five items, each bound in the document view to a zoom percentage
// (25, 50, 100, 200 and 400 %); no payload.
namespace zoom_msg {
inline constexpr VoID kType = FourCC("ZOOM");
inline constexpr VoMessage kQuarter{kType, 1};
inline constexpr VoMessage kHalf{kType, 2};
inline constexpr VoMessage kWhole{kType, 3};
inline constexpr VoMessage kDouble{kType, 4};
inline constexpr VoMessage kQuadruple{kType, 5};
}  // namespace zoom_msg

// A guide dragged out of a ruler onto the document view, or back; guide payload.
namespace guide_msg {
inline constexpr VoID kType = FourCC("RULR");
inline constexpr VoMessage kHorizontal{kType, 1};
inline constexpr VoMessage kVertical{kType, 2};
}  // namespace guide_msg

// The effect panel column's scroll bar: the buttons up and down, and the bar's value; float payload for
// the value.
namespace panel_scroll_msg {
inline constexpr VoID kType = FourCC("PNSB");
inline constexpr VoMessage kUp{kType, 1};
inline constexpr VoMessage kDown{kType, 2};
inline constexpr VoMessage kPosition{kType, 3};
}  // namespace panel_scroll_msg

// The layers palette's layer commands: its menus, its buttons and its command table.
namespace layers_msg {
inline constexpr VoID kType = FourCC("LAYE");
// Add a new layer; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kAddNew{kType, 1};
// Delete, clear and save the selected layers; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kDeleteSelected{kType, 3};
inline constexpr VoTypedMessage<VoNoPayload> kClearSelected{kType, 4};
inline constexpr VoTypedMessage<VoNoPayload> kSaveSelected{kType, 7};
// Condense the layers of a keyword, or of a colour label, into one; string or colour payload.
inline constexpr VoMessage kCondenseKeyword{kType, 18};
inline constexpr VoMessage kCondenseColour{kType, 19};
// Drop a colour label's group, or a keyword's; colour or string payload.
inline constexpr VoMessage kRemoveColourGroup{kType, 21};
inline constexpr VoMessage kRemoveKeywordGroup{kType, 22};
// Render the selected layers, or all, into their pictures; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kRenderSelected{kType, 23};
inline constexpr VoTypedMessage<VoNoPayload> kRenderAll{kType, 24};
// Copy the visible layers into one new layer; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kCloneVisible{kType, 25};
// Condense the visible, the selected or all layers into one; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kCondenseVisible{kType, 35};
inline constexpr VoTypedMessage<VoNoPayload> kCondenseSelected{kType, 36};
inline constexpr VoTypedMessage<VoNoPayload> kCondenseAll{kType, 39};
// The eight memory buttons: switch to memory k when true; bool payload.
inline constexpr VoTypedMessage<VoBoolActionData> kMemory1{kType, 101};
inline constexpr VoTypedMessage<VoBoolActionData> kMemory2{kType, 102};
inline constexpr VoTypedMessage<VoBoolActionData> kMemory3{kType, 103};
inline constexpr VoTypedMessage<VoBoolActionData> kMemory4{kType, 104};
inline constexpr VoTypedMessage<VoBoolActionData> kMemory5{kType, 105};
inline constexpr VoTypedMessage<VoBoolActionData> kMemory6{kType, 106};
inline constexpr VoTypedMessage<VoBoolActionData> kMemory7{kType, 107};
inline constexpr VoTypedMessage<VoBoolActionData> kMemory8{kType, 108};
inline constexpr int32_t kMemoryCount = 8;
constexpr VoMessage Memory(int32_t k) {
    return {kType, kMemory1.id + k};
}
// Told: every memory entry was emptied; bool payload.
inline constexpr VoTypedMessage<VoBoolActionData> kMemoriesCleared{kType, 110};
// Told after a memory button put its layer set back; bool true (the shipped interface registers nothing).
inline constexpr VoMessage kMemoryRestored{FourCC("FTAB"), 100};
// Add a filter layer by its name; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kAddFilter{FourCC("FILm"), 1};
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
// Record a mask display mode only (the display follows the outline switch); no payload (no interface
// file sends them): the letters 'I' and 'M'; 'C' in the user colour, 'T' over the checkerboard, 'C' in
// black, white or mid grey.
inline constexpr VoTypedMessage<VoNoPayload> kMaskModeI{kType, 2};
inline constexpr VoTypedMessage<VoNoPayload> kMaskModeM{kType, 3};
inline constexpr VoTypedMessage<VoNoPayload> kMaskInUserColour{kType, 4};
inline constexpr VoTypedMessage<VoNoPayload> kMaskOverChecker{kType, 5};
inline constexpr VoTypedMessage<VoNoPayload> kMaskInBlack{kType, 6};
inline constexpr VoTypedMessage<VoNoPayload> kMaskInWhite{kType, 7};
inline constexpr VoTypedMessage<VoNoPayload> kMaskInGrey{kType, 8};
// The mask colour chosen in the colour palette; colour payload.
inline constexpr VoTypedMessage<VoColorActionData> kMaskColour{kType, 9};
// The backdrop behind transparent pixels: the checkerboard, the user colour, black, white; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kCheckerBackdrop{kType, 10};
inline constexpr VoTypedMessage<VoNoPayload> kColourBackdrop{kType, 11};
inline constexpr VoTypedMessage<VoNoPayload> kBlackBackdrop{kType, 12};
inline constexpr VoTypedMessage<VoNoPayload> kWhiteBackdrop{kType, 13};
inline constexpr VoID kViewType = FourCC("VIEW");
// Open the colour palette for the mask colour; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kChooseMaskColour{kViewType, 15};
// Show the mask in its colour; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kShowMaskColour{kViewType, 16};
// The outline switch's label; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kOutlineLabel{kViewType, 22};
}  // namespace transparency_msg

// The layer documents of the layers palette: masks, selections, keywords and colour groups; each is run
// by the action class the interface file registers for it, whatever the id.
namespace layerdoc_msg {
inline constexpr VoID kType = FourCC("LDOC");
// Open a picture into the layer mask, save the mask; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kOpenLayerMask{kType, 1};
inline constexpr VoTypedMessage<VoNoPayload> kSaveLayerMask{kType, 2};
// Open a picture as the selection, save the selection; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kOpenSelection{kType, 3};
inline constexpr VoTypedMessage<VoNoPayload> kSaveSelection{kType, 4};
// Open the keywords dialog, the colour groups dialog; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kOpenKeywords{kType, 5};
inline constexpr VoTypedMessage<VoNoPayload> kOpenColourGroups{kType, 6};
// Set the keyword list; keyword-list payload.
inline constexpr VoMessage kSetKeywords{kType, 7};
// Select every layer, deselect every layer; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kSelectAll{kType, 8};
inline constexpr VoTypedMessage<VoNoPayload> kDeselectAll{kType, 9};
}  // namespace layerdoc_msg

// The host mode's interface set-up, sent at the start of a host run.
namespace uisetup_msg {
inline constexpr VoID kType = FourCC("UISE");
// Show the Plug-in menu; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kShowHostMenu{kType, 4};
// Sent at the start of a host run, and 5 by the preferences dialog in a host run or when the settings lack
// the 'InPl' switch; no payload (nothing registers them).
inline constexpr VoTypedMessage<VoNoPayload> kSetup1{kType, 1};
inline constexpr VoTypedMessage<VoNoPayload> kSetup2{kType, 2};
inline constexpr VoTypedMessage<VoNoPayload> kSetup3{kType, 3};
inline constexpr VoTypedMessage<VoNoPayload> kSetup5{kType, 5};
}  // namespace uisetup_msg

// The file browser's inner messages between its container (app/browser/VoKelTreeDialogContainer), its
// trees, lists and items. The views act on the id alone; the browser's interface files register each
// pair for the view that answers it.
namespace kel_msg {
// A list's selected file, for the container; spec payload.
inline constexpr VoTypedMessage<VoSpecActionData> kChosenFile{FourCC("spec"), 110};
inline constexpr VoID kFileListType = FourCC("KeFl");
// The file list: report the selected file (kChosenFile); integer 0.
inline constexpr VoMessage kReportFile{kFileListType, 1};
// Every list item: a chosen item goes back to plain; integer 0.
inline constexpr VoMessage kItemsPlain{kFileListType, 2};
// The file and image lists: show these files; send-list payload (the selected folder's).
inline constexpr VoTypedMessage<VoKelSendListActionData> kFiles{kFileListType, 3};
// The image list: the name to select once the files arrive; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kSelectName{kFileListType, 4};
// The image list: report the selected file; integer 0.
inline constexpr VoMessage kReportImage{FourCC("KeIL"), 1};
// The history and the favourites grids: report the selected file (integer 0); show this catalogue
// (send-list payload).
inline constexpr VoMessage kReportHistory{FourCC("KeHL"), 1001};
inline constexpr VoMessage kHistoryFiles{kReportHistory.type, 1002};
inline constexpr VoMessage kReportFavourite{FourCC("KeFL"), 1001};
inline constexpr VoMessage kFavouriteFiles{kReportFavourite.type, 1002};
// Told by the image list, the history and the favourites after they laid out their items; integer 0
// (nothing registers them).
inline constexpr VoMessage kImagesLaidOut{FourCC("kFFC"), 1001};
inline constexpr VoMessage kHistoryLaidOut{FourCC("xFFC"), 1001};
inline constexpr VoMessage kFavouritesLaidOut{kHistoryLaidOut.type, 1011};
// Told by a tree after it applied its rows' expansion; integer 0 (nothing registers it).
inline constexpr VoMessage kTreeExpanded{FourCC("PFFC"), 1001};
// Every tree and list: empty yourself; integer 0.
inline constexpr VoMessage kClear{FourCC("KeCi"), 1201};
// The tree, told by a row: list the selected row's files, apply the rows' expansion; point payload.
inline constexpr VoID kTreeType = FourCC("KelT");
inline constexpr VoMessage kListRowFiles{kTreeType, 1};
inline constexpr VoMessage kApplyExpansion{kTreeType, 2};
// Every tree row: a selected row deselects; point payload.
inline constexpr VoTypedMessage<VoPointActionData> kDeselectRows{kTreeType, 3};
// The container: choose the selected item (a double click); integer 0.
inline constexpr VoMessage kChoose{FourCC("KelC"), 2};
// The container's buttons; no payload.
inline constexpr VoID kButtonType = FourCC("KeBt");
inline constexpr VoMessage kClose{kButtonType, 1};
inline constexpr VoMessage kChooseButton{kButtonType, 2};
inline constexpr VoMessage kAddToFavourites{kButtonType, 3};
inline constexpr VoMessage kImportPreset{kButtonType, 10};
inline constexpr VoMessage kExportPreset{kButtonType, 11};
inline constexpr VoMessage kDeleteSelection{kButtonType, 12};
inline constexpr VoMessage kReloadRoot{kButtonType, 401};
inline constexpr VoMessage kChooseNone{kButtonType, 3001};
inline constexpr VoMessage kChooseCustom{kButtonType, 3002};
// Told by the container as a texture or a light tile is chosen (none: an empty spec); spec payload.
inline constexpr VoMessage kTextureChosen{FourCC("pRTr"), 8004};
inline constexpr VoMessage kLightTileChosen{FourCC("pRLl"), 8005};
}  // namespace kel_msg

// The image export's option dialogs (app/files/VoSaveOptionDialogs), one type per format. On each type,
// id kSaveId writes the picture (no payload) and kClosedId is the notice after a save or a cancel
// (integer 0), on which the interface file closes the window; the other ids are the format's options,
// which the dialog keeps.
namespace save_options_msg {
inline constexpr int32_t kSaveId = 1;
inline constexpr int32_t kClosedId = 2;
}  // namespace save_options_msg

namespace jpeg_options_msg {
inline constexpr VoID kType = FourCC("QnSj");
inline constexpr VoMessage kSave{kType, 1};
inline constexpr VoMessage kClosed{kType, 2};
// Cancel; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kCancel{kType, 3};
// Options 4 to 6 (float payloads), 7 and 8 (bool payloads).
inline constexpr VoMessage kOption4{kType, 4};
inline constexpr VoMessage kOption5{kType, 5};
inline constexpr VoMessage kOption6{kType, 6};
inline constexpr VoMessage kOption7{kType, 7};
inline constexpr VoMessage kOption8{kType, 8};
}  // namespace jpeg_options_msg

namespace gif_options_msg {
inline constexpr VoID kType = FourCC("QnSg");
inline constexpr VoMessage kSave{kType, 1};
inline constexpr VoMessage kClosed{kType, 2};
// Options 4, 5 and 7 (string payloads) and 6 (float payload).
inline constexpr VoMessage kOption4{kType, 4};
inline constexpr VoMessage kOption5{kType, 5};
inline constexpr VoMessage kOption6{kType, 6};
inline constexpr VoMessage kOption7{kType, 7};
}  // namespace gif_options_msg

namespace tiff_options_msg {
inline constexpr VoID kType = FourCC("QnSt");
inline constexpr VoMessage kSave{kType, 1};
inline constexpr VoMessage kClosed{kType, 2};
// Keep the transparency in the file; bool payload, also answered on request.
inline constexpr VoTypedMessage<VoBoolActionData> kKeepTransparency{kType, 3};
}  // namespace tiff_options_msg

namespace png_options_msg {
inline constexpr VoID kType = FourCC("QnSp");
inline constexpr VoMessage kSave{kType, 1};
inline constexpr VoMessage kClosed{kType, 2};
// Options 3 (string payload) and 4 (float payload).
inline constexpr VoMessage kOption3{kType, 3};
inline constexpr VoMessage kOption4{kType, 4};
}  // namespace png_options_msg

// The preferences dialog (app/dialogs/VoQnPrefInfoContainer), on the pairs its interface file registers.
namespace prefs_msg {
inline constexpr VoID kType = FourCC("PrDg");
// Told by the dialog after OK or Cancel: the interface file closes the window; integer 0.
inline constexpr VoMessage kClose{kType, 1};
// Cancel, OK; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kCancel{kType, 2};
inline constexpr VoTypedMessage<VoNoPayload> kOK{kType, 3};
// Render at once (5 and 6) or after the timed delay (7); bool payloads, 6 and 7 also answered on request.
inline constexpr VoTypedMessage<VoBoolActionData> kRenderAtOnce{kType, 5};
inline constexpr VoTypedMessage<VoBoolActionData> kRenderAtOnceToo{kType, 6};
inline constexpr VoTypedMessage<VoBoolActionData> kRenderTimed{kType, 7};
// The proxy switch, the tool tips, the warnings; bool payloads, also answered on request.
inline constexpr VoTypedMessage<VoBoolActionData> kProxy{kType, 9};
inline constexpr VoTypedMessage<VoBoolActionData> kToolTips{kType, 11};
inline constexpr VoTypedMessage<VoBoolActionData> kWarnings{kType, 12};
// The layer rows' rollover preview ('SHRP'): a picture of the layer while the pointer rests on its name;
// bool payload, also answered on request.
inline constexpr VoTypedMessage<VoBoolActionData> kRolloverPreview{kType, 13};
// Open the further settings dialog, the About window; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kFurther{kType, 21};
inline constexpr VoTypedMessage<VoNoPayload> kAbout{kType, 401};
// The info bar's file name and size switches; bool payloads, also answered on request.
inline constexpr VoTypedMessage<VoBoolActionData> kShowFileName{kType, 709};
inline constexpr VoTypedMessage<VoBoolActionData> kShowSize{kType, 710};
// The second skin; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kSecondSkin{kType, 2001};
// The delay choices: render after 0, 1, 2, 4, 6 or 8 seconds; bool payloads (false: deselected), the
// chosen one answered as a choice.
inline constexpr VoTypedMessage<VoBoolActionData> kDelay0{kType, 101};
inline constexpr VoTypedMessage<VoBoolActionData> kDelay1{kType, 106};
inline constexpr VoTypedMessage<VoBoolActionData> kDelay2{kType, 102};
inline constexpr VoTypedMessage<VoBoolActionData> kDelay4{kType, 103};
inline constexpr VoTypedMessage<VoBoolActionData> kDelay6{kType, 104};
inline constexpr VoTypedMessage<VoBoolActionData> kDelay8{kType, 105};
// The proxy size choices: 1024, 800, 640 or 512 pixels, or 0 (also answered for a size not listed);
// bool payloads.
inline constexpr VoTypedMessage<VoBoolActionData> kProxy1024{kType, 9001};
inline constexpr VoTypedMessage<VoBoolActionData> kProxy800{kType, 9002};
inline constexpr VoTypedMessage<VoBoolActionData> kProxy640{kType, 9003};
inline constexpr VoTypedMessage<VoBoolActionData> kProxy512{kType, 9004};
inline constexpr VoTypedMessage<VoBoolActionData> kProxy0{kType, 9005};
// Asked by the proxy size buttons: the chosen one; answered as a choice (type-and-id payload).
inline constexpr VoMessage kProxySizeChoice{kType, 9006};
// The interface flavour swatches, each turning the interface tint's hue by its degrees (the last two
// turn none, with a weaker saturation; kFlavorNeutral takes the tint back); no payload.
inline constexpr VoTypedMessage<VoNoPayload> kFlavor40{kType, 340};
inline constexpr VoTypedMessage<VoNoPayload> kFlavor78{kType, 378};
inline constexpr VoTypedMessage<VoNoPayload> kFlavor105{kType, 305};
inline constexpr VoTypedMessage<VoNoPayload> kFlavor130{kType, 330};
inline constexpr VoTypedMessage<VoNoPayload> kFlavor150{kType, 350};
inline constexpr VoTypedMessage<VoNoPayload> kFlavor175{kType, 375};
inline constexpr VoTypedMessage<VoNoPayload> kFlavorMinus30{kType, 230};
inline constexpr VoTypedMessage<VoNoPayload> kFlavorMinus50{kType, 250};
inline constexpr VoTypedMessage<VoNoPayload> kFlavorMinus75{kType, 275};
inline constexpr VoTypedMessage<VoNoPayload> kFlavorMinus105{kType, 205};
inline constexpr VoTypedMessage<VoNoPayload> kFlavorMinus160{kType, 260};
inline constexpr VoTypedMessage<VoNoPayload> kFlavorPale{kType, 379};
inline constexpr VoTypedMessage<VoNoPayload> kFlavorGrey{kType, 380};
inline constexpr VoTypedMessage<VoNoPayload> kFlavorNeutral{kType, 1111};
// The panel ground buttons, each choosing the ground tile of its name ('PRET'): the grey grounds, the
// plain one, the muted colours; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE01{kType, 501};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE02{kType, 502};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE03{kType, 503};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE04{kType, 504};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE05{kType, 505};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE06{kType, 506};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE07{kType, 507};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE08{kType, 508};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE09{kType, 509};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE10{kType, 510};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE11{kType, 511};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE13{kType, 512};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTE12{kType, 513};
inline constexpr VoTypedMessage<VoNoPayload> kGroundQNDc{kType, 514};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc01{kType, 601};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc02{kType, 602};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc03{kType, 603};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc04{kType, 604};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc05{kType, 605};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc06{kType, 606};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc07{kType, 607};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc08{kType, 608};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc09{kType, 609};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc10{kType, 610};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc11{kType, 611};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc13{kType, 612};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc12{kType, 613};
inline constexpr VoTypedMessage<VoNoPayload> kGroundTc14{kType, 614};
}  // namespace prefs_msg

// The About window.
namespace about_msg {
inline constexpr VoID kType = FourCC("abbx");
// The program's version text; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kVersion{kType, 4};
// Told as the window opens, and on 'abOX' too while the 'LngA' flag is set; integer 0 (nothing
// registers them).
inline constexpr VoMessage kOpened{kType, 401};
inline constexpr VoMessage kOpenedFlipped{FourCC("abOX"), 101};
}  // namespace about_msg

// The interface flavour dialog (app/dialogs/VoFlavorContainer): its hue buttons' ids are hues in
// degrees, with its own OK and neutral ids.
namespace flavor_msg {
inline constexpr VoID kType = FourCC("FLAV");
// Told after OK: the interface file closes the window; integer 0.
inline constexpr VoMessage kClose{kType, 1};
// OK: store the hue as 'Flav' and close; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kOk{kType, 3};
// The swatches: turn the interface tint's hue by the id's degrees; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kHue40{kType, 40};
inline constexpr VoTypedMessage<VoNoPayload> kHue78{kType, 78};
inline constexpr VoTypedMessage<VoNoPayload> kHue105{kType, 105};
inline constexpr VoTypedMessage<VoNoPayload> kHue130{kType, 130};
inline constexpr VoTypedMessage<VoNoPayload> kHue150{kType, 150};
inline constexpr VoTypedMessage<VoNoPayload> kHue175{kType, 175};
inline constexpr VoTypedMessage<VoNoPayload> kHueMinus30{kType, -30};
inline constexpr VoTypedMessage<VoNoPayload> kHueMinus50{kType, -50};
inline constexpr VoTypedMessage<VoNoPayload> kHueMinus75{kType, -75};
inline constexpr VoTypedMessage<VoNoPayload> kHueMinus105{kType, -105};
inline constexpr VoTypedMessage<VoNoPayload> kHueMinus160{kType, -160};
// The swatch that takes the tint back to no turn; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kNeutral{kType, 1111};
}  // namespace flavor_msg

// The dialogs' own pairs: each dialog's interface file registers them on its window and its buttons send
// them; no payload. Nothing in the code sends them.
namespace dialog_file_msg {
// OK or Cancel of a plain dialog (styles/Dialogs, ids by dialog): close it.
inline constexpr VoID kPlainType = FourCC("DLGS");
inline constexpr VoMessage kSaveAsLayerClose{kPlainType, 1};
inline constexpr VoMessage kNewDocumentClose{kPlainType, 2};
inline constexpr VoMessage kDocumentDimensionsClose{kPlainType, 4};
inline constexpr VoMessage kCanvasDimensionsClose{kPlainType, 5};
inline constexpr VoMessage kDocumentInfoClose{kPlainType, 6};
// The New Document dialog's OK: a document of the sizes it holds, then the dialog closes.
inline constexpr VoMessage kNewDocumentCreate{kPlainType, 12};
// The Document Size dialog's OK: the document resampled to the sizes it holds.
inline constexpr VoMessage kDocumentSizeApply{kPlainType, 14};
// The Canvas Size dialog's OK: the canvas cut or widened to the sizes it holds.
inline constexpr VoMessage kCanvasSizeApply{kPlainType, 15};
// The About window's OK closes it; its Thanks button opens the thanks window ('tnKb').
inline constexpr VoMessage kAboutClose{FourCC("ABOX"), 1};
inline constexpr VoMessage kAboutThanks{kAboutClose.type, 2};
// The thanks window's OK closes it.
inline constexpr VoMessage kThanksClose{FourCC("TNKB"), 1};
// The define-text action (app/dialogs/VoDefineTextAction) by its own id: 1 and 10 open the dialog, 2 is
// its OK (send the text, close) and 3 its Cancel.
inline constexpr VoMessage kDefineTextOpen{FourCC("DTXT"), 1};
inline constexpr VoMessage kDefineTextOk{kDefineTextOpen.type, 2};
inline constexpr VoMessage kDefineTextCancel{kDefineTextOpen.type, 3};
inline constexpr VoMessage kDefineTextOpenToo{kDefineTextOpen.type, 10};
// The language chooser's OK closes it.
inline constexpr VoMessage kLanguageClose{FourCC("LNGD"), 1};
// The colour groups', keywords' and layer name's OK (Cancel for the layer name, whose OK is the
// palette's) close them.
inline constexpr VoMessage kColourGroupsClose{FourCC("CGDL"), 1};
inline constexpr VoMessage kKeywordsClose{FourCC("KWDL"), 1};
inline constexpr VoMessage kLayerNameClose{FourCC("LYRN"), 1};
}  // namespace dialog_file_msg

// The keywords' and colour groups' buttons on the chosen row's group: select its layers, condense them into
// one, remove them, save them as a picture, as a brush; no payload (the list sends the group on to the
// palette, app/docactions/VoListRowCommandAction).
namespace group_dialog_msg {
inline constexpr VoMessage kKeywordSelect{dialog_file_msg::kKeywordsClose.type, 10};
inline constexpr VoMessage kKeywordCondense{dialog_file_msg::kKeywordsClose.type, 11};
inline constexpr VoMessage kKeywordRemove{dialog_file_msg::kKeywordsClose.type, 12};
inline constexpr VoMessage kKeywordSavePicture{dialog_file_msg::kKeywordsClose.type, 13};
inline constexpr VoMessage kKeywordSaveBrush{dialog_file_msg::kKeywordsClose.type, 14};
// The keywords' list edits (app/docactions/VoKeyWordListEditAction): add the field's text, give the
// selected layers the chosen keyword, leave the chosen keyword out, show every keyword.
inline constexpr VoMessage kKeywordAdd{dialog_file_msg::kKeywordsClose.type, 15};
inline constexpr VoMessage kKeywordTag{dialog_file_msg::kKeywordsClose.type, 16};
inline constexpr VoMessage kKeywordLeaveOut{dialog_file_msg::kKeywordsClose.type, 17};
inline constexpr VoMessage kKeywordShowAll{dialog_file_msg::kKeywordsClose.type, 18};
inline constexpr VoMessage kColourSelect{dialog_file_msg::kColourGroupsClose.type, 10};
inline constexpr VoMessage kColourCondense{dialog_file_msg::kColourGroupsClose.type, 11};
inline constexpr VoMessage kColourRemove{dialog_file_msg::kColourGroupsClose.type, 12};
inline constexpr VoMessage kColourSavePicture{dialog_file_msg::kColourGroupsClose.type, 13};
inline constexpr VoMessage kColourSaveBrush{dialog_file_msg::kColourGroupsClose.type, 14};
}  // namespace group_dialog_msg

// The dialog that lists the effects a layer preset needs and the program lacks (app/presets), its texts
// by id; string payloads.
namespace missing_effects_msg {
inline constexpr VoID kType = FourCC("MLay");
// Its OK closes it.
inline constexpr VoMessage kClose{kType, 1};
inline constexpr VoMessage kHeading{kType, 3};
inline constexpr VoMessage kExplanation{kType, 4};
inline constexpr VoMessage kAdvice{kType, 5};
// The first names, the rest.
inline constexpr VoMessage kFirstNames{kType, 6};
inline constexpr VoMessage kMoreNames{kType, 7};
}  // namespace missing_effects_msg

// The panel texture chosen in the preferences; skin payload. Every effect panel puts it on as its ground
// (scripts/make_panels.py).
namespace desktop_texture_msg {
inline constexpr VoMessage kChosen{FourCC("PTEX"), 1};
}  // namespace desktop_texture_msg

// The effect menu's scroll arrows: fresh ids on this type for each submenu that scrolls.
namespace effect_menu_msg {
inline constexpr VoID kScrollType = FourCC("EFII");
}  // namespace effect_menu_msg

// The program's start and its settings.
namespace shell_msg {
// Offer the language chooser on the first run; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kOfferLanguage{FourCC("LANG"), 1};
// Show the language chooser (the File menu's Language...); no payload.
inline constexpr VoTypedMessage<VoNoPayload> kChooseLanguage{kOfferLanguage.type, 2};
// The language chooser's group, asked which box shows selected; answered as a choice (type-and-id).
inline constexpr VoMessage kLanguageGroup{kOfferLanguage.type, 2000};
// Its boxes, in the order of the 'LANG' setting 0 to 4: choose that language; bool payload (false: the
// group turned the box off).
inline constexpr VoTypedMessage<VoBoolActionData> kEnglish{kOfferLanguage.type, 2001};
inline constexpr VoTypedMessage<VoBoolActionData> kGerman{kOfferLanguage.type, 2002};
inline constexpr VoTypedMessage<VoBoolActionData> kFrench{kOfferLanguage.type, 2003};
inline constexpr VoTypedMessage<VoBoolActionData> kSpanish{kOfferLanguage.type, 2004};
inline constexpr VoTypedMessage<VoBoolActionData> kItalian{kOfferLanguage.type, 2005};
// The render mode buttons: render at once, or after the delay; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kRenderAtOnce{FourCC("RnBt"), 1};
inline constexpr VoTypedMessage<VoNoPayload> kRenderAfterDelay{FourCC("RnBt"), 2};
// The host document's layer tree, for the views that show it; layer payload.
inline constexpr VoTypedMessage<VoLayerActionData> kHostLayerTree{FourCC("TREE"), 1};
}  // namespace shell_msg

// The layers palette's other notices.
namespace layerview_app_msg {
// Told before the palette adds an effect layer; integer 0 (nothing registers it).
inline constexpr VoMessage kAddingEffect{FourCC("SaVe"), 71};
// The rows' own controls: each row takes fresh ids on these types, the text fields on the second.
inline constexpr VoID kRowType = FourCC("LAYI");
inline constexpr VoID kRowTextType = FourCC("LKYD");
// Told: the palette was double-clicked; integer 0.
inline constexpr VoMessage kDoubleClicked{FourCC("DCLK"), 963};
// Told by the palette's command 492; integer 0 (the shipped interface registers nothing for it).
inline constexpr VoMessage kCommand492Notice{FourCC("TegG"), 8991};
}  // namespace layerview_app_msg

// The effect presets: the preset strip's and menus' commands to the preset action (app/presets/
// VoEffectPresetManager), which takes the same ids on effects_msg::kType too.
namespace presets_msg {
inline constexpr VoID kType = FourCC("EFPR");
// The preset name field's text (on effects_msg::kType: the effect's name); string payload.
inline constexpr VoTypedMessage<VoStringActionData> kName{kType, 1};
// Save the effect's settings as a preset, asking where, or under the name given; no payload read.
inline constexpr VoTypedMessage<VoNoPayload> kSaveAs{kType, 2};
inline constexpr VoTypedMessage<VoNoPayload> kSave{kType, 3};
// Read the selected effect's preset of this name; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kLoad{kType, 4};
// Told after the preset files changed: the preset menus rebuild; any payload.
inline constexpr VoMessage kChanged{kType, 5};
// Delete the preset file of this folder and name; string-pair payload.
inline constexpr VoTypedMessage<VoStringPairActionData> kRemove{kType, 6};
}  // namespace presets_msg
