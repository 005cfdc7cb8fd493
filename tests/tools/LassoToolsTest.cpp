// The lasso, polygon lasso and lasso placement tools: the outlines they send with the keys of the
// gesture, the exclusive-or lines of their feedback, the push announcements and the click that selects
// a placement instead of lassoing.
#include <gtest/gtest.h>

#include "core/actions/VoPointListWithModifiersActionData.h"
#include "tests/tools/PlacementToolTestSupport.h"
#include "tools/lasso/VoToolLasso.h"
#include "tools/lasso/VoToolLassoPlacement.h"
#include "tools/lasso/VoToolLassoPolygon.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataPolyLine.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"

using namespace placement_test;

namespace {

// Plays mouse gestures on three lasso tools and compares the messages they send, in order, with
// the expected ones. Each tool is built from text that names its actions, and an ActionSpy must be
// watching before the gesture that is to be recorded. Two coordinate systems meet here: feedback
// lines carry view pixels, while finished outlines carry document pixels. Unless a test changes
// it, the zoom of 2 halves the one into the other.
constexpr VoID kLasso = FourCC("SeLL");
constexpr int32_t kLassoID = 5;
// Where the tool's text ("SelectAction(PLsl) SelectPlacementID(3)") says a placement is selected.
constexpr VoFilePair kPlacementSelected(FourCC("PLsl"), 3);
constexpr VoID kPush = FourCC("PUSH");

class LassoToolsTest : public PlacementFixture {
protected:
    // Builds a tool with the outline action and both push announcements already set. The text in
    // extra goes inside the same braces, so a test can add further keys without repeating the
    // common ones.
    template <class T>
    VoSmartPtr<T> Read(const std::string& extra = "") {
        return ReadTool<T>("{ ActionType(SeLL) ActionID(5) PushType(PUSH) PushID(1) PushOffID(2) " + extra +
                           " } END");
    }
    // Gives null when the message carries another kind of payload, so a result that is not certain
    // needs a check first. The pointer is borrowed from the recorded message and ends with it, for
    // example when seen is cleared.
    static const VoPointListWithModifiersActionData* Outline(const Sent& s) {
        return dynamic_cast<const VoPointListWithModifiersActionData*>(s.data.Get());
    }
    static const VoActionDataPolyLine* Line(const Sent& s) {
        return dynamic_cast<const VoActionDataPolyLine*>(s.data.Get());
    }
    // At zoom 2 an odd view coordinate falls between document pixels and is rounded down: 41
    // becomes 20.
    void SetUp() override {
        PlacementFixture::SetUp();
        canvas.zoom = 2.0;
    }
};

TEST_F(LassoToolsTest, AClickSendsOneDocumentPointWithTheKeysOfThePress) {
    VoSmartPtr<VoToolLasso> lasso = Read<VoToolLasso>();
    // One spy watches both actions, so the indexes in seen also prove the order between feedback
    // and outline.
    ActionSpy spy;
    spy.Watch(kLasso, kLassoID);
    spy.Watch(overlay_msg::kOutlines);
    Shift(true);
    lasso->MouseDown(At(41, 20), nullptr);
    // The keys are swapped between press and release, so a tool that read them at the release
    // would report Control instead of Shift.
    Shift(false);
    Control(true);
    lasso->MouseUp(At(41, 20), nullptr);
    Control(false);
    // Feedback of the start point, its erasure at the release, then the outline.
    ASSERT_EQ(spy.seen.size(), 3u);
    ASSERT_NE(Line(spy.seen[0]), nullptr);
    EXPECT_FALSE(Line(spy.seen[0])->skipStart);
    EXPECT_TRUE(Line(spy.seen[1])->skipStart);
    const VoPointListWithModifiersActionData* outline = Outline(spy.seen[2]);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->GetPoints(), (std::vector<VoPoint>{VoPoint(20, 10)}));
    EXPECT_TRUE(outline->GetShiftKey());
    EXPECT_FALSE(outline->GetControlKey());
    EXPECT_FALSE(outline->GetAltKey());
    EXPECT_TRUE(outline->GetUpdate());
    // The freehand lasso names itself as the sender, unlike the polygon lasso, whose outline
    // arrives with a null sender.
    EXPECT_EQ(spy.seen[2].sender, static_cast<void*>(lasso.Get()));
}

