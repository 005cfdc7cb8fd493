// The two source-picking tools: the placement under the pointer by its frame or by its source's own
// outline, the merged highlight of a move from one placement to another, the reports of a press and a
// release, and the menu's answer as it reaches the picked source or the layer.
#include <gtest/gtest.h>

#include "core/actions/VoRectActionData.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "effects/special/VoImageSource.h"
#include "effects/special/VoImageSourceActionData.h"
#include "tests/tools/PlacementToolTestSupport.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"
#include "tools/source/VoGetSourcePlacementTool.h"
#include "tools/source/VoGetSourceTool.h"

using namespace placement_test;

namespace {

// Must agree with SelectionAction(PLpk) in the text that Tool() reads. Together with ID 4 it forms
// the pair on which a picked placement is reported.
constexpr VoID kPicked = FourCC("PLpk");

// Settings that are a picture source, as the photo layer's are.
class SourceData : public VoAuxiliaryData, public VoImageSource {
public:
    VO_CLASS_NAME("VoTestSourceData")
    SourceData() : VoImageSource(this) {}
    // The copy gets its source through AssignSource, and out takes ownership of it. CopyFrom below
    // does nothing, so copying into an existing object leaves that object as it was.
    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override {
        auto* copy = new SourceData();
        copy->AssignSource(*this);
        out = VoSmartPtr<VoAuxiliaryData>(copy);
    }
    void CopyFrom(const VoAuxiliaryData&) override {}
};

// Makes a placement whose settings carry a picture source. The outline is in document pixels and
// is not relative to (cx, cy); it may be empty. The placement owns the new settings.
VoPlacement WithSource(double cx, double cy, std::vector<VoDPoint2d> outline) {
    VoPlacement p = PlacementAt(cx, cy);
    auto* data = new SourceData();
    data->Outline().assign(outline.begin(), outline.end());
    p.auxData = VoSmartPtr<VoAuxiliaryData>(data);
    return p;
}

// Null when the placement's settings are missing or of another class, so use it only on placements
// made by WithSource.
SourceData* SourceOf(VoPlacement& p) {
    return dynamic_cast<SourceData*>(p.auxData.Get());
}

// Reads the answer while it is delivered: the record lives only that long.
struct SourceReader : VoAction {
    VO_CLASS_NAME("VoTestSourceReader")
    void Execute(void*, VoID, int32_t, VoActionData* data) override {
        // Counted before the payload is looked at, so a delivery without a picture source still
        // shows up in calls while kind and path keep their values.
        ++calls;
        auto* payload = dynamic_cast<VoImageSourceActionData*>(data);
        if (!payload || !payload->GetImageSource()) return;
        kind = static_cast<char>(payload->GetImageSource()->SourceType.Get());
        path = payload->GetImageSource()->SourcePath.Get();
    }
    int calls = 0;
    char kind = 0;
    VoString path;
};

// Adds to the placement fixture a way to make either tool ready for use, already selected and thus
// holding the layer.
class SourceToolsTest : public PlacementFixture {
protected:
    template <class T>
    VoSmartPtr<T> Tool() {
        VoSmartPtr<T> tool =
            ReadTool<T>("{ SourceAction(PLay) SourceID(214) SelectionAction(PLpk) SelectionID(4) } END");
        // A tool holds the layer only while it is selected; without this call it would have no
        // placements to search. It reads the layer's list live, so placements may also be added
        // afterwards.
        tool->SetSelected(true, false);
        canvas.callBack = tool.Get();
        return tool;
    }
    void TearDown() override {
        // The test's own pointer to the tool is gone by now, so the canvas lets go of it before
        // the base fixture takes the rest down.
        canvas.callBack = nullptr;
        PlacementFixture::TearDown();
    }
};

TEST_F(SourceToolsTest, AFrameContainsThePointsStrictlyInsideItsEdgeCrossings) {
    layer->list.push_back(PlacementAt(50, 50));
    VoSmartPtr<VoGetSourcePlacementTool> tool = Tool<VoGetSourcePlacementTool>();
    struct Case {
        int x, y;
        int32_t index;
    };
    // Corners (0, 0), (0, 100), (100, 0), (100, 100).
    const Case cases[] = {{1, 1, 0},   {100, 50, 0},  {100, 99, 0},  {50, 50, 0}, {0, 50, -1},
                          {50, 0, -1}, {50, 100, -1}, {101, 50, -1}, {-5, -5, -1}};
    // The left, top and bottom edges are outside, but x = 100 on the right edge still counts as
    // inside and 101 does not: (0, 50) gives -1 where (100, 50) gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(tool->FindSourceAt(VoPoint(c.x, c.y)), c.index) << c.x << "," << c.y;
    // This frame spans x = 30 to 130, so (60, 50) lies in both frames and the order in the list
    // decides.
    layer->list.push_back(PlacementAt(80, 50));
    EXPECT_EQ(tool->FindSourceAt(VoPoint(60, 50)), 1) << "the later of two overlapping placements";
}

TEST_F(SourceToolsTest, MovingFromOnePlacementToAnotherSendsOneMergedHighlight) {
    layer->list.push_back(PlacementAt(100, 100));
    layer->list.push_back(PlacementAt(300, 100));
    VoSmartPtr<VoGetSourcePlacementTool> tool = Tool<VoGetSourcePlacementTool>();
    ActionSpy spy;
    spy.Watch(overlay_msg::kOutlines);
    tool->MouseMove(At(100, 100), nullptr);
    ASSERT_EQ(spy.seen.size(), 1u);
    // The frame around (100, 100) runs from 50 to 150 both ways, so this move stays in it.
    tool->MouseMove(At(110, 90), nullptr);
    EXPECT_EQ(spy.seen.size(), 1u) << "within the same placement nothing is sent";
    tool->MouseMove(At(300, 100), nullptr);
    ASSERT_EQ(spy.seen.size(), 2u);
    // Leaving one placement and entering the next takes a single message, with the old outline
    // first and the new one second.
    auto* merged = dynamic_cast<VoActionDataPolyPolyLine*>(spy.seen[1].data.Get());
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->GetPointLists().lists.size(), 2u) << "the old highlight and the new";
    EXPECT_EQ(merged->GetPointLists().lists[0].points.front(), VoPoint(50, 50));
    EXPECT_EQ(merged->GetPointLists().lists[1].points.front(), VoPoint(250, 50));
    EXPECT_FALSE(merged->skipStart);
    EXPECT_FALSE(merged->useMask);
    // Only the new outline is kept in the tool; the old one was needed just for the message.
    ASSERT_EQ(tool->GetOutline().lists.size(), 1u);
    EXPECT_EQ(tool->GetOutline().lists[0].points.front(), VoPoint(250, 50));
    EXPECT_EQ(tool->GetHoveredIndex(), 1);
}

