#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../WindowTestSupport.h"
#include "ui/messages/UiMessages.h"
#include "ui/text/VoEditText.h"
#include "ui/views/VoTextView.h"
#include "ui/views/VoToolTipActionData.h"
#include "ui/windows/ToolTipPlacement.h"
#include "ui/windows/VoToolTipWin.h"

using namespace ui_test;

namespace {

// A text view whose size is what it is given; it records the calls the window makes.
class FixtureTextView : public VoTextView {
public:
    void Clear() override { calls += "clear;"; }
    void SetText(const VoString& text, bool redraw) override {
        text_ = text;
        calls += std::string("text ") + (redraw ? "redraw;" : ";");
    }
    VoString GetText() const override { return text_; }
    std::string calls;

private:
    VoString text_;
};

// A tip window whose texts measure what the test says.
class MeasuredTipWin : public VoToolTipWin {
public:
    CP_Size measure{0, 0};

protected:
    CP_Size MeasureTip(const VoString&, VoTextView&) override { return measure; }
};

class ToolTipWinTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        app_ = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(800,600) MinWindowSize(10,10) }");
        app_->Show(true);
        os::testing::PumpMessages();
        tip = VoSmartPtr<MeasuredTipWin>(new MeasuredTipWin());
        tip->SetPrimaryInset(10);
        tip->UpdateOffscreen();
        view = new FixtureTextView();
        view->SetID(Id("TTET"));
        tip->AddSubView(Held(view));
        view->Release();
        action.SetTarget(tip.Get());
    }
    void TearDown() override {
        app_->RemovePopup(tip.Get());
        tip = nullptr;
        app_ = nullptr;
        WindowFixture::TearDown();
    }
    void Post(int32_t id, VoActionData* data) { action.Execute(nullptr, Id("TTIP"), id, data); }
    void TextTip(int32_t kind, int16_t w, int16_t h, CP_Point anchor = CP_Point(100, 100)) {
        tip->measure = CP_Size(w, h);
        VoToolTipActionData data("tip", anchor, kind);
        Post(1, &data);
    }

    VoSmartPtr<VOAppWindow> app_;
    VoSmartPtr<MeasuredTipWin> tip;
    FixtureTextView* view = nullptr;
    VoToolTipAction action;
};

}  // namespace

TEST_F(ToolTipWinTest, TextTipsSizeTheWindowAndTheirTextView) {
    const struct {
        int32_t kind;
        int16_t w, h;
        int16_t viewW, viewH, winW, winH;
    } cases[] = {
        {1, 40, 10, 70, 15, 120, 70},  // 90 raised to the minimum
        {1, 100, 10, 130, 15, 150, 70},
        {2, 300, 10, 300, 15, 320, 70},
        {2, 800, 12, 370, 78, 395, 98},  // wrapped: 4 lines of 12
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        view->calls.clear();
        TextTip(c.kind, c.w, c.h);
        EXPECT_EQ(view->GetSize(), VoPoint(c.viewW, c.viewH));
        EXPECT_EQ(tip->GetSize(), VoPoint(c.winW, c.winH));
        EXPECT_EQ(view->calls, "clear;text redraw;");
        EXPECT_EQ(view->GetText(), "tip");
        EXPECT_TRUE(view->IsVisible());
        EXPECT_TRUE(tip->IsVisible());
    }
}

TEST_F(ToolTipWinTest, TipsNearTheApplicationWindowsEdgesMoveInside) {
    const struct {
        int16_t x, y, wantX, wantY;
    } cases[] = {
        {100, 100, 100, 100},  // far from the edges: kept
        {100, 520, 100, 509},  // 520 + 70 reaches 599 - 20: up, 20 pixels left below
        {100, 508, 100, 508},  // 508 + 70 = 578: kept
        {670, 100, 659, 100},  // 670 + 120 reaches 799 - 20: left
        {700, 560, 659, 509},
    };
    for (const auto& c : cases) {
        TextTip(1, 40, 10, CP_Point(c.x, c.y));
        EXPECT_EQ(tip->GetPosition(), VoPoint(c.wantX, c.wantY)) << c.x << "," << c.y;
    }
}

