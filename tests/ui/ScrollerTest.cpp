// The scroller view: steps and their clamps, fractions, the ends, percent reports, scrollability pairs,
// pass actions, the scroller actions of interface files, copying, streaming and the automatic scroller.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "support/ActionSpy.h"
#include "ui/scroll/VoScrollerActions.h"
#include "ui/scroll/VoScrollerView.h"

using ui_test::Id;

namespace {

// The pairs the scrollers of these tests report their percent on (as their files name them), the pass
// pairs one is given by hand, and the pairs of its file's actions.
constexpr VoMessage kVerticalPercent{FourCC("VVAL"), 4};
constexpr VoMessage kHorizontalPercent{FourCC("HVAL"), 2};
constexpr VoMessage kLowPercent{FourCC("VVAL"), 1};
constexpr VoMessage kPassUp{FourCC("PASS"), 71};
constexpr VoMessage kPassDown{FourCC("PASS"), 72};
constexpr VoMessage kPassOther{FourCC("PASS"), 73};
constexpr VoMessage kAtZero{FourCC("ZSET"), 1};
constexpr VoMessage kAtMax{FourCC("MSET"), 1};
constexpr VoMessage kScrollBar{FourCC("SBAR"), 3};
constexpr VoMessage kScrollDown{FourCC("SCRL"), 2};

class ScrollerTest : public ui_test::UiFixture {
protected:
    template <class T = VoScrollerView>
    static VoSmartPtr<T> Read(const std::string& body, float version = 1.31f) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body, version);
        VoSmartPtr<T> object(new T());
        object->ReadFrom(stream);
        return object;
    }
    // A scroller of 100 x 100 holding the content 'CONT' of the size, with more members.
    template <class T = VoScrollerView>
    static VoSmartPtr<T> Scroller(int w, int h, const std::string& members = "") {
        return Read<T>("{ Size(100,100) ViewToScrollID(CONT) " + members +
                       " SubViews { VoView { PaneID(CONT) Size(" + std::to_string(w) + "," +
                       std::to_string(h) + ") } } }");
    }
    static VoPoint At(const VoScrollerView& s) { return s.GetScrolledView()->GetPosition(); }
    static void Put(VoScrollerView& s, int x, int y) {
        s.GetScrolledView()->SetPosition(VoPoint(x, y), false);
    }
};

TEST_F(ScrollerTest, DefaultsAreVerticalWithStepsOfTwenty) {
    VoSmartPtr<VoScrollerView> s = Read("{ }");
    EXPECT_TRUE(s->IsVertical());
    EXPECT_FALSE(s->IsHorizontal());
    EXPECT_EQ(s->GetIncAmount(), 20);
    EXPECT_EQ(s->GetScrolledView(), nullptr);
    EXPECT_FALSE(s->ScrollDown());
    EXPECT_FALSE(s->SetVerticalFraction(0.5f));
    EXPECT_FALSE(s->IsScrollable());
    EXPECT_EQ(s->GetValue(), 0.0f);
}

TEST_F(ScrollerTest, VerticalStepsClampAtBothEndsAndReportThePercent) {
    ActionSpy spy;
    spy.Watch(kVerticalPercent);
    VoSmartPtr<VoScrollerView> s = Scroller(100, 300, "IncAmount(30) VertValType(VVAL) VertValID(4)");
    ASSERT_NE(s->GetScrolledView(), nullptr);
    const int expected[] = {-30, -60, -90, -120, -150, -180, -200, -200};
    for (int y : expected) {
        EXPECT_TRUE(s->ScrollDown());
        EXPECT_EQ(At(*s).y, y);
    }
    EXPECT_EQ(s->GetIncAmount(), -30);
    EXPECT_FLOAT_EQ(s->GetVerticalPercent(), 100.0f);
    ASSERT_EQ(spy.seen.size(), 8u);
    auto* last = dynamic_cast<VoFloatActionData*>(spy.seen.back().data.Get());
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->GetValue(), 100.0f);
    EXPECT_FALSE(last->GetUpdate());
    EXPECT_EQ(spy.seen.back().sender, static_cast<void*>(s.Get()));
    // Up from -10 by 20 stops at 0; the increment's sign follows the direction.
    s->SetIncAmount(20);
    Put(*s, 0, -10);
    s->ScrollUp();
    EXPECT_EQ(At(*s).y, 0);
    // A negative increment from the file scrolls up by its size.
    VoSmartPtr<VoScrollerView> neg = Scroller(100, 300, "IncAmount(-5)");
    Put(*neg, 0, -50);
    neg->ScrollUp();
    EXPECT_EQ(At(*neg).y, -45);
    EXPECT_EQ(neg->GetIncAmount(), 5);
    neg->ScrollDown();
    EXPECT_EQ(At(*neg).y, -50);
    EXPECT_EQ(neg->GetIncAmount(), -5);
}

