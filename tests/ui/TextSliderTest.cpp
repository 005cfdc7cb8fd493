// The text slider: parts found by PaneID after reading, forwarding to them, the layout split, and doing
// nothing where a part is missing.
#include <gtest/gtest.h>

#include "SliderTestSupport.h"
#include "ui/controls/sliders/VoCtrlTextSlider.h"

using namespace ui_test;

namespace {

// The standard layout is a 200 x 16 control at (10, 40) with a 50 px caption and a 150 px slider
// beside it, whose thumb is 10 x 8. Pixels are read in window coordinates, so the origins of
// control, slider and thumb add up.
class TextSliderTest : public SliderFixture {
protected:
    VoCtrlTextSlider* TextSlider() const {
        // Null if no window view has this id or it is of another class.
        return dynamic_cast<VoCtrlTextSlider*>(window->FindSubView(Id("TSL1")));
    }
    void OpenWithParts() {
        Open(
            "VoCtrlTextSlider { PaneID(TSL1) Pos(10,40) Size(200,16) SubViews { "
            "VoCtrl { PaneID(TSTX) Size(50,16) Justify(2) Text(\"Caption\") } "
            "VoCtrlSlider { PaneID(TSSL) Pos(50,3) Size(150,10) Skin(TRK0) SubViews { VoThumb { PaneID(THUM) "
            "Size(10,8) Skin(THM0) } } } } }");
    }
};

TEST_F(TextSliderTest, ForwardsToThePartsItFoundAfterReading) {
    OpenWithParts();
    VoCtrlTextSlider* ts = TextSlider();
    ASSERT_NE(ts, nullptr);
    ASSERT_NE(ts->GetTextPart(), nullptr);
    ASSERT_NE(ts->GetSliderPart(), nullptr);
    // The description gives the text slider no skin, so this tile is one it sets itself.
    EXPECT_EQ(ts->GetSkinTiles()[0].GetTileID(), Id("TSLD"));

    ts->SetText("Radius", true);
    EXPECT_EQ(ts->GetTextPart()->GetText(), "Radius");
    // The text goes to the caption part alone and the control's own text stays empty.
    EXPECT_EQ(ts->GetText(), "");
    ts->JustifyTextLeft();
    EXPECT_EQ(ts->GetTextPart()->GetJustify(), kVoJustifyLeft);

    // 7 of 0..100 on a travel of 150 - 10: the thumb's left at trunc(140 * 0.07) = 9.
    ts->SetValue(7);
    EXPECT_FLOAT_EQ(ts->GetSliderPart()->GetValue(), 7.0f);
    EXPECT_EQ(ts->GetSliderPart()->GetThumb()->GetPosition(), VoPoint(9, 1));
    EXPECT_EQ(Pixel(10 + 50 + 9, 40 + 3 + 1), kThumb);
    // Takes a position in pixels along the track, not a value: 30 puts the thumb's left edge at
    // 30.
    ts->MoveThumbTo(30);
    EXPECT_EQ(ts->GetSliderPart()->GetThumb()->GetPosition().x, 30);
    EXPECT_EQ(Pixel(10 + 50 + 30, 44), kThumb);

    ts->SetRange(-10, 10);
    EXPECT_FLOAT_EQ(ts->GetMin(), -10.0f);
    EXPECT_FLOAT_EQ(ts->GetMax(), 10.0f);
    ts->SetVertical();
    EXPECT_EQ(ts->GetSliderPart()->GetOrientation(), 'V');
    EXPECT_EQ(ts->GetSliderPart()->GetThumb()->GetOrientation(), 'V');
    ts->SetHorizontal();
    EXPECT_EQ(ts->GetSliderPart()->GetOrientation(), 'H');
}

TEST_F(TextSliderTest, ValueTruncatesTowardZero) {
    OpenWithParts();
    VoCtrlTextSlider* ts = TextSlider();
    // The range reaches below zero so that the negative case is held as given. Rounding down would
    // turn -2.9 into -3, where -2 is expected.
    ts->GetSliderPart()->SetRangeAndLimits(-10, 10, 0, 0);
    for (const auto& [value, expected] : {std::pair{2.9f, 2}, {-2.9f, -2}, {0.5f, 0}, {10.0f, 10}}) {
        ts->GetSliderPart()->SetValue(value, 0.0f, false);
        EXPECT_EQ(ts->GetValue(), expected) << value;
    }
}

TEST_F(TextSliderTest, LayoutSplitsTheWidthAndKeepsTheSlidersRow) {
    OpenWithParts();
    VoCtrlTextSlider* ts = TextSlider();
    // The edges are inclusive, so a right edge of 60 makes the text 61 px wide and its last column
    // lies under the slider's first. The slider keeps its y of 3 but takes the full height of 16.
    ts->Layout(60);
    // Bounds {0, 0, 199, 15}: the slider {0, 0, 139, 15} at (60, 3), the text {0, 0, 60, 15}.
    EXPECT_EQ(ts->GetSliderPart()->GetSize(), VoPoint(140, 16));
    EXPECT_EQ(ts->GetSliderPart()->GetPosition(), VoPoint(60, 3));
    EXPECT_EQ(ts->GetTextPart()->GetSize(), VoPoint(61, 16));
    EXPECT_EQ(ts->GetTextPart()->GetPosition(), VoPoint(0, 0));
}

TEST_F(TextSliderTest, WithoutPartsEveryOperationDoesNothing) {
    Open(
        "VoCtrlTextSlider { PaneID(TSL1) Pos(10,40) Size(200,16) SubViews { "
        "VoCtrlSlider { PaneID(OTHR) Size(150,10) } } }");
    VoCtrlTextSlider* ts = TextSlider();
    ASSERT_NE(ts, nullptr);
    EXPECT_EQ(ts->GetTextPart(), nullptr);
    EXPECT_EQ(ts->GetSliderPart(), nullptr);
    // Calls the base class directly to fill the control's own text. The text slider's SetText is
    // meant for the missing part, so it must not replace "Own".
    ts->VoCtrl::SetText("Own", false);
    ts->SetText("New", true);
    EXPECT_EQ(ts->GetText(), "Own");
    ts->JustifyTextLeft();
    ts->SetHorizontal();
    ts->SetVertical();
    ts->SetValue(7);
    ts->MoveThumbTo(3);
    ts->SetRange(1, 2);
    ts->Layout(60);
    EXPECT_FLOAT_EQ(ts->GetMin(), 0.0f);
    EXPECT_FLOAT_EQ(ts->GetMax(), 0.0f);
    EXPECT_EQ(ts->GetValue(), 0);
    // A slider is present but under another id. None of the calls above may have reached it, so
    // its value and size are those it was read with.
    auto* other = dynamic_cast<VoCtrlSlider*>(ts->FindSubView(Id("OTHR")));
    EXPECT_FLOAT_EQ(other->GetValue(), 0.0f);
    EXPECT_EQ(other->GetSize(), VoPoint(150, 10));
}

TEST_F(TextSliderTest, CloneSharesThePartsAndStreamsOnlyTheControl) {
    OpenWithParts();
    VoCtrlTextSlider* ts = TextSlider();
    // This constructor takes over the reference that Clone returns, so no Release follows.
    VoSmartPtr<VoView> clone(ts->Clone());
    auto* copy = dynamic_cast<VoCtrlTextSlider*>(clone.Get());
    ASSERT_NE(copy, nullptr);
    // The pointers are the same, so whatever the clone forwards changes the original's parts too.
    EXPECT_EQ(copy->GetTextPart(), ts->GetTextPart());
    EXPECT_EQ(copy->GetSliderPart(), ts->GetSliderPart());
    const std::string written = Written(*ts);
    VoMemoryStream again;
    OpenTextStream(again, written);
    VoSmartPtr<VoCtrlTextSlider> read(new VoCtrlTextSlider());
    read->ReadFrom(again);
    EXPECT_EQ(Written(*read), written);
    // The part belongs to the newly read control, which found it by its id among the sub views in
    // the stream.
    ASSERT_NE(read->GetSliderPart(), nullptr);
    EXPECT_EQ(read->GetSliderPart()->GetID(), Id("TSSL"));
}

}  // namespace
