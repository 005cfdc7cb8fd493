// The Bezier tool: members and old streams, the list it obtains and drops, its actions, the hit test
// and cursors, the mouse gestures and the overlay, on a fake document view at 100 % (z = sqrt 2).
#include <gtest/gtest.h>

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "support/ActionSpy.h"
#include "tools/CurveToolSupport.h"
#include "tools/bezier/VoBezierTool.h"

using curve_test::CurveOwner;
using ui_test::Id;

namespace {

constexpr VoID kCurves = FourCC("CRVT");
// The pair the tool asks for its curve list (its curve pair, id 100).
constexpr VoMessage kCurveList{kCurves, 100};
constexpr VoID kUpdate = FourCC("CRVU");
constexpr VoID kSelect = FourCC("CRVS");
constexpr VoID kAdd = FourCC("CRVA");
// The tool deletes its selected curve on this id, whatever the type.
constexpr VoFilePair kDeleteOnAnyType(FourCC("ANY "), 8765);
constexpr VoID kStraight = FourCC("CRVL");

VoBezierPoint Pt(double x, double y) {
    return VoBezierPoint(VoDPoint2d(x, y));
}
VoBezierPoint Pt(double x, double y, double h1x, double h1y, double h2x, double h2y) {
    return VoBezierPoint(VoDPoint2d(x, y), VoDPoint2d(h1x, h1y), VoDPoint2d(h2x, h2y));
}

VoBezierCurve Curve(std::initializer_list<VoBezierPoint> points, bool closed = false) {
    VoBezierCurve c(0);
    c.GetPoints().assign(points);
    c.Closed = closed;
    return c;
}

std::string Written(VoStreamable& object, float version) {
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "", version);
    object.WriteTo(stream);
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
}

class BezierToolTest : public curve_test::CurveToolFixture {
protected:
    void SetUp() override {
        CurveToolFixture::SetUp();
        tool = VoSmartPtr<VoBezierTool>(new VoBezierTool());
        tool->SetUpdatePair(kUpdate, 5);
        tool->SetSelectBezierPair(kSelect, 6);
        tool->SetAddCurvePair(kAdd, 7);
        tool->SetSelected(true, false);
        list = VoSmartPtr<VoBezierCurveList>(new VoBezierCurveList());
        tool->SetCurves(list.Get());
        view.tool = tool.Get();
        spy.Watch(kUpdate, 5);
        spy.Watch(kSelect, 6);
        spy.Watch(kAdd, 7);
    }
    void TearDown() override {
        view.tool = nullptr;
        tool = nullptr;
        CurveToolFixture::TearDown();
    }
    template <class T = VoBezierTool>
    VoSmartPtr<T> Read(const std::string& body, float version = 1.31f) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body, version);
        VoSmartPtr<T> t(new T());
        t->ReadFrom(stream);
        return t;
    }
    void Press(int x, int y) { tool->MouseDown(At(x, y), view.Handle()); }
    void Drag(int x, int y) { tool->MouseDrag(At(x, y), view.Handle()); }
    void Release(int x, int y) { tool->MouseUp(At(x, y), view.Handle()); }
    void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    std::vector<bool> Updates() const { return curve_test::UpdateFlags(spy, kUpdate); }
    std::vector<int32_t> Values(VoID type) const { return curve_test::IntValues(spy, type); }

    VoSmartPtr<VoBezierTool> tool;
    VoSmartPtr<VoBezierCurveList> list;
    ActionSpy spy;
};