TEST_F(SourceToolsTest, APressReportsAndSelectsThePlacementUnderItAndOutsideNothing) {
    layer->list.push_back(PlacementAt(100, 100));
    layer->list.push_back(PlacementAt(300, 100));
    VoSmartPtr<VoGetSourcePlacementTool> tool = Tool<VoGetSourcePlacementTool>();
    ActionSpy spy;
    // Both pairs go to one spy, so seen also holds their order: first the index of the picked
    // placement, then the area to render.
    spy.Watch(kPicked, 4);
    spy.Watch(docview_msg::kRenderAgain);
    tool->MouseDown(At(300, 120), nullptr);
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(spy.seen[0].data.Get())->GetValue(), 1);
    EXPECT_TRUE(layer->list[1].Selected);
    EXPECT_FALSE(layer->list[0].Selected);
    // The area covers both frames' corners.
    EXPECT_EQ(dynamic_cast<VoRectActionData*>(spy.seen[1].data.Get())->GetRect(), VoRect(46, 46, 354, 154));
    spy.seen.clear();
    // A press on empty ground reports no index but still deselects everything, so the render
    // message is the only one left.
    tool->MouseDown(At(600, 600), nullptr);
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].type, FourCC("DOCV"));
    EXPECT_FALSE(layer->list[0].Selected);
    EXPECT_FALSE(layer->list[1].Selected);
}

