// The placement tool on a layer stand-in: the hit codes of its handles, the edits of a drag with and
// without the aspect kept, the rotation, the cursors by direction, the modes' presses and releases,
// the reordering and deleting requests, and the outlines it sends.
#include <gtest/gtest.h>

#include "core/settings/VoGlobals.h"
#include "core/streaming/VoParserText.h"
#include "render/placements/VoPlacementActionData.h"
#include "tests/tools/PlacementToolTestSupport.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"
#include "tools/placement/VoChangePlacementAction.h"
#include "tools/placement/VoPlacementTool.h"
#include "tools/placement/VoPointIntActionData.h"

using namespace placement_test;

namespace {

// These pairs repeat what the text in Tool() names, and the two have to be changed together or the
// spies watch the wrong messages.
constexpr VoID kSelect = FourCC("PLsl");
constexpr int32_t kSelectID = 226;
constexpr VoID kChange = FourCC("PLch");
constexpr int32_t kChangeID = 9;

// The tests fill the list of the fixture's layer, select a tool so that it picks that list up, and
// then play mouse gestures on it. They check the list itself and the messages a spy has collected.
class PlacementToolTest : public PlacementFixture {
protected:
    // Builds a tool the way a tool bar does, by reading its action pairs from text. The transform
    // pair is what links it to the layer. A pane of 0 leaves the tool's ID alone; a few IDs change
    // how corners are dragged.
    VoSmartPtr<VoPlacementTool> Tool(char mode, VoID pane = 0) {
        VoSmartPtr<VoPlacementTool> tool(new VoPlacementTool());
        tool->SetMode(mode);
        if (pane) tool->SetID(pane);
        VoMemoryStream stream;
        ui_test::OpenTextStream(
            stream,
            "{ TransformAction(PLay) TransformID(214) CreateAction(PLay) CreateID(215) "
            "SelectAction(PLsl) SelectPlacementID(226) ChangeAction(PLch) ChangeID(9) } END");
        tool->ReadFrom(stream);
        // The text names no mode, so it is set once more after reading to make sure the requested
        // one holds.
        tool->SetMode(mode);
        return tool;
    }
    void Select(VoPlacementTool& tool) { tool.SetSelected(true, false); }
    // A press, drag steps and a release at the last point.
    void Gesture(VoPlacementTool& tool, std::vector<CP_Point> points) {
        // There is no hover before the press, so the press has to find the handle by itself. With
        // a single point the loop is skipped and the gesture is a plain click.
        tool.MouseDown(points.front(), nullptr);
        for (size_t i = 1; i < points.size(); ++i)
            tool.MouseDrag(points[i], nullptr);
        tool.MouseUp(points.back(), nullptr);
    }
};

// Codes 1 to 4 are corners, 5 to 8 edges, 9 the centre, 11 to 14 the rotation zones and 15 to 22
// the free handles. Corner codes run top left, top right, bottom left, bottom right.
TEST_F(PlacementToolTest, HitCodesOfTheHandlesAroundAnUnrotatedFrame) {
    // Centre (200, 200), 100 x 100: corners (150, 150), (250, 150), (150, 250), (250, 250).
    struct Case {
        int x, y;
        bool allowFree;
        uint8_t code;
    };
    const Case cases[] = {
        // 20 px (14, 14) outside each corner: the rotation zones.
        {136, 136, false, 11},
        {264, 136, false, 12},
        {136, 264, false, 13},
        {264, 264, false, 14},
        // 10 px (7, 7) outside: the corners.
        {143, 143, false, 1},
        {257, 143, false, 2},
        {143, 257, false, 3},
        {257, 257, false, 4},
        // 20 px inside: the corners.
        {164, 164, false, 1},
        {236, 164, false, 2},
        {164, 236, false, 3},
        {236, 236, false, 4},
        // With free handles, 10 px outside: the free corners; 20 px outside still turns.
        {143, 143, true, 15},
        {257, 143, true, 16},
        {143, 257, true, 17},
        {257, 257, true, 18},
        {264, 264, true, 14},
        // Edges left, right, top, bottom.
        {150, 200, false, 5},
        {250, 200, false, 6},
        {200, 150, false, 7},
        {200, 250, false, 8},
        {140, 200, false, 5},
        // 20 px outside the left edge: a free edge only with free handles.
        {130, 200, true, 19},
        {270, 200, true, 20},
        {200, 130, true, 21},
        {200, 270, true, 22},
        {130, 200, false, 0},
        {205, 200, false, 9},
        {185, 215, false, 25},
        {185, 215, true, 10},
        {400, 400, false, 0},
    };
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    VoPlacement p = PlacementAt(200, 200);
    for (const Case& c : cases) {
        // Set for each row, because the one tool serves all rows and would otherwise keep the
        // setting of the row before.
        tool->SetAllowFree(c.allowFree);
        // The tolerance is 15. The point (205, 200) is 5 from the centre and gives 9, while (185,
        // 215) is about 21 away and counts as the inside, which is code 25 or, with free handles,
        // 10.
        EXPECT_EQ(tool->HitTestPlacement(nullptr, p.transform, VoPoint(c.x, c.y), 15.0), c.code)
            << "at (" << c.x << ", " << c.y << ") free " << c.allowFree;
    }
}

TEST_F(PlacementToolTest, APointAtACornerHeightCrossesNeitherEdgeThere) {
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    layer->list.push_back(PlacementAt(50, 50));
    // The list is handed over directly, so this test needs no selection.
    tool->SetPlacementList(&layer->list);
    // Corners (0, 0), (0, 100), (100, 0), (100, 100).
    EXPECT_EQ(tool->FindPlacementContaining(VoDPoint2d(50, 0)), -1);
    EXPECT_EQ(tool->FindPlacementContaining(VoDPoint2d(50, 100)), -1);
    EXPECT_EQ(tool->FindPlacementContaining(VoDPoint2d(0, 50)), -1);
    // The left edge at x = 0 is outside while the right edge at x = 100 is inside. Two frames that
    // share a vertical edge therefore do not both claim a point on it.
    EXPECT_EQ(tool->FindPlacementContaining(VoDPoint2d(100, 50)), 0);
    EXPECT_EQ(tool->FindPlacementContaining(VoDPoint2d(1, 1)), 0);
}

// The bottom right corner goes from (250, 250) to (300, 260) while (150, 150) stays put. Free
// scaling gives 150 x 110 with its centre at (225, 205). With the aspect kept, the larger growth,
// 1.5, applies to both sides and gives 150 x 150 around (225, 225).
TEST_F(PlacementToolTest, ACornerDragScalesFromTheOppositeCornerAndTheReleaseSendsTheStateBefore) {
    struct Case {
        VoID pane;
        bool shift;
        VoDPoint2d scale, centre;
    };
    // Shift keeps the aspect for an ordinary pane and releases it for FRAM, which keeps it by
    // default. FImg keeps it without Shift too.
    const Case cases[] = {
        {0, false, {150, 110}, {225, 205}},
        {0, true, {150, 150}, {225, 225}},
        {FourCC("FRAM"), false, {150, 150}, {225, 225}},
        {FourCC("FRAM"), true, {150, 110}, {225, 205}},
        {FourCC("FImg"), false, {150, 150}, {225, 225}},
    };
    for (const Case& c : cases) {
        // Every row starts from a fresh 100 x 100 placement, or the scale of the row before would
        // carry over.
        layer->list.clear();
        layer->list.push_back(PlacementAt(200, 200));
        VoSmartPtr<VoPlacementTool> tool = Tool('M', c.pane);
        Select(*tool);
        ASSERT_EQ(tool->GetPlacementList(), &layer->list);
        ActionSpy spy;
        spy.Watch(FakeLayer::kType, FakeLayer::kTransformID);
        // Held for the whole gesture and let go before the checks, so that the key does not leak
        // into the next row.
        Shift(c.shift);
        Gesture(*tool, {At(250, 250), At(280, 255), At(300, 260)});
        Shift(false);
        const VoSimpleTransform& t = layer->list[0].transform;
        EXPECT_NEAR(t.Scale.x, c.scale.x, 1e-9);
        EXPECT_NEAR(t.Scale.y, c.scale.y, 1e-9);
        EXPECT_NEAR(t.Center.x, c.centre.x, 1e-9);
        EXPECT_NEAR(t.Center.y, c.centre.y, 1e-9);
        // The two drag steps send nothing; the release sends the single message.
        ASSERT_EQ(spy.seen.size(), 1u);
        auto* edit = dynamic_cast<VoPlacementActionData*>(spy.seen[0].data.Get());
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->GetUpdate());
        EXPECT_EQ(edit->GetValue(), 0);
        // The message carries the placement as it was at the press, while the list already holds
        // the new state. A receiver that needs the result has to read the list at the index given.
        EXPECT_EQ(edit->GetPlacement().transform.Center.x, 200);
        EXPECT_EQ(edit->GetPlacement().transform.Center.y, 200);
        EXPECT_EQ(edit->GetPlacement().transform.Scale.x, 100);
        EXPECT_FALSE(edit->GetPlacement().Selected);
    }
}