void ExpectPoint(const VoDPoint2d& p, double x, double y, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

// ---- members, streams and the list

TEST_F(BezierToolTest, DefaultsReadMembersAndOldStreams) {
    VoBezierTool fresh;
    EXPECT_EQ(fresh.GetMode(), VoBezierMode::Create);
    EXPECT_EQ(fresh.GetGesture(), 'N');
    EXPECT_FLOAT_EQ(fresh.GetCloseTolerance(), 5.0f);
    EXPECT_FLOAT_EQ(fresh.GetLineTolerance(), 2.0f);
    EXPECT_FLOAT_EQ(fresh.GetBreakingAngle(), 0.4f);
    EXPECT_EQ(fresh.GetCurves(), nullptr);

    auto read = Read(
        "{ Mode(S) CurveAction(CRVT) CurveID(100) UpdateAction(CRVU) UpdateID(5) "
        "CursorList(MCUR,ACUR) LineTolerance(2.5) } END");
    EXPECT_EQ(read->GetMode(), VoBezierMode::SelectCurve);
    EXPECT_EQ(read->GetCurveAction(), kCurves);
    EXPECT_EQ(read->GetCurveID(), 100);
    EXPECT_EQ(read->GetUpdateAction(), kUpdate);
    EXPECT_FLOAT_EQ(read->GetLineTolerance(), 2.5f);
    ASSERT_EQ(read->GetCursorList().Size(), 2u);
    EXPECT_EQ(read->GetCursorList().Cursors()[1].GetID(), Id("ACUR"));
    // Written at the current version by key, and read back the same.
    auto again = Read(Written(*read, 1.31f) + " END");
    EXPECT_EQ(again->GetMode(), VoBezierMode::SelectCurve);
    EXPECT_EQ(again->GetCurveID(), 100);

    // Version 0.9: the mode, the curve pair and eight cursor ids follow positionally; 0 keeps a record.
    VoBezierTool old;
    old.SetMode(VoBezierMode::Freehand);
    old.SetCurvePair(kCurves, 42);
    old.GetCursorList().CursorAt(0).SetID(Id("MCUR"));
    old.GetCursorList().CursorAt(2).SetID(Id("DCUR"));
    auto back = Read(Written(old, 0.9f), 0.9f);
    EXPECT_EQ(back->GetMode(), VoBezierMode::Freehand);
    EXPECT_EQ(back->GetCurveAction(), kCurves);
    EXPECT_EQ(back->GetCurveID(), 42);
    EXPECT_EQ(back->GetCursorList().CursorAt(0).GetID(), Id("MCUR"));
    EXPECT_EQ(back->GetCursorList().CursorAt(1).GetID(), 0u);
    EXPECT_EQ(back->GetCursorList().CursorAt(2).GetID(), Id("DCUR"));
}

TEST_F(BezierToolTest, SelectionFetchesTheListAndDeselectionDropsIt) {
    VoSmartPtr<VoBezierCurveList> first(new VoBezierCurveList()), second(new VoBezierCurveList());
    VoSmartPtr<CurveOwner> owner(new CurveOwner(first.Get()));
    int ownerKey = 0;
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(owner), &ownerKey, kCurveList);
    VoSmartPtr<VoBezierTool> t(new VoBezierTool());
    t->SetCurvePair(kCurves, 100);
    t->SetSelected(true, false);
    EXPECT_EQ(t->GetCurves(), first.Get());
    EXPECT_EQ(first->GetRefCount(), 2);
    // Deselected, the tool lets go of the list and of its reference.
    t->SetSelected(false, false);
    EXPECT_EQ(t->GetCurves(), nullptr);
    EXPECT_EQ(first->GetRefCount(), 1);
    // Reselected, it follows the list the layer holds now.
    owner->SetList(second.Get());
    t->SetSelected(true, false);
    EXPECT_EQ(t->GetCurves(), second.Get());
    // Id 100 on the pair hands over another list; a payload of another kind is ignored.
    VoSmartPtr<VoBezierActionData> other(new VoBezierActionData(first.Get()));
    VoActionHandler::Get().SendAction(kCurveList, other.Get());
    EXPECT_EQ(t->GetCurves(), first.Get());
    VoSmartPtr<VoInt32ActionData> wrong(new VoInt32ActionData(3));
    EXPECT_FALSE(t->ApplyActionData(kCurves, 100, wrong.Get()));
    EXPECT_EQ(t->GetCurves(), first.Get());
    t->SetSelected(false, false);
    VoActionHandler::Get().RemoveRecipient(&ownerKey, kCurveList);
}

