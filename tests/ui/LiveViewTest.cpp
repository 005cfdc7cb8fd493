// Live views under an open window: the tool-tip clock driven by injected mouse moves and the frozen tick
// clock, the post-attach call, the idle pass over views that leave the list while they are called, and
// the window and root frames.
#include <gtest/gtest.h>

#include "ActionRecorder.h"
#include "WindowTestSupport.h"
#include "core/idle/VoIdleItem.h"
#include "ui/controls/VoCtrl.h"
#include "ui/messages/UiMessages.h"
#include "ui/views/VoViewNoEnableCheck.h"

using namespace ui_test;

namespace {

// Counts its view's post-attach calls.
struct PostCounter : VoBehavior {
    VO_BEHAVIOR_CLASS(PostCounter)
    bool OnPost() override {
        ++posts;
        return false;
    }
    int posts = 0;
};

class LiveViewTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Far from tick 0, so that a view's first tool-tip call is due at once.
        os::testing::AdvanceTickCount(100000);
        app_ = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(300,200) MinWindowSize(10,10) }");
        app_->Show(true);
        os::testing::PumpMessages();
        Globals().GetStringTable().Add(Id("STR1"), "Short");
        Globals().GetStringTable().Add(Id("STR2"), "Detail");
        Globals().GetTextLinks().Add(Id("TIP1"), Id("STR1"), Id("STR2"), 0);
        Globals().GetTextLinks().Add(Id("TIP2"), Id("STR1"), 0, 0);
    }
    void TearDown() override {
        app_ = nullptr;
        WindowFixture::TearDown();
    }

    void ToolTips(bool on) {
        auto* pref = new VoBoolPreferenceObj();
        pref->SetValue(on);
        SetPreference("ToTp", pref);
    }
    // A 60 x 30 view at (20, 10) of the application window, with the tip id.
    VoSmartPtr<VoView> TipView(const char* table) {
        VoSmartPtr<VoView> v(new VoView(nullptr, CP_Rect(20, 10, 80, 40)));
        v->SetTableID(table ? Id(table) : 0);
        app_->AddSubView(v);
        return v;
    }
    // The clock moves on by the ticks, no pass.
    static void Advance(uint32_t ticks) {
        const uint32_t target = CurrentTick() + ticks;
        os::testing::AdvanceTickCount(static_cast<os::DWORD>((ticks > 1 ? ticks - 1 : 0) * 16));
        while (CurrentTick() < target)
            os::testing::AdvanceTickCount(1);
    }
    // The clock moves on by exactly one tick, then one idle pass runs.
    void Pass() {
        const uint32_t t = CurrentTick();
        while (CurrentTick() == t)
            os::testing::AdvanceTickCount(1);
        app_->ProcessIdle();
    }

    VoSmartPtr<VOAppWindow> app_;
};

// --- tool tips

TEST_F(LiveViewTest, TheShortTipComesAtTheFirstDueCallAfter90TicksAndTheLongOneAtTheNext) {
    struct Case {
        const char* table;
        std::string longTip;  // as the recorder shows it
    };
    for (const Case& c : {Case{"TIP1", "2 Short: Detail @79,10"}, Case{"TIP2", "1 Short @79,10"}}) {
        SCOPED_TRACE(c.table);
        ToolTips(true);
        VoSmartPtr<VoView> v = TipView(c.table);
        ActionRecorder tips({tooltip_msg::kShow, help_msg::kShow});
        Move(*app_, 30, 20);
        ASSERT_EQ(tips.Lines(), std::vector<std::string>{std::string("HELP 4: ") + c.table});
        tips.Clear();
        // Pass 0 starts the clock; passes come one tick apart.
        std::vector<std::pair<int, std::string>> shown;
        for (int pass = 0; pass <= 200; ++pass) {
            Pass();
            for (const ActionRecord& r : tips.Records())
                shown.emplace_back(pass, r.value);
            tips.Clear();
        }
        const std::vector<std::pair<int, std::string>> expected{{91, "1 Short @79,10"}, {182, c.longTip}};
        EXPECT_EQ(shown, expected);
        Move(*app_, 250, 150);
        app_->RemoveSubView(v.Get());
    }
}

