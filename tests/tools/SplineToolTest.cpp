// The spline tool on a fake document view at 100 % (s = sqrt 2): its own members, the hit table, the
// ellipse and free-hand gestures, the double click, turning on the centre, and the overlay of splines
// through the anchors with their markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "support/ActionSpy.h"
#include "tools/CurveToolSupport.h"
#include "tools/spline/VoSplineTool.h"

using curve_test::CurveOwner;

namespace {

constexpr VoID kCurves = FourCC("SPLC");
// The pair the tool asks for its curve list (its curve pair, id 100).
constexpr VoMessage kCurveList{kCurves, 100};
constexpr VoID kUpdate = FourCC("SPLU");
constexpr VoID kSelect = FourCC("SPLS");
constexpr VoID kAdd = FourCC("SPLA");
// The tool deletes its selected curve on this id, whatever the type.
constexpr VoFilePair kDeleteOnAnyType(FourCC("ANY "), 8765);
constexpr VoID kDone = FourCC("SPLF");

VoBezierPoint Pt(double x, double y) {
    return VoBezierPoint(VoDPoint2d(x, y));
}

VoBezierCurve Curve(std::initializer_list<VoBezierPoint> points, bool closed = false) {
    VoBezierCurve c(0);
    c.GetPoints().assign(points);
    c.Closed = closed;
    return c;
}

void ExpectPoint(const VoDPoint2d& p, double x, double y, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

class SplineToolTest : public curve_test::CurveToolFixture {
protected:
    void SetUp() override {
        CurveToolFixture::SetUp();
        tool = VoSmartPtr<VoSplineTool>(new VoSplineTool());
        tool->SetUpdatePair(kUpdate, 5);
        tool->SetSelectBezierPair(kSelect, 6);
        tool->SetAddCurvePair(kAdd, 7);
        tool->SetFreehandCompletePair(kDone, 8);
        tool->SetSelected(true, false);
        list = VoSmartPtr<VoBezierCurveList>(new VoBezierCurveList());
        tool->SetCurves(list.Get());
        view.tool = tool.Get();
        spy.Watch(kUpdate, 5);
        spy.Watch(kSelect, 6);
        spy.Watch(kAdd, 7);
        spy.Watch(kDone, 8);
    }
    void TearDown() override {
        view.tool = nullptr;
        tool = nullptr;
        CurveToolFixture::TearDown();
    }
    void Press(int x, int y) { tool->MouseDown(At(x, y), view.Handle()); }
    void Drag(int x, int y) { tool->MouseDrag(At(x, y), view.Handle()); }
    void Release(int x, int y) { tool->MouseUp(At(x, y), view.Handle()); }
    std::vector<bool> Updates() const { return curve_test::UpdateFlags(spy, kUpdate); }
    std::vector<int32_t> Values(VoID type) const { return curve_test::IntValues(spy, type); }
    void DrawAll(bool flag = false) {
        VoRect area(0, 0, 399, 299);
        tool->DrawCurveOverlay(view.Handle(), area, flag);
    }

    VoSmartPtr<VoSplineTool> tool;
    VoSmartPtr<VoBezierCurveList> list;
    ActionSpy spy;
};

// ---- members

TEST_F(SplineToolTest, DeleteIdIsReadWrittenAndClonedAndTheClassIsMadeByName) {
    VoMemoryStream in;
    ui_test::OpenTextStream(in, "{ Mode(R) CurveAction(SPLC) CurveID(100) DeleteID(8765) } END", 1.31f);
    VoSplineTool read;
    read.ReadFrom(in);
    EXPECT_EQ(read.GetMode(), VoBezierMode::Ellipse);
    EXPECT_EQ(read.GetCurveID(), 100);
    EXPECT_EQ(read.GetDeleteID(), 8765);
    VoSmartPtr<VoView> copy(read.Clone());
    auto* clone = dynamic_cast<VoSplineTool*>(copy.Get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetDeleteID(), 8765);
    EXPECT_EQ(clone->GetMode(), VoBezierMode::Ellipse);

    VoMemoryStream out;
    ui_test::OpenTextStream(out, "", 1.31f);
    read.WriteTo(out);
    const std::string text(reinterpret_cast<const char*>(out.Data()), out.GetLength());
    EXPECT_NE(text.find("DeleteID"), std::string::npos) << text;

    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create("VoSplineTool"));
    ASSERT_TRUE(dynamic_cast<VoSplineTool*>(made.Get()));
    EXPECT_EQ(std::string(made->ClassName()), "VoSplineTool");
    // Mode 'R' without a cursor list: asking for entry 3 makes entries 0 to 3.
    EXPECT_EQ(read.GetCursorList().Size(), 0u);
    read.GetCursorList().CursorAt(3);
    EXPECT_EQ(read.GetCursorList().Size(), 4u);
}

TEST_F(SplineToolTest, DeselectionDropsTheListAndItsReference) {
    VoSmartPtr<VoBezierCurveList> owned(new VoBezierCurveList());
    VoSmartPtr<CurveOwner> owner(new CurveOwner(owned.Get()));
    int key = 0;
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(owner), &key, kCurveList);
    VoSmartPtr<VoSplineTool> t(new VoSplineTool());
    t->SetCurvePair(kCurves, 100);
    t->SetSelected(true, false);
    EXPECT_EQ(t->GetCurves(), owned.Get());
    EXPECT_EQ(owned->GetRefCount(), 2);
    t->SetSelected(false, false);
    EXPECT_EQ(t->GetCurves(), nullptr);
    EXPECT_EQ(owned->GetRefCount(), 1);
    VoActionHandler::Get().RemoveRecipient(&key, kCurveList);
}