TEST_F(PlacementToolTest, EdgeCentreAndInsideDragsMoveWhatTheyShould) {
    struct Case {
        CP_Point from, to;
        VoDPoint2d scale, centre;
    };
    // An edge drag uses just the movement across that edge and leaves the opposite edge fixed, so
    // the centre moves by half of it. In the first row the left edge goes out by 10: the width is
    // 110, the centre is at 195, and the 30 pixels down are ignored.
    const Case cases[] = {
        {At(150, 200), At(140, 230), {110, 100}, {195, 200}},  // left edge out by 10
        {At(250, 200), At(270, 180), {120, 100}, {210, 200}},  // right edge out by 20
        {At(200, 150), At(230, 160), {100, 90}, {200, 205}},   // top edge in by 10
        {At(200, 250), At(200, 240), {100, 90}, {200, 195}},   // bottom edge in by 10
        {At(200, 200), At(230, 190), {100, 100}, {230, 190}},  // centre
        {At(180, 215), At(190, 235), {100, 100}, {210, 220}},  // inside
    };
    for (const Case& c : cases) {
        // Cleared for each row, as the expected values assume a start at (200, 200) with 100 x
        // 100.
        layer->list.clear();
        layer->list.push_back(PlacementAt(200, 200));
        VoSmartPtr<VoPlacementTool> tool = Tool('M');
        Select(*tool);
        Gesture(*tool, {c.from, c.to});
        const VoSimpleTransform& t = layer->list[0].transform;
        EXPECT_NEAR(t.Scale.x, c.scale.x, 1e-9) << c.from.h << "," << c.from.v;
        EXPECT_NEAR(t.Scale.y, c.scale.y, 1e-9) << c.from.h << "," << c.from.v;
        // Centre and inside drags add the pointer's movement to the old centre. Pressing at (180,
        // 215) and releasing at (190, 235) moves it by (10, 20) to (210, 220), so the frame does
        // not jump to the pointer.
        EXPECT_NEAR(t.Center.x, c.centre.x, 1e-9) << c.from.h << "," << c.from.v;
        EXPECT_NEAR(t.Center.y, c.centre.y, 1e-9) << c.from.h << "," << c.from.v;
    }
}