TEST_F(LiveViewTest, APressHidesTheTipOnceOrTwiceAndToolTipsOffPostOnlyTheHelp) {
    struct Case {
        bool toolTips;
        const char* table;
        size_t hidesOnPress;
    };
    for (const Case& c : {Case{true, "TIP1", 2}, Case{true, nullptr, 1}, Case{false, "TIP1", 2}}) {
        SCOPED_TRACE(std::to_string(c.toolTips) + (c.table ? c.table : "-"));
        ToolTips(c.toolTips);
        VoSmartPtr<VoView> v = TipView(c.table);
        ActionRecorder rec({tooltip_msg::kShow, tooltip_msg::kHide, help_msg::kShow});
        Move(*app_, 30, 20);
        EXPECT_EQ(rec.Count(help_msg::kShow), 1u);
        EXPECT_EQ(VoView::ToolTipList().size(), c.toolTips && c.table ? 1u : 0u);
        for (int pass = 0; pass < 400; ++pass)
            Pass();
        EXPECT_EQ(rec.Count(tooltip_msg::kShow), c.toolTips && c.table ? 2u : 0u);
        Press(*app_, 30, 20, true);
        EXPECT_EQ(rec.Count(tooltip_msg::kHide), c.hidesOnPress);
        Press(*app_, 30, 20, false);
        for (const ActionRecord& r : rec.Records(tooltip_msg::kHide)) {
            EXPECT_EQ(r.payload, "VoInt32ActionData");
            EXPECT_EQ(r.value, "0");
            EXPECT_TRUE(r.update);
            EXPECT_EQ(r.sender, nullptr);
        }
        Move(*app_, 250, 150);
        app_->RemoveSubView(v.Get());
    }
}

TEST_F(LiveViewTest, AHoverExpiresAfter50000TicksAndAHideArmsTheLongTip) {
    ToolTips(true);
    VoSmartPtr<VoView> v = TipView("TIP1");
    v->SetToolTipIdle(0);  // due at every new tick
    ActionRecorder tips({tooltip_msg::kShow});
    Move(*app_, 30, 20);
    Pass();  // the clock starts
    Advance(85);
    Pass();  // elapsed 86: short
    Advance(100);
    Pass();  // elapsed 187: long
    EXPECT_EQ(tips.Lines(),
              (std::vector<std::string>{"TTIP 1: 1 Short @79,10", "TTIP 1: 2 Short: Detail @79,10"}));
    Advance(50000);
    Pass();  // expired
    Advance(10);
    Pass();
    EXPECT_EQ(tips.Count(tooltip_msg::kShow), 2u);
    // Leaving hides the tip and arms the long one: a later hover whose first check comes after 180
    // ticks goes straight to it.
    Move(*app_, 250, 150);
    Move(*app_, 30, 20);
    Pass();
    Advance(200);
    Pass();
    ASSERT_EQ(tips.Count(tooltip_msg::kShow), 3u);
    EXPECT_EQ(tips.Records().back().value, "2 Short: Detail @79,10");
    Move(*app_, 250, 150);
}

TEST_F(LiveViewTest, AFirstCheckAfter180TicksShowsNothingUntilAHideArmsTheLongTip) {
    ToolTips(true);
    VoSmartPtr<VoView> v = TipView("TIP1");
    v->SetToolTipIdle(0);
    ActionRecorder tips({tooltip_msg::kShow});
    Move(*app_, 30, 20);
    Pass();
    Advance(200);
    Pass();
    Pass();
    EXPECT_EQ(tips.Count(tooltip_msg::kShow), 0u);
    Move(*app_, 250, 150);
}

