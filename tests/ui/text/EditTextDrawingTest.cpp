#include <gtest/gtest.h>

#include "EditTextTestSupport.h"

using namespace ui_test;

namespace {

const PxRgbaBytes kHighlight = Rgba(255, 0, 255, 255);
const PxRgbaBytes kGlyph = Rgba(0, 0, 255, 255);
const PxRgbaBytes kNothing = Rgba(255, 255, 255, 0);

class EditTextDrawing : public EditTextHostFixture {
protected:
    PxRgbaBytes Pixel(int32_t x, int32_t y) const { return At(*editor->GetOffscreen(), x, y); }
    void Tick(uint32_t ticks) {
        tick += ticks;
        if (editor->IsIdleDue(tick)) editor->OnIdle(tick);
    }
    uint32_t tick = 0;
};

}  // namespace

TEST_F(EditTextDrawing, ASelectionIsOneHighlightUnderTheGlyphs) {
    AddFocusedEditor(100);
    editor->SetText("abcdefgh", false);
    editor->SetSelection(2, 5, true);
    // Glyphs of the test face are boxes one pixel inside their 10 x 10 cells, from the cell's second
    // row to the baseline (row 8).
    const struct {
        int32_t x, y;
        PxRgbaBytes want;
    } cases[] = {
        {19, 5, kNothing},                     // before the selection
        {20, 0, kHighlight},                   // its top-left, a cell margin
        {25, 4, kGlyph},                       // "c" over it
        {25, 9, kHighlight},                   // the descent row
        {50, 9, kHighlight},                   // its right edge, included
        {51, 9, kNothing},   {55, 4, kGlyph},  // "f", not selected
        {5, 4, kGlyph},                        // "a"
        {5, 0, kNothing},                      // "a"'s top margin
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pixel(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(EditTextDrawing, SelectionsOverTwoAndThreeLines) {
    AddFocusedEditor(40);
    editor->SetText("abcdefghijkl", false);  // lines "abcd", "efgh", "ijkl"
    editor->SetSelection(2, 6, true);
    EXPECT_EQ(Pixel(25, 5), kGlyph);
    EXPECT_EQ(Pixel(20, 9), kHighlight);
    EXPECT_EQ(Pixel(39, 9), kHighlight);  // the first line's part runs to the right edge
    EXPECT_EQ(Pixel(0, 19), kHighlight);  // the last line's part starts at the left edge
    EXPECT_EQ(Pixel(20, 19), kHighlight);
    EXPECT_EQ(Pixel(21, 19), kNothing);
    EXPECT_EQ(Pixel(0, 25), kNothing);
    editor->SetSelection(1, 10, true);
    EXPECT_EQ(Pixel(0, 19), kHighlight);  // the whole middle line
    EXPECT_EQ(Pixel(39, 15), kHighlight);
    EXPECT_EQ(Pixel(10, 29), kHighlight);
    EXPECT_EQ(Pixel(31, 29), kNothing);
}

TEST_F(EditTextDrawing, TheCaretBlinksEveryThirtyTicksWhileFocusedAndEnabled) {
    AddFocusedEditor(100);
    editor->SetText("abcdefgh", false);
    // The caret after "h": columns 80 and 81, rows 0 to 10.
    ASSERT_TRUE(editor->IsCaretShown());
    EXPECT_EQ(editor->GetCaretPoint(), CP_Point(80, 10));
    for (int32_t y : {0, 5, 10}) {
        EXPECT_EQ(Pixel(80, y), kBlack);
        EXPECT_EQ(Pixel(81, y), kBlack);
    }
    Tick(31);
    EXPECT_FALSE(editor->IsCaretShown());
    EXPECT_EQ(Pixel(80, 5), kNothing);
    EXPECT_EQ(Pixel(81, 5), kNothing);
    Tick(31);
    EXPECT_EQ(Pixel(81, 5), kBlack);
    Tick(31);
    EXPECT_EQ(Pixel(80, 5), kNothing);
    // An editor without the focus shows no caret, even when its caret is placed.
    host->SetFocus(nullptr);
    EXPECT_FALSE(editor->IsCaretShown());
    editor->SetText("abcdefgh", false);
    EXPECT_FALSE(editor->IsCaretShown());
    EXPECT_EQ(Pixel(80, 5), kNothing);
    host->SetFocus(editor.Get());
    EXPECT_TRUE(editor->IsCaretShown());
    Tick(31);
    // A disabled editor never blinks.
    editor->Disable();
    Tick(31);
    Tick(31);
    EXPECT_FALSE(editor->IsCaretShown());
    EXPECT_EQ(Pixel(80, 5), kNothing);
}

TEST_F(EditTextDrawing, TheFittingBindingsFollowTheTextsHeight) {
    AddFocusedEditor(100, 50);
    editor->SetResizeMode(21);
    editor->SetText("", true);
    EXPECT_EQ(editor->GetHeight(), 0);
    editor->SetText("abcdefghi", true);
    EXPECT_EQ(editor->GetHeight(), 10);
    // A typed character that changes no line is drawn with its line.
    Keys().Tap('J');
    EXPECT_EQ(Pixel(95, 4), kGlyph);
    EXPECT_EQ(editor->GetHeight(), 10);
    Keys().Tap('K');
    EXPECT_EQ(editor->GetText(), "abcdefghijk");
    EXPECT_EQ(editor->GetHeight(), 20);
    EXPECT_EQ(Pixel(5, 14), kGlyph);  // "k" drawn in the rows the view gained
    // A lowered character on the last line adds its drop.
    editor->SetSelection(10, 11, false);
    editor->SetBaselineShift(-3);
    EXPECT_EQ(editor->GetHeight(), 23);
}

TEST_F(EditTextDrawing, ShiftedCharactersAndAntiAliasingOff) {
    AddFocusedEditor(100);
    editor->SetText("abc", false);
    editor->SetSelection(1, 2, false);
    editor->SetBaselineShift(3);
    editor->SetSelection(3, 3, true);
    editor->UpdateCaret(false);
    // "b" is three pixels higher than its neighbours: its box starts on row -2, cut at 0, ends on row 4.
    EXPECT_EQ(Pixel(15, 0), kGlyph);
    EXPECT_EQ(Pixel(15, 5), kNothing);
    EXPECT_EQ(Pixel(5, 0), kNothing);
    EXPECT_EQ(Pixel(5, 7), kGlyph);
    // The caret on that line is three pixels taller.
    EXPECT_EQ(editor->GetCaretHeight(), 13);
    editor->SetAntiAlias(2.0f);
    editor->SetAntiAliasOn(false);
    EXPECT_EQ(Pixel(25, 4), kGlyph);
    EXPECT_EQ(Pixel(21, 4), kGlyph);
    EXPECT_EQ(Pixel(20, 4), kNothing);
}

TEST_F(EditTextDrawing, AJustificationOutsideTheThreeDrawsNoText) {
    AddFocusedEditor(100);
    editor->SetText("ab", false);
    editor->SetJustify(3);
    EXPECT_EQ(Pixel(5, 4), kNothing);
    editor->SetJustify(1);
    // Right-aligned: the line's 20 pixels end at column 99.
    EXPECT_EQ(Pixel(85, 4), kGlyph);
    EXPECT_EQ(Pixel(5, 4), kNothing);
}
