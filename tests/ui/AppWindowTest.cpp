// The application window: its floating, modal and pop-up windows, drawn over the root in order and
// routed by modality; the active window; keys; closing; the topmost windows; the interface files of
// tests/ui/data read as windows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include "WindowTestSupport.h"
#include "core/settings/VoKeyBinding.h"
#include "ui/controls/fields/VoNoWrapEditText.h"
#include "ui/messages/UiMessages.h"

using namespace ui_test;

namespace {

std::string ReadSource(const char* name) {
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/tests/ui/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AppWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        app_ = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(400,300) MinWindowSize(10,10) }");
        app_->Show(true);
        os::testing::PumpMessages();
    }
    void TearDown() override {
        app_ = nullptr;
        WindowFixture::TearDown();
    }

    // A window view at the frame, holding a recording child that fills it.
    VoSmartPtr<VoView> Window(const char* id, const CP_Rect& frame, bool modal = false) {
        VoSmartPtr<VoView> w(modal ? static_cast<VoView*>(new VoModalWin()) : new VoWin());
        w->SetID(Id(id));
        w->SetPosition(VoPoint(frame.left, frame.top), false);
        w->SetSize(CP_Size(frame.right - frame.left, frame.bottom - frame.top), false, false);
        w->UpdateOffscreen();
        return w;
    }
    RecordingView* Filler(VoView* window, const char* id) {
        auto* r = new RecordingView(window, id, CP_Rect(0, 0, window->GetWidth(), window->GetHeight()));
        r->Release();  // the window holds it
        return r;
    }
    void Later() { os::testing::AdvanceTickCount(1000); }

    VoSmartPtr<VOAppWindow> app_;
};

TEST_F(AppWindowTest, TheApplicationWindowIsKnownFromConstructionAndRead) {
    EXPECT_EQ(VOMainWindow::GetAppWindowOfModule(), app_.Get());
    EXPECT_EQ(Globals().GetAppWindow(), app_.Get());
    EXPECT_TRUE(app_->GetQuitOnClose());
    VOAppWindow* raw = app_.Get();
    app_ = nullptr;
    EXPECT_EQ(VOMainWindow::GetAppWindowOfModule(), nullptr);
    EXPECT_EQ(Globals().GetAppWindow(), nullptr);
    // Its close action is gone with it.
    VoActionHandler::Get().SendAction(file_msg::kCloseWindow, nullptr);
    EXPECT_NE(raw, nullptr);
}

TEST_F(AppWindowTest, AModalWindowTakesEveryClickAndKeepsTheKeyBindingsOff) {
    VoSmartPtr<VoView> floating = Window("FLT1", CP_Rect(10, 10, 110, 110));
    RecordingView* fl = Filler(floating.Get(), "FLTR");
    app_->AddFloatingWindow(floating);
    // A plain skinned window as the modal one: it takes presses outside its bounds too.
    VoSmartPtr<VoView> modal = Window("MOD1", CP_Rect(200, 100, 300, 200));
    RecordingView* mo = Filler(modal.Get(), "MODR");
    auto* bindings = new VoKeyBinding();
    bindings->AddItem(
        VoSmartPtr<VoKeyBindingItem>(new VoKeyBindingItem("K", Id("KEYT"), 1, "", "", true, false, true)));
    SetPreference("KEYB", bindings);
    constexpr VoMessage kKeyBindingPair{FourCC("KEYT"), 1};
    VoSmartPtr<CountingAction> spy = Spy(kKeyBindingPair);
    Type('K');
    EXPECT_EQ(spy->count, 1);

    app_->AddModalWindow(modal, true);
    EXPECT_EQ(app_->GetTopModalWindow().Get(), modal.Get());
    EXPECT_EQ(app_->GetActiveWindow(), modal.Get());
    Press(*app_, 50, 50, true);  // on the floating window
    EXPECT_TRUE(fl->events.empty());
    EXPECT_TRUE(mo->events.empty());
    // The modal window gets it in its own coordinates, wherever it lies.
    EXPECT_TRUE(modal->IsMouseDown());
    EXPECT_EQ(modal->GetPressPoint(), CP_Point(-150, -50));
    Press(*app_, 50, 50, false);
    EXPECT_FALSE(modal->IsMouseDown());
    Later();
    Click(*app_, 210, 110);
    EXPECT_EQ(mo->events, (std::vector<std::string>{"down 10,10", "up 10,10"}));
    VoSmartPtr<RecordingView> focus(new RecordingView(nullptr, "FOCU", CP_Rect(0, 0, 5, 5)));
    app_->AddSubView(VoSmartPtr<VoView>(focus));
    app_->SetFocus(focus.Get());
    Type('K');
    EXPECT_EQ(spy->count, 1);
    EXPECT_EQ(focus->keys.size(), 2u);  // the focus view still hears keys

    app_->RemoveModalWindow(modal.Get());
    EXPECT_EQ(app_->GetTopModalWindow().Get(), nullptr);
    EXPECT_EQ(app_->GetActiveWindow(), nullptr);
    Type('K');
    EXPECT_EQ(spy->count, 2);
    Later();
    Click(*app_, 50, 50);
    EXPECT_EQ(fl->events, (std::vector<std::string>{"down 40,40", "up 40,40"}));
}