TEST_F(SourceToolsTest, TheReleaseActsOnThePlacementUnderItAndRedrawsTheOverlayArea) {
    layer->list.push_back(PlacementAt(100, 100));
    layer->list.push_back(PlacementAt(300, 100));
    VoSmartPtr<VoGetSourcePlacementTool> tool = Tool<VoGetSourcePlacementTool>();
    ActionSpy spy;
    spy.Watch(kPicked, 4);
    spy.Watch(docview_msg::kRenderNow);
    // Neither a press nor a move came before, so the index has to come from the point of the
    // release itself.
    tool->MouseUp(At(100, 100), nullptr);
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(spy.seen[0].data.Get())->GetValue(), 0) << "not the last one";
    EXPECT_EQ(dynamic_cast<VoRectActionData*>(spy.seen[1].data.Get())->GetRect(), VoRect(46, 46, 354, 154));
    spy.seen.clear();
    // Unlike a press on empty ground, a release there does not even ask for a render.
    tool->MouseUp(At(600, 600), nullptr);
    EXPECT_TRUE(spy.seen.empty()) << "no placement under the release, no menu";
}

TEST_F(SourceToolsTest, TheMenusAnswerReachesTheLayerAsAPictureSource) {
    VoSmartPtr<VoGetSourcePlacementTool> tool = Tool<VoGetSourcePlacementTool>();
    // The menu's answer comes back under this ID together with the layer's type, so a tool without
    // one could not be reached.
    ASSERT_NE(tool->GetRegisteredID(), 0);
    VoSmartPtr<SourceReader> reader(new SourceReader());
    // Listens on the layer's transform pair, where the tool passes the answer on after turning it
    // into a picture source. The list of placements is empty here, so none has to be picked first.
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(reader), reader.Get(),
                                        VoFilePair(FakeLayer::kType, FakeLayer::kTransformID));
    VoSmartPtr<VoLayerActionData> answer(new VoLayerActionData(nullptr, 'L', "C:\\Pictures\\gobo.png"));
    VoActionHandler::Get().SendAction(VoFilePair(FakeLayer::kType, tool->GetRegisteredID()), answer.Get());
    EXPECT_EQ(reader->calls, 1);
    EXPECT_EQ(reader->kind, 'L');
    EXPECT_EQ(reader->path, VoString("C:\\Pictures\\gobo.png"));
    // Another payload is ignored.
    VoSmartPtr<VoInt32ActionData> other(new VoInt32ActionData(3));
    // Returns true even for a payload it does not use; that nothing was passed on shows only in
    // the unchanged count.
    EXPECT_TRUE(tool->ApplyActionData(FakeLayer::kType, tool->GetRegisteredID(), other.Get()));
    EXPECT_EQ(reader->calls, 1);
    // The reader is registered under its own address, so it is removed before the test ends and
    // that address stops being valid.
    VoActionHandler::Get().RemoveRecipient(reader.Get(),
                                           VoFilePair(FakeLayer::kType, FakeLayer::kTransformID));
}

