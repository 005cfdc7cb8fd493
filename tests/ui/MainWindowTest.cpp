// The main window on the headless platform: creation and placement from interface text, the written
// members, the saved location, painting from the offscreen image, mouse and key routing, the focus
// chain, idle passes and in-window drags.
#include <gtest/gtest.h>

#include <tuple>

#include "WindowTestSupport.h"
#include "core/settings/VoKeyBinding.h"
#include "os/testing_wm.h"
#include "ui/windows/VoKeyNames.h"

using namespace ui_test;

namespace {

class MainWindowTest : public WindowFixture {
protected:
    // A shown window whose client is w x h at (20, 30), with a small minimum size.
    VoSmartPtr<VOMainWindow> Shown(int w = 200, int h = 120, const std::string& extra = "") {
        VoSmartPtr<VOMainWindow> window =
            ReadWindow("{ Pos(20,30) Size(" + std::to_string(w) + "," + std::to_string(h) +
                       ") MinWindowSize(10,10) " + extra + " }");
        window->Show(true);
        os::testing::PumpMessages();
        return window;
    }
    static VoKeyBinding* Bindings(VoGlobals& g) {
        return dynamic_cast<VoKeyBinding*>(g.FindPreference(Id("KEYB")));
    }
};

// --- creation and placement

TEST_F(MainWindowTest, ReadingCreatesTheWindowWithTheClientOfSizeAndTheDefaultMinimum) {
    VoSmartPtr<VOMainWindow> w = ReadWindow("{ Pos(30,40) Size(900,650) Title(\"Test window\") }");
    ASSERT_TRUE(w->GetFrameWindow());
    EXPECT_EQ(w->GetHostWindow(), w.Get());
    const os::RECT client = ClientRect(*w), outer = WindowRect(*w);
    EXPECT_EQ(client.right, 900);
    EXPECT_EQ(client.bottom, 650);
    EXPECT_EQ(outer.left, 30);
    EXPECT_EQ(outer.top, 40);
    EXPECT_EQ(w->GetPosition(), VoPoint(0, 0));  // the root view sits at the client's origin
    char title[64] = {};
    os::GetWindowTextA(w->GetFrameWindow(), title, sizeof(title));
    EXPECT_STREQ(title, "Test window");
    ASSERT_TRUE(w->GetOffscreenImage());
    EXPECT_EQ(w->GetOffscreenImage()->GetWidth(), 900);
    EXPECT_EQ(At(*w->GetOffscreenImage(), 5, 5), Rgba(255, 255, 255));
    // Interactive sizing stops at 800 x 600.
    os::RECT sizing{30, 40, 330, 240};
    os::SendMessageA(w->GetFrameWindow(), os::WM_SIZING, 8, reinterpret_cast<os::LPARAM>(&sizing));
    EXPECT_EQ(sizing.right - sizing.left, 800);
    EXPECT_EQ(sizing.bottom - sizing.top, 600);
    // Hidden until the shell shows it.
    EXPECT_FALSE(os::IsWindowVisible(w->GetFrameWindow()));
}

TEST_F(MainWindowTest, PlacementCentresFillsOrTakesThePosition) {
    struct Case {
        const char* members;
        int left, top, width, height;
    };
    // The headless work area is 1280 x 1024; halves truncate toward zero.
    for (const Case& c : {Case{"Pos(5,6) Size(900,650)", 5, 6, 900, 650},
                          Case{"Pos(5,6) Size(1283,650) CenterView(Y)", -1, 187, 1283, 650},
                          Case{"Pos(5,6) Size(900,650) CenterView(Y)", 190, 187, 900, 650},
                          Case{"Pos(50,60) Size(900,650) FillScreen(Y)", 0, 0, 1280, 1024},
                          Case{"Pos(5,6) Size(900,650) MacCenter(Y)", 190, 187, 900, 650}}) {
        SCOPED_TRACE(c.members);
        VoSmartPtr<VOMainWindow> w = ReadWindow(std::string("{ ") + c.members + " }");
        const os::RECT r = WindowRect(*w);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        EXPECT_EQ(w->GetWidth(), c.width);
        EXPECT_EQ(w->GetHeight(), c.height);
    }
}

TEST_F(MainWindowTest, TransparentAddsTheStyleBitAndWritesItBack) {
    VoSmartPtr<VOMainWindow> w = ReadWindow("{ Size(900,650) Transparent(Y) WinExtStyleFlags(128) }");
    EXPECT_EQ(os::GetWindowLongA(w->GetFrameWindow(), os::GWL_EXSTYLE) & 0xA0, 0xA0);
    const std::string text = Written(*w);
    EXPECT_NE(text.find("WinExtStyleFlags(160)"), std::string::npos) << text;
    EXPECT_NE(text.find("Transparent(Y)"), std::string::npos) << text;
}

TEST_F(MainWindowTest, EveryWindowMemberRoundTrips) {
    const std::string members =
        "Size(900,650) MacCenter(Y) WinStyleFlags(13565952) WinExtStyleFlags(128) MacStyleFlags(4) "
        "IsZoomable(N) IsGrowable(N) WinPropertyLayer(3) EraseOnUpdate(Y) CenterView(Y) "
        "Title(\"A title\") FillScreen(Y) MinWindowSize(640,480)";
    VoSmartPtr<VOMainWindow> first = ReadWindow("{ " + members + " }");
    const std::string once = Written(*first);
    for (const char* key :
         {"MacCenter(Y)", "WinStyleFlags(13565952)", "WinExtStyleFlags(128)", "MacStyleFlags(4)",
          "IsZoomable(N)", "IsGrowable(N)", "WinPropertyLayer(3)", "EraseOnUpdate(Y)", "CenterView(Y)",
          "Title(\"A title\")", "FillScreen(Y)", "MinWindowSize(640,480)"})
        EXPECT_NE(once.find(key), std::string::npos) << key << " in " << once;
    VoSmartPtr<VOMainWindow> second = ReadWindow(once);
    EXPECT_EQ(Written(*second), once);
    // A window at its defaults writes no window member.
    VoSmartPtr<VOMainWindow> plain(new VOMainWindow());
    const std::string defaults = Written(*plain);
    for (const char* key :
         {"MacCenter", "WinStyleFlags", "MacStyleFlags", "WinPropertyLayer", "MinWindowSize"})
        EXPECT_EQ(defaults.find(key), std::string::npos) << key;
}

TEST_F(MainWindowTest, OpenSaveAndReopenKeepTheClientSizeAndPosition) {
    {
        VoSmartPtr<VOMainWindow> w = ReadWindow("{ PaneID(TWIN) Pos(30,40) Size(900,650) }");
        w->Show(true);
        w->SetPosition(VoPoint(77, 88), false);
        w->SetSize(CP_Size(950, 700), false, false);
        auto* loc = dynamic_cast<VoWindowLocation*>(Globals().FindPreference(Id("TWIN")));
        ASSERT_TRUE(loc);
        EXPECT_EQ(loc->GetFrame(), VoRect(77, 88, 77 + 950, 88 + 700));
        EXPECT_TRUE(loc->IsShown());
    }
    VoSmartPtr<VOMainWindow> again = ReadWindow("{ PaneID(TWIN) Pos(30,40) Size(900,650) }");
    const os::RECT r = WindowRect(*again), client = ClientRect(*again);
    EXPECT_EQ(r.left, 77);
    EXPECT_EQ(r.top, 88);
    EXPECT_EQ(client.right, 950);
    EXPECT_EQ(client.bottom, 700);
    EXPECT_EQ(again->GetWidth(), 950);
    EXPECT_EQ(again->GetHeight(), 700);
    // A window without a "PaneID" stores nothing.
    const size_t before = Globals().Registry().size();
    VoSmartPtr<VOMainWindow> anonymous = Shown();
    anonymous->SaveLocation();
    EXPECT_EQ(Globals().Registry().size(), before);
}

TEST_F(MainWindowTest, LocationIsFlaggedChangedOnlyWhenItDiffers) {
    VoSmartPtr<VOMainWindow> w = Shown(200, 120, "PaneID(LOCW)");
    Globals().ClearDirty();
    w->SaveLocation();
    EXPECT_FALSE(Globals().IsDirty());
    w->SetPosition(VoPoint(60, 70), false);
    EXPECT_TRUE(Globals().IsDirty());
}

TEST_F(MainWindowTest, ResizingTheClientResizesTheRootAndTheOffscreen) {
    VoSmartPtr<VOMainWindow> w = Shown();
    os::input::Resized(w->GetFrameWindow(), 260, 150);
    os::testing::PumpMessages();
    EXPECT_EQ(w->GetWidth(), 260);
    EXPECT_EQ(w->GetHeight(), 150);
    EXPECT_EQ(w->GetOffscreenImage()->GetWidth(), 260);
    EXPECT_EQ(w->GetOffscreenImage()->GetHeight(), 150);
}

// --- painting

// The display resizes the window through these sizes in this order: once grown past them, a window must
// still draw every smaller frame exactly as a window made at that size draws it.
TEST_F(MainWindowTest, EveryResizedFrameEqualsAFrameDrawnFreshAtThatSize) {
    // Distinct pixels in every column show a row copied at the wrong length or a strip left at an old size.
    VoSmartPtr<VoImage> pattern = Solid(7, 5, Rgba(0, 0, 0));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const PxRgbaBytes c = Rgba(uint8_t(30 + 30 * x), uint8_t(40 + 50 * y), uint8_t(200 - 20 * x));
            pattern->SetPixelRgbaBytes(&c, x, y);
        }
    WritePng("Skin/pattern.png", *pattern);
    WritePng("Skin/blue.png", *Solid(2, 2, Rgba(0, 0, 255)));
    LoadSkinFile(
        "Skin/W.iqk",
        "\r\nPAT0 \".\\Skin\\pattern.png\" T T\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
        "BLU0 \".\\Skin\\blue.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\nDone\r\n");
    // A backdrop that stretches, a bar along the bottom and a panel held at the right edge, laid out as
    // their bindings place them in a window of w x h grown from 300 x 200.
    auto children = [](int w, int h) {
        return "SubViews { VoView { PaneID(BACK) Size(" + std::to_string(w) + "," + std::to_string(h) +
               ") Skin(PAT0) DrawType(10) Resize(3) } VoView { PaneID(STAT) Pos(0," + std::to_string(h - 20) +
               ") Size(" + std::to_string(w) +
               ",20) Skin(BLU0) DrawType(2) Resize(9) } VoView { PaneID(SIDE) Pos(" +
               std::to_string(240 + w - 300) + ",10) Size(50," + std::to_string(160 + h - 200) +
               ") Skin(PAT0) DrawType(10) Resize(29) } }";
    };
    auto frame = [](const VOMainWindow& w) {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels = os::testing::CaptureWindow(w.GetFrameWindow(), width, height);
        return std::make_tuple(width, height, pixels);
    };
    VoSmartPtr<VOMainWindow> resized = Shown(300, 200, children(300, 200));
    const std::pair<int, int> sizes[] = {{400, 250}, {140, 90},  {180, 120}, {300, 200}, {301, 200},
                                         {306, 201}, {320, 230}, {329, 230}, {350, 240}, {400, 250}};
    for (const auto& [w, h] : sizes) {
        os::input::Resized(resized->GetFrameWindow(), w, h);
        os::testing::PumpMessages();
        VoSmartPtr<VOMainWindow> fresh = Shown(w, h, children(w, h));
        const auto [rw, rh, rp] = frame(*resized);
        const auto [fw, fh, fp] = frame(*fresh);
        ASSERT_EQ(rw, w);
        ASSERT_EQ(rh, h);
        ASSERT_EQ(fw, w);
        ASSERT_EQ(fh, h);
        size_t differing = 0;
        for (size_t i = 0; i < rp.size(); ++i)
            differing += rp[i] != fp[i];
        EXPECT_EQ(differing, 0u) << "resized to " << w << " x " << h;
        fresh = nullptr;
    }
}