// A dialog in front holds the keys: a field outside it that had the focus (an effect panel's preset name)
// hears none of them, the dialog's own field takes the typing with its offered text selected, Enter
// presses its OK and Escape its Cancel. A dialog without a field leaves the focus with nobody.
TEST_F(AppWindowTest, AModalDialogTakesTheKeysFromAFieldOutsideIt) {
    VoSmartPtr<RecordingView> outside(new RecordingView(nullptr, "OUTS", CP_Rect(0, 0, 5, 5)));
    app_->AddSubView(VoSmartPtr<VoView>(outside));
    app_->AddToFocusChain(VoSmartPtr<VoView>(outside), true);
    constexpr VoMessage kOkPair{FourCC("DLGT"), 1};
    VoSmartPtr<CountingAction> ok = Spy(kOkPair);
    constexpr VoMessage kCancelPair{FourCC("DLGT"), 2};
    VoSmartPtr<CountingAction> cancel = Spy(kCancelPair);
    const char* const kButtons =
        "VoActionCtrl { PaneID(DLCA) Pos(10,40) Size(40,20) ActionType(DLGT) ActionID(2) } "
        "VoActionCtrl { PaneID(DLOK) Pos(60,40) Size(40,20) ActionType(DLGT) ActionID(1) } ";
    VoSmartPtr<VoModalWin> dialog = ReadWindow<VoModalWin>(
        std::string("{ Pos(100,50) Size(200,80) SubViews { VoNoWrapEditText { PaneID(FLD1) Pos(10,10) "
                    "Size(180,20) Text(\"Mist\") } ") +
        kButtons + "} }");
    app_->AddModalWindow(dialog, true);
    auto* field = dynamic_cast<VoNoWrapEditText*>(dialog->FindSubView(Id("FLD1")));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(VOMainWindow::GetFocusView(), field);
    EXPECT_EQ(field->GetSelectionStart(), 0);
    EXPECT_EQ(field->GetSelectionEnd(), 4) << "the offered name selected";
    outside->keys.clear();
    Type('H');
    EXPECT_TRUE(outside->keys.empty());
    EXPECT_EQ(field->GetText(), "h");
    Type(os::VK_RETURN);
    EXPECT_EQ(ok->count, 1);
    Type(os::VK_RETURN, true);  // the keypad's Enter
    EXPECT_EQ(ok->count, 2);
    Type(os::VK_ESCAPE);
    EXPECT_EQ(cancel->count, 1);
    app_->RemoveModalWindow(dialog.Get());

    VoSmartPtr<VoModalWin> options =
        ReadWindow<VoModalWin>(std::string("{ Pos(100,50) Size(200,80) SubViews { ") + kButtons + "} }");
    app_->SetFocus(outside.Get());
    app_->AddModalWindow(options, true);
    EXPECT_EQ(VOMainWindow::GetFocusView(), nullptr);
    outside->keys.clear();
    Type('H');
    EXPECT_TRUE(outside->keys.empty());
    Type(os::VK_RETURN);
    EXPECT_EQ(ok->count, 3);
    app_->RemoveModalWindow(options.Get());

    // A dialog with only an OK (About) closes by it on Escape (the first one's Escape pressed no OK).
    VoSmartPtr<VoModalWin> about = ReadWindow<VoModalWin>(
        "{ Pos(100,50) Size(200,80) SubViews { VoActionCtrl { PaneID(DLOK) Pos(60,40) Size(40,20) "
        "ActionType(DLGT) ActionID(1) } } }");
    app_->AddModalWindow(about, true);
    Type(os::VK_ESCAPE);
    EXPECT_EQ(ok->count, 4);
    EXPECT_EQ(cancel->count, 1);
    app_->RemoveModalWindow(about.Get());
}