TEST_F(LiveViewTest, ADisabledControlShowsItsTipOnlyInsideAViewWithoutTheEnableCheck) {
    ToolTips(true);
    for (bool noCheck : {true, false}) {
        SCOPED_TRACE(noCheck);
        VoSmartPtr<VoView> box(noCheck ? new VoViewNoEnableCheck(nullptr, CP_Rect(10, 10, 110, 60))
                                       : new VoView(nullptr, CP_Rect(10, 10, 110, 60)));
        app_->AddSubView(box);
        auto* ctrl = new VoCtrl(box.Get(), CP_Rect(10, 10, 70, 40));
        ctrl->Release();
        ctrl->SetTableID(Id("TIP1"));
        ctrl->Disable();
        ActionRecorder rec({tooltip_msg::kShow, help_msg::kShow});
        Move(*app_, 40, 30);
        for (int pass = 0; pass <= 91; ++pass)
            Pass();
        EXPECT_EQ(ctrl->GetCtrlState(), noCheck ? kVoCtrlHover : kVoCtrlNormal);
        EXPECT_EQ(rec.Count(tooltip_msg::kShow), noCheck ? 1u : 0u);
        EXPECT_EQ(rec.Records(help_msg::kShow).at(0).value, noCheck ? "TIP1" : "DEF ");
        Move(*app_, 250, 150);
        app_->RemoveSubView(box.Get());
    }
}

// --- attachment

TEST_F(LiveViewTest, APostAttachCallComesOnlyOnceTheTreeHangsUnderAnOpenWindow) {
    VoSmartPtr<VoView> top(new VoView(nullptr, CP_Rect(0, 0, 50, 50)));
    VoSmartPtr<VoView> child(new VoView(nullptr, CP_Rect(5, 5, 20, 20)));
    VoSmartPtr<PostCounter> counter(new PostCounter());
    child->AddBehavior(VoSmartPtr<VoBehavior>(counter));
    top->AddSubView(child);
    Pass();
    Pass();
    EXPECT_EQ(counter->posts, 0);
    EXPECT_FALSE(child->IsAttached());
    app_->AddSubView(top);
    EXPECT_TRUE(child->IsAttached());  // the location step reached the subtree
    app_->ProcessIdle();               // same tick: not yet
    EXPECT_EQ(counter->posts, 0);
    Pass();
    EXPECT_EQ(counter->posts, 1);
    Pass();
    EXPECT_EQ(counter->posts, 1);
    app_->RemoveSubView(top.Get());
}

// A panel switch takes a panel out before the next idle pass: the pending call must neither keep it nor
// reach it.
TEST_F(LiveViewTest, AViewTakenOutBeforeItsPostAttachCallGetsNoneAndIsNotKept) {
    VoSmartPtr<VoView> top(new VoView(nullptr, CP_Rect(0, 0, 50, 50)));
    VoSmartPtr<PostCounter> counter(new PostCounter());
    top->AddBehavior(VoSmartPtr<VoBehavior>(counter));
    const size_t queued = Globals().GetIdleList().Size();
    app_->AddSubView(top);
    EXPECT_EQ(Globals().GetIdleList().Size(), queued + 1);
    app_->RemoveSubView(top.Get());
    EXPECT_EQ(Globals().GetIdleList().Size(), queued);
    EXPECT_EQ(top->GetRefCount(), 1u);  // this test's only
    Pass();
    EXPECT_EQ(counter->posts, 0);

    // Put back, it is called once, as a view attached for the first time; attached twice before the pass,
    // still once.
    app_->AddSubView(top);
    top->AttachToParent(app_.Get());
    Pass();
    Pass();
    EXPECT_EQ(counter->posts, 1);
    app_->RemoveSubView(top.Get());
    EXPECT_EQ(top->GetRefCount(), 1u);
}

// --- the idle pass

