// The road of an edit: an effect layer in a document becomes active, the effect tab view shows its
// one-slider panel wired to it, a drag of that slider changes the effect's parameter step by step and
// the release schedules its re-render; then other layers take the panel down.
#include <gtest/gtest.h>

#include <stdexcept>

#include "RebuildCounter.h"
#include "SliderTestSupport.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "ui/controls/effecttab/VoEffectTabView.h"
#include "ui/messages/UiMessages.h"

using namespace ui_test;

namespace {

// The tab view's reattach pair, and the id beside it.
constexpr VoMessage kReattachPair{FourCC("TABV"), 100};
constexpr VoMessage kBesideReattach{FourCC("TABV"), 99};

// The one slider's pair, which the effect below links.
constexpr VoMessage kSliderLink{FourCC("TEST"), 1};

// An effect with one float parameter on its slider's pair: every payload sets it, an update re-renders.
class OneSliderEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoOneSliderEffect")
    explicit OneSliderEffect(const char* panel = "OneSlider.iqu") { SetPanelFileName(panel); }
    void BuildControls(VoStreamable* documentView, VoEffectLayer*) override {
        builtFor = documentView;
        AddControlLink(kSliderLink.type, kSliderLink.id);
    }
    bool ReceiveAction(VoID, int32_t id, VoActionData* data) override {
        auto* f = dynamic_cast<VoFloatActionData*>(data);
        if (id != 1 || !f) return false;
        amount = f->GetValue();
        received.push_back({f->GetValue(), f->GetUpdate()});
        if (f->GetUpdate()) ScheduleRerender();
        return true;
    }
    VoSmartPtr<VoActionData> MakeActionData(void*, VoID, int32_t id) override {
        if (id != 1) return nullptr;
        return VoSmartPtr<VoActionData>(new VoFloatActionData(amount));
    }
    void PanelShown() override {
        ++shown;
        if (throwWhenShown) throw std::runtime_error("panel");
    }
    void ScheduleRerender() override {
        ++rerenders;
        VoEffectLayer::ScheduleRerender();
    }

    struct Received {
        float value;
        bool update;
    };
    float amount = 30.0f;
    std::vector<Received> received;
    VoStreamable* builtFor = nullptr;
    int shown = 0;
    int rerenders = 0;
    bool throwWhenShown = false;
};

// A panel root that fails while it is attached.
class VoThrowingPanel : public VoView {
public:
    VO_CLASS_NAME("VoThrowingPanel")
    void OnAttached() override { throw std::runtime_error("attach"); }
};

