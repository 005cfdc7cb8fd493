// Every effect's panel walked: the effect is added to a document over the test picture and made active,
// its panel shows in the effect tab, and every pair the effect links is served by a control of the panel
// (or named below with what serves it instead), every control's pair is one the effect links, and each
// control driven through the OS layer's input changes the effect's value, marks the layer dirty and asks
// for a render; a change of the value from code then shows on the control after RefreshControls.
#include "PanelWalkCases.h"
#include "PanelWalkFixture.h"

#include <algorithm>
#include <cmath>

#include "core/actions/VoActionData.h"
#include "core/init/ModuleInit.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoLayerActionData.h"
#include "document/layers/VoStreamingLayer.h"
#include "document/messages/DocumentMessages.h"
#include "effects/shared/VoImageSourceType.h"
#include "ui/controls/VoCtrl.h"
#include "ui/controls/sphere/VoMultiSphere.h"
#include "ui/messages/UiMessages.h"

namespace {

using panel_walk::CaseName;
using panel_walk::Code;
using panel_walk::CollectControls;
using panel_walk::Elsewhere;
using panel_walk::LinkedPairs;
using panel_walk::Made;
using panel_walk::Name;
using panel_walk::Pair;
using panel_walk::PanelWalkTest;
using panel_walk::WalkCase;
using panel_walk::WalkCases;

float FloatOf(VoActionData* data) {
    auto* f = dynamic_cast<VoFloatActionData*>(data);
    return f ? f->GetValue() : NAN;
}

Pair ChoiceOf(VoActionData* data) {
    auto* choice = dynamic_cast<VoActionIDActionData*>(data);
    Pair p{0, 0};
    if (choice) choice->Get(p.first, p.second);
    return p;
}

}  // namespace