// A hovered view's tip goes below and right of the pointer, clear of the view's row (the number field
// beside a slider stands in it), kept 20 pixels inside the 800 x 600 window and lifted above the row
// where there is no room below. The tips are 120 x 70.
TEST(ToolTipPlacementTest, BesideThePointerAndClearOfTheHoveredRow) {
    const VoRect bounds(0, 0, 799, 599);
    const struct {
        const char* what;
        CP_Point pointer;
        VoRect hovered;
        int16_t x, y;
    } cases[] = {
        {"a slider: 12 right of the pointer, 20 below it", CP_Point(180, 222), VoRect(146, 215, 231, 230),
         192, 242},
        {"the pointer low on the slider: still 20 below it", CP_Point(180, 229), VoRect(146, 215, 231, 230),
         192, 249},
        {"a sphere taller than 20 below the pointer: 4 below its bottom", CP_Point(60, 40),
         VoRect(16, 30, 135, 149), 72, 154},
        {"no room below: 4 above the row", CP_Point(180, 548), VoRect(146, 540, 231, 555), 192, 466},
        {"near the right edge: 20 inside it", CP_Point(760, 308), VoRect(700, 300, 780, 316), 659, 328},
        {"a column from top to bottom: at the top, not above the window", CP_Point(30, 560),
         VoRect(10, 5, 50, 580), 42, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceToolTip({c.pointer, c.hovered, 120, 70, bounds}), CP_Point(c.x, c.y));
    }
}

// The slider's number field stands right of it in its row: the tip the slider's hover posts leaves it in
// sight, where one at the slider's top-right corner covered it.
TEST_F(ToolTipWinTest, ATipOfAHoveredSliderLeavesItsNumberFieldInSight) {
    const VoRect slider(146, 215, 231, 230), field(236, 213, 285, 232);
    tip->measure = CP_Size(40, 10);
    VoToolTipActionData data("tip", CP_Point(231, 215), 1, CP_Point(180, 222), slider);
    Post(1, &data);
    EXPECT_EQ(tip->GetPosition(), VoPoint(192, 242));
    const VoRect shown = tip->GetRootFrame();
    EXPECT_GT(shown.top, field.bottom) << "the tip covers the number field";
    // At the anchor, as a post without the pointer places it, the tip covered the field.
    VoToolTipActionData anchored("tip", CP_Point(231, 215), 1);
    Post(1, &anchored);
    EXPECT_EQ(tip->GetPosition(), VoPoint(231, 215));
    EXPECT_TRUE(tip->GetRootFrame().Intersects(field));
}

TEST_F(ToolTipWinTest, PreviewsPastTheApplicationWindowsEdgesMoveInside) {
    // The 180 x 180 preview in the 800 x 600 window (right 799, bottom 599).
    const struct {
        int16_t x, y, wantX, wantY;
    } cases[] = {
        {50, 60, 50, 60},    // inside: kept
        {619, 60, 619, 60},  // 619 + 180 = 799: kept
        {620, 60, 430, 60},  // past the right edge: left of the anchor, 620 - 180 - 10
        {50, 419, 50, 419},  // 419 + 180 = 599: kept
        {50, 500, 50, 419},  // past the bottom: lifted to 599 - 180
        {700, 560, 510, 419},
    };
    VoSmartPtr<VoImage> picture = Solid(20, 20, Rgba(200, 0, 0));
    for (const auto& c : cases) {
        VoShowPreviewActionData preview(CP_Point(c.x, c.y), picture);
        Post(3, &preview);
        EXPECT_EQ(tip->GetPosition(), VoPoint(c.wantX, c.wantY)) << c.x << "," << c.y;
    }
}

