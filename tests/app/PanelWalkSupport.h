// The walk of an effect's panel: the effect's links found from the action handler, the panel shown in an
// effect tab over a document with the test picture, every control found by its pair and driven through
// the OS layer's input, and what the effect and the controls show afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/docactions/VoSourceButton.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/model/VoDocument.h"
#include "document/paths/VoBezierCurve.h"
#include "effects/atmosphere/MottleParameters.h"
#include "effects/messages/EffectMessages.h"
#include "render/color/VoColorPosListActionData.h"
#include "render/material/VoMaterialPanel.h"
#include "render/messages/MaterialMessages.h"
#include "render/placements/VoEllipse2d.h"
#include "render/placements/VoPlacement.h"
#include "support/ActionSpy.h"
#include "ui/InstalledSettingsSupport.h"
#include "ui/UiTestHost.h"
#include "ui/controls/buttons/VoCheckbox.h"
#include "ui/controls/buttons/VoRadioButtons.h"
#include "ui/controls/chips/VoColorChip.h"
#include "ui/controls/effecttab/VoEffectTabView.h"
#include "ui/controls/sliders/VoColorRangeSlider.h"
#include "ui/controls/sliders/VoCtrlSlider.h"
#include "ui/controls/sliders/VoThumb.h"
#include "ui/controls/sphere/VoLightSphere.h"

