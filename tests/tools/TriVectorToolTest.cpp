// The three-point vector tool without a document view (view and document pixels alike): the width
// marker, the hit test's parts, the cursors by direction, turning and widening by the marker, creating,
// covered vectors, deletion and the overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "PlacementToolTestSupport.h"
#include "ToolAnswer.h"
#include "VectorToolPairs.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoRectActionData.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "render/placements/VoSegmentsActionData.h"
#include "support/ActionSpy.h"
#include "tools/messages/ToolMessages.h"
#include "tools/trivector/VoTriVectorTool.h"
#include "ui/UiTestHost.h"

using ui_test::Id;

namespace {

using namespace vector_tool_test;

using Tool = VoTriVectorTool;

// As the document view: a redraw of an area also has the tool draw its overlay there.
class ViewLikeCanvas : public placement_test::RecordingCanvas {
public:
    // Records the redraw first and then lets the tool draw, so that calls made by the overlay
    // follow the redraw that caused them. While no callBack is set the redraw is only recorded;
    // Bound() sets it to the tool it returns.
    void RedrawRect(VoDocumentView* view, const VoRect& area) override {
        RecordingCanvas::RedrawRect(view, area);
        // The area comes in as const, so the overlay call gets a local copy to work on.
        VoRect drawn = area;
        if (callBack) callBack->DrawOverlay(view, drawn, false);
    }
};

// Segments whose ends share a coordinate have it nudged by 0.01 when their derived values are first
// computed, so worked numbers for level or upright vectors hold to 0.02.
constexpr double kNudged = 0.02;

// Plays the effect's side for the tool under test. The tool asks for a layer and a list by
// message, the fixture answers with its own members, and the tool then edits the fixture's list in
// place. Tests therefore read results from the list through Seg() and what was sent through the
// spy.
class TriVectorToolTest : public ui_test::HostFixture {
protected:
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        // The canvas in force has to be read before it is replaced. TearDown puts it back, so the
        // global setting does not go on pointing at this fixture's member after the test.
        previous = GetToolCanvas();
        SetToolCanvas(&canvas);
        layer = VoSmartPtr<VoLayer>(new VoImageLayer());
        // The lambda runs at each request and wraps whatever layer the fixture holds at that
        // moment.
        Provide(kLayerPair.type, kLayerPair.id,
                [this] { return VoSmartPtr<VoActionData>(new VoLayerActionData(layer.Get())); });
        // The answer carries the address of the list, not a copy. Vectors added after the tool was
        // bound are therefore seen by it, as when the create action appends one in the middle of a
        // press.
        Provide(kVectorsPair.type, kVectorsPair.id,
                [this] { return VoSmartPtr<VoActionData>(new VoTriSegmentsActionData(&list)); });
        // Three kinds of message are recorded together, in the order they are sent: the selected
        // index, the change notice and the request for a render. Announced() and Notices() each
        // pick out one kind.
        spy.Watch(kSelectedPair);
        spy.Watch(vector_msg::kTriVectorChanged);
        spy.Watch(docview_msg::kRenderAgain);
    }
    void TearDown() override {
        // Goes through the recorded pairs instead of a fixed set, so recipients a test adds for
        // itself, such as the create action's, are removed as well. Their lambdas refer to the
        // fixture or to locals of the test and must not be called later.
        for (auto [type, id] : provided)
            VoActionHandler::Get().RemoveRecipient(this, VoFilePair(type, id));
        SetToolCanvas(previous);
        ui_test::HostFixture::TearDown();
    }
    // Registers an answer for one pair. The make function supplies the data when the tool asks for
    // something, and run receives the data the tool sends along; the create action passes no make
    // and uses run alone. Register through here, since TearDown removes just the pairs noted in
    // provided.
    void Provide(VoID type, int32_t id, std::function<VoSmartPtr<VoActionData>()> make,
                 std::function<void(VoActionData*)> run = nullptr) {
        provided.emplace_back(type, id);
        VoActionHandler::Get().AddRecipient(
            VoSmartPtr<VoAction>(new ToolAnswer(std::move(make), std::move(run))), this,
            VoFilePair(type, id));
    }
    // Builds a tool from the text form of its members, as a tool bar's file would. The tool comes
    // back unselected, so a test selects it or gives it a list before using it.
    static VoSmartPtr<Tool> Read(const std::string& members, float version = 1.31f) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, "{ " + members + " } END", version);
        VoSmartPtr<Tool> tool(new Tool());
        tool->ReadFrom(stream);
        return tool;
    }
    // A selected tool bound to the list and the layer.
    VoSmartPtr<Tool> Bound(const std::string& more = "") {
        // The three pairs match kLayerPair, kVectorsPair and kSelectedPair. A change to those
        // constants needs the same change here, or the tool's requests go to pairs nobody answers.
        VoSmartPtr<Tool> tool = Read(
            "SourceAction('EFFL') SourceID(1) TransformAction('EFFV') TransformID(2) SelectAction('VSel') "
            "SelectVectorID(3) " +
            more);
        // Selecting is what makes the tool fetch its list and layer, so it comes after the members
        // are read.
        tool->SetSelected(true, false);
        canvas.callBack = tool.Get();
        // The view draws the overlay of the tool it makes current.
        VoRect all(0, 0, 1000, 1000);
        tool->DrawOverlay(nullptr, all, false);
        // Drops what selecting and the first overlay sent, so a test counts only the messages of
        // its own gestures and commands.
        spy.seen.clear();
        return tool;
    }
    // The width is a field of its own, set after the ends are given. Type 'segm' serves where the
    // kind of vector does not matter; the test of covered vectors passes others.
    void Add(VoDPoint2d a, VoDPoint2d b, double width, VoID type = FourCC("segm")) {
        VoTDistanceSegment s(a, b);
        s.width = width;
        list.push_back(VoSegmentTriPlace(s, nullptr, type));
    }
    // Gives a reference into the list. Read it anew after each gesture, because a gesture can
    // append, delete or reorder vectors and the index may then name another one.
    const VoTDistanceSegment& Seg(size_t i) { return list[i].GetSegment(); }
    // Collects the indices carried by the 'VSel' messages, oldest first. A result of {0} therefore
    // says both that vector 0 was announced and that nothing else was.
    std::vector<int32_t> Announced() const {
        std::vector<int32_t> out;
        for (const Sent& s : spy.seen)
            if (s.type == Id("VSel"))
                out.push_back(dynamic_cast<VoInt32ActionData*>(s.data.Get())->GetValue());
        return out;
    }
    size_t Notices() const { return spy.Ids(Id("TVsn")).size(); }
    // The first point serves for both the hover and the press, the others are drag steps, and the
    // release falls on the last. The move has to come first, since it finds the part the press
    // then takes hold of. One point makes a click without a drag; an empty list is not allowed.
    static void Gesture(Tool& tool, std::initializer_list<CP_Point> points) {
        const CP_Point* p = points.begin();
        tool.MouseMove(*p, nullptr);
        tool.MouseDown(*p, nullptr);
        for (++p; p != points.end(); ++p)
            tool.MouseDrag(*p, nullptr);
        tool.MouseUp(*(points.end() - 1), nullptr);
    }

    VoSmartPtr<VoLayer> layer;
    VoSegmentTriPlacements list;
    ActionSpy spy;
    std::vector<std::pair<VoID, int32_t>> provided;
    ViewLikeCanvas canvas;
    VoToolCanvas* previous = nullptr;
};

