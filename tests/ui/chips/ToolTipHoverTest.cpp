// The tool-tip window as the program uses it: loaded from its shipped file, it shows a hovered control's
// tip near the control once the short-tip delay has passed, and goes on a press.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "../ActionRecorder.h"
#include "../WindowTestSupport.h"
#include "ui/controls/VoCtrl.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VoToolTipWin.h"

using namespace ui_test;

namespace {

class ToolTipHoverTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Far from tick 0, so that the first tool-tip call is due at once.
        os::testing::AdvanceTickCount(100000);
        auto* on = new VoBoolPreferenceObj();
        on->SetValue(true);
        SetPreference("ToTp", on);
        Globals().GetStringTable().Add(Id("STR1"), "Zoom");
        Globals().GetTextLinks().Add(Id("TIP1"), Id("STR1"), 0, 0);
        app = ReadWindow<VOAppWindow>(
            "{ Pos(0,0) Size(800,600) MinWindowSize(10,10) SubViews { VoView { Pos(100,100) Size(200,100) "
            "SubViews { VoCtrl { PaneID(HOVR) Pos(20,20) Size(60,20) TableID(TIP1) } } } } }");
        app->Show(true);
        os::testing::PumpMessages();
        std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Controls/ToolTipWin.iqu",
                         std::ios::binary);
        temp.WriteFile("Styles/Controls/ToolTipWin.iqu", std::string(std::istreambuf_iterator<char>(in), {}));
        tip = LoadToolTipWindow();
    }
    void TearDown() override {
        if (tip) app->RemovePopup(tip.Get());
        tip = nullptr;
        app = nullptr;
        WindowFixture::TearDown();
    }
    // One tick on, then one idle pass.
    void Pass() {
        const uint32_t t = CurrentTick();
        while (CurrentTick() == t)
            os::testing::AdvanceTickCount(1);
        app->ProcessIdle();
    }
    bool InPopups() const {
        for (const auto& p : app->Popups())
            if (p.Get() == tip.Get()) return true;
        return false;
    }

    VoSmartPtr<VOAppWindow> app;
    VoSmartPtr<VoToolTipWin> tip;
};

}  // namespace

TEST_F(ToolTipHoverTest, AHoveredControlsTipShowsNearItAfterTheDelayAndGoesOnAPress) {
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->IsVisible());
    EXPECT_FALSE(InPopups());
    ActionRecorder posts({tooltip_msg::kShow, tooltip_msg::kHide});
    Move(*app, 130, 130);
    int passes = 0;
    while (posts.Count(tooltip_msg::kShow) == 0 && passes < 200) {
        Pass();
        ++passes;
    }
    ASSERT_EQ(posts.Count(tooltip_msg::kShow), 1u);
    // The first due call arms the clock; the next one, 90 ticks on, is past the short-tip delay.
    EXPECT_GE(passes, 81);
    EXPECT_LE(passes, 92);
    // Its anchor is the control's top-right corner in the window, (100 + 20 + 59, 100 + 20); the window
    // goes 12 right of the pointer and 20 below it, (130 + 12, 130 + 20), under the control's last row 139.
    EXPECT_TRUE(tip->IsVisible());
    EXPECT_TRUE(InPopups());
    EXPECT_EQ(tip->GetPosition(), VoPoint(142, 150));
    EXPECT_EQ(posts.Records(tooltip_msg::kShow)[0].value, "1 Zoom @179,120");

    Press(*app, 130, 130, true);
    EXPECT_GE(posts.Count(tooltip_msg::kHide), 1u);
    EXPECT_FALSE(tip->IsVisible());
    EXPECT_FALSE(InPopups());
    Press(*app, 130, 130, false);
}