TEST_F(AppWindowTest, RemovingTheFrontModalWindowActivatesTheNext) {
    VoSmartPtr<VoView> back = Window("MOD1", CP_Rect(0, 0, 50, 50), true);
    VoSmartPtr<VoView> front = Window("MOD2", CP_Rect(0, 0, 50, 50), true);
    app_->AddModalWindow(back, false);
    app_->AddModalWindow(front, false);
    EXPECT_FALSE(back->IsFocusable());
    EXPECT_TRUE(front->IsFocusable());
    app_->ReleaseModalWindow(front);
    EXPECT_EQ(app_->GetActiveWindow(), back.Get());
    EXPECT_TRUE(back->IsFocusable());
    EXPECT_FALSE(front->IsShownFlag());
    app_->RemoveModalWindow(front.Get());  // not listed: the front one is activated again
    EXPECT_EQ(app_->GetActiveWindow(), back.Get());
}

// A window taken off a list may outlive the application window (a control keeps its pop-up, an idle
// item its view): it must not keep the application window as its parent then.
TEST_F(AppWindowTest, AWindowTakenOffAListNoLongerNamesTheApplicationWindowItsParent) {
    VoSmartPtr<VoView> popup = Window("POP1", CP_Rect(0, 0, 50, 50));
    VoSmartPtr<VoView> modal = Window("MOD1", CP_Rect(0, 0, 50, 50), true);
    VoSmartPtr<VoView> floating = Window("FLT1", CP_Rect(0, 0, 50, 50));
    app_->AddPopup(popup);
    app_->AddModalWindow(modal, false);
    app_->AddFloatingWindow(floating);
    for (VoView* w : {popup.Get(), modal.Get(), floating.Get()})
        EXPECT_EQ(w->GetParent(), app_.Get()) << FourCCString(w->GetID());
    app_->RemovePopup(popup.Get());
    app_->RemoveModalWindow(modal.Get());
    app_->RemoveFloatingWindow(floating.Get());
    app_ = nullptr;
    for (VoView* w : {popup.Get(), modal.Get(), floating.Get()}) {
        EXPECT_EQ(w->GetParent(), nullptr) << FourCCString(w->GetID());
        // Resizing asks the parent to lay out again: nothing is left to ask.
        w->SetSize(CP_Size(60, 60), true, true);
    }
    // Shown again in a new application window, it is that window's child.
    app_ = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(400,300) MinWindowSize(10,10) }");
    app_->AddPopup(popup);
    EXPECT_EQ(popup->GetParent(), app_.Get());
}