class EffectTabViewTest : public SliderFixture {
protected:
    void SetUp() override {
        SliderFixture::SetUp();
        ClassRegistry::Instance().Register("VoThrowingPanel",
                                           []() -> VoStreamable* { return new VoThrowingPanel; });
        WritePng("Skin/panel.png", *Solid(2, 2, kPanel));
        LoadSkinFile("Skin/Tab.iqk",
                     "\r\nTRK0 \".\\Skin\\track.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                     "THM0 \".\\Skin\\thumb.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                     "BAK0 \".\\Skin\\back.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                     "PNL0 \".\\Skin\\panel.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                     "Done\r\n");
        VoSmartPtr<VoStreamable> folder(new VoPathPreference("Panels\\"));
        Globals().SetPreference(FourCC("EPAT"), folder.Get());
        temp.WriteFile(
            "Panels/OneSlider.iqu",
            "IQUI \"panel\" Version(1.31)\r\nVoView { PaneID(PANL) Size(260,60) Skin(PNL0) SubViews { " +
                HorizontalSlider() + " } }\r\nEND");
        temp.WriteFile("Panels/Throwing.iqu",
                       "IQUI \"panel\" Version(1.31)\r\nVoThrowingPanel { Size(10,10) }\r\nEND");
        Open("VoEffectTabView { PaneID(TABV) Pos(0,0) Size(300,100) Skin(BAK0) }");
        tab = dynamic_cast<VoEffectTabView*>(window->FindSubView(Id("TABV")));
        ASSERT_NE(tab, nullptr);
        document.Layers()->AppendSubLayer(effect.Get());
    }
    void TearDown() override {
        tab = nullptr;
        window = nullptr;
        SliderFixture::TearDown();
    }

    void Activate(VoLayer* layer, bool rerender = true) {
        VoSmartPtr<VoLayerActiveActionData> data(new VoLayerActiveActionData(&documentView, layer, rerender));
        VoActionHandler::Get().SendAction(activelayer_msg::kChanged, data.Get());
    }
    VoCtrlSlider* PanelSlider() const {
        return tab->GetPanel() ? dynamic_cast<VoCtrlSlider*>(tab->GetPanel()->FindSubView(Id("SLD1")))
                               : nullptr;
    }
    void SendValue(float value, bool update) {
        VoSmartPtr<VoFloatActionData> data(new VoFloatActionData(value, update));
        VoActionHandler::Get().SendAction(kSliderLink, data.Get());
    }

    static constexpr PxRgbaBytes kPanel{0, 128, 0, 255};
    VoEffectTabView* tab = nullptr;
    VoDocument document;
    VoView documentView;  // stands in for the sending document view
    VoSmartPtr<OneSliderEffect> effect{new OneSliderEffect()};
};

TEST_F(EffectTabViewTest, ActiveEffectShowsItsWiredPanelAndASliderDragReachesTheEffect) {
    VoSmartPtr<SendRecorder> shownNotice = Record(effecttab_msg::kPanelShown);
    Activate(effect.Get());
    ASSERT_EQ(tab->CountSubViews(), 1u);
    EXPECT_EQ(tab->GetPanel(), tab->SubViews().front().Get());
    EXPECT_EQ(tab->GetTabAction()->GetCurrentLayer(), effect.Get());
    EXPECT_EQ(effect->builtFor, &documentView);
    EXPECT_EQ(effect->shown, 1);
    ASSERT_EQ(shownNotice->sends.size(), 1u);
    EXPECT_FALSE(shownNotice->sends[0].payload);
    EXPECT_EQ(effect->rerenders, 1);  // the payload asked for it
    // The slider shows the effect's 30: 180 * 0.3 = 54 px along the track at window x 20.
    VoCtrlSlider* slider = PanelSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->GetValue(), 30.0f);
    EXPECT_EQ(slider->GetThumb()->GetPosition().x, 54);
    EXPECT_EQ(Pixel(74, 28), kThumb);
    EXPECT_EQ(Pixel(73, 28), kTrack);
    EXPECT_EQ(Pixel(10, 50), kPanel);
    EXPECT_EQ(Pixel(10, 80), kBack);
    EXPECT_FALSE(VoView::IsDrawingSuspended());
    EXPECT_TRUE(VoView::GetActionRefresh());

    // Drag the thumb by 18 and 36 px: 40 and 50, each without re-rendering; the release re-renders.
    Down(84, 28);
    To(102, 28);
    To(120, 28);
    Up(120, 28);
    ASSERT_EQ(effect->received.size(), 3u);
    EXPECT_FLOAT_EQ(effect->received[0].value, 40.0f);
    EXPECT_FALSE(effect->received[0].update);
    EXPECT_FLOAT_EQ(effect->received[1].value, 50.0f);
    EXPECT_FALSE(effect->received[1].update);
    EXPECT_FLOAT_EQ(effect->received[2].value, 50.0f);
    EXPECT_TRUE(effect->received[2].update);
    EXPECT_FLOAT_EQ(effect->amount, 50.0f);
    EXPECT_EQ(effect->rerenders, 2);
    EXPECT_EQ(Pixel(110, 28), kThumb);

    // The effect refreshing its panel moves the thumb.
    effect->amount = 10.0f;
    effect->RefreshControls();
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f);
    EXPECT_EQ(Pixel(38, 28), kThumb);
}

// Answers the panel notice as the program's panel column does: it draws the view around the tab whole.
class DrawingHolder : public VoAction {
public:
    VO_CLASS_NAME("DrawingHolder")
    explicit DrawingHolder(VoView* around) : around_(around) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override { around_->Refresh(true); }

private:
    VoView* around_;
};

// A switch to another effect's panel rebuilds the tab once: by itself when nothing around it answers the
// notice, and only through the holder when one draws itself whole on the notice (before, the tab drew
// itself and then the holder drew it again).
TEST_F(EffectTabViewTest, ASwitchRebuildsTheTabOnceWhetherItOrAHolderDrawsIt) {
    VoSmartPtr<OneSliderEffect> other(new OneSliderEffect());
    document.Layers()->AppendSubLayer(other.Get());
    VoSmartPtr<RebuildCounter> counter(new RebuildCounter());
    tab->AddBehavior(counter);
    int holderOwner = 0;
    for (const bool holder : {false, true}) {
        SCOPED_TRACE(holder ? "a holder draws it" : "no holder");
        if (holder)
            VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new DrawingHolder(window.Get())),
                                                &holderOwner, effecttab_msg::kPanelShown);
        for (VoLayer* layer : {static_cast<VoLayer*>(effect.Get()), static_cast<VoLayer*>(other.Get())}) {
            counter->rebuilds = 0;
            Activate(layer);
            EXPECT_EQ(counter->rebuilds, 1);
            EXPECT_EQ(tab->GetTabAction()->GetCurrentLayer(), layer);
            EXPECT_EQ(Pixel(10, 50), kPanel) << "the panel on screen";
        }
    }
    VoActionHandler::Get().RemoveRecipient(&holderOwner, effecttab_msg::kPanelShown);
    tab->RemoveBehavior(counter.Get());
}

