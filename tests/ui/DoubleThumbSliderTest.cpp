// The double-thumb slider through injected presses, drags and double clicks: free and locked dragging,
// the integer values sent, values taken from others and at attach time, registration, and streaming.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "support/ActionSpy.h"
#include "ui/controls/sliders/VoDoubleThumbSlider.h"

using ui_test::Id;

namespace {

// The pairs of the thumbs A and B of the slider the tests read, and a pair that answers a thumb's
// start value.
constexpr VoMessage kThumbA{FourCC("DTHB"), 1};
constexpr VoMessage kThumbB{FourCC("DTHB"), 2};
constexpr VoMessage kAnsweredThumb{FourCC("DTHB"), 3};

// Answers one integer on a pair.
class IntAnswer : public VoAction {
public:
    VO_CLASS_NAME("IntAnswer")
    explicit IntAnswer(int32_t value) : value_(value) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
        return VoSmartPtr<VoActionData>(new VoInt32ActionData(value_));
    }

private:
    int32_t value_;
};

class DoubleThumbTest : public ui_test::ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoTestHostWindow(300, 120));
        spy.Watch(kThumbA);
        spy.Watch(kThumbB);
    }
    void TearDown() override {
        VoActionHandler::Get().RemoveRecipient(this, kAnsweredThumb);
        ButtonFixture::TearDown();
    }
    // A 200-pixel track at (20, 20) with thumbs A at 30 and B at 120, 20 pixels wide, on ('DTHB', 1)
    // and ('DTHB', 2); window x = track x + 20.
    VoSmartPtr<VoDoubleThumbSlider> Slider(const std::string& members, const std::string& thumbA = "") {
        VoSmartPtr<VoDoubleThumbSlider> slider = Read<VoDoubleThumbSlider>(
            "{ Pos(20,20) Size(200,16) " + members +
            " SubViews { VoDoubleThumb { PaneID(THMA) Pos(30,0) Size(20,16) ActionType(DTHB) ActionID(1) " +
            thumbA +
            " Actions { VoViewAction { ActionType(DTHB) ActionID(1) } } } "
            "VoDoubleThumb { PaneID(THMB) Pos(120,0) Size(20,16) ActionType(DTHB) ActionID(2) } } }");
        host->AddSubView(slider);
        return slider;
    }
    VoDoubleThumb& Thumb(VoDoubleThumbSlider& slider, const char* id) {
        return *dynamic_cast<VoDoubleThumb*>(slider.FindSubView(Id(id)));
    }
    void Drag(int x, std::initializer_list<int> xs) {
        host->Press(x, 25, true);
        int last = x;
        for (int to : xs)
            host->Move(last = to, 25);
        host->Press(last, 25, false);
        os::testing::AdvanceTickCount(2000);
    }
    // The integers sent, as (id, value, update).
    std::vector<std::tuple<int32_t, int32_t, bool>> Ints() const {
        std::vector<std::tuple<int32_t, int32_t, bool>> out;
        for (const Sent& s : spy.seen)
            if (auto* v = dynamic_cast<VoInt32ActionData*>(s.data.Get()))
                out.emplace_back(s.id, v->GetValue(), v->GetUpdate());
        return out;
    }

    ActionSpy spy;
};