TEST_F(BezierToolTest, StraightPairAndDeleteRequest) {
    EXPECT_EQ(tool->MakeActionData(nullptr, kStraight, 3).Get(), nullptr);  // no straight pair yet
    tool->SetStraightPair(kStraight, 3);
    VoSmartPtr<VoBoolActionData> on(new VoBoolActionData(true));
    tool->ApplyActionData(kStraight, 3, on.Get());
    EXPECT_TRUE(tool->IsStraight());
    auto answer = tool->MakeActionData(nullptr, kStraight, 3);
    ASSERT_TRUE(dynamic_cast<VoBoolActionData*>(answer.Get()));
    EXPECT_TRUE(static_cast<VoBoolActionData*>(answer.Get())->GetBool());
    EXPECT_EQ(tool->MakeActionData(nullptr, kStraight, 4).Get(), nullptr);

    // 8765 removes the selected curve; with no flag set that is the first one.
    list->push_back(Curve({Pt(10, 10), Pt(20, 10)}));
    list->push_back(Curve({Pt(50, 50), Pt(60, 50)}));
    tool->ApplyActionData(kDeleteOnAnyType.type, kDeleteOnAnyType.id, nullptr);
    ASSERT_EQ(list->size(), 1u);
    ExpectPoint((*list)[0].GetPoints()[0].Anchor, 50, 50);
    EXPECT_EQ(Values(kSelect), (std::vector<int32_t>{-1}));
    EXPECT_EQ(Updates(), (std::vector<bool>{true}));
    EXPECT_EQ(view.drawn.size(), 1u);
}

TEST_F(BezierToolTest, DeletingWithoutAnActiveViewStillDeletesAndNotifies) {
    view.active = false;
    list->push_back(Curve({Pt(10, 10), Pt(20, 10)}));
    tool->DeleteSelectedCurve();
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(Values(kSelect), (std::vector<int32_t>{-1}));
    EXPECT_EQ(Updates(), (std::vector<bool>{true}));
    EXPECT_TRUE(view.drawn.empty());
    // An unselected tool or an empty list does nothing.
    tool->DeleteSelectedCurve();
    EXPECT_EQ(Updates().size(), 1u);
}

// ---- hit test

struct HitCase {
    const char* name;
    char mode;
    bool control;
    bool alt;
    double x, y;
    char gesture;
    int32_t curve;
    int32_t part;  // the selected curve's "Handle" after a selecting test, -1 when not looked at
};

class BezierHitTest : public BezierToolTest, public ::testing::WithParamInterface<HitCase> {};

