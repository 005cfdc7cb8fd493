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
    if (palette_) return palette_;
    return dynamic_cast<VoLayerView*>(GetTarget());
}

namespace {

constexpr VoID kEffects = effects_msg::kType;
constexpr VoID kLayers = layers_msg::kType;

template <class T>
T* As(VoActionData* data) {
    return dynamic_cast<T*>(data);
}

void AddEffectByName(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    if (auto* text = As<VoStringActionData>(data))
        palette.AddEffectLayer(VoString(text->GetString()), true, {});
}

// A preset named by its name alone, without separators or the ".iqp" ending (as preset rows send it),
// lies in the effect's folder; anything else is a file path.
VoString PresetFilePath(const VoString& effect, const VoString& preset) {
    const bool hasEnding = preset.size() >= 4 && GetFileExtension(preset) == "IQP";
    if (!IsSinglePathComponent(preset, false) || hasEnding) return preset;
    const VoString folder = EffectPresetFolderName(effect);
    if (!IsSinglePathComponent(folder, false)) return VoString();
    return EffectPresetsRoot() + folder + "\\" + preset + ".iqp";
}

void ChoosePreset(VoLayerView& palette, VoLayerViewAction& action, VoActionData* data) {
    // A category of exactly "Layers" is a layer preset; any other category names the effect whose
    // preset file is given.
    if (auto* pair = As<VoStringPairActionData>(data)) {
        if (pair->GetString1() == kLayerPresetCategory) {
            LoadLayerPreset(palette, &action, VoString(pair->GetString2()));
            return;
        }
        const VoString path = PresetFilePath(pair->GetString1(), pair->GetString2());
        if (!path.empty()) palette.AddEffectLayer(VoString(pair->GetString1()), true, path);
    }
    palette.SetAddMode(false);
}

void SetOpacity(VoLayerView& palette, VoLayerViewAction& action, VoActionData* data) {
    if (auto* number = As<VoFloatActionData>(data)) palette.SetSelectedLayersOpacity(number->GetValue());
    if (data && data->GetUpdate())
        VoActionHandler::Get().SendActionFrom(&action, docview_msg::kRenderNow, nullptr);
}

void SetLayerPresetName(VoLayerView&, VoLayerViewAction&, VoActionData* data) {
    if (auto* text = As<VoStringActionData>(data)) VoLayerViewAction::LayerPresetName() = text->GetString();
}

void SaveLayerPresetAsked(VoLayerView&, VoLayerViewAction&, VoActionData*) {
    SaveLayerPresetWithDialog();
}

void SaveLayerPresetUnderName(VoLayerView&, VoLayerViewAction&, VoActionData*) {
    SaveLayerPresetNamed();
}

template <int32_t Command>
void MapBrowser(VoLayerView&, VoLayerViewAction& action, VoActionData*) {
    OpenMapBrowser(&action, Command);
}

template <int32_t Command>
void PresetBrowser(VoLayerView&, VoLayerViewAction& action, VoActionData* data) {
    OpenPresetBrowser(&action, Command, data);
}

template <bool Adding>
void LayerPresetBrowser(VoLayerView& palette, VoLayerViewAction& action, VoActionData*) {
    OpenLayerPresetBrowser(palette, &action, Adding);
}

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

void RemoveEffects(VoLayerView& palette, VoLayerViewAction&, VoActionData* data) {
    auto* flag = As<VoBoolActionData>(data);
    palette.RemoveEffectLayers(flag ? flag->GetBool() : true);
}

template <void (VoLayerView::*Operation)()>
void Call(VoLayerView& palette, VoLayerViewAction&, VoActionData*) {
    (palette.*Operation)();
}

void Layout(VoLayerView& palette, VoLayerViewAction&, VoActionData*) {
    palette.LayoutRows(0);
}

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

template <uint8_t Order>
void Sort(VoLayerView& palette, VoLayerViewAction&, VoActionData*) {
    palette.SetSortOrder(Order);
}

}  // namespace

VoString& VoLayerViewAction::LayerPresetName() {
    static VoString name;
    return name;
}