TEST_F(DoubleThumbTest, LockedThumbsStopAtTheirNeighboursAndTheLastReachesTheEnd) {
    VoSmartPtr<VoDoubleThumbSlider> slider = Slider("LockThumbs(true)", "UpdateOnDrag(true)");
    VoDoubleThumb& a = Thumb(*slider, "THMA");
    VoDoubleThumb& b = Thumb(*slider, "THMB");
    EXPECT_EQ(slider->CountRegistered(), 2u);
    // A to the right stops at B's left 120 less its width: 100 x 100 / 180.
    Drag(55, {100, 290});
    EXPECT_EQ(a.GetPosition().x, 100);
    EXPECT_EQ(a.GetPercentage(), 55);
    const std::vector<std::tuple<int32_t, int32_t, bool>> sent = {
        {1, 41, false}, {1, 55, false}, {1, 55, true}};
    EXPECT_EQ(Ints(), sent) << "a step at 75: 75 x 100 / 180";
    // B to the left stops at A's right edge (left 100 + 20); to the right at 200 - 20.
    spy.seen.clear();
    Drag(145, {0});
    EXPECT_EQ(b.GetPosition().x, 120);
    EXPECT_EQ(b.GetPercentage(), 66);
    Drag(145, {299});
    EXPECT_EQ(b.GetPosition().x, 180);
    EXPECT_EQ(b.GetPercentage(), 100);
    // A back to the left, then B down to A's right edge.
    Drag(125, {0});
    EXPECT_EQ(a.GetPosition().x, 0);
    Drag(205, {10});
    EXPECT_EQ(b.GetPosition().x, 20);
    EXPECT_EQ(b.GetPercentage(), 11);
    EXPECT_EQ(Ints().back(), std::make_tuple(2, 11, true)) << "without UpdateOnDrag only the release sends";
}

TEST_F(DoubleThumbTest, TheWorkedRangeLockedAndFree) {
    struct Case {
        const char* members;
        const char* thumb;
        int from, to;
        int left, value;
    };
    const Case cases[] = {
        {"LockThumbs(true)", "THMA", 55, 290, 100, 55},
        {"LockThumbs(true)", "THMB", 145, 0, 50, 27},
        {"LockThumbs(true)", "THMB", 145, 299, 180, 100},
        {"", "THMA", 55, 290, 179, 99},  // free: passes B, one pixel short of the end
        {"", "THMA", 55, 0, 0, 0},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoDoubleThumbSlider> slider = Slider(c.members);
        Drag(c.from, {c.to});
        VoDoubleThumb& t = Thumb(*slider, c.thumb);
        EXPECT_EQ(t.GetPosition().x, c.left) << c.members << " " << c.thumb;
        EXPECT_EQ(t.GetPercentage(), c.value) << c.members << " " << c.thumb;
        host->RemoveSubView(slider.Get());
    }
}

TEST_F(DoubleThumbTest, ValuesPlaceTheThumbJustShortOfWholeProducts) {
    VoSmartPtr<VoDoubleThumbSlider> slider = Slider("");
    VoDoubleThumb& a = Thumb(*slider, "THMA");
    // 50 x 0.0099999998 x 180 = 89.99999..., cut to 89; 89 reads back 49.
    a.SetPercentage(50);
    EXPECT_EQ(a.GetPosition(), VoPoint(89, 0));
    a.UpdatePercentage();
    EXPECT_EQ(a.GetPercentage(), 49);
    // Sent by another for the thumb's pair: integers move it, other payloads are taken and change nothing.
    VoSmartPtr<VoActionData> hundred(new VoInt32ActionData(100));
    VoActionHandler::Get().SendAction(kThumbA, hundred.Get());
    EXPECT_EQ(a.GetPosition().x, 179) << "100 x 0.0099999998 x 180 = 179.99999...";
    VoSmartPtr<VoActionData> number(new VoFloatActionData(10.0f));
    EXPECT_TRUE(a.ApplyActionData(kThumbA.type, kThumbA.id, number.Get()));
    EXPECT_FALSE(a.ApplyActionData(kThumbB.type, kThumbB.id, hundred.Get()));
    EXPECT_EQ(a.GetPercentage(), 100);
}