// With u the unit vector from start to end, the marker is the midpoint plus width times (-u.y,
// u.x). For (0,0) to (30,40) and width 10 that is (15, 20) + 10 * (-0.8, 0.6) = (7, 26). Swapping
// the ends turns the marker to the other side, and width 0 leaves it on the midpoint.
TEST_F(TriVectorToolTest, TheWidthMarkerStandsOnTheLeftNormalThroughTheMidpoint) {
    struct Case {
        VoDPoint2d a, b;
        double width;
        VoDPoint2d c;
    } cases[] = {
        {{0, 0}, {10, 0}, 5, {5, 5}},  {{0, 0}, {0, 10}, 3, {-3, 5}},
        {{10, 0}, {0, 0}, 5, {5, -5}}, {{0, 0}, {30, 40}, 10, {7, 26}},  // u = (0.6, 0.8), midpoint (15, 20)
        {{0, 0}, {10, 0}, 0, {5, 0}},
    };
    for (const Case& c : cases) {
        // The fields are filled one by one because the nudge of 0.01 on a level vector would shift
        // the midpoint by 0.005, far more than the 1e-5 allowed below.
        VoTDistanceSegment s;  // as stored, not nudged
        s.start = c.a;
        s.end = c.b;
        s.width = c.width;
        const VoDPoint2d m = Tool::WidthMarkerPoint(s);
        EXPECT_NEAR(m.x, c.c.x, 1e-5) << c.b.x << "," << c.b.y;
        EXPECT_NEAR(m.y, c.c.y, 1e-5) << c.b.x << "," << c.b.y;
    }
}