TEST_F(MainWindowTest, AnInvalidationRedrawsAndBlitsExactlyItsRectangleBeforeReturning) {
    WritePng("Skin/red.png", *Solid(2, 2, Rgba(255, 0, 0)));
    WritePng("Skin/blue.png", *Solid(2, 2, Rgba(0, 0, 255)));
    LoadSkinFile(
        "Skin/W.iqk",
        "\r\nRED0 \".\\Skin\\red.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
        "BLU0 \".\\Skin\\blue.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\nDone\r\n");
    VoSmartPtr<VOMainWindow> w =
        Shown(100, 60, "SubViews { VoView { PaneID(FILL) Size(100,60) Skin(RED0) DrawType(10) } }");
    EXPECT_EQ(Surface(*w, 50, 30), Rgba(255, 0, 0));
    // The child's offscreen turns blue without telling the window; only the invalidated rectangle shows it.
    VoView* fill = w->SubViews().front().Get();
    fill->GetOffscreen()->Fill(PxRgba64{0, 0, 0xFFFF, 0xFFFF});
    w->InvalidateRect(CP_Rect(10, 10, 29, 19), false);
    for (const auto& [x, y] : {std::pair{10, 10}, {29, 10}, {10, 19}, {29, 19}, {20, 15}}) {
        EXPECT_EQ(Surface(*w, x, y), Rgba(0, 0, 255)) << x << "," << y;
        EXPECT_EQ(At(*w->GetOffscreenImage(), x, y), Rgba(0, 0, 255));
    }
    for (const auto& [x, y] : {std::pair{9, 10}, {30, 10}, {10, 9}, {10, 20}, {30, 20}, {50, 30}}) {
        EXPECT_EQ(Surface(*w, x, y), Rgba(255, 0, 0)) << x << "," << y;
        EXPECT_EQ(At(*w->GetOffscreenImage(), x, y), Rgba(255, 0, 0));
    }
    // Nothing is left for a later paint: the copy happened inside the call.
    os::RECT pending{};
    EXPECT_FALSE(os::GetUpdateRect(w->GetFrameWindow(), &pending, os::FALSE));
}