TEST_F(LassoToolsTest, EachDragStepDrawsOneJointedSegmentAndRepeatedPointsStay) {
    VoSmartPtr<VoToolLasso> lasso = Read<VoToolLasso>();
    ActionSpy spy;
    spy.Watch(kLasso, kLassoID);
    spy.Watch(overlay_msg::kOutlines);
    lasso->MouseDown(At(10, 10), nullptr);
    for (const CP_Point& p : {At(20, 10), At(20, 10), At(30, 24)})
        lasso->MouseDrag(p, nullptr);
    lasso->MouseUp(At(30, 24), nullptr);
    // One start point, three drag steps, one erasure and one outline make six. The second drag
    // does not move, yet it still counts as a step.
    ASSERT_EQ(spy.seen.size(), 6u);
    const VoActionDataPolyLine* step = Line(spy.seen[3]);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->line.points, (std::vector<VoPoint>{VoPoint(20, 10), VoPoint(30, 24)}));
    // The joint was already drawn by the segment before. Inverting it a second time would make it
    // vanish, so each further segment leaves its start out.
    EXPECT_TRUE(step->skipStart);
    EXPECT_TRUE(step->line.option1) << "exclusive-or";
    EXPECT_EQ(step->line.colour, PxRgba64(0x8080, 0x8080, 0x8080, 0));
    EXPECT_EQ(Line(spy.seen[4])->line.points.size(), 4u) << "the whole path erased";
    // The release at the last drag position adds no point of its own: four view points give four
    // document points, the last being (30, 24) / 2 = (15, 12).
    EXPECT_EQ(Outline(spy.seen[5])->GetPoints(),
              (std::vector<VoPoint>{VoPoint(5, 5), VoPoint(10, 5), VoPoint(10, 5), VoPoint(15, 12)}));
}

TEST_F(LassoToolsTest, SelectionAndDeselectionAreAnnounced) {
    VoSmartPtr<VoToolLasso> lasso = Read<VoToolLasso>();
    ActionSpy spy;
    spy.Watch(kPush, 1);
    spy.Watch(kPush, 2);
    lasso->SetSelected(true, false);
    lasso->SetSelected(false, false);
    // Each change of state sends a single message: id 1 for the selection, id 2 for the
    // deselection, the latter with the value 0.
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(spy.seen[0].id, 1);
    EXPECT_EQ(spy.seen[1].id, 2);
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(spy.seen[1].data.Get())->GetValue(), 0);
}

TEST_F(LassoToolsTest, APolygonSendsItsCornersAndTheDoubleClickPointWithTheKeysThen) {
    struct Case {
        std::vector<CP_Point> presses;
        CP_Point doubleClick;
        std::vector<VoPoint> sent;
    };
    // The double click adds a point even where it repeats the last corner, so two presses give
    // three points. In the last case (31, 41) halves to (15.5, 20.5) and rounds down to (15, 20),
    // the same document pixel as the corner before.
    const Case cases[] = {
        {{At(10, 10), At(50, 10)}, At(50, 10), {VoPoint(5, 5), VoPoint(25, 5), VoPoint(25, 5)}},
        {{At(10, 10)}, At(10, 10), {VoPoint(5, 5), VoPoint(5, 5)}},
        {{At(10, 10), At(50, 10), At(30, 40)},
         At(31, 41),
         {VoPoint(5, 5), VoPoint(25, 5), VoPoint(15, 20), VoPoint(15, 20)}},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoToolLassoPolygon> polygon = Read<VoToolLassoPolygon>();
        ActionSpy spy;
        // Only the outline is watched, so the feedback lines of the presses do not count towards
        // the single message expected below.
        spy.Watch(kLasso, kLassoID);
        for (const CP_Point& p : c.presses) {
            polygon->MouseDown(p, nullptr);
            polygon->MouseUp(p, nullptr);
        }
        EXPECT_TRUE(polygon->IsInProgress());
        // Alt goes down after the last corner, which shows that the polygon takes its keys at the
        // double click and not at the first press.
        Alt(true);
        polygon->MouseDoubleClick(c.doubleClick, nullptr);
        Alt(false);
        ASSERT_EQ(spy.seen.size(), 1u);
        EXPECT_EQ(Outline(spy.seen[0])->GetPoints(), c.sent);
        EXPECT_TRUE(Outline(spy.seen[0])->GetAltKey());
        EXPECT_EQ(spy.seen[0].sender, nullptr);
        EXPECT_FALSE(polygon->IsInProgress());
        // Finishing also empties the path, so the next press starts a new polygon.
        EXPECT_TRUE(polygon->GetViewPath().points.empty());
    }
}

