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

}  // namespace
