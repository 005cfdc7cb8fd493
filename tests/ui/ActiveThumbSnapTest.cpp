// The active thumb's release pair and the centre snap of a thumb, driven by injected drags, and their
// streaming.
#include <gtest/gtest.h>

#include "SliderTestSupport.h"
#include "ui/controls/sliders/VoActiveThumb.h"
#include "ui/controls/sliders/VoSnapBehavior.h"

using namespace ui_test;

namespace {

// The thumb's own release pair, on no type (a file gives "MouseUpActionID(0x0000004D)").
constexpr VoMessage kThumbRelease{0, 77};

class ActiveThumbSnapTest : public SliderFixture {
protected:
    // A slider of the given width at (20, 20), Min 20, Max 100, Val 20, whose 20 x 12 thumb snaps with
    // the tolerance.
    void OpenSnapping(int width, int tolerance) {
        // Only the width and the tolerance vary, so expected values can be worked out by hand: the
        // range spans 80, the 20 wide thumb leaves width - 20 pixels of travel, and its 12 pixels
        // centred in a height of 16 put it at y 2.
        Open("VoCtrlSlider { PaneID(SLD1) Pos(20,20) Size(" + std::to_string(width) +
             ",16) Skin(TRK0) ActionType(TEST) ActionID(1) Min(20) Max(100) Val(20) LMn(20) LMx(100) "
             "SubViews { "
             "VoThumb { PaneID(THUM) Size(20,12) Skin(THM0) Behaviors { VoSnapBehavior { } SnapTolerance(" +
             std::to_string(tolerance) + ") } } } }");
    }
};

// Each case makes one drag step and one release in a slider of its own. A snap and a plain drag
// can lie less than one unit apart: at width 101, x 50 snaps to 60 where dragging would give 20 +
// 40 * 80 / 81 = 59.5.
TEST_F(ActiveThumbSnapTest, SnapSendsTheMiddleOfTheRangeOnlyInsideTheTolerance) {
    struct Case {
        const char* name;
        int width, tolerance;
        int sliderX;  // where the pointer goes, in slider coordinates
        bool snaps;
    };
    // Width 101: bounds right 100, middle 50; width 100: bounds right 99, middle 49.
    const Case cases[] = {
        {"on the middle", 101, 0, 50, true},     {"next to it", 101, 0, 51, false},
        {"before it", 101, 0, 49, false},        {"negative tolerance", 101, -1, 50, false},
        {"even width middle", 100, 0, 49, true}, {"even width 50", 100, 0, 50, false},
        {"inside 3", 101, 3, 53, true},          {"outside 3", 101, 3, 54, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSnapping(c.width, c.tolerance);
        ASSERT_NE(Slider()->GetThumb(), nullptr);
        VoSmartPtr<SendRecorder> rec = Record(kSliderPair);
        Down(30, 28);  // the thumb's centre, slider x 10
        To(20 + c.sliderX, 28);
        ASSERT_EQ(rec->sends.size(), 1u);
        const int travel = c.width - 20;
        if (c.snaps) {
            // (20 + 100) / 2 = 60, half the way: trunc(travel * 0.5) (81 -> 40, 80 -> 40).
            EXPECT_FLOAT_EQ(rec->sends[0].value, 60.0f);
            // Integer division truncates as the snap does, so an odd travel of 81 also gives 40;
            // the thumb lands there whether the pointer stood at 50 or at 53.
            EXPECT_EQ(Slider()->GetThumb()->GetPosition(), VoPoint(travel / 2, 2));
        } else {
            // Dragged as usual: 20 + (x - 10) * 80 / travel.
            const float dragged =
                20.0f + static_cast<float>(c.sliderX - 10) * 80.0f / static_cast<float>(travel);
            EXPECT_FLOAT_EQ(rec->sends[0].value, dragged);
        }
        EXPECT_FALSE(rec->sends[0].update);
        Up(20 + c.sliderX, 28);
        ASSERT_EQ(rec->sends.size(), 2u);
        EXPECT_EQ(rec->sends[1].value, rec->sends[0].value);
        EXPECT_TRUE(rec->sends[1].update);
        // The recorder leaves the pair and its entry is dropped before the next turn registers
        // under the same recorderOwner; otherwise this case's registration would still be there
        // when the next slider sends.
        VoActionHandler::Get().RemoveRecipient(&recorderOwner, kSliderPair);
        recorded.clear();
        window = nullptr;
    }
}

TEST_F(ActiveThumbSnapTest, EveryStepInsideTheZoneSnapsAgain) {
    OpenSnapping(101, 2);
    VoSmartPtr<SendRecorder> rec = Record(kSliderPair);
    Down(30, 28);
    // The middle is 50 and the zone reaches from 48 to 52: these moves stand at slider x 49, 50,
    // 52 and 70, so the first three snap, the edge of the zone included, and the last is free.
    To(69, 28);
    To(70, 28);
    To(72, 28);
    To(90, 28);
    ASSERT_EQ(rec->sends.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(rec->sends[i].value, 60.0f) << i;
    // Once outside, the value follows the pointer's whole way from the press, 70 - 10 = 60 pixels
    // of 81, which is 79.26; the snapped stretch leaves no offset behind.
    EXPECT_FLOAT_EQ(rec->sends[3].value, 20.0f + 60.0f * 80.0f / 81.0f);
    Up(90, 28);
}

// SnapDrag tells by its result whether it took the drag over. It has to refuse without a view, on
// a view that is no thumb and on a thumb without a slider, since the middle comes from the
// slider's range and width.
TEST_F(ActiveThumbSnapTest, SnapBuiltInCodeHasToleranceZeroAndActsOnlyOnAThumbInASlider) {
    VoSmartPtr<VoSnapBehavior> snap(new VoSnapBehavior());
    EXPECT_EQ(snap->GetTolerance(), 0);
    EXPECT_FALSE(snap->SnapDrag(CP_Point(0, 0)));  // no view
    VoSmartPtr<VoCtrl> plain(new VoCtrl(nullptr, CP_Rect(0, 0, 20, 12)));
    snap->SetView(plain.Get());
    EXPECT_FALSE(snap->SnapDrag(CP_Point(0, 0)));
    VoSmartPtr<VoThumb> loose(new VoThumb(nullptr, CP_Rect(0, 0, 20, 12)));
    snap->SetView(loose.Get());
    EXPECT_FALSE(snap->SnapDrag(CP_Point(0, 0)));
}

TEST_F(ActiveThumbSnapTest, ActiveThumbSendsItsOwnPairAfterTheSlidersRelease) {
    Open(HorizontalSlider("", "MouseUpActionType(0) MouseUpActionID(0x0000004D)", "VoActiveThumb"));
    auto* thumb = dynamic_cast<VoActiveThumb*>(Slider()->GetThumb());
    ASSERT_NE(thumb, nullptr);
    thumb->SetMouseUpAction(kThumbRelease.type, kThumbRelease.id);
    // One recorder on both pairs keeps the order.
    VoSmartPtr<SendRecorder> rec(new SendRecorder());
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(rec), &recorderOwner, kSliderPair);
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(rec), &recorderOwner, kThumbRelease);
    recorded.emplace_back(kSliderPair.type, kSliderPair.id);
    recorded.emplace_back(kThumbRelease.type, kThumbRelease.id);
    Down(30, 28);
    To(48, 28);
    Up(48, 28);
    ASSERT_EQ(rec->sends.size(), 3u);
    EXPECT_FLOAT_EQ(rec->sends[0].value, 10.0f);
    EXPECT_FALSE(rec->sends[0].update);
    EXPECT_FLOAT_EQ(rec->sends[1].value, 10.0f);
    EXPECT_TRUE(rec->sends[1].update);
    EXPECT_EQ(rec->sends[1].sender, static_cast<void*>(Slider()));
    // The third send is told from the slider's release by its sender and by having no payload; it
    // comes last, so a receiver of the thumb's pair finds the slider's final value already sent.
    EXPECT_FALSE(rec->sends[2].payload);
    EXPECT_EQ(rec->sends[2].sender, static_cast<void*>(thumb));
}

TEST_F(ActiveThumbSnapTest, ActiveThumbReArmsTheDragWhenItTakesTheMouse) {
    VoSmartPtr<VoActiveThumb> thumb(new VoActiveThumb(nullptr, CP_Rect(0, 0, 20, 12)));
    // Any point other than (-1, -1) would do, as the capture has to overwrite it and no new drag
    // may go on from an old point. The thumb has no parent here, and the reset happens all the
    // same.
    thumb->lastPoint = VoPoint(5, 5);
    thumb->RequestCapture();
    EXPECT_EQ(thumb->lastPoint, VoPoint(-1, -1));
}

// ---- streaming

TEST_F(ActiveThumbSnapTest, MembersRoundTripAtTheCurrentVersion) {
    VoMemoryStream stream;
    // SnapTolerance stands after the behaviour's closing brace, beside the block and not within
    // it, while ID stands inside.
    OpenTextStream(
        stream,
        "{ Size(20,12) Orientation(V) Relative(Y) MouseUpActionType(DONE) MouseUpActionID(0x00000009) "
        "Behaviors { VoSnapBehavior { ID(SNP1) } SnapTolerance(4) } }");
    VoSmartPtr<VoActiveThumb> thumb(new VoActiveThumb());
    thumb->ReadFrom(stream);
    EXPECT_EQ(thumb->GetOrientation(), 'V');
    EXPECT_TRUE(thumb->IsRelative());
    EXPECT_EQ(thumb->GetMouseUpActionType(), Id("DONE"));
    EXPECT_EQ(thumb->GetMouseUpActionID(), 9);
    ASSERT_EQ(thumb->Behaviors().size(), 1u);
    auto* snap = dynamic_cast<VoSnapBehavior*>(thumb->Behaviors()[0].Get());
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->GetTolerance(), 4);
    EXPECT_EQ(snap->GetID(), Id("SNP1"));

