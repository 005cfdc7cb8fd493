// Written by scripts/make_messages.py from scripts/messages.py, not by hand [14e55cfc]
// The messages of the program's windows, menus, dialogs and tool bars: the file commands the document
// view, the application window and the shell receive (app/docview, ui/windows, app/shell), the menus'
// notices and the dialog commands. Named here because the interface is the lowest folder that sends or
// registers them.
#pragma once

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionTypeIdData.h"
#include "core/actions/VoMessage.h"
#include "core/actions/VoSizeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "render/messages/RenderMessages.h"
#include "ui/menus/VoMenuViewActionData.h"
#include "ui/views/VoToolTipActionData.h"

// The File menu's commands and the notices about the open documents.
namespace file_msg {
inline constexpr VoID kType = FourCC("FILE");
// "Open Image...": a picture as a new document; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kOpenImage{kType, 2};
// The same, added as a layer group to the document shown (a new document when none is); no payload.
inline constexpr VoTypedMessage<VoNoPayload> kOpenImageAsLayers{kType, 31};
// "Open Document or Image...": also layered documents; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kOpenDocument{kType, 56};
// Open a mask picture into the mask layer; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kOpenMask{kType, 4};
// Told before a picture opens while 'CODO' is set: close the other documents; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kCloseOthers{kType, 5};
// Save, save a copy as, the preferences dialog; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kSave{kType, 6};
inline constexpr VoTypedMessage<VoNoPayload> kSaveCopyAs{kType, 7};
inline constexpr VoTypedMessage<VoNoPayload> kPreferences{kType, 11};
// Close the application window (asks first); no payload read.
inline constexpr VoTypedMessage<VoNoPayload> kCloseWindow{kType, 12};
// Save as, save the layer as; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kSaveAs{kType, 13};
inline constexpr VoTypedMessage<VoNoPayload> kSaveLayerAs{kType, 14};
// Save the current brush; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kSaveBrush{kType, 15};
// Told after a document opened or was added; plain payload.
inline constexpr VoMessage kOpened{kType, 20};
// Told after the last document closed; integer 0.
inline constexpr VoMessage kAllClosed{kType, 22};
// Told: the document's name for titles; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kName{kType, 26};
// Told: the document's memory size, its number and its unit; string payloads.
inline constexpr VoTypedMessage<VoStringActionData> kMemorySize{kType, 27};
inline constexpr VoTypedMessage<VoStringActionData> kMemoryUnit{kType, 30};
// Told: the zoom in percent; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kZoom{kType, 29};
// Start the uploader program; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kUpload{kType, 32};
// Save as one flat picture in the format the chosen name gives; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kSaveFlatAs{kType, 55};
// The host's confirm and cancel buttons (host mode); no payload.
inline constexpr VoTypedMessage<VoNoPayload> kHostConfirm{kType, 101};
inline constexpr VoTypedMessage<VoNoPayload> kHostCancel{kType, 102};
// Told by the application window as it closes; integer payload.
inline constexpr VoTypedMessage<VoInt32ActionData> kWindowClosed{kType, 112};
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
inline constexpr VoTypedMessage<VoNoPayload> kNewDocument{FourCC("CDOC"), 7};
inline constexpr VoTypedMessage<VoNoPayload> kDocumentDimensions{edit_msg::kType, 11};
inline constexpr VoTypedMessage<VoNoPayload> kCanvasDimensions{edit_msg::kType, 12};
inline constexpr VoTypedMessage<VoNoPayload> kDocumentInfo{FourCC("WINM"), 1};
// The Window menu's Layers and Tools; no payload (nothing registers them).
inline constexpr VoTypedMessage<VoNoPayload> kShowLayers{kDocumentInfo.type, 2};
inline constexpr VoTypedMessage<VoNoPayload> kShowTools{kDocumentInfo.type, 3};
// The Help menu's help (nothing registers it) and About dialog; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kHelp{FourCC("HLPM"), 1};
inline constexpr VoTypedMessage<VoNoPayload> kAbout{kHelp.type, 2};
}  // namespace dialog_msg

// The menus' notices to each other.
namespace menu_msg {
inline constexpr VoID kType = FourCC("MENU");
// The pointer moved off an open menu; menu-view payload.
inline constexpr VoTypedMessage<VoMenuViewActionData> kPointerLeft{kType, 1};
// A menu view was dismissed; menu-view payload.
inline constexpr VoTypedMessage<VoMenuViewActionData> kDismissed{kType, 2};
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
inline constexpr VoTypedMessage<VoStringActionData> kShow{FourCC("STBT"), 900};
}  // namespace toolbar_msg