// The order matters where parts overlap. The point (195, 105) is about 7 from the end and also
// only 5 across the body, and the end wins. For the short vector, (125, 305) is 15.8 from the end
// and misses it, yet counts as body at 20.6 from the midpoint, while (145, 305) is 40.3 away, past
// the marker's 40.
TEST_F(TriVectorToolTest, TheHitTestGivesEndsBodyMarkerAndArmInThatOrder) {
    Add({100, 100}, {200, 100}, 40);  // midpoint (150, 100), marker (150, 140)
    Add({100, 300}, {110, 300}, 40);  // short: marker (105, 340), 40 from the midpoint
    VoSmartPtr<Tool> tool(new Tool());
    struct Case {
        size_t vector;
        double x, y;
        uint8_t part;
    } cases[] = {
        {0, 100, 114, Tool::kStartPart},  // 14 from A
        {0, 99, 115, Tool::kNoPart},      // 15.03 from A, and before the start
        {0, 195, 105, Tool::kEndPart},
        {0, 150, 110, Tool::kBodyPart},   // 10 across
        {0, 150, 126, Tool::kWidthPart},  // 14 from C
        {0, 164, 127, Tool::kNoPart},     // beside the arm but past 15 short of C
        {0, 150, 124, Tool::kBodyPart},   // the arm: 15 < 24 < 40 - 15
        {0, 160, 120, Tool::kBodyPart},   // 10 beside the arm
        {0, 170, 120, Tool::kNoPart},     // 20 beside it
        {0, 250, 100, Tool::kNoPart},
        {1, 125, 305, Tool::kBodyPart},  // beyond the end but within the marker's height
        {1, 145, 305, Tool::kNoPart},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tool->HitTestVector(nullptr, &list[c.vector], VoDPoint2d(c.x, c.y), Tool::kHitTolerance),
                  c.part)
            << c.x << "," << c.y;
    // A null vector is no hit, even at a point where the first vector above has its start.
    EXPECT_EQ(tool->HitTestVector(nullptr, nullptr, VoDPoint2d(100, 100), 15.0), Tool::kNoPart);
}

// Opposite directions share a cursor, so four cursors serve all the end directions: 8 level, 9
// upright, 10 and 11 for the two diagonals. The body (part 9) and the width marker (part 18) have
// one cursor each whatever the direction, and a part without a cursor gives -1.
TEST_F(TriVectorToolTest, TheCursorFollowsTheVectorsDirectionAndPart) {
    struct Case {
        VoDPoint2d end;
        uint8_t part;
        int16_t cursor;
    } cases[] = {
        {{50, 0}, 1, 8},     // along x
        {{-50, 0}, 2, 8},    // 180 degrees
        {{50, 50}, 1, 10},   // 45, y growing downwards
        {{0, 50}, 2, 9},     // 90
        {{-50, 50}, 1, 11},  // 135
        {{50, -50}, 2, 11},  // 315
        {{0, -50}, 1, 9},    // 270
        {{50, 0}, 9, 12},   {{50, 0}, 18, 13}, {{50, 0}, 0, -1}, {{50, 0}, 5, -1},
    };
    VoSmartPtr<Tool> tool(new Tool());
    // The list is set directly, without selecting the tool, so no pairs are needed here.
    tool->SetList(&list);
    for (const Case& c : cases) {
        list.clear();
        Add({0, 0}, c.end, 10);
        tool->SetCursorForPart(c.part, 0);
        EXPECT_EQ(tool->GetCursorIndex(), c.cursor) << c.end.x << "," << c.end.y << " part " << int(c.part);
        // The part is kept even when it has no cursor: part 5 gives cursor -1 and still reads back
        // as 5.
        EXPECT_EQ(tool->GetActivePart(), c.part);
    }
}

