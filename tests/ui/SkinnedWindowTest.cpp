// Skinned windows in the application window: opening at the front, the active and inactive skins and
// the focus they remember, moving and resizing by the grips through injected input, Tab inside a window,
// the modal window's drag area, and their streamed members.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "ui/windows/VOPopupWindow.h"

using namespace ui_test;

namespace {

class SkinnedWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        app_ = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(640,480) MinWindowSize(10,10) }");
        app_->Show(true);
        os::testing::PumpMessages();
    }
    void TearDown() override {
        for (const auto& w : std::vector<VoSmartPtr<VoView>>(app_->FloatingWindows()))
            app_->RemoveFloatingWindow(w.Get());
        for (const auto& w : std::vector<VoSmartPtr<VoView>>(app_->ModalWindows()))
            app_->RemoveModalWindow(w.Get());
        app_ = nullptr;
        WindowFixture::TearDown();
    }
    // A window read from its member block: it opens itself.
    VoSmartPtr<VoWin> Open(const std::string& members) { return ReadWindow<VoWin>("{ " + members + " }"); }
    static VoID FirstTile(const VoSkinTiles& tiles) { return tiles.Empty() ? 0 : tiles[0].GetTileID(); }

    VoSmartPtr<VOAppWindow> app_;
};

// --- opening, activation and focus

TEST_F(SkinnedWindowTest, ASecondWindowDeactivatesTheFirstWhichGetsItsFocusBackAtTheFront) {
    VoSmartPtr<VoWin> a = Open("PaneID(WINA) Pos(10,10) Size(100,80) Skin(INA0) ActiveSkin(ACT0)");
    ASSERT_EQ(app_->FloatingWindows().size(), 1u);
    EXPECT_EQ(app_->GetActiveWindow(), a.Get());
    EXPECT_TRUE(a->IsActive());
    EXPECT_EQ(FirstTile(a->GetSkinTiles()), Id("ACT0"));
    EXPECT_EQ(FirstTile(a->GetInactiveSkin()), Id("INA0"));
    auto* field = new RecordingView(a.Get(), "FLD1", CP_Rect(5, 5, 50, 20));
    field->Release();
    a->AddToFocusChain(Held(field), true);
    EXPECT_EQ(VOMainWindow::GetFocusView(), field);

    VoSmartPtr<VoWin> b = Open("PaneID(WINB) Pos(200,10) Size(100,80) Skin(INB0) ActiveSkin(ACB0)");
    EXPECT_EQ(app_->FloatingWindows().front().Get(), b.Get());
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(field->IsActive());  // the window's views follow it
    EXPECT_EQ(FirstTile(a->GetSkinTiles()), Id("INA0"));
    EXPECT_EQ(a->GetRememberedFocus(), field);
    EXPECT_EQ(FirstTile(b->GetSkinTiles()), Id("ACB0"));
    VOMainWindow::ClearFocusView();

    app_->BringToFront(a.Get());
    EXPECT_TRUE(a->IsActive());
    EXPECT_TRUE(field->IsActive());
    EXPECT_FALSE(b->IsActive());
    EXPECT_EQ(FirstTile(a->GetSkinTiles()), Id("ACT0"));
    EXPECT_EQ(FirstTile(b->GetSkinTiles()), Id("INB0"));
    EXPECT_EQ(VOMainWindow::GetFocusView(), field);
    EXPECT_EQ(a->GetRememberedFocus(), nullptr);
    // Pressing the window behind brings it to the front as well.
    Click(*app_, 250, 50);
    EXPECT_TRUE(b->IsActive());
    EXPECT_FALSE(a->IsActive());
}

TEST_F(SkinnedWindowTest, AWindowWithoutAnActiveSkinKeepsItsSkinAtTheFront) {
    VoSmartPtr<VoWin> a = Open("Pos(10,10) Size(100,80) Skin(INA0)");
    EXPECT_TRUE(a->IsActive());
    EXPECT_EQ(FirstTile(a->GetSkinTiles()), Id("INA0"));
}

TEST_F(SkinnedWindowTest, AWindowReadWithoutAnApplicationWindowIsNotOpened) {
    app_ = nullptr;
    ASSERT_EQ(Globals().GetAppWindow(), nullptr);
    VoSmartPtr<VoWin> w = Open("Pos(10,10) Size(100,80) Skin(INA0) ActiveSkin(ACT0)");
    EXPECT_EQ(w->GetParent(), nullptr);
    EXPECT_FALSE(w->IsActive());
    EXPECT_EQ(FirstTile(w->GetInactiveSkin()), Id("INA0"));
    app_ = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(640,480) MinWindowSize(10,10) }");
}