TEST_F(ToolTipWinTest, HidingPreviewsAndTheOnOffAction) {
    TextTip(1, 40, 10);
    ASSERT_TRUE(tip->IsVisible());
    Post(2, nullptr);
    EXPECT_FALSE(tip->IsVisible());
    // Hiding a hidden window does nothing.
    Post(2, nullptr);
    EXPECT_FALSE(tip->IsVisible());
    // A preview: 180 x 180, the text view hidden; the image fitted into 150 x 150, offset by 16.
    VoSmartPtr<VoImage> picture = Solid(200, 100, Rgba(200, 0, 0));
    VoShowPreviewActionData preview(CP_Point(50, 60), picture);
    Post(3, &preview);
    EXPECT_TRUE(tip->IsPreviewShown());
    EXPECT_EQ(tip->GetSize(), VoPoint(180, 180));
    EXPECT_FALSE(view->IsVisible());
    EXPECT_EQ(tip->GetPosition(), VoPoint(50, 60));
    VoImage& image = *tip->GetOffscreen();
    EXPECT_EQ(At(image, 20, 60), Rgba(200, 0, 0, 255));
    EXPECT_EQ(At(image, 160, 100), Rgba(200, 0, 0, 255));
    EXPECT_NE(At(image, 10, 60), Rgba(200, 0, 0, 255));
    EXPECT_NE(At(image, 20, 20), Rgba(200, 0, 0, 255));
    EXPECT_NE(At(image, 170, 100), Rgba(200, 0, 0, 255));
    {
        // The whole picture is scaled in, not its corner copied: a 200 x 100 picture red on its left
        // half and blue on its right becomes 150 x 75 at (16, 53), red up to x 90, blue from 91.
        VoSmartPtr<VoImage> halves = Solid(200, 100, Rgba(200, 0, 0));
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 100; x < 200; ++x) {
                const PxRgbaBytes blue = Rgba(0, 0, 200);
                halves->SetPixelRgbaBytes(&blue, x, y);
            }
        VoShowPreviewActionData split(CP_Point(50, 60), halves);
        Post(3, &split);
        VoImage& shown = *tip->GetOffscreen();
        EXPECT_EQ(At(shown, 80, 90), Rgba(200, 0, 0, 255));
        EXPECT_EQ(At(shown, 100, 90), Rgba(0, 0, 200, 255));
        EXPECT_EQ(At(shown, 160, 90), Rgba(0, 0, 200, 255));
        EXPECT_NE(At(shown, 100, 140), Rgba(0, 0, 200, 255));
        Post(3, &preview);
    }
    // A text tip clears the flag; the end of a preview shows the text view, the size kept.
    TextTip(2, 300, 10);
    EXPECT_FALSE(tip->IsPreviewShown());
    Post(3, &preview);
    Post(4, nullptr);
    EXPECT_FALSE(tip->IsPreviewShown());
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(tip->GetSize(), VoPoint(180, 180));
    // Posts of another payload class do nothing.
    VoInt32ActionData number(1);
    Post(1, &number);
    Post(3, &number);
    EXPECT_EQ(tip->GetSize(), VoPoint(180, 180));
    VoToolTipOnOffAction onOff;
    onOff.SetTarget(view);
    onOff.Execute(nullptr, 0, 0, nullptr);
    EXPECT_FALSE(view->IsEnabled());
    onOff.Execute(nullptr, 0, 0, nullptr);
    EXPECT_TRUE(view->IsEnabled());
}

TEST_F(ToolTipWinTest, AWindowWithoutTextViewStillRedrawsAndKeepsItsSize) {
    VoSmartPtr<MeasuredTipWin> bare(new MeasuredTipWin());
    bare->SetSize(CP_Size(33, 44), false, false);
    bare->measure = CP_Size(40, 10);
    bare->SetToolTipText("text", 1);
    EXPECT_EQ(bare->GetSize(), VoPoint(33, 44));
}

TEST_F(ToolTipWinTest, MembersRoundTripAndTheLegacyBlockFollowsTheWindow) {
    VoSmartPtr<VoToolTipWin> w = ReadWindow<VoToolTipWin>(
        "{ Size(50,20) PrimaryInset(7) SecondaryMaxWidth(300) Font(\"TestFixed\") TextSize(11) Face(1) "
        "Tracking(2) AntiAilias(0.5) Orient(V) InsetTop(3) }");
    EXPECT_EQ(w->GetPrimaryInset(), 7);
    EXPECT_EQ(w->GetTextStyle().face, "TestFixed");
    EXPECT_EQ(w->GetTextStyle().size, 11.0f);
    EXPECT_EQ(w->GetTextStyle().orientation, 'V');
    const std::string text = Written(*w);
    for (const char* key : {"PrimaryInset(7)", "SecondaryMaxWidth(300)", "AntiAilias(0.5)", "InsetTop(3)"})
        EXPECT_NE(text.find(key), std::string::npos) << key << " in " << text;
    // Writing hides the window.
    EXPECT_FALSE(w->IsVisible());
    VoSmartPtr<VoToolTipWin> back = ReadWindow<VoToolTipWin>(text.substr(text.find('{')));
    EXPECT_EQ(Written(*back), text);
    VoSmartPtr<VoView> copy(w->Clone());
    auto* c = dynamic_cast<VoToolTipWin*>(copy.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetPrimaryInset(), 7);
    EXPECT_EQ(c->GetTextStyle().tracking, 2);
}

