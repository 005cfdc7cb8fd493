// The selection layer's tool bar as shipped: its three brushes send their strokes to the layer's paint,
// erase and grow-or-shrink pairs, and a stroke of the last reaches the layer as a grow-or-shrink stroke at
// the layer's Retract amount.
#include <gtest/gtest.h>

#include "effects/messages/EffectMessages.h"
#include "effects/special/PaintSelectionStrokes.h"
#include "effects/special/VoAuxiliaryBrushSetting.h"
#include "effects/special/VoSelectionLayer.h"
#include "tools/CurveToolSupport.h"
#include "tools/ToolBarFileSupport.h"
#include "tools/brush/VoToolPushLine.h"

namespace {

using SelectionToolBarTest = curve_test::CurveToolFixture;

VoToolPushLine* Brush(VoView& bar, VoID pane) {
    return dynamic_cast<VoToolPushLine*>(bar.FindSubView(pane));
}

TEST_F(SelectionToolBarTest, TheBrushesPaintEraseAndGrowOrShrinkTheSelection) {
    VoSmartPtr<VoView> bar = toolbar_test::ReadShippedToolBar("SelectionLayer");
    ASSERT_TRUE(bar);
    const struct {
        VoID pane;
        VoMessage line;
    } brushes[] = {{FourCC("SEBP"), selection_tool_msg::kBrush},
                   {FourCC("SEBE"), selection_tool_msg::kEraseBrush},
                   {FourCC("SEBG"), selection_tool_msg::kGrowShrinkBrush}};
    for (const auto& b : brushes) {
        VoToolPushLine* tool = Brush(*bar, b.pane);
        ASSERT_NE(tool, nullptr) << b.pane;
        EXPECT_EQ(tool->GetLineActionType(), b.line.type) << b.pane;
        EXPECT_EQ(tool->GetLineActionID(), b.line.id) << b.pane;
    }

    // A drag of the grow-or-shrink brush over a selection layer whose Retract is 5 (it grows by 5).
    VoSmartPtr<VoSelectionLayer> layer(new VoSelectionLayer());
    layer->RetractAmount = 5.0f;
    layer->BuildControls(nullptr, layer.Get());
    VoToolPushLine* grow = Brush(*bar, FourCC("SEBG"));
    grow->MouseDown(At(20, 30), view.Handle());
    grow->MouseDrag(At(25, 30), view.Handle());
    grow->MouseUp(At(25, 30), view.Handle());
    layer->DisconnectControls();
    ASSERT_EQ(layer->Strokes().size(), 1u);
    const VoStreamablePenStroke& stroke = layer->Strokes().back();
    EXPECT_EQ(stroke.ID.Get(), kSelectionGrowShrink);
    auto* setting = dynamic_cast<VoAuxiliaryBrushSetting*>(stroke.AuxData.Get().Get());
    ASSERT_NE(setting, nullptr);
    EXPECT_FLOAT_EQ(setting->Strength.Get(), 5.0f);
}

}  // namespace