namespace panel_walk {

using Pair = std::pair<VoID, int32_t>;

inline std::string Name(const Pair& p) {
    std::string s;
    for (int i = 3; i >= 0; --i)
        s += char((p.first >> (8 * i)) & 0xFF);
    return s + " " + std::to_string(p.second);
}

// An effect of class E that notes every pair it is asked for data on.
template <class E>
class Probe : public E {
public:
    void GetPassedActionData(VoSmartPtr<VoActionData>& out, void* requester, VoID type, int32_t id) override {
        asked.insert({type, id});
        E::GetPassedActionData(out, requester, type, id);
    }
    std::set<Pair> asked;
};

struct Made {
    VoSmartPtr<VoEffectLayer> effect;
    std::set<Pair>* asked;
};

template <class E>
Made Make() {
    auto* probe = new Probe<E>();
    return {VoSmartPtr<VoEffectLayer>(probe), &probe->asked};
}

// An id the effect links that no control of its panel serves, and who serves it instead.
struct Elsewhere {
    const char* type;
    int32_t id;
    const char* by;
};

struct WalkCase {
    const char* panel;  // the panel file, for the test's name
    Made (*make)();
    std::vector<Elsewhere> elsewhere;
    // Controls whose change renders nothing (their row asks for no render).
    std::vector<Pair> quiet;
    // Controls driven first, in this order (the buttons that add the shapes other rows need).
    std::vector<Pair> first;
    // Gives the effect what its tools would have made (an ellipse), or null.
    void (*prepare)(VoEffectLayer&) = nullptr;
    // The effect keeps whole numbers: a slider's value on its own pairs arrives truncated.
    bool whole = false;
    // Displays of pairs the effect sends to without linking them (texture names).
    std::vector<Pair> shown = {};
    // Sliders whose value the effect takes but never answers: the control keeps its own.
    std::vector<Pair> kept = {};
};

// One selected curve across the picture carrying a copy of the effect's curve record: what the curve
// tool leaves.
template <class E>
void OneCurve(VoEffectLayer& layer) {
    auto& effect = dynamic_cast<E&>(layer);
    VoBezierCurve curve;
    curve.AppendPoint(VoDPoint2d(8, 30));
    curve.AppendPoint(VoDPoint2d(56, 18));
    VoSmartPtr<VoAuxiliaryData> record;
    if constexpr (requires { effect.Working; })
        effect.Working.Clone(record);
    else
        effect.CurveSettings.Clone(record);
    curve.SetAuxData(record);
    curve.Selected.Set(true);
    effect.GetCurves().push_back(curve);
}

// One placement on the picture carrying a copy of the effect's settings: what the placement tool leaves.
template <class E>
void OnePlacement(VoEffectLayer& layer) {
    auto& effect = dynamic_cast<E&>(layer);
    VoPlacement p;
    p.transform.Center = VoDPoint2d(32, 24);
    p.transform.Scale = VoDPoint2d(20, 14);
    effect.Settings().Clone(p.auxData);
    effect.Placements.Get().push_back(p);
}

// One ellipse on the picture, selected, carrying a copy of the effect's panel record when it has one:
// what the ellipse tool leaves.
template <class E>
void OneEllipse(VoEffectLayer& layer) {
    auto& effect = dynamic_cast<E&>(layer);
    VoEllipse2d e;
    e.Center.Set(VoDPoint2d(32, 24));
    e.Radii.Set(VoDPoint2d(20, 14));
    e.Inner.Set(0.3);
    VoSmartPtr<VoAuxiliaryData> record;
    if constexpr (requires { effect.panelSettings; })
        effect.panelSettings.Clone(record);
    else if constexpr (requires { effect.currentRecord; })
        effect.currentRecord.Clone(record);
    if (record) e.SetAuxData(record.Get());
    effect.Ellipses.Get().push_back(e);
    effect.Ellipses.Get().SetSelectedIndex(0);
}

// Lists of ids several effects leave to the same tools.
inline const std::vector<Elsewhere> kEllipseTool{{"FOCU", 114, "ellipse tool"},
                                                 {"FOCU", 115, "ellipse tool"}};
inline const std::vector<Elsewhere> kLightenBrush{{"DOUB", 3113, "lighten-protect brush"},
                                                  {"DOUB", 3114, "lighten-protect brush"}};
inline const std::vector<Elsewhere> kProtectBrush{
    {"DOUB", 83, "protect brush"}, {"DOUB", 84, "protect brush"}, {"DOUB", 1000, "protect brush"}};
inline const std::vector<Elsewhere> kNoBehaviour450{{"DOUB", 450, "linked, no behaviour"},
                                                    {"DOUB", 451, "linked, no behaviour"},
                                                    {"DOUB", 452, "linked, no behaviour"}};
inline const std::vector<Elsewhere> kFadeTool{{"DOUB", 405, "fade tool"}, {"DOUB", 407, "fade tool"}};
// The haze's and the mottled background's paper slots: the file chosen in the browser, and the names.
inline const std::vector<Elsewhere> kPaperAnswers{{"DOUB", 428, "texture browser"},
                                                  {"DOUB", 429, "texture browser"},
                                                  {"DOUB", 430, "texture browser"},
                                                  {"DOUB", 446, "texture browser"}};
inline const std::vector<Pair> kPaperNames{{mottle::kPaper1Name.type, mottle::kPaper1Name.id},
                                           {mottle::kPaper2Name.type, mottle::kPaper2Name.id},
                                           {mottle::kPaper3Name.type, mottle::kPaper3Name.id},
                                           {mottle::kPaperBackName.type, mottle::kPaperBackName.id}};

// The material panel's pairs no control of it sends: the map browser's answers (the file picked and the
// folder it was in), the numbered preset maps (no preset pictures ship), the groups of the environment and
// texture maps (their names show the choice; None, Browse and Load set it), the transparency (the opacity
// slider edits the same alpha) and the ids linked with no behaviour.
inline std::vector<Elsewhere> MaterialElsewhere() {
    namespace m = material_msg;
    std::vector<Elsewhere> all{{"RMAP", m::kReflectionFile.id, "map browser"},
                               {"RMAP", m::kReflectionFolder.id, "map browser"},
                               {"BMAP", m::kBumpFile.id, "map browser"},
                               {"BMAP", m::kBumpFolder.id, "map browser"},
                               {"EMAP", m::kEnvironmentFile.id, "map browser"},
                               {"EMAP", m::kEnvironmentFolder.id, "map browser"},
                               {"TMAP", m::kTextureFile.id, "map browser"},
                               {"TMAP", m::kTextureFolder.id, "map browser"},
                               {"EMAP", m::kEnvironmentGroup.id, "map name display"},
                               {"TMAP", m::kTextureGroup.id, "map name display"},
                               {"RMAP", m::kMainTransparency.id, "opacity slider"},
                               {"RMAP", m::kReflectionLoadTwin.id, "linked, no behaviour"},
                               {"BMAP", m::kBumpLoadTwin.id, "linked, no behaviour"},
                               {"EMAP", m::kEnvironmentLoadTwin.id, "linked, no behaviour"},
                               {"TMAP", m::kTextureLoadTwin.id, "linked, no behaviour"},
                               {"EMAP", m::kEnvironmentFileName.id, "linked, no behaviour"},
                               {"TMAP", m::kTextureSpare.id, "linked, no behaviour"}};
    const struct {
        const char* type;
        VoMessage first, last;
    } presets[] = {{"RMAP", m::kReflectionPresetFirst, m::kReflectionPresetLast},
                   {"BMAP", m::kBumpPresetFirst, m::kBumpPresetLast},
                   {"EMAP", m::kEnvironmentPresetFirst, m::kEnvironmentPresetLast},
                   {"TMAP", m::kTexturePresetFirst, m::kTexturePresetLast}};
    for (const auto& p : presets)
        for (int32_t id = p.first.id; id <= p.last.id; ++id)
            all.push_back({p.type, id, "no preset pictures ship"});
    return all;
}
// The material panel's name displays and its map browsers' buttons: sent to, or sent, not linked.
inline const std::vector<Pair> kMaterialShown{
    {material_msg::kReflectionLabel.type, material_msg::kReflectionLabel.id},
    {material_msg::kBumpLabel.type, material_msg::kBumpLabel.id},
    {material_msg::kEnvironmentLabel.type, material_msg::kEnvironmentLabel.id},
    {material_msg::kTextureLabel.type, material_msg::kTextureLabel.id},
    {effects_msg::kBrowseTextureMaps.type, effects_msg::kBrowseTextureMaps.id},
    {effects_msg::kBrowseEnvironmentMaps.type, effects_msg::kBrowseEnvironmentMaps.id},
    {effects_msg::kBrowseBumpMaps.type, effects_msg::kBrowseBumpMaps.id},
    {effects_msg::kBrowseReflectionMaps.type, effects_msg::kBrowseReflectionMaps.id}};

inline std::vector<Elsewhere> Join(std::initializer_list<std::vector<Elsewhere>> lists) {
    std::vector<Elsewhere> all;
    for (const auto& l : lists)
        all.insert(all.end(), l.begin(), l.end());
    return all;
}

inline void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.panel;
}

