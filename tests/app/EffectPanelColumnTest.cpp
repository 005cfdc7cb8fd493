// The effect panel column of the main window in the running program: hidden until an effect layer becomes
// active, then standing beside the layers palette with the effect's panel below the preset strip, the
// document view and its ruler narrowed to make room; hidden again, and the room given back, for a layer
// that is no effect. Every shipped panel can be scrolled through whole with the column's arrows.
#include "../ui/RebuildCounter.h"
#include "ShellTestSupport.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/messages/DocumentMessages.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "effects/reverie/VoEffectReverieCaster.h"
#include "ui/controls/effecttab/VoEffectTabView.h"
#include "ui/controls/fields/VoNoWrapEditText.h"
#include "ui/controls/sliders/VoCtrlSlider.h"

namespace {

class EffectPanelColumnTest : public shell_test::ShellWindowTest {
protected:
    void MakeActive(VoLayer* layer) {
        VoSmartPtr<VoLayer> held;
        held = layer;
        VoSmartPtr<VoLayerActiveActionData> active(new VoLayerActiveActionData(nullptr, layer, false));
        VoActionHandler::Get().SendAction(activelayer_msg::kChanged, active.Get());
    }
    VoEffectPanelColumn* Column() const { return dynamic_cast<VoEffectPanelColumn*>(app_.GetEffectPanel()); }
    // A frame of the left, top, width and height given: root frames hold their last column and row.
    static VoRect Span(int32_t left, int32_t top, int32_t width, int32_t height) {
        return VoRect(left, top, left + width - 1, top + height - 1);
    }
    VoRect Frame(VoID pane) const {
        VoView* view = window_->FindSubView(pane);
        return view ? view->GetRootFrame() : VoRect();
    }
};

// Frames as left, top, width and height, in the 1200 x 800 window of styles/AppWindow.iqu.
TEST_F(EffectPanelColumnTest, StandsBesideThePaletteAndTheCanvasNarrowsWhileItShows) {
    VoEffectPanelColumn* column = Column();
    ASSERT_NE(column, nullptr);
    EXPECT_FALSE(column->IsVisible()) << "no effect is active at the start";
    const VoRect canvas = Span(26, 88, 906, 680), ruler = Span(26, 70, 906, 18),
                 palette = Span(940, 70, 252, 698);
    EXPECT_EQ(Frame(FourCC("DOCA")), canvas);
    EXPECT_EQ(Frame(FourCC("RULH")), ruler);
    struct Case {
        const char* what;
        VoSmartPtr<VoLayer> layer;
        int32_t tabWidth, tabHeight;  // the panel's size, from its file
    };
    const Case cases[] = {
        {"mist, 300 x 1418 (the light panel 330 of it)", VoSmartPtr<VoLayer>(new VoEffectMist()), 300, 1418},
        {"then the reverie caster, 300 x 468 (its angle ring 44 of it): the canvas is not narrowed twice",
         VoSmartPtr<VoLayer>(new VoEffectReverieCaster()), 300, 468},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeActive(c.layer.Get());
        ASSERT_NE(column->FindTab()->GetPanel(), nullptr);
        EXPECT_TRUE(column->IsVisible());
        // 324 wide left of the palette, 8 apart; the canvas and its ruler end 8 left of it.
        EXPECT_EQ(column->GetRootFrame(), Span(608, 70, 324, 698));
        EXPECT_EQ(Frame(FourCC("DOCA")), Span(26, 88, 574, 680));
        EXPECT_EQ(Frame(FourCC("RULH")), Span(26, 70, 574, 18));
        EXPECT_EQ(Frame(FourCC("PALT")), palette);
        EXPECT_EQ(column->FindTab()->GetWidth(), c.tabWidth);
        EXPECT_EQ(column->FindTab()->GetHeight(), c.tabHeight);
        // The preset strip along the top, the panel below it from the scroller's top.
        EXPECT_EQ(Frame(FourCC("PRSI")), Span(611, 73, 300, 34));
        EXPECT_EQ(column->FindScroller()->GetRootFrame(), Span(611, 109, 300, 656));
        EXPECT_EQ(column->FindTab()->GetPanel()->GetRootFrame().top, 109);
    }
    VoSmartPtr<VoLayer> plain(new VoLayer());
    MakeActive(plain.Get());
    EXPECT_FALSE(column->IsVisible());
    EXPECT_EQ(column->FindTab()->GetPanel(), nullptr);
    EXPECT_EQ(Frame(FourCC("DOCA")), canvas) << "the room comes back";
    EXPECT_EQ(Frame(FourCC("RULH")), ruler);
    MakeActive(nullptr);
    EXPECT_FALSE(column->IsVisible());
    EXPECT_EQ(Frame(FourCC("DOCA")), canvas);
}

// A switch between two effects' panels draws the panel area once: the column fits itself to the new panel
// and draws whole, and the area does not draw itself before that as well.
TEST_F(EffectPanelColumnTest, ASwitchBetweenTwoPanelsDrawsTheAreaOnce) {
    VoSmartPtr<VoLayer> mist(new VoEffectMist()), caster(new VoEffectReverieCaster());
    MakeActive(mist.Get());
    VoEffectTabView* tab = Column()->FindTab();
    ASSERT_NE(tab, nullptr);
    VoSmartPtr<ui_test::RebuildCounter> counter(new ui_test::RebuildCounter());
    tab->AddBehavior(counter);
    for (VoLayer* layer : {caster.Get(), mist.Get(), caster.Get()}) {
        counter->rebuilds = 0;
        MakeActive(layer);
        EXPECT_EQ(counter->rebuilds, 1);
        EXPECT_EQ(tab->GetHeight(), tab->GetPanel()->GetHeight()) << "fitted to the panel";
    }
    tab->RemoveBehavior(counter.Get());
}

// Every shipped panel fits the column's width, starts at its top, and its arrows bring its lowest row
// into sight: no control lies out of reach.
TEST_F(EffectPanelColumnTest, EveryShippedPanelScrollsThroughWhole) {
    VoEffectPanelColumn* column = Column();
    ASSERT_NE(column, nullptr);
    std::vector<VoSmartPtr<VoEffectLayer>> kinds;
    for (VoEffectPrototypeList* list :
         {&EffectPrototypes(), &SpecialLayerPrototypes(), &SelectionLayerPrototypes()})
        kinds.insert(kinds.end(), list->begin(), list->end());
    ASSERT_FALSE(kinds.empty());
    VoView* down = column->FindSubView(FourCC("PNDN"));
    ASSERT_NE(down, nullptr);
    for (const VoSmartPtr<VoEffectLayer>& kind : kinds) {
        SCOPED_TRACE(kind->ClassName());
        VoSmartPtr<VoLayer> layer(kind->Clone());
        MakeActive(layer.Get());
        VoView* panel = column->FindTab()->GetPanel();
        ASSERT_NE(panel, nullptr);
        const VoRect in = column->FindScroller()->GetRootFrame();
        EXPECT_LE(panel->GetWidth(), in.right - in.left + 1);
        EXPECT_EQ(panel->GetRootFrame().top, in.top);
        for (int32_t last = panel->GetRootFrame().bottom + 1; panel->GetRootFrame().bottom < last;) {
            last = panel->GetRootFrame().bottom;
            ClickView(*down);
        }
        const VoRect shown = panel->GetRootFrame();
        if (shown.bottom - shown.top > in.bottom - in.top)
            EXPECT_EQ(shown.bottom, in.bottom) << "its last row is in sight";
        else
            EXPECT_EQ(shown.top, in.top) << "a panel that fits does not scroll";
    }
}

// The wheel over the panel scrolls it, a step of 48 a notch, and its scroll bar follows; over the
// canvas it leaves the panel where it is.
TEST_F(EffectPanelColumnTest, TheWheelOverThePanelScrollsItAndItsBarFollows) {
    VoSmartPtr<VoLayer> mist(new VoEffectMist());
    MakeActive(mist.Get());
    VoEffectPanelColumn* column = Column();
    VoView* panel = column->FindTab()->GetPanel();
    ASSERT_NE(panel, nullptr);
    auto* bar = dynamic_cast<VoCtrlSlider*>(column->FindSubView(FourCC("PNSB")));
    ASSERT_NE(bar, nullptr);
    const VoRect in = column->FindScroller()->GetRootFrame();
    const int x = (in.left + in.right) / 2, y = (in.top + in.bottom) / 2;
    auto turn = [&](int atX, int delta) {
        os::input::MouseWheel(window_->GetFrameWindow(), atX, y, delta);
        os::testing::PumpMessages();
    };
    struct Step {
        int atX, delta, top;
    };
    // The mist's panel is 1418 high in an area of 656: 762 to go; 96 down is 9600 / 762 % of it.
    const VoRect canvas = Frame(FourCC("DOCA"));
    for (const Step& s :
         {Step{x, -120, 61}, Step{x, -120, 13}, Step{(canvas.left + canvas.right) / 2, -120, 13},
          Step{x, 240, 109}, Step{x, -240, 13}}) {
        turn(s.atX, s.delta);
        EXPECT_EQ(panel->GetRootFrame().top, s.top) << s.delta;
    }
    EXPECT_NEAR(bar->GetValue(), 9600.0f / 762.0f, 1e-3);
}

// A typed preset name is drawn light on the strip's dark field, not black on it: inside the field
// (its frame left out) the text's strokes stand well above the field's own shade.
TEST_F(EffectPanelColumnTest, APresetNameStandsOutOnItsField) {
    VoSmartPtr<VoLayer> mist(new VoEffectMist());
    MakeActive(mist.Get());
    auto* name = dynamic_cast<VoNoWrapEditText*>(Column()->FindSubView(FourCC("PRNM")));
    ASSERT_NE(name, nullptr);
    name->SetText("MMM");
    window_->Refresh(true);
    Wait(200);
    const VoRect r = name->GetRootFrame();
    auto luma = [](const shell_test::Rgb& c) { return (c.r * 3 + c.g * 6 + c.b) / 10; };
    const int field = luma(At(r.right - 5, (r.top + r.bottom) / 2));  // right of the text
    int brightest = 0;
    for (int32_t y = r.top + 4; y < r.bottom - 4; ++y)
        for (int32_t x = r.left + 4; x < r.right - 4; ++x)
            brightest = std::max(brightest, luma(At(x, y)));
    EXPECT_GT(brightest - field, 100) << "field " << field << ", brightest stroke " << brightest;
}

// One strip serves every panel, but its name is each layer's own: a name typed for the mist is not shown
// on the caster's panel (a mottled panel once showed a haze preset's name), and comes back with the mist.
TEST_F(EffectPanelColumnTest, ThePresetStripShowsTheNameOfTheActiveLayer) {
    VoSmartPtr<VoLayer> mist(new VoEffectMist());
    VoSmartPtr<VoLayer> caster(new VoEffectReverieCaster());
    MakeActive(mist.Get());
    auto* name = dynamic_cast<VoNoWrapEditText*>(Column()->FindSubView(FourCC("PRNM")));
    ASSERT_NE(name, nullptr);
    // What the field sends as it is typed into.
    VoSmartPtr<VoActionData> typed(new VoStringActionData("Haze"));
    name->SetText("Haze");
    VoActionHandler::Get().SendAction(presets_msg::kName, typed.Get());
    MakeActive(caster.Get());
    EXPECT_EQ(name->GetText(), "");
    MakeActive(mist.Get());
    EXPECT_EQ(name->GetText(), "Haze");
    MakeActive(nullptr);
    EXPECT_EQ(name->GetText(), "");
}

}  // namespace
