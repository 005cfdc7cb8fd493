// The zoom and pan tools at work in the document view through injected input, and the view's overlay
// receivers: XOR outlines that erase themselves, once-only masks, marquee lines and placement outlines.
#include <gtest/gtest.h>

#include <set>

#include "DocumentViewTestSupport.h"
#include "ViewPixelsSupport.h"
#include "app/docview/VoActionDrawPolyLine.h"
#include "core/actions/VoActionHandler.h"
#include "render/transform/VoQuadTransform.h"
#include "tools/messages/ToolMessages.h"
#include "tools/navigation/VoToolPan.h"
#include "tools/navigation/VoToolZoom.h"
#include "tools/overlay/VoActionDataEllipse.h"
#include "tools/overlay/VoActionDataPolyLine.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"
#include "tools/overlay/VoActionMarqueeLine.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

using docview_test::Pixel;

class ViewToolsTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        view = AttachedView(400, 300);
    }
    void TearDown() override {
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    // A large grey document shown at 100 % from its top-left corner.
    void ShowDocument(int32_t w, int32_t h) {
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(w, h));
        view->AddDocument(document);
        view->Redraw();
        view->SetZoom(1.0f, 1.0f);
        view->SetScrollOffset(VoPoint(0, 0));
        view->Redraw();
    }
    float Zoom() const {
        float x = 0, y = 0;
        view->GetZoom(x, y);
        return x;
    }
    std::vector<uint8_t> Shown() const { return docview_test::ShownBytes(*view); }
    std::set<Pixel> Changed(const std::vector<uint8_t>& before) const {
        return docview_test::ChangedPixels(*view, before);
    }
    static std::set<Pixel> Outline(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        std::set<Pixel> out;
        for (int32_t x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
            out.insert({x, y0});
            out.insert({x, y1});
        }
        for (int32_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
            out.insert({x0, y});
            out.insert({x1, y});
        }
        return out;
    }
    void Send(VoActionData* data, VoID type = FourCC("ARTP"), int32_t id = 108) {
        VoActionHandler::Get().SendAction(VoFilePair(type, id), data);
    }

    VoSmartPtr<VoDocumentView> view;
};

TEST_F(ViewToolsTest, AZoomClickStepsInAndWithAltOut) {
    ShowDocument(2000, 2000);
    VoSmartPtr<VoToolZoom> zoom(new VoToolZoom());
    view->SetCurrentTool(zoom.Get(), true);
    host->Click(200, 150);
    EXPECT_FLOAT_EQ(Zoom(), 2.0f);
    // The click's document point (200, 150) is now at the view's centre.
    EXPECT_EQ(view->GetScrollOffset(), VoPoint(200 - 400, 150 - 300));
    host->Key(os::VK_MENU, true);
    EXPECT_EQ(zoom->GetCurrentCursor().GetID(), Id("ZMOC"));
    host->Click(200, 150);
    host->Key(os::VK_MENU, false);
    EXPECT_EQ(zoom->GetCurrentCursor().GetID(), Id("ZOMC"));
    EXPECT_FLOAT_EQ(Zoom(), 1.0f);
    // The tool left Alt to the view.
    EXPECT_EQ(std::count(host->unclaimedKeys.begin(), host->unclaimedKeys.end(), "+Alt"), 1);
}

TEST_F(ViewToolsTest, EachDragStepShowsOnlyTheCurrentRubberBand) {
    ShowDocument(2000, 2000);
    VoSmartPtr<VoToolZoom> zoom(new VoToolZoom());
    view->SetCurrentTool(zoom.Get(), true);
    host->Move(50, 40);
    host->Press(50, 40, true);
    const std::vector<uint8_t> before = Shown();
    const Pixel steps[] = {{80, 60}, {120, 90}, {70, 100}, {30, 20}, {70, 70}};
    for (const Pixel& p : steps) {
        host->Move(p.first, p.second);
        EXPECT_EQ(Changed(before), Outline(50, 40, p.first, p.second)) << p.first << "," << p.second;
    }
    // The release zooms to the last rectangle (20 x 30, the smaller ratio 300 / 30 = 10).
    host->Press(70, 70, false);
    EXPECT_FLOAT_EQ(Zoom(), 10.0f);
}

TEST_F(ViewToolsTest, PanningScrollsAtTheToolSpeed) {
    ShowDocument(2000, 2000);
    VoSmartPtr<VoToolPan> pan(new VoToolPan());
    view->SetCurrentTool(pan.Get(), true);
    view->SetScrollOffset(VoPoint(-100, -100));
    pan->SetSpeed(25);
    host->Move(200, 100);
    host->Press(200, 100, true);
    host->Move(194, 100);
    EXPECT_EQ(view->GetScrollOffset(), VoPoint(-101, -100));
    host->Press(194, 100, false);
    // Speed 15: a tenth of a pixel per pointer pixel, the fractions carried.
    VoSmartPtr<VoFloatActionData> speed(new VoFloatActionData(15.0f));
    VoActionHandler::Get().SendAction(pan_msg::kSpeed, speed.Get());
    EXPECT_EQ(pan->GetSpeed(), 15);
    const VoPoint start = view->GetScrollOffset();
    host->Press(100, 200, true);
    for (int i = 1; i <= 10; ++i)
        host->Move(100, 200 + i);
    EXPECT_EQ(view->GetScrollOffset(), VoPoint(start.x, start.y + 1));
    host->Press(100, 210, false);
    VoSmartPtr<VoFloatActionData> odd(new VoFloatActionData(62.7f));
    VoActionHandler::Get().SendAction(pan_msg::kSpeed, odd.Get());
    EXPECT_EQ(pan->GetSpeed(), 62);
}