TEST_F(MainWindowTest, HiddenWindowsNeitherDrawNorPaint) {
    VoSmartPtr<VOMainWindow> w = ReadWindow("{ Size(100,60) MinWindowSize(10,10) }");
    w->GetOffscreenImage()->Fill(PxRgba64{0, 0xFFFF, 0, 0xFFFF});
    w->InvalidateRect(CP_Rect(0, 0, 99, 59), true);
    EXPECT_EQ(At(*w->GetOffscreenImage(), 5, 5), Rgba(0, 255, 0));
    VoSmartPtr<VOMainWindow> unread(new VOMainWindow());
    EXPECT_EQ(unread->GetHostWindow(), nullptr);
    unread->InvalidateRect(CP_Rect(0, 0, 9, 9), true);
    unread->PaintRect(VoRect(0, 0, 10, 10));
    unread->SaveLocation();
}

// --- mouse

TEST_F(MainWindowTest, PressesGoToTheDeepestViewOrToTheCaptureView) {
    VoSmartPtr<VOMainWindow> w = Shown();
    VoSmartPtr<RecordingView> a(new RecordingView(nullptr, "AAAA", CP_Rect(10, 10, 60, 40)));
    VoSmartPtr<RecordingView> b(new RecordingView(nullptr, "BBBB", CP_Rect(100, 10, 150, 40)));
    w->AddSubView(VoSmartPtr<VoView>(a));
    w->AddSubView(VoSmartPtr<VoView>(b));
    Click(*w, 15, 20);
    EXPECT_EQ(a->events, (std::vector<std::string>{"down 5,10", "up 5,10"}));
    // While b holds the capture it gets every event, in its own coordinates.
    w->CaptureMouseFor(b.Get());
    os::testing::AdvanceTickCount(1000);  // not a double click
    Click(*w, 15, 20);
    EXPECT_EQ(b->events, (std::vector<std::string>{"down -85,10", "up -85,10"}));
    w->ReleaseMouseFor(a.Get());  // only the holder releases
    EXPECT_EQ(w->GetCaptureView(), b.Get());
    w->ReleaseMouseFor(b.Get());
    EXPECT_EQ(w->GetCaptureView(), nullptr);
    // Blocked input drops the mouse.
    w->SetInputBlocked(true);
    os::testing::AdvanceTickCount(1000);
    Click(*w, 15, 20);
    EXPECT_EQ(a->events.size(), 2u);
    // A second press soon after at the same place is a double click.
    w->SetInputBlocked(false);
    os::testing::AdvanceTickCount(1000);
    Click(*w, 15, 20);
    Click(*w, 15, 20);
    EXPECT_EQ(a->events, (std::vector<std::string>{"down 5,10", "up 5,10", "down 5,10", "up 5,10",
                                                   "double 5,10", "up 5,10"}));
}