TEST_F(SourceToolsTest, TheSourceToolWritesTheAnswerIntoThePickedSource) {
    const std::vector<VoDPoint2d> square = {{10, 10}, {60, 10}, {60, 60}, {10, 60}};
    layer->list.push_back(WithSource(35, 35, square));
    layer->list.push_back(PlacementAt(300, 300));
    VoSmartPtr<VoGetSourceTool> tool = Tool<VoGetSourceTool>();
    // This tool searches by the source's outline, here the square from 10 to 60. The second
    // placement has no source, so even its exact centre finds nothing, though a search by frame
    // would hit it.
    EXPECT_EQ(tool->FindSourceAt(VoPoint(30, 30)), 0);
    EXPECT_EQ(tool->FindSourceAt(VoPoint(300, 300)), -1) << "no picture source, invisible";
    ActionSpy spy;
    spy.Watch(kPicked, 4);
    spy.Watch(FakeLayer::kType, FakeLayer::kTransformID);
    tool->MouseDown(At(30, 30), nullptr);
    tool->MouseUp(At(30, 30), nullptr);
    ASSERT_EQ(spy.seen.size(), 2u) << "the press and the release report it";
    // The picked source is the very object in the layer's list, not a copy, which is why the
    // answer below can be written straight into the placement.
    EXPECT_EQ(tool->GetPickedSource(), layer->list[0].auxData.Get());
    spy.seen.clear();
    VoSmartPtr<VoLayerActionData> answer(new VoLayerActionData(nullptr, 'L', "D:\\mask.tif"));
    // The path changes in place, and the layer then gets one message with no payload: a notice of
    // the change, not the new source itself.
    EXPECT_TRUE(tool->ApplyActionData(FakeLayer::kType, tool->GetRegisteredID(), answer.Get()));
    EXPECT_EQ(SourceOf(layer->list[0])->SourceType.Get(), 'L');
    EXPECT_EQ(SourceOf(layer->list[0])->SourcePath.Get(), VoString("D:\\mask.tif"));
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].data.Get(), nullptr);
    // A release over the placement without a source picks nothing.
    spy.seen.clear();
    // The earlier pick must not survive this gesture, or a later answer would be written into the
    // wrong placement.
    tool->MouseDown(At(300, 300), nullptr);
    tool->MouseUp(At(300, 300), nullptr);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(tool->GetPickedSource(), nullptr);
}

TEST_F(SourceToolsTest, TheHighlightFollowsTheSourcesOutlineClosedAndDashed) {
    const std::vector<VoDPoint2d> triangle = {{10, 10}, {60, 10}, {10, 60}};
    layer->list.push_back(WithSource(35, 35, triangle));
    // A source with an empty outline sits in the list as well; it must neither disturb the search
    // nor add a list to the highlight.
    layer->list.push_back(WithSource(200, 200, {}));
    VoSmartPtr<VoGetSourceTool> tool = Tool<VoGetSourceTool>();
    canvas.zoom = 2.0;
    ActionSpy spy;
    spy.Watch(overlay_msg::kOutlines);
    // At zoom 2 this is document point (20, 20), inside the triangle. The outline sent is in view
    // pixels, so (60, 10) becomes (120, 20), and the first point is repeated at the end to close
    // it.
    tool->MouseMove(At(40, 40), nullptr);
    ASSERT_EQ(spy.seen.size(), 1u);
    // Refers into the payload that the spy keeps, so spy.seen must not be cleared while sent is in
    // use.
    const VoPointLists& sent =
        dynamic_cast<VoActionDataPolyPolyLine*>(spy.seen[0].data.Get())->GetPointLists();
    ASSERT_EQ(sent.lists.size(), 1u);
    EXPECT_EQ(sent.lists[0].points,
              (std::vector<VoPoint>{VoPoint(20, 20), VoPoint(120, 20), VoPoint(20, 120), VoPoint(20, 20)}));
    EXPECT_EQ(sent.lists[0].option4, 6);
    EXPECT_TRUE(sent.lists[0].option1);
    EXPECT_EQ(sent.lists[0].colour, PxRgba64(0x8080, 0x8080, 0x8080, 0));
}

TEST_F(SourceToolsTest, BothToolsHoldTheLayerOnlyWhileSelected) {
    VoSmartPtr<VoGetSourceTool> tool = Tool<VoGetSourceTool>();
    // Tool() has already selected the tool, so this count includes the tool's own reference, and
    // deselecting must give back exactly that one.
    const uint32_t held = layer->GetRefCount();
    tool->SetSelected(false, false);
    EXPECT_EQ(layer->GetRefCount(), held - 1);
    EXPECT_EQ(tool->GetPlacementList(), nullptr);
    VoRect area = VoRect::kEmpty;
    // Without a layer both queries still answer: false for the overlay area, and -1 for the
    // placement under a point.
    EXPECT_FALSE(tool->GetOverlayRect(nullptr, area));
    EXPECT_EQ(tool->FindSourceAt(VoPoint(0, 0)), -1);
}

}  // namespace
