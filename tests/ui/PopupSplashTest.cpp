// The pop-up window that closes on a press outside it, and the splash window: its picture fitted into
// the root view, its place in the middle of the work area, no saved location.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "ui/windows/VOPopupWindow.h"
#include "ui/windows/VoSplashWindow.h"

using namespace ui_test;

namespace {

class PopupSplashTest : public WindowFixture {};

TEST_F(PopupSplashTest, APressOutsideClosesThePopupAndTheLastColumnIsInside) {
    VoSmartPtr<VOAppWindow> app = ReadWindow<VOAppWindow>("{ Size(400,300) MinWindowSize(10,10) }");
    app->Show(true);
    VoSmartPtr<VoView> popup(new VOPopupWindow());
    popup->SetPosition(VoPoint(50, 40), false);
    popup->SetSize(CP_Size(100, 60), false, false);
    app->AddPopup(popup);
    popup->RequestCapture();  // as the action that shows pop-ups asks: every press comes to it
    for (const auto& [x, y] : {std::pair{149, 99}, {50, 40}, {100, 70}}) {
        os::testing::AdvanceTickCount(1000);
        Click(*app, x, y);
        EXPECT_EQ(app->Popups().size(), 1u) << x << "," << y;
        EXPECT_TRUE(popup->IsShownFlag());
    }
    // While hidden, no press closes it.
    popup->Hide(false);
    os::testing::AdvanceTickCount(1000);
    Click(*app, 300, 250);
    EXPECT_EQ(app->Popups().size(), 1u);
    popup->Show(false);
    // One pixel beyond the last column.
    os::testing::AdvanceTickCount(1000);
    Press(*app, 150, 99, true);
    EXPECT_TRUE(app->Popups().empty());
    EXPECT_FALSE(popup->IsShownFlag());
    EXPECT_EQ(app->GetCaptureView(), nullptr);
    Press(*app, 150, 99, false);
    VoSmartPtr<VoView> copy(popup->Clone());
    EXPECT_TRUE(dynamic_cast<VOPopupWindow*>(copy.Get()));
}

TEST_F(PopupSplashTest, TheSplashFitsItsPictureAndSitsInTheMiddle) {
    WritePng("Splash/pic.png", *Solid(400, 200, Rgba(10, 200, 30)));
    SetPreference("SPLS", new VoWindowLocation(VoRect(5, 5, 105, 105), true));
    VoSmartPtr<VoSplashWindow> splash = ReadWindow<VoSplashWindow>(
        "{ PaneID(SPLS) Size(300,300) MinWindowSize(10,10) DrawType(10) Path(\".\\\\Splash\\\\pic.png\") }");
    ASSERT_TRUE(splash->GetPicture());
    EXPECT_EQ(splash->GetFittedRect(), VoRect(0, 75, 299, 224));
    // Centred in the 1280 x 1024 work area, whatever the saved location says.
    const os::RECT r = WindowRect(*splash);
    EXPECT_EQ(r.left, 490);
    EXPECT_EQ(r.top, 362);
    EXPECT_EQ(r.right - r.left, 300);
    splash->Show(true);
    splash->Redraw();
    EXPECT_EQ(Surface(*splash, 150, 150), Rgba(10, 200, 30));
    EXPECT_EQ(Surface(*splash, 150, 80), Rgba(10, 200, 30));
    EXPECT_EQ(Surface(*splash, 150, 40), Rgba(255, 255, 255));  // the root's own (empty) content
    EXPECT_EQ(Surface(*splash, 150, 260), Rgba(255, 255, 255));
    EXPECT_NE(Written(*splash).find("Path(\".\\\\Splash\\\\pic.png\")"), std::string::npos)
        << Written(*splash);
}

TEST_F(PopupSplashTest, ASplashWithoutItsPictureShowsItsOwnContent) {
    VoSmartPtr<VoSplashWindow> splash = ReadWindow<VoSplashWindow>(
        "{ Size(200,100) MinWindowSize(10,10) Path(\".\\\\Splash\\\\gone.png\") }");
    EXPECT_FALSE(splash->GetPicture());
    splash->Show(true);
    EXPECT_EQ(Surface(*splash, 100, 50), Rgba(255, 255, 255));
    VoSmartPtr<VoSplashWindow> none = ReadWindow<VoSplashWindow>("{ Size(200,100) MinWindowSize(10,10) }");
    EXPECT_FALSE(none->GetPicture());
}

}  // namespace