TEST_F(MainWindowTest, ACaptureViewThatLeftTheTreeReleasesTheCapture) {
    VoSmartPtr<VOMainWindow> w = Shown();
    VoSmartPtr<RecordingView> a(new RecordingView(nullptr, "AAAA", CP_Rect(10, 10, 60, 40)));
    VoSmartPtr<RecordingView> gone(new RecordingView(nullptr, "GONE", CP_Rect(100, 10, 150, 40)));
    w->AddSubView(VoSmartPtr<VoView>(a));
    w->AddSubView(VoSmartPtr<VoView>(gone));
    w->CaptureMouseFor(gone.Get());
    w->RemoveSubView(gone.Get());
    Click(*w, 15, 20);
    EXPECT_TRUE(gone->events.empty());
    EXPECT_EQ(w->GetCaptureView(), nullptr);
    EXPECT_EQ(a->events, (std::vector<std::string>{"down 5,10", "up 5,10"}));
}

TEST_F(MainWindowTest, DraggingTakesTheMouseUntilTheDrop) {
    WritePng("Skin/white.png", *Solid(2, 2, Rgba(255, 255, 255)));
    LoadSkinFile(
        "Skin/W.iqk",
        "\r\nWHT0 \".\\Skin\\white.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\nDone\r\n");
    VoSmartPtr<VOMainWindow> w = Shown(200, 120, "Skin(WHT0) DrawType(10)");
    VoSmartPtr<RecordingView> a(new RecordingView(nullptr, "AAAA", CP_Rect(10, 10, 60, 40)));
    w->AddSubView(VoSmartPtr<VoView>(a));
    w->BeginDrag(7, nullptr, Solid(8, 8, Rgba(0, 0, 0)), VoPoint(4, 4));
    EXPECT_TRUE(w->IsDragging());
    Press(*w, 20, 20, true);  // dropped while dragging
    Move(*w, 30, 30);
    // Half-transparent black over white where the drag image lies (26..33 with the grab offset).
    EXPECT_EQ(Surface(*w, 30, 30), Rgba(128, 128, 128));
    EXPECT_EQ(Surface(*w, 26, 26), Rgba(128, 128, 128));
    EXPECT_EQ(Surface(*w, 25, 26), Rgba(255, 255, 255));
    Press(*w, 30, 30, false);
    EXPECT_FALSE(w->IsDragging());
    EXPECT_EQ(Surface(*w, 30, 30), Rgba(255, 255, 255));
    // The release then reaches the view under it.
    EXPECT_EQ(a->events, (std::vector<std::string>{"up 20,20"}));
    // A right release ends a drag without a drop.
    w->BeginDrag(7, nullptr, Solid(8, 8, Rgba(0, 0, 0)), VoPoint(4, 4));
    Press(*w, 30, 30, true, os::input::Button::Right);
    Press(*w, 30, 30, false, os::input::Button::Right);
    EXPECT_FALSE(w->IsDragging());
}