TEST_F(SplineToolTest, DeletingTheOnlyCurveWithoutAViewStillDeletesAndNotifies) {
    view.active = false;
    list->push_back(Curve({Pt(10, 10), Pt(20, 10)}));
    tool->ApplyActionData(kDeleteOnAnyType.type, kDeleteOnAnyType.id, nullptr);
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(Values(kSelect), (std::vector<int32_t>{-1}));
    EXPECT_EQ(Updates(), (std::vector<bool>{true}));
    EXPECT_TRUE(view.drawn.empty());
}

// ---- hit test

struct SplineHit {
    const char* name;
    char mode;
    bool alt;
    double x, y;
    char code;
    int32_t part;  // the hit curve's Handle after a selecting test; -1 not looked at
};

class SplineHitTest : public SplineToolTest, public ::testing::WithParamInterface<SplineHit> {};

// A lone anchor at (100, 100) and a straight curve (0, 200)-(200, 200), handles on the anchors. At
// s = 1.41421: anchors within 10/s = 7.071; whole curves within 15/s = 10.61 move, 45/s = 31.82 turn
// ('M'); a segment sample counts its distance plus 5/s = 3.536, near below 7.071 and kept below 14.14.
TEST_P(SplineHitTest, CodeAndPart) {
    const SplineHit& c = GetParam();
    list->push_back(Curve({Pt(100, 100)}));
    list->push_back(Curve({Pt(0, 200), Pt(200, 200)}));
    tool->SetMode(static_cast<VoBezierMode>(c.mode));
    keys->alt = c.alt;
    const double s = std::sqrt(2.0);
    EXPECT_EQ(tool->HitTest(VoDPoint2d(c.x, c.y), true, s), c.code);
    if (c.part >= 0) {
        ASSERT_FALSE(list->empty());
        EXPECT_EQ(static_cast<int32_t>(list->GetSelectedCurve()->Handle.Get()), c.part);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AtOneHundredPercent, SplineHitTest,
    ::testing::Values(SplineHit{"AnchorSevenAway", 'C', false, 107.0, 100.0, 'M', 0},
                      SplineHit{"AnchorSevenPointOneAway", 'C', false, 107.1, 100.0, 'C', -1},
                      // 20/s = 14.14 from the line: beyond 10.61, within 31.82.
                      SplineHit{"MoveModeTwentyOverS", 'M', false, 100.0, 214.14, 'T', -1},
                      SplineHit{"MoveModeTenOverS", 'M', false, 100.0, 207.07, 'S', -1},
                      SplineHit{"MoveModeFiftyOverS", 'M', false, 100.0, 235.36, 'N', -1},
                      // 8/s = 5.657 plus 3.536 = 9.19: above the near limit, so part 4.
                      SplineHit{"AddModeEightOverSFromSegment", 'A', false, 100.0, 205.657, 'M', 4},
                      SplineHit{"AddModeOnSegment", 'A', false, 100.0, 201.0, 'A', 3},
                      SplineHit{"MoveModeAltSkipsWholeCurves", 'M', true, 100.0, 207.07, 'N', -1},
                      SplineHit{"EraseModeEmpty", 'E', false, 300.0, 50.0, 'C', -1},
                      SplineHit{"SelectModeEmpty", 'S', false, 300.0, 50.0, 'O', -1}),
    [](const ::testing::TestParamInfo<SplineHit>& info) { return std::string(info.param.name); });

// ---- gestures

TEST_F(SplineToolTest, EllipseModeFillsTheDraggedBoxOrItsSquareWithShift) {
    tool->SetMode(VoBezierMode::Ellipse);
    struct Case {
        bool shift;
        double bottom;
    } cases[] = {{false, 60}, {true, 110}};
    for (const Case& c : cases) {
        list->clear();
        keys->shift = c.shift;
        Press(10, 10);
        Drag(110, 60);
        Release(110, 60);
        ASSERT_EQ(list->size(), 1u);
        const VoBezierCurve& e = (*list)[0];
        ASSERT_EQ(e.PointCount(), 4);
        EXPECT_TRUE(e.Closed);
        const double mid = (10 + c.bottom) / 2;
        ExpectPoint(e.GetPoints()[0].Anchor, 10, mid);
        ExpectPoint(e.GetPoints()[1].Anchor, 60, 10);
        ExpectPoint(e.GetPoints()[2].Anchor, 110, mid);
        ExpectPoint(e.GetPoints()[3].Anchor, 60, c.bottom);
        // Handle 1 of the first point at 0.775 of the height: 10 + 0.775 x 50 or x 100.
        ExpectPoint(e.GetPoints()[0].Handle1, 10, 10 + 0.775 * (c.bottom - 10));
        EXPECT_EQ(e.ActivePoint.Get(), -1);
    }
    EXPECT_TRUE(Values(kAdd).empty());
}

TEST_F(SplineToolTest, FreehandEndingNearItsStartEndsOnItUnclosedAndReportsCompletion) {
    tool->SetMode(VoBezierMode::Freehand);
    Press(100, 100);
    Drag(160, 100);
    Drag(160, 160);
    Drag(100, 160);
    Drag(103, 103);  // 4.24 from the start, within 5
    EXPECT_EQ(tool->GetFreehandPoints().size(), 5u);
    Release(103, 103);
    ASSERT_EQ(list->size(), 1u);
    const VoBezierCurve& c = (*list)[0];
    ASSERT_GE(c.PointCount(), 2);
    // The ends are no inner anchors, so the smoothing leaves them where the fit put them.
    ExpectPoint(c.GetPoints().front().Anchor, 100, 100, 1e-6);
    ExpectPoint(c.GetPoints().back().Anchor, 100, 100, 1e-6);
    EXPECT_TRUE(c.Finalized);
    EXPECT_FALSE(c.Closed);
    EXPECT_TRUE(tool->GetFreehandPoints().empty());
    EXPECT_EQ(Values(kAdd), (std::vector<int32_t>{0}));
    EXPECT_EQ(Values(kDone), (std::vector<int32_t>{-1}));
    EXPECT_EQ(Updates().back(), true);
}

TEST_F(SplineToolTest, DoubleClickFinalizesAndClosesOnlyCurvesThatMayClose) {
    struct Case {
        bool closable;
        bool closed;
        int32_t active;
    } cases[] = {{true, true, 0}, {false, false, 2}};
    for (const Case& c : cases) {
        list->clear();
        list->push_back(Curve({Pt(10, 10), Pt(50, 10), Pt(50, 50)}));
        (*list)[0].Closable = c.closable;
        (*list)[0].SetActivePoint(2);
        tool->MouseDoubleClick(At(50, 50), view.Handle());
        EXPECT_TRUE((*list)[0].Finalized);
        EXPECT_EQ((*list)[0].Closed.Get(), c.closed);
        EXPECT_EQ((*list)[0].ActivePoint.Get(), c.active);
    }
    // The finalized curve is left alone: the next pen press starts curve 1.
    Press(200, 200);
    Release(200, 200);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(Values(kAdd), (std::vector<int32_t>{1}));
}

TEST_F(SplineToolTest, TurningWithThePointerOnTheCentreOnlyRotates) {
    // Centre (60, 110); pressed 20 below the line (in reach of the turn) in select mode.
    list->push_back(Curve({Pt(10, 110), Pt(110, 110)}));
    tool->SetMode(VoBezierMode::SelectCurve);
    Press(60, 130);
    ASSERT_EQ(tool->GetGesture(), 'T');
    // Twice the press distance straight below: stretched to twice along y only, x unchanged.
    Drag(60, 150);
    ExpectPoint((*list)[0].GetPoints()[0].Anchor, 10, 110);
    // On the centre: no stretch direction; the curve turns by atan2(0, 0) - atan2(20, 0) = -90 degrees.
    Drag(60, 110);
    const VoBezierPointList& pts = (*list)[0].GetPoints();
    for (const VoBezierPoint& p : pts) {
        EXPECT_TRUE(std::isfinite(p.Anchor.x) && std::isfinite(p.Anchor.y));
        EXPECT_TRUE(std::isfinite(p.Handle1.x) && std::isfinite(p.Handle1.y));
        EXPECT_TRUE(std::isfinite(p.Handle2.x) && std::isfinite(p.Handle2.y));
    }
    ExpectPoint(pts[0].Anchor, 60, 160, 1e-9);
    ExpectPoint(pts[1].Anchor, 60, 60, 1e-9);
    Release(60, 110);
}

// ---- overlay

TEST_F(SplineToolTest, SplinePiecesTakeAThousandSamplesUpToButNotOntoTheNextAnchor) {
    // Two anchors: P0 = a(0), P3 = a(1). At t = 0.5 the blend gives left 31.25, right 68.75, weight
    // 0.5: x = 50.
    const std::vector<VoPoint> line = VoSplineTool::SampleSpline({{10, 50}, {110, 50}}, false);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.front(), VoPoint(10, 50));
    EXPECT_EQ(line.back(), VoPoint(109, 50));  // t stops below 1
    EXPECT_NE(std::find(line.begin(), line.end(), VoPoint(60, 50)), line.end());
    // One anchor: its samples all sit on it.
    EXPECT_EQ(VoSplineTool::SampleSpline({{7, 9}}, false), (std::vector<VoPoint>{{7, 9}}));
    // Closed, three anchors: a last piece from a(2) back to a(0).
    const std::vector<VoPoint> open = VoSplineTool::SampleSpline({{0, 0}, {100, 0}, {100, 100}}, false);
    const std::vector<VoPoint> closed = VoSplineTool::SampleSpline({{0, 0}, {100, 0}, {100, 100}}, true);
    EXPECT_EQ(open.back(), VoPoint(100, 99));
    EXPECT_GT(closed.size(), open.size());
    EXPECT_TRUE(std::equal(open.begin(), open.end(), closed.begin()));
    // Its last sample (t = 0.999) lies at (0.05, 0.05): truncated onto a(0).
    EXPECT_EQ(closed.back(), VoPoint(0, 0));
}