TEST_F(TriVectorToolTest, DraggingTheWidthMarkerTurnsAboutTheMidpointKeepingTheLengthAndFollowsThePointer) {
    Add({100, 100}, {200, 100}, 40);
    VoSmartPtr<Tool> tool = Bound();
    tool->MouseMove(CP_Point(150, 140), nullptr);
    ASSERT_EQ(tool->GetActivePart(), Tool::kWidthPart);
    tool->MouseDown(CP_Point(150, 140), nullptr);
    // The line from the pivot to the pointer becomes the new left normal and its length the new
    // width. Here the normal is (1, 0), so u is (0, -1) and the ends lie 50 to each side of the
    // pivot along it. The next step has the normal (0, -1), which gives u = (-1, 0).
    tool->MouseDrag(CP_Point(190, 100), nullptr);
    // Pivot (150, 100.005), pointer 40 to its right: the vector stands upright, from (150, 150) to (150, 50).
    EXPECT_NEAR(Seg(0).start.x, 150, kNudged);
    EXPECT_NEAR(Seg(0).start.y, 150, kNudged);
    EXPECT_NEAR(Seg(0).end.x, 150, kNudged);
    EXPECT_NEAR(Seg(0).end.y, 50, kNudged);
    EXPECT_NEAR(Seg(0).width, 40, kNudged);
    const VoDPoint2d c = Tool::WidthMarkerPoint(Seg(0));
    EXPECT_NEAR(c.x, 190, kNudged);
    EXPECT_NEAR(c.y, 100, kNudged);
    tool->MouseDrag(CP_Point(150, 70), nullptr);
    // 30 above the pivot: lying again, reversed, width 30.
    EXPECT_NEAR(Seg(0).start.x, 200, kNudged);
    EXPECT_NEAR(Seg(0).start.y, 100, kNudged);
    EXPECT_NEAR(Seg(0).end.x, 100, kNudged);
    EXPECT_NEAR(Seg(0).width, 30, kNudged);
    EXPECT_EQ(Notices(), 0u) << "nothing while dragging";
    tool->MouseUp(CP_Point(150, 70), nullptr);
    // The whole gesture sends a single notice, at the release, however many steps the drag had.
    EXPECT_EQ(Notices(), 1u);
}

TEST_F(TriVectorToolTest, AWidthMarkerDragOntoThePivotSkipsTheStep) {
    // Midpoint (150, 120); u = (100, 40) / 107.703, so C = (150 - 40 * 0.3714, 120 + 40 * 0.9285).
    Add({100, 100}, {200, 140}, 40);
    VoSmartPtr<Tool> tool = Bound();
    tool->MouseMove(CP_Point(135, 157), nullptr);
    ASSERT_EQ(tool->GetActivePart(), Tool::kWidthPart);
    tool->MouseDown(CP_Point(135, 157), nullptr);
    // The pointer is exactly on the midpoint, so the line from pivot to pointer has no length and
    // gives no direction. The vector must stay as it was to the last digit. Its ends share no
    // coordinate, so no nudge disturbs the exact comparisons.
    tool->MouseDrag(CP_Point(150, 120), nullptr);
    EXPECT_EQ(Seg(0).start, VoDPoint2d(100, 100));
    EXPECT_EQ(Seg(0).end, VoDPoint2d(200, 140));
    EXPECT_EQ(Seg(0).width, 40);
    // The next step turns as usual: upright, half the length 53.852 each way, width 40.
    tool->MouseDrag(CP_Point(190, 120), nullptr);
    EXPECT_NEAR(Seg(0).start.x, 150, 1e-4);
    EXPECT_NEAR(Seg(0).start.y, 120 + 53.8516, 1e-3);
    EXPECT_NEAR(Seg(0).end.y, 120 - 53.8516, 1e-3);
    EXPECT_NEAR(Seg(0).width, 40, 1e-6);
}

