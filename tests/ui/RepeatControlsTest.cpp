// The hold-to-repeat buttons over a hand-driven idle clock: when the press, the repeats and the release
// send, how the interval shortens, what leaving does, streaming.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "support/ActionSpy.h"
#include "ui/controls/fields/VoIdleControl.h"

using ui_test::Id;

namespace {

// The pairs the repeat controls of these tests send on.
constexpr VoMessage kRepeatPair{FourCC("SPIN"), 1};
constexpr VoMessage kOtherRepeatPair{FourCC("SPIN"), 9};

class RepeatControlsTest : public ui_test::ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        spy.Watch(kRepeatPair);
        spy.Watch(kOtherRepeatPair);
    }
    template <class T = VoIdleControl>
    VoSmartPtr<T> Arrow(const std::string& extra) {
        VoSmartPtr<T> arrow =
            Read<T>("{ Pos(10,10) Size(20,20) ActionType(SPIN) ActionID(1) UpdateID(9) " + extra + "}");
        host->AddSubView(arrow);
        return arrow;
    }
    // The idle pass of ticks first..last, as the window runs it: each due view is called.
    void Ticks(uint32_t first, uint32_t last) {
        for (uint32_t t = first; t <= last; ++t) {
            uint32_t tick = t;
            for (const VoSmartPtr<VoView>& v : std::vector<VoSmartPtr<VoView>>(VoView::IdleList()))
                if (v->IsIdleDue(tick)) v->OnIdle(tick);
        }
    }
    // "r" for a repeat or press send (Update false), "u" for the update send, in order.
    std::string Sends() const {
        std::string out;
        for (const Sent& s : spy.seen) {
            out += s.id == 9 ? 'u' : 'r';
            EXPECT_EQ(s.data->GetUpdate(), s.id == 9);
        }
        return out;
    }
    ActionSpy spy;
};

TEST_F(RepeatControlsTest, RepeatsAfterTheDelayAndShortensOnTheTensToTheFloor) {
    VoSmartPtr<VoIdleControl> arrow = Arrow("Idle(9) ");
    host->Press(15, 15, true);
    EXPECT_EQ(Sends(), "r");
    // Called at 10 (the clock starts), 20 (10 ticks: not yet), 30 (a repeat; on a ten the interval
    // drops to max(9 - 5, 5) = 5), then every 6 ticks: 36, 42, 48, 54, 60 (on 60 it stays at 5).
    Ticks(1, 60);
    EXPECT_EQ(Sends(), "rrrrrrr");
    EXPECT_EQ(arrow->GetIdle(), 5);
    host->Move(150, 80);  // captured: leaving changes nothing
    Ticks(61, 66);
    EXPECT_EQ(Sends(), "rrrrrrrr");
    host->Press(150, 80, false);
    EXPECT_EQ(Sends(), "rrrrrrrru");
    EXPECT_EQ(arrow->GetIdle(), 10);  // the restore interval, "TimeIncrement"
    EXPECT_TRUE(VoView::IdleList().empty());
}

TEST_F(RepeatControlsTest, AClickBeforeTheFirstRepeatSendsTwice) {
    VoSmartPtr<VoIdleControl> arrow = Arrow("");
    host->Press(15, 15, true);
    Ticks(1, 110);  // the clock starts at 101; nothing repeats by 110
    host->Press(15, 15, false);
    EXPECT_EQ(Sends(), "ru");
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(spy.seen[0].type, Id("SPIN"));
    EXPECT_EQ(spy.seen[1].type, Id("SPIN"));
}

TEST_F(RepeatControlsTest, WithoutDelayOrShorteningTheIntervalHolds) {
    struct Case {
        const char* members;
        uint32_t ticks;
        const char* sends;
        int32_t idleAfter;
    } cases[] = {
        // TimeIncrement 0: every call after the first repeats (calls at 4, 8, 12, 16, 20), no shortening.
        {"Idle(3) TimeIncrement(0) ", 20, "rrrrr", 3},
        // Increases false: calls at 10, 20, 30, 40: repeats at 30 and 40 only, interval kept.
        {"Idle(9) Increases(false) ", 40, "rrr", 9},
        // Already at the floor: 30 repeats but does not go below "MaxIdle".
        {"Idle(9) MaxIdle(9) ", 30, "rr", 9},
    };
    for (const Case& c : cases) {
        spy.seen.clear();
        host->RemoveAllSubViews();
        VoSmartPtr<VoIdleControl> arrow = Arrow(c.members);
        host->Press(15, 15, true);
        Ticks(1, c.ticks);
        EXPECT_EQ(Sends(), c.sends) << c.members;
        EXPECT_EQ(arrow->GetIdle(), c.idleAfter) << c.members;
        host->Press(15, 15, false);
        os::testing::AdvanceTickCount(2000);
    }
}

