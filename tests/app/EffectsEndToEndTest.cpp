// Every entry of the Effects menu used as a new user uses it, on the whole program with input injected on
// its window: a one-colour picture opened through File > Open, the effect chosen from the menu, its tool
// bar come up beside the strip, a tool of that bar taken by a click on its button, one press or drag on
// the picture with it, the render after the delay; the effect shows where its shape is and not far from
// it (a light lighter there, a shade darker), and Edit > Undo brings the picture back. The adornment and
// overlay first take a picture: their panel's Choose picture, a click on the first picture the browser shows,
// and its OK.
#include <cstdlib>
#include <iostream>

#include "WalkTestSupport.h"
#include "app/browser/VoKelImageItemView.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoAppWinData.h"
#include "document/layers/VoEffectLayer.h"
#include "effects/messages/EffectMessages.h"

namespace {

using walk_test::Rgb;

// A point of the document, in its pixels.
struct At2 {
    int32_t x, y;
};

struct EffectCase {
    const char* test;   // the case's name
    const char* group;  // Effects > group > entry
    const char* entry;
    const char* bar;         // the pane code of the effect's tool bar window
    const char* tool;        // the pane code of the tool taken from it
    At2 from, to;            // the press and the release on the picture; the same point is a click
    At2 inside;              // where the shaped effect shows
    At2 outside;             // where it does not
    int way;                 // 1: lighter there than outside, -1: darker, 0: either (a colour)
    int undos;               // Edit > Undo this many times takes the shape and the effect away again
    const char* knownFault;  // why the row does not show yet, or null
    bool bright = false;  // the picture has a white square at kBright, for an effect that glows around light
    bool choosesPicture =
        false;  // its panel's Choose picture opens the browser, where the first picture is taken
};

std::ostream& operator<<(std::ostream& out, const EffectCase& c) {
    return out << c.group << " > " << c.entry;
}

// The picture: a mid tone, so that lighter and darker both show.
constexpr uint8_t kR = 90, kG = 100, kB = 110;

// The white square of the rows that need a bright area.
constexpr VoRect kBright(60, 100, 100, 140);

// A person sees a change of this much, summed over the three channels.
constexpr int kVisible = 30;

int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

int Brightness(const Rgb& c) {
    return c.r + c.g + c.b;
}

// clang-format off
const EffectCase kCases[] = {
    // name, group, entry, bar, tool, press, release, inside, outside, way, undos, known fault
    {"MottledBackground", "Backgrounds", "Mottled Background", "MBTB", "MBT1", {80, 120}, {80, 120}, {80, 120}, {250, 40}, 0, 2, nullptr},
    // The glow hugs the left end of the painted stroke: its angle 0 walks towards smaller x.
    {"InnerGlow", "Glows", "Inner Glow", "IGTB", "IGBP", {30, 120}, {150, 120}, {28, 120}, {90, 30}, 1, 2, nullptr},
    {"Haze", "Haze", "Haze", "HZTB", "HZT1", {80, 120}, {80, 120}, {80, 120}, {250, 30}, 0, 2, nullptr},
    {"Flare", "Lens flares", "Flare", "FLTB", "FLT1", {80, 120}, {80, 120}, {80, 120}, {250, 30}, 1, 2, nullptr},
    {"Hilite", "Light Brushes", "Hilite", "HLTB", "HLBP", {30, 120}, {150, 120}, {90, 120}, {90, 30}, 1, 2, nullptr},
    {"ShadeBrush", "Light Brushes", "Shade Brush", "SBTB", "SBBP", {30, 120}, {150, 120}, {90, 120}, {90, 30}, -1, 2, nullptr},
    {"LightCaster", "Light Casters", "Light Caster", "LCTB", "LCVE", {60, 200}, {250, 200}, {155, 225}, {155, 60}, 1, 2, nullptr},
    {"Mist", "Mist", "Mist", "MSTB", "MSPT", {30, 120}, {150, 120}, {90, 120}, {90, 30}, 1, 2, nullptr},
    {"PerspectiveLight", "Perspective Lights", "Perspective Light", "PETB", "PEPA", {60, 80}, {140, 160}, {100, 120}, {250, 30}, 1, 2, nullptr},
    {"ShadowPlay", "Perspective Lights", "Shadow Play", "SPTB", "SPPA", {60, 80}, {140, 160}, {100, 120}, {250, 30}, -1, 2, nullptr},
    {"RadialLightCaster", "Radial Light Casters", "Radial Light Caster", "RCTB", "RCT1", {80, 120}, {80, 120}, {80, 120}, {250, 30}, 1, 2, nullptr},
    {"Rainbow", "Rainbows", "Rainbow", "RBTB", "RBFH", {20, 200}, {200, 200}, {110, 200}, {110, 30}, 0, 2, nullptr},
    {"ReverieCaster", "Reverie Casters", "Reverie Caster", "RVTB", "RVT1", {80, 120}, {80, 120}, {104, 120}, {250, 30}, 1, 2, nullptr, true},
    {"FairyDust", "Sparkles", "Fairy Dust", "FDTB", "SPFH", {20, 120}, {200, 120}, {110, 120}, {110, 30}, 1, 2, nullptr},
    {"Adornment", "Special Layers", "Adornment", "PLTB", "PLT1", {60, 80}, {140, 160}, {100, 120}, {300, 20}, 0, 3, nullptr, false, true},
    {"Overlay", "Special Layers", "Overlay", "PLTB", "PLT1", {60, 80}, {140, 160}, {100, 120}, {300, 20}, 0, 3, nullptr, false, true},
    {"SurfaceLight", "Spot Lights", "Surface Light", "SLTB", "SLVE", {60, 120}, {140, 120}, {100, 120}, {250, 30}, 1, 2, nullptr},
    {"Shader", "Spot Lights", "Shader", "SHTB", "SHVE", {60, 120}, {140, 120}, {100, 120}, {250, 30}, -1, 2, nullptr},
};
// clang-format on

VoID Code(const char* text) {
    VoID code = 0;
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | static_cast<uint8_t>(text[i]);
    return code;
}

// Keeps the browser window that the opener hands over on ('KeSw', 4011), to inject the clicks into.
struct BrowserWindowKeeper : VoAction {
    VO_CLASS_NAME("VoTestBrowserWindowKeeper")
    void Execute(void*, VoID, int32_t, VoActionData* data) override {
        if (auto* holder = dynamic_cast<VoAppWinData*>(data))
            window = dynamic_cast<VOMainWindow*>(holder->GetWindow().Get());
    }
    VOMainWindow* window = nullptr;
};

class EffectsEndToEndTest : public walk_test::WalkTest, public ::testing::WithParamInterface<EffectCase> {
protected:
    void TearDown() override {
        VoActionHandler::Get().RemoveRecipient(this, browser_msg::kWindow);
        WalkTest::TearDown();
    }
    // The panel's Choose picture, then in the browser that opens the first picture shown and its OK.
    void ChooseThePanelsFirstPicture() {
        VoSmartPtr<BrowserWindowKeeper> keeper(new BrowserWindowKeeper());
        VoSmartPtr<VoAction> action;
        action = keeper.Get();
        VoActionHandler::Get().AddRecipient(action, this, browser_msg::kWindow);
        VoView* panel = app_.GetEffectPanel();
        ASSERT_NE(panel, nullptr);
        VoView* choose = shell_test::Find(panel, [](VoView& v) {
            auto* c = dynamic_cast<VoCtrl*>(&v);
            return c && v.IsVisible() && c->GetText() == "Choose picture";
        });
        ASSERT_NE(choose, nullptr) << "the panel's Choose picture";
        ASSERT_TRUE(RevealInPanel(*choose));
        ClickView(*choose);
        Wait(500);
        // Held here: OK hands the window to the next idle pass to be released, before it is looked at.
        VoSmartPtr<VOMainWindow> browser;
        browser = keeper->window;
        ASSERT_NE(browser.Get(), nullptr) << "Choose picture opened no browser";
        ASSERT_TRUE(browser->VoView::IsVisible());
        VoView* first = shell_test::Find(browser, [](VoView& v) {
            return dynamic_cast<VoKelImageItemView*>(&v) && v.IsVisible() && !v.GetRootFrame().IsEmpty();
        });
        ASSERT_NE(first, nullptr) << "the browser shows no picture";
        shell_test::ClickInWindow(*browser, *first);
        Wait(300);
        VoView* ok = browser->FindSubView(FourCC("BOKY"));
        ASSERT_NE(ok, nullptr);
        shell_test::ClickInWindow(*browser, *ok);
        Wait(500);
        EXPECT_FALSE(browser->VoView::IsVisible()) << "OK closes the browser";
    }
    VoView* FloatingWindow(const char* pane) const {
        VoSmartPtr<VoView> window = window_->FindFloatingWindow(Code(pane));
        return window.Get();
    }
    // The point is in sight: inside the document view.
    bool InSight(const At2& p) const {
        const CP_Point at = WindowPoint(p.x, p.y);
        return VoDocumentView::GetActive()->GetRootFrame().Contains(VoPoint(at.h, at.v));
    }
};

TEST_P(EffectsEndToEndTest, ItsBarsToolShapesItAndUndoBringsThePictureBack) {
    const EffectCase& c = GetParam();
    const Rgb picture{kR, kG, kB};
    VoDocument* document = OpenThroughTheFileMenu(Rgba(kR, kG, kB, 255), c.bright ? kBright : VoRect());
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(ShownAt(c.inside.x, c.inside.y), picture);

    ChooseEffect(c.group, c.entry);
    ASSERT_EQ(document->Layers()->SubLayers().size(), 2u);
    auto* effect = dynamic_cast<VoEffectLayer*>(document->Layers()->SubLayers().back().Get());
    ASSERT_NE(effect, nullptr);

    if (c.choosesPicture) ASSERT_NO_FATAL_FAILURE(ChooseThePanelsFirstPicture());

    // Its tools came with its panel.
    VoView* bar = FloatingWindow(c.bar);
    ASSERT_NE(bar, nullptr) << "the effect's tool bar";
    EXPECT_TRUE(bar->IsVisible());
    VoView* tool = bar->FindSubView(Code(c.tool));
    ASSERT_NE(tool, nullptr) << c.tool;
    ClickView(*tool);
    Wait(200);

    ASSERT_TRUE(InSight(c.from) && InSight(c.to) && InSight(c.inside) && InSight(c.outside));
    const CP_Point from = WindowPoint(c.from.x, c.from.y), to = WindowPoint(c.to.x, c.to.y);
    if (c.from.x == c.to.x && c.from.y == c.to.y)
        Click(from.h, from.v);
    else
        Drag(from.h, from.v, to.h, to.v, 12);
    Wait(2000);
    EXPECT_FALSE(effect->IsDirty()) << "rendered after the delay";
    // The strip's zoom tool takes the shaping tool's outline off the picture.
    ChooseTool(FourCC("TB05"));
    const Rgb in = ShownAt(c.inside.x, c.inside.y), out = ShownAt(c.outside.x, c.outside.y);
    const bool shows = Distance(in, out) >= kVisible;
    if (c.knownFault) {
        std::cout << "[ known fault ] " << c << ": " << c.knownFault << "; inside " << in << ", outside "
                  << out << (shows ? " -- it shows now: take the mark away" : "") << "\n";
    } else {
        EXPECT_TRUE(shows) << "inside " << in << ", outside " << out;
        // A light must not come out as a shade, nor a shade as a light.
        if (c.way != 0)
            EXPECT_GT((Brightness(in) - Brightness(out)) * c.way, 0)
                << (c.way > 0 ? "lighter" : "darker") << " where shaped than outside: inside " << in
                << ", outside " << out;
    }

    for (int i = 0; i < c.undos; ++i)
        ChooseEdit(FourCC("MI07"));
    Wait(1500);
    if (!c.knownFault) {
        EXPECT_EQ(document->Layers()->SubLayers().size(), 1u) << "the effect went with the undos";
        EXPECT_EQ(FloatingWindow(c.bar), nullptr) << "the bar went with its effect";
    }
    const std::vector<Rgb> shown = ShownPicture();
    ASSERT_FALSE(shown.empty());
    size_t changed = 0;
    const Rgb white{255, 255, 255};
    for (const Rgb& p : shown)
        changed += p == picture || (c.bright && p == white) ? 0 : 1;
    EXPECT_EQ(changed, 0u) << "the picture is back";
}

// Choosing another effect swaps the bars: the first effect's closes, the second's opens; a layer that is
// no effect, chosen in the layers palette, closes the second.
TEST_F(EffectsEndToEndTest, AnotherEffectsPanelSwapsTheBars) {
    VoDocument* document = OpenThroughTheFileMenu(Rgba(kR, kG, kB, 255));
    ASSERT_NE(document, nullptr);
    ChooseEffect("Mist", "Mist");
    EXPECT_NE(FloatingWindow("MSTB"), nullptr);
    ChooseEffect("Haze", "Haze");
    EXPECT_EQ(FloatingWindow("MSTB"), nullptr);
    ASSERT_NE(FloatingWindow("HZTB"), nullptr);
    EXPECT_TRUE(FloatingWindow("HZTB")->IsVisible());
    EXPECT_EQ(window_->FloatingWindows().size(), 1u) << "the haze's bar alone: the panel is the window's";
}

// The surface light darkens the whole picture before its spots bring it back; its bar's Lighten brush
// keeps the darkening off where it paints, and Darken gives it back there.
TEST_F(EffectsEndToEndTest, TheSurfaceLightsLightenBrushKeepsItsStrokeFromTheDarkening) {
    VoDocument* document = OpenThroughTheFileMenu(Rgba(kR, kG, kB, 255));
    ASSERT_NE(document, nullptr);
    ChooseEffect("Spot Lights", "Surface Light");
    Wait(1500);
    // No light yet: the picture darkened by black at alpha 127 of 255.
    const Rgb darkened{45, 50, 55};
    ASSERT_EQ(ShownAt(110, 60), darkened);
    VoView* bar = FloatingWindow("SLTB");
    ASSERT_NE(bar, nullptr);
    const auto paintWith = [&](const char* pane) {
        VoView* tool = bar->FindSubView(Code(pane));
        ASSERT_NE(tool, nullptr) << pane;
        ClickView(*tool);
        Wait(200);
        const CP_Point from = WindowPoint(40, 60), to = WindowPoint(180, 60);
        Drag(from.h, from.v, to.h, to.v, 12);
        Wait(2000);
        ChooseTool(FourCC("TB05"));
    };
    // The brush's tip lays a little less than all of its strength even at its middle.
    const auto near = [](const Rgb& a, const Rgb& b) { return Distance(a, b) <= 15; };
    ASSERT_NO_FATAL_FAILURE(paintWith("SLBU"));
    const Rgb kept = ShownAt(110, 60);
    EXPECT_TRUE(near(kept, Rgb{kR, kG, kB})) << "undarkened under the stroke: " << kept;
    EXPECT_EQ(ShownAt(110, 160), darkened) << "darkened away from it";
    ASSERT_NO_FATAL_FAILURE(paintWith("SLBK"));
    const Rgb again = ShownAt(110, 60);
    EXPECT_TRUE(near(again, darkened)) << "darkened again under the second stroke: " << again;
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, EffectsEndToEndTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EffectCase>& info) { return info.param.test; });

}  // namespace