TEST_F(TriVectorToolTest, EndsAndBodyFollowThePointer) {
    Add({100, 100}, {200, 100}, 40);
    VoSmartPtr<Tool> tool = Bound();
    // The press is 5 away from the start, yet the start lands on the pointer itself: an end does
    // not keep the distance at which it was grasped.
    Gesture(*tool, {CP_Point(105, 100), CP_Point(90, 80)});
    EXPECT_EQ(Seg(0).start, VoDPoint2d(90, 80));
    Gesture(*tool, {CP_Point(200, 103), CP_Point(210, 130)});
    EXPECT_EQ(Seg(0).end, VoDPoint2d(210, 130));
    // After the first two gestures the vector runs from (90, 80) to (210, 130), so the press is on
    // its midpoint. The drag by (10, -5) shifts both ends alike.
    Gesture(*tool, {CP_Point(150, 105), CP_Point(160, 100)});
    EXPECT_EQ(Seg(0).start, VoDPoint2d(100, 75));
    EXPECT_EQ(Seg(0).end, VoDPoint2d(220, 125));
    EXPECT_EQ(Notices(), 3u);
}

TEST_F(TriVectorToolTest, APressOnEmptyCanvasAsksTheEffectOrCopiesTheLastVector) {
    // Without a create action: a copy of the last vector, centred on the press, dragged whole.
    Add({0, 0}, {100, 0}, 20);
    VoSmartPtr<Tool> tool = Bound();
    // The copied vector is 100 long, so centred on (300, 300) it runs from x 250 to 350. The drag
    // by (10, 5) then moves it to 260 and 360 at y 305.
    Gesture(*tool, {CP_Point(300, 300), CP_Point(310, 305)});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(Seg(1).start.x, 260, kNudged);
    EXPECT_NEAR(Seg(1).start.y, 305, kNudged);
    EXPECT_NEAR(Seg(1).end.x, 360, kNudged);
    EXPECT_NEAR(Seg(1).end.y, 305, kNudged);
    EXPECT_DOUBLE_EQ(Seg(1).width, 20);
    EXPECT_TRUE(list[1].IsSelected());
    EXPECT_EQ(Notices(), 1u);

    // With one, the effect appends a vector; its end starts 20 right and down of the press and is dragged.
    std::vector<VoPoint> asked;
    // Stands in for the effect: it notes the point asked for and appends to the same list the tool
    // holds. The ends it gives, (0,0) and (1,1), are deliberately unlike the expected ones, so the
    // checks show that the tool places them itself.
    Provide(kCreatePair.type, kCreatePair.id, nullptr, [&](VoActionData* data) {
        asked.push_back(dynamic_cast<VoPointActionData*>(data)->GetPoint());
        Add({0, 0}, {1, 1}, 5);
    });
    VoSmartPtr<Tool> creating = Bound("CreateAction('EFFC') CreateID(4)");
    creating->MouseMove(CP_Point(500, 400), nullptr);
    creating->MouseDown(CP_Point(500, 400), nullptr);
    ASSERT_EQ(asked, std::vector<VoPoint>{VoPoint(500, 400)});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(Seg(2).start, VoDPoint2d(500, 400));
    EXPECT_EQ(Seg(2).end, VoDPoint2d(520, 420));
    // A created vector is held by its end, unlike the copy above, which was dragged as a whole. So
    // the next drag step moves the end alone.
    EXPECT_EQ(creating->GetActivePart(), Tool::kEndPart);
    creating->MouseDrag(CP_Point(600, 450), nullptr);
    EXPECT_EQ(Seg(2).end, VoDPoint2d(600, 450));
    EXPECT_TRUE(list[2].IsSelected());
}