TEST_F(RepeatControlsTest, NoCaptureStopsWhenThePointerLeaves) {
    VoSmartPtr<VoNoCaptureIdleCtrl> arrow = Arrow<VoNoCaptureIdleCtrl>("Idle(9) TimeIncrement(4) ");
    host->Move(15, 15);
    host->Press(15, 15, true);
    EXPECT_EQ(host->Capture(), nullptr);
    host->Move(150, 80);
    EXPECT_EQ(Sends(), "ru");
    EXPECT_TRUE(VoView::IdleList().empty());
    EXPECT_EQ(arrow->GetIdle(), 4);
    // Every leave sends the update, also without a press.
    host->Press(150, 80, false);
    host->Move(15, 15);
    host->Move(150, 80);
    EXPECT_EQ(Sends(), "ruu");
}

TEST_F(RepeatControlsTest, ACodeBuiltControlRestoresTheDefaultDelay) {
    VoSmartPtr<VoIdleControl> arrow(new VoIdleControl(host.Get(), CP_Rect(10, 10, 30, 30)));
    arrow->SetAction(kRepeatPair.type, kRepeatPair.id);
    arrow->SetUpdateID(9);
    arrow->SetIdle(40);
    host->Press(15, 15, true);
    host->Press(15, 15, false);
    EXPECT_EQ(arrow->GetIdle(), 10);
    EXPECT_EQ(Sends(), "ru");
}

TEST_F(RepeatControlsTest, MembersRoundTripAndTheLegacyBlockHasNoMaxIdle) {
    VoSmartPtr<VoIdleControl> arrow =
        Read<VoIdleControl>("{ Increases(false) IdleIncrement(3) TimeIncrement(7) UpdateID(42) MaxIdle(2) }");
    VoSmartPtr<VoIdleControl> back = RoundTrip(*arrow);
    EXPECT_FALSE(back->GetIncreases());
    EXPECT_EQ(back->GetIdleIncrement(), 3);
    EXPECT_EQ(back->GetTimeIncrement(), 7);
    EXPECT_EQ(back->GetUpdateID(), 42);
    EXPECT_EQ(back->GetMaxIdle(), 2);
    const std::string legacy = Written(*arrow, 0.95f);
    EXPECT_NE(legacy.find("Increases(N) IdleIncrement(3) TimeIncrement(7) UpdateID(42)"), std::string::npos)
        << legacy;
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true ARRW 0 0 20 20 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 ";
    const std::string control = "Over{ } Down{ } \"\" 1.0 1.0 1.0 1.0 1 0 0 0 \"Arial\" 9 0 0.3 ";
    VoSmartPtr<VoIdleControl> old = Read<VoIdleControl>(view + control + "false 2 6 77 END", 0.95f);
    EXPECT_FALSE(old->GetIncreases());
    EXPECT_EQ(old->GetIdleIncrement(), 2);
    EXPECT_EQ(old->GetTimeIncrement(), 6);
    EXPECT_EQ(old->GetUpdateID(), 77);
    EXPECT_EQ(old->GetMaxIdle(), 5);
    VoSmartPtr<VoView> copy(arrow->Clone());
    EXPECT_EQ(dynamic_cast<VoIdleControl*>(copy.Get())->GetUpdateID(), 42);
    VoSmartPtr<VoNoCaptureIdleCtrl> soft(new VoNoCaptureIdleCtrl());
    VoSmartPtr<VoView> softCopy(soft->Clone());
    EXPECT_EQ(softCopy->ClassName(), std::string("VoNoCaptureIdleCtrl"));
}

}  // namespace
