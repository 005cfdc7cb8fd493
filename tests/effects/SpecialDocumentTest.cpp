// A real document: a picture, a selection layer of a rectangle and a lasso, and an adjustment layer
// inside the selection above it; rendered, recorded in undo snapshots, undone and redone.
#include <gtest/gtest.h>

#include "SpecialLayerTestSupport.h"
#include "core/actions/VoPointListWithModifiersActionData.h"
#include "core/actions/VoRectActionData.h"
#include "document/layers/VoImageLayer.h"
#include "document/model/VoDocument.h"
#include "document/undo/VoUndo.h"
#include "effects/special/VoAdjustmentLayer.h"
#include "effects/special/VoSelectionLayer.h"

namespace {

using special_test::BytesOf;
using special_test::Px;
using special_test::Restored;
using special_test::Snapshot;
using special_test::StartUpOnce;
using special_test::ViewRequest;

// Renders one three-layer stack twice, first with the adjustment held inside the selection and
// then with it held outside, and keeps both byte buffers as expected results. After each render a
// snapshot of the layers goes into the undo list, so the list holds the two states in the order
// they were rendered. Undo and redo are then checked by building a fresh document from the stored
// stream and comparing its rendering byte for byte with the matching buffer.
constexpr int32_t kDocumentW = 64, kDocumentH = 48;

std::vector<uint8_t> Rendered(VoDocument& doc) {
    VoRenderRequest r = ViewRequest(kDocumentW, kDocumentH);
    VoImagePtr out = doc.RenderComposite(r);
    EXPECT_TRUE(out);
    // The expectation above does not end the function, so a missing composite becomes an empty
    // buffer instead of a null dereference.
    return out ? BytesOf(*out) : std::vector<uint8_t>();
}

TEST(SpecialDocument, SelectionLimitsTheAdjustmentAndUndoRestoresIt) {
    StartUpOnce();
    VoDocument doc;
    doc.SetPixelSize(VoPoint(kDocumentW, kDocumentH));
    VoSmartPtr<VoImageLayer> picture(new VoImageLayer());
    VoImagePtr image(new VoTypedImageRgbaBytes(kDocumentW, kDocumentH));
    for (int32_t y = 0; y < kDocumentH; ++y)
        for (int32_t x = 0; x < kDocumentW; ++x) {
            // Red follows x and green follows y, so a misplaced pixel shows up in the values. The
            // largest are 163 and 107, which still fit a byte.
            const PxRgbaBytes p = Px(100 + x, 60 + y, 90);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    picture->SetSourceImage(image.Get());
    VoSmartPtr<VoSelectionLayer> selection(new VoSelectionLayer());
    VoSmartPtr<VoActionData> rect(new VoRectActionData(VoRect(4, 4, 19, 19)));
    selection->ReceiveAction(VoSelectionLayer::kActionType, 7, rect.Get());
    selection->AntiAlias = 0.0f;
    VoSmartPtr<VoActionData> lasso(new VoPointListWithModifiersActionData(
        {VoPoint(40, 10), VoPoint(60, 10), VoPoint(60, 40), VoPoint(40, 40)}));
    selection->ReceiveAction(VoSelectionLayer::kActionType, 5, lasso.Get());
    VoSmartPtr<VoAdjustmentLayer> adjustment(new VoAdjustmentLayer());
    adjustment->SelectionUse = VoAdjustmentLayer::kInsideSelection;
    adjustment->Bright = -100;
    doc.Layers()->AppendSubLayer(picture.Get());
    doc.Layers()->AppendSubLayer(selection.Get());
    doc.Layers()->AppendSubLayer(adjustment.Get());

    const std::vector<uint8_t> first = Rendered(doc);
    // The lambda below indexes without a bounds check, so a short buffer has to end the test here.
    // The expected size is 64 * 48 * 4 = 12288.
    ASSERT_EQ(first.size(), size_t(kDocumentW * kDocumentH * 4));
    auto at = [&](const std::vector<uint8_t>& b, int32_t x, int32_t y) {
        // Rows are packed without padding: (30, 30) starts at byte (30 * 64 + 30) * 4 = 7800.
        return &b[(y * kDocumentW + x) * 4];
    };
    // Inside the rectangle (a full mask of 254): 254/255 of the way to black.
    EXPECT_LE(at(first, 10, 10)[0], 1);
    // Inside the lasso, whose corners run from (40, 10) to (60, 40). Red was 150, and the
    // remaining 1/255 of it is below 1.
    EXPECT_LE(at(first, 50, 20)[0], 1);
    // Outside both: the picture.
    EXPECT_EQ(at(first, 30, 30)[0], 130);
    EXPECT_EQ(at(first, 30, 30)[1], 90);
    EXPECT_EQ(at(first, 2, 2)[0], 102);

    VoUndo undo;
    VoUndoStep a;
    a.Snapshot = Snapshot(doc);
    undo.Push(a);
    adjustment->SelectionUse = VoAdjustmentLayer::kOutsideSelection;
    // The field was assigned directly, not through an action, so the layer is marked dirty by hand
    // before rendering again.
    adjustment->SetDirty(true, true);
    const std::vector<uint8_t> second = Rendered(doc);
    EXPECT_EQ(at(second, 30, 30)[0], 0);
    // The rectangle now shields the picture, so red is back to 100 + 10.
    EXPECT_EQ(at(second, 10, 10)[0], 110);
    VoUndoStep b;
    b.Snapshot = Snapshot(doc);
    undo.Push(b);

    VoUndoStep step;
    ASSERT_TRUE(undo.Undo(step));
    EXPECT_EQ(Rendered(*Restored(*step.Snapshot, VoPoint(kDocumentW, kDocumentH))), first);
    ASSERT_TRUE(undo.Redo(step));
    EXPECT_EQ(Rendered(*Restored(*step.Snapshot, VoPoint(kDocumentW, kDocumentH))), second);
}

}  // namespace
