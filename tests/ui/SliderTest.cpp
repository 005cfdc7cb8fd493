// The slider and its thumb in a shown window, driven by injected mouse input: drag steps and the
// release on the slider's pair, track presses, values from other senders, range and limits, the
// guarded degenerate sliders, wheel input and streaming.
#include <gtest/gtest.h>

#include "SliderTestSupport.h"
#include "ui/controls/sliders/VoSliderActions.h"

using namespace ui_test;

namespace {

// The pair a slider is moved to, and a further pair a set-value action binds it to.
constexpr VoMessage kNewPair{FourCC("NEWP"), 7};
constexpr VoMessage kValueFromElsewhere{FourCC("MORE"), 2};

class SliderTest : public SliderFixture {
protected:
    // The thumb's left edge in the window, found from the pixels of row y.
    int ThumbLeftAt(int y) const {
        for (int x = 0; x < 300; ++x)
            if (Pixel(x, y) == kThumb) return x;
        return -1;
    }
    int ThumbTopAt(int x) const {
        for (int y = 0; y < 240; ++y)
            if (Pixel(x, y) == kThumb) return y;
        return -1;
    }
};

TEST_F(SliderTest, DragSendsEachStepWithoutUpdateAndTheReleaseWithIt) {
    Open(HorizontalSlider());
    VoCtrlSlider* slider = Slider();
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->GetThumb(), nullptr);
    EXPECT_EQ(ThumbLeftAt(28), 20);
    VoSmartPtr<SendRecorder> rec = Record(kSliderPair);

    // The thumb's centre is (30, 28); each step of 15 px is 15 * 100 / 180 of the value.
    Down(30, 28);
    To(45, 28);
    To(60, 28);
    To(75, 28);
    Up(75, 28);
    ASSERT_EQ(rec->sends.size(), 4u);
    const float expected[] = {8.333333f, 16.666666f, 25.0f, 25.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(rec->sends[i].isFloat) << i;
        EXPECT_NEAR(rec->sends[i].value, expected[i], 1e-4) << i;
        EXPECT_EQ(rec->sends[i].update, i == 3) << i;
        EXPECT_EQ(rec->sends[i].sender, static_cast<void*>(slider)) << i;
    }
    EXPECT_FLOAT_EQ(slider->GetValue(), 25.0f);
    // 180 * 25 / 100 = 45 px along the track, which starts at window x 20.
    EXPECT_EQ(Pixel(64, 28), kTrack);
    EXPECT_EQ(Pixel(65, 28), kThumb);
    EXPECT_EQ(Pixel(84, 28), kThumb);
    EXPECT_EQ(Pixel(85, 28), kTrack);
    // Thumb rows 22..33 inside the track's 20..35.
    EXPECT_EQ(Pixel(65, 21), kTrack);
    EXPECT_EQ(Pixel(65, 22), kThumb);
    EXPECT_EQ(Pixel(65, 33), kThumb);
    EXPECT_EQ(Pixel(65, 34), kTrack);
}

TEST_F(SliderTest, StepsAtThePreviousPointOrBackAtThePressPointSendNothing) {
    Open(HorizontalSlider());
    VoSmartPtr<SendRecorder> rec = Record(kSliderPair);
    Down(30, 28);
    To(30, 28);
    EXPECT_TRUE(rec->sends.empty());
    To(48, 28);  // 18 px: 10.0
    ASSERT_EQ(rec->sends.size(), 1u);
    EXPECT_FLOAT_EQ(rec->sends[0].value, 10.0f);
    To(48, 28);
    EXPECT_EQ(rec->sends.size(), 1u);
    To(30, 28);
    EXPECT_EQ(rec->sends.size(), 1u);
    EXPECT_FLOAT_EQ(Slider()->GetValue(), 10.0f);
    Up(30, 28);
    ASSERT_EQ(rec->sends.size(), 2u);
    EXPECT_FLOAT_EQ(rec->sends[1].value, 10.0f);
    EXPECT_TRUE(rec->sends[1].update);
}