TEST_F(SplineToolTest, OverlayMarksTheCurrentCurveAndDrawsOthersBlue) {
    list->push_back(Curve({Pt(50, 50), Pt(150, 50), Pt(250, 50)}));
    list->push_back(Curve({Pt(50, 200), Pt(150, 200)}));
    (*list)[0].SetActivePoint(1);
    DrawAll();
    // Non-active anchor (50, 50): a 5 x 5 ring XOR 0x80 (0x40 -> 0xC0), a 3 x 3 centre XOR 0x01.
    EXPECT_EQ(view.At(48, 48).r, 0xC0);
    EXPECT_EQ(view.At(52, 52).g, 0xC0);
    EXPECT_EQ(view.At(49, 50).r, 0x41);
    EXPECT_EQ(view.At(50, 50).b, 0x41);
    EXPECT_EQ(view.At(47, 50).r, 0x40);
    // The active anchor: the filled square; it is marked twice (end of piece 0, start of piece 1)
    // but the once-only mask inverts it once.
    EXPECT_EQ(view.At(150, 50).r, 0xC0);
    EXPECT_EQ(view.At(149, 49).r, 0xC0);
    EXPECT_EQ(view.At(152, 52).r, 0xC0);
    // The spline between the markers.
    EXPECT_EQ(view.At(100, 50).r, 0xC0);
    // The other curve: opaque blue, no markers; its last sample stops short of x = 150.
    EXPECT_EQ(view.At(100, 200).b, 0xFF);
    EXPECT_EQ(view.At(100, 200).r, 0x00);
    EXPECT_EQ(view.At(149, 200).b, 0xFF);
    EXPECT_EQ(view.At(150, 200).r, 0x40);
    EXPECT_EQ(view.At(48, 198).r, 0x40);

    // Drawn again with the flag clear: every inverted pixel comes back, the blue stays.
    DrawAll();
    for (int x = 40; x <= 260; ++x)
        for (int y = 40; y <= 60; ++y)
            ASSERT_EQ(view.At(x, y).r, 0x40) << x << "," << y;
    EXPECT_EQ(view.At(100, 200).b, 0xFF);
}