TEST_F(ToolTipWinTest, TheShippedWindowLoadsHiddenWithItsEditorAndActions) {
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Controls/ToolTipWin.iqu", std::ios::binary);
    temp.WriteFile("Styles/Controls/ToolTipWin.iqu", std::string(std::istreambuf_iterator<char>(in), {}));
    VoSmartPtr<VoToolTipWin> w = LoadToolTipWindow();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->IsVisible());
    // Neither a floating window nor the active one.
    for (const auto& f : app_->FloatingWindows())
        EXPECT_NE(f.Get(), w.Get());
    EXPECT_NE(app_->GetActiveWindow(), w.Get());
    EXPECT_EQ(w->GetPrimaryInset(), 10);
    ASSERT_FALSE(w->SubViews().empty());
    auto* text = dynamic_cast<VoEditText*>(w->SubViews().back().Get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetID(), Id("TTET"));
    EXPECT_EQ(w->Actions().size(), 4u);
    for (int32_t id = 1; id <= 4; ++id)
        EXPECT_TRUE(w->FindAction(Id("TTIP"), id)) << id;
}

namespace {

// The shipped kind of tip window beside the fixture's: its text shown by a styled text editor, the window
// and the editor in the built-in test face (10 pixels a character) while the interface font is another.
class ShippedTipWinTest : public ToolTipWinTest {
protected:
    void SetUp() override {
        ToolTipWinTest::SetUp();
        VoSmartPtr<VoStreamable> font(new VoPathPreference("Arial"));
        Globals().SetPreference(FourCC("FONT"), font.Get());
        shipped = ReadWindow<VoToolTipWin>(
            "{ Pos(0,0) Size(120,70) PrimaryInset(10) Font(\"TestFixed\") TextSize(9) SubViews{ "
            "VoEditText {PaneID(TTET) Pos(10,10) Size(70,15) Enabled(false) Font(\"TestFixed\") TextSize(9)} "
            "} }");
        action.SetTarget(shipped.Get());
    }
    void TearDown() override {
        app_->RemovePopup(shipped.Get());
        shipped = nullptr;
        ToolTipWinTest::TearDown();
    }

    VoSmartPtr<VoToolTipWin> shipped;
};

}  // namespace

// A tip measured in the interface font lost its last words past the editor's right edge: it is measured in
// the fonts its text is drawn in, and the whole text stands on one line.
TEST_F(ShippedTipWinTest, ATipIsMeasuredInTheFontItsTextIsDrawnIn) {
    const struct {
        const char* text;
        int32_t kind;
        int16_t viewW, winW;
        std::vector<uint32_t> lines;  // where each line starts, and the text's end
    } cases[] = {
        {"Zoom in on the picture", 2, 220, 240, {0, 22}},  // 22 x 10, and 2 x 10 beside it
        {"Zoom in on the picture", 1, 250, 270, {0, 22}},  // 220 + 30, and 2 x 10
        // 420 wide: wrapped at 370, "opacity" on the second line.
        {"Drag to set the size, softness and opacity", 2, 370, 395, {0, 35, 42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        VoToolTipActionData data(c.text, CP_Point(100, 100), c.kind);
        action.Execute(nullptr, tooltip_msg::kShow.type, tooltip_msg::kShow.id, &data);
        auto* editor = dynamic_cast<VoEditText*>(shipped->FindSubView(Id("TTET")));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetWidth(), c.viewW);
        EXPECT_EQ(shipped->GetWidth(), c.winW);
        EXPECT_EQ(editor->LineStarts(), c.lines);
        EXPECT_EQ(editor->GetText(), c.text);
    }
}