// The effect tab's panel.
namespace effecttab_msg {
// Told: an effect's panel is shown; any payload.
inline constexpr VoMessage kPanelShown{FourCC("EFFC"), 3};
}  // namespace effecttab_msg

// The brush panel (ui/controls/brush/VoBrushSizeCtrl, its pop-ups, preview and cursor window) and the active
// brush tool (tools/brush/VoToolWithBrush).
namespace brush_msg {
inline constexpr VoID kType = FourCC("ABSH");
// The panel: close the open slider pop-up (its thumb's release); no payload.
inline constexpr VoTypedMessage<VoNoPayload> kClosePopups{kType, 1930};
// The tool: the brush's opacity and softness in percent, its diameter in pixels; float payloads, also
// answered on request.
inline constexpr VoTypedMessage<VoFloatActionData> kOpacity{kType, 1931};
inline constexpr VoTypedMessage<VoFloatActionData> kDiameter{kType, 1932};
inline constexpr VoTypedMessage<VoFloatActionData> kSoftness{kType, 1933};
// Told by the tool: its brush tip; image payload (the cursor window and the preview show it).
inline constexpr VoMessage kTip{kType, 1934};
// Answered by the tool on request: the tip (image payload), the brush (brush payload).
inline constexpr VoMessage kTipAnswer{kType, 1935};
inline constexpr VoMessage kBrushAnswer{kType, 1936};
// Where the preview sends a brush image chosen for it; image payload (nothing registers it).
inline constexpr VoMessage kChosenTip{kType, 1937};
// Told by the tool: its brush; brush payload (the panel's sliders follow it).
inline constexpr VoMessage kBrush{kType, 1938};
// Told by the tool as it is selected and deselected; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kToolSelected{kType, 1939};
inline constexpr VoTypedMessage<VoNoPayload> kToolDeselected{kType, 1940};
// The cursor window's size; size payload.
inline constexpr VoTypedMessage<VoSizeActionData> kCursorSize{kType, 201};
// The preview: the pair to follow, the pair to send a chosen image on; type-and-id payloads.
inline constexpr VoTypedMessage<VoActionTypeIdData> kPreviewFollows{kType, 203};
inline constexpr VoTypedMessage<VoActionTypeIdData> kPreviewSendsTo{kType, 204};
inline constexpr VoID kValuesType = FourCC("BRSZ");
// Told by the panel as it draws: the opacity, size and feather shown; float payloads.
inline constexpr VoTypedMessage<VoFloatActionData> kShownOpacity{kValuesType, 101};
inline constexpr VoTypedMessage<VoFloatActionData> kShownSize{kValuesType, 102};
inline constexpr VoTypedMessage<VoFloatActionData> kShownFeather{kValuesType, 103};
// The preview's release asks for the brush dialog, to answer on the preview's own pair (kPreviewType and
// a fresh id); type-and-id payload (nothing registers it).
inline constexpr VoMessage kOpenBrushDialog{FourCC("BDLG"), 1};
inline constexpr VoID kPreviewType = FourCC("BRPV");
}  // namespace brush_msg

