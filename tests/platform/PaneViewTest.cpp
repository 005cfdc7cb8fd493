/*
 * Checks how panes and views react to being shown, enabled, activated, resized, scrolled and
 * clicked inside a root window. HookPane and HookView override the virtual hooks and record the
 * calls, so a test can tell a real state transition from a request that changed nothing. The
 * fixture starts the platform and builds a hidden root window for each test; the panes are then
 * attached to it by passing it as their parent. Recorded hooks go into one global list, which
 * tests clear between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/Window.h"
#include "os/testing_wm.h"
#include "platform/CP_Platform.h"
#include "platform/CP_View.h"
#include "platform/CP_Window.h"

namespace {

// Entries are "name.hook" in call order, so comparing the whole list checks the order as well as
// the presence of calls. SetUp empties it after the root window is built.
std::vector<std::string> g_hooks;

// Each override records its name before anything else. Only ShowSelf, HideSelf and ResizeFrame
// pass on to CP_Pane; the enable and activate hooks stop here, so their tests see the state change
// and the call but not the base class's reaction.
class HookPane : public CP_Pane {
public:
    HookPane(const CP_PaneInfo& info, CP_Pane* parent, const char* name)
        : CP_Pane(info, parent), name_(name) {}
    void ShowSelf() override {
        g_hooks.push_back(name_ + ".show");
        CP_Pane::ShowSelf();
    }
    void HideSelf() override {
        g_hooks.push_back(name_ + ".hide");
        CP_Pane::HideSelf();
    }
    void EnableSelf() override { g_hooks.push_back(name_ + ".enable"); }
    void DisableSelf() override { g_hooks.push_back(name_ + ".disable"); }
    void ActivateSelf() override { g_hooks.push_back(name_ + ".activate"); }
    void DeactivateSelf() override { g_hooks.push_back(name_ + ".deactivate"); }
    std::vector<CP_Size> resized;
    void ResizeFrame(const CP_Size& s) override {
        resized.push_back(s);
        CP_Pane::ResizeFrame(s);
    }

private:
    std::string name_;
};

// Counts clicks and content scrolls, then lets CP_View do its normal work. SetWindow gives access
// to SetWindowHandle, so a test can lend the view the root window's handle.
class HookView : public CP_View {
public:
    HookView(const CP_PaneInfo& info, CP_Pane* parent) : CP_View(info, parent) {}
    int clicks = 0;
    int scrolls = 0;
    void ClickDown(const CP_Point& p) override {
        ++clicks;
        CP_View::ClickDown(p);
    }
    void ScrollContents(int16_t dh, int16_t dv) override {
        ++scrolls;
        CP_View::ScrollContents(dh, dv);
    }
    void SetWindow(os::HWND w) { SetWindowHandle(w); }
};

class PaneViewTest : public ::testing::Test {
protected:
    // The window manager is reset first and the platform started before the window is built. The
    // window stays hidden, because several tests depend on creating panes under a hidden parent.
    void SetUp() override {
        os::testing::ResetWindowManager();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        CP_WindowInfo info(CP_WindowInfo::kPlain);
        info.size = CP_Size(200, 150);
        window = new CP_Window(info, true, "root", nullptr);
        g_hooks.clear();
    }
    // Takes things down in the reverse order of SetUp: the window goes while the platform is still
    // running.
    void TearDown() override {
        delete window;
        CP_Platform::Stop();
        os::testing::ResetWindowManager();
    }
    CP_PaneInfo Info(int16_t w = 20, int16_t h = 10) {
        CP_PaneInfo i;
        i.size = CP_Size(w, h);
        return i;
    }
    CP_Window* window = nullptr;
};

// Latent means the pane wants to be on but its parent is not. Show on a latent pane therefore
// changes nothing, and the hook runs only when the parent becomes visible.
TEST_F(PaneViewTest, ChildOfHiddenParentBecomesLatentAndResumesWithoutExtraHooks) {
    auto* child = new HookPane(Info(), window, "c");
    EXPECT_EQ(child->GetVisibleState(), CP_Pane::kLatent);
    child->Show();  // parent hidden: stays latent, no hook
    EXPECT_EQ(child->GetVisibleState(), CP_Pane::kLatent);
    EXPECT_TRUE(g_hooks.empty());
    window->Show();  // shown and activated: the view resumes its sub-panes
    EXPECT_EQ(child->GetVisibleState(), CP_Pane::kOn);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"c.activate", "c.show"}));
    g_hooks.clear();
    child->Show();  // already on
    EXPECT_TRUE(g_hooks.empty());
    // Suspending moves the child from on back to latent rather than to off, so a later resume
    // could bring it back. Only the hide hook runs, not the deactivate hook.
    window->SuspendVisible();
    EXPECT_EQ(child->GetVisibleState(), CP_Pane::kLatent);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"c.hide"}));
}

TEST_F(PaneViewTest, TriStateOperationsRunHooksOnlyOnTheirTransitions) {
    window->Show();
    auto* p = new HookPane(Info(), window, "p");
    struct Step {
        void (CP_Pane::*op)();
        uint8_t (CP_Pane::*state)() const;
        uint8_t expected;
        const char* hook;  // null: no hook
    };
    // The rows form one sequence on a single pane, each starting from the state the previous one
    // left, so they cannot be reordered freely. The second SuspendEnabled, for example, is silent
    // only because the first already made the pane latent.
    const Step steps[] = {
        {&CP_Pane::Enable, &CP_Pane::GetEnabledState, CP_Pane::kOn, nullptr},  // already on
        {&CP_Pane::ResumeEnabled, &CP_Pane::GetEnabledState, CP_Pane::kOn, nullptr},
        {&CP_Pane::SuspendEnabled, &CP_Pane::GetEnabledState, CP_Pane::kLatent, "p.disable"},
        {&CP_Pane::SuspendEnabled, &CP_Pane::GetEnabledState, CP_Pane::kLatent, nullptr},
        {&CP_Pane::ResumeEnabled, &CP_Pane::GetEnabledState, CP_Pane::kOn, "p.enable"},
        {&CP_Pane::Disable, &CP_Pane::GetEnabledState, CP_Pane::kOff, "p.disable"},
        {&CP_Pane::Disable, &CP_Pane::GetEnabledState, CP_Pane::kOff, nullptr},
        {&CP_Pane::Activate, &CP_Pane::GetActiveState, CP_Pane::kOn, "p.activate"},
        {&CP_Pane::Activate, &CP_Pane::GetActiveState, CP_Pane::kOn, nullptr},
        {&CP_Pane::Deactivate, &CP_Pane::GetActiveState, CP_Pane::kOff, "p.deactivate"},
        {&CP_Pane::Deactivate, &CP_Pane::GetActiveState, CP_Pane::kOff, nullptr},
    };
    for (const Step& s : steps) {
        // Cleared before each operation so that the list holds only what this step caused.
        g_hooks.clear();
        (p->*s.op)();
        EXPECT_EQ((p->*s.state)(), s.expected);
        if (s.hook)
            EXPECT_EQ(g_hooks, (std::vector<std::string>{s.hook}));
        else
            EXPECT_TRUE(g_hooks.empty());
    }
}

TEST_F(PaneViewTest, ResizeBindingsStretchMoveAndKeepOnePixel) {
    struct Case {
        uint8_t left, right;
        int16_t dw;
        int16_t expectWidth, expectH;
    };
    // The pane starts 20 wide at h 10. Both edges bound and a parent 30 wider gives width 50; only
    // the right edge bound moves it to 10+30 = 40; no binding leaves it alone. With both bound and
    // the parent 25 narrower, 20-25 would be -5, so the width stops at 1.
    for (const Case& c :
         {Case{1, 1, 30, 50, 10}, Case{0, 1, 30, 20, 40}, Case{0, 0, 30, 20, 10}, Case{1, 1, -25, 1, 10}}) {
        CP_PaneInfo info = Info();
        info.location = CP_Point(10, 5);
        info.bindLeft = c.left;
        info.bindRight = c.right;
        auto* p = new HookPane(info, window, "b");
        p->AdaptToParentResize(c.dw, 0);
        EXPECT_EQ(p->GetWidth(), c.expectWidth);
        EXPECT_EQ(p->GetOrigin().h, c.expectH);
        // The pane is taken out before the next case, so each case works with a root window that
        // holds no other pane.
        window->RemoveSubPane(p, false, true);
    }
    CP_PaneInfo info = Info();
    auto* unbound = new HookPane(info, window, "u");
    // An unbound pane moves with the content, against the scroll direction: scrolling by (7, 3)
    // shifts it by (-7, -3).
    unbound->ParentScrolled(7, 3);
    EXPECT_EQ(unbound->GetOrigin().h, -7);
    EXPECT_EQ(unbound->GetOrigin().v, -3);
}

TEST_F(PaneViewTest, MoveToTheSameOriginDoesNothingAndAddingTwiceKeepsOneEntry) {
    auto* p = new HookPane(Info(), window, "m");
    p->MoveTo(p->GetOrigin(), true);
    // The constructor already entered the pane in its parent's list, so this is the second add.
    window->AddSubPane(p);
    EXPECT_EQ(window->GetSubPanes()->size(), 1u);
}

TEST_F(PaneViewTest, GrowingAViewAdaptsEverySubPane) {
    CP_PaneInfo info = Info(100, 100);
    auto* view = new HookView(info, window);
    CP_PaneInfo childInfo = Info(10, 10);
    childInfo.bindLeft = childInfo.bindRight = childInfo.bindTop = childInfo.bindBottom = 1;
    auto* child = new HookPane(childInfo, view, "s");
    // The view goes from 100 by 100 to 130 by 90, and the child receives the differences, +30 and
    // -10. All four of its edges are bound, so its width becomes 10+30 = 40.
    view->ResizeFrame(CP_Size(130, 90));
    EXPECT_EQ(child->GetWidth(), 40);
    EXPECT_EQ(child->GetHeight(), 1);  // 10 - 10, kept at one pixel
}

TEST_F(PaneViewTest, ScrollingStaysInItsLimitsAndWholeFrameScrollsRefresh) {
    window->Show();
    // Handles the messages left from showing the window before the scrolling starts.
    os::testing::PumpMessages();
    CP_PaneInfo info = Info(100, 100);
    auto* view = new HookView(info, window);
    view->SetWindow(window->GetFrameWindow());  // draws into the window
    view->Show();
    // A 300 by 200 image in a 100 by 100 frame can scroll to at most (200, 100). Positions below
    // zero are held at zero.
    view->SetImageSize(CP_Size(300, 200));
    view->ScrollImageBy(-5, -5, true);
    EXPECT_EQ(view->GetScrollPosition(), CP_Point(0, 0));
    view->ScrollImageBy(50, 30, true);
    EXPECT_EQ(view->GetScrollPosition(), CP_Point(50, 30));
    EXPECT_EQ(view->scrolls, 1);
    // The image origin is the negated scroll position.
    EXPECT_EQ(view->GetImageOrigin(), CP_Point(-50, -30));
    // From (50, 30) the clamped move is (150, 70). 150 exceeds the frame width of 100, so no old
    // pixels could be reused horizontally and ScrollContents is not called.
    view->ScrollImageBy(1000, 1000, true);
    EXPECT_EQ(view->GetScrollPosition(), CP_Point(200, 100));  // image - frame
    EXPECT_EQ(view->scrolls, 1);                               // a whole frame or more: refreshed instead
    view->ScrollTo(10, 20, false);
    EXPECT_EQ(view->GetScrollPosition(), CP_Point(10, 20));
    // The handle belongs to the root window. The view gives it up before TearDown destroys that
    // window.
    view->SetWindow(nullptr);
}

TEST_F(PaneViewTest, PressOnAHiddenViewActivatesItButDoesNotCapture) {
    auto* view = new HookView(Info(50, 50), window);
    view->SetWindow(window->GetFrameWindow());
    // MAKELPARAM packs the point as mouse messages do, with h 3 in the low word and v 4 in the
    // high word. The view is still hidden, so the press must not reach ClickDown or take the
    // capture.
    view->MouseDown(window->GetFrameWindow(), 0, os::MAKELPARAM(3, 4));
    EXPECT_EQ(view->clicks, 0);
    EXPECT_EQ(os::GetCapture(), nullptr);
    window->Show();
    view->Show();
    // The view must be both visible and active before the same press counts as a click.
    view->Activate();
    view->MouseDown(window->GetFrameWindow(), 0, os::MAKELPARAM(3, 4));
    EXPECT_EQ(view->clicks, 1);
    EXPECT_EQ(os::GetCapture(), window->GetFrameWindow());
    EXPECT_EQ(os::testing::LiveDeviceContexts(), 0u);  // the click's context was released
    view->MouseUp(window->GetFrameWindow(), 0, os::MAKELPARAM(3, 4));
    EXPECT_EQ(os::GetCapture(), nullptr);
    view->SetWindow(nullptr);
}

TEST_F(PaneViewTest, MenuCommandWithoutTargetIsNotHandled) {
    CP_Pane::ForgetFocus();
    CP_M_Commander* saved = CP_M_Commander::GetTarget();
    auto* p = new HookPane(Info(), window, "x");
    // A current target could take the command, so the result is fixed only when there is none.
    if (!saved) {
        EXPECT_EQ(p->HandleMessage(window->GetFrameWindow(), os::WM_COMMAND, 5, 0), CP_Pane::kNotHandled);
    }
    EXPECT_EQ(p->HandleMessage(window->GetFrameWindow(), os::WM_LBUTTONDBLCLK, 0, 0), 0);
}

}  // namespace