namespace panel_walk {

bool PanelWalkTest::Drive(Driven& d, const WalkCase& c, VoView& view, const ActionSpy& sent) {
    const Pair& p = d.p;
    if (auto* slider = dynamic_cast<VoCtrlSlider*>(&view)) {
        if (std::find(c.kept.begin(), c.kept.end(), p) != c.kept.end())
            DriveKeptSlider(d, *slider);
        else
            DriveSlider(d, *slider, c.whole);
    } else if (auto* group = dynamic_cast<VoRadioButtons*>(&view)) {
        DriveRadio(d, *group);
    } else if (auto* box = dynamic_cast<VoCheckbox*>(&view)) {
        DriveBox(d, *box);
    } else if (auto* chip = dynamic_cast<VoColorChip*>(&view)) {
        DriveChip(d, *chip);
    } else if (auto* range = dynamic_cast<VoColorRangeSlider*>(&view)) {
        DriveRange(d, *range);
    } else if (auto* sphere = dynamic_cast<VoLightSphere*>(&view)) {
        DriveSphere(d, *sphere);
    } else if (auto* source = dynamic_cast<VoSourceButton*>(&view);
               source && panel_msg::kSourceLayer.Is(source->GetLayerType(),
                                                    static_cast<int32_t>(source->GetLayerID()))) {
        DriveSource(d, *source);
        return false;  // the effect takes the picture without a render of its own
    } else if (dynamic_cast<VoActionCtrl*>(&view)) {
        Click(view);
        EXPECT_FALSE(sent.seen.empty()) << d.what << ": the press sent nothing";
        return false;
    } else if (auto* display = dynamic_cast<VoCtrl*>(&view); display && !display->IsEnabled()) {
        // A name display shows the text the effect sends to it.
        VoSmartPtr<VoActionData> text(new VoStringActionData("Walked texture"));
        VoActionHandler::Get().SendActionFrom(d.effect.LinkOwner(), VoFilePair(p.first, p.second),
                                              text.Get());
        EXPECT_EQ(display->GetText(), "Walked texture") << d.what << ": the display did not show the text";
        return false;
    } else {
        return false;  // a list the effect lends out
    }
    return true;
}

// A slider listed as kept: it moves, the effect never answers, and the refresh leaves it.
void PanelWalkTest::DriveKeptSlider(Driven& d, VoCtrlSlider& slider) {
    const float before = slider.GetValue();
    DragSlider(slider);
    EXPECT_NE(slider.GetValue(), before) << d.what << ": the drag did not move the slider";
    EXPECT_EQ(d.Answer(), nullptr) << d.what << ": listed as never answered";
    const float dragged = slider.GetValue();
    d.effect.RefreshControls();
    EXPECT_EQ(slider.GetValue(), dragged) << d.what << ": RefreshControls changed the slider";
}

void PanelWalkTest::DriveSlider(Driven& d, VoCtrlSlider& slider, bool whole) {
    const float before = FloatOf(d.Answer());
    DragSlider(slider);
    EXPECT_NE(slider.GetValue(), before) << d.what << ": the drag did not move the slider";
    // Values kept in 16 bits (an alpha in percent) come back within a step.
    const float expected =
        whole && d.p.first != Code("SHAD") ? std::trunc(slider.GetValue()) : slider.GetValue();
    EXPECT_NEAR(FloatOf(d.Answer()), expected, 0.01) << d.what;
    // From code: the effect takes a value, the refresh shows it.
    const float lo = slider.GetMin(), hi = slider.GetMax();
    const float coded = slider.GetValue() > (lo + hi) / 2 ? lo + (hi - lo) / 4 : lo + (hi - lo) * 3 / 4;
    VoSmartPtr<VoActionData> set(new VoFloatActionData(coded, false));
    d.effect.ReceiveAction(d.p.first, d.p.second, set.Get());
    d.effect.RefreshControls();
    EXPECT_NEAR(slider.GetValue(), coded, 0.01) << d.what << ": RefreshControls did not show the value";
}

// The picture source button: what its chooser sends for a layer of the document becomes the effect's
// source layer.
void PanelWalkTest::DriveSource(Driven& d, VoSourceButton& button) {
    auto* source = dynamic_cast<VoStreamingLayer*>(d.effect.FindMember("SourceLayer"));
    ASSERT_NE(source, nullptr) << d.what << ": the effect keeps no source layer";
    EXPECT_EQ(source->GetLayer(), nullptr) << d.what << ": a new effect has a source layer";
    // Its own output would feed back into the render: sent anyway (a stale chooser), it is not taken.
    VoSmartPtr<VoActionData> itself(
        new VoLayerActionData(&d.effect, static_cast<char>(VoImageSourceType::kLayer), VoString()));
    VoActionHandler::Get().SendAction(
        VoFilePair(button.GetLayerType(), static_cast<int32_t>(button.GetLayerID())), itself.Get());
    EXPECT_EQ(source->GetLayer(), nullptr) << d.what << ": the effect took itself as its source";
    VoSmartPtr<VoActionData> chosen(
        new VoLayerActionData(picture.Get(), static_cast<char>(VoImageSourceType::kLayer), VoString()));
    VoActionHandler::Get().SendAction(
        VoFilePair(button.GetLayerType(), static_cast<int32_t>(button.GetLayerID())), chosen.Get());
    EXPECT_EQ(source->GetLayer(), picture.Get()) << d.what << ": the chosen layer is not the source";
}

void PanelWalkTest::DriveRadio(Driven& d, VoRadioButtons& group) {
    VoCheckbox* off = nullptr;
    for (const VoSmartPtr<VoView>& child : VoViewList(group.SubViews()))
        if (auto* box = dynamic_cast<VoCheckbox*>(child.Get()); box && !box->GetValue()) off = box;
    ASSERT_NE(off, nullptr) << d.what << ": every choice is on";
    Click(*off);
    const Pair chosen = ChoiceOf(d.Answer());
    EXPECT_EQ(chosen, Pair(off->GetActionType(), off->GetActionID()))
        << d.what << ": the effect did not take " << off->GetActionID();
    EXPECT_TRUE(off->GetValue()) << d.what;
    // From code: another choice, shown after the refresh.
    VoCheckbox* other = nullptr;
    for (const VoSmartPtr<VoView>& child : VoViewList(group.SubViews()))
        if (auto* box = dynamic_cast<VoCheckbox*>(child.Get()); box && box != off) other = box;
    ASSERT_NE(other, nullptr) << d.what;
    VoSmartPtr<VoActionData> set(new VoInt32ActionData(0, false));
    d.effect.ReceiveAction(other->GetActionType(), other->GetActionID(), set.Get());
    d.effect.RefreshControls();
    EXPECT_TRUE(other->GetValue()) << d.what << ": RefreshControls did not show " << other->GetActionID();
    EXPECT_FALSE(off->GetValue()) << d.what;
    // Back to the clicked choice, which later rows may depend on.
    d.effect.ReceiveAction(off->GetActionType(), off->GetActionID(), set.Get());
    d.effect.RefreshControls();
    // Re-applying the radio turns the other controls' sends into renders of their own; the
    // render request of the click itself is checked after the drive, through `renders`.
}

void PanelWalkTest::DriveBox(Driven& d, VoCheckbox& box) {
    const bool was = box.GetValue();
    Click(box);
    EXPECT_NE(box.GetValue(), was) << d.what;
    auto* b = dynamic_cast<VoBoolActionData*>(d.Answer());
    ASSERT_NE(b, nullptr) << d.what;
    EXPECT_EQ(b->GetBool(), box.GetValue()) << d.what;
    VoSmartPtr<VoActionData> set(new VoBoolActionData(was, false));
    d.effect.ReceiveAction(d.p.first, d.p.second, set.Get());
    d.effect.RefreshControls();
    EXPECT_EQ(box.GetValue(), was) << d.what << ": RefreshControls did not show the value";
}

void PanelWalkTest::DriveChip(Driven& d, VoColorChip& chip) {
    // The press opens the colour palette; its OK sends the colour on the chip's pair.
    Click(chip);
    const PxRgba64 picked(51400, 12850, 25700, 65535);
    VoSmartPtr<VoActionData> ok(new VoColorActionData(picked));
    VoActionHandler::Get().SendAction(VoFilePair(d.p.first, d.p.second), ok.Get());
    auto* got = dynamic_cast<VoColorActionData*>(d.Answer());
    ASSERT_NE(got, nullptr) << d.what;
    EXPECT_EQ(got->GetColor().r, picked.r) << d.what;
    EXPECT_EQ(got->GetColor().g, picked.g) << d.what;
    const PxRgba64 coded(1000, 60000, 30000, 65535);
    VoSmartPtr<VoActionData> set(new VoColorActionData(coded));
    d.effect.ReceiveAction(d.p.first, d.p.second, set.Get());
    d.effect.RefreshControls();
    EXPECT_EQ(chip.GetColor().g, coded.g) << d.what << ": RefreshControls did not show the colour";
}

void PanelWalkTest::DriveRange(Driven& d, VoColorRangeSlider& range) {
    const VoRect r = range.GetRootFrame();
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    host->Click(x, y);
    host->Click(x, y);  // a double click adds a stop
    auto* list = dynamic_cast<VoColorPosListActionData*>(d.Answer());
    ASSERT_NE(list, nullptr) << d.what;
    EXPECT_EQ(list->GetColorPosList().size(), range.GetRange().size()) << d.what;
    EXPECT_GE(range.GetRange().size(), 3u) << d.what << ": no stop was added";
}

void PanelWalkTest::DriveSphere(Driven& d, VoLightSphere& sphere) {
    const VoRect r = sphere.GetRootFrame();
    const int x = r.left + (r.right - r.left) / 4, y = r.top + (r.bottom - r.top) / 3;
    host->Move(x, y);
    host->Press(x, y, true);
    host->Press(x, y, false);
    auto* polar = dynamic_cast<VoActionDataPolar*>(d.Answer());
    ASSERT_NE(polar, nullptr) << d.what;
    VoPolar got;
    polar->GetPolar(got);
    EXPECT_FLOAT_EQ(got.angle, sphere.GetPolar().angle) << d.what;
}

}  // namespace panel_walk