TEST_F(LiveViewTest, AViewLeavingTheIdleListInItsOwnCallIsNotFreedWhileInUse) {
    bool firstGone = false, secondGone = false;
    struct Idler : RecordingView {
        Idler(bool& gone) : RecordingView(nullptr, "IDLE", CP_Rect(0, 0, 10, 10)), gone_(gone) {}
        ~Idler() override { gone_ = true; }
        bool& gone_;
    };
    auto* first = new Idler(firstGone);
    auto* second = new Idler(secondGone);
    first->SetIdle(0);
    second->SetIdle(0);
    first->StartIdle();
    second->StartIdle();
    // The lists now hold the only references.
    first->Release();
    second->Release();
    bool secondAliveDuringCall = false, firstAliveAfterStop = false;
    int secondIdles = -1;
    first->onIdle = [&] {
        second->StopIdle();
        first->StopIdle();
        secondAliveDuringCall = !secondGone;
        firstAliveAfterStop = !firstGone;
        secondIdles = second->idles;
    };
    second->onIdle = [&] { ADD_FAILURE() << "left the list before its turn"; };
    Pass();
    EXPECT_TRUE(secondAliveDuringCall);
    EXPECT_TRUE(firstAliveAfterStop);
    EXPECT_EQ(secondIdles, 0);
    // Both go with the pass's own references.
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(secondGone);
    EXPECT_TRUE(VoView::IdleList().empty());
}

// --- frames

TEST_F(LiveViewTest, ClipToBoundsOfARectangleWhollyOutsideIsEmpty) {
    VoSmartPtr<VoView> v(new VoView(nullptr, CP_Rect(0, 0, 40, 30)));
    for (const VoRect& r :
         {VoRect(-20, 5, -1, 10), VoRect(5, -20, 10, -1), VoRect(40, 5, 60, 10), VoRect(5, 30, 10, 50)}) {
        SCOPED_TRACE(std::to_string(r.left) + "," + std::to_string(r.top));
        EXPECT_TRUE(v->ClipToBounds(r).IsEmpty());
    }
    EXPECT_EQ(v->ClipToBounds(VoRect(-5, -5, 100, 100)), VoRect(0, 0, 39, 29));
}

TEST_F(LiveViewTest, WindowFramesEndAtTheSkinnedWindowAndRootFramesAddItsPlace) {
    VoSmartPtr<VoView> win(new VoWin());
    win->SetPosition(VoPoint(200, 100), false);
    win->SetSize(CP_Size(80, 60), false, false);
    app_->AddFloatingWindow(win);
    auto* panel = new VoView(win.Get(), CP_Rect(10, 20, 60, 50));
    panel->Release();  // the window holds it
    auto* leaf = new VoView(panel, CP_Rect(3, 4, 13, 14));
    leaf->Release();
    EXPECT_EQ(leaf->LocalToWindow(VoPoint(1, 2)), VoPoint(14, 26));
    EXPECT_EQ(leaf->LocalToRoot(VoPoint(1, 2)), VoPoint(214, 126));
    EXPECT_EQ(leaf->WindowToLocal(VoPoint(14, 26)), VoPoint(1, 2));
    EXPECT_EQ(leaf->RootToLocal(VoPoint(214, 126)), VoPoint(1, 2));
    EXPECT_EQ(leaf->RectLocalToWindow(VoRect(0, 0, 9, 9)), VoRect(13, 24, 22, 33));
    EXPECT_EQ(leaf->RectWindowToLocal(VoRect(13, 24, 22, 33)), VoRect(0, 0, 9, 9));
    EXPECT_EQ(leaf->GetRootFrame(), VoRect(213, 124, 222, 133));
    // Without a skinned window above, the window frame is the root frame.
    auto* loose = new VoView(app_.Get(), CP_Rect(7, 8, 17, 18));
    loose->Release();
    EXPECT_EQ(loose->LocalToWindow(VoPoint(1, 1)), VoPoint(8, 9));
    app_->RemoveFloatingWindow(win.Get());
}

}  // namespace
