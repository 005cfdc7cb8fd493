// The push-line brush in the document view on a real mist layer, driven by input injected through the
// OS layer: the finished stroke lands in the layer's paint strokes, the layer renders once the 'REND'
// delay has passed (not before), and one undo step is asked for.
#include <gtest/gtest.h>

#include <set>
#include "CurveToolViewSupport.h"
#include "ViewPixelsSupport.h"
#include "core/actions/VoActionStreamable.h"
#include "core/idle/VoIdleList.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/messages/DocumentMessages.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "effects/messages/EffectMessages.h"
#include "os/testing_wm.h"
#include "tools/brush/VoToolPushLine.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

class PushBrushViewTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        view = AttachedView(400, 300);
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(400, 300));
        mist = VoSmartPtr<VoEffectMist>(new VoEffectMist());
        document->Layers()->AppendSubLayer(mist.Get());
        view->AddDocument(document);
        view->SetZoom(1.0f, 1.0f);
        view->SetScrollOffset(VoPoint(0, 0));
        view->Redraw();
        mist->BuildControls(nullptr, mist.Get());
        tool = VoSmartPtr<VoToolPushLine>(new VoToolPushLine());
        tool->SetLinePair(stroke_msg::kPaint.type, stroke_msg::kPaint.id);
        tool->SetBrushDiameter(12.0f);
        spy.Watch(edit_msg::kRecordStep);
        // The document window's file binds the view's render request; the bare view here does not.
        VoActionHandler::Get().AddRecipient(
            VoSmartPtr<VoAction>(
                new VoViewAction(view.Get(), docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id)),
            this, docview_msg::kRenderAgain);
    }
    void TearDown() override {
        VoActionHandler::Get().RemoveRecipient(this, docview_msg::kRenderAgain);
        view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
        mist->DisconnectControls();
        tool = nullptr;
        mist = nullptr;
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoEffectMist> mist;
    VoSmartPtr<VoToolPushLine> tool;
    ActionSpy spy;
};

TEST_F(PushBrushViewTest, AFinishedStrokeIsRecordedAndRendersAfterTheDelayWithOneUndoStep) {
    auto* rend = new VoInt32Preference();
    rend->SetValue(2);
    SetPreference("REND", rend);
    view->SetCurrentTool(tool.Get(), true);
    // Settle whatever the first drawing left to render.
    os::testing::AdvanceTickCount(5000);
    RunIdlePass();
    ASSERT_FALSE(mist->IsDirty());

    host->Move(100, 100);
    host->Press(100, 100, true);
    host->Move(140, 100);
    host->Move(140, 130);
    host->Press(140, 130, false);

    const VoStreamableBrushStrokes& strokes = mist->Strokes.Get();
    ASSERT_EQ(strokes.size(), 1u);
    const VoDPoint2dList& points = strokes[0].Points.Get();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], VoDPoint2d(100, 100));
    EXPECT_EQ(points[1], VoDPoint2d(140, 100));
    EXPECT_EQ(points[2], VoDPoint2d(140, 130));
    EXPECT_EQ(spy.Ids(Id("EDIT")).size(), 1u);

    // Not rendered within the two seconds of 'REND', rendered after them.
    EXPECT_TRUE(mist->IsDirty());
    os::testing::AdvanceTickCount(1500);
    RunIdlePass();
    EXPECT_TRUE(mist->IsDirty());
    os::testing::AdvanceTickCount(700);
    RunIdlePass();
    EXPECT_FALSE(mist->IsDirty());
}

// A stroke in progress: the path drawn so far is inverted in the view. Written as push_line_stroke.png.
TEST_F(PushBrushViewTest, AStrokeInProgressShowsItsPathInvertedInTheView) {
    view->SetCurrentTool(tool.Get(), true);
    view->Redraw();
    const std::vector<uint8_t> before = docview_test::ShownBytes(*view);
    host->Move(60, 200);
    host->Press(60, 200, true);
    const int path[][2] = {{100, 150}, {160, 120}, {220, 140}, {280, 90}, {330, 110}};
    for (const auto& p : path)
        host->Move(p[0], p[1]);
    const std::set<docview_test::Pixel> changed = docview_test::ChangedPixels(*view, before);
    // The middle of every step is on the line.
    EXPECT_TRUE(changed.count({80, 175}));
    EXPECT_TRUE(changed.count({190, 130}));
    EXPECT_TRUE(changed.count({305, 100}));
    EXPECT_FALSE(changed.count({190, 200}));
    docview_test::WritePictureBeside("push_line_stroke.png", *view->GetOffscreen());
    host->Press(330, 110, false);
}

}  // namespace