namespace {

TEST_P(PanelWalkTest, EveryLinkHasAControlAndEveryControlMovesTheEffect) {
    const WalkCase& c = GetParam();
    Made made = c.make();
    VoEffectLayer& effect = *made.effect;
    document.Layers()->AppendSubLayer(made.effect.Get());
    if (c.prepare) c.prepare(effect);

    // The links, found with no panel up.
    effect.BuildControls(&documentView, &effect);
    const std::set<Pair> linked = LinkedPairs(effect, *made.asked);
    effect.DisconnectControls();
    ASSERT_FALSE(linked.empty()) << c.panel;

    Activate(made.effect.Get());
    ASSERT_NE(tab->GetPanel(), nullptr) << c.panel << " did not load";
    std::multimap<Pair, VoView*> controls;
    CollectControls(*tab->GetPanel(), controls);

    std::set<Pair> elsewhere;
    for (const Elsewhere& e : c.elsewhere) {
        const Pair p{Code(e.type), e.id};
        elsewhere.insert(p);
        EXPECT_TRUE(linked.count(p)) << c.panel << ": " << Name(p) << " is listed as served by the " << e.by
                                     << " but the effect does not link it";
    }
    // The light sphere's notice while a light is dragged: the sphere sends it, no control of its own.
    elsewhere.insert(Pair{Code("SHAD"), 7748});
    for (const Pair& p : linked)
        if (!elsewhere.count(p) && !controls.count(p))
            ADD_FAILURE() << c.panel << ": " << Name(p) << " has no control";
    // The light spheres take their own pairs (the picked light's values, adding and deleting lights) and
    // send the effect its changed light list, which it links; they tell the panel whether the picked light
    // fades. MultiSphereTest drives them in the shipped light panel.
    std::set<Pair> spheres = {{sphere_msg::kFading.type, sphere_msg::kFading.id},
                              {sphere_msg::kNotFading.type, sphere_msg::kNotFading.id}};
    for (const auto& [p, view] : controls)
        if (dynamic_cast<VoMultiSphere*>(view) && !linked.count(p)) spheres.insert(p);
    for (const auto& [p, view] : controls)
        if (!linked.count(p) && !spheres.count(p) &&
            std::find(c.shown.begin(), c.shown.end(), p) == c.shown.end())
            ADD_FAILURE() << c.panel << ": the control on " << Name(p) << " is not linked by the effect";
    for (const Pair& p : c.shown)
        if (!controls.count(p)) ADD_FAILURE() << c.panel << ": nothing shows " << Name(p);

    // Drive: the listed buttons first, then every other control once, in tree order.
    std::vector<std::pair<Pair, VoView*>> order;
    for (const Pair& p : c.first) {
        auto it = controls.find(p);
        if (it != controls.end()) order.push_back(*it);
    }
    for (const auto& entry : controls)
        if (std::find(c.first.begin(), c.first.end(), entry.first) == c.first.end()) order.push_back(entry);

    std::set<VoView*> driven;
    for (const auto& [p, view] : order) {
        if (driven.count(view) || dynamic_cast<VoRadioButtons*>(view->GetParent()) || spheres.count(p))
            continue;  // boxes: by their group
        driven.insert(view);
        const std::string what = std::string(c.panel) + ": " + Name(p);
        const bool quiet = std::find(c.quiet.begin(), c.quiet.end(), p) != c.quiet.end();
        ActionSpy renders;
        renders.Watch(docview_msg::kRenderAgain);
        ActionSpy sent;
        sent.Watch(p.first, p.second);
        effect.SetDirty(false, false);
        Driven d{effect, p, what, {}};
        const bool changesValue = Drive(d, c, *view, sent);
        if (changesValue && !quiet) {
            EXPECT_TRUE(effect.IsDirty()) << what << ": the layer is not dirty";
            EXPECT_FALSE(renders.seen.empty()) << what << ": no render was asked for";
        }
    }
}

// A document holding the effect with changed values is written and read back; the read effect's panel
// shows the stored values, not the defaults.
TEST_P(PanelWalkTest, ALoadedDocumentShowsItsStoredValues) {
    const WalkCase& c = GetParam();
    Made made = c.make();
    VoEffectLayer& effect = *made.effect;
    document.Layers()->AppendSubLayer(made.effect.Get());
    if (c.prepare) c.prepare(effect);
    Activate(made.effect.Get());
    ASSERT_NE(tab->GetPanel(), nullptr) << c.panel;
    // The buttons that add the shapes whose records hold what the panel edits.
    for (const Pair& p : c.first)
        VoActionHandler::Get().SendAction(VoFilePair(p.first, p.second), nullptr);
    std::multimap<Pair, VoView*> controls;
    CollectControls(*tab->GetPanel(), controls);
    // Every slider and check box of the effect's own pairs gets a value that no default holds.
    std::map<Pair, float> stored;
    std::map<Pair, bool> flags;
    int changed = 0;
    for (const auto& [p, view] : controls) {
        // A value never answered cannot show again.
        if (p.first == Code("SHAD") || std::find(c.kept.begin(), c.kept.end(), p) != c.kept.end()) continue;
        if (auto* slider = dynamic_cast<VoCtrlSlider*>(view)) {
            const float v =
                std::trunc(slider->GetMin() + (slider->GetMax() - slider->GetMin()) * 0.37f) + 0.5f;
            const float before = FloatOf(effect.MakeActionData(nullptr, p.first, p.second).Get());
            VoSmartPtr<VoActionData> set(new VoFloatActionData(c.whole ? std::trunc(v) : v, false));
            effect.ReceiveAction(p.first, p.second, set.Get());
            stored[p] = FloatOf(effect.MakeActionData(nullptr, p.first, p.second).Get());
            if (stored[p] != before) ++changed;
        } else if (auto* box = dynamic_cast<VoCheckbox*>(view);
                   box && !dynamic_cast<VoRadioButtons*>(view->GetParent())) {
            VoSmartPtr<VoActionData> held = effect.MakeActionData(nullptr, p.first, p.second);
            auto* was = dynamic_cast<VoBoolActionData*>(held.Get());
            if (!was) continue;
            VoSmartPtr<VoActionData> set(new VoBoolActionData(!was->GetBool(), false));
            effect.ReceiveAction(p.first, p.second, set.Get());
            flags[p] = !was->GetBool();
            ++changed;
        }
    }
    EXPECT_GT(changed, 0) << c.panel << ": no value differs from its default";
    Activate(nullptr);

    VoMemoryStream file;
    UseTextEncoding(file);
    file.Open();
    file.WriteObject(document);
    file.Close();
    file.Open();
    VoSmartPtr<VoStreamable> read(file.ReadObject());
    auto* loaded = dynamic_cast<VoDocument*>(read.Get());
    ASSERT_NE(loaded, nullptr) << c.panel;
    ASSERT_FALSE(loaded->Layers()->SubLayers().empty()) << c.panel;
    VoSmartPtr<VoLayer> layer = loaded->Layers()->SubLayers().back();
    ASSERT_NE(dynamic_cast<VoEffectLayer*>(layer.Get()), nullptr) << c.panel;
    Activate(layer.Get());
    ASSERT_NE(tab->GetPanel(), nullptr) << c.panel;
    std::multimap<Pair, VoView*> shown;
    CollectControls(*tab->GetPanel(), shown);
    for (const auto& [p, value] : stored) {
        auto* slider = dynamic_cast<VoCtrlSlider*>(shown.find(p)->second);
        ASSERT_NE(slider, nullptr) << c.panel << ": " << Name(p);
        // The slider clamps to its range; every stored value lies inside it.
        EXPECT_NEAR(slider->GetValue(), value, 0.01)
            << c.panel << ": " << Name(p) << " shows no stored value";
    }
    for (const auto& [p, value] : flags) {
        auto* box = dynamic_cast<VoCheckbox*>(shown.find(p)->second);
        ASSERT_NE(box, nullptr) << c.panel << ": " << Name(p);
        EXPECT_EQ(box->GetValue(), value) << c.panel << ": " << Name(p) << " shows no stored value";
    }
    Activate(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelWalkTest, ::testing::ValuesIn(WalkCases()), CaseName);

}  // namespace
