#include <gtest/gtest.h>

#include <vector>

#include "EditTextTestSupport.h"
#include "ui/text/VoEditTextCanvas.h"

using namespace ui_test;

namespace {

class EditTextLayout : public UiFixture {};

struct LayoutCase {
    const char* name;
    VoString text;
    int16_t width;
    int32_t tracking;
    int32_t lastShift;  // baseline shift of the last character
    uint8_t justify;
    std::vector<uint32_t> starts;
    std::vector<int32_t> widths;
    int16_t caretV, caretH;  // CaretPoint(0)
    int32_t height0;         // LineHeightAt(0)
};

}  // namespace

TEST_F(EditTextLayout, LinesWidthsAndTheFirstCaretOnTheTestFace) {
    const LayoutCase cases[] = {
        {"three words", "abc def ghijk", 40, 0, 0, 0, {0, 4, 8, 12, 13}, {40, 40, 40, 10}, 10, 0, 10},
        {"ends with a hard return", "ab\r", 40, 0, 0, 0, {0, 2, 3}, {20, 0}, 10, 0, 10},
        {"begins with a hard return", "\rab", 40, 0, 0, 0, {0, 0, 3}, {0, 20}, 20, 0, 10},
        {"a tab is as wide as a space", "a\tbc", 20, 0, 0, 0, {0, 2, 4}, {20, 20}, 10, 0, 10},
        {"trailing spaces run past the edge", "ab   c", 40, 0, 0, 0, {0, 5, 6}, {50, 10}, 10, 0, 10},
        {"a long word breaks where it stops fitting", "abcdef", 40, 0, 0, 0, {0, 4, 6}, {40, 20}, 10, 0, 10},
        {"a glyph wider than the editor stays alone", "ab", 5, 0, 0, 0, {0, 1, 2}, {10, 10}, 10, 0, 10},
        {"negative tracking counts as too wide", "ab", 40, -20, 0, 0, {0, 1, 2}, {-10, -10}, 10, 0, 10},
        {"a raised character makes the caret taller", "ab", 40, 0, 3, 0, {0, 2}, {20}, 10, 0, 13},
        {"a lowered character moves the caret's bottom", "ab", 40, 0, -2, 0, {0, 2}, {20}, 12, 0, 12},
        {"right-aligned", "ab", 40, 0, 0, 1, {0, 2}, {20}, 10, 19, 10},
        {"centred", "ab", 40, 0, 0, 2, {0, 2}, {20}, 10, 9, 10},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        VoSmartPtr<VoEditText> e = MakeEditor(c.width, "");
        VoTextStyle s = TestFixedStyle();
        s.tracking = c.tracking;
        e->SetCurrentStyle(s);
        e->SetJustify(c.justify);
        e->SetText(c.text, false);
        if (c.lastShift != 0) {
            const auto n = static_cast<int32_t>(c.text.size());
            e->SetSelection(n - 1, n, false);
            e->SetBaselineShift(c.lastShift);
        }
        EXPECT_EQ(e->LineStarts(), c.starts);
        EXPECT_EQ(e->LineWidths(), c.widths);
        EXPECT_EQ(e->LineRecords().size(), c.starts.size());
        const CP_Point caret = e->CaretPoint(0);
        EXPECT_EQ(caret.v, c.caretV);
        EXPECT_EQ(caret.h, c.caretH);
        EXPECT_EQ(e->LineHeightAt(0), c.height0);
    }
}

TEST_F(EditTextLayout, HitTestingFindsTheNearestPosition) {
    VoSmartPtr<VoEditText> e = MakeEditor(40, "ab");
    const struct {
        int16_t h, v;
        uint32_t want;
    } cases[] = {
        {0, 0, 0},   // the left edge
        {4, 5, 0},   // left half of "a"
        {6, 5, 1},   // right half of "a"
        {14, 5, 1},  // left half of "b"
        {16, 5, 2},  // right half of "b"
        {35, 5, 2},  // past the line's end
        {0, 30, 2},  // below the last line
    };
    for (const auto& c : cases)
        EXPECT_EQ(e->HitTest(CP_Point(c.h, c.v)), c.want) << c.h << "," << c.v;
}

TEST_F(EditTextLayout, CaretPointsAndLinesOfPositions) {
    VoSmartPtr<VoEditText> e = MakeEditor(40, "abc def ghijk");
    // Position 4 begins the second line; the end of the text is on the last line.
    EXPECT_EQ(e->LineOfPosition(3), 1u);
    EXPECT_EQ(e->LineOfPosition(4), 2u);
    EXPECT_EQ(e->LineOfPosition(13), 4u);
    const CP_Point p = e->CaretPoint(6);
    EXPECT_EQ(p.v, 20);
    EXPECT_EQ(p.h, 20);
    EXPECT_EQ(e->HitTest(CP_Point(21, 15)), 6u);
    // The caret before a hard return stands at the start of the next line.
    VoSmartPtr<VoEditText> r = MakeEditor(40, "ab\rcd");
    const CP_Point before = r->CaretPoint(2);
    EXPECT_EQ(before.v, 20);
    EXPECT_EQ(before.h, 0);
    // An empty editor measures its current style.
    VoSmartPtr<VoEditText> empty = MakeEditor(40, "");
    EXPECT_EQ(empty->CaretPoint(0).v, 10);
    EXPECT_EQ(empty->LineHeightAt(0), 10);
    EXPECT_EQ(empty->HitTest(CP_Point(5, 5)), 0u);
}