// --- keys

TEST_F(MainWindowTest, KeyNamesFollowTheTableAndJoinTheSides) {
    struct Case {
        int vk;
        bool extended;
        const char* name;
    };
    VoSmartPtr<VOMainWindow> w = Shown();
    VoSmartPtr<RecordingView> v(new RecordingView(nullptr, "FOCU", CP_Rect(0, 0, 10, 10)));
    w->AddSubView(VoSmartPtr<VoView>(v));
    w->SetFocus(v.Get());
    for (const Case& c : {Case{os::VK_RMENU, false, "Alt"}, Case{os::VK_MENU, false, "Alt"},
                          Case{os::VK_CONTROL, true, "Ctrl"}, Case{os::VK_RSHIFT, false, "Shift"},
                          Case{os::VK_RETURN, true, "Num Enter"}, Case{os::VK_ESCAPE, false, "Esc"},
                          Case{os::VK_PRIOR, false, "Page Up"}, Case{os::VK_F1 + 10, false, "F11"},
                          Case{'Q', false, "Q"}, Case{os::VK_OEM_COMMA, false, ","}}) {
        v->keys.clear();
        Type(c.vk, c.extended);
        ASSERT_EQ(v->keys.size(), 2u) << c.name;
        EXPECT_EQ(v->keys[0].name, c.name);
        EXPECT_TRUE(v->keys[0].down);
        EXPECT_EQ(v->keys[1].name, c.name);  // a release keeps the OS's name, joined the same way
    }
    // A repeated press carries the OS's name: the table names first presses only.
    EXPECT_EQ(KeyNameFromKeyData(static_cast<os::LPARAM>(0x400F0001)), "Tab");
    EXPECT_EQ(KeyNameFromKeyData(static_cast<os::LPARAM>(0x21380001)), "Alt");
}