TEST_F(ViewToolsTest, AnInvertedOutlineSentTwiceLeavesNoTrace) {
    ShowDocument(300, 200);
    const std::vector<uint8_t> before = Shown();
    VoPointList list;
    list.points = {{10, 10}, {60, 10}, {60, 40}, {10, 40}};
    list.option3 = true;  // closed
    list.colour = PxRgba64(65535, 65535, 65535, 65535);
    list.UpdateBounds();
    VoSmartPtr<VoActionDataPolyLine> line(new VoActionDataPolyLine(list, false));
    Send(line.Get());
    EXPECT_EQ(Changed(before), Outline(10, 10, 60, 40));
    Send(line.Get());
    EXPECT_EQ(Shown(), before);
    // The ellipse receiver of ('AETP', 109) draws nothing at all.
    VoEllipseItem item;
    item.Rect = VoRect(20, 20, 50, 50);
    item.Color = PxRgba64(65535, 65535, 65535, 65535);
    VoSmartPtr<VoActionDataEllipse> ellipse(new VoActionDataEllipse(item));
    Send(ellipse.Get(), overlay_msg::kEllipses.type, overlay_msg::kEllipses.id);
    EXPECT_EQ(Shown(), before);
    // On ('ARTP', 108) it is drawn, and sent again it is gone.
    Send(ellipse.Get());
    EXPECT_FALSE(Changed(before).empty());
    Send(ellipse.Get());
    EXPECT_EQ(Shown(), before);
    // The view's own sends are not drawn.
    VoActionHandler::Get().SendActionFrom(view.Get(), overlay_msg::kOutlines, line.Get());
    EXPECT_EQ(Shown(), before);
}

TEST_F(ViewToolsTest, TheMaskInvertsACrossingOnce) {
    ShowDocument(300, 200);
    const std::vector<uint8_t> before = Shown();
    VoPointLists cross;
    VoPointList across, down;
    across.points = {{10, 30}, {50, 30}};
    down.points = {{30, 10}, {30, 50}};
    for (VoPointList* l : {&across, &down})
        l->colour = PxRgba64(65535, 65535, 65535, 65535);
    cross.lists = {across, down};
    cross.UpdateBounds();
    for (bool useMask : {true, false}) {
        VoSmartPtr<VoActionDataPolyPolyLine> set(
            new VoActionDataPolyPolyLine(cross, false, useMask, nullptr));
        Send(set.Get());
        const std::set<Pixel> changed = Changed(before);
        EXPECT_EQ(changed.count({30, 30}), useMask ? 1u : 0u) << useMask;
        EXPECT_EQ(changed.size(), useMask ? 81u : 80u) << useMask;
        view->Redraw();
    }
    // A clip keeps the drawing inside it.
    const VoRect clip(0, 0, 30, 200);
    VoSmartPtr<VoActionDataPolyPolyLine> clipped(new VoActionDataPolyPolyLine(cross, false, true, &clip));
    Send(clipped.Get());
    for (const Pixel& p : Changed(before))
        EXPECT_LE(p.first, 30);
    view->Redraw();
    // Wild bounds ask for no mask larger than the view.
    VoPointLists far = cross;
    far.lists[0].points = {{10, 30}, {2000000000, 30}};
    far.UpdateBounds();
    VoSmartPtr<VoActionDataPolyPolyLine> wide(new VoActionDataPolyPolyLine(far, false, true, nullptr));
    Send(wide.Get());
    VoImage* mask = view->GetOverlayImage(VoRect(0, 0, 0, 0));
    EXPECT_LE(mask->GetWidth(), 400);
}

