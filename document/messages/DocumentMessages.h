// Written by scripts/make_messages.py from scripts/messages.py, not by hand [2789e3fd]
// The messages about the open document that the document view and the layers palette (app/docview,
// app/layers) receive. They are named here, below every folder that sends them: the document's layer
// tree, the renders, the effects, the tools, the interface and the program itself.
#pragma once

#include "core/actions/VoActionData.h"
#include "core/actions/VoMessage.h"
#include "core/actions/VoStringPairActionData.h"
#include "document/layers/VoLayerActionData.h"

// The document view: renders, redraws and what it tells about itself.
namespace docview_msg {
inline constexpr VoID kType = FourCC("DOCV");
// Desktop texture shown or not; bool payload.
inline constexpr VoTypedMessage<VoBoolActionData> kShowDesktopTexture{kType, 15};
// The desktop texture's file; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kDesktopTexturePath{kType, 16};
// Desktop colour shown or not; bool payload.
inline constexpr VoTypedMessage<VoBoolActionData> kShowDesktopColor{kType, 17};
// The desktop colour; colour payload.
inline constexpr VoTypedMessage<VoColorActionData> kDesktopColor{kType, 18};
// Told by the view: it shows no document now; integer 0.
inline constexpr VoMessage kNoDocument{kType, 24};
// Told by a dialog or message box as it opens; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kDialogShown{kType, 25};
// Redraw (a view rectangle, or the whole view without one); optional rectangle payload.
inline constexpr VoMessage kRedraw{kType, 101};
// Render again after the render delay (a changed document area, or all); optional rectangle payload.
inline constexpr VoMessage kRenderAgain{kType, 102};
// Mark the view for a render, at once when true; bool payload.
inline constexpr VoTypedMessage<VoBoolActionData> kNeedsRender{kType, 103};
// Render the visible area now (a changed document area, or all); optional rectangle payload.
inline constexpr VoMessage kRenderNow{kType, 104};
// Show the unprocessed picture in place of the composite (a held key sends false on its release, which
// ends it as kShowProcessed does); optional bool payload.
inline constexpr VoMessage kShowUnprocessed{kType, 9000};
// Show the composite again; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kShowProcessed{kType, 9001};
// Told by the view after it drew; document-view payload.
inline constexpr VoMessage kDrawn{kType, 1000};
// Told by the view with its picture before the overlays, for a layer to decorate; image-reference payload.
inline constexpr VoMessage kDecorateDisplay{kType, 1001};
}  // namespace docview_msg

// The document view's display hook: whether its drawing offers the picture to a layer to decorate
// (docview_msg::kDecorateDisplay). Its own type keeps the ids that interface files send.
namespace displayhook_msg {
inline constexpr VoID kType = FourCC("DHOK");
// Send no display hook until kShow; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kHide{kType, 9000};
// Send the display hook again; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kShow{kType, 9001};
}  // namespace displayhook_msg

// The layers palette.
namespace layerview_msg {
inline constexpr VoID kType = FourCC("LAYV");
// Lay the rows out again; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kLayout{kType, 1};
// Told by the document view after a render that drew layers anew: redraw the thumbnails; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kLayersRendered{kType, 2};
// Rebuild the rows from the document; no payload read.
inline constexpr VoTypedMessage<VoNoPayload> kRefresh{kType, 4};
// Add a layer on top; add-layer payload.
inline constexpr VoMessage kAddLayer{kType, 5};
// Insert a layer before the active one; add-layer payload.
inline constexpr VoMessage kInsertLayer{kType, 6};
// Show or hide a layer (its visibility flips); layer payload.
inline constexpr VoMessage kToggleVisibility{kType, 31};
// Delete the selected rows; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kDeleteSelected{kType, 60};
// Remove every effect layer (announcing the empty active layer unless false); optional bool payload.
inline constexpr VoMessage kRemoveEffects{kType, 42};
// Merge these keywords into the palette's list, or replace the list with them; keyword-list payload.
inline constexpr VoMessage kMergeKeywords{kType, 7};
inline constexpr VoMessage kReplaceKeywords{kType, 8};
// Show or hide the row previews; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kTogglePreviews{kType, 9};
// Open every row, or close the rows not selected; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kExpandAll{kType, 10};
inline constexpr VoTypedMessage<VoNoPayload> kCollapseUnselected{kType, 11};
// Which colour groups show; shown-flags payload.
inline constexpr VoMessage kShownFlags{kType, 13};
// Select the rows of a keyword, or of a colour label; string or colour payload.
inline constexpr VoMessage kSelectKeyword{kType, 16};
inline constexpr VoMessage kSelectColour{kType, 17};
// Sort the rows in document order, by colour label, by name or by keyword; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kSortByDocument{kType, 20};
inline constexpr VoTypedMessage<VoNoPayload> kSortByColour{kType, 21};
inline constexpr VoTypedMessage<VoNoPayload> kSortByName{kType, 22};
inline constexpr VoTypedMessage<VoNoPayload> kSortByKeyword{kType, 23};
// Duplicate the selected layers; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kDuplicateSelected{kType, 30};
// Add a selection layer; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kAddSelectionLayer{kType, 61};
// Add an effect layer from a preset; string-pair payload (effect, preset file).
inline constexpr VoTypedMessage<VoStringPairActionData> kAddEffectFromPreset{kType, 64};
// Flip the 'LngA' preference; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kFlipLanguageFlag{kType, 491};
// Tell layerview_app_msg::kCommand492Notice; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kCommand492{kType, 492};
// The layer name dialog: apply the typed name (no payload); the typed name, also answered on request
// with the active layer's name (string payload).
inline constexpr VoMessage kApplyLayerName{kType, 964};
inline constexpr VoMessage kLayerName{kType, 965};
// Remove every mask layer; invert the mask up to the active layer; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kRemoveMasks{kType, 601};
inline constexpr VoTypedMessage<VoNoPayload> kInvertMask{kType, 602};
}  // namespace layerview_msg