TEST_F(AppWindowTest, APressRaisesAndActivatesAFloatingWindow) {
    VoSmartPtr<VoView> first = Window("FLT1", CP_Rect(10, 10, 110, 110));
    VoSmartPtr<VoView> second = Window("FLT2", CP_Rect(60, 60, 160, 160));
    RecordingView* f1 = Filler(first.Get(), "F1RC");
    RecordingView* f2 = Filler(second.Get(), "F2RC");
    app_->AddFloatingWindow(first);
    app_->AddFloatingWindow(second);  // in front, active
    EXPECT_EQ(app_->FloatingWindows().front().Get(), second.Get());
    EXPECT_EQ(app_->FindFloatingWindow(Id("FLT1")).Get(), first.Get());
    EXPECT_EQ(app_->FindFloatingWindow(Id("NONE")).Get(), nullptr);
    // In the overlap the front window takes the press.
    Click(*app_, 80, 80);
    EXPECT_EQ(f2->events.size(), 2u);
    EXPECT_TRUE(f1->events.empty());
    // A press on the window behind brings it to the front and makes it active.
    Later();
    Click(*app_, 20, 20);
    EXPECT_EQ(app_->FloatingWindows().front().Get(), first.Get());
    EXPECT_EQ(app_->GetActiveWindow(), first.Get());
    EXPECT_TRUE(first->IsFocusable());
    EXPECT_FALSE(second->IsFocusable());
    EXPECT_EQ(f1->events, (std::vector<std::string>{"down 10,10", "up 10,10"}));
    // A double click on the window behind does not raise it.
    app_->RouteMouse(VoMouseEvent::DoubleClick, CP_Point(150, 150));
    EXPECT_EQ(app_->FloatingWindows().front().Get(), first.Get());
    EXPECT_EQ(f2->events.back(), "double 90,90");
    // A press on the root view makes no window active.
    Later();
    Click(*app_, 300, 250);
    EXPECT_EQ(app_->GetActiveWindow(), nullptr);
    app_->ReleaseFloatingWindow(first);
    EXPECT_EQ(app_->FloatingWindows().size(), 1u);
    EXPECT_FALSE(first->IsShownFlag());
}

TEST_F(AppWindowTest, MovesReachEveryPopupAndPressesOnlyTheFrontOne) {
    VoSmartPtr<VoView> back = Window("POP1", CP_Rect(10, 10, 110, 110));
    VoSmartPtr<VoView> front = Window("POP2", CP_Rect(50, 50, 150, 150));
    RecordingView* b = Filler(back.Get(), "P1RC");
    RecordingView* f = Filler(front.Get(), "P2RC");
    VoSmartPtr<RecordingView> root(new RecordingView(nullptr, "ROOT", CP_Rect(0, 0, 400, 300)));
    app_->AddSubView(VoSmartPtr<VoView>(root));
    app_->AddPopup(back);
    app_->AddPopup(front);
    EXPECT_TRUE(back->IsFocusable());
    Move(*app_, 70, 70);
    EXPECT_EQ(b->events, (std::vector<std::string>{"move 60,60"}));
    EXPECT_EQ(f->events, (std::vector<std::string>{"move 20,20"}));
    // A press on the back pop-up alone is not the front pop-up's: it goes on to the root view.
    Click(*app_, 20, 20);
    EXPECT_EQ(b->events.size(), 1u);
    EXPECT_EQ(root->events, (std::vector<std::string>{"down 20,20", "up 20,20"}));
    Later();
    Click(*app_, 70, 70);
    EXPECT_EQ(f->events, (std::vector<std::string>{"move 20,20", "down 20,20", "up 20,20"}));
    // A hidden front pop-up takes nothing.
    front->Hide(false);
    Later();
    Click(*app_, 70, 70);
    EXPECT_EQ(f->events.size(), 3u);
    app_->RemovePopup(front.Get());
    EXPECT_EQ(app_->Popups().size(), 1u);
    EXPECT_FALSE(front->IsFocusable());
}