TEST_F(SkinnedWindowTest, PopupsAndModalWindowsDoNotOpenThemselves) {
    VoSmartPtr<VoPopupWin> popup = ReadWindow<VoPopupWin>("{ Size(50,50) Skin(POP0) }");
    VoSmartPtr<VoModalWin> modal = ReadWindow<VoModalWin>("{ Size(50,50) Skin(MOD0) }");
    EXPECT_TRUE(app_->FloatingWindows().empty());
    EXPECT_EQ(popup->GetParent(), nullptr);
    EXPECT_EQ(modal->GetParent(), nullptr);
    EXPECT_TRUE(popup->GetInactiveSkin().Empty());  // a pop-up takes no inactive skin
    EXPECT_EQ(FirstTile(modal->GetInactiveSkin()), Id("MOD0"));
    // A pop-up's activation is its own flag only.
    auto* item = new VoView(popup.Get(), CP_Rect(0, 0, 10, 10));
    item->Release();
    popup->SetActive(true);
    EXPECT_TRUE(popup->IsActive());
    EXPECT_FALSE(item->IsActive());
    EXPECT_EQ(FirstTile(popup->GetSkinTiles()), Id("POP0"));
}

TEST_F(SkinnedWindowTest, TabStepsForwardThroughTheFocusListAndWrapsToTheFirst) {
    VoSmartPtr<VoWin> w = Open("Pos(10,10) Size(200,100)");
    RecordingView* fields[3];
    for (int i = 0; i < 3; ++i) {
        fields[i] = new RecordingView(w.Get(), "FLD0", CP_Rect(5, 5 + 20 * i, 100, 20 + 20 * i));
        fields[i]->Release();
        w->AddToFocusChain(Held(fields[i]), false);
    }
    EXPECT_EQ(VOMainWindow::GetFocusView(), nullptr);
    Type(os::VK_TAB);  // no focus: the first entry
    EXPECT_EQ(VOMainWindow::GetFocusView(), fields[0]);
    Type(os::VK_TAB);
    EXPECT_EQ(VOMainWindow::GetFocusView(), fields[1]);
    fields[2]->SetFocus();
    Key(os::VK_SHIFT, true);
    Type(os::VK_TAB);  // Shift changes nothing inside a skinned window
    Key(os::VK_SHIFT, false);
    EXPECT_EQ(VOMainWindow::GetFocusView(), fields[0]);
    // Removing the focused entry clears the focus; removing another leaves it.
    w->RemoveFromFocusChain(fields[1]);
    EXPECT_EQ(VOMainWindow::GetFocusView(), fields[0]);
    w->RemoveFromFocusChain(fields[0]);
    EXPECT_EQ(VOMainWindow::GetFocusView(), nullptr);
    EXPECT_EQ(w->FocusList().size(), 1u);
}

// --- grips

TEST_F(SkinnedWindowTest, TheGripStylesDecideBetweenResizingAndMoving) {
    struct Case {
        const char* members;
        int h, v;
        bool resizes;
    };
    const Case cases[] = {
        {"ResizeWin(Y)", 281, 181, true},
        {"ResizeWin(Y)", 280, 181, false},
        {"ResizeWin(Y)", 281, 180, false},
        {"ResizeWin(N)", 290, 190, false},
        {"ResizeWin(Y) ResizeStyle(3)", 290, 190, false},
        // Style 2 on 300 pixels: 140 to 160 in the bottom 20 rows.
        {"ResizeWin(Y) ResizeStyle(2)", 140, 180, true},
        {"ResizeWin(Y) ResizeStyle(2)", 160, 199, true},
        {"ResizeWin(Y) ResizeStyle(2)", 139, 190, false},
        {"ResizeWin(Y) ResizeStyle(2)", 161, 190, false},
        {"ResizeWin(Y) ResizeStyle(2)", 150, 179, false},
        {"ResizeWin(Y) ResizeStyle(2) CenterOffset(10,0)", 170, 190, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.members) + " " + std::to_string(c.h) + "," + std::to_string(c.v));
        VoSmartPtr<VoWin> w = Open(std::string("Pos(0,0) Size(300,200) ") + c.members);
        w->OnMouseDown(CP_Point(static_cast<int16_t>(c.h), static_cast<int16_t>(c.v)));
        EXPECT_EQ(w->IsResizing(), c.resizes);
        EXPECT_EQ(app_->GetCaptureView(), w.Get());
        w->OnMouseUp(CP_Point(static_cast<int16_t>(c.h), static_cast<int16_t>(c.v)));
        EXPECT_EQ(app_->GetCaptureView(), nullptr);
        app_->RemoveFloatingWindow(w.Get());
    }
}