// The layers palette's undo steps and selection notices.
namespace edit_msg {
inline constexpr VoID kType = FourCC("EDIT");
// Undo the last layer set; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kUndo{kType, 1};
// Redo; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kRedo{kType, 2};
// The Edit menu's cut, copy and paste; no payload (nothing registers them).
inline constexpr VoTypedMessage<VoNoPayload> kCut{kType, 3};
inline constexpr VoTypedMessage<VoNoPayload> kCopy{kType, 4};
inline constexpr VoTypedMessage<VoNoPayload> kPaste{kType, 5};
// Told by the palette: its selection changed; integer payload.
inline constexpr VoTypedMessage<VoInt32ActionData> kSelectionChanged{kType, 18};
// Told by the palette: its rows were deselected; integer payload.
inline constexpr VoTypedMessage<VoInt32ActionData> kDeselected{kType, 19};
// Record an undo step of the document as it is now; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kRecordStep{kType, 30};
// Forget the undo history; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kForgetHistory{kType, 31};
// The menu's form of kForgetHistory: asks first, as nothing brings the steps back; no payload read.
inline constexpr VoTypedMessage<VoNoPayload> kAskForgetHistory{kType, 32};
}  // namespace edit_msg

// A layer group's tree edits (document/layers/VoLayerManager); each takes a layer-pair payload.
namespace layermanager_msg {
inline constexpr VoID kType = FourCC("LMAN");
// Move the first layer below the second.
inline constexpr VoMessage kMoveBelow{kType, 1};
// Insert the first layer above the second.
inline constexpr VoMessage kInsertAbove{kType, 2};
// Append the first layer on top.
inline constexpr VoMessage kAppend{kType, 3};
// Add the first layer to the second, a group.
inline constexpr VoMessage kAddToGroup{kType, 4};
// Take the first layer out of the tree.
inline constexpr VoMessage kRemove{kType, 5};
// Delete the first layer.
inline constexpr VoMessage kDelete{kType, 6};
}  // namespace layermanager_msg

// The effect commands of the layers palette and the effect panels.
namespace effects_msg {
inline constexpr VoID kType = FourCC("EFFE");
// Add an effect layer by its name; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kAddEffect{kType, 1};
// Add an effect layer by its name, the second form the interface sends; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kAddEffectAlso{kType, 20};
// Registered by the layers palette, run by none of its commands.
inline constexpr VoMessage kUnrun21{kType, 21};
// Told by an effect layer: its panel's skin tiles; skin payload.
inline constexpr VoMessage kPanelSkin{kType, 2};
// Apply a preset chosen in the browser; string payload (its path).
inline constexpr VoTypedMessage<VoStringActionData> kChoosePreset{kType, 6};
// Replace the effect layers by the effect last added, with the preset last chosen (a layer preset: load
// it again); no payload read.
inline constexpr VoTypedMessage<VoNoPayload> kAddAgain{kType, 7};
// The menu's form of kAddAgain: asks first, as it removes every effect layer; no payload read.
inline constexpr VoTypedMessage<VoNoPayload> kAskAddAgain{kType, 40};
// Ask where an exported preset goes: the answer is the chosen full path put into the string payload.
inline constexpr VoTypedMessage<VoStringActionData> kAskDestination{kType, 13};
// The selected layer's opacity in percent; float payload, also answered on request.
inline constexpr VoTypedMessage<VoFloatActionData> kOpacity{kType, 30};
// Open the preset browser on an effect's presets, in the window 'KelP' or 'KerP' names; string-pair
// payload (category, preset).
inline constexpr VoMessage kBrowsePresets{kType, 8};
inline constexpr VoMessage kBrowsePresetsOther{kType, 9};
// Open the map browser on the texture, environment, bump or reflection maps; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kBrowseTextureMaps{kType, 15};
inline constexpr VoTypedMessage<VoNoPayload> kBrowseEnvironmentMaps{kType, 16};
inline constexpr VoTypedMessage<VoNoPayload> kBrowseBumpMaps{kType, 17};
inline constexpr VoTypedMessage<VoNoPayload> kBrowseReflectionMaps{kType, 18};
// Open the browser on the layer presets, to load one, or to add one to the layers; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kBrowseLayerPresets{kType, 19};
inline constexpr VoTypedMessage<VoNoPayload> kAddLayerPreset{kType, 25};
// The name the next layer preset is saved under; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kLayerPresetName{kType, 22};
// Save the layers as a preset, asking for its name, or under the name given before; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kSaveLayerPreset{kType, 23};
inline constexpr VoTypedMessage<VoNoPayload> kSaveLayerPresetNamed{kType, 24};
}  // namespace effects_msg

// The active layer, told by the layers palette and the document view.
namespace activelayer_msg {
inline constexpr VoID kType = FourCC("LAYA");
// The active layer changed (none when its document closed); layer-active payload. Asked for, the
// palette answers the selected rows.
inline constexpr VoMessage kChanged{kType, 1};
inline constexpr VoID kEffectType = FourCC("GELY");
// Asked for: the palette's active effect layer; layer payload.
inline constexpr VoTypedMessage<VoLayerActionData> kActiveEffect{kEffectType, 1};
}  // namespace activelayer_msg