TEST_F(AppWindowTest, AReleaseTheSettingsAskToDropIsDroppedOnce) {
    VoSmartPtr<RecordingView> root(new RecordingView(nullptr, "ROOT", CP_Rect(0, 0, 400, 300)));
    app_->AddSubView(VoSmartPtr<VoView>(root));
    Globals().SetIgnoreRelease(true);
    Click(*app_, 20, 20);
    EXPECT_EQ(root->events, (std::vector<std::string>{"down 20,20"}));
    EXPECT_FALSE(Globals().GetIgnoreRelease());
    EXPECT_FALSE(Globals().IsMouseDown());
    Globals().SetIgnoreRelease(true);
    Press(*app_, 20, 20, true, os::input::Button::Right);
    EXPECT_TRUE(Globals().IsMouseDown());
    Press(*app_, 20, 20, false, os::input::Button::Right);  // right releases are never dropped
    EXPECT_TRUE(Globals().GetIgnoreRelease());
}

TEST_F(AppWindowTest, TheWindowsAreDrawnOverTheRootInListOrder) {
    WritePng("Skin/red.png", *Solid(2, 2, Rgba(255, 0, 0)));
    WritePng("Skin/green.png", *Solid(2, 2, Rgba(0, 255, 0)));
    WritePng("Skin/blue.png", *Solid(2, 2, Rgba(0, 0, 255)));
    LoadSkinFile(
        "Skin/A.iqk",
        "\r\nRED0 \".\\Skin\\red.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
        "GRN0 \".\\Skin\\green.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
        "BLU0 \".\\Skin\\blue.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\nDone\r\n");
    VoSmartPtr<VoView> floating = Window("FLT1", CP_Rect(10, 10, 110, 110));
    VoSmartPtr<VoView> modal = Window("MOD1", CP_Rect(60, 10, 160, 110), true);
    VoSmartPtr<VoView> popup = Window("POP1", CP_Rect(100, 10, 200, 110));
    floating->SetSkinID(Id("RED0"));
    modal->SetSkinID(Id("GRN0"));
    popup->SetSkinID(Id("BLU0"));
    for (VoView* w : {floating.Get(), modal.Get(), popup.Get()})
        w->SetDrawType(10);
    app_->AddFloatingWindow(floating);
    app_->AddModalWindow(modal, false);
    app_->AddPopup(popup);
    app_->Refresh(true);  // pop-ups are not refreshed with the others
    popup->Refresh(true);
    EXPECT_EQ(Surface(*app_, 30, 50), Rgba(255, 0, 0));
    EXPECT_EQ(Surface(*app_, 80, 50), Rgba(0, 255, 0));   // the modal window over the floating one
    EXPECT_EQ(Surface(*app_, 120, 50), Rgba(0, 0, 255));  // the pop-up over both
    EXPECT_EQ(Surface(*app_, 300, 200), Rgba(255, 255, 255));
    // A hidden window of a list is not drawn.
    modal->Hide(true);
    EXPECT_EQ(Surface(*app_, 80, 50), Rgba(255, 0, 0));
}