TEST_F(TriVectorToolTest, APressOnEmptyCanvasWithNoVectorsAndNoCreateActionDoesNothing) {
    VoSmartPtr<Tool> tool = Bound();
    // There is no vector to copy and no effect to ask, so the press starts no drag and the release
    // has no change to tell of.
    Gesture(*tool, {CP_Point(50, 50), CP_Point(60, 60)});
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Notices(), 0u);
    EXPECT_FALSE(tool->IsDragging());
}

TEST_F(TriVectorToolTest, APressThatSelectsAnotherVectorAndAReleaseSendOnlyTheSelection) {
    Add({100, 100}, {200, 100}, 10);
    Add({100, 300}, {200, 300}, 10);
    list.SelectOnly(1);
    VoSmartPtr<Tool> tool = Bound();
    // A click 3 from the start of vector 0 while vector 1 is selected. The selection moves and is
    // announced once; as no coordinate changed, there is no change notice.
    Gesture(*tool, {CP_Point(103, 100)});
    EXPECT_TRUE(list[0].IsSelected());
    EXPECT_EQ(Announced(), std::vector<int32_t>{0});
    EXPECT_EQ(Notices(), 0u);
}

TEST_F(TriVectorToolTest, AReleaseOnACoveredVectorsBodyBringsItToTheTopWithoutAChangeNotice) {
    Add({100, 100}, {200, 100}, 10, FourCC("wide"));  // another type: only the body search sees it
    Add({100, 300}, {200, 300}, 10, FourCC("lite"));
    Add({500, 500}, {600, 500}, 10, FourCC("lite"));
    list.SelectOnly(1);
    VoSmartPtr<Tool> tool = Bound("SegmentType('lite')");
    tool->MouseMove(CP_Point(150, 105), nullptr);
    ASSERT_EQ(tool->GetCursorIndex(), Tool::kCoveredBodyCursor);
    tool->MouseDown(CP_Point(150, 105), nullptr);
    tool->MouseUp(CP_Point(150, 105), nullptr);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].GetSegmentType(), FourCC("wide"));
    // The list was wide, y 300, y 500 and is now y 300, y 500, wide. The vector that was selected
    // at index 1 has moved down to index 0 and is still the selected one.
    EXPECT_EQ(Seg(0).start.y, 300);
    EXPECT_TRUE(list[0].IsSelected()) << "the selected index is selected again";
    EXPECT_EQ(Notices(), 0u);
    // Over the top vector's body there is nothing to bring up.
    tool->MouseMove(CP_Point(550, 505), nullptr);
    EXPECT_EQ(tool->GetActivePart(), Tool::kBodyPart);
}

TEST_F(TriVectorToolTest, TheDeleteCommandsRemoveTheSelectedVectorAndSelectTheLast) {
    Add({0, 0}, {10, 0}, 5);
    Add({0, 20}, {10, 20}, 5);
    Add({0, 40}, {10, 40}, 5);
    VoSmartPtr<Tool> tool = Bound("DeleteID(77)");
    // Selects in the list itself after the tool was bound, so the only index announced below is
    // the one chosen by the deletion.
    list.SelectOnly(0);
    VoActionHandler::Get().SendAction(kDeleteTriVector, nullptr);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Seg(0).start.y, 20);
    EXPECT_TRUE(list[1].IsSelected());
    EXPECT_EQ(Announced(), std::vector<int32_t>{1});
    EXPECT_EQ(Notices(), 1u);
    // The id 77 comes from the tool's own DeleteID and works beside the fixed delete command. Both
    // are sent under the type the tool names as its source.
    VoActionHandler::Get().SendAction(kDeleteByOwnId, nullptr);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_FALSE(tool->ApplyActionData(kOtherPair.type, kOtherPair.id, nullptr));
    EXPECT_EQ(list.size(), 1u) << "another id is ignored";
    // Without a layer the deletion is still announced.
    VoSmartPtr<Tool> bare = Read("TransformAction('EFFV') TransformID(2)");
    bare->SetSelected(true, false);
    bare->DeleteSelectedVector();
    EXPECT_TRUE(list.empty());
    // Two from the delete commands and one from the direct call on the second tool.
    EXPECT_EQ(Notices(), 3u);
    // Deselecting lets go of both the list and the layer, which belong to others and were only
    // lent to the tool.
    tool->SetSelected(false, false);
    EXPECT_EQ(tool->GetList(), nullptr);
    EXPECT_EQ(tool->GetLayer(), nullptr);
}