// The test's name: the panel file's.
inline std::string CaseName(const ::testing::TestParamInfo<WalkCase>& info) {
    const std::string name = info.param.panel;
    return name.substr(0, name.find('.'));
}

inline VoID Code(const char* s) {
    return (VoID(uint8_t(s[0])) << 24) | (VoID(uint8_t(s[1])) << 16) | (VoID(uint8_t(s[2])) << 8) |
           uint8_t(s[3]);
}

// Every pair the effect registered under itself: each pair of every bucket type whose refresh, restricted
// to the effect as owner, reaches the effect.
inline std::set<Pair> LinkedPairs(VoEffectLayer& effect, std::set<Pair>& asked) {
    VoActionHandler& handler = VoActionHandler::Get();
    std::set<VoID> types;
    for (size_t i = 0; i < handler.BucketCount(); ++i)
        if (VoID t = handler.BucketType(i)) types.insert(t);
    std::set<Pair> linked;
    auto probe = [&](VoID t, int32_t id) {
        asked.clear();
        handler.Refresh(effect.LinkOwner(), VoFilePair(t, id));
        if (asked.count({t, id})) linked.insert({t, id});
    };
    for (VoID t : types)
        for (int32_t id = 0; id <= 20000; ++id)
            probe(t, id);
    // The material panel's five-digit ids.
    for (const VoMaterialPanelPair& p : kMaterialPanelPairs)
        if (p.id > 20000) probe(p.type, p.id);
    asked.clear();
    return linked;
}

// The panel's ground follows the texture the preferences choose: no control of the effect.
inline bool IsPanelTexture(const VoActionStreamable& a) {
    return desktop_texture_msg::kChosen.Is(a.GetActionType(), a.GetActionID());
}

// The views of the tree that carry a pair of their own or listen to one, by pair, in tree order.
inline void CollectControls(VoView& view, std::multimap<Pair, VoView*>& out) {
    if (view.GetActionType() != 0) out.insert({{view.GetActionType(), view.GetActionID()}, &view});
    // A picture source button's pair is the one its chooser sends the chosen layer to.
    if (auto* source = dynamic_cast<VoSourceButton*>(&view); source && source->GetLayerType() != 0)
        out.insert({{source->GetLayerType(), static_cast<int32_t>(source->GetLayerID())}, &view});
    for (const auto& a : view.Actions())
        if (a && a->GetActionType() != 0 && !IsPanelTexture(*a) &&
            !(a->GetActionType() == view.GetActionType() && a->GetActionID() == view.GetActionID()))
            out.insert({{a->GetActionType(), a->GetActionID()}, &view});
    for (const VoSmartPtr<VoView>& child : VoViewList(view.SubViews()))
        if (child) CollectControls(*child, out);
}

inline VoPoint Centre(VoView& view) {
    const VoRect r = view.GetRootFrame();
    return VoPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace panel_walk