    const std::string written = Written(*thumb);
    EXPECT_NE(written.find("SnapTolerance(4)"), std::string::npos) << written;
    VoMemoryStream again;
    OpenTextStream(again, written);
    VoSmartPtr<VoActiveThumb> copy(new VoActiveThumb());
    copy->ReadFrom(again);
    EXPECT_EQ(Written(*copy), written);
    EXPECT_EQ(copy->GetMouseUpActionID(), 9);

    // Clones keep every field.
    VoSmartPtr<VoView> clone(thumb->Clone());
    auto* cloned = dynamic_cast<VoActiveThumb*>(clone.Get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetMouseUpActionType(), Id("DONE"));
    EXPECT_TRUE(cloned->IsRelative());
    VoSmartPtr<VoBehavior> snapClone(snap->Clone());
    EXPECT_EQ(dynamic_cast<VoSnapBehavior*>(snapClone.Get())->GetTolerance(), 4);

    // A tolerance of 0 is written too.
    VoSmartPtr<VoThumb> plain(new VoThumb());
    plain->AddBehavior(VoSmartPtr<VoBehavior>(new VoSnapBehavior()));
    EXPECT_NE(Written(*plain).find("SnapTolerance(0)"), std::string::npos) << Written(*plain);
}

TEST_F(ActiveThumbSnapTest, LegacyActiveThumbTakesTwoMoreValues) {
    VoMemoryStream stream;
    // Version 0.99 gives bare values known by their position alone; DONE and 12 are the two that
    // the active thumb reads after the plain thumb's. A value too many or too few earlier in the
    // text would shift them.
    OpenTextStream(stream,
                   "Skin{ } Mask{ } 1 0 false true true THUM 0 0 20 12 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 "
                   "Over{ } Down{ } \"\" 1.0 1.0 1.0 1.0 1 0 0 0 \"Arial\" 9 0 0.3 0 H 0 DONE 12 END",
                   0.99f);
    VoSmartPtr<VoActiveThumb> thumb(new VoActiveThumb());
    thumb->ReadFrom(stream);
    EXPECT_EQ(thumb->GetOrientation(), 'V');
    EXPECT_EQ(thumb->GetMouseUpActionType(), Id("DONE"));
    EXPECT_EQ(thumb->GetMouseUpActionID(), 12);

    VoMemoryStream out;
    out.Open();
    UseTextEncoding(out);
    // The version has to be on the stream before WriteTo, which takes its form from it: here the
    // orientation goes out as the number 2 though the getter gives 'V'.
    out.SetVersion(0.99f);
    thumb->WriteTo(out);
    const std::string text(reinterpret_cast<const char*>(out.Data()), out.GetLength());
    EXPECT_NE(text.find("Orientation(2) MouseUpActionType(DONE) MouseUpActionID(12)"), std::string::npos)
        << text;
}

}  // namespace
