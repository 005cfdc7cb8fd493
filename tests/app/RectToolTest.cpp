// The rectangle tool over the document view: the square a press makes and its nine handles, the XOR
// quadrilateral that a second send takes off, the layer's cropping and offset, turning about a corner,
// moving the top edge and the centre.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "DocumentViewTestSupport.h"
#include "ViewPixelsSupport.h"
#include "core/actions/VoActionHandler.h"
#include "document/layers/VoImageLayer.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataEllipse.h"
#include "tools/overlay/VoActionDataPolyLine.h"
#include "tools/rect/VoRectTool.h"

using docview_test::DocumentViewTest;

namespace {

using docview_test::Pixel;
using Shape = VoRectToolShape;

class RectToolTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        view = AttachedView(600, 400);
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(800, 600));
        layer = VoSmartPtr<VoLayer>(new VoImageLayer());
        layer->SetOffset(VoPoint(10, 20));
        // A view point plus the offset (10, 20) gives the layer point. With a cropping of 500 by
        // 400, presses are inside up to about (489, 379) in the view.
        layer->SetCropping(VoRect(0, 0, 500, 400), false);
        document->Layers()->AddLayer(layer.Get(), false, true, false);
        view->AddDocument(document);
        // At zoom 1 and scroll 0 a view pixel is a document point, so the tests can use the same
        // numbers for input, shapes and pixels.
        view->SetZoom(1.0f, 1.0f);
        view->SetScrollOffset(VoPoint(0, 0));
        view->Redraw();
        tool = VoSmartPtr<VoRectTool>(new VoRectTool());
        // Selecting the tool makes it take the document's active layer as its target, so the
        // document and layer must already be in the view.
        view->SetCurrentTool(tool.Get(), true);
        spy.Watch(overlay_msg::kOutlines);
        spy.Watch(overlay_msg::kEllipses);
    }
    void TearDown() override {
        // The view lets go of the tool before the fixture releases it. The cast gives the null
        // pointer the tool's type for the call.
        view->SetCurrentTool(static_cast<VoTool*>(nullptr), true);
        tool = nullptr;
        layer = nullptr;
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    std::vector<uint8_t> Shown() const { return docview_test::ShownBytes(*view); }
    std::set<Pixel> Changed(const std::vector<uint8_t>& before) const {
        return docview_test::ChangedPixels(*view, before);
    }
    // Needs at least one shape, since back() on an empty list is undefined. The result refers to
    // the tool's own data and changes with the next drag; copy it to compare later.
    const Shape& Last() const { return tool->GetShapes().back(); }

    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoLayer> layer;
    VoSmartPtr<VoRectTool> tool;
    ActionSpy spy;
};