TEST_F(PlacementToolTest, TheRotationZoneTurnsByTheAngleSweptAboutTheCentre) {
    layer->list.push_back(PlacementAt(200, 200));
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    Select(*tool);
    // From below-right (pi/4 from the downward axis) to above-right (3 pi/4).
    Gesture(*tool, {At(270, 270), At(280, 200), At(270, 130)});
    // The sweep is 3 pi/4 - pi/4 = pi/2, positive when the pointer goes counterclockwise on the
    // screen. The press at (270, 270) is about 28 pixels outside the corner and still in the
    // rotation zone.
    EXPECT_NEAR(layer->list[0].transform.Rotation, kPi / 2, 0.01);
    EXPECT_EQ(layer->list[0].transform.Scale.x, 100);
}

TEST_F(PlacementToolTest, ADragOnceAroundTheCentreEndsWhereItStarted) {
    layer->list.push_back(PlacementAt(200, 200));
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    Select(*tool);
    Gesture(*tool, {At(270, 270), At(290, 200), At(270, 130), At(200, 110), At(130, 130), At(110, 200),
                    At(130, 270), At(200, 290), At(270, 270)});
    // The angle about the centre jumps once on a full circle. The jump must not be left in the
    // result, and neither must a whole turn: the rotation comes back to 0, not to 2 pi.
    EXPECT_NEAR(layer->list[0].transform.Rotation, 0.0, 1e-9);
}