TEST_F(TriVectorToolTest, InDeleteModeAReleaseOnABodyDeletesAndAsksForARenderOfTheArea) {
    Add({100, 100}, {200, 100}, 20);
    Add({100, 300}, {200, 300}, 20);
    VoSmartPtr<Tool> tool = Bound("Mode(D)");
    tool->MouseMove(CP_Point(150, 305), nullptr);
    EXPECT_EQ(tool->GetHoverIndex(), 1);
    EXPECT_EQ(tool->GetCursorIndex(), Tool::kDeleteCursor);
    tool->MouseDown(CP_Point(150, 305), nullptr);
    tool->MouseUp(CP_Point(150, 305), nullptr);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Seg(0).start.y, 100);
    ASSERT_EQ(spy.Ids(Id("TVsn")).size(), 1u);
    ASSERT_EQ(spy.Ids(Id("DOCV")).size(), 1u);
    // The request for a render has to be the last message, after the change notice. Its area still
    // takes in the deleted vector: the bottom edge of 330 comes from that vector's marker.
    auto* area = dynamic_cast<VoRectActionData*>(spy.seen.back().data.Get());
    ASSERT_NE(area, nullptr);
    // Both vectors with their ends grown by 4 and markers (150, 120) and (150, 320) by 10.
    EXPECT_EQ(area->GetRect(), VoRect(96, 96, 204, 330));
}

TEST_F(TriVectorToolTest, TheOverlayAreaCoversEndsMidpointAndMarkerAndKeepsThePreviousArea) {
    VoSmartPtr<Tool> tool(new Tool());
    VoRect none = VoRect::kEmpty;
    // Without a list and with an empty one the answer is the same false, so a caller can tell that
    // there is no overlay to draw.
    EXPECT_FALSE(tool->GetOverlayRect(nullptr, none)) << "no list";
    tool->SetList(&list);
    EXPECT_FALSE(tool->GetOverlayRect(nullptr, none)) << "an empty list";
    Add({100, 100}, {200, 100}, 40);
    VoRect area = VoRect::kEmpty;
    EXPECT_TRUE(tool->GetOverlayRect(nullptr, area));
    // A and B grown by 4, the midpoint by 4, C (150, 140) by 10.
    EXPECT_EQ(area, VoRect(96, 96, 204, 150));
}

TEST_F(TriVectorToolTest, TheOutlineDrawsOthersInTheLineColourAndTheSelectedOneInvertedLast) {
    Add({100, 100}, {200, 100}, 40);
    Add({100, 300}, {200, 300}, 10);
    list.SelectOnly(0);
    VoSmartPtr<Tool> tool = Bound("MarkerTypeC(1) MarkerRadius3(4)");
    VoRect area(0, 0, 400, 400);
    tool->DrawVectors(nullptr, area, false);
    const VoPointLists& o = tool->GetOutline();
    // Vector 1 fills lists 0 to 4 and the selected vector 0 lists 5 to 9, whatever their order in
    // the list of vectors. The count is asserted because the checks below index up to 9.
    ASSERT_EQ(o.lists.size(), 10u);  // line, arm and three markers each
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(o.lists[i].option1);
        EXPECT_EQ(o.lists[i].colour, PxRgba64(0, 0, 65535, 65535));
    }
    for (size_t i = 5; i < 10; ++i) {
        EXPECT_TRUE(o.lists[i].option1);
        EXPECT_EQ(o.lists[i].colour, PxRgba64(32896, 32896, 32896, 0));
    }
    EXPECT_EQ(o.lists[0].points, (std::vector<VoPoint>{VoPoint(100, 300), VoPoint(200, 300)}));
    // The nudged end tilts the vector by 1e-4: C lies at x 149.996.
    EXPECT_EQ(o.lists[6].points, (std::vector<VoPoint>{VoPoint(150, 100), VoPoint(149, 140)}));
    // Square rings of half-size 2 at the ends, an octagon around C.
    EXPECT_EQ(o.lists[7].points.size(), 5u);
    // MarkerTypeC(1) in the text gives C another shape than the ends, whose closed squares take
    // five points.
    EXPECT_GT(o.lists[9].points.size(), 5u);
}