TEST_F(AppWindowTest, KeysKeepTheirCaseAndTabCyclesInsideTheActiveWindow) {
    VoSmartPtr<RecordingView> focus(new RecordingView(nullptr, "FOCU", CP_Rect(0, 0, 5, 5)));
    app_->AddSubView(VoSmartPtr<VoView>(focus));
    app_->AddToFocusChain(VoSmartPtr<VoView>(focus), true);
    Type(os::VK_CAPITAL);
    focus->keys.clear();
    Type('A');
    ASSERT_EQ(focus->keys.size(), 2u);
    EXPECT_EQ(focus->keys[0].code, 'A');  // Caps Lock works in the application window
    // Tab reaches the focus view before it moves the focus.
    focus->keys.clear();
    Type(os::VK_TAB);
    ASSERT_EQ(focus->keys.size(), 2u);
    EXPECT_EQ(focus->keys[0].name, "Tab");
    EXPECT_TRUE(focus->keys[0].down);
    // With a floating window active, Tab moves inside it.
    VoSmartPtr<VoView> floating = Window("FLT1", CP_Rect(10, 10, 110, 110));
    RecordingView* a = Filler(floating.Get(), "FLTA");
    auto* b = new RecordingView(floating.Get(), "FLTB", CP_Rect(0, 0, 10, 10));
    b->Release();
    app_->AddFloatingWindow(floating);
    a->AddToFocusChain(Held(a), false);
    b->AddToFocusChain(Held(b), false);
    auto* win = dynamic_cast<VoWin*>(floating.Get());
    ASSERT_EQ(win->FocusList().size(), 2u);
    EXPECT_TRUE(app_->FocusChain().size() == 1u);
    Type(os::VK_TAB);
    EXPECT_EQ(VOMainWindow::GetFocusView(), a);
    Type(os::VK_TAB);
    EXPECT_EQ(VOMainWindow::GetFocusView(), b);
    Type(os::VK_TAB);
    EXPECT_EQ(VOMainWindow::GetFocusView(), a);
    // Other keys go to the active window's key handlers.
    b->AddKeyHandler();
    Type('Z');
    EXPECT_EQ(b->queries.size(), 2u);
}

// A field out of sight (the preset name in the hidden panel column) neither takes the focus as it joins
// the chain nor, once clicked and then hidden with its column, the keys: they reach the key handlers.
TEST_F(AppWindowTest, AFieldOutOfSightTakesNeitherTheFocusNorTheKeys) {
    VoSmartPtr<RecordingView> column(new RecordingView(nullptr, "COLM", CP_Rect(0, 0, 50, 50)));
    app_->AddSubView(VoSmartPtr<VoView>(column));
    column->Hide(false);
    auto* field = new RecordingView(column.Get(), "FELD", CP_Rect(0, 0, 40, 20));
    field->Release();
    field->takeKeys = true;
    field->AddToFocusChain(Held(field), true);
    EXPECT_EQ(VOMainWindow::GetFocusView(), nullptr);
    EXPECT_EQ(app_->FocusChain().size(), 1u) << "Tab still reaches it";
    VoSmartPtr<RecordingView> keys(new RecordingView(nullptr, "KEYS", CP_Rect(60, 0, 70, 10)));
    app_->AddSubView(VoSmartPtr<VoView>(keys));
    keys->AddKeyHandler();
    const struct {
        bool shown;
        size_t fieldKeys, handlerQueries;  // after one press and release of Z
    } cases[] = {{true, 2, 0}, {false, 0, 2}};
    for (const auto& c : cases) {
        if (c.shown) column->Show(false);
        field->SetFocus(field);  // a click on it
        if (!c.shown) column->Hide(false);
        field->keys.clear();
        keys->queries.clear();
        Type('Z');
        EXPECT_EQ(field->keys.size(), c.fieldKeys) << c.shown;
        EXPECT_EQ(keys->queries.size(), c.handlerQueries) << c.shown;
    }
}

TEST_F(AppWindowTest, ActivationTogglesTheTopmostWindows) {
    VoSmartPtr<VOMainWindow> palette =
        ReadWindow("{ Pos(500,10) Size(120,90) MinWindowSize(10,10) WinExtStyleFlags(8) }");
    ASSERT_EQ(app_->TopmostWindows().size(), 1u);
    palette->Show(true);
    EXPECT_EQ(app_->TopmostWindows().size(), 1u);
    os::testing::ClearTopmostRequests();
    os::SendMessageA(app_->GetFrameWindow(), os::WM_ACTIVATE, os::WA_ACTIVE, 0);
    os::SendMessageA(app_->GetFrameWindow(), os::WM_ACTIVATE, os::WA_INACTIVE, 0);
    const std::vector<std::pair<os::HWND, bool>> expected{{palette->GetFrameWindow(), true},
                                                          {palette->GetFrameWindow(), false}};
    EXPECT_EQ(os::testing::TopmostRequests(), expected);
    palette->Hide(true);
    EXPECT_TRUE(app_->TopmostWindows().empty());
}