TEST_F(PlacementToolTest, CursorsFollowTheFrameDirection) {
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    struct Case {
        double rotation;
        uint8_t code;
        int16_t cursor;
    };
    // Cursors 8 to 11 stand for the direction in which the edge or corner pulls, so a quarter turn
    // swaps 8 and 9, and an eighth of a turn gives a left edge the diagonal 11. Codes without a
    // handle give -1.
    const Case cases[] = {
        {0, 5, 8},
        {0, 6, 8},
        {0, 7, 9},
        {0, 8, 9},
        {0, 1, 10},
        {0, 4, 10},
        {0, 2, 11},
        {0, 3, 11},
        {kPi / 2, 5, 9},
        {kPi / 2, 6, 9},
        {kPi / 2, 7, 8},
        {kPi / 2, 8, 8},
        {0, 9, 12},
        {0, 25, 12},
        {0, 15, 12},
        {0, 10, 13},
        {0, 0, -1},
        {0, 23, -1},
        // The rotation zones show the corner's compass direction: bottom-right is south-east (1).
        {0, 14, 1},
        {0, 11, 5},
        {0, 12, 7},
        {0, 13, 3},
        {kPi / 2, 14, 7},
        {0, 19, 15},
        {0, 21, 14},
        {kPi / 4, 5, 11},
    };
    for (const Case& c : cases) {
        // The frame is rebuilt with the row's rotation because the cursor depends on both. At pi/2
        // the bottom right corner has turned to the upper right, so code 14 changes from cursor 1
        // to cursor 7, the one the top right zone shows unrotated.
        VoPlacement p = PlacementAt(200, 200, 100, 100, c.rotation);
        tool->SetHitCursor(c.code, &p.transform);
        EXPECT_EQ(tool->GetCursorIndex(), c.cursor) << "code " << int(c.code) << " rotation " << c.rotation;
    }
}

TEST_F(PlacementToolTest, HoveringAQuarterTurnedFrameShowsTheVerticalCursorOverItsLeftAndRightEdges) {
    layer->list.push_back(PlacementAt(200, 200, 100, 80, kPi / 2));
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    Select(*tool);
    const VoSimpleTransform& t = layer->list[0].transform;
    // Takes the middle of an edge from the transform's own corners, so the test does not depend on
    // where the turned frame puts them. Corners are numbered 0 top left, 1 bottom left, 2 top
    // right, 3 bottom right, as seen before the turn.
    auto mid = [&](int a, int b) {
        const VoDPoint2d p = t.GetCorner(static_cast<int16_t>(a)), q = t.GetCorner(static_cast<int16_t>(b));
        return At(static_cast<int>(std::lround((p.x + q.x) / 2)),
                  static_cast<int>(std::lround((p.y + q.y) / 2)));
    };
    tool->MouseMove(mid(1, 0), nullptr);
    // The code still names the frame's own left edge, though on the screen that edge now lies
    // level; just the cursor follows the turn.
    EXPECT_EQ(tool->GetHitCode(), 5);
    EXPECT_EQ(tool->GetCursorIndex(), 9);
    tool->MouseMove(mid(2, 3), nullptr);
    EXPECT_EQ(tool->GetHitCode(), 6);
    EXPECT_EQ(tool->GetCursorIndex(), 9);
    tool->MouseMove(mid(0, 2), nullptr);
    // Corners 0 and 2 span the frame's top edge, which stands upright after the quarter turn.
    EXPECT_EQ(tool->GetCursorIndex(), 8);
}

// The point (215, 180) lies in the first frame, x 150 to 250, and in the second, x 180 to 280. The
// third is far away and starts selected, so both presses have to change the selection.
TEST_F(PlacementToolTest, PressesPreferTheLastPlacementAndControlReachesTheOnesBeneath) {
    layer->list.push_back(PlacementAt(200, 200));
    layer->list.push_back(PlacementAt(230, 200));
    layer->list.push_back(PlacementAt(600, 600));
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    layer->list.SelectOnly(2);
    Select(*tool);
    ActionSpy spy;
    spy.Watch(kSelect, kSelectID);
    tool->MouseDown(At(215, 180), nullptr);
    tool->MouseUp(At(215, 180), nullptr);
    // Placements are searched from the end of the list, so index 1 wins over index 0.
    EXPECT_EQ(layer->list.SelectedIndex(), 1);
    // Back to the same starting selection, so that the Control key is the one difference between
    // the two presses.
    layer->list.SelectOnly(2);
    Control(true);
    tool->MouseDown(At(215, 180), nullptr);
    tool->MouseUp(At(215, 180), nullptr);
    Control(false);
    EXPECT_EQ(layer->list.SelectedIndex(), 0);
    // One selection message per press, carrying the index that became selected.
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(spy.seen[0].data.Get())->GetValue(), 1);
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(spy.seen[1].data.Get())->GetValue(), 0);
}