TEST_F(LassoToolsTest, TheRubberBandErasesTheOneBeforeEvenOnTheViewsEdges) {
    VoSmartPtr<VoToolLassoPolygon> polygon = Read<VoToolLassoPolygon>();
    ActionSpy spy;
    spy.Watch(overlay_msg::kOutlines);
    polygon->MouseDown(At(40, 40), nullptr);
    VoRect area = VoRect::kEmpty;
    struct Step {
        CP_Point to;
        std::vector<std::vector<VoPoint>> lines;
    };
    // A band to the left column (x = 0) is erased by the next move like any other.
    const Step steps[] = {
        {At(0, 30), {{VoPoint(40, 40), VoPoint(0, 30)}}},
        {At(60, 0), {{VoPoint(40, 40), VoPoint(0, 30)}, {VoPoint(40, 40), VoPoint(60, 0)}}},
        {At(70, 50), {{VoPoint(40, 40), VoPoint(60, 0)}, {VoPoint(40, 40), VoPoint(70, 50)}}},
    };
    for (const Step& s : steps) {
        // Clearing here drops the messages of the press and of earlier steps, so the indexes below
        // count this step alone.
        spy.seen.clear();
        polygon->MouseMove(s.to, nullptr);
        polygon->DrawOverlay(nullptr, area, true);
        // The first step has nothing to erase and sends one line. Later steps send the old band
        // again, which inverts it away, and then the new one.
        ASSERT_EQ(spy.seen.size(), s.lines.size());
        for (size_t i = 0; i < s.lines.size(); ++i) {
            EXPECT_EQ(Line(spy.seen[i])->line.points, s.lines[i]);
            EXPECT_TRUE(Line(spy.seen[i])->skipStart);
        }
    }
}

TEST_F(LassoToolsTest, DeselectingHalfwayErasesTheEdgesAndSendsOnlyThePushOff) {
    VoSmartPtr<VoToolLassoPolygon> polygon = Read<VoToolLassoPolygon>();
    static char someView;
    // The view is just an address with no object behind it, so nothing reached from this test may
    // read through it.
    canvas.active = reinterpret_cast<VoDocumentView*>(&someView);
    canvas.callBack = polygon.Get();
    polygon->SetSelected(true, false);
    polygon->MouseDown(At(10, 10), nullptr);
    polygon->MouseDown(At(50, 10), nullptr);
    polygon->MouseMove(At(50, 40), nullptr);
    // The spy starts after the tool is selected and the corners are placed, so it records the
    // deselection alone. Watching the outline and push id 1 as well makes an unwanted message of
    // either kind break the count of three.
    ActionSpy spy;
    spy.Watch(kLasso, kLassoID);
    spy.Watch(kPush, 1);
    spy.Watch(kPush, 2);
    spy.Watch(overlay_msg::kOutlines);
    canvas.refreshed.clear();
    polygon->SetSelected(false, false);
    // The canvas outlives the local polygon, so the callback is taken back before the polygon
    // goes.
    canvas.callBack = nullptr;
    ASSERT_EQ(canvas.refreshed.size(), 1u);
    // The refreshed area spans the two placed corners in view pixels and does not reach down to
    // the band's loose end at y = 40.
    EXPECT_EQ(canvas.refreshed[0], VoRect(10, 10, 50, 10));
    // The corners once more, then the band still shown from the last corner, then the push-off.
    ASSERT_EQ(spy.seen.size(), 3u);
    EXPECT_EQ(Line(spy.seen[0])->line.points, (std::vector<VoPoint>{VoPoint(10, 10), VoPoint(50, 10)}));
    EXPECT_EQ(Line(spy.seen[1])->line.points, (std::vector<VoPoint>{VoPoint(50, 10), VoPoint(50, 40)}));
    EXPECT_EQ(spy.seen[2].type, kPush);
    EXPECT_EQ(spy.seen[2].id, 2);
    EXPECT_FALSE(polygon->IsInProgress());
    EXPECT_TRUE(polygon->GetDocumentPath().empty());
}