// A one-point curve at (100, 100) (handles on the anchor) and a straight two-point curve from (0, 200)
// to (200, 200) (handles on the anchors). At z = sqrt 2: best 14.142, limit 7.071, segment bias 3.536;
// whole curves within 10.607 move, within 31.82 ('M') or 53.03 ('S') turn.
TEST_P(BezierHitTest, GestureAndPart) {
    const HitCase& c = GetParam();
    list->push_back(Curve({Pt(100, 100)}));
    list->push_back(Curve({Pt(0, 200), Pt(200, 200)}));
    tool->SetMode(static_cast<VoBezierMode>(c.mode));
    keys->control = c.control;
    keys->alt = c.alt;
    const double z = std::sqrt(2.0);
    // Hovering selects nothing.
    EXPECT_EQ(tool->HitTest(VoDPoint2d(c.x, c.y), false, z), c.gesture);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_FALSE((*list)[0].Selected);
    EXPECT_EQ(tool->HitTest(VoDPoint2d(c.x, c.y), true, z), c.gesture);
    if (c.curve >= 0) {
        EXPECT_TRUE((*list)[c.curve].Selected);
        if (c.part >= 0) EXPECT_EQ(static_cast<int32_t>((*list)[c.curve].Handle.Get()), c.part);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AtOneHundredPercent, BezierHitTest,
    ::testing::Values(HitCase{"AnchorAt7", 'C', false, false, 107.0, 100.0, 'M', 0, 0},
                      HitCase{"AnchorAt7_1", 'C', false, false, 107.1, 100.0, 'C', -1, -1},
                      HitCase{"SegmentAt3", 'C', false, false, 100.0, 203.0, 'S', 1, 3},
                      HitCase{"SegmentAt8", 'C', false, false, 100.0, 208.0, 'T', 1, 4},
                      HitCase{"SelectModeAt40", 'S', false, false, 100.0, 240.0, 'T', 1, -1},
                      HitCase{"SelectModeAt60", 'S', false, false, 100.0, 260.0, 'O', -1, -1},
                      HitCase{"SelectModeOnLine", 'S', false, false, 100.0, 202.0, 'S', 1, -1},
                      HitCase{"MoveModeAt20", 'M', false, false, 100.0, 220.0, 'T', 1, -1},
                      HitCase{"MoveModeAt35", 'M', false, false, 100.0, 235.0, 'N', -1, -1},
                      HitCase{"MoveModeAltNeverWholeCurves", 'M', false, true, 100.0, 205.0, 'N', -1, -1},
                      HitCase{"MoveModeAltOnAnchorErases", 'M', false, true, 101.0, 100.0, 'E', 0, 0},
                      HitCase{"ConvertWithControlFindsHandle2", 'P', true, false, 100.0, 100.0, 'P', 0, 2},
                      HitCase{"ConvertWithoutControlFindsAnchor", 'P', false, false, 100.0, 100.0, 'P', 0, 0},
                      HitCase{"CreateOnFreshPointFindsAnchor", 'C', false, false, 100.0, 100.0, 'M', 0, 0},
                      HitCase{"AddOnAnchorDeletes", 'A', false, false, 200.0, 201.0, 'D', 1, 0},
                      HitCase{"AddOnSegmentInserts", 'A', false, false, 100.0, 201.0, 'A', 1, 3},
                      HitCase{"EraseEmptyPress", 'E', false, false, 300.0, 50.0, 'C', -1, -1},
                      HitCase{"EllipseEverywhere", 'R', false, false, 100.0, 100.0, 'R', -1, -1},
                      HitCase{"FreehandControlOnAnchorMovesCurve", 'F', true, false, 100.0, 100.0, 'S', 0,
                              -1},
                      HitCase{"DeleteModeIgnoresSegments", 'D', false, false, 100.0, 201.0, 'C', -1, -1}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(BezierToolTest, TiesAndEmptyPressesSelectAsTheModeSays) {
    // Two anchors 5 units from the pointer: the later one wins, except in mode 'P'.
    list->push_back(Curve({Pt(95, 100)}));
    list->push_back(Curve({Pt(105, 100)}));
    const double z = std::sqrt(2.0);
    EXPECT_EQ(tool->HitTest(VoDPoint2d(100, 100), true, z), 'M');
    EXPECT_TRUE((*list)[1].Selected);
    tool->SetMode(VoBezierMode::ConvertPoint);
    EXPECT_EQ(tool->HitTest(VoDPoint2d(100, 100), true, z), 'P');
    EXPECT_TRUE((*list)[0].Selected);
    EXPECT_EQ(Values(kSelect), (std::vector<int32_t>{1, 0}));
    // Mode 'C' keeps the selection on an empty press; other modes clear every flag and reset the first.
    tool->SetMode(VoBezierMode::Create);
    (*list)[0].SetActivePoint(0);
    EXPECT_EQ(tool->HitTest(VoDPoint2d(300, 300), true, z), 'C');
    EXPECT_TRUE((*list)[0].Selected);
    tool->SetMode(VoBezierMode::DeletePoint);
    EXPECT_EQ(tool->HitTest(VoDPoint2d(300, 300), true, z), 'C');
    EXPECT_FALSE((*list)[0].Selected);
    EXPECT_EQ((*list)[0].ActivePoint.Get(), -1);
}

TEST_F(BezierToolTest, PartSearchHasNoLimitAndNoPartFour) {
    list->push_back(Curve({Pt(0, 200), Pt(200, 200)}));
    const double z = std::sqrt(2.0);
    // 8 units from the line: beyond the hit test's line limit, within the part search's 14.14.
    VoBezierTool::Hit h = tool->FindPartAt(VoDPoint2d(100, 208), z);
    EXPECT_EQ(h.curve, 0);
    EXPECT_EQ(h.point, 0);
    EXPECT_EQ(h.part, 3);
    // 12 units beyond the end: the handles lying on the anchor win, as nothing re-tests the anchor.
    h = tool->FindPartAt(VoDPoint2d(212, 200), z);
    EXPECT_EQ(h.point, 1);
    EXPECT_EQ(h.part, 2);
    tool->SetMode(VoBezierMode::EraseCurve);
    EXPECT_EQ(tool->FindPartAt(VoDPoint2d(212, 200), z).part, 0);
    EXPECT_EQ(tool->FindPartAt(VoDPoint2d(100, 215), z).curve, -1);
}

TEST_F(BezierToolTest, CursorsFollowTheGesture) {
    EXPECT_EQ(VoBezierTool::CursorIndexOf('M'), 0);
    EXPECT_EQ(VoBezierTool::CursorIndexOf('E'), 2);
    EXPECT_EQ(VoBezierTool::CursorIndexOf('P'), 7);
    EXPECT_EQ(VoBezierTool::CursorIndexOf('T'), 9);
    EXPECT_EQ(VoBezierTool::CursorIndexOf('C'), -1);
    EXPECT_EQ(VoBezierTool::CursorIndexOf('N'), -1);
    for (int i = 0; i < 10; ++i)
        tool->GetCursorList().CursorAt(static_cast<uint32_t>(i)).SetID(FourCC("CUR0") + static_cast<VoID>(i));
    tool->SetCursorID(Id("HAIR"));
    list->push_back(Curve({Pt(0, 200), Pt(200, 200)}));
    tool->AdjustCursor(At(0, 201), view.Handle());    // anchor: 'M'
    tool->AdjustCursor(At(100, 202), view.Handle());  // on the line: 'S'
    tool->AdjustCursor(At(100, 208), view.Handle());  // near it: 'T'
    tool->AdjustCursor(At(300, 50), view.Handle());   // empty: the tool's own
    tool->SetMode(VoBezierMode::SelectCurve);
    tool->AdjustCursor(At(300, 50), view.Handle());  // 'O'
    EXPECT_EQ(cursors.applied, (std::vector<VoID>{FourCC("CUR0"), FourCC("CUR5"), FourCC("CUR9"), Id("HAIR"),
                                                  FourCC("CUR8")}));
    // While the button is down the held gesture shows, wherever the pointer is.
    tool->SetMode(VoBezierMode::Create);
    Press(0, 200);
    cursors.applied.clear();
    tool->AdjustCursor(At(300, 50), view.Handle());
    EXPECT_EQ(cursors.applied, (std::vector<VoID>{FourCC("CUR0")}));
    Release(0, 200);
    // A short list grows default cross records up to the index shown.
    VoBezierTool shortList;
    VoSmartPtr<VoBezierCurveList> curves(new VoBezierCurveList());
    curves->push_back(Curve({Pt(0, 200), Pt(200, 200)}));
    shortList.SetCurves(curves.Get());
    shortList.AdjustCursor(At(100, 208), view.Handle());
    EXPECT_EQ(shortList.GetCursorList().Size(), 10u);
    EXPECT_EQ(shortList.GetCursorList().Cursors()[9].GetID(), 0u);
}

// ---- gestures

TEST_F(BezierToolTest, CreateModeDrawsAClosedCurveWithOneAddAndAnUpdatePerStep) {
    Press(100, 100);
    Drag(120, 100);
    Drag(140, 100);
    Release(140, 100);
    Click(200, 100);
    Click(200, 200);
    // The double click comes in place of the second press; its release ends no gesture.
    tool->MouseDoubleClick(At(200, 200), view.Handle());
    Release(200, 200);
    ASSERT_EQ(list->size(), 1u);
    const VoBezierCurve& c = (*list)[0];
    ASSERT_EQ(c.PointCount(), 3);
    ExpectPoint(c.GetPoints()[0].Anchor, 100, 100);
    ExpectPoint(c.GetPoints()[1].Anchor, 200, 100);
    ExpectPoint(c.GetPoints()[2].Anchor, 200, 200);
    ExpectPoint(c.GetPoints()[0].Handle2, 140, 100);
    ExpectPoint(c.GetPoints()[0].Handle1, 60, 100);
    EXPECT_TRUE(c.Closed);
    EXPECT_TRUE(c.Finalized);
    EXPECT_EQ(c.ActivePoint.Get(), 0);
    EXPECT_EQ(tool->GetPressResult(), 'L');
    EXPECT_EQ(Values(kAdd), (std::vector<int32_t>{0}));
    // A false update per drag step, a true one per release and one for the double click.
    EXPECT_EQ(Updates(), (std::vector<bool>{false, false, true, true, true, true}));
    // The next empty press starts curve 1.
    Click(300, 250);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(Values(kAdd), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE((*list)[1].Selected);
}

TEST_F(BezierToolTest, HandleDragsKeepSmoothAsymmetricAndSymmetricPoints) {
    // Smooth but asymmetric: Handle1 10 to the left, Handle2 20 to the right.
    list->push_back(Curve({Pt(100, 100, 90, 100, 120, 100)}));
    Press(120, 100);
    EXPECT_FALSE(tool->HasSymmetricHandles());
    EXPECT_FALSE(tool->HasIndependentHandles());
    Drag(100, 120);  // Handle2 straight below the anchor at 20
    Release(100, 120);
    ExpectPoint((*list)[0].GetPoints()[0].Handle1, 100, 90);
    // With Alt held from the press the handles move on their own.
    keys->alt = true;
    Press(100, 120);
    Drag(130, 100);
    Release(130, 100);
    ExpectPoint((*list)[0].GetPoints()[0].Handle1, 100, 90);
    // A symmetric pair stays mirrored even with Alt held.
    (*list)[0].GetPoints()[0] = Pt(100, 100, 90, 100, 110, 100);
    Press(110, 100);
    EXPECT_TRUE(tool->HasSymmetricHandles());
    Drag(100, 130);
    Release(100, 130);
    ExpectPoint((*list)[0].GetPoints()[0].Handle1, 100, 70);
}

TEST_F(BezierToolTest, DraggingACollinearHandleOntoItsAnchorLeavesTheOtherHandle) {
    list->push_back(Curve({Pt(100, 100, 90, 100, 120, 100)}));
    Press(120, 100);
    Drag(100, 100);
    Release(100, 100);
    const VoBezierPoint& p = (*list)[0].GetPoints()[0];
    ExpectPoint(p.Handle2, 100, 100);
    ExpectPoint(p.Handle1, 90, 100);
}

TEST_F(BezierToolTest, AddModeInsertsAPointWithNinthHandlesAndHalvesTheNeighbours) {
    // A straight segment of 90 with its handles at the thirds: x = 90 t exactly.
    list->push_back(Curve({Pt(0, 100, 0, 100, 30, 100), Pt(90, 100, 60, 100, 90, 100)}));
    tool->SetMode(VoBezierMode::AddPoint);
    Press(45, 100);
    Release(45, 100);
    const VoBezierPointList& pts = (*list)[0].GetPoints();
    ASSERT_EQ(pts.size(), 3u);
    ExpectPoint(pts[1].Anchor, 45, 100);
    // v = (30 - 60) x 0.666 = -19.98; the sample nearest 45 is at t = 35 x 0.02 / sqrt 2 = 0.49497:
    // Handle1 = 45 - 0.49497 x 19.98 = 35.11, Handle2 = 45 + 0.50503 x 19.98 = 55.09.
    ExpectPoint(pts[1].Handle1, 35.11, 100, 0.01);
    ExpectPoint(pts[1].Handle2, 55.09, 100, 0.01);
    ExpectPoint(pts[0].Handle2, 15, 100);
    ExpectPoint(pts[2].Handle1, 75, 100);
    EXPECT_EQ((*list)[0].ActivePoint.Get(), 1);
}

TEST_F(BezierToolTest, DeleteModeDeletesOnlyWhenReleasedOnThePressedPoint) {
    list->push_back(Curve({Pt(10, 10), Pt(50, 10)}));
    tool->SetMode(VoBezierMode::DeletePoint);
    Press(50, 10);
    Release(80, 80);
    EXPECT_EQ((*list)[0].PointCount(), 2);
    EXPECT_EQ(Updates(), (std::vector<bool>{true}));
    Press(50, 10);
    Release(51, 10);
    EXPECT_EQ((*list)[0].PointCount(), 1);
    Press(10, 10);
    Release(10, 10);
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(tool->GetPressResult(), 'E');
    EXPECT_EQ(Values(kSelect).back(), -1);
}

TEST_F(BezierToolTest, EraseModeErasesTheCurveReleasedOn) {
    list->push_back(Curve({Pt(10, 10), Pt(50, 10)}));
    list->push_back(Curve({Pt(10, 100), Pt(50, 100)}));
    (*list)[1].Selected = true;
    tool->SetMode(VoBezierMode::EraseCurve);
    // An empty press makes the first curve the selected one; released elsewhere nothing goes.
    Press(200, 200);
    EXPECT_EQ(tool->GetGesture(), 'E');
    Release(200, 200);
    EXPECT_EQ(list->size(), 2u);
    Press(200, 200);
    Release(30, 10);
    ASSERT_EQ(list->size(), 1u);
    ExpectPoint((*list)[0].GetPoints()[0].Anchor, 10, 100);
}

TEST_F(BezierToolTest, EllipseModeWithShiftDrawsACircle) {
    tool->SetMode(VoBezierMode::Ellipse);
    keys->shift = true;
    Press(10, 10);
    Drag(40, 20);
    Release(40, 20);
    ASSERT_EQ(list->size(), 1u);
    const VoBezierCurve& c = (*list)[0];
    EXPECT_TRUE(c.Closed);
    ASSERT_EQ(c.PointCount(), 4);
    ExpectPoint(c.GetPoints()[0].Anchor, 10, 25);
    ExpectPoint(c.GetPoints()[1].Anchor, 25, 10);
    ExpectPoint(c.GetPoints()[2].Anchor, 40, 25);
    ExpectPoint(c.GetPoints()[3].Anchor, 25, 40);
    // Handles at 0.275 of the side from each extreme point: 30 x 0.275 = 8.25.
    ExpectPoint(c.GetPoints()[0].Handle1, 10, 33.25);
    ExpectPoint(c.GetPoints()[1].Handle2, 33.25, 10);
    EXPECT_EQ(Values(kAdd), std::vector<int32_t>{});
}

TEST_F(BezierToolTest, SelectModeMovesAndTurnsWholeCurves) {
    list->push_back(Curve({Pt(0, 100), Pt(100, 100)}));
    tool->SetMode(VoBezierMode::SelectCurve);
    Press(50, 101);
    Drag(60, 111);
    Release(60, 111);
    ExpectPoint((*list)[0].GetPoints()[0].Anchor, 10, 110);
    ExpectPoint((*list)[0].GetPoints()[1].Anchor, 110, 110);
    // A miss gives 'O': nothing changes, the release still updates.
    spy.seen.clear();
    Press(300, 290);
    EXPECT_EQ(tool->GetGesture(), 'O');
    Drag(310, 290);
    Release(310, 290);
    ExpectPoint((*list)[0].GetPoints()[0].Anchor, 10, 110);
    EXPECT_EQ(Updates(), (std::vector<bool>{true}));
}

TEST_F(BezierToolTest, TurningStartsFromThePressCopyAndNeverStoresNaN) {
    // Centre (60, 110); the press 20 below the line turns and stretches.
    list->push_back(Curve({Pt(10, 110), Pt(110, 110)}));
    tool->SetMode(VoBezierMode::SelectCurve);
    Press(60, 140);
    ASSERT_EQ(tool->GetGesture(), 'T');
    // A quarter turn and back at twice the distance, then back to the press point: as before.
    Drag(30, 110);
    Drag(60, 170);
    Drag(60, 140);
    ExpectPoint((*list)[0].GetPoints()[0].Anchor, 10, 110, 1e-9);
    ExpectPoint((*list)[0].GetPoints()[1].Anchor, 110, 110, 1e-9);
    // A quarter turn clockwise at the same distance: (10, 110) goes to (60, 60).
    Drag(30, 110);
    ExpectPoint((*list)[0].GetPoints()[0].Anchor, 60, 60, 1e-9);
    // On the centre itself the curve only turns (by the angle there), never becomes NaN.
    Drag(60, 110);
    for (const VoBezierPoint& p : (*list)[0].GetPoints()) {
        EXPECT_TRUE(std::isfinite(p.Anchor.x) && std::isfinite(p.Anchor.y));
        EXPECT_TRUE(std::isfinite(p.Handle1.x) && std::isfinite(p.Handle2.y));
    }
    EXPECT_NEAR((*list)[0].GetPoints()[0].Anchor.Distance((*list)[0].GetPoints()[1].Anchor), 100.0, 1e-9);
    Release(60, 110);
}

TEST_F(BezierToolTest, FreehandStrokesSnapShutOnlyWithinTheCloseTolerance) {
    tool->SetMode(VoBezierMode::Freehand);
    struct Case {
        int endX;
        bool snaps;
    } cases[] = {{4, true}, {5, false}};
    for (const Case& c : cases) {
        list->clear();
        Press(0, 0);
        Drag(40, 0);
        Drag(40, 40);
        Drag(0, 40);
        Drag(c.endX, 0);
        Release(c.endX, 0);
        ASSERT_EQ(list->size(), 1u);
        const VoBezierCurve& curve = (*list)[0];
        ASSERT_GE(curve.PointCount(), 2);
        EXPECT_TRUE(curve.Finalized);
        ExpectPoint(curve.GetPoints().back().Anchor, c.snaps ? 0 : c.endX, 0, 1e-6);
    }
    // Shift makes the stroke a line from the press point to the pointer.
    list->clear();
    keys->shift = true;
    Press(0, 0);
    Drag(10, 30);
    Drag(50, 20);
    EXPECT_EQ(tool->GetFreehandPoints().size(), 2u);
    ExpectPoint(tool->GetFreehandPoints()[1], 50, 20);
    Release(50, 20);
}

TEST_F(BezierToolTest, WithoutAListEveryGestureIsIgnored) {
    tool->SetCurves(nullptr);
    Press(10, 10);
    Drag(20, 20);
    tool->MouseDoubleClick(At(20, 20), view.Handle());
    Release(20, 20);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_FALSE(tool->IsTracking());
    EXPECT_EQ(tool->HitTest(VoDPoint2d(10, 10), true, 1.414), 'C');
}

// ---- overlay

TEST_F(BezierToolTest, SelectedCurveShowsSquaresAndGreySegmentsOthersBlueOnly) {
    list->push_back(Curve({Pt(50, 50), Pt(150, 50)}));
    list->push_back(Curve({Pt(50, 200), Pt(150, 200)}));
    VoRect area(0, 0, 399, 299);
    tool->DrawCurveOverlay(view.Handle(), area, false);
    // Anchor (50, 50): a hollow 5 x 5 ring XORed with 0x80 (0x40 -> 0xC0), the 3 x 3 inside with 0x01.
    EXPECT_EQ(view.At(48, 48).r, 0xC0);
    EXPECT_EQ(view.At(52, 50).g, 0xC0);
    EXPECT_EQ(view.At(50, 52).b, 0xC0);
    EXPECT_EQ(view.At(49, 49).r, 0x41);
    EXPECT_EQ(view.At(50, 50).r, 0x41);
    EXPECT_EQ(view.At(51, 51).r, 0x41);
    EXPECT_EQ(view.At(47, 50).r, 0x40);
    // The segment between the squares, drawn once.
    EXPECT_EQ(view.At(100, 50).r, 0xC0);
    EXPECT_EQ(view.At(100, 50).a, 0xFF);
    // The other curve: opaque blue line, no squares.
    EXPECT_EQ(view.At(100, 200).b, 0xFF);
    EXPECT_EQ(view.At(100, 200).r, 0x00);
    EXPECT_EQ(view.At(48, 198).r, 0x40);
    // 21 samples per segment, grey with XOR for the selected curve.
    const VoPointLists& outline = tool->GetOutline();
    size_t grey21 = 0, blue21 = 0;
    for (const VoPointList& l : outline.lists) {
        if (l.points.size() != 21) continue;
        if (l.option1 && l.colour.r == 32896) ++grey21;
        if (!l.option1 && l.colour.b == 65535) ++blue21;
    }
    EXPECT_EQ(grey21, 1u);
    EXPECT_EQ(blue21, 1u);
    // The same outline painted again restores the picture within the area (blue is not XOR: it stays).
    tool->PaintOutline(view.Handle(), area);
    EXPECT_EQ(view.At(48, 48).r, 0x40);
    EXPECT_EQ(view.At(50, 50).r, 0x40);
    EXPECT_EQ(view.At(100, 50).r, 0x40);
}

TEST_F(BezierToolTest, ActivePointShowsItsHandlesAndTheNeighboursFacingOnes) {
    list->push_back(Curve({Pt(50, 100, 40, 100, 60, 120), Pt(150, 100, 130, 80, 170, 80), Pt(250, 100)}));
    (*list)[0].SetActivePoint(1);
    VoRect area(0, 0, 399, 299);
    tool->DrawCurveOverlay(view.Handle(), area, false);
    // The active anchor's square is filled grey; its handles and the first point's outgoing one show.
    EXPECT_EQ(view.At(150, 100).r, 0xC0);
    EXPECT_EQ(view.At(130, 80).r, 0xC0);
    EXPECT_EQ(view.At(170, 80).r, 0xC0);
    EXPECT_EQ(view.At(60, 120).r, 0xC0);
    // The first point's incoming handle shows only while the first point is active.
    EXPECT_EQ(view.At(40, 100).r, 0x40);
}

TEST_F(BezierToolTest, OverlayRectCoversEverySegmentBoxGrownByTwo) {
    list->push_back(Curve({Pt(10, 20, 10, 20, 30, 5), Pt(60, 40)}));
    list->push_back(VoBezierCurve(0));  // no points: no box
    VoRect area = VoRect::kEmpty;
    EXPECT_TRUE(tool->GetOverlayRect(view.Handle(), area));
    EXPECT_EQ(area, VoRect(8, 3, 62, 42));
    VoBezierTool none;
    VoRect untouched = VoRect::kEmpty;
    EXPECT_FALSE(none.GetOverlayRect(view.Handle(), untouched));
}

}  // namespace