TEST_F(PlacementToolTest, AReleaseAtThePressPointSendsNoTransformEvenAfterADrag) {
    layer->list.push_back(PlacementAt(200, 200));
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    Select(*tool);
    ActionSpy spy;
    spy.Watch(FakeLayer::kType, FakeLayer::kTransformID);
    // The middle step moves the centre to (220, 210) and the last step takes it back. The release
    // compares its point with the press point, not whether there was a drag in between.
    Gesture(*tool, {At(200, 200), At(220, 210), At(200, 200)});
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(layer->list[0].transform.Center.x, 200);
}

TEST_F(PlacementToolTest, AddModeAsksForAPlacementCentresItAndTheDragMovesIt) {
    VoSmartPtr<VoPlacementTool> tool = Tool('A');
    Select(*tool);
    ActionSpy spy;
    // The spy must be watching before the gesture, since the press already sends the create
    // request.
    spy.Watch(FakeLayer::kType, FakeLayer::kCreateID);
    spy.Watch(FakeLayer::kType, FakeLayer::kTransformID);
    spy.Watch(kSelect, kSelectID);
    spy.Watch(kChange, kChangeID);
    Gesture(*tool, {At(120, 80), At(130, 95)});
    ASSERT_EQ(layer->list.size(), 1u);
    // The press puts the new placement's centre at (120, 80) and the drag adds (10, 15).
    EXPECT_EQ(layer->list[0].transform.Center.x, 130);
    EXPECT_EQ(layer->list[0].transform.Center.y, 95);
    // The order counts: the create request comes first, because the placement has to be in the
    // list before it can be selected and dragged. The transform and the change notice follow at
    // the release.
    ASSERT_EQ(spy.seen.size(), 4u);
    EXPECT_EQ(spy.seen[0].id, FakeLayer::kCreateID);
    EXPECT_EQ(dynamic_cast<VoPointActionData*>(spy.seen[0].data.Get())->GetPoint(), VoPoint(120, 80));
    EXPECT_EQ(spy.seen[1].type, kSelect);
    EXPECT_EQ(spy.seen[2].id, FakeLayer::kTransformID);
    EXPECT_EQ(spy.seen[3].type, kChange);
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(spy.seen[3].data.Get())->GetValue(), 0);
}

TEST_F(PlacementToolTest, DeleteModeRemovesThePlacementUnderTheReleaseAndPickModesReportIt) {
    layer->list.push_back(PlacementAt(100, 100));
    layer->list.push_back(PlacementAt(400, 100));
    // In this mode the release reports the point and the index under it and leaves the list alone,
    // which is why the spy watches the transform pair as well.
    VoSmartPtr<VoPlacementTool> pick = Tool('F');
    Select(*pick);
    ActionSpy spy;
    spy.Watch(kSelect, kSelectID);
    spy.Watch(FakeLayer::kType, FakeLayer::kTransformID);
    pick->MouseDown(At(410, 90), nullptr);
    pick->MouseUp(At(410, 90), nullptr);
    // A single selection message, and no transform message beside it.
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* at = dynamic_cast<VoPointIntActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->GetPoint(), VoPoint(410, 90));
    EXPECT_EQ(at->GetValue(), 1);
    pick->MouseUp(At(700, 700), nullptr);
    EXPECT_EQ(spy.seen.size(), 1u) << "nothing under the pointer, nothing reported";

    // The same spy goes on for the second tool, so the messages of the first have to be cleared.
    spy.seen.clear();
    VoSmartPtr<VoPlacementTool> remove = Tool('D');
    Select(*remove);
    remove->MouseDown(At(410, 90), nullptr);
    remove->MouseUp(At(410, 90), nullptr);
    // Index 1, under the release at (410, 90), is gone and the placement at (100, 100) is left.
    ASSERT_EQ(layer->list.size(), 1u);
    EXPECT_EQ(layer->list[0].transform.Center.x, 100);
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(spy.seen[0].data.Get())->GetValue(), 0)
        << "the removed index is past the end now";
    EXPECT_FALSE(spy.seen[1].data->GetUpdate());
    // With one placement left any release removes it.
    remove->MouseUp(At(900, 900), nullptr);
    // The release at (900, 900) is far from the last placement and still empties the list.
    EXPECT_TRUE(layer->list.empty());
}

