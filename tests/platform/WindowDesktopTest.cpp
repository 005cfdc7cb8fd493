/*
 * Runs windows, the desktop, the application, drawing and dialogs together on a simulated window
 * manager. The fixture starts the platform and an application object that acts as the first
 * command target; tests then create windows, send them system messages and check the object state,
 * the commander chain or the painted pixels. TestWindow records what reaches its virtual methods.
 * Dialog answers have to be scripted before the call that opens the dialog. Messages that are
 * posted rather than sent take effect only when the test pumps them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "os/CommonDialogs.h"
#include "os/Gdi.h"
#include "os/Input.h"
#include "os/MessageBox.h"
#include "os/Window.h"
#include "os/testing.h"
#include "os/testing_dialogs.h"
#include "os/testing_wm.h"
#include "platform/CP_Alerts.h"
#include "platform/CP_Application.h"
#include "platform/CP_Cursor.h"
#include "platform/CP_Desktop.h"
#include "platform/CP_PickColor.h"
#include "platform/CP_Platform.h"
#include "platform/CP_ST_DCCanvas.h"
#include "platform/CP_Window.h"

namespace {

// Counts close attempts and resizes; may refuse to close.
class TestWindow : public CP_Window {
public:
    TestWindow(const CP_WindowInfo& info, CP_M_Commander* super) : CP_Window(info, true, "test", super) {}
    // The counter is static because it must outlive the windows it counts. SetUp puts it back to
    // 0.
    ~TestWindow() override { ++destroyed; }
    bool AttemptClose() override {
        // The attempt is counted before a refusal is considered, so refused closes show up as
        // well.
        ++closes;
        if (refuse) return false;
        return CP_Window::AttemptClose();
    }
    int32_t Resized(int16_t w, int16_t h) override {
        sizes.emplace_back(w, h);
        return CP_Window::Resized(w, h);
    }
    int closes = 0;
    bool refuse = false;
    std::vector<std::pair<int, int>> sizes;
    static inline int destroyed = 0;
};

// Being both a pane and a commander, it can sit inside a window and also be the command target.
// The pane parent and the super commander are passed separately and need not be the same object.
class CommanderPane : public CP_View, public CP_M_Commander {
public:
    CommanderPane(const CP_PaneInfo& info, CP_Pane* parent, CP_M_Commander* super)
        : CP_View(info, parent), CP_M_Commander(super) {}
};

class WindowDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        os::testing::ResetWindowManager();
        os::testing::ClearMessageBoxes();
        // The platform must be running before the application object is built. That object then
        // becomes the target, so commands have somewhere to end up.
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        app = new CP_Application();
        app->SwitchTarget(app);
        TestWindow::destroyed = 0;
    }
    void TearDown() override {
        // Windows still open are released by Stop while the application they refer to exists. A
        // test that deletes the application itself must set app to null, because deleting a null
        // pointer does nothing.
        CP_Platform::Stop();
        delete app;
        os::testing::ResetWindowManager();
        os::testing::ClearMessageBoxes();
        os::testing::ClearDialogs();
    }
    // Passing false for withSuper leaves the window without a super commander, which changes what
    // closing it does. The default placement 0 is used by the tests that do not check the window's
    // position.
    TestWindow* Make(uint8_t kind = CP_WindowInfo::kDocument, int16_t placement = 0,
                     CP_Size size = CP_Size(200, 100), bool withSuper = true) {
        CP_WindowInfo info(kind);
        info.size = size;
        info.location = CP_Point(5, 6);
        info.placement = placement;
        return new TestWindow(info, withSuper ? app : nullptr);
    }
    CP_Application* app = nullptr;
};

TEST_F(WindowDesktopTest, CloseBoxSystemMenuAndCommandThreeAllReachAttemptClose) {
    TestWindow* w = Make();
    // Without this the first accepted close could destroy the window, and the two that follow
    // would use a dead object.
    w->SetDeleteOnClose(false);
    w->Show();
    os::HWND h = w->GetFrameWindow();
    os::SendMessageA(h, os::WM_CLOSE, 0, 0);
    os::SendMessageA(h, os::WM_SYSCOMMAND, os::SC_CLOSE, 0);
    // Command 3 is the close command; it must take the same route as the two system messages
    // above.
    w->ObeyCommand(3);
    EXPECT_EQ(w->closes, 3);
    delete w;
    EXPECT_FALSE(os::IsWindow(h));  // the window goes with its object
}

// A window still open when the application object goes (a floating browser window at the program's end)
// is taken down by the desktop afterwards: it must not hand its duty to the application that is gone.
TEST_F(WindowDesktopTest, AWindowOutlivingTheApplicationGoesWithoutReachingIt) {
    TestWindow* w = Make();
    w->Show();
    w->SwitchTarget(w);
    EXPECT_EQ(w->GetSuperCommander(), app);
    delete app;
    app = nullptr;
    // Deleting the application must also clear the link held by its subordinate window, or the
    // window's destruction below would follow a dangling pointer.
    EXPECT_EQ(w->GetSuperCommander(), nullptr);
    CP_Platform::Stop();  // releases the window
    EXPECT_EQ(TestWindow::destroyed, 1);
    // The window was the target when it was destroyed, so the target must be cleared along with
    // it.
    EXPECT_EQ(CP_M_Commander::GetTarget(), nullptr);
}

TEST_F(WindowDesktopTest, WindowWithoutSuperCommanderAgreesAndStays) {
    TestWindow* w = Make(CP_WindowInfo::kDocument, 0, CP_Size(200, 100), false);
    // Agreeing to close and being destroyed are separate: with no super commander to carry out the
    // close, the window stays and its creator has to delete it.
    EXPECT_TRUE(w->AttemptClose());
    EXPECT_EQ(TestWindow::destroyed, 0);
    delete w;
}

TEST_F(WindowDesktopTest, MinimisedSizeGivesNoResizedAndSizingClampsToTheLimits) {
    TestWindow* w = Make();
    w->Show();
    // Drops the sizes recorded while the window was being shown, so that only the changes below
    // count.
    w->sizes.clear();
    os::ShowWindow(w->GetFrameWindow(), os::SW_MINIMIZE);
    EXPECT_TRUE(w->sizes.empty());
    os::MoveWindow(w->GetFrameWindow(), 0, 0, 300, 120, os::TRUE);
    ASSERT_EQ(w->sizes.size(), 1u);
    EXPECT_EQ(w->sizes[0], std::make_pair(300, 120));
    EXPECT_EQ(w->GetWidth(), 300);
    w->SetSizeLimits(CP_Size(80, 60), CP_Size(400, 300), false);
    struct Case {
        os::RECT drag;
        os::LONG right, bottom;
    };
    // The limits are 80 by 60 up to 400 by 300, and the left and top edges stay put. A 10 by 10
    // drag at (10, 10) grows to right 10+80 = 90 and bottom 10+60 = 70; 900 by 700 shrinks to 400
    // by 300; 100 by 100 already fits and is unchanged.
    for (const Case& c : {Case{{10, 10, 20, 20}, 90, 70}, Case{{0, 0, 900, 700}, 400, 300},
                          Case{{0, 0, 100, 100}, 100, 100}}) {
        os::RECT r = c.drag;
        // WM_SIZING carries a pointer to the rectangle, which the window edits in place. The
        // result 1 tells the system that the message was processed.
        EXPECT_EQ(os::SendMessageA(w->GetFrameWindow(), os::WM_SIZING, 0, reinterpret_cast<os::LPARAM>(&r)),
                  1);
        EXPECT_EQ(r.right, c.right);
        EXPECT_EQ(r.bottom, c.bottom);
    }
    // A size outside new limits is clamped at once.
    w->SetSizeLimits(CP_Size(50, 130), CP_Size(250, 200), false);
    // The window was 300 by 120: its width is cut to the new maximum of 250 and its height raised
    // to the new minimum of 130.
    EXPECT_EQ(w->GetWidth(), 250);
    EXPECT_EQ(w->GetHeight(), 130);
    delete w;
}

TEST_F(WindowDesktopTest, ReactivationRestoresTheSubPaneTarget) {
    TestWindow* a = Make();
    CP_PaneInfo info;
    info.size = CP_Size(10, 10);
    // The window is both the pane's parent and its super commander, which ties the pane to it in
    // the view tree and in the command chain.
    auto* sub = new CommanderPane(info, a, a);
    a->Show();
    sub->SwitchTarget(sub);
    TestWindow* b = Make();
    b->Show();  // a is deactivated
    // On losing activation the window remembers which of its commanders was the target and gives
    // the target up. The cast picks the commander base, since the pane also derives from CP_View.
    EXPECT_EQ(a->GetSavedTarget(), static_cast<CP_M_Commander*>(sub));
    EXPECT_NE(CP_M_Commander::GetTarget(), static_cast<CP_M_Commander*>(sub));
    // Activating the first window again must bring back the remembered pane, not just make the
    // window itself the target.
    os::SetActiveWindow(a->GetFrameWindow());
    EXPECT_EQ(CP_M_Commander::GetTarget(), static_cast<CP_M_Commander*>(sub));
    delete b;
    delete a;
}

TEST_F(WindowDesktopTest, CascadeRestartsAndCentredPlacements) {
    TestWindow* a = Make(CP_WindowInfo::kDocument, 2);
    TestWindow* b = Make(CP_WindowInfo::kDocument, 2);
    // Placement 2 steps cascaded windows by 16 in each direction: the first lies at 16, the second
    // at 32. Once both are gone, the next one starts again at 16.
    EXPECT_EQ(a->GetWindowRectangle().left, 16);
    EXPECT_EQ(b->GetWindowRectangle().top, 32);
    delete a;
    delete b;
    TestWindow* c = Make(CP_WindowInfo::kDocument, 2);
    EXPECT_EQ(c->GetWindowRectangle().left, 16);
    delete c;
    struct Case {
        int16_t placement, width, height;
        int16_t left, top;
    };
    // The numbers fit a desktop of 1280 by 1024. Both placements centre horizontally: (1280-280)/2
    // = 500. Placement 4 also centres vertically, (1024-124)/2 = 450, while placement 3 puts a
    // third of the free height above, 900/3 = 300. For a window larger than the desktop the same
    // sums go negative: (1280-1500)/2 = -110, -76/2 = -38, and -76/3 is cut to -25.
    for (const Case& k : {Case{3, 280, 124, 500, 300}, Case{4, 280, 124, 500, 450},
                          Case{4, 1500, 1100, -110, -38}, Case{3, 1500, 1100, -110, -25}}) {
        TestWindow* w = Make(CP_WindowInfo::kPlain, k.placement, CP_Size(k.width, k.height));
        CP_Rect r = w->GetWindowRectangle();
        EXPECT_EQ(r.left, k.left) << k.placement;
        EXPECT_EQ(r.top, k.top) << k.placement;
        delete w;
    }
}

TEST_F(WindowDesktopTest, QuitClosesEveryDocumentWindowOrKeepsRunning) {
    TestWindow* a = Make();
    TestWindow* b = Make();
    TestWindow* plain = Make(CP_WindowInfo::kPlain);
    b->refuse = true;
    // Quitting asks the document windows in turn and stops at a refusal. Windows that have already
    // agreed stay closed, so a failed quit is not undone; after this call the pointer a must not
    // be used.
    EXPECT_FALSE(app->AttemptQuit());
    EXPECT_FALSE(app->IsQuitting());
    EXPECT_EQ(CP_Desktop::Get()->GetDocumentWindows().size(), 1u);  // a closed, b refused
    b->refuse = false;
    // Command 9 is the quit command, and 1 reports it as handled. With the refusal lifted, the
    // remaining document window closes too.
    EXPECT_EQ(app->ObeyCommand(9), 1);
    EXPECT_TRUE(app->IsQuitting());
    // Only the two document windows were destroyed. The plain one is not asked, so the test
    // deletes it itself.
    EXPECT_EQ(TestWindow::destroyed, 2);
    (void)a;
    delete plain;
}

TEST_F(WindowDesktopTest, UnknownHandlesAndDroppedFiles) {
    EXPECT_EQ(CP_Desktop::Get()->FindPlatformWindow(reinterpret_cast<os::HWND>(0x7777)), nullptr);
    struct DropWindow : TestWindow {
        using TestWindow::TestWindow;
        std::vector<std::string> dropped;
        void OpenDroppedFile(const CP_FileSpec& spec) override { dropped.push_back(spec.GetName()); }
    };
    CP_WindowInfo info(CP_WindowInfo::kDocument);
    info.size = CP_Size(100, 100);
    // The extended style makes the window a drop target.
    info.exStyle |= os::WS_EX_ACCEPTFILES;
    auto* w = new DropWindow(info, app);
    w->Show();
    // A single drop with two files leads to one OpenDroppedFile call per file, in the order of the
    // list. The calls are checked only after the messages have been pumped.
    os::input::DropFiles(w->GetFrameWindow(), 5, 5, {"C:\\tmp\\a.png", "C:\\tmp\\b.jpg"});
    os::testing::PumpMessages();
    EXPECT_EQ(w->dropped, (std::vector<std::string>{"a.png", "b.jpg"}));
    delete w;
}

TEST_F(WindowDesktopTest, PaintingFillsTheSurfaceWithTheBackground) {
    TestWindow* plain = Make(CP_WindowInfo::kPlain, 0, CP_Size(40, 30));
    TestWindow* doc = Make(CP_WindowInfo::kDocument, 0, CP_Size(40, 30));
    plain->Show();
    doc->Show();
    os::testing::PumpMessages();
    // For a 40 by 30 window, (39, 29) is the last pixel, so the fill has to reach the far corner.
    // A plain window starts with the button face colour, a document with the window colour.
    EXPECT_EQ(os::testing::SurfacePixel(plain->GetFrameWindow(), 39, 29), os::GetSysColor(os::COLOR_BTNFACE));
    EXPECT_EQ(os::testing::SurfacePixel(doc->GetFrameWindow(), 0, 0), os::GetSysColor(os::COLOR_WINDOW));
    plain->SetBackgroundColor(CP_RGBColor(os::RGB(10, 200, 30)));
    // The new colour appears only after a refresh has requested a repaint and the pump has
    // delivered it.
    plain->Refresh();
    os::testing::PumpMessages();
    EXPECT_EQ(os::testing::SurfacePixel(plain->GetFrameWindow(), 20, 15), os::RGB(10, 200, 30));
    delete plain;
    delete doc;
}

TEST_F(WindowDesktopTest, FocusOnAScrolledViewSetsTheOrigin) {
    TestWindow* w = Make(CP_WindowInfo::kPlain, 0, CP_Size(100, 100));
    w->Show();
    w->SetImageSize(CP_Size(400, 400));
    w->ScrollTo(30, 40, false);
    size_t before = os::testing::LiveDeviceContexts();
    {
        // Holds one device context for the length of the block. The counts before, inside and
        // after show that it is released when the block ends.
        CP_ST_DCCanvas scoped(w);
        EXPECT_EQ(os::testing::LiveDeviceContexts(), before + 1);
        // Forgetting the focus first keeps FocusDraw from relying on an earlier one, so the origin
        // has to be set now.
        CP_Pane::ForgetFocus();
        w->FocusDraw(nullptr);
        os::POINT origin;
        os::GetWindowOrgEx(scoped.GetDC(), &origin);
        EXPECT_EQ(origin.x, 30);
        EXPECT_EQ(origin.y, 40);
        // Drawing in content coordinates lands at the scrolled place.
        w->GetCanvas()->SetPixelColor(CP_RGBColor(os::RGB(255, 0, 0)), 31, 42);
    }
    EXPECT_EQ(os::testing::LiveDeviceContexts(), before);
    // Content point (31, 42) less the scroll offset (30, 40) is surface point (1, 2).
    EXPECT_EQ(os::testing::SurfacePixel(w->GetFrameWindow(), 1, 2), os::RGB(255, 0, 0));
    delete w;
}

TEST_F(WindowDesktopTest, ColoursConvertWithTheByteTimes256Rule) {
    CP_RGBColor c(os::RGB(255, 128, 0));
    // Each 8-bit part is multiplied by 256: 255 becomes 65280 and 128 becomes 32768. The way back
    // must restore the exact bytes.
    EXPECT_EQ(c, CP_RGBColor(65280, 32768, 0));
    EXPECT_EQ(c.ToColorRef() & 0x00FFFFFF, os::RGB(255, 128, 0));
    // The converted value carries 2 in its top byte, the form the Win32 PALETTERGB macro produces.
    // Code that compares it with a plain RGB value must mask that byte off, as the line above
    // does.
    EXPECT_EQ(c.ToColorRef() & 0xFF000000, 0x02000000u);
    CP_Canvas canvas;  // no context: colours are only stored
    canvas.SetForeColor(c);
    EXPECT_EQ(canvas.GetForeColor(), c);
}

TEST_F(WindowDesktopTest, RegionsIntersectAndCopy) {
    CP_Region a(0, 0, 10, 10), b(5, 5, 20, 20);
    // Intersect changes the region it is called on: the overlap runs from (5, 5) to (10, 10). The
    // other region keeps its full extent, so the copy made from it below is 20-5 = 15 wide.
    a.Intersect(b);
    EXPECT_EQ(a.GetBounds(), CP_Rect(5, 5, 10, 10));
    CP_Region c;
    c = b;
    EXPECT_EQ(c.GetWidth(), 15);
    // The largest region spans the whole signed 16-bit coordinate range.
    EXPECT_EQ(CP_Region::Max().GetBounds(), CP_Rect(-32768, -32768, 32767, 32767));
    EXPECT_TRUE(CP_Region::Empty().GetBounds().IsZero());
}

TEST_F(WindowDesktopTest, CursorRestoresTheOneCurrentWhenBuilt) {
    os::HCURSOR cross = os::LoadCursorA(nullptr, os::IDC_CROSS);
    os::SetCursor(cross);
    {
        // The second argument decides what happens at the end of the scope: true puts back the
        // cursor that was current at construction, false leaves the new one in place, as with the
        // arrow below.
        CP_Cursor wait(CP_Cursor::kWait, true);
        EXPECT_EQ(os::GetCursor(), os::LoadCursorA(nullptr, os::IDC_WAIT));
    }
    EXPECT_EQ(os::GetCursor(), cross);
    { CP_Cursor arrow(CP_Cursor::kArrow, false); }
    EXPECT_EQ(os::GetCursor(), os::LoadCursorA(nullptr, os::IDC_ARROW));
}

TEST_F(WindowDesktopTest, AlertsAnswerFromTheScript) {
    struct Case {
        int box;
        int32_t expected;
    };
    for (const Case& c : {Case{os::IDYES, 1}, Case{os::IDNO, 2}, Case{os::IDCANCEL, 3}}) {
        // The answer is queued before each alert. Yes, No and Cancel map to 1, 2 and 3, whatever
        // values the system gives those buttons.
        os::testing::ScriptMessageBoxAnswer(c.box);
        EXPECT_EQ(AskYesNoCancel("Save changes?"), c.expected);
    }
    const auto& shown = os::testing::ShownMessageBoxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "Save changes?");
    EXPECT_EQ(shown[0].flags, os::MB_YESNOCANCEL | os::MB_ICONQUESTION);
    EXPECT_EQ(shown[0].owner, os::GetDesktopWindow());
    os::testing::ScriptMessageBoxAnswer(os::IDCANCEL);
    // Here Cancel gives 2, not 3 as in the three-button question, so the results of the two
    // functions must not be mixed.
    EXPECT_EQ(ShowAlert("Stop", os::MB_OKCANCEL), 2);
    os::testing::ScriptMessageBoxAnswer(os::IDOK);
    EXPECT_EQ(ShowAlert("Fine", os::MB_OK), 1);
}

TEST_F(WindowDesktopTest, PickColorAnswersFromTheScript) {
    os::testing::ScriptColorAnswer(os::RGB(255, 128, 0));
    CP_RGBColor c;
    EXPECT_TRUE(PickColor(c));
    EXPECT_EQ(c, CP_RGBColor(65280, 32768, 0));
    os::testing::ScriptDialogCancel();
    // An unusual colour serves as a marker: a cancelled dialog has to return false and leave the
    // caller's value as it was.
    CP_RGBColor kept(1, 2, 3);
    EXPECT_FALSE(PickColor(kept));
    EXPECT_EQ(kept, CP_RGBColor(1, 2, 3));
    EXPECT_EQ(os::testing::ShownDialogs().back().kind, "color");
}

}  // namespace