TEST_F(MainWindowTest, LettersFollowShiftAndIgnoreCapsLock) {
    VoSmartPtr<VOMainWindow> w = Shown();
    VoSmartPtr<RecordingView> v(new RecordingView(nullptr, "FOCU", CP_Rect(0, 0, 10, 10)));
    w->AddSubView(VoSmartPtr<VoView>(v));
    w->SetFocus(v.Get());
    Type(os::VK_CAPITAL);
    v->keys.clear();
    Type('A');
    Key(os::VK_SHIFT, true);
    Type('B');
    Key(os::VK_SHIFT, false);
    ASSERT_EQ(v->keys.size(), 6u);
    EXPECT_EQ(v->keys[0].code, 'a');  // Caps Lock on, Shift up: lower case
    EXPECT_EQ(v->keys[3].code, 'B');
}

TEST_F(MainWindowTest, TabCyclesTheFocusChainAndNeverReachesTheFocusView) {
    VoSmartPtr<VOMainWindow> w = Shown();
    VoSmartPtr<RecordingView> a(new RecordingView(nullptr, "AAAA", CP_Rect(0, 0, 10, 10)));
    VoSmartPtr<RecordingView> b(new RecordingView(nullptr, "BBBB", CP_Rect(20, 0, 30, 10)));
    w->AddSubView(VoSmartPtr<VoView>(a));
    w->AddSubView(VoSmartPtr<VoView>(b));
    Type(os::VK_TAB);  // an empty chain changes nothing
    EXPECT_EQ(VOMainWindow::GetFocusView(), nullptr);
    w->AddToFocusChain(VoSmartPtr<VoView>(a), true);
    EXPECT_EQ(VOMainWindow::GetFocusView(), a.Get());
    EXPECT_EQ(a->gotFocus, 1);
    // One view: it loses and takes the focus again.
    Type(os::VK_TAB);
    EXPECT_EQ(a->lostFocus, 1);
    EXPECT_EQ(a->gotFocus, 2);
    ASSERT_EQ(a->keys.size(), 1u);  // the release only
    EXPECT_EQ(a->keys[0].name, "Tab");
    EXPECT_FALSE(a->keys[0].down);
    // a, b, a: the view added twice is visited twice.
    w->AddToFocusChain(VoSmartPtr<VoView>(b), false);
    w->AddToFocusChain(VoSmartPtr<VoView>(a), false);
    std::vector<VoView*> visited;
    for (int i = 0; i < 4; ++i) {
        Type(os::VK_TAB);
        visited.push_back(VOMainWindow::GetFocusView());
    }
    EXPECT_EQ(visited, (std::vector<VoView*>{b.Get(), a.Get(), a.Get(), b.Get()}));
    // Shift-Tab steps back; hidden views are passed over.
    b->Hide(false);
    Key(os::VK_SHIFT, true);
    Type(os::VK_TAB);
    Key(os::VK_SHIFT, false);
    EXPECT_EQ(VOMainWindow::GetFocusView(), a.Get());
    w->RemoveFromFocusChain(a.Get());
    EXPECT_EQ(VOMainWindow::GetFocusView(), nullptr);
    EXPECT_EQ(w->FocusChain().size(), 2u);
}