TEST_F(PlacementToolTest, OrderRequestsMoveTheSelectedPlacementWithItsSettings) {
    for (int tag : {1, 2, 3}) {
        VoPlacement p = PlacementAt(100.0 * tag, 100);
        p.auxData = VoSmartPtr<VoAuxiliaryData>(new TagData(tag));
        layer->list.push_back(p);
    }
    layer->list.SelectOnly(0);
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    VoMemoryStream stream;
    // The source pair makes the tool listen for the order requests, so that one sent through the
    // handler reaches it.
    ui_test::OpenTextStream(stream,
                            "{ SourceAction(FcOR) SourceID(1) TransformAction(PLay) TransformID(214) } END");
    tool->ReadFrom(stream);
    tool->SetMode('M');
    Select(*tool);
    ActionSpy spy;
    spy.Watch(FakeLayer::kType, FakeLayer::kTransformID);
    // This request goes through the handler and so checks the source pair too; the later ones are
    // given to the tool directly.
    VoActionHandler::Get().SendAction(placement_order_msg::kToEnd, nullptr);
    ASSERT_EQ(layer->list.size(), 3u);
    EXPECT_EQ(TagOf(layer->list[0]), 2);
    EXPECT_EQ(TagOf(layer->list[1]), 3);
    EXPECT_EQ(TagOf(layer->list[2]), 1);
    // The transform moves together with the tag, so the whole placement has changed its place and
    // not just its settings.
    EXPECT_EQ(layer->list[2].transform.Center.x, 100);
    EXPECT_EQ(layer->list.SelectedIndex(), 2);
    ASSERT_EQ(spy.seen.size(), 1u);
    // The notice carries the index after the move.
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(spy.seen[0].data.Get())->GetValue(), 2);
    // Back to the start.
    tool->ApplyActionData(placement_order_msg::kToStart.type, placement_order_msg::kToStart.id, nullptr);
    EXPECT_EQ(TagOf(layer->list[0]), 1);
    EXPECT_EQ(layer->list.SelectedIndex(), 0);
    // Not selected: ignored.
    tool->SetSelected(false, false);
    tool->ApplyActionData(placement_order_msg::kToEnd.type, placement_order_msg::kToEnd.id, nullptr);
    // The two accepted requests account for both messages, and the one made after deselection adds
    // none.
    EXPECT_EQ(spy.seen.size(), 2u);
}

TEST_F(PlacementToolTest, DeletingTheSelectedPlacementSelectsTheLastAndNotifiesWithOrWithoutAView) {
    for (int i = 0; i < 3; ++i)
        layer->list.push_back(PlacementAt(100.0 + 100 * i, 100));
    // A middle placement is selected, so that choosing the last one after a deletion can be told
    // from keeping the first.
    layer->list.SelectOnly(1);
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    Select(*tool);
    ActionSpy spy;
    spy.Watch(FakeLayer::kType, FakeLayer::kTransformID);
    struct Step {
        VoID type;
        size_t left;
        int32_t notice;
    };
    // Any type with the id 8765; the notice carries -1 once the list is empty.
    const Step steps[] = {{FourCC("xxxx"), 2, 1},
                          {placement_order_msg::kToEnd.type, placement_order_msg::kToEnd.id, 0},
                          {0, 0, -1}};
    for (const Step& s : steps) {
        spy.seen.clear();
        // The ID alone marks the request; the types given differ from step to step, and one is 0.
        tool->ApplyActionData(s.type, VoPlacementTool::kDeleteSelectedID, nullptr);
        EXPECT_EQ(layer->list.size(), s.left);
        ASSERT_EQ(spy.seen.size(), 1u);
        // The notice is the index selected after the deletion: with two placements left it is 1,
        // the last.
        EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(spy.seen[0].data.Get())->GetValue(), s.notice);
    }
    EXPECT_TRUE(canvas.redrawn.empty()) << "no active view, no redraw";
    spy.seen.clear();
    tool->DeleteSelectedPlacement();
    EXPECT_TRUE(spy.seen.empty()) << "an empty list sends nothing";
}

// An empty list still counts as a list: the tool announces index 0 although there is no placement.
TEST_F(PlacementToolTest, SelectingInModifyModeAnnouncesTheSelectionOnlyWithAList) {
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    ActionSpy spy;
    spy.Watch(kSelect, kSelectID);
    Select(*tool);
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(spy.seen[0].data.Get())->GetValue(), 0);
    // With the layer detached nothing answers the tool's request for a list. The tool is
    // deselected first so that the next selection asks afresh.
    layer->Detach();
    tool->SetSelected(false, false);
    // Cleared after the deselection, so that the check covers the second selection alone.
    spy.seen.clear();
    Select(*tool);
    EXPECT_EQ(tool->GetPlacementList(), nullptr);
    EXPECT_TRUE(spy.seen.empty());
    VoRect area = VoRect::kEmpty;
    EXPECT_FALSE(tool->GetOverlayRect(nullptr, area));
}