TEST_F(DoubleThumbTest, AnAttachedThumbTakesThePairsValueAndRegistersOnce) {
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new IntAnswer(25)), this, kAnsweredThumb);
    VoSmartPtr<VoDoubleThumbSlider> slider = Slider("", "ActionID(3)");
    // 25 x 0.0099999998 x 180 = 44.99999...
    EXPECT_EQ(Thumb(*slider, "THMA").GetPosition().x, 44);
    EXPECT_EQ(Thumb(*slider, "THMB").GetPosition().x, 120) << "unanswered: where the file put it";
    // Attached again (a panel shown a second time): still two registered thumbs.
    host->RemoveSubView(slider.Get());
    host->AddSubView(slider);
    slider->RegisterThumb(&Thumb(*slider, "THMA"));
    EXPECT_EQ(slider->CountRegistered(), 2u);
    // A copy shares the children and so the registered list.
    VoSmartPtr<VoView> copy(slider->Clone());
    auto& clone = static_cast<VoDoubleThumbSlider&>(*copy);
    EXPECT_EQ(clone.CountRegistered(), 2u);
    int32_t min = -1, max = -1;
    clone.GetThumbLimits(&Thumb(*slider, "THMB"), min, max);
    EXPECT_EQ(min, 64) << "A at 44, 20 wide";
    EXPECT_EQ(max, 200);
}

TEST_F(DoubleThumbTest, FixedThumbsNeitherMoveNorSend) {
    VoSmartPtr<VoDoubleThumbSlider> slider = Slider("", "Moveable(false)");
    // The pointer stays over the thumb, so it gets the drag steps.
    Drag(55, {60, 65});
    EXPECT_EQ(Thumb(*slider, "THMA").GetPosition().x, 30);
    EXPECT_TRUE(Ints().empty());
}

TEST_F(DoubleThumbTest, NoTravelAndASingleThumbChangeNothing) {
    VoSmartPtr<VoDoubleThumbSlider> narrow = Read<VoDoubleThumbSlider>(
        "{ Size(20,16) LockThumbs(true) SubViews { VoDoubleThumb { PaneID(THMA) Size(20,16) "
        "PercentagePosition(40) } } }");
    host->AddSubView(narrow);
    VoDoubleThumb& a = Thumb(*narrow, "THMA");
    a.UpdatePercentage();
    EXPECT_EQ(a.GetPercentage(), 40);
    a.SetPercentage(70);
    EXPECT_EQ(a.GetPosition().x, 0);
    int32_t min = -1, max = -1;
    narrow->GetThumbLimits(&a, min, max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 20) << "one thumb: the whole track";
}

TEST_F(DoubleThumbTest, MembersRoundTripAt131AndLegacyStreamsKeepTheirDefaults) {
    VoSmartPtr<VoDoubleThumb> thumb =
        Read<VoDoubleThumb>("{ Size(20,16) Moveable(false) PercentagePosition(30) UpdateOnDrag(true) }");
    VoSmartPtr<VoDoubleThumb> back = RoundTrip(*thumb);
    EXPECT_FALSE(back->IsMoveable());
    EXPECT_EQ(back->GetPercentage(), 30);
    EXPECT_TRUE(back->UpdatesOnDrag());
    VoSmartPtr<VoDoubleThumbSlider> slider = Read<VoDoubleThumbSlider>("{ Size(200,16) LockThumbs(true) }");
    EXPECT_TRUE(RoundTrip(*slider)->IsLocked());
    const std::string legacy =
        "Skin{ } Mask{ } 1 0 false true true THMB 0 0 20 16 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 "
        "Over{ } Down{ } \"\" 1.0 0.5 0.0 1.0 1 2 3 4 \"Courier\" 12 1 0.5 END";
    VoSmartPtr<VoDoubleThumb> old = Read<VoDoubleThumb>(legacy, 0.95f);
    EXPECT_EQ(old->GetID(), Id("THMB"));
    EXPECT_TRUE(old->IsMoveable());
    EXPECT_EQ(old->GetPercentage(), 0);
    EXPECT_FALSE(Read<VoDoubleThumbSlider>(legacy, 0.95f)->IsLocked());
    VoSmartPtr<VoView> copy(thumb->Clone());
    EXPECT_EQ(static_cast<VoDoubleThumb&>(*copy).GetPercentage(), 30);
    EXPECT_TRUE(static_cast<VoDoubleThumb&>(*copy).UpdatesOnDrag());
}

}  // namespace