TEST_F(ScrollerTest, HorizontalStepsPassTheEndOnceAndStillReport) {
    ActionSpy spy;
    spy.Watch(kHorizontalPercent);
    VoSmartPtr<VoScrollerView> s =
        Scroller(300, 100, "Horz(true) Vert(false) IncAmount(30) HorzValType(HVAL) HorzValID(2)");
    Put(*s, -190, 0);
    s->ScrollRight();
    EXPECT_EQ(At(*s).x, -220);
    s->ScrollRight();
    EXPECT_EQ(At(*s).x, -220);
    ASSERT_EQ(spy.seen.size(), 2u);
    auto* percent = dynamic_cast<VoFloatActionData*>(spy.seen[1].data.Get());
    EXPECT_FLOAT_EQ(percent->GetValue(), 110.0f);
    EXPECT_TRUE(percent->GetUpdate());
    // Left from -10 by 30 passes 0 to 20; from there nothing moves.
    Put(*s, -10, 0);
    s->ScrollLeft();
    EXPECT_EQ(At(*s).x, 20);
    s->ScrollLeft();
    EXPECT_EQ(At(*s).x, 20);
}

TEST_F(ScrollerTest, FractionsEndsAndAZeroRange) {
    VoSmartPtr<VoScrollerView> s = Scroller(100, 300);
    struct Case {
        float f;
        int y;
    } cases[] = {{0.5f, -100}, {1.0f, -200}, {0.0f, 0}, {1.5f, 0}, {std::nanf(""), 0}, {0.25f, -50}};
    for (const Case& c : cases) {
        EXPECT_TRUE(s->SetVerticalFraction(c.f));
        EXPECT_EQ(At(*s).y, c.y) << c.f;
    }
    s->ScrollToMax();
    EXPECT_EQ(At(*s), VoPoint(0, -200));
    s->ScrollToZero();
    EXPECT_EQ(At(*s), VoPoint(0, 0));
    VoSmartPtr<VoScrollerView> h = Scroller(300, 100, "Horz(true) Vert(false)");
    EXPECT_TRUE(h->SetHorizontalFraction(0.5f));
    EXPECT_EQ(At(*h).x, -100);
    EXPECT_FLOAT_EQ(h->GetHorizontalPercent(), 50.0f);
    h->ScrollToMax();
    EXPECT_EQ(At(*h), VoPoint(-200, 0));
    // Content exactly as large as the scroller: 0 percent, at 0.
    VoSmartPtr<VoScrollerView> fits = Scroller(100, 100, "Horz(true)");
    EXPECT_EQ(fits->GetVerticalPercent(), 0.0f);
    EXPECT_EQ(fits->GetHorizontalPercent(), 0.0f);
    EXPECT_FALSE(fits->IsScrollable());
}

TEST_F(ScrollerTest, ScrollabilityPairsAndTheZeroPairFirst) {
    ActionSpy spy;
    for (const char* t : {"ZERO", "DISH", "ENAH", "DISV", "ENAV"})
        spy.Watch(Id(t), 1);
    const std::string pairs =
        "ZeroType(ZERO) ZeroID(1) DisableHorzType(DISH) DisableHorzID(1) EnableHorzType(ENAH) "
        "EnableHorzID(1) "
        "DisableVertType(DISV) DisableVertID(1) EnableVertType(ENAV) EnableVertID(1) ";
    struct Case {
        int w, h;
        const char* axis;
        std::vector<std::string> sent;
    } cases[] = {
        {100, 80, "", {"DISV"}},
        {100, 300, "", {"ENAV"}},
        {80, 100, "Horz(true) Vert(false)", {"ZERO", "DISH"}},
        {300, 100, "Horz(true) Vert(false)", {"ENAH"}},
        {300, 80, "Horz(true)", {"DISV"}},  // both set: the vertical sense wins
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoScrollerView> s = Scroller(c.w, c.h, pairs + c.axis);
        spy.seen.clear();
        s->CheckScrollable();
        std::vector<std::string> sent;
        for (const Sent& e : spy.seen)
            sent.push_back(
                std::string{char(e.type >> 24), char(e.type >> 16), char(e.type >> 8), char(e.type)});
        EXPECT_EQ(sent, c.sent) << c.w << "x" << c.h << " " << c.axis;
    }
}