TEST_F(EditTextLayout, APartialReflowEqualsAFullOne) {
    VoSmartPtr<VoEditText> e = MakeEditor(40, "abc def ghijk lmn opq");
    e->SetSelection(5, 5, false);
    e->DeleteRange(5, 6);
    e->Relayout(false, false);
    const std::vector<uint32_t> partialStarts = e->LineStarts();
    const std::vector<int32_t> partialWidths = e->LineWidths();
    e->Relayout(true, false);
    EXPECT_EQ(partialStarts, e->LineStarts());
    EXPECT_EQ(partialWidths, e->LineWidths());
    // "abc df ghijk lmn opq": the shortened word still leaves "ghij" for the next line.
    EXPECT_EQ(e->LineStarts(), (std::vector<uint32_t>{0, 4, 7, 11, 13, 17, 20}));
}

TEST_F(EditTextLayout, ParentResizeReflowsToTheNewWidth) {
    VoSmartPtr<VoView> parent(new VoView(CP_Rect(0, 0, 100, 40)));
    VoSmartPtr<VoEditText> e = MakeEditor(40, "abc def ghijk");
    e->SetResizeMode(1);  // follows the parent's width
    parent->AddSubView(VoSmartPtr<VoView>(e));
    parent->SetSize(CP_Size(160, 40), false, false);
    EXPECT_EQ(e->GetWidth(), 100);
    EXPECT_EQ(e->LineStarts(), (std::vector<uint32_t>{0, 8, 13}));
}

TEST_F(EditTextLayout, TheEditorsCanvasMeasuresTheWholeStyle) {
    VoImage* none = nullptr;
    VoEditTextCanvas canvas(none, nullptr);
    VoTextStyle s = TestFixedStyle();
    EXPECT_EQ(canvas.CharWidth('x', s), 10);
    s.horizontalScale = 1.5f;
    EXPECT_EQ(canvas.TextWidth("abc", s), 45);
    s.verticalScale = 2.0f;
    EXPECT_EQ(canvas.GetFontMetrics(s).ascent, 16);
    EXPECT_EQ(canvas.GetFontMetrics(s).descent, 2);
    // Bold alone measures the full width.
    s = TestFixedStyle();
    s.faceFlags = VoTextStyle::kBold;
    EXPECT_EQ(canvas.TextWidth("ab", s), 20);
    // A vertical text is as wide as its widest glyph, 0.9 of a glyph's height a character.
    s.orientation = kVoTextVertical;
    const CP_Size column = canvas.MeasureText("abc", s);
    EXPECT_EQ(column.width, 10);
    EXPECT_EQ(column.height, 27);
}

// Measures kept from one style serve another only where the glyphs are the same: "aaaa" measured in the
// test face, then its last two characters given a variant of that style and laid out again.
TEST_F(EditTextLayout, KeptMeasuresServeOnlyStylesWithTheSameGlyphs) {
    struct Case {
        const char* name;
        void (*vary)(VoTextStyle&);
        int32_t lineWidth;   // 2 x 10 + 2 x the variant's advance
        int32_t lineHeight;  // LineHeightAt(3): ascent + descent of the taller style
    };
    const Case cases[] = {
        {"another colour", [](VoTextStyle& s) { s.color = PxRgba64(65535, 0, 0, 65535); }, 40, 10},
        {"tracking 3", [](VoTextStyle& s) { s.tracking = 3; }, 46, 10},
        {"baseline shift 2", [](VoTextStyle& s) { s.baseline = 2; }, 40, 12},
        {"half as wide again", [](VoTextStyle& s) { s.horizontalScale = 1.5f; }, 50, 10},
        {"twice as tall", [](VoTextStyle& s) { s.verticalScale = 2.0f; }, 40, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoSmartPtr<VoEditText> e = MakeEditor(200, "aaaa");
        ASSERT_EQ(e->LineWidths(), (std::vector<int32_t>{40}));
        VoTextStyle variant = TestFixedStyle();
        c.vary(variant);
        StyleClass& table = e->StyleTable();
        const auto index = static_cast<uint32_t>(table.FindOrAdd(variant));
        table.Indices()[2] = table.Indices()[3] = index;
        e->Relayout(true, false);
        EXPECT_EQ(e->LineWidths(), (std::vector<int32_t>{c.lineWidth}));
        EXPECT_EQ(e->LineHeightAt(3), c.lineHeight);
    }
}

// As a message's text, "\n" and "\r\n" end lines as the hard return does, and the height follows the
// lines, one line (8 + 2) at least. 40 pixels hold four 10-pixel glyphs: "aaa " fits whole, the hard
// return begins its line, and "ccccc" breaks after four.
TEST_F(EditTextLayout, AsAMessageLineEndsBreakAndTheHeightFollowsTheLines) {
    struct Case {
        const char* message;
        VoString text;
        std::vector<uint32_t> starts;
        int16_t height;
    };
    const Case cases[] = {
        {"aaa bbb\nccccc", "aaa bbb\rccccc", {0, 4, 7, 12, 13}, 40},
        {"aaa bbb\r\nccccc", "aaa bbb\rccccc", {0, 4, 7, 12, 13}, 40},
        {"a\n\nb", "a\r\rb", {0, 1, 2, 4}, 30},
        {"", "", {0}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        VoSmartPtr<VoEditText> e = MakeEditor(40, "x", 15);
        e->ClearMessage();
        e->SetMessageText(c.message, true);
        EXPECT_TRUE(e->IsMessageText());
        EXPECT_EQ(e->GetText(), c.text);
        EXPECT_EQ(e->LineStarts(), c.starts);
        EXPECT_EQ(e->GetHeight(), c.height);
    }
}
