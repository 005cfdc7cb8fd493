// The spline tool in the document view, driven by input injected through the OS layer, on a fairy dust
// layer that answers its curve pair: a pen gesture on an empty list, the layer's pairs and undo requests,
// and the double click that finalizes.
#include <gtest/gtest.h>

#include "CurveToolViewSupport.h"
#include "core/actions/VoActionHandler.h"
#include "effects/shared/RequestRender.h"
#include "tools/spline/VoSplineTool.h"

namespace {

class SplineToolViewTest : public docview_test::CurveToolViewTest<VoSplineTool> {
protected:
    void SetUp() override {
        CurveToolViewTest::SetUp();
        spy.Watch(edit_msg::kRecordStep);
    }
    std::vector<int32_t> Adds() const {
        std::vector<int32_t> values;
        for (const Sent& s : spy.seen)
            if (s.type == kDust && s.id == 132)
                values.push_back(static_cast<VoInt32ActionData*>(s.data.Get())->GetValue());
        return values;
    }
    size_t UndoSteps() const { return spy.Ids(edit_msg::kType).size(); }
};

TEST_F(SplineToolViewTest, APenDragOnAnEmptyListDrawsCurveZeroWithOneUndoStep) {
    view->SetCurrentTool(tool.Get(), true);
    ASSERT_EQ(tool->GetCurves(), &dust->GetCurves());

    host->Move(50, 50);
    host->Press(50, 50, true);
    host->Move(65, 50);
    host->Move(80, 50);
    host->Press(80, 50, false);

    const VoBezierCurveList& curves = dust->GetCurves();
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0].PointCount(), 1);
    const VoBezierPoint& a = curves[0].GetPoints()[0];
    EXPECT_EQ(a.Anchor, VoDPoint2d(50, 50));
    EXPECT_EQ(a.Handle2, VoDPoint2d(80, 50));
    EXPECT_EQ(a.Handle1, VoDPoint2d(20, 50));
    EXPECT_EQ(Adds(), (std::vector<int32_t>{0}));
    // One clear update per drag event, one set at the release; the layer asks for one undo step.
    EXPECT_EQ(Updates(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(UndoSteps(), 1u);

    // A click adds a second anchor, the second click of the pair finalizes (and closes) the curve.
    host->Move(150, 120);
    host->Click(150, 120);
    host->Click(150, 120);
    ASSERT_EQ(curves[0].PointCount(), 2);
    EXPECT_TRUE(curves[0].Finalized);
    EXPECT_TRUE(curves[0].Closed);

    // The next press starts curve 1.
    host->Move(300, 250);
    host->Click(300, 250);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(Adds(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(curves[1].GetPoints()[0].Anchor, VoDPoint2d(300, 250));
}

// Three curves over a mid grey picture: the current one with its second anchor active (a filled
// square) and the others hollow, a closed ellipse and an open curve in blue. Written as
// spline_overlay.png.
TEST_F(SplineToolViewTest, ThePictureShowsTheCurrentCurvesMarkersAndTheOthersInBlue) {
    VoBezierCurve current(0), ellipse(0), other(0);
    for (const VoDPoint2d& p :
         {VoDPoint2d(40, 200), VoDPoint2d(120, 80), VoDPoint2d(220, 160), VoDPoint2d(330, 60)})
        current.AppendPoint(p);
    for (const VoDPoint2d& p :
         {VoDPoint2d(250, 230), VoDPoint2d(300, 200), VoDPoint2d(350, 230), VoDPoint2d(300, 260)})
        ellipse.AppendPoint(p);
    ellipse.Closed = true;
    for (const VoDPoint2d& p : {VoDPoint2d(30, 270), VoDPoint2d(110, 240), VoDPoint2d(180, 280)})
        other.AppendPoint(p);
    current.Selected = true;
    current.SetActivePoint(1);
    dust->GetCurves().push_back(current);
    dust->GetCurves().push_back(ellipse);
    dust->GetCurves().push_back(other);
    // The picture under the overlay (the empty document's checkers), pixel by pixel.
    const int probes[][2] = {{120, 80}, {119, 79}, {220, 160}, {218, 158}, {108, 238}};
    std::vector<PxRgbaBytes> plain;
    for (const auto& p : probes)
        plain.push_back(Shown(p[0], p[1]));
    view->SetCurrentTool(tool.Get(), true);
    view->Redraw();
    // The active anchor's square is filled; the others are rings round an inner square.
    EXPECT_EQ(Shown(120, 80).r, plain[0].r ^ 0x80);
    EXPECT_EQ(Shown(119, 79).r, plain[1].r ^ 0x80);
    EXPECT_EQ(Shown(220, 160).r, plain[2].r ^ 0x01);
    EXPECT_EQ(Shown(218, 158).r, plain[3].r ^ 0x80);
    // The other curves: blue on their anchors, no markers.
    EXPECT_EQ(Shown(300, 200).b, 0xFF);
    EXPECT_EQ(Shown(110, 240).b, 0xFF);
    EXPECT_EQ(Shown(108, 238).r, plain[4].r);
    docview_test::WritePictureBeside("spline_overlay.png", *view->GetOffscreen());
}

}  // namespace
