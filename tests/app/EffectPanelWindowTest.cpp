// The floating window of the effect panel in the running program: hidden until an effect layer becomes
// active, then sized to that effect's panel below the preset strip (never beyond the size it was read
// with, 606 x 736, and its right edge kept at 1192), and hidden again for a layer that is no effect.
#include "ShellTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "effects/atmosphere/VoEffectMottledBackground.h"
#include "effects/glow/VoInnerGlow.h"
#include "effects/reverie/VoEffectReverieCaster.h"
#include "ui/controls/effecttab/VoEffectPanelWin.h"
#include "ui/controls/effecttab/VoEffectTabView.h"
#include "ui/controls/fields/VoNoWrapEditText.h"

namespace {

class EffectPanelWindowTest : public shell_test::ShellWindowTest {
protected:
    void MakeActive(VoLayer* layer) {
        VoSmartPtr<VoLayer> held;
        held = layer;
        VoSmartPtr<VoLayerActiveActionData> active(new VoLayerActiveActionData(nullptr, layer, false));
        VoActionHandler::Get().SendAction(FourCC("LAYA"), 1, active.Get());
    }
    VoEffectPanelWin* Panel() const { return dynamic_cast<VoEffectPanelWin*>(app_.GetEffectPanelWindow()); }
};

TEST_F(EffectPanelWindowTest, TakesEachPanelsSizeWithinItsOwnAndHidesForALayerThatIsNoEffect) {
    VoEffectPanelWin* window = Panel();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsVisible()) << "no effect is active at the start";
    struct Case {
        const char* what;
        VoSmartPtr<VoLayer> layer;
        VoRect frame;  // left, top, right, bottom (exclusive)
        int32_t tabWidth, tabHeight;
    };
    // The tab stands at (3, 39) below the preset strip: a panel takes its size plus 6 across and 42 down.
    const Case cases[] = {
        {"mist, 600 x 596: the panel with its margins", VoSmartPtr<VoLayer>(new VoEffectMist()),
         VoRect(586, 64, 1192, 702), 600, 596},
        {"reverie caster, 300 x 424: narrower and lower, the right edge kept",
         VoSmartPtr<VoLayer>(new VoEffectReverieCaster()), VoRect(886, 64, 1192, 530), 300, 424},
        {"inner glow, 300 x 672: taller, still whole", VoSmartPtr<VoLayer>(new VoInnerGlow()),
         VoRect(886, 64, 1192, 778), 300, 672},
        {"mottled background, 900 x 880: cut to 606 x 736",
         VoSmartPtr<VoLayer>(new VoEffectMottledBackground()), VoRect(586, 64, 1192, 800), 600, 694},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeActive(c.layer.Get());
        ASSERT_NE(window->FindTab()->GetPanel(), nullptr);
        EXPECT_TRUE(window->IsVisible());
        const VoRect f = window->GetFrame();
        EXPECT_EQ(f.left, c.frame.left);
        EXPECT_EQ(f.top, c.frame.top);
        EXPECT_EQ(window->GetWidth(), c.frame.right - c.frame.left);
        EXPECT_EQ(window->GetHeight(), c.frame.bottom - c.frame.top);
        EXPECT_EQ(window->FindTab()->GetWidth(), c.tabWidth);
        EXPECT_EQ(window->FindTab()->GetHeight(), c.tabHeight);
    }
    VoSmartPtr<VoLayer> plain(new VoLayer());
    MakeActive(plain.Get());
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(window->FindTab()->GetPanel(), nullptr);
    MakeActive(nullptr);
    EXPECT_FALSE(window->IsVisible());
}

// A typed preset name is drawn light on the strip's dark field, not black on it: inside the field
// (its frame left out) the text's strokes stand well above the field's own shade.
TEST_F(EffectPanelWindowTest, APresetNameStandsOutOnItsField) {
    VoSmartPtr<VoLayer> mist(new VoEffectMist());
    MakeActive(mist.Get());
    auto* name = dynamic_cast<VoNoWrapEditText*>(Panel()->FindSubView(FourCC("PRNM")));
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

}  // namespace
