/*
 * Turns action messages into calls on a layers palette and answers the queries that ask for the
 * palette's state. Execute finds the palette, keeps it, the payload and the action alive, then
 * looks the type and id up in the Commands table and runs the one handler bound to them. The
 * handlers are small adapters with one shared signature: they cast the payload to the type they
 * need, pull the value out and leave the work on the layers to the palette or the preset
 * functions. GetData goes the other way and packs the selected rows, the active effect layer or
 * the opacity into a new payload. The only state kept in the code here is the layer preset name,
 * one string shared by all actions.
 */
#include "app/layers/VoLayerViewAction.h"

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoActiveLayersActionData.h"
#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewListData.h"
#include "app/messages/AppMessages.h"
#include "app/presets/VoBrowserCommands.h"
#include "app/presets/VoLayerPresets.h"
#include "app/presets/VoPresetFiles.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"

VO_REGISTER_CLASS(VoLayerViewAction)

VoLayerView* VoLayerViewAction::GetPalette() const {
    // A palette set directly wins over the action's target. Without one the target must itself be
    // a palette: a target of another class casts to null, and both Execute and GetData then stop
    // without doing anything.
    if (palette_) return palette_;
    return dynamic_cast<VoLayerView*>(GetTarget());
}

namespace {

// A dynamic_cast of null gives null, so a missing payload and one of the wrong class look the same
// to the handlers. They need a single test and simply skip the command in both cases.
template <class T>
T* As(VoActionData* data) {
    return dynamic_cast<T*>(data);
}

// The empty third argument means there is no preset file, so the layer comes from the prototype
// with this name. It is selected once added.
void AddEffectByName(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* text = As<VoStringActionData>(data))
        palette.AddEffectLayer(VoString(text->GetString()), true, {});
}

// A preset named by its name alone, without separators or the ".iqp" ending (as preset rows send it),
// lies in the effect's folder; anything else is a file path.
VoString PresetFilePath(const VoString& effect, const VoString& preset) {
    // A name that already carries the ending is taken as a path and comes back unchanged. For
    // example, effect "Blur" with preset "Soft" gives the presets root, the folder name for
    // "Blur", a backslash and "Soft.iqp", while "Soft.iqp" is returned as it is.
    const bool hasEnding = preset.size() >= 4 && GetFileExtension(preset) == "IQP";
    if (!IsSinglePathComponent(preset, false) || hasEnding) return preset;
    const VoString folder = EffectPresetFolderName(effect);
    // The folder name is derived from the effect name in the payload. If it is not one plain
    // component, the empty result tells ChoosePreset to add nothing.
    if (!IsSinglePathComponent(folder, false)) return VoString();
    return EffectPresetsRoot() + folder + "\\" + preset + ".iqp";
}

// The layer preset branch returns early and leaves the add mode as LoadLayerPreset left it. Every
// other way through, even a payload that is not a pair of strings, ends with the add mode switched
// off.
void ChoosePreset(VoLayerView& palette, VoLayerViewAction& action, VoActionData* data) {
    // A category of exactly "Layers" is a layer preset; any other category names the effect whose
    // preset file is given.
    if (auto* pair = As<VoStringPairActionData>(data)) {
        if (pair->GetString1() == kLayerPresetCategory) {
            LoadLayerPreset(palette, &action, VoString(pair->GetString2()));
            return;
        }
        const VoString path = PresetFilePath(pair->GetString1(), pair->GetString2());
        // The test for an empty path matters because AddEffectLayer takes an empty path as a
        // request for the plain prototype. Without it, a preset that could not be located would
        // still add an effect layer with default settings.
        if (!path.empty()) palette.AddEffectLayer(VoString(pair->GetString1()), true, path);
    }
    palette.SetAddMode(false);
}

// The value is a percentage, matching what GetData reports for the same id. The opacity is set
// before the render request goes out, so the picture is rendered with the new value. The request
// depends on the payload's update flag alone, which lets a sender change the opacity several times
// and render only at the end.
void SetOpacity(VoLayerView& palette, VoLayerViewAction& action, VoActionData* data) {
    if (auto* number = As<VoFloatActionData>(data)) palette.SetSelectedLayersOpacity(number->GetValue());
    if (data && data->GetUpdate())
        VoActionHandler::Get().SendActionFrom(&action, docview_msg::kRenderNow, nullptr);
}