TEST_F(AppWindowTest, ClosingSendsTheClosedActionAndQuits) {
    VoSmartPtr<CountingAction> closed = Spy(file_msg::kWindowClosed);
    // The close box.
    os::input::CloseRequest(app_->GetFrameWindow());
    os::testing::PumpMessages();
    EXPECT_EQ(closed->count, 1);
    EXPECT_EQ(closed->lastInt, 0);
    EXPECT_TRUE(app->IsQuitting());
    EXPECT_TRUE(os::IsWindow(app_->GetFrameWindow()));  // the window itself stays
}

TEST_F(AppWindowTest, WithoutQuitOnCloseClosingOnlySendsTheClosedAction) {
    VoSmartPtr<CountingAction> closed = Spy(file_msg::kWindowClosed);
    // Command 3 and the action ('FILE', 12) do what the close box does.
    app_->SetQuitOnClose(false);
    os::input::CloseRequest(app_->GetFrameWindow());
    os::testing::PumpMessages();
    app_->ObeyCommand(3);
    VoActionHandler::Get().SendAction(file_msg::kCloseWindow, nullptr);
    EXPECT_EQ(closed->count, 3);
    EXPECT_FALSE(app->IsQuitting());
    // The window's own send of ('FILE', 12) does not reach it.
    VoActionHandler::Get().SendActionFrom(static_cast<VoView*>(app_.Get()), file_msg::kCloseWindow, nullptr);
    EXPECT_EQ(closed->count, 3);
}

TEST_F(AppWindowTest, TheTestWindowsReadFromTheirFiles) {
    // The files as the program finds them: below the base folder.
    for (const char* name : {"ThreeViews.iqu", "FloatingWindow.iqu", "ModalWindow.iqu"})
        temp.WriteFile(std::string("Data/") + name, ReadSource(name));
    auto DataFile = [](const char* name) { return std::string(".\\Data\\") + name; };
    VoSmartPtr<VoView> trio(LoadInterfaceView(DataFile("ThreeViews.iqu").c_str()));
    auto* main = dynamic_cast<VOMainWindow*>(trio.Get());
    ASSERT_TRUE(main);
    EXPECT_EQ(main->CountSubViews(), 3u);
    EXPECT_EQ(ClientRect(*main).right, 300);
    EXPECT_EQ(WindowRect(*main).left, 60);
    VoSmartPtr<VoView> floating(LoadInterfaceView(DataFile("FloatingWindow.iqu").c_str()));
    VoSmartPtr<VoView> modal(LoadInterfaceView(DataFile("ModalWindow.iqu").c_str()));
    ASSERT_TRUE(dynamic_cast<VoWin*>(floating.Get()));
    ASSERT_TRUE(dynamic_cast<VoModalWin*>(modal.Get()));
    EXPECT_EQ(dynamic_cast<VoModalWin*>(modal.Get())->GetDragRect(), VoRect(0, 0, 159, 20));
    app_->AddFloatingWindow(floating);
    app_->AddModalWindow(modal, true);
    EXPECT_EQ(floating->GetWin(), floating.Get());
    EXPECT_EQ(floating->SubViews().front()->GetWin(), floating.Get());
    EXPECT_EQ(modal->GetHostWindow(), app_.Get());
    // A clone of the modal window keeps its drag area.
    VoSmartPtr<VoView> copy(modal->Clone());
    EXPECT_EQ(dynamic_cast<VoModalWin*>(copy.Get())->GetDragRect(), VoRect(0, 0, 159, 20));
}

}  // namespace