TEST_F(TriVectorToolTest, ALegacyStreamCarriesModeAndSourceAfterTheToolFields) {
    VoSmartPtr<Tool> tool = Read("Mode(D) SourceAction('EFFL') SourceID(1)");
    VoMemoryStream out;
    ui_test::OpenTextStream(out, "", 0.9f);
    tool->WriteTo(out);
    out.SetPosition(0);
    VoSmartPtr<Tool> back(new Tool());
    back->ReadFrom(out);
    EXPECT_TRUE(back->IsDeleteMode());
    Add({0, 0}, {10, 0}, 5);
    back->SetSelected(true, false);
    // The text names no pair for the vectors, so selecting fetches no list and the test sets it by
    // hand afterwards.
    back->SetList(&list);
    VoActionHandler::Get().SendAction(kLayerPair, nullptr);
    EXPECT_EQ(list.size(), 1u) << "id 1 is neither 8765 nor DeleteID";
    VoActionHandler::Get().SendAction(kDeleteTriVector, nullptr);
    EXPECT_TRUE(list.empty()) << "read back, the tool receives the delete command under its type";
}

}  // namespace

namespace {

// Only looks at what was loaded, so it uses the plain host without the canvas, the answers and the
// spy of the fixture above.
class TriVectorToolBarTest : public ui_test::HostFixture {};

// The light caster's shipped tool bar: an edit and a delete tool on the caster's pairs, with the cursors
// of the end directions (8-11), the body, the width marker, bringing to the top and deleting.
TEST_F(TriVectorToolBarTest, TheLightCastersVectorToolsReadTheirPairsAndCursors) {
    const std::string name = "LightCasterVectors.iqu";
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/ToolBars/" + name, std::ios::binary);
    // The shipped file is copied byte for byte into the test's own folder, under the relative path
    // the loader is given next.
    temp.WriteFile("Styles/ToolBars/" + name, std::string(std::istreambuf_iterator<char>(in), {}));
    VoSmartPtr<VoView> bar(LoadInterfaceView((".\\Styles\\ToolBars\\" + name).c_str()));
    ASSERT_TRUE(bar);
    struct Case {
        VoID pane;
        char mode;
    } cases[] = {{FourCC("LCVE"), 'A'}, {FourCC("LCVD"), 'D'}};
    for (const Case& c : cases) {
        // The cast also checks the type: a pane that exists but was built as another kind of view
        // gives null here.
        auto* tool = dynamic_cast<Tool*>(bar->FindSubView(c.pane));
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->GetMode(), c.mode);
        const VoStreamingCursorList& cursors = tool->GetCursorList();
        // Asserted, because the checks below reach up to index 20. The order in the file is
        // binding, as the tool picks its cursors by index: 8 to 13 are the values SetCursorForPart
        // chooses.
        ASSERT_EQ(cursors.Size(), 21u);
        const VoID expected[] = {FourCC("VCEW"), FourCC("VCNS"), FourCC("VCSE"),
                                 FourCC("VCNE"), FourCC("VCMV"), FourCC("VCRT")};
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(cursors.Cursors()[8 + i].GetID(), expected[i]) << i;
        EXPECT_EQ(cursors.Cursors()[19].GetID(), FourCC("VCFR"));
        EXPECT_EQ(cursors.Cursors()[20].GetID(), FourCC("VCDL"));
    }
}

}  // namespace
