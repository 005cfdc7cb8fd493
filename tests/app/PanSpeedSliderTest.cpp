// The status bar's pan speed slider, in the shipped window: it shows the pan tool's speed when the window
// opens, and dragging its thumb to either end of the track sets the tool's speed to that end.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "tools/navigation/VoToolPan.h"
#include "ui/controls/sliders/VoCtrlSlider.h"
#include "ui/controls/sliders/VoThumb.h"

namespace {

class PanSpeedSliderTest : public shell_test::ShellWindowTest {
protected:
    // Press on the thumb's middle, move to x in two steps, release there.
    void DragThumbTo(VoCtrlSlider& slider, int x) {
        const VoRect thumb = slider.GetThumb()->GetRootFrame();
        const int fromX = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
        Move(fromX, y);
        Press(fromX, y, true);
        Move((fromX + x) / 2, y);
        Move(x, y);
        Press(x, y, false);
    }
};

TEST_F(PanSpeedSliderTest, TheSliderShowsAndSetsThePanToolsSpeed) {
    auto* pan = dynamic_cast<VoToolPan*>(window_->FindSubView(FourCC("TB06")));
    auto* slider = dynamic_cast<VoCtrlSlider*>(window_->FindSubView(FourCC("PSPD")));
    ASSERT_NE(pan, nullptr);
    ASSERT_NE(slider, nullptr);
    // A new pan tool moves at 50, the speed at which the picture follows the pointer.
    EXPECT_EQ(pan->GetSpeed(), 50);
    EXPECT_FLOAT_EQ(slider->GetValue(), 50.0f);
    const VoRect track = slider->GetRootFrame();
    DragThumbTo(*slider, track.right + 30);
    EXPECT_FLOAT_EQ(slider->GetValue(), 100.0f);
    EXPECT_EQ(pan->GetSpeed(), 100);
    DragThumbTo(*slider, track.left - 30);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    EXPECT_EQ(pan->GetSpeed(), 1);
}

}  // namespace
