// The tools' canvas port over a real document view: the mapping at a zoom and scroll, and the view's
// zoom, size, document, active layer and current tool as the tools ask for them.
#include <gtest/gtest.h>

#include "DocumentViewTestSupport.h"
#include "document/layers/VoImageLayer.h"
#include "tools/VoToolCanvas.h"

using docview_test::DocumentViewTest;

namespace {

TEST_F(DocumentViewTest, TheToolCanvasAnswersForTheViewItIsGiven) {
    VoSmartPtr<VoDocumentView> view = AttachedView(300, 200);
    VoSmartPtr<VoDocument> document(new VoDocument());
    document->SetPixelSize(VoPoint(500, 400));
    VoSmartPtr<VoLayer> layer(new VoImageLayer());
    document->Layers()->AddLayer(layer.Get(), false, true, false);
    view->AddDocument(document);
    view->SetZoom(2.0f, 2.0f);
    view->SetScrollOffset(VoPoint(-30, 10));
    VoDocumentView* v = view.Get();

    const VoDPoint2d p = vo_canvas::DocumentToViewDPoint(v, VoDPoint2d(10.25, 20.5));
    EXPECT_DOUBLE_EQ(p.x, -9.5);  // 10.25 x 2 - 30
    EXPECT_DOUBLE_EQ(p.y, 51.0);  // 20.5 x 2 + 10
    EXPECT_DOUBLE_EQ(vo_canvas::ViewToDocumentDPoint(v, p).x, 10.25);
    // (101 + 30) / 2 = 65.5 and (51 - 10) / 2 = 20.5, truncated.
    EXPECT_EQ(vo_canvas::ViewToDocumentPoint(v, CP_Point(101, 51)), VoPoint(65, 20));
    float zx = 0, zy = 0;
    vo_canvas::GetZoom(v, zx, zy);
    EXPECT_EQ(zx, 2.0f);
    EXPECT_EQ(zy, 2.0f);
    EXPECT_EQ(vo_canvas::ViewSize(v), VoPoint(300, 200));
    EXPECT_EQ(vo_canvas::GetDocument(v), document.Get());
    EXPECT_EQ(vo_canvas::ActiveLayer(v, 'G'), layer.Get());
    EXPECT_EQ(vo_canvas::ActiveView(), v) << "an attached view that read itself is the active one";
    VoSmartPtr<VoTool> tool(new VoTool());
    view->SetCurrentTool(tool.Get(), true);
    EXPECT_EQ(vo_canvas::CurrentTool(v), tool.Get());
    view->SetCurrentTool(static_cast<VoTool*>(nullptr), true);

    vo_canvas::GetZoom(nullptr, zx, zy);
    EXPECT_EQ(zx, 1.0f);
    EXPECT_EQ(vo_canvas::ViewSize(nullptr), VoPoint(0, 0));
    EXPECT_EQ(vo_canvas::GetDocument(nullptr), nullptr);
    EXPECT_EQ(vo_canvas::CurrentTool(nullptr), nullptr);
}

}  // namespace
