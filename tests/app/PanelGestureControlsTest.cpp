// The shipped panels' centre snap and angle ring, driven by injected presses: a slider over a range around
// 0 sets 0 when its thumb is dragged onto the track's middle, and the ring under an angle slider sets the
// angle where it is pressed, the slider following.
#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentViewTestSupport.h"
#include "core/actions/VoActionData.h"
#include "effects/reverie/ReverieCasterParameters.h"
#include "effects/special/SelectionLayerParameters.h"
#include "os/PathMapping.h"
#include "ui/controls/sliders/VoCtrlSlider.h"
#include "ui/controls/sliders/VoSnapBehavior.h"
#include "ui/controls/sliders/VoThumb.h"
#include "ui/controls/sphere/VoRing.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

template <class T>
T* FindOn(VoView* view, VoID type, int32_t id) {
    if (auto* typed = dynamic_cast<T*>(view))
        if (typed->GetActionType() == type && typed->GetActionID() == id) return typed;
    for (const VoSmartPtr<VoView>& child : view->SubViews())
        if (T* found = FindOn<T>(child.Get(), type, id)) return found;
    return nullptr;
}

class PanelGestureControlsTest : public DocumentViewTest {
protected:
    VoSmartPtr<VoView> Open(const char* name) {
        const std::filesystem::path build = std::filesystem::current_path();
        Globals().GetBaseFolder() = os::FromNativePath(build.string()) + "\\";
        VoSmartPtr<VoView> panel(LoadInterfaceView((VoString(".\\Styles\\Panels\\") + name).c_str()));
        if (panel) host->AddSubView(panel);
        return panel;
    }
    float Sent() const {
        auto* f = spy.seen.empty() ? nullptr : dynamic_cast<VoFloatActionData*>(spy.seen.back().data.Get());
        return f ? f->GetValue() : NAN;
    }
    ActionSpy spy;
};

// The selection layer's Retract runs from -50 to 50: dragged within three pixels of the middle of its track
// (86 wide, middle 42) it sends exactly 0, the middle of the range (half the range would be 50).
TEST_F(PanelGestureControlsTest, ARangeAroundZeroSnapsToZeroAtTheTracksMiddle) {
    VoSmartPtr<VoView> panel = Open("SelectionLayer.iqu");
    ASSERT_TRUE(panel);
    auto* slider =
        FindOn<VoCtrlSlider>(panel.Get(), selection::kRetractAmount.type, selection::kRetractAmount.id);
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->GetMin(), -50.0f);
    ASSERT_EQ(slider->GetWidth(), 86);
    VoThumb* thumb = slider->GetThumb();
    ASSERT_NE(thumb, nullptr);
    ASSERT_FALSE(thumb->Behaviors().empty());
    EXPECT_NE(dynamic_cast<VoSnapBehavior*>(thumb->Behaviors()[0].Get()), nullptr);
    spy.Watch(selection::kRetractAmount);
    const VoRect t = thumb->GetRootFrame(), s = slider->GetRootFrame();
    const int grabX = (t.left + t.right) / 2, y = (t.top + t.bottom) / 2;
    host->Press(grabX, y, true);
    host->Move(s.left + 10, y);
    EXPECT_LT(Sent(), -20.0f) << "dragged off the middle, the value follows the pointer";
    host->Move(s.left + 42 + 2, y);  // within the three pixels of the middle
    EXPECT_FLOAT_EQ(Sent(), 0.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    host->Press(s.left + 42 + 2, y, false);
    EXPECT_FLOAT_EQ(Sent(), 0.0f);
    EXPECT_TRUE(spy.seen.back().data->GetUpdate());
}

// The reverie caster's Angle, one turn from 0 to 1: its ring (40 x 40, the ellipse 4 to 36) pressed left of
// its centre sends half a turn, and the slider and its number take it.
TEST_F(PanelGestureControlsTest, TheRingUnderAnAngleSetsItWherePressed) {
    VoSmartPtr<VoView> panel = Open("ReverieCaster.iqu");
    ASSERT_TRUE(panel);
    auto* ring = FindOn<VoRing>(panel.Get(), reverie::kAngle.type, reverie::kAngle.id);
    auto* slider = FindOn<VoCtrlSlider>(panel.Get(), reverie::kAngle.type, reverie::kAngle.id);
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(slider, nullptr);
    spy.Watch(reverie::kAngle);
    const VoRect r = ring->GetRootFrame();
    host->Press(r.left + 6, r.top + 20, true);
    host->Press(r.left + 6, r.top + 20, false);
    EXPECT_NEAR(Sent(), 0.5f, 1e-4);
    EXPECT_NEAR(slider->GetValue(), 0.5f, 1e-4);
}

}  // namespace