// Only stores the name in the shared string; nothing is saved until a separate save command
// arrives.
void SetLayerPresetName(VoLayerView&, VoLayerViewAction&, VoActionData* data) {
    if (auto* text = As<VoStringActionData>(data)) VoLayerViewAction::LayerPresetName() = text->GetString();
}

void SaveLayerPresetAsked(VoLayerView&, VoLayerViewAction&, VoActionData*) {
    SaveLayerPresetWithDialog();
}

void SaveLayerPresetUnderName(VoLayerView&, VoLayerViewAction&, VoActionData*) {
    SaveLayerPresetNamed();
}

// The command id is a template argument because a table entry holds a plain function without room
// for extra data. Each id gets its own instance, which hands the id on to the browser.
template <int32_t Command>
void MapBrowser(VoLayerView&, VoLayerViewAction& action, VoActionData*) {
    OpenMapBrowser(&action, Command);
}

// Unlike the map browsers, this one passes the payload on as well.
template <int32_t Command>
void PresetBrowser(VoLayerView&, VoLayerViewAction& action, VoActionData* data) {
    OpenPresetBrowser(&action, Command, data);
}

// The table binds false to browsing layer presets and true to adding one, so both commands share
// this code.
template <bool Adding>
void LayerPresetBrowser(VoLayerView& palette, VoLayerViewAction& action, VoActionData*) {
    OpenLayerPresetBrowser(palette, &action, Adding);
}

// The new layer is selected only if no row was selected beforehand, so an existing selection stays
// as it is. The selection is read before the layer is added.
void AddFilter(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* text = As<VoStringActionData>(data))
        palette.AddFilterLayer(VoString(text->GetString()), palette.GetSelectedRows().empty());
}

void RemoveColour(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* colour = As<VoColorActionData>(data)) palette.RemoveColorGroup(colour->GetColor());
}

void RemoveKeyword(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* text = As<VoStringActionData>(data)) palette.RemoveKeyWordGroup(VoString(text->GetString()));
}

void MergeKeywords(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* list = As<VoKeyWordListActionData>(data)) palette.MergeKeyWords(VoKeywordList(list->GetList()));
}

// The rows are rebuilt after the new list is in place, since the keywords filter which rows
// appear. The rebuild is asked for here, while MergeKeywords leaves everything to the palette.
void ReplaceKeywords(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* list = As<VoKeyWordListActionData>(data)) {
        palette.SetKeyWords(VoKeywordList(list->GetList()));
        palette.RebuildRows();
    }
}

void SetShownFlags(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* flags = As<VoShownFlagsActionData>(data))
        palette.SetColorGroupShownFlags(VoLayerView::VoShownFlags(flags->GetFlags()));
}

// Without a boolean payload the removal is announced; only an explicit false keeps it quiet.
void RemoveEffects(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    auto* flag = As<VoBoolActionData>(data);
    palette.RemoveEffectLayers(flag ? flag->GetBool() : true);
}

// Adapts a palette method without arguments or result to the table's signature. A call through a
// pointer to a virtual method still reaches the override of a derived palette.
template <void (VoLayerView::*Operation)()>
void Call(VoLayerView& palette, VoLayerViewAction&, VoActionData*) {
    (palette.*Operation)();
}

void Layout(VoLayerView& palette, VoLayerViewAction&, VoActionData*) {
    palette.LayoutRows(0);
}

// Needs its own handler because AddNewLayer returns the layer, and Call accepts only methods that
// return void.
void AddNew(VoLayerView& palette, VoLayerViewAction&, VoActionData*) {
    palette.AddNewLayer();
}

// A button sends true; the false that turns it off again comes back here and does nothing.
template <int32_t Button>
void SwitchMemory(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* flag = As<VoBoolActionData>(data); flag && flag->GetBool()) palette.SwitchMemory(Button);
}