TEST_F(SliderTest, DraggedToTheEndTheThumbStopsOnePixelShortOfWhereSetValuePutsIt) {
    Open(HorizontalSlider());
    VoSmartPtr<SendRecorder> rec = Record(kSliderPair);
    Down(30, 28);
    To(290, 28);
    Up(290, 28);
    ASSERT_EQ(rec->sends.size(), 2u);
    EXPECT_FLOAT_EQ(rec->sends[0].value, 100.0f);  // clamped to the limits
    // Dragged: at most w - 1 - tw = 179. Had the slider's own send come back through its set action,
    // the thumb would sit at w - tw = 180.
    EXPECT_EQ(Slider()->GetThumb()->GetPosition().x, 179);
    EXPECT_EQ(ThumbLeftAt(28), 199);
    Slider()->SetValue(100.0f, 1.0f, true);
    EXPECT_EQ(Slider()->GetThumb()->GetPosition().x, 180);
}

TEST_F(SliderTest, ValueFromAnotherSenderMovesAndRedrawsTheThumb) {
    Open(HorizontalSlider());
    VoSmartPtr<SendRecorder> rec = Record(kSliderPair);
    VoSmartPtr<VoFloatActionData> fifty(new VoFloatActionData(50.0f, false));
    VoActionHandler::Get().SendAction(kSliderPair, fifty.Get());
    EXPECT_FLOAT_EQ(Slider()->GetValue(), 50.0f);
    EXPECT_EQ(ThumbLeftAt(28), 110);
    EXPECT_EQ(Pixel(20, 28), kTrack);
    // Payloads of another kind are ignored.
    VoSmartPtr<VoInt32ActionData> integer(new VoInt32ActionData(10));
    VoActionHandler::Get().SendAction(kSliderPair, integer.Get());
    VoActionHandler::Get().SendAction(kSliderPair, nullptr);
    EXPECT_FLOAT_EQ(Slider()->GetValue(), 50.0f);
    // The same value sent as the slider itself does not reach it.
    VoSmartPtr<VoFloatActionData> own(new VoFloatActionData(75.0f));
    VoActionHandler::Get().SendActionFrom(Slider(), kSliderPair, own.Get());
    EXPECT_FLOAT_EQ(Slider()->GetValue(), 50.0f);
    EXPECT_EQ(rec->sends.size(), 4u);  // the recorder saw them all
}

TEST_F(SliderTest, AttachingShowsTheValueThePairsHolderAnswers) {
    struct Holder : VoAction {
        VO_CLASS_NAME("Holder")
        void Execute(void*, VoID, int32_t, VoActionData*) override {}
        VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
            return VoSmartPtr<VoActionData>(new VoFloatActionData(30.0f));
        }
    };
    int owner = 0;
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new Holder()), &owner, kSliderPair);
    Open(HorizontalSlider("Val(80)"));
    EXPECT_FLOAT_EQ(Slider()->GetValue(), 30.0f);
    EXPECT_EQ(ThumbLeftAt(28), 20 + 54);  // 180 * 0.3
    VoActionHandler::Get().RemoveRecipient(&owner, kSliderPair);
}