TEST_F(SplineToolTest, HiddenCurvesAreCoveredButNotDrawnAndNoImageDrawsNothing) {
    list->push_back(Curve({Pt(20, 30), Pt(60, 40)}));
    list->push_back(Curve({Pt(100, 100), Pt(140, 100)}));
    (*list)[1].ShowCurve = false;
    DrawAll();
    EXPECT_EQ(view.At(120, 100).r, 0x40);
    EXPECT_EQ(view.At(120, 100).b, 0x40);
    VoRect area = VoRect::kEmpty;
    EXPECT_TRUE(tool->GetOverlayRect(view.Handle(), area));
    // Segment boxes (20, 30)-(60, 40) and (100, 100)-(140, 100), each grown by 2.
    EXPECT_EQ(area.left, 18);
    EXPECT_EQ(area.top, 28);
    EXPECT_EQ(area.right, 142);
    EXPECT_EQ(area.bottom, 102);
    VoSplineTool none;
    VoRect untouched = VoRect::kEmpty;
    EXPECT_FALSE(none.GetOverlayRect(view.Handle(), untouched));
    // Without an offscreen image the overlay paints nothing and a gesture still edits: the pen press
    // continues the open current curve.
    view.picture = nullptr;
    DrawAll();
    Press(300, 250);
    Drag(320, 250);
    Release(320, 250);
    ASSERT_EQ((*list)[0].PointCount(), 3);
    ExpectPoint((*list)[0].GetPoints()[2].Handle2, 320, 250);
}

}  // namespace