void CondenseKeyword(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* text = As<VoStringActionData>(data)) palette.CondenseKeyWordGroup(VoString(text->GetString()));
}

void CondenseColour(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* colour = As<VoColorActionData>(data)) palette.CondenseColorGroup(colour->GetColor());
}

void SelectKeyword(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* text = As<VoStringActionData>(data)) palette.SelectKeyWordGroup(VoString(text->GetString()));
}

void SelectColour(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* colour = As<VoColorActionData>(data)) palette.SelectColorGroup(colour->GetColor());
}

// The order values are those the table binds: 1 document, 2 colour, 3 name and 4 keyword. A
// palette starts with 1.
template <uint8_t Order>
void Sort(VoLayerView& palette, VoLayerViewAction&, VoActionData*) {
    // By colour the rows follow the colour groups: the layers' labels join them first.
    if (Order == 2) palette.AddLabelColourGroups();
    palette.SetSortOrder(Order);
}

}  // namespace

// Created empty on first use and returned by reference, so callers both read and write the same
// string.
VoString& VoLayerViewAction::LayerPresetName() {
    static VoString name;
    return name;
}

// Built once, on the first call, and searched from the top, so the first entry that matches a
// message wins. A new command needs an entry here and a handler with the common signature; a
// message without an entry is ignored by Execute.
const std::vector<VoLayerViewAction::Entry>& VoLayerViewAction::Commands() {
    static const std::vector<Entry> table = {
        {effects_msg::kAddEffect, AddEffectByName},
        {effects_msg::kChoosePreset, ChoosePreset},
        {effects_msg::kBrowsePresets, PresetBrowser<effects_msg::kBrowsePresets.id>},
        {effects_msg::kBrowsePresetsOther, PresetBrowser<effects_msg::kBrowsePresetsOther.id>},
        {effects_msg::kBrowseTextureMaps, MapBrowser<effects_msg::kBrowseTextureMaps.id>},
        {effects_msg::kBrowseEnvironmentMaps, MapBrowser<effects_msg::kBrowseEnvironmentMaps.id>},
        {effects_msg::kBrowseBumpMaps, MapBrowser<effects_msg::kBrowseBumpMaps.id>},
        {effects_msg::kBrowseReflectionMaps, MapBrowser<effects_msg::kBrowseReflectionMaps.id>},
        {effects_msg::kBrowseLayerPresets, LayerPresetBrowser<false>},
        {effects_msg::kAddEffectAlso, AddEffectByName},
        {effects_msg::kLayerPresetName, SetLayerPresetName},
        {effects_msg::kSaveLayerPreset, SaveLayerPresetAsked},
        {effects_msg::kSaveLayerPresetNamed, SaveLayerPresetUnderName},
        {effects_msg::kAddLayerPreset, LayerPresetBrowser<true>},
        {effects_msg::kOpacity, SetOpacity},
        {layers_msg::kAddFilter, AddFilter},
        {layers_msg::kAddNew, AddNew},
        {layers_msg::kDeleteSelected, Call<&VoLayerView::DeleteSelectedLayers>},
        {layers_msg::kClearSelected, Call<&VoLayerView::ClearSelectedLayerImages>},
        {layers_msg::kSaveSelected, Call<&VoLayerView::SaveSelectedLayerImage>},
        {layers_msg::kCondenseKeyword, CondenseKeyword},
        {layers_msg::kCondenseColour, CondenseColour},
        {layers_msg::kRemoveColourGroup, RemoveColour},
        {layers_msg::kRemoveKeywordGroup, RemoveKeyword},
        {layers_msg::kRenderSelected, Call<&VoLayerView::RenderSelectedLayers>},
        {layers_msg::kRenderAll, Call<&VoLayerView::RenderAllLayers>},
        {layers_msg::kCloneVisible, Call<&VoLayerView::CloneVisibleLayers>},
        {layers_msg::kCondenseVisible, Call<&VoLayerView::CondenseVisibleLayers>},
        {layers_msg::kCondenseSelected, Call<&VoLayerView::CondenseSelectedLayers>},
        {layers_msg::kCondenseAll, Call<&VoLayerView::CondenseAllLayers>},
        {layers_msg::Memory(0), SwitchMemory<0>},
        {layers_msg::Memory(1), SwitchMemory<1>},
        {layers_msg::Memory(2), SwitchMemory<2>},
        {layers_msg::Memory(3), SwitchMemory<3>},
        {layers_msg::Memory(4), SwitchMemory<4>},
        {layers_msg::Memory(5), SwitchMemory<5>},
        {layers_msg::Memory(6), SwitchMemory<6>},
        {layers_msg::Memory(7), SwitchMemory<7>},
        {layerview_msg::kLayout, Layout},
        {layerview_msg::kLayersRendered, Call<&VoLayerView::RedrawThumbnails>},
        {layerview_msg::kRefresh, Call<&VoLayerView::RefreshFromDocument>},
        {layerview_msg::kMergeKeywords, MergeKeywords},
        {layerview_msg::kReplaceKeywords, ReplaceKeywords},
        {layerview_msg::kTogglePreviews, Call<&VoLayerView::ToggleShowPreviews>},
        {layerview_msg::kExpandAll, Call<&VoLayerView::ExpandAllRows>},
        {layerview_msg::kCollapseUnselected, Call<&VoLayerView::CollapseUnselectedRows>},
        {layerview_msg::kShownFlags, SetShownFlags},
        {layerview_msg::kSelectKeyword, SelectKeyword},
        {layerview_msg::kSelectColour, SelectColour},
        {layerview_msg::kSortByDocument, Sort<1>},
        {layerview_msg::kSortByColour, Sort<2>},
        {layerview_msg::kSortByName, Sort<3>},
        {layerview_msg::kSortByKeyword, Sort<4>},
        {layerview_msg::kDuplicateSelected, Call<&VoLayerView::DuplicateSelectedLayers>},
        {layerview_msg::kRemoveEffects, RemoveEffects},
        {layerview_msg::kRemoveMasks, Call<&VoLayerView::RemoveMaskLayers>},
        {layerview_msg::kInvertMask, Call<&VoLayerView::InvertActiveMask>},
    };
    return table;
}