// Pairs left at 0 reach nobody: preferences without a pair are registered for (0, 0) and would take a
// scroller's value.
TEST_F(ScrollerTest, PairsLeftAtZeroAreNotSent) {
    ActionSpy spy;
    spy.Watch(0, 0);
    for (const char* axis : {"", "Horz(true) Vert(false)"}) {
        VoSmartPtr<VoScrollerView> s = Scroller(50, 50, axis);
        s->CheckScrollable();
        s->ScrollDown();
        s->ScrollRight();
    }
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(ScrollerTest, PassActionsScrollAndFindTheContentAgain) {
    // "ViewToScrollID" 0: nothing after reading; the first pass finds the first child with PaneID 0.
    VoSmartPtr<VoScrollerView> s =
        Read("{ Size(100,100) IncAmount(10) SubViews { VoView { Size(100,300) } } }");
    EXPECT_EQ(s->GetScrolledView(), nullptr);
    s->SetUpPassActionType(kPassUp.type);
    s->SetUpPassActionID(kPassUp.id);
    s->SetDownPassActionType(kPassDown.type);
    s->SetDownPassActionID(kPassDown.id);
    s->RegisterPassActions();
    VoActionHandler::Get().SendAction(kPassDown, nullptr);
    ASSERT_NE(s->GetScrolledView(), nullptr);
    EXPECT_EQ(At(*s).y, -10);
    VoActionHandler::Get().SendAction(kPassUp, nullptr);
    EXPECT_EQ(At(*s).y, 0);
    EXPECT_FALSE(s->ReceivePassedAction(kPassOther.type, kPassOther.id, nullptr));
    // Equal ids: up wins.
    s->SetDownPassActionID(kPassUp.id);
    Put(*s, 0, -50);
    EXPECT_TRUE(s->ReceivePassedAction(0, kPassUp.id, nullptr));
    EXPECT_EQ(At(*s).y, -40);
    s->SetDownPassActionID(kPassDown.id);
    s->UnregisterPassActions();
    VoActionHandler::Get().SendAction(kPassDown, nullptr);
    EXPECT_EQ(At(*s).y, -40);
}

TEST_F(ScrollerTest, TheActionsOfAnInterfaceFile) {
    ActionSpy spy;
    spy.Watch(kAtZero);
    spy.Watch(kAtMax);
    VoSmartPtr<VoScrollerView> s = Read(
        "{ Size(100,100) ViewToScrollID(CONT) IncAmount(30) Actions { "
        "VoScrollerDownAction { ActionType(SCRL) ActionID(1) } "
        "VoScrollerUpAction { ActionType(SCRL) ActionID(2) } "
        "VoScrollerVerticalAction { ActionType(SCRL) ActionID(3) } "
        "VoSetScrollToMaxAction { ActionType(SCRL) ActionID(4) MaxType(MSET) MaxID(1) } "
        "VoSetScrollToZeroAction { ActionType(SCRL) ActionID(5) ZeroType(ZSET) ZeroID(1) } "
        "VoSetIncAmountAction { ActionType(SCRL) ActionID(6) IncAmount(50) } "
        "VoChangeIncAction { ActionType(SCRL) ActionID(7) } IncAmount(10) "
        "} SubViews { VoView { PaneID(CONT) Size(100,300) } } }");
    auto send = [](int32_t id, VoActionData* data = nullptr) {
        VoActionHandler::Get().SendAction(VoFilePair(Id("SCRL"), id), data);
    };
    send(1);
    EXPECT_EQ(At(*s).y, -30);
    send(2);
    EXPECT_EQ(At(*s).y, 0);
    // A slider's value moves the content; one with its update flag set does not.
    VoSmartPtr<VoFloatActionData> half(new VoFloatActionData(50.0f, false));
    send(3, half.Get());
    EXPECT_EQ(At(*s).y, -100);
    VoSmartPtr<VoFloatActionData> updating(new VoFloatActionData(0.0f, true));
    send(3, updating.Get());
    EXPECT_EQ(At(*s).y, -100);
    send(4);
    EXPECT_EQ(At(*s).y, -200);
    send(5);
    EXPECT_EQ(At(*s).y, 0);
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_FLOAT_EQ(dynamic_cast<VoFloatActionData*>(spy.seen[0].data.Get())->GetValue(), 100.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<VoFloatActionData*>(spy.seen[1].data.Get())->GetValue(), 0.0f);
    send(6);
    EXPECT_EQ(s->GetIncAmount(), 50);
    send(7);
    EXPECT_EQ(s->GetIncAmount(), 10);
    // Made in code and never read, the change action does nothing.
    VoSmartPtr<VoChangeIncAction> unread(new VoChangeIncAction());
    unread->SetTarget(s.Get());
    unread->Execute(nullptr, 0, 0, nullptr);
    EXPECT_EQ(s->GetIncAmount(), 10);
}

// A scroll bar's slider shares the pair the scroller reports its position on: the report moves the slider,
// never the scroller (a step of 30 over a range of 51 reads back as 29.99998 and would land at -29); a
// drag from elsewhere does. Rewinding goes back to the start and reports 0 %.
TEST_F(ScrollerTest, ItsOwnReportToItsScrollBarDoesNotMoveItAndARewindReportsTheStart) {
    ActionSpy spy;
    spy.Watch(kScrollBar);
    VoSmartPtr<VoScrollerView> s = Read(
        "{ Size(100,100) ViewToScrollID(CONT) IncAmount(30) VertValType(SBAR) VertValID(3) Actions { "
        "VoScrollerDownAction { ActionType(SCRL) ActionID(2) } "
        "VoScrollerVerticalAction { ActionType(SBAR) ActionID(3) } "
        "} SubViews { VoView { PaneID(CONT) Size(100,151) } } }");
    VoActionHandler::Get().SendAction(kScrollDown, nullptr);
    EXPECT_EQ(At(*s).y, -30);
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_NEAR(dynamic_cast<VoFloatActionData*>(spy.seen[0].data.Get())->GetValue(), 3000.0f / 51.0f, 1e-3);
    VoSmartPtr<VoFloatActionData> dragged(new VoFloatActionData(100.0f, false));
    VoActionHandler::Get().SendAction(kScrollBar, dragged.Get());
    EXPECT_EQ(At(*s).y, -51);
    s->Rewind();
    EXPECT_EQ(At(*s).y, 0);
    ASSERT_GE(spy.seen.size(), 3u);
    EXPECT_FLOAT_EQ(dynamic_cast<VoFloatActionData*>(spy.seen.back().data.Get())->GetValue(), 0.0f);
}

TEST_F(ScrollerTest, CopiesFindTheirOwnContentAndARemovedContentIsForgotten) {
    VoSmartPtr<VoScrollerView> s = Scroller(100, 300);
    VoSmartPtr<VoScrollerView> copy(dynamic_cast<VoScrollerView*>(s->Clone()));
    ASSERT_NE(copy->GetScrolledView(), nullptr);
    EXPECT_TRUE(copy->ContainsView(copy->GetScrolledView()));
    s->RemoveSubView(s->GetScrolledView());
    EXPECT_EQ(s->GetScrolledView(), nullptr);
    EXPECT_FALSE(s->ScrollDown());
}

TEST_F(ScrollerTest, LegacyStreamsCarryTheMembersPositionally) {
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true SCRV 0 0 100 100 0 0 100 \"g\" 0 \"g\" 0 0 0 ClickMask{ } 2 0 "
        "\"g\" 0 ";
    VoSmartPtr<VoScrollerView> s =
        Read(view + "true false CONT DISH 1 ENAH 2 DISV 3 ENAV 4 -7 VVAL 5 HVAL 6 END", 0.9f);
    EXPECT_TRUE(s->IsHorizontal());
    EXPECT_FALSE(s->IsVertical());
    EXPECT_EQ(s->GetViewToScrollID(), Id("CONT"));
    EXPECT_EQ(s->GetIncAmount(), -7);
}

TEST_F(ScrollerTest, TheAutomaticScrollerRollsOnIdleAndStartsAgainAtTheTop) {
    VoSmartPtr<VoAutomaticScroller> s = Scroller<VoAutomaticScroller>(100, 300, "IncAmount(30)");
    auto listed = [&] {
        for (const auto& v : VoView::IdleList())
            if (v.Get() == s.Get()) return true;
        return false;
    };
    // Made, it does not idle (the list's reference would keep it); attached, it does.
    EXPECT_FALSE(listed());
    s->OnAttached();
    EXPECT_TRUE(listed());
    s->DetachFromParent();
    EXPECT_FALSE(listed());
    uint32_t tick = 1;
    // At -180 one more step would show space below the content: back to the top instead.
    const int expected[] = {-30, -60, -90, -120, -150, -180, 0, -30};
    for (int y : expected) {
        s->OnIdle(tick);
        EXPECT_EQ(At(*s).y, y);
    }
    // Content not taller than the scroller: back at 0 on every call, no percent sent.
    ActionSpy spy;
    spy.Watch(kLowPercent);
    VoSmartPtr<VoAutomaticScroller> low =
        Scroller<VoAutomaticScroller>(100, 60, "VertValType(VVAL) VertValID(1)");
    Put(*low, 0, -5);
    low->OnIdle(tick);
    EXPECT_EQ(At(*low).y, 0);
    EXPECT_TRUE(spy.seen.empty());
    s->StopIdle();
    low->StopIdle();
}

}  // namespace