TEST_F(EffectTabViewTest, ActivationWithoutTheRerenderFlagShowsThePanelOnly) {
    Activate(effect.Get(), false);
    EXPECT_EQ(tab->CountSubViews(), 1u);
    EXPECT_EQ(effect->rerenders, 0);
}

TEST_F(EffectTabViewTest, OtherLayersTakeThePanelDownAndDisconnectTheEffect) {
    VoSmartPtr<OneSliderEffect> broken(new OneSliderEffect("Missing.iqu"));
    VoSmartPtr<VoLayer> picture(new VoLayer());
    struct Case {
        const char* name;
        VoLayer* layer;
    };
    for (const Case& c : {Case{"no layer", nullptr}, Case{"not an effect", picture.Get()},
                          Case{"panel fails to load", broken.Get()}}) {
        SCOPED_TRACE(c.name);
        Activate(effect.Get());
        ASSERT_EQ(tab->CountSubViews(), 1u);
        Activate(c.layer);
        EXPECT_EQ(tab->CountSubViews(), 0u);
        EXPECT_EQ(tab->GetPanel(), nullptr);
        EXPECT_EQ(tab->GetTabAction()->GetCurrentLayer(), nullptr);
        EXPECT_EQ(Pixel(10, 50), kBack);
        EXPECT_EQ(Pixel(74, 28), kBack);
        // Neither the shown effect nor the one whose panel failed hears the pair any more.
        effect->received.clear();
        broken->received.clear();
        SendValue(80.0f, true);
        EXPECT_TRUE(effect->received.empty());
        EXPECT_TRUE(broken->received.empty());
    }
    EXPECT_EQ(broken->shown, 0);
}

TEST_F(EffectTabViewTest, PayloadOfAnotherKindOnlyClearsTheArea) {
    Activate(effect.Get());
    VoSmartPtr<VoInt32ActionData> other(new VoInt32ActionData(1));
    VoActionHandler::Get().SendAction(activelayer_msg::kChanged, other.Get());
    EXPECT_EQ(tab->CountSubViews(), 0u);
    SendValue(80.0f, true);
    EXPECT_FLOAT_EQ(effect->amount, 30.0f);
}

TEST_F(EffectTabViewTest, DrawingAndActionRefreshComeBackWhenThePanelThrows) {
    effect->throwWhenShown = true;
    EXPECT_THROW(Activate(effect.Get()), std::runtime_error);
    EXPECT_FALSE(VoView::IsDrawingSuspended());
    VoSmartPtr<OneSliderEffect> throwing(new OneSliderEffect("Throwing.iqu"));
    EXPECT_THROW(Activate(throwing.Get()), std::runtime_error);
    EXPECT_FALSE(VoView::IsDrawingSuspended());
    EXPECT_TRUE(VoView::GetActionRefresh());
}

TEST_F(EffectTabViewTest, ReattachActionAndClone) {
    EXPECT_TRUE(tab->ApplyActionData(kReattachPair.type, kReattachPair.id, nullptr));
    VoSmartPtr<VoBoolActionData> yes(new VoBoolActionData(true));
    EXPECT_TRUE(tab->ApplyActionData(kReattachPair.type, kReattachPair.id, yes.Get()));
    EXPECT_FALSE(tab->ApplyActionData(kBesideReattach.type, kBesideReattach.id, yes.Get()));

    Activate(effect.Get());
    VoSmartPtr<VoView> clone(tab->Clone());
    auto* copy = dynamic_cast<VoEffectTabView*>(clone.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPanel(), tab->GetPanel());
    EXPECT_NE(copy->GetTabAction(), tab->GetTabAction());
    EXPECT_EQ(copy->GetID(), Id("TABV"));
}

TEST_F(EffectTabViewTest, PanelFilesMustHoldAView) {
    temp.WriteFile("Panels/OneSlider.iqu", "IQUI \"panel\" Version(1.31)\r\nVoSnapBehavior { } 0\r\nEND");
    Activate(effect.Get());
    EXPECT_EQ(tab->CountSubViews(), 0u);
    SendValue(80.0f, true);
    EXPECT_TRUE(effect->received.empty());
}

}  // namespace