void VoLayerViewAction::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    VoLayerView* palette = GetPalette();
    if (!palette) return;
    VoSmartPtr<VoLayerView> held;
    // A command may cause the palette's other owners to let go of it; this reference keeps it
    // valid until Execute returns.
    held = palette;
    // The payload and the action live through the command, whatever it sends.
    VoSmartPtr<VoActionData> payload;
    payload = data;
    VoSmartPtr<VoLayerViewAction> self;
    self = this;
    for (const Entry& entry : Commands())
        if (entry.message.Is(type, id)) {
            // Returning at once keeps a message to one handler. The references are then released
            // in reverse order, the action first and the palette last, so nothing after this call
            // may touch members.
            entry.run(*palette, *this, data);
            return;
        }
}

// The caller receives a new payload that it owns, or null when there is no palette or the query is
// unknown.
VoSmartPtr<VoActionData> VoLayerViewAction::GetData(void*, VoID type, int32_t id) {
    VoLayerView* palette = GetPalette();
    if (!palette) return nullptr;
    if (activelayer_msg::kChanged.Is(type, id))
        return VoSmartPtr<VoActionData>(new VoActiveLayersActionData(palette->GetSelectedRows()));
    if (activelayer_msg::kActiveEffect.Is(type, id))
        return VoSmartPtr<VoActionData>(new VoLayerActionData(palette->GetActiveEffectLayer()));
    // Opacity is matched by id alone, whatever the type, so it must stay below the two exact
    // matches. The first selected row supplies the value, scaled from a fraction to a percentage:
    // 0.5 is reported as 50. With nothing selected the answer is 100.
    if (id == effects_msg::kOpacity.id) {
        const VoLayerViewItemList& selection = palette->GetSelectedRows();
        const float opacity =
            selection.empty() || !selection.front() ? 100.0f : selection.front()->GetLayerOpacity() * 100.0f;
        return VoSmartPtr<VoActionData>(new VoFloatActionData(opacity, true));
    }
    return nullptr;
}