TEST_F(SkinnedWindowTest, DraggingTheGripResizesToTheLimitsAndDraggingElsewhereMoves) {
    struct Case {
        const char* members;
        int toH, toV;  // where the grip is dragged, in the window's coordinates
        int width, height;
    };
    for (const Case& c : {Case{"", 5, 5, 50, 50}, Case{"MinWindowSize(0,0)", 5, 5, 10, 10},
                          Case{"", 150, 120, 150, 120}, Case{"ResizeStyle(2)", 40, 120, 300, 120}}) {
        SCOPED_TRACE(c.members);
        VoSmartPtr<VoWin> w = Open(std::string("Pos(100,50) Size(300,200) ResizeWin(Y) ") + c.members);
        const int gripH = c.members[0] == 'R' ? 150 : 290;
        Press(*app_, 100 + gripH, 50 + 195, true);
        Move(*app_, 100 + c.toH, 50 + c.toV);
        Press(*app_, 100 + c.toH, 50 + c.toV, false);
        EXPECT_EQ(w->GetWidth(), c.width);
        EXPECT_EQ(w->GetHeight(), c.height);
        EXPECT_EQ(w->GetPosition(), VoPoint(100, 50));
        app_->RemoveFloatingWindow(w.Get());
        os::testing::AdvanceTickCount(1000);  // the next press is no double click
    }
    // A press away from the grip moves the window; the pressed point stays under the pointer.
    VoSmartPtr<VoWin> w = Open("Pos(100,50) Size(300,200) ResizeWin(Y)");
    Press(*app_, 150, 60, true);
    Move(*app_, 170, 65);
    Move(*app_, 180, 90);
    Press(*app_, 180, 90, false);
    EXPECT_EQ(w->GetPosition(), VoPoint(130, 80));
    EXPECT_EQ(w->GetWidth(), 300);
    EXPECT_EQ(app_->GetCaptureView(), nullptr);
}

// --- modal windows

TEST_F(SkinnedWindowTest, AModalWindowDragsOnlyByItsDragRectAndEveryReleaseEndsTheCapture) {
    VoSmartPtr<VoModalWin> m = ReadWindow<VoModalWin>("{ Pos(100,100) Size(300,200) DragRect(0,0,200,20) }");
    app_->AddModalWindow(VoSmartPtr<VoView>(m), true);
    // Below the drag area: ignored, no capture.
    Press(*app_, 150, 121, true);
    EXPECT_FALSE(m->IsMouseDown());
    EXPECT_EQ(app_->GetCaptureView(), nullptr);
    Press(*app_, 150, 121, false);
    // In it: the window drags.
    Press(*app_, 150, 110, true);
    EXPECT_TRUE(m->IsDragging());
    EXPECT_EQ(app_->GetCaptureView(), m.Get());
    Move(*app_, 160, 115);
    EXPECT_EQ(m->GetPosition(), VoPoint(110, 105));
    Press(*app_, 160, 115, false);
    EXPECT_FALSE(m->IsDragging());
    EXPECT_EQ(app_->GetCaptureView(), nullptr);
    app_->RemoveModalWindow(m.Get());
    // A resize can take the pointer out of the drag area: the release there still ends the capture.
    VoSmartPtr<VoModalWin> r =
        ReadWindow<VoModalWin>("{ Pos(100,100) Size(300,200) DragRect(0,0,299,199) ResizeWin(Y) }");
    app_->AddModalWindow(VoSmartPtr<VoView>(r), true);
    Press(*app_, 390, 290, true);
    EXPECT_TRUE(r->IsResizing());
    Move(*app_, 500, 350);
    EXPECT_EQ(r->GetWidth(), 400);
    Press(*app_, 500, 350, false);
    EXPECT_FALSE(r->IsDragging());
    EXPECT_EQ(app_->GetCaptureView(), nullptr);
    app_->RemoveModalWindow(r.Get());
    app_->AddModalWindow(VoSmartPtr<VoView>(m), true);
    // Without a drag area the whole window drags.
    m->SetDragRect(VoRect(0, 0, 0, 0));
    const VoPoint at = m->GetPosition();
    Press(*app_, at.x + 250, at.y + 150, true);
    Move(*app_, at.x + 255, at.y + 150);
    Press(*app_, at.x + 255, at.y + 150, false);
    EXPECT_EQ(m->GetPosition(), VoPoint(at.x + 5, at.y));
}

