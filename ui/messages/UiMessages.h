// The messages of the program's windows, menus, dialogs and tool bars: the file commands the document
// view, the application window and the shell receive (app/docview, ui/windows, app/shell), the menus'
// notices and the dialog commands. Named here because the interface is the lowest folder that sends or
// registers them.
#pragma once

#include "core/actions/VoMessage.h"
#include "document/messages/DocumentMessages.h"

// The File menu's commands and the notices about the open documents.
namespace file_msg {
inline constexpr VoID kType = FourCC("FILE");
// "Open Image...": a picture as a new document; no payload.
inline constexpr VoMessage kOpenImage{kType, 2};
// The same, added as a layer group to the document shown (a new document when none is); no payload.
inline constexpr VoMessage kOpenImageAsLayers{kType, 31};
// "Open Document or Image...": also layered documents; no payload.
inline constexpr VoMessage kOpenDocument{kType, 56};
// Open a mask picture into the mask layer; no payload.
inline constexpr VoMessage kOpenMask{kType, 4};
// Told before a picture opens while 'CODO' is set: close the other documents; no payload.
inline constexpr VoMessage kCloseOthers{kType, 5};
// Save, save a copy as, the preferences dialog; no payload.
inline constexpr VoMessage kSave{kType, 6};
inline constexpr VoMessage kSaveCopyAs{kType, 7};
inline constexpr VoMessage kPreferences{kType, 11};
// Close the application window (asks first); integer payload.
inline constexpr VoMessage kCloseWindow{kType, 12};
// Save as, save the layer as; no payload.
inline constexpr VoMessage kSaveAs{kType, 13};
inline constexpr VoMessage kSaveLayerAs{kType, 14};
// Save the current brush; no payload.
inline constexpr VoMessage kSaveBrush{kType, 15};
// Told after a document opened or was added; plain payload.
inline constexpr VoMessage kOpened{kType, 20};
// Told after the last document closed; integer 0.
inline constexpr VoMessage kAllClosed{kType, 22};
// Told: the document's name for titles; string payload.
inline constexpr VoMessage kName{kType, 26};
// Told: the document's memory size, its number and its unit; string payloads.
inline constexpr VoMessage kMemorySize{kType, 27};
inline constexpr VoMessage kMemoryUnit{kType, 30};
// Told: the zoom in percent; string payload.
inline constexpr VoMessage kZoom{kType, 29};
// Start the uploader program; no payload.
inline constexpr VoMessage kUpload{kType, 32};
// Save as one flat picture in the format the chosen name gives; no payload.
inline constexpr VoMessage kSaveFlatAs{kType, 55};
// The host's confirm and cancel buttons (host mode); no payload.
inline constexpr VoMessage kHostConfirm{kType, 101};
inline constexpr VoMessage kHostCancel{kType, 102};
// Told by the application window as it closes; integer payload.
inline constexpr VoMessage kWindowClosed{kType, 112};
// Save a group of the layers palette as a picture: a colour group (colour payload), a keyword group
// (string payload), the visible layers, the selected layers (no payload); the same as a brush.
inline constexpr VoMessage kSaveColourGroup{kType, 41};
inline constexpr VoMessage kSaveKeywordGroup{kType, 42};
inline constexpr VoMessage kSaveVisible{kType, 43};
inline constexpr VoMessage kSaveSelectedLayers{kType, 45};
inline constexpr VoMessage kSaveColourGroupAsBrush{kType, 51};
inline constexpr VoMessage kSaveKeywordGroupAsBrush{kType, 52};
inline constexpr VoMessage kSaveVisibleAsBrush{kType, 53};
inline constexpr VoMessage kSaveSelectedAsBrush{kType, 54};
}  // namespace file_msg

// The dialogs made from interface files on a command.
namespace dialog_msg {
// Make the window of a dialog named by the payload; string payload.
inline constexpr VoMessage kCreateWindow{FourCC("SSLA"), 900};
// New document, and the dimensions and document-information dialogs; no payload.
inline constexpr VoMessage kNewDocument{FourCC("CDOC"), 7};
inline constexpr VoMessage kDocumentDimensions{edit_msg::kType, 11};
inline constexpr VoMessage kCanvasDimensions{edit_msg::kType, 12};
inline constexpr VoMessage kDocumentInfo{FourCC("WINM"), 1};
// The Window menu's Layers and Tools; no payload (nothing registers them).
inline constexpr VoMessage kShowLayers{kDocumentInfo.type, 2};
inline constexpr VoMessage kShowTools{kDocumentInfo.type, 3};
// The Help menu's help (nothing registers it) and About dialog; no payload.
inline constexpr VoMessage kHelp{FourCC("HLPM"), 1};
inline constexpr VoMessage kAbout{kHelp.type, 2};
}  // namespace dialog_msg

// The menus' notices to each other.
namespace menu_msg {
inline constexpr VoID kType = FourCC("MENU");
// The pointer moved off an open menu; menu-view payload.
inline constexpr VoMessage kPointerLeft{kType, 1};
// A menu view was dismissed; menu-view payload.
inline constexpr VoMessage kDismissed{kType, 2};
// A menu item was chosen; menu-view payload.
inline constexpr VoMessage kItemChosen{kType, 3};
inline constexpr VoID kBarType = FourCC("MBAR");
// A menu of a menu bar was pressed; menu-bar payload.
inline constexpr VoMessage kBarMenuPressed{kBarType, 1};
// Close every menu of the bars; menu-bar payload.
inline constexpr VoMessage kBarCloseAll{kBarType, 2};
}  // namespace menu_msg

// The effects' tool bars.
namespace toolbar_msg {
// Close every tool bar; integer 0.
inline constexpr VoMessage kCloseAll{FourCC("CATB"), 1};
// Open the tool bar of this name; string payload.
inline constexpr VoMessage kShow{FourCC("STBT"), 900};
}  // namespace toolbar_msg

// The effect tab's panel.
namespace effecttab_msg {
// Told: an effect's panel is shown; any payload.
inline constexpr VoMessage kPanelShown{FourCC("EFFC"), 3};
}  // namespace effecttab_msg

// The colour picker button's palette (ui/controls/chips/VoColorPicker).
namespace colour_picker_msg {
// The colour confirmed in the palette the picker opened; colour payload (no shipped interface file
// registers it).
inline constexpr VoMessage kChosen{FourCC("CTOL"), 1};
}  // namespace colour_picker_msg

// The preferences dialog's OK: every relay of a setting re-reads it.
namespace preference_msg {
inline constexpr VoMessage kRelayAgain{FourCC("REAL"), 978};
inline constexpr VoMessage kChanged{FourCC("PREF"), 2};
}  // namespace preference_msg