// The view's own line list: the overlay mask is cleared for each list, so a list drawn twice by
// inversion leaves no trace (a mask kept from the first pass would block the second), and the crossing
// of two lines is inverted once.
TEST_F(ViewToolsTest, ALineListDrawnTwiceByInversionLeavesNoTrace) {
    ShowDocument(300, 200);
    const std::vector<uint8_t> before = Shown();
    VoPointList across, down, none;
    across.points = {{10, 30}, {50, 30}};
    down.points = {{30, 10}, {30, 50}};
    for (VoPointList* l : {&across, &down})
        l->colour = PxRgba64(65535, 65535, 65535, 65535);
    const std::vector<VoPointList> lines = {across, none, down};
    view->DrawLineList(lines, true);
    const std::set<Pixel> once = Changed(before);
    EXPECT_EQ(once.size(), 81u);  // 41 + 41 pixels, the shared one once
    EXPECT_EQ(once.count({30, 30}), 1u);
    VoImage* mask = view->GetOverlayImage(VoRect(0, 0, 0, 0));
    EXPECT_EQ(mask->GetWidth(), view->GetOffscreen()->GetWidth());
    EXPECT_EQ(mask->GetHeight(), view->GetOffscreen()->GetHeight());
    view->DrawLineList(lines, true);
    EXPECT_TRUE(Changed(before).empty());
    // Without the mask the crossing is inverted twice: back to what it was.
    view->DrawLineList(lines, false);
    const std::set<Pixel> twice = Changed(before);
    EXPECT_EQ(twice.size(), 80u);
    EXPECT_EQ(twice.count({30, 30}), 0u);
}

TEST_F(ViewToolsTest, MarqueeLinesInvertEachPixelOnce) {
    ShowDocument(300, 200);
    const std::vector<uint8_t> before = Shown();
    VoSmartPtr<VoActionMarqueeLine> line(new VoActionMarqueeLine(VoPoint(10, 10), VoPoint(13, 11), true));
    Send(line.Get());
    EXPECT_EQ(Changed(before), (std::set<Pixel>{{10, 10}, {11, 10}, {12, 10}, {13, 11}}));
    // Again without a reset: the mask keeps every pixel from a second inversion.
    VoSmartPtr<VoActionMarqueeLine> again(new VoActionMarqueeLine(VoPoint(10, 10), VoPoint(13, 11), false));
    Send(again.Get());
    EXPECT_EQ(Changed(before).size(), 4u);
    view->Redraw();
    VoSmartPtr<VoActionMarqueeLine> dot(new VoActionMarqueeLine(VoPoint(5, 5), VoPoint(5, 5), true));
    Send(dot.Get());
    EXPECT_EQ(Changed(before), (std::set<Pixel>{{5, 5}}));
}

TEST_F(ViewToolsTest, PlacementOutline) {
    ShowDocument(400, 300);
    VoQuadTransform quad;
    quad.corners[0] = VoDPoint2d(100, 100);  // top-left
    quad.corners[1] = VoDPoint2d(100, 200);  // bottom-left
    quad.corners[2] = VoDPoint2d(300, 100);  // top-right
    quad.corners[3] = VoDPoint2d(300, 200);  // bottom-right
    const PxRgba64 yellow(65535, 65535, 0, 65535);
    VoPointLists lists;
    VoDocumentView::DrawPlacementOutline(lists, quad, view.Get(), true, true, yellow, true);
    // Four handles of three lists each, four edges, the centre octagon and four ticks, four diamonds.
    ASSERT_EQ(lists.lists.size(), 12u + 4u + 5u + 4u);
    EXPECT_EQ(lists.lists[0].points,
              (std::vector<VoPoint>{{97, 97}, {103, 97}, {103, 103}, {97, 103}, {97, 97}}));
    EXPECT_EQ(lists.lists[1].colour, PxRgba64(0, 0, 0, 0));
    EXPECT_EQ(lists.lists[1].points, (std::vector<VoPoint>{{100, 97}, {100, 103}}));
    const VoPointList& edge = lists.lists[12];
    EXPECT_EQ(edge.points, (std::vector<VoPoint>{{100, 103}, {100, 197}}));
    EXPECT_EQ(edge.option4, 4);
    EXPECT_EQ(edge.colour, yellow);
    EXPECT_EQ(lists.lists[16].points.front(), VoPoint(198, 155));  // centre (200, 150) + (-2, 5)
    EXPECT_TRUE(lists.lists[16].option3);
    const VoPointList& diamond = lists.lists[21];
    EXPECT_EQ(diamond.points, (std::vector<VoPoint>{{100, 155}, {105, 150}, {99, 144}, {94, 149}}));
    EXPECT_TRUE(diamond.option3);
    EXPECT_EQ(lists.bounds, VoRect(94, 94, 305, 205));
    // Without clearing, another outline is appended; without handles the edges are solid.
    VoDocumentView::DrawPlacementOutline(lists, quad, view.Get(), false, false, yellow, false);
    ASSERT_EQ(lists.lists.size(), 25u + 4u + 5u);
    EXPECT_EQ(lists.lists[25].option4, 0);
    // A frame of no width still has a direction: the horizontal.
    VoQuadTransform flat;
    for (VoDPoint2d& c : flat.corners)
        c = VoDPoint2d(50, 50);
    VoPointLists one;
    VoDocumentView::DrawPlacementOutline(one, flat, view.Get(), false, true, yellow, true);
    EXPECT_EQ(one.lists[0].points, (std::vector<VoPoint>{{47, 47}, {53, 47}, {53, 53}, {47, 53}, {47, 47}}));
}

}  // namespace