// --- streaming

TEST_F(SkinnedWindowTest, WindowMembersRoundTripAndTheLegacyBlocksAgree) {
    const std::string members =
        "Pos(10,10) Size(120,90) ActiveSkin(ACT0) ResizeWin(true) ResizeRightOffset(12) "
        "ResizeBottomOffset(14) "
        "CenterOffset(3,0) ResizeStyle(2) MinWindowSize(60,40)";
    VoSmartPtr<VoWin> w = Open(members);
    const std::string text = Written(*w);
    for (const char* key : {"ActiveSkin", "ResizeWin", "ResizeRightOffset(12)", "ResizeBottomOffset(14)",
                            "CenterOffset(3,0)", "ResizeStyle(2)", "MinWindowSize(60,40)"})
        EXPECT_NE(text.find(key), std::string::npos) << key << " in " << text;
    VoSmartPtr<VoWin> back = Open(text.substr(text.find('{') + 1, text.rfind('}') - text.find('{') - 1));
    EXPECT_EQ(Written(*back), text);

    VoSmartPtr<VoModalWin> m = ReadWindow<VoModalWin>("{ Size(50,50) DragRect(1,2,30,12) ActiveSkin(ACT0) }");
    EXPECT_NE(Written(*m).find("DragRect(1,2,30,12)"), std::string::npos);
    // At 0.95 the modal window writes the active skin and the four sides after the view's part, which is
    // what its reader takes after the view's positional fields.
    VoMemoryStream out;
    out.Open();
    UseTextEncoding(out);
    out.SetVersion(0.95f);
    m->WriteTo(out);
    std::string legacy(reinterpret_cast<const char*>(out.Data()), out.GetLength());
    // Before 1.0 the view's fields are positional too, and what is written reads back.
    SCOPED_TRACE(legacy);
    VoMemoryStream in;
    OpenTextStream(in, legacy + " END", 0.95f);
    VoSmartPtr<VoModalWin> old(new VoModalWin());
    old->ReadFrom(in);
    EXPECT_EQ(old->GetDragRect(), VoRect(1, 2, 30, 12));
    EXPECT_EQ(FirstTile(old->GetActiveSkin()), Id("ACT0"));
}

TEST_F(SkinnedWindowTest, OlderStreamsCarryTheActiveSkinAfterTheViewsFields) {
    const std::string view =
        "Skin{ INA0 } Mask{ } 1 0 false true true WOLD 5 6 120 90 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 ";
    VoMemoryStream in;
    OpenTextStream(in, view + "ActiveSkin{ ACT0 } END", 0.95f);
    VoSmartPtr<VoWin> w(new VoWin());
    w->ReadFrom(in);
    EXPECT_EQ(in.ReadString(), "END");
    EXPECT_EQ(w->GetSize(), VoPoint(120, 90));
    EXPECT_EQ(FirstTile(w->GetInactiveSkin()), Id("INA0"));
    EXPECT_EQ(FirstTile(w->GetActiveSkin()), Id("ACT0"));
    EXPECT_EQ(app_->FloatingWindows().front().Get(), w.Get());  // opened as from a current stream
    // Written at 0.95, the active skin follows the view's part.
    VoMemoryStream out;
    out.Open();
    UseTextEncoding(out);
    out.SetVersion(0.95f);
    w->WriteTo(out);
    const std::string text(reinterpret_cast<const char*>(out.Data()), out.GetLength());
    EXPECT_NE(text.find("ActiveSkin{ 'ACT0'}"), std::string::npos) << text;
}

}  // namespace

TEST_F(SkinnedWindowTest, AWindowHoldingATextFieldGoesWithoutDrawingThroughItself) {
    // The field leaves the window's focus chain and redraws as it is let go; the window is half
    // destroyed by then.
    VoSmartPtr<VoPopupWin> popup = ReadWindow<VoPopupWin>(
        "{ Size(80,40) SubViews { VoNumberText { PaneID(NUMT) Pos(5,5) Size(40,20) Min(0) Max(9) } } }");
    ASSERT_TRUE(popup->FindSubView(Id("NUMT")));
    app_->AddPopup(Held(popup.Get()));
    app_->RemovePopup(popup.Get());
    popup = nullptr;
    SUCCEED();
}