TEST_F(MainWindowTest, KeysGoToTheFocusViewThenTheKeyHandlersThenTheBindings) {
    VoSmartPtr<VOMainWindow> w = Shown();
    VoSmartPtr<RecordingView> focus(new RecordingView(nullptr, "FOCU", CP_Rect(0, 0, 10, 10)));
    VoSmartPtr<RecordingView> handler(new RecordingView(nullptr, "HAND", CP_Rect(20, 0, 30, 10)));
    w->AddSubView(VoSmartPtr<VoView>(focus));
    w->AddSubView(VoSmartPtr<VoView>(handler));
    w->SetFocus(focus.Get());
    w->AddKeyHandler(VoSmartPtr<VoView>(handler));
    w->AddKeyHandler(VoSmartPtr<VoView>(handler));  // no duplicates
    EXPECT_EQ(w->KeyHandlers().size(), 1u);
    auto* bindings = new VoKeyBinding();
    bindings->AddItem(
        VoSmartPtr<VoKeyBindingItem>(new VoKeyBindingItem("K", Id("KEYT"), 1, "", "", true, false, true)));
    SetPreference("KEYB", bindings);
    constexpr VoMessage kKeyBindingPair{FourCC("KEYT"), 1};
    VoSmartPtr<CountingAction> spy = Spy(kKeyBindingPair);
    Type('K');
    EXPECT_EQ(focus->keys.size(), 2u);
    EXPECT_EQ(handler->queries.size(), 2u);
    EXPECT_EQ(spy->count, 1);
    // Blocked input keeps the bindings off but the focus view and the handlers still hear keys.
    w->SetInputBlocked(true);
    Type('K');
    EXPECT_EQ(focus->keys.size(), 4u);
    EXPECT_EQ(handler->queries.size(), 4u);
    EXPECT_EQ(spy->count, 1);
    w->SetInputBlocked(false);
    // A handler that takes the key keeps it from the bindings.
    handler->takeQueries = true;
    Type('K');
    EXPECT_EQ(spy->count, 1);
    w->RemoveKeyHandler(handler.Get());
    EXPECT_TRUE(w->KeyHandlers().empty());
}

// --- idle

TEST_F(MainWindowTest, TheIdlePassCallsDueViewsAndSkipsOnesThatLeftDuringIt) {
    VoSmartPtr<VOMainWindow> w = Shown();
    VoSmartPtr<RecordingView> first(new RecordingView(nullptr, "IDL1", CP_Rect(0, 0, 10, 10)));
    VoSmartPtr<RecordingView> second(new RecordingView(nullptr, "IDL2", CP_Rect(0, 0, 10, 10)));
    first->SetIdle(0);
    second->SetIdle(0);
    first->StartIdle();
    second->StartIdle();
    // The first view takes the second out of the list, and itself too.
    first->onIdle = [&] {
        second->StopIdle();
        first->StopIdle();
    };
    os::testing::AdvanceTickCount(100);
    w->ProcessIdle();
    EXPECT_EQ(first->idles, 1);
    EXPECT_EQ(second->idles, 0);
    EXPECT_TRUE(VoView::IdleList().empty());
    // Idle items fire once when due.
    struct Item : VoIdleItem {
        Item(int& n) : VoIdleItem(1, CurrentTick()), fired(n) {}
        void Fire() override { ++fired; }
        int& fired;
    };
    int fired = 0;
    VoSmartPtr<VoIdleItem> item(new Item(fired));
    w->AddIdleItem(item.Get());
    w->ProcessIdle();
    EXPECT_EQ(fired, 0);
    os::testing::AdvanceTickCount(50);
    w->ProcessIdle();
    w->ProcessIdle();
    EXPECT_EQ(fired, 1);
}

}  // namespace