TEST_F(LassoToolsTest, ThePlacementLassoSelectsOnAClickAndLassosFromTwoPixels) {
    layer->list.push_back(PlacementAt(50, 50, 40, 40));
    layer->list.push_back(PlacementAt(150, 50, 40, 40));
    // Starting with placement 0 selected makes the click on placement 1 a visible change.
    layer->list.SelectOnly(0);
    VoSmartPtr<VoToolLassoPlacement> tool = Read<VoToolLassoPlacement>(
        "TransformAction(PLay) TransformID(214) SelectAction(PLsl) SelectPlacementID(3)");
    // At zoom 1 view and document pixels coincide, so the drag distances below are the same in
    // both.
    canvas.zoom = 1.0;
    const uint32_t before = layer->GetRefCount();
    tool->SetSelected(true, false);
    ASSERT_EQ(tool->GetPlacementList(), &layer->list);
    // The tool holds one reference to the layer while it is selected and gives it back on
    // deselection, as the last check confirms.
    EXPECT_EQ(layer->GetRefCount(), before + 1);
    ActionSpy spy;
    spy.Watch(kLasso, kLassoID);
    spy.Watch(kPlacementSelected);
    // A 1-px move is a click: the placement under the pointer becomes selected.
    tool->MouseDown(At(150, 50), nullptr);
    tool->MouseDrag(At(151, 50), nullptr);
    tool->MouseUp(At(151, 50), nullptr);
    EXPECT_EQ(layer->list.SelectedIndex(), 1);
    // A single message means the click announced the new index and sent no outline along with it.
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(spy.seen[0].data.Get())->GetValue(), 1);
    // The same click again changes nothing and says nothing.
    tool->MouseDown(At(150, 50), nullptr);
    tool->MouseUp(At(150, 50), nullptr);
    EXPECT_EQ(spy.seen.size(), 1u);
    // 2 px lasso.
    tool->MouseDown(At(50, 50), nullptr);
    tool->MouseDrag(At(52, 50), nullptr);
    tool->MouseUp(At(52, 50), nullptr);
    ASSERT_EQ(spy.seen.size(), 2u);
    ASSERT_NE(Outline(spy.seen[1]), nullptr);
    EXPECT_EQ(Outline(spy.seen[1])->GetPoints(), (std::vector<VoPoint>{VoPoint(50, 50), VoPoint(52, 50)}));
    EXPECT_EQ(layer->list.SelectedIndex(), 1) << "a lasso selects no placement";
    tool->SetSelected(false, false);
    EXPECT_EQ(tool->GetPlacementList(), nullptr);
    EXPECT_EQ(layer->GetRefCount(), before);
}

TEST_F(LassoToolsTest, ThePlacementLassoOutlinesTheSelectedPlacementAndMergesTheOldOne) {
    VoSmartPtr<VoToolLassoPlacement> tool =
        Read<VoToolLassoPlacement>("TransformAction(PLay) TransformID(214)");
    tool->SetSelected(true, false);
    // The area holds arbitrary values beforehand, so an overwrite or a merge with an empty
    // rectangle would show. The call returns true even with nothing to outline.
    VoRect area(3, 4, 5, 6);
    EXPECT_TRUE(tool->GetOverlayRect(nullptr, area));
    EXPECT_EQ(area, VoRect(3, 4, 5, 6)) << "an empty list leaves the area";
    // The tool points at the layer's own list, so a placement added after the tool was selected is
    // still found.
    layer->list.push_back(PlacementAt(50, 50, 40, 40));
    ActionSpy spy;
    spy.Watch(overlay_msg::kOutlines);
    tool->DrawOverlay(nullptr, area, false);
    tool->DrawOverlay(nullptr, area, true);
    ASSERT_EQ(spy.seen.size(), 2u);
    auto* first = dynamic_cast<VoActionDataPolyPolyLine*>(spy.seen[0].data.Get());
    auto* second = dynamic_cast<VoActionDataPolyPolyLine*>(spy.seen[1].data.Get());
    ASSERT_TRUE(first && second);
    // The first draw sends the current outline alone. The second puts the previous outline and the
    // current one into a single message, which gives two lists.
    EXPECT_EQ(first->GetPointLists().lists.size(), 1u);
    EXPECT_EQ(second->GetPointLists().lists.size(), 2u);
    // 32896 is 0x8080, the same grey with zero alpha that the freehand lasso uses for its lines.
    EXPECT_EQ(canvas.drawn.back().colour, PxRgba64(32896, 32896, 32896, 0));
}

}  // namespace