TEST_F(RectToolTest, APressMakesASquareOfNineHandlesAndOneInvertedQuadThatASecondSendTakesOff) {
    ASSERT_EQ(tool->GetTargetLayer(), layer.Get()) << "selecting the tool took the document's active layer";
    const std::vector<uint8_t> clean = Shown();
    host->Click(300, 200);
    ASSERT_EQ(spy.seen.size(), 10u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(spy.seen[i].type, FourCC("AETP")) << "the handles come first, " << i;
    auto* centre = dynamic_cast<VoActionDataEllipse*>(spy.seen[0].data.Get());
    ASSERT_NE(centre, nullptr);
    // The centre handle reaches 3 pixels each way from (300, 200), while the corner handle below
    // reaches 4 from (250, 150).
    EXPECT_EQ(centre->GetEllipse().Rect, VoRect(297, 197, 303, 203));
    EXPECT_TRUE(centre->GetEllipse().Xor);
    EXPECT_TRUE(centre->GetEllipse().Fill);
    auto* topLeft = dynamic_cast<VoActionDataEllipse*>(spy.seen[1].data.Get());
    EXPECT_EQ(topLeft->GetEllipse().Rect, VoRect(246, 146, 254, 154));
    auto* quad = dynamic_cast<VoActionDataPolyLine*>(spy.seen[9].data.Get());
    ASSERT_NE(quad, nullptr);
    // The square spans 50 pixels each way from the press. Its first corner is repeated at the end
    // to close the line, which gives five points, and the bounds are 2 pixels wider on every side.
    EXPECT_EQ(quad->line.points,
              (std::vector<VoPoint>{{250, 150}, {350, 150}, {350, 250}, {250, 250}, {250, 150}}));
    EXPECT_EQ(quad->line.bounds, VoRect(248, 148, 352, 252));

    // The image's polygon fill takes the rows from the top corner's to the one above the bottom
    // corner's, and every column from the left edge's to the right edge's.
    std::set<Pixel> square;
    for (int32_t y = 150; y <= 249; ++y)
        for (int32_t x = 250; x <= 350; ++x)
            square.insert({x, y});
    // The sets must match exactly. The top left handle's rectangle starts at (246, 146), outside
    // the square, so this also shows that the handles leave no mark in these pixels.
    EXPECT_EQ(Changed(clean), square);
    // Inverting the same pixels a second time restores them, so sending the recorded outline again
    // has to bring back the clean picture.
    VoActionHandler::Get().SendAction(overlay_msg::kOutlines, quad);
    EXPECT_TRUE(Changed(clean).empty());
    const Shape& s = Last();
    EXPECT_EQ(s.points[Shape::kTop], VoPoint(300, 150));
    EXPECT_EQ(s.points[Shape::kRight], VoPoint(350, 200));
    EXPECT_FALSE(tool->IsDragging()) << "a new square moves only after a press on a handle";
}

TEST_F(RectToolTest, PressesOutsideTheLayersCroppingOrWithoutALayerDoNothing) {
    // (495, 385) + the offset (10, 20) lies beyond the cropping's (500, 400).
    host->Click(495, 385);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_TRUE(tool->GetShapes().empty());
    host->Click(489, 379);  // (499, 399): inside
    EXPECT_EQ(tool->GetShapes().size(), 1u);
    tool->SetTargetLayer(nullptr);
    spy.seen.clear();
    host->Press(100, 100, true);
    host->Move(130, 120);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(tool->GetLastPoint(), VoPoint(130, 120)) << "a drag still follows the pointer";
    host->Press(130, 120, false);
    EXPECT_EQ(tool->GetShapes().size(), 1u);
}

TEST_F(RectToolTest, DraggingTheTopLeftCornerRightTurnsTheSquareAboutIt) {
    host->Click(300, 200);
    // Three pixels to the left of the corner is free canvas; three to the right and below picks it.
    host->Move(253, 153);
    host->Press(253, 153, true);
    EXPECT_EQ(tool->GetHandle(), VoRectTool::kTopLeftHandle);
    // Nine moves take the pointer from x 253 to 343, and these 90 pixels turn the square by 90
    // degrees.
    for (int x = 263; x <= 343; x += 10)
        host->Move(x, 153);
    host->Press(343, 153, false);
    // 90 degrees clockwise about (250, 150): the top-right corner (350, 150) comes to (250, 250).
    const Shape& s = Last();
    // The turned corners may be off by 1 through rounding; the pivot itself must stay exact. The
    // centre lies at (50, 50) from the pivot, which turns to (-50, 50) and so to (200, 200).
    EXPECT_NEAR(s.points[Shape::kTopRight].x, 250, 1);
    EXPECT_NEAR(s.points[Shape::kTopRight].y, 250, 1);
    EXPECT_NEAR(s.points[Shape::kBottomRight].x, 150, 1);
    EXPECT_NEAR(s.points[Shape::kCentre].x, 200, 1);
    EXPECT_NEAR(s.points[Shape::kCentre].y, 200, 1);
    EXPECT_EQ(s.points[Shape::kTopLeft], VoPoint(250, 150));

    host->Click(247, 153);
    EXPECT_EQ(tool->GetShapes().size(), 2u) << "a press left of the old corner makes a new square";
}

TEST_F(RectToolTest, TheTopEdgeFollowsThePointerAndTheOtherEdgesStay) {
    host->Click(300, 200);
    host->Move(300, 150);
    host->Press(300, 150, true);
    EXPECT_EQ(tool->GetHandle(), VoRectTool::kTopHandle);
    // The edge goes down twice and then up past its first position at 150, so the test covers both
    // directions and any drift between moves.
    for (int y : {160, 175, 130}) {
        host->Move(300, y);
        const Shape& s = Last();
        EXPECT_EQ(s.points[Shape::kTopLeft], VoPoint(250, y)) << y;
        EXPECT_EQ(s.points[Shape::kTopRight], VoPoint(350, y)) << y;
        EXPECT_EQ(s.points[Shape::kTop], VoPoint(300, y)) << y;
        // The centre is halfway between the moved top and the fixed bottom at 250, in whole
        // numbers: 130 gives 190, and 175 gives 212.
        EXPECT_EQ(s.points[Shape::kCentre], VoPoint(300, (y + 250) / 2)) << y;
        EXPECT_EQ(s.points[Shape::kBottomLeft], VoPoint(250, 250)) << y;
    }
    host->Press(300, 130, false);

    // A copy and not a reference, because Last() would otherwise show the later state on both
    // sides of the comparison.
    const Shape before = Last();
    // With the top at 130 the side handles sit at height 190. Dragging them or the bottom handle
    // must change no point, and a press that made a new square would fail too, as Last() would
    // then be that one.
    for (VoPoint handle : {VoPoint(300, 250), VoPoint(250, 190), VoPoint(350, 190)}) {
        host->Move(handle.x, handle.y);
        host->Press(handle.x, handle.y, true);
        host->Move(handle.x + 30, handle.y + 20);
        host->Press(handle.x + 30, handle.y + 20, false);
        EXPECT_EQ(Last().points, before.points) << handle.x << "," << handle.y;
    }
}

TEST_F(RectToolTest, TheCentreMovesTheWholeSquare) {
    const std::vector<uint8_t> clean = Shown();
    host->Click(300, 200);
    // Not at the click's own pixel, which would make a double click.
    host->Move(303, 203);
    host->Press(303, 203, true);
    EXPECT_EQ(tool->GetHandle(), VoRectTool::kCentreHandle);
    spy.seen.clear();
    host->Move(323, 193);
    // One move sends two drawings of nine handles and an outline: the first takes the old square
    // off, the second shows the new one. The outline is first in the one and last in the other.
    ASSERT_EQ(spy.seen.size(), 20u);
    EXPECT_EQ(spy.seen[0].type, FourCC("ARTP"))
        << "the first drawing of a centre drag sends the outline first";
    EXPECT_EQ(spy.seen[19].type, FourCC("ARTP"));
    host->Press(323, 193, false);
    // The pointer went from (303, 203) to (323, 193), so every point shifts by (20, -10). The grab
    // being 3 pixels off the centre does not add to the shift.
    EXPECT_EQ(Last().points[Shape::kTopLeft], VoPoint(270, 140));
    EXPECT_EQ(Last().points[Shape::kCentre], VoPoint(320, 190));
    std::set<Pixel> moved;
    for (int32_t y = 140; y <= 239; ++y)
        for (int32_t x = 270; x <= 370; ++x)
            moved.insert({x, y});
    // The drawing before the move took the first square off: only the moved one is inverted.
    EXPECT_EQ(Changed(clean), moved);
}

}  // namespace