// A press on the track after one on the thumb (which arms the drag): absolute thumbs put their left
// edge at the press, relative ones step by one pixel's worth, vertical ones put their middle there.
TEST_F(SliderTest, PressOnTheTrackMakesTheThumbJump) {
    struct Case {
        const char* name;
        std::string slider;
        int armX, armY;      // a click on the thumb first
        int pressX, pressY;  // then the press on the track
        float value;
        VoPoint thumb;  // in slider coordinates
    };
    const Case cases[] = {
        // (90 - 0) * 100 / 180
        {"absolute", HorizontalSlider(), 30, 28, 110, 28, 50.0f, {90, 2}},
        // 50 + (140 - 141) * 100 / 180 = 49.444443, placed at 180 * 49.444443 / 100, 89.0 in float
        {"relative", HorizontalSlider("Val(50)", "Relative(Y)"), 120, 28, 160, 28, 49.444443f, {89, 2}},
        // Min at the bottom: the thumb (top 179, grab at its middle 189) moves its middle to y 99.
        {"vertical from the bottom",
         "VoCtrlSlider { PaneID(SLD1) Pos(20,20) Size(16,200) Skin(TRK0) ActionType(TEST) ActionID(1) "
         "Orientation(V) SubViews { VoThumb { PaneID(THUM) Size(12,20) Skin(THM0) Orientation(V) } } }",
         30,
         209,
         30,
         119,
         50.0f,
         {2, 89}},
        // Min at the top: the thumb at 0 (grab at 10) moves its middle to y 100.
        {"vertical from the top",
         "VoCtrlSlider { PaneID(SLD1) Pos(20,20) Size(16,200) Skin(TRK0) ActionType(TEST) ActionID(1) "
         "Orientation(V) VertStart(1) SubViews { VoThumb { PaneID(THUM) Size(12,20) Skin(THM0) "
         "Orientation(V) "
         "} } }",
         30,
         30,
         30,
         120,
         50.0f,
         {2, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.slider);
        Down(c.armX, c.armY);
        Up(c.armX, c.armY);
        VoSmartPtr<SendRecorder> rec = Record(kSliderPair);
        Down(c.pressX, c.pressY);
        ASSERT_EQ(rec->sends.size(), 1u);
        EXPECT_NEAR(rec->sends[0].value, c.value, 1e-4);
        EXPECT_FALSE(rec->sends[0].update);
        EXPECT_EQ(Slider()->GetThumb()->GetPosition(), c.thumb);
        Up(c.pressX, c.pressY);
        ASSERT_EQ(rec->sends.size(), 2u);
        EXPECT_TRUE(rec->sends[1].update);
        VoActionHandler::Get().RemoveRecipient(&recorderOwner, kSliderPair);
        recorded.clear();
        window = nullptr;
    }
}

TEST_F(SliderTest, VerticalPlacementOfMinAndMax) {
    struct Case {
        int vertStart;
        int minY, maxY;
    };
    // Height 200, thumb 20: "VertStart" 0 puts Min at h - 1 - th and Max one pixel above the slider.
    for (const Case& c : {Case{0, 179, -1}, Case{1, 0, 180}}) {
        SCOPED_TRACE(c.vertStart);
        Open("VoCtrlSlider { PaneID(SLD1) Pos(20,20) Size(16,200) Skin(TRK0) Orientation(V) VertStart(" +
             std::to_string(c.vertStart) +
             ") SubViews { VoThumb { PaneID(THUM) Size(12,20) Skin(THM0) Orientation(V) } } }");
        VoCtrlSlider* slider = Slider();
        slider->SetValue(0.0f, 1.0f, true);
        EXPECT_EQ(slider->GetThumb()->GetPosition(), VoPoint(2, c.minY));
        EXPECT_EQ(ThumbTopAt(30), 20 + std::max(c.minY, 0));
        slider->SetValue(100.0f, 1.0f, true);
        EXPECT_EQ(slider->GetThumb()->GetPosition(), VoPoint(2, c.maxY));
        EXPECT_EQ(ThumbTopAt(30), 20 + std::max(c.maxY, 0));
        window = nullptr;
    }
}

TEST_F(SliderTest, RangeAndLimits) {
    Open(HorizontalSlider());
    VoCtrlSlider* slider = Slider();
    slider->SetRangeAndLimits(0, 10, 0, 0);
    EXPECT_FLOAT_EQ(slider->GetLimitMin(), 0.0f);
    EXPECT_FLOAT_EQ(slider->GetLimitMax(), 10.0f);
    slider->SetRangeAndLimits(0, 10, 0, 5);
    EXPECT_FLOAT_EQ(slider->GetLimitMax(), 5.0f);
    slider->SetValue(8.0f, 1.0f, true);
    EXPECT_FLOAT_EQ(slider->GetValue(), 5.0f);
    EXPECT_EQ(slider->GetThumb()->GetPosition().x, 144);  // placed for 8, not for the stored 5
    slider->SetRange(2, 4);
    EXPECT_FLOAT_EQ(slider->GetLimitMax(), 5.0f);
    EXPECT_EQ(slider->GetThumb()->GetPosition().x, 144);

    // Limits wider than the range: "Val" keeps the value, the thumb stops at the track's end.
    slider->SetRangeAndLimits(0, 10, -20, 20);
    slider->SetValue(15.0f, 1.0f, true);
    EXPECT_FLOAT_EQ(slider->GetValue(), 15.0f);
    EXPECT_EQ(slider->GetThumb()->GetPosition().x, 180);
    EXPECT_EQ(ThumbLeftAt(28), 200);
}

TEST_F(SliderTest, ReadingClampsTheValueWithoutPlacingTheThumb) {
    VoMemoryStream stream;
    OpenTextStream(
        stream,
        "{ Size(200,16) Val(150) LMx(90) SubViews { VoThumb { PaneID(THUM) Pos(7,0) Size(20,12) } } }");
    VoSmartPtr<VoCtrlSlider> slider(new VoCtrlSlider());
    slider->ReadFrom(stream);
    EXPECT_FLOAT_EQ(slider->GetValue(), 90.0f);
    EXPECT_EQ(slider->GetThumb()->GetPosition(), VoPoint(7, 2));  // only centred across the track
    slider->SetSize(CP_Size(200, 16), false, false);
    EXPECT_EQ(slider->GetThumb()->GetPosition(), VoPoint(162, 2));
}

TEST_F(SliderTest, DegenerateSlidersMoveNothing) {
    struct Case {
        const char* name;
        std::string slider;
    };
    const Case cases[] = {
        {"Min = Max", HorizontalSlider("Min(40) Max(40) Val(40) LMn(0) LMx(100)")},
        {"thumb as long as the track",
         "VoCtrlSlider { PaneID(SLD1) Pos(20,20) Size(200,16) Skin(TRK0) "
         "ActionType(TEST) ActionID(1) Val(40) SubViews { VoThumb { PaneID(THUM) "
         "Size(200,12) Skin(THM0) } } }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.slider);
        VoCtrlSlider* slider = Slider();
        const VoPoint before = slider->GetThumb()->GetPosition();
        VoSmartPtr<SendRecorder> rec = Record(kSliderPair);
        Down(30, 28);
        To(60, 28);
        To(90, 28);
        Up(90, 28);
        slider->SetValue(70.0f, 1.0f, true);
        slider->GetThumb()->SnapToMiddle();
        EXPECT_EQ(slider->GetThumb()->GetPosition(), before);
        EXPECT_FLOAT_EQ(slider->GetValue(), 70.0f);  // stored, not placed
        // Only the release speaks; no step changed a value.
        ASSERT_EQ(rec->sends.size(), 1u);
        EXPECT_FLOAT_EQ(rec->sends[0].value, 40.0f);
        EXPECT_TRUE(rec->sends[0].update);
        VoActionHandler::Get().RemoveRecipient(&recorderOwner, kSliderPair);
        recorded.clear();
        window = nullptr;
    }
}

TEST_F(SliderTest, SliderWithoutThumbStillTakesValuesAndPresses) {
    Open(
        "VoCtrlSlider { PaneID(SLD1) Pos(20,20) Size(200,16) Skin(TRK0) ActionType(TEST) ActionID(1) "
        "SubViews { VoCtrl { PaneID(THUM) Size(20,12) } } }");
    VoCtrlSlider* slider = Slider();
    EXPECT_EQ(slider->GetThumb(), nullptr);
    slider->SetValue(60.0f, 1.0f, true);
    slider->MoveThumbTo(20, true);
    slider->CenterThumb();
    EXPECT_FLOAT_EQ(slider->GetValue(), 60.0f);
    EXPECT_EQ(slider->GetThumbPosition(), 0);
    Down(100, 21);
    Up(100, 21);
    EXPECT_FLOAT_EQ(slider->GetValue(), 60.0f);
}

TEST_F(SliderTest, WheelOverASliderSendsNothing) {
    Open(HorizontalSlider("Val(50)"));
    VoSmartPtr<SendRecorder> rec = Record(kSliderPair);
    os::input::MouseWheel(window->GetFrameWindow(), 120, 28, 120);
    os::testing::PumpMessages();
    EXPECT_TRUE(rec->sends.empty());
    EXPECT_EQ(ThumbLeftAt(28), 110);
}

TEST_F(SliderTest, SetActionMovesTheSetActionToTheNewPair) {
    Open(HorizontalSlider());
    VoCtrlSlider* slider = Slider();
    slider->SetAction(kNewPair.type, kNewPair.id);
    VoSmartPtr<VoFloatActionData> value(new VoFloatActionData(20.0f));
    VoActionHandler::Get().SendAction(kSliderPair, value.Get());
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    VoActionHandler::Get().SendAction(kNewPair, value.Get());
    EXPECT_FLOAT_EQ(slider->GetValue(), 20.0f);
    EXPECT_EQ(slider->GetThumb()->GetPosition().x, 36);
}

TEST_F(SliderTest, SetValueActionBindsAFurtherPair) {
    Open(HorizontalSlider("Actions { VoSetValueAction { ActionType(MORE) ActionID(2) } }"));
    VoSmartPtr<VoFloatActionData> value(new VoFloatActionData(50.0f));
    VoActionHandler::Get().SendAction(kValueFromElsewhere, value.Get());
    EXPECT_FLOAT_EQ(Slider()->GetValue(), 50.0f);
    EXPECT_EQ(ThumbLeftAt(28), 110);
    VoSmartPtr<VoBoolActionData> other(new VoBoolActionData(true));
    VoActionHandler::Get().SendAction(kValueFromElsewhere, other.Get());
    EXPECT_FLOAT_EQ(Slider()->GetValue(), 50.0f);
}

TEST_F(SliderTest, ResetGivesTheUnitRangeAndANewThumb) {
    VoSmartPtr<VoCtrlSlider> slider(new VoCtrlSlider(nullptr, Id("SLD1"), CP_Rect(0, 0, 100, 16)));
    slider->SetAction(kSliderPair.type, kSliderPair.id);
    slider->ResetText();
    EXPECT_FLOAT_EQ(slider->GetMin(), 0.0f);
    EXPECT_FLOAT_EQ(slider->GetMax(), 1.0f);
    ASSERT_NE(slider->GetThumb(), nullptr);
    EXPECT_EQ(slider->GetThumb()->GetID(), Id("THUM"));
    EXPECT_EQ(slider->GetThumb()->GetSize(), VoPoint(12, 12));
    EXPECT_EQ(slider->GetThumb()->GetPosition(), VoPoint(0, 2));
    EXPECT_EQ(slider->FindSubView(Id("THUM")), slider->GetThumb());
    VoSmartPtr<VoFloatActionData> value(new VoFloatActionData(0.5f));
    VoActionHandler::Get().SendAction(kSliderPair, value.Get());
    EXPECT_EQ(slider->GetThumb()->GetPosition().x, 44);
}

// ---- streaming

TEST_F(SliderTest, EveryMemberRoundTripsAtTheCurrentVersion) {
    const std::string body =
        "{ Size(120,18) SnapMarks(3,5,8) SnapDistance(6) Orientation(V) Min(-5) Max(5) Val(1.5) LMn(-4) "
        "LMx(4) "
        "VertStart(1) CenterOffset(2) SubViews { VoThumb { PaneID(THUM) Size(10,10) Orientation(V) "
        "Relative(Y) } "
        "} }";
    VoMemoryStream stream;
    OpenTextStream(stream, body);
    VoSmartPtr<VoCtrlSlider> slider(new VoCtrlSlider());
    slider->ReadFrom(stream);
    const std::string written = Written(*slider);
    for (const char* member :
         {"SnapMarks(3,5,8)", "SnapDistance(6)", "Orientation(V)", "Min(-5)", "Max(5)", "Val(1.5)", "LMn(-4)",
          "LMx(4)", "VertStart(1)", "CenterOffset(2)", "Relative(Y)"})
        EXPECT_NE(written.find(member), std::string::npos) << member << " in " << written;

    VoMemoryStream again;
    OpenTextStream(again, written);
    VoSmartPtr<VoCtrlSlider> copy(new VoCtrlSlider());
    copy->ReadFrom(again);
    EXPECT_EQ(Written(*copy), written);
    EXPECT_EQ(copy->GetSnapMarks(), (std::vector<int32_t>{3, 5, 8}));
    EXPECT_EQ(copy->GetSnapDistance(), 6);
    EXPECT_EQ(copy->GetCenterOffset(), 2);
    EXPECT_EQ(copy->GetVertStart(), 1);
    EXPECT_EQ(copy->GetOrientation(), 'V');
    ASSERT_NE(copy->GetThumb(), nullptr);
    EXPECT_TRUE(copy->GetThumb()->IsRelative());
    EXPECT_EQ(copy->GetThumb()->GetOrientation(), 'V');

    // A clone copies the values and shares the thumb.
    VoSmartPtr<VoView> clone(slider->Clone());
    auto* cloned = dynamic_cast<VoCtrlSlider*>(clone.Get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetThumb(), slider->GetThumb());
    EXPECT_FLOAT_EQ(cloned->GetLimitMin(), -4.0f);
    EXPECT_EQ(cloned->GetSnapMarks(), slider->GetSnapMarks());
}

// Streams below 1.0: the view's and the control's positional fields, then the slider's orientation and
// five floats (the thumb's orientation alone). Orientation 0 is horizontal for the slider but vertical
// for the thumb.
constexpr const char* kLegacyView =
    "Skin{ } Mask{ } 1 0 false true true CTRL 0 0 60 20 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 ";
constexpr const char* kLegacyControl = "Over{ } Down{ } \"\" 1.0 1.0 1.0 1.0 1 0 0 0 \"Arial\" 9 0 0.3 0 H ";

template <class T>
VoSmartPtr<T> ReadLegacy(const std::string& body) {
    VoMemoryStream stream;
    OpenTextStream(stream, body + " END", 0.99f);
    VoSmartPtr<T> object(new T());
    object->ReadFrom(stream);
    return object;
}

std::string WrittenAt(VoView& view, float version) {
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    stream.SetVersion(version);
    view.WriteTo(stream);
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
}

TEST_F(SliderTest, LegacyPositionalForm) {
    struct Case {
        int orientation;
        char slider, thumb;
    };
    for (const Case& c : {Case{0, 'H', 'V'}, Case{1, 'H', 'H'}, Case{2, 'V', 'V'}}) {
        SCOPED_TRACE(c.orientation);
        const std::string base = std::string(kLegacyView) + kLegacyControl + std::to_string(c.orientation);
        VoSmartPtr<VoCtrlSlider> slider = ReadLegacy<VoCtrlSlider>(base + " -1 9 3.5 0 8");
        EXPECT_EQ(slider->GetOrientation(), c.slider);
        EXPECT_FLOAT_EQ(slider->GetMin(), -1.0f);
        EXPECT_FLOAT_EQ(slider->GetMax(), 9.0f);
        EXPECT_FLOAT_EQ(slider->GetValue(), 3.5f);
        EXPECT_FLOAT_EQ(slider->GetLimitMin(), 0.0f);
        EXPECT_FLOAT_EQ(slider->GetLimitMax(), 8.0f);
        EXPECT_EQ(ReadLegacy<VoThumb>(base)->GetOrientation(), c.thumb);
    }

    // The writer puts the same fields after the control's block: 1 for 'H', 2 otherwise.
    VoSmartPtr<VoCtrlSlider> slider(new VoCtrlSlider());
    slider->SetRangeAndLimits(-1.0f, 9.0f, 0.0f, 8.0f);
    slider->SetValue(3.5f, 0.0f, false);
    slider->SetVertical();
    const std::string text = WrittenAt(*slider, 0.99f);
    EXPECT_NE(text.find("Orient(H) Orientation(2) Min(-1) Max(9) Val(3.5) LMn(0) LMx(8)"), std::string::npos)
        << text;
    VoSmartPtr<VoThumb> thumb(new VoThumb());
    EXPECT_NE(WrittenAt(*thumb, 0.99f).find("Orient(H) Orientation(1)"), std::string::npos);
    EXPECT_EQ(WrittenAt(*thumb, 1.31f).find("Orientation"), std::string::npos);
}

}  // namespace