// The colour palette dialog (ui/controls/colour/VoColorPalette) and its naming dialog: their controls'
// ids stand in their interface files (Colorpicker.iqu, ColorNaming.iqu) and the palette's code.
namespace colour_palette_msg {
inline constexpr VoID kType = FourCC("Cpal");
// Cancel: close without answering; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kCancel{kType, 31};
// The opacity as the palette always answered it, the alpha byte over 65535; float answer.
inline constexpr VoMessage kAlphaAnswer{kType, 52};
// Open the colour-naming dialog on the colour; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kOpenNaming{kType, 54};
// Revert: the opening-colour swatch samples itself and the colour comes back as a kTakeColour; no
// payload.
inline constexpr VoTypedMessage<VoNoPayload> kRevert{kType, 57};
// Add the colour to the dialog's swatches (sent on as swatch_msg::kAdd); no payload.
inline constexpr VoTypedMessage<VoNoPayload> kAddSwatch{kType, 56};
// The hue slider, 360 less the hue; float payload, also answered.
inline constexpr VoTypedMessage<VoFloatActionData> kHueSlider{kType, 100};
// The saturation-brightness slice (the palette's default "ColorSliceActionID"); HSL payload.
inline constexpr VoMessage kSlice{kType, 101};
// The swatches of the opening and of the current colour; colour payloads.
inline constexpr VoTypedMessage<VoColorActionData> kOpeningColour{kType, 102};
inline constexpr VoTypedMessage<VoColorActionData> kCurrentColour{kType, 103};
// The hue, saturation and brightness fields, the red, green and blue fields; integer payloads.
inline constexpr VoTypedMessage<VoInt32ActionData> kHue{kType, 105};
inline constexpr VoTypedMessage<VoInt32ActionData> kSaturation{kType, 106};
inline constexpr VoTypedMessage<VoInt32ActionData> kBrightness{kType, 107};
inline constexpr VoTypedMessage<VoInt32ActionData> kRed{kType, 108};
inline constexpr VoTypedMessage<VoInt32ActionData> kGreen{kType, 109};
inline constexpr VoTypedMessage<VoInt32ActionData> kBlue{kType, 110};
// A colour to take whole but for its opacity: the wheel's and the grey strip's picks; colour payload (a
// transparent one, picked beside the picture, is ignored).
inline constexpr VoTypedMessage<VoColorActionData> kTakeColour{kType, 111};
// The colour shown on the wheel, which moves its tracker there; colour payload.
inline constexpr VoTypedMessage<VoColorActionData> kWheel{kType, 112};
// OK: the colour goes to the opener's pair and the palette closes; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kOk{kType, 200};
// The opacity slider in percent; float payload, also answered.
inline constexpr VoTypedMessage<VoFloatActionData> kOpacity{kType, 400};
// The "Show swatches" box: the dialog grows to show its swatches (true) or shrinks to hide them; bool
// payload, also answered by the box.
inline constexpr VoTypedMessage<VoBoolActionData> kShowSwatches{kType, 403};
// Told as the palette shows, when its opener asked for it (nothing registers it); no payload.
inline constexpr VoTypedMessage<VoNoPayload> kShown{kType, 402};
inline constexpr VoID kNumbersType = FourCC("CPIK");
// The naming dialog's number fields: red, green, blue; hue, saturation, lightness; cyan, magenta, yellow,
// black; integer payloads.
inline constexpr VoTypedMessage<VoInt32ActionData> kNamingRed{kNumbersType, 13};
inline constexpr VoTypedMessage<VoInt32ActionData> kNamingGreen{kNumbersType, 14};
inline constexpr VoTypedMessage<VoInt32ActionData> kNamingBlue{kNumbersType, 15};
inline constexpr VoTypedMessage<VoInt32ActionData> kNamingHue{kNumbersType, 36};
inline constexpr VoTypedMessage<VoInt32ActionData> kNamingSaturation{kNumbersType, 37};
inline constexpr VoTypedMessage<VoInt32ActionData> kNamingLightness{kNumbersType, 38};
inline constexpr VoTypedMessage<VoInt32ActionData> kNamingCyan{kNumbersType, 19};
inline constexpr VoTypedMessage<VoInt32ActionData> kNamingMagenta{kNumbersType, 20};
inline constexpr VoTypedMessage<VoInt32ActionData> kNamingYellow{kNumbersType, 21};
inline constexpr VoTypedMessage<VoInt32ActionData> kNamingBlack{kNumbersType, 22};
// The naming dialog's OK, which closes it; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kNamingClose{kNumbersType, 23};
}  // namespace colour_palette_msg

// The swatch frame (ui/controls/colour/VoSwatchFrame) and the browser it opens on swatch files.
namespace swatch_msg {
inline constexpr VoID kType = FourCC("sWFr");
// The browser's "none" and text answers (nothing registers them); integer 0 and string payloads.
inline constexpr VoTypedMessage<VoStringActionData> kBrowserNone{kType, 5000};
inline constexpr VoTypedMessage<VoStringActionData> kBrowserText{kType, 5002};
// The swatch file chosen in the browser; spec payload.
inline constexpr VoTypedMessage<VoSpecActionData> kFileChosen{kType, 5001};
// The browser's last folder, kept in the 'SmpL' preference; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kLastFolder{kType, 5003};
// The colour confirmed in the palette the frame opened for its selected swatch; colour payload.
inline constexpr VoTypedMessage<VoColorActionData> kPaletteColour{kType, 4003};
// The frame's own pair: the swatch clicked; colour payload.
inline constexpr VoTypedMessage<VoColorActionData> kSwatch{kType, 4002};
// Open the browser on the swatch files; the frame's "LoadSwatchActionID"; any payload.
inline constexpr VoMessage kLoad{kType, 4001};
// Save the swatches to a file; the frame's "SaveSwatchActionID"; any payload.
inline constexpr VoMessage kSave{kType, 4006};
// The swatches as a colour-stop list; the frame's "ColorPosListID"; colour-stop list payload.
inline constexpr VoMessage kSwatches{kType, 4005};
// The active colour chip's colour, sent a clicked swatch; the frame's "ActiveColorChipID"; colour
// payload.
inline constexpr VoTypedMessage<VoColorActionData> kActiveChip{kType, 4004};
// A colour for the set: a new swatch after the last, or the selected one's when the grid is full; colour
// payload.
inline constexpr VoTypedMessage<VoColorActionData> kAdd{kType, 4007};
}  // namespace swatch_msg

