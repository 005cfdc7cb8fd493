// The lasso bound to a real selection layer: the outline it sends becomes the selection that the next
// render of the document applies.
#include <gtest/gtest.h>

#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "effects/special/VoAdjustmentLayer.h"
#include "effects/special/VoSelectionLayer.h"
#include "image/core/VoTypedImage.h"
#include "tests/tools/PlacementToolTestSupport.h"
#include "tools/lasso/VoToolLasso.h"

using namespace placement_test;

namespace {

// Drags a lasso across a three-layer document and renders it, checking that only the pixels inside
// the outline are darkened. The mouse calls send the outline while the selection layer's controls
// are built, and the adjustment layer then applies its change inside that selection.
constexpr int32_t kW = 64, kH = 48;

class LassoSelectionTest : public PlacementFixture {};

TEST_F(LassoSelectionTest, TheLassoedAreaIsSelectedInTheNextRender) {
    VoDocument doc;
    doc.SetPixelSize(VoPoint(kW, kH));
    VoSmartPtr<VoImageLayer> picture(new VoImageLayer());
    VoImagePtr image(new VoTypedImageRgbaBytes(kW, kH));
    const PxRgbaBytes grey(120, 120, 120, 255);
    // A uniform 120 everywhere means an untouched pixel must come back as exactly 120, so any
    // other value shows that the adjustment reached it.
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x)
            image->SetPixelRgbaBytes(&grey, x, y);
    picture->SetSourceImage(image.Get());
    VoSmartPtr<VoSelectionLayer> selection(new VoSelectionLayer());
    selection->AntiAlias = 0.0f;
    VoSmartPtr<VoAdjustmentLayer> darken(new VoAdjustmentLayer());
    darken->SelectionUse = VoAdjustmentLayer::kInsideSelection;
    darken->Bright = -100;
    doc.Layers()->AppendSubLayer(picture.Get());
    doc.Layers()->AppendSubLayer(selection.Get());
    doc.Layers()->AppendSubLayer(darken.Get());
    // The controls must exist before the gesture starts, because the outline is sent during the
    // mouse calls further down.
    selection->BuildControls(nullptr, selection.Get());

    VoSmartPtr<VoToolLasso> lasso(new VoToolLasso());
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "{ ActionType(SeLL) ActionID(5) } END");
    lasso->ReadFrom(stream);
    // Document pixels at zoom 2 with the view scrolled by (10, 10).
    canvas.zoom = 2.0;
    // Document = (view - scroll) / zoom, so the press at (90, 30) becomes ((90 - 10) / 2, (30 -
    // 10) / 2) = (40, 10).
    canvas.scroll = VoDPoint2d(10, 10);
    lasso->MouseDown(At(90, 30), nullptr);
    for (const CP_Point& p : {At(130, 30), At(130, 90), At(90, 90)})
        lasso->MouseDrag(p, nullptr);
    lasso->MouseUp(At(90, 90), nullptr);
    selection->DisconnectControls();

    VoRenderRequest r;
    // The right and bottom edges are inclusive, hence 63 and 47 for a 64 x 48 picture.
    r.areaToRender = VoRect(0, 0, kW - 1, kH - 1);
    r.documentSize = VoPoint(kW, kH);
    r.documentBounds = VoRect(0, 0, kW - 1, kH - 1);
    r.resolution = kW;
    VoImagePtr out = doc.RenderComposite(r);
    ASSERT_TRUE(out);
    auto red = [&](int32_t x, int32_t y) {
        PxRgbaBytes p;
        out->GetPixelRgbaBytes(&p, x, y);
        return static_cast<int>(p.r);
    };
    // The lasso covers document (40, 10) .. (60, 40).
    EXPECT_LE(red(50, 25), 1);
    EXPECT_LE(red(45, 15), 1);
    // These three samples lie left of, below and far outside the outline.
    EXPECT_EQ(red(30, 25), 120);
    EXPECT_EQ(red(50, 45), 120);
    EXPECT_EQ(red(5, 5), 120);
}

}  // namespace