// The tool's list pointer leads into the layer, so the layer must not go away while the tool has
// it. The one extra reference taken on selection has to be given back on deselection, or the layer
// would leak.
TEST_F(PlacementToolTest, TheToolHoldsTheLayerWhileItHoldsItsListAndDropsBothOnDeselection) {
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    // The count is taken as a baseline because the fixture and the handler may hold references of
    // their own.
    const uint32_t before = layer->GetRefCount();
    Select(*tool);
    EXPECT_EQ(layer->GetRefCount(), before + 1);
    tool->SetSelected(false, false);
    EXPECT_EQ(tool->GetPlacementList(), nullptr);
    EXPECT_EQ(layer->GetRefCount(), before);
}

TEST_F(PlacementToolTest, OutlinesAreGreyForTheSelectedAndYellowForTheHovered) {
    layer->list.push_back(PlacementAt(100, 100));
    layer->list.push_back(PlacementAt(400, 100));
    layer->list.SelectOnly(0);
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    Select(*tool);
    tool->MouseMove(At(400, 100), nullptr);
    EXPECT_EQ(tool->GetHoverIndex(), 1);
    // Hovering another placement changes its colour, so the overlay has to be refreshed without a
    // press.
    ASSERT_FALSE(canvas.refreshed.empty()) << "a new hover refreshes the overlay";
    ActionSpy spy;
    spy.Watch(overlay_msg::kOutlines);
    // Drops what the hover has drawn, so that the two entries checked below come from the draw
    // call.
    canvas.drawn.clear();
    VoRect area(0, 0, 500, 500);
    tool->DrawOverlay(nullptr, area, false);
    ASSERT_EQ(canvas.drawn.size(), 2u);
    EXPECT_EQ(canvas.drawn[0].colour, PxRgba64(0x8080, 0x8080, 0x8080, 0));
    // The first outline clears the earlier lists and the second must not, or it would wipe out the
    // first.
    EXPECT_TRUE(canvas.drawn[0].clearFirst);
    EXPECT_EQ(canvas.drawn[1].colour, PxRgba64(0xFFFF, 0xFFFF, 0, 0xFFFF));
    EXPECT_FALSE(canvas.drawn[1].clearFirst);
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* sent = dynamic_cast<VoActionDataPolyPolyLine*>(spy.seen[0].data.Get());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->GetPointLists().lists.size(), 2u);
    // The message points at the caller's rectangle and does not copy it, so the rectangle must
    // outlive any use of the message.
    EXPECT_EQ(sent->clip, &area);
    EXPECT_FALSE(sent->useMask);
    // Merged: the outline drawn before goes along to be erased.
    tool->DrawOverlay(nullptr, area, true);
    ASSERT_EQ(spy.seen.size(), 2u);
    // Two outlines from the draw before and the two new ones.
    EXPECT_EQ(dynamic_cast<VoActionDataPolyPolyLine*>(spy.seen[1].data.Get())->GetPointLists().lists.size(),
              4u);
}

TEST_F(PlacementToolTest, TheOverlayAreaCoversEveryCornerByFourPixels) {
    layer->list.push_back(PlacementAt(100, 100));
    layer->list.push_back(PlacementAt(300, 200, 40, 20));
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    Select(*tool);
    // A view position is the document position times the zoom plus the scroll: 320 * 2 + 10 = 650
    // and 210 * 2 + 5 = 425. Both are set after the selection, so the area must be worked out at
    // the call.
    canvas.zoom = 2.0;
    canvas.scroll = VoDPoint2d(10, 5);
    VoRect area = VoRect::kEmpty;
    ASSERT_TRUE(tool->GetOverlayRect(nullptr, area));
    // Document corners (50, 50) .. (320, 210) in the view: (110, 105) .. (650, 425), grown by 4.
    EXPECT_EQ(area, VoRect(106, 101, 654, 429));
}