// The colour picker button's palette (ui/controls/chips/VoColorPicker).
namespace colour_picker_msg {
// The colour confirmed in the palette the picker opened; colour payload (no shipped interface file
// registers it).
inline constexpr VoTypedMessage<VoColorActionData> kChosen{FourCC("CTOL"), 1};
}  // namespace colour_picker_msg

// The picture chooser menu of a brush or placement panel (ui/controls/brush/VoSelectImageMenu): its items'
// commands to the menu's action, which hands the layer on with the menu's own pair; no payload read but
// for kLayer.
namespace select_image_msg {
inline constexpr VoID kType = FourCC("SIMA");
// Ask for a picture file and take it as a new layer ('L').
inline constexpr VoMessage kFromFile{kType, 1};
// A new empty layer, transparent ('T') or blank ('B').
inline constexpr VoMessage kTransparent{kType, 2};
inline constexpr VoMessage kBlank{kType, 4};
// A layer of the document chosen in the menu ('U'); layer payload.
inline constexpr VoTypedMessage<VoLayerActionData> kLayer{kType, 3};
}  // namespace select_image_msg

// The tool-tip window (ui/windows/VoToolTipWin), by the views that want a tip or a layer's preview shown.
namespace tooltip_msg {
inline constexpr VoID kType = FourCC("TTIP");
// Show this tip at its anchor; tool-tip payload.
inline constexpr VoTypedMessage<VoToolTipActionData> kShow{kType, 1};
// Hide the tip; integer 0.
inline constexpr VoMessage kHide{kType, 2};
// Show this layer preview at its anchor; preview payload.
inline constexpr VoMessage kShowPreview{kType, 3};
// Hide the preview; integer 0.
inline constexpr VoMessage kHidePreview{kType, 4};
}  // namespace tooltip_msg

// The preferences dialog's OK: every relay of a setting re-reads it.
namespace preference_msg {
inline constexpr VoMessage kRelayAgain{FourCC("REAL"), 978};
inline constexpr VoMessage kChanged{FourCC("PREF"), 2};
}  // namespace preference_msg

// The multi-sphere's light panel (ui/controls/sphere, styles/Panels/Lighting.iqu) on the shading's type:
// the selected light's values, which the sphere sends when a light is selected and takes from the
// panel's controls.
namespace sphere_msg {
// The light's intensity, shadow intensity, shadow height and shadow softness; float payloads.
inline constexpr VoTypedMessage<VoFloatActionData> kLightIntensity{shading_msg::kType, 7741};
inline constexpr VoTypedMessage<VoFloatActionData> kShadowIntensity{shading_msg::kType, 7742};
inline constexpr VoTypedMessage<VoFloatActionData> kShadowHeight{shading_msg::kType, 7743};
inline constexpr VoTypedMessage<VoFloatActionData> kShadowRadius{shading_msg::kType, 7744};
// The light's colour and its shadow's; colour payloads.
inline constexpr VoTypedMessage<VoColorActionData> kLightColour{shading_msg::kType, 7745};
inline constexpr VoTypedMessage<VoColorActionData> kShadowColour{shading_msg::kType, 7746};
// Add a light, delete the selected one: on the light sphere, and on the shadow sphere; any payload.
inline constexpr VoMessage kAddLight{shading_msg::kType, 7760};
inline constexpr VoMessage kDeleteLight{shading_msg::kType, 7761};
inline constexpr VoMessage kAddShadowLight{shading_msg::kType, 7765};
inline constexpr VoMessage kDeleteShadowLight{shading_msg::kType, 7766};
// Told: the selected light fades (its shadow controls go dim), or does not; bool payload.
inline constexpr VoTypedMessage<VoBoolActionData> kFading{shading_msg::kType, 7767};
inline constexpr VoTypedMessage<VoBoolActionData> kNotFading{shading_msg::kType, 7768};
// Whether the light fades, its feather and feather distance; bool and float payloads.
inline constexpr VoTypedMessage<VoFloatActionData> kFadingLight{shading_msg::kType, 7800};
inline constexpr VoTypedMessage<VoFloatActionData> kFeather{shading_msg::kType, 7801};
inline constexpr VoTypedMessage<VoFloatActionData> kFeatherDistance{shading_msg::kType, 7802};
}  // namespace sphere_msg

// The help asked over a view (its help or table id), for the help window to show; id payload.
namespace help_msg {
inline constexpr VoID kType = FourCC("HELP");
inline constexpr VoMessage kShow{kType, 4};
}  // namespace help_msg