const std::vector<VoLayerViewAction::Entry>& VoLayerViewAction::Commands() {
    static const std::vector<Entry> table = {
        {kEffects, 1, AddEffectByName},
        {kEffects, 6, ChoosePreset},
        {kEffects, 8, PresetBrowser<8>},
        {kEffects, 9, PresetBrowser<9>},
        {kEffects, 15, MapBrowser<15>},
        {kEffects, 16, MapBrowser<16>},
        {kEffects, 17, MapBrowser<17>},
        {kEffects, 18, MapBrowser<18>},
        {kEffects, 19, LayerPresetBrowser<false>},
        {kEffects, 20, AddEffectByName},
        {kEffects, 22, SetLayerPresetName},
        {kEffects, 23, SaveLayerPresetAsked},
        {kEffects, 24, SaveLayerPresetUnderName},
        {kEffects, 25, LayerPresetBrowser<true>},
        {kEffects, 30, SetOpacity},
        {layers_msg::kAddFilter.type, layers_msg::kAddFilter.id, AddFilter},
        {kLayers, 1, AddNew},
        {kLayers, 3, Call<&VoLayerView::DeleteSelectedLayers>},
        {kLayers, 4, Call<&VoLayerView::ClearSelectedLayerImages>},
        {kLayers, 7, Call<&VoLayerView::SaveSelectedLayerImage>},
        {kLayers, 18, CondenseKeyword},
        {kLayers, 19, CondenseColour},
        {kLayers, 21, RemoveColour},
        {kLayers, 22, RemoveKeyword},
        {kLayers, 23, Call<&VoLayerView::RenderSelectedLayers>},
        {kLayers, 24, Call<&VoLayerView::RenderAllLayers>},
        {kLayers, 25, Call<&VoLayerView::CloneVisibleLayers>},
        {kLayers, 35, Call<&VoLayerView::CondenseVisibleLayers>},
        {kLayers, 36, Call<&VoLayerView::CondenseSelectedLayers>},
        {kLayers, 39, Call<&VoLayerView::CondenseAllLayers>},
        {kLayers, 101, SwitchMemory<0>},
        {kLayers, 102, SwitchMemory<1>},
        {kLayers, 103, SwitchMemory<2>},
        {kLayers, 104, SwitchMemory<3>},
        {kLayers, 105, SwitchMemory<4>},
        {kLayers, 106, SwitchMemory<5>},
        {kLayers, 107, SwitchMemory<6>},
        {kLayers, 108, SwitchMemory<7>},
        {kLayerViewCommands, 1, Layout},
        {kLayerViewCommands, layerview_msg::kLayersRendered.id, Call<&VoLayerView::RedrawThumbnails>},
        {kLayerViewCommands, 4, Call<&VoLayerView::RefreshFromDocument>},
        {kLayerViewCommands, 7, MergeKeywords},
        {kLayerViewCommands, 8, ReplaceKeywords},
        {kLayerViewCommands, 9, Call<&VoLayerView::ToggleShowPreviews>},
        {kLayerViewCommands, 10, Call<&VoLayerView::ExpandAllRows>},
        {kLayerViewCommands, 11, Call<&VoLayerView::CollapseUnselectedRows>},
        {kLayerViewCommands, 13, SetShownFlags},
        {kLayerViewCommands, 16, SelectKeyword},
        {kLayerViewCommands, 17, SelectColour},
        {kLayerViewCommands, 20, Sort<1>},
        {kLayerViewCommands, 21, Sort<2>},
        {kLayerViewCommands, 22, Sort<3>},
        {kLayerViewCommands, 23, Sort<4>},
        {kLayerViewCommands, 30, Call<&VoLayerView::DuplicateSelectedLayers>},
        {kLayerViewCommands, 42, RemoveEffects},
        {kLayerViewCommands, 601, Call<&VoLayerView::RemoveMaskLayers>},
        {kLayerViewCommands, 602, Call<&VoLayerView::InvertActiveMask>},
    };
    return table;
}

void VoLayerViewAction::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    VoLayerView* palette = GetPalette();
    if (!palette) return;
    VoSmartPtr<VoLayerView> held;
    held = palette;
    // The payload and the action live through the command, whatever it sends.
    VoSmartPtr<VoActionData> payload;
    payload = data;
    VoSmartPtr<VoLayerViewAction> self;
    self = this;
    for (const Entry& entry : Commands())
        if (entry.type == type && entry.id == id) {
            entry.run(*palette, *this, data);
            return;
        }
}

VoSmartPtr<VoActionData> VoLayerViewAction::GetData(void*, VoID type, int32_t id) {
    VoLayerView* palette = GetPalette();
    if (!palette) return nullptr;
    if (activelayer_msg::kChanged.Is(type, id))
        return VoSmartPtr<VoActionData>(new VoActiveLayersActionData(palette->GetSelectedRows()));
    if (activelayer_msg::kActiveEffect.Is(type, id))
        return VoSmartPtr<VoActionData>(new VoLayerActionData(palette->GetActiveEffectLayer()));
    if (id == 30) {
        const VoLayerViewItemList& selection = palette->GetSelectedRows();
        const float opacity =
            selection.empty() || !selection.front() ? 100.0f : selection.front()->GetLayerOpacity() * 100.0f;
        return VoSmartPtr<VoActionData>(new VoFloatActionData(opacity, true));
    }
    return nullptr;
}