TEST_F(PlacementToolTest, TheChangeActionMarksTheOutlineAndAnotherTargetIsLeftAlone) {
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    // Called without a list first, to show that this is allowed; the call after the selection then
    // resets the mark.
    tool->UpdatePlacementOutline(nullptr, nullptr, false);
    Select(*tool);
    tool->UpdatePlacementOutline(nullptr, nullptr, false);
    // The mark has to be off at this point, or the check after the action would prove nothing.
    EXPECT_FALSE(tool->IsOutlineChanged());
    VoChangePlacementAction action;
    action.SetTarget(tool.Get());
    action.Execute(nullptr, 0, 0, nullptr);
    EXPECT_TRUE(tool->IsOutlineChanged());
    VoSmartPtr<VoTool> other(new VoTool());
    action.SetTarget(other.Get());
    // A plain VoTool is not a placement tool, so the action has nothing to mark. There is no value
    // to check; the call just has to return normally.
    action.Execute(nullptr, 0, 0, nullptr);
}

// The press fills the tool's working placement from the list, and the clone is made in the middle
// of that gesture. It shares the list but needs settings of its own, or a change made through one
// tool would show in the other.
TEST_F(PlacementToolTest, AClonesWorkingPlacementHasItsOwnSettingsAndIsNeverSelected) {
    VoPlacement p = PlacementAt(200, 200);
    p.auxData = VoSmartPtr<VoAuxiliaryData>(new TagData(7));
    p.Selected = true;
    layer->list.push_back(p);
    VoSmartPtr<VoPlacementTool> tool = Tool('M');
    tool->SetAllowFree(true);
    Select(*tool);
    tool->MouseDown(At(200, 200), nullptr);
    VoSmartPtr<VoPlacementTool> copy(dynamic_cast<VoPlacementTool*>(tool->Clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetMode(), 'M');
    EXPECT_TRUE(copy->GetAllowFree());
    EXPECT_EQ(copy->GetPlacementList(), &layer->list);
    // The press was on the centre, code 9, and the clone carries the gesture's state along.
    EXPECT_EQ(copy->GetHitCode(), 9);
    EXPECT_EQ(TagOf(copy->GetWorkingPlacement()), 7);
    // Three separate settings objects with the same tag: one in the list, one in the tool and one
    // in the clone.
    EXPECT_NE(copy->GetWorkingPlacement().auxData.Get(), tool->GetWorkingPlacement().auxData.Get());
    EXPECT_NE(copy->GetWorkingPlacement().auxData.Get(), layer->list[0].auxData.Get());
    EXPECT_FALSE(copy->GetWorkingPlacement().Selected);
}

TEST_F(PlacementToolTest, AssigningAPlacementWithoutSettingsKeepsTheTargetsSettingsAndSelection) {
    VoPlacement target = PlacementAt(10, 10);
    target.auxData = VoSmartPtr<VoAuxiliaryData>(new TagData(4));
    target.Selected = true;
    const VoPlacement source = PlacementAt(50, 60, 20, 30, 1.0);
    // The assignment takes over the transform. Settings are replaced just when the source has
    // some, and the selection stays with the target, so copying a placement back into a list does
    // not disturb what is selected there.
    target = source;
    EXPECT_EQ(target.transform.Center.x, 50);
    EXPECT_EQ(target.transform.Scale.y, 30);
    EXPECT_EQ(TagOf(target), 4);
    EXPECT_TRUE(target.Selected);
    VoSmartPtr<VoAuxiliaryData> held = target.GetAuxData();
    EXPECT_EQ(held.Get(), target.auxData.Get());
    // The target and the local pointer share one object, so the count is two and no copy was made.
    EXPECT_EQ(held->GetRefCount(), 2u);
}

TEST_F(PlacementToolTest, AnOldStreamCarriesModeAndSourcePairAfterTheToolFields) {
    VoSmartPtr<VoPlacementTool> writer(new VoPlacementTool());
    VoMemoryStream named;
    // The source pair comes in through the text form and the mode through its setter, so both are
    // known before the tool is written out.
    ui_test::OpenTextStream(named, "{ SourceAction(PLay) SourceID(5) } END");
    writer->ReadFrom(named);
    writer->SetMode('F');
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    // The version is set before writing, because it selects the old layout with the two values
    // after the tool's fields.
    stream.SetVersion(0.9f);
    writer->WriteTo(stream);
    // Reader and writer use the same stream, so version and encoding match and just the position
    // has to go back to the start.
    stream.SetPosition(0);
    VoSmartPtr<VoPlacementTool> reader(new VoPlacementTool());
    reader->ReadFrom(stream);
    EXPECT_EQ(reader->GetMode(), 'F');
    EXPECT_EQ(reader->GetSourceAction(), FourCC("PLay"));
}

}  // namespace
