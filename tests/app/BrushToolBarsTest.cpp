// Every shipped tool bar that holds a painting tool holds the brush panel, and the panel and the selected
// brush tool keep each other in step: selecting the tool moves the panel's sliders to its brush, a value
// from the panel's pop-up slider changes the brush, and the size keys move the panel's slider.
#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentViewTestSupport.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "os/PathMapping.h"
#include "render/brush/VoBrush.h"
#include "tools/brush/VoToolWithBrush.h"
#include "ui/controls/brush/VoBrushSizeCtrl.h"
#include "ui/controls/sliders/VoCtrlSlider.h"

using docview_test::DocumentViewTest;

namespace {

// Every view of the tree of the given class, depth first.
template <class T>
void Collect(VoView* view, std::vector<T*>& out) {
    if (auto* typed = dynamic_cast<T*>(view)) out.push_back(typed);
    for (const VoSmartPtr<VoView>& child : view->SubViews())
        Collect(child.Get(), out);
}

float SliderValue(VoPopupWin* popup) {
    VoCtrlSlider* slider = VoBrushSizeCtrl::SliderOf(popup);
    return slider ? slider->GetValue() : -1.0f;
}

using BrushToolBarsTest = DocumentViewTest;

TEST_F(BrushToolBarsTest, EveryPaintingBarHoldsTheBrushPanelInStepWithItsTools) {
    const std::filesystem::path build = std::filesystem::current_path();
    Globals().GetBaseFolder() = os::FromNativePath(build.string()) + "\\";
    int painting = 0;
    for (const auto& entry : std::filesystem::directory_iterator(build / "styles" / "ToolBars")) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        VoSmartPtr<VoView> bar(LoadInterfaceView((VoString(".\\Styles\\ToolBars\\") + name.c_str()).c_str()));
        ASSERT_TRUE(bar);
        std::vector<VoToolWithBrush*> tools;
        Collect(bar.Get(), tools);
        std::vector<VoBrushSizeCtrl*> panels;
        Collect(bar.Get(), panels);
        if (tools.empty()) {
            EXPECT_TRUE(panels.empty()) << "a bar without a painting tool needs no brush panel";
            continue;
        }
        ++painting;
        ASSERT_EQ(panels.size(), 1u);
        VoBrushSizeCtrl* panel = panels.front();
        // The panel lies inside the bar's row.
        const VoRect frame = panel->GetRootFrame();
        const VoRect outer = bar->GetRootFrame();
        EXPECT_LE(frame.right, outer.right);
        EXPECT_LE(frame.bottom, outer.bottom);

        VoToolWithBrush* tool = tools.front();
        VoSmartPtr<VoBrush> brush = tool->GetBrush();
        brush->SetDiameter(42.0f);
        brush->SetSoftness(0.3f);
        tool->SetSelected(true, false);
        EXPECT_FLOAT_EQ(SliderValue(panel->GetSizePopup()), 42.0f);
        EXPECT_FLOAT_EQ(SliderValue(panel->GetFeatherPopup()), 30.0f);
        EXPECT_FLOAT_EQ(SliderValue(panel->GetOpacityPopup()), brush->GetOpacity() * 100.0f);

        // The pop-up slider's value reaches the brush: softness 75 % and opacity 40 %.
        VoSmartPtr<VoFloatActionData> softness(new VoFloatActionData(75.0f));
        VoActionHandler::Get().SendActionFrom(VoBrushSizeCtrl::SliderOf(panel->GetFeatherPopup()),
                                              brush_msg::kSoftness, softness.Get());
        EXPECT_FLOAT_EQ(brush->GetSoftness(), 0.75f);
        VoSmartPtr<VoFloatActionData> opacity(new VoFloatActionData(40.0f));
        VoActionHandler::Get().SendActionFrom(VoBrushSizeCtrl::SliderOf(panel->GetOpacityPopup()),
                                              brush_msg::kOpacity, opacity.Get());
        EXPECT_FLOAT_EQ(brush->GetOpacity(), 0.4f);

        // "]" grows the brush by one pixel, "[" shrinks it: the panel follows.
        tool->GrowBrush(1);
        EXPECT_FLOAT_EQ(SliderValue(panel->GetSizePopup()), 43.0f);
        tool->ShrinkBrush(3);
        EXPECT_FLOAT_EQ(SliderValue(panel->GetSizePopup()), 40.0f);
        tool->SetSelected(false, false);
    }
    // Mist, Haze, Hilite, Shade Brush, Inner Glow, both casters and the four perspective lights.
    EXPECT_GE(painting, 11);
}

}  // namespace
