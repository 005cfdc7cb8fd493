// The vector tool without a document view (points are view and document pixels alike): its streams,
// the binding to a list handed out by an effect, the cursor by direction, the delete commands, and what
// is announced.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
#include "tools/vector/VoVectorTool.h"
#include "ui/UiTestHost.h"

using ui_test::Id;

namespace {

using namespace vector_tool_test;

// Where the test's text ("CreateAction('NEWV') CreateID(7)") asks for a new vector.
constexpr VoFilePair kNewVector(FourCC("NEWV"), 7);

// The same arrangement as for the tri-vector tool, with two-point segments: the fixture answers
// the requests for layer and list, and the tool edits the fixture's list. It sets no canvas of its
// own, and each test selects its tool itself.
class VectorToolUnitTest : public ui_test::HostFixture {
protected:
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        layer = VoSmartPtr<VoLayer>(new VoImageLayer());
        Provide(kLayerPair.type, kLayerPair.id,
                [this] { return VoSmartPtr<VoActionData>(new VoLayerActionData(layer.Get())); });
        // Hands out the list's address, so that edits made by the tool show up directly in the
        // fixture's list.
        Provide(kVectorsPair.type, kVectorsPair.id,
                [this] { return VoSmartPtr<VoActionData>(new VoSegmentsActionData(&list)); });
        spy.Watch(kSelectedPair);
        spy.Watch(vector_msg::kVectorChanged);
    }
    // Removes just the two pairs registered in SetUp, whose lambdas refer to this fixture. Provide
    // keeps no record here, so a test that registers another pair has to remove it itself.
    void TearDown() override {
        VoActionHandler::Get().RemoveRecipient(this, kLayerPair);
        VoActionHandler::Get().RemoveRecipient(this, kVectorsPair);
        ui_test::HostFixture::TearDown();
    }
    void Provide(VoID type, int32_t id, std::function<VoSmartPtr<VoActionData>()> make) {
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new ToolAnswer(std::move(make))), this,
                                            VoFilePair(type, id));
    }
    // Parses the members as a tool bar's file would give them. The tool is not selected yet and
    // has no list until SetSelected or SetList.
    static VoSmartPtr<VoVectorTool> Read(const std::string& members, float version = 1.31f) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, "{ " + members + " } END", version);
        VoSmartPtr<VoVectorTool> tool(new VoVectorTool());
        tool->ReadFrom(stream);
        return tool;
    }
    // Gives only the text of the pairs; it neither builds nor selects a tool. Messages sent by the
    // selection therefore stay in the spy unless the test clears them.
    static std::string Bound(const std::string& more = "") {
        return "SourceAction('EFFL') SourceID(1) TransformAction('EFFV') TransformID(2) SelectAction('VSel') "
               "SelectVectorID(3) " +
               more;
    }
    void Add(VoDPoint2d a, VoDPoint2d b, VoID type = FourCC("segm")) {
        list.push_back(VoSegmentPlace(VoDSegment(a, b), nullptr, type));
    }
    // The indices announced as selected, oldest first, so a comparison with {0} also rules out a
    // second announcement.
    std::vector<int32_t> Announced() const {
        std::vector<int32_t> out;
        for (const Sent& s : spy.seen)
            if (s.type == Id("VSel"))
                out.push_back(dynamic_cast<VoInt32ActionData*>(s.data.Get())->GetValue());
        return out;
    }
    size_t Notices() const { return spy.Ids(Id("VsnD")).size(); }

    VoSmartPtr<VoLayer> layer;
    VoSegmentPlacements list;
    ActionSpy spy;
};

TEST_F(VectorToolUnitTest, ALegacyStreamCarriesModeAndSourceAfterTheToolFields) {
    VoSmartPtr<VoVectorTool> tool(new VoVectorTool());
    tool->SetMode('D');
    tool->SetSourcePair(kLayerPair.type, kLayerPair.id);
    VoMemoryStream out;
    ui_test::OpenTextStream(out, "", 0.9f);
    tool->WriteTo(out);
    out.SetPosition(0);
    VoSmartPtr<VoVectorTool> back(new VoVectorTool());
    back->ReadFrom(out);
    EXPECT_TRUE(back->IsDeleteMode());
    EXPECT_EQ(back->GetSourceAction(), Id("EFFL"));
    EXPECT_EQ(back->GetSourceID(), 1);
    // Read back, it receives its pair: the delete command reaches it (and does nothing unselected).
    Add({0, 0}, {10, 0});
    back->SetList(&list);
    // The pair has survived the round trip, so the command arrives, but having a list is not
    // enough: the tool must also be selected before it deletes.
    VoActionHandler::Get().SendAction(kDeleteVector, nullptr);
    EXPECT_EQ(list.size(), 1u) << "a tool that is not selected deletes nothing";
}

TEST_F(VectorToolUnitTest, SelectingAnnouncesTheSelectionAndClearsOneOfAnotherKind) {
    Add({0, 0}, {10, 0});
    Add({0, 20}, {10, 20}, FourCC("wide"));
    // Selected directly in the list before the tool is, so the tool meets a selection of a kind it
    // does not edit.
    list[1].SetSelected(true);
    // 'segm' is no wild card here: the selected vector of another kind is let go, and record 0 is selected.
    VoSmartPtr<VoVectorTool> tool = Read(Bound());
    tool->SetSelected(true, false);
    EXPECT_EQ(tool->GetList(), &list);
    EXPECT_EQ(tool->GetLayer(), layer.Get());
    EXPECT_TRUE(list[0].IsSelected());
    EXPECT_FALSE(list[1].IsSelected());
    EXPECT_EQ(Announced(), std::vector<int32_t>{0});
    tool->SetSelected(false, false);
    EXPECT_EQ(tool->GetList(), nullptr);
}

// Parts 1 and 2 take the vector's direction and parts 3 and 4 the one across it, so an upright
// vector gives 8 and then 9. Parts 11 to 14 count in eighths of a turn, and pointing right is
// sector 2: part 11 gives (2 + 4) mod 8 = 6. This tool uses 8 for upright and 9 for level, the
// reverse of the tri-vector tool, so the two tables cannot be exchanged.
TEST_F(VectorToolUnitTest, TheCursorFollowsTheVectorsDirection) {
    struct Case {
        VoDPoint2d end;
        int16_t part;
        int16_t cursor;
    } cases[] = {
        {{0, 50}, 1, 8},     // straight down
        {{0, -50}, 2, 8},    // straight up
        {{50, 0}, 1, 9},     // right
        {{-50, 0}, 2, 9},    // left
        {{50, 50}, 1, 10},   // falling to the right
        {{50, -50}, 2, 11},  // rising to the right
        {{0, 50}, 3, 9},     // the side parts take the perpendicular
        {{50, 50}, 4, 11},  {{0, 50}, 9, 12},
        {{0, 50}, 10, 13},  {{50, 0}, 11, 6},  // sector 2: (2 + 4) mod 8
        {{50, 0}, 12, 2},                      // sector itself
        {{50, 0}, 13, 0},                      // (2 + 6) mod 8
        {{50, 0}, 14, 4},                      // (2 + 2) mod 8
        {{50, 0}, 0, -1},   {{50, 0}, 15, -1},
    };
    VoSmartPtr<VoVectorTool> tool(new VoVectorTool());
    tool->SetList(&list);
    for (const Case& c : cases) {
        list.clear();
        Add({0, 0}, c.end);
        tool->SetCursorForPart(c.part, 0);
        EXPECT_EQ(tool->GetCursorIndex(), c.cursor) << c.end.x << "," << c.end.y << " part " << c.part;
        // The part is stored even for 0 and 15, which have no cursor and give -1.
        EXPECT_EQ(tool->GetActivePart(), c.part);
    }
}

TEST_F(VectorToolUnitTest, WithDeleteIDZeroAnActionOfIdZeroDeletesTheSelectedVector) {
    Add({0, 0}, {10, 0});
    Add({0, 20}, {10, 20});
    Add({0, 40}, {10, 40});
    VoSmartPtr<VoVectorTool> tool = Read(Bound());
    tool->SetSelected(true, false);
    list.SelectOnly(1);
    // Selecting the tool has sent messages of its own; they are dropped so that only those of the
    // deletion are counted.
    spy.seen.clear();
    // No DeleteID is given, so it is 0 and an action of id 0 matches, even under a type that is
    // not the tool's source. The result is false although a vector is deleted, so it does not tell
    // whether anything happened. Of the vectors at y 0, 20 and 40, the ones at 0 and 40 remain.
    EXPECT_FALSE(tool->ApplyActionData(kOtherPair.type, 0, nullptr));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].GetSegment().start.y, 40);
    EXPECT_TRUE(list[1].IsSelected()) << "the new last vector is selected";
    EXPECT_EQ(Announced(), std::vector<int32_t>{1});
    EXPECT_EQ(Notices(), 1u);
    EXPECT_FALSE(tool->ApplyActionData(kOtherPair.type, kOtherPair.id, nullptr));
    EXPECT_EQ(list.size(), 2u) << "another id is ignored";
}

TEST_F(VectorToolUnitTest, AToolWithoutASourceEditsButNeverSendsTheChangeNotice) {
    Add({100, 100}, {200, 100});
    Add({100, 200}, {200, 200});
    // Only the pair for the vectors is given. That is enough to get the list and edit it, since
    // the source pair serves for the layer and the change notice.
    VoSmartPtr<VoVectorTool> tool = Read("TransformAction('EFFV') TransformID(2)");
    tool->SetSelected(true, false);
    ASSERT_EQ(tool->GetList(), &list);
    tool->MouseMove(CP_Point(150, 105), nullptr);  // on vector 0's body
    ASSERT_EQ(tool->GetActivePart(), VoVectorTool::kBodyPart);
    tool->MouseDown(CP_Point(150, 105), nullptr);
    // A body drag moves the vector by the pointer's way, here (10, 10), so the start goes from
    // (100, 100) to (110, 110) although the press was beside the line.
    tool->MouseDrag(CP_Point(160, 115), nullptr);
    tool->MouseUp(CP_Point(160, 115), nullptr);
    EXPECT_EQ(list[0].GetSegment().start, VoDPoint2d(110, 110));
    EXPECT_EQ(Notices(), 0u);
}

TEST_F(VectorToolUnitTest, InDeleteModeAnOnlyVectorIsHighlightedEverywhereAndGoesOnlyFromItsBody) {
    // The render request is not among the pairs watched in SetUp, so it is added here for the
    // checks at the end.
    spy.Watch(docview_msg::kRenderAgain);
    Add({100, 100}, {200, 100});
    VoSmartPtr<VoVectorTool> tool = Read(Bound("Mode(D)"));
    ASSERT_TRUE(tool->IsDeleteMode());
    tool->SetSelected(true, false);
    tool->MouseMove(CP_Point(300, 300), nullptr);
    EXPECT_EQ(tool->GetCursorIndex(), VoVectorTool::kDeleteCursor);
    // The pointer is far from the vector, yet index 0 counts as hovered because it is the only
    // one. Highlighting and deleting follow different rules: the release below needs a hit on the
    // body.
    EXPECT_EQ(tool->GetHoverIndex(), 0);
    VoRect area = VoRect::kEmpty;
    tool->DrawVectors(nullptr, area, false);
    // The line and its two end markers, where a tri-vector has five lists with its arm and third
    // marker.
    ASSERT_EQ(tool->GetOutline().lists.size(), 3u);
    EXPECT_TRUE(tool->GetOutline().lists[0].option1) << "drawn highlighted, by XOR";
    tool->MouseDown(CP_Point(300, 300), nullptr);
    tool->MouseUp(CP_Point(300, 300), nullptr);
    EXPECT_EQ(list.size(), 1u) << "far from its body";
    tool->MouseMove(CP_Point(150, 105), nullptr);
    tool->MouseDown(CP_Point(150, 105), nullptr);
    tool->MouseUp(CP_Point(150, 105), nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Notices(), 1u);
    // Only what the vector and its markers covered is rendered again, never a rectangle from the origin.
    ASSERT_EQ(spy.seen.back().id, docview_msg::kRenderAgain.id);
    const VoRect rendered = dynamic_cast<VoRectActionData*>(spy.seen.back().data.Get())->GetRect();
    // The ends (100, 100) and (200, 100) grown by 4 on each side: x from 96 to 204 and y from 96
    // to 104.
    EXPECT_EQ(rendered.left, 96);
    EXPECT_EQ(rendered.top, 96);
    EXPECT_EQ(rendered.right, 204);
    EXPECT_EQ(rendered.bottom, 104);
}

TEST_F(VectorToolUnitTest, ABodyOfAnotherKindShowsCursor19AndAReleaseBringsItToTheEnd) {
    Add({100, 100}, {200, 100}, FourCC("wide"));
    Add({100, 200}, {200, 200});
    Add({100, 300}, {200, 300});
    VoSmartPtr<VoVectorTool> tool = Read(Bound("SegmentType('fade')"));
    // The kinds are set before the tool is selected, since selecting clears a selection of another
    // kind and picks a vector of its own.
    list[1].SetSegmentType(FourCC("fade"));
    list[2].SetSegmentType(FourCC("fade"));
    tool->SetSelected(true, false);
    tool->MouseMove(CP_Point(150, 105), nullptr);
    EXPECT_EQ(tool->GetCursorIndex(), VoVectorTool::kForeignBodyCursor);
    tool->MouseDown(CP_Point(150, 105), nullptr);
    EXPECT_FALSE(tool->IsDragging()) << "a press there does nothing";
    // The release does the work: the vector at index 0 goes to the end and the others move down,
    // so the starts read y 200, 300, 100. Only the order changes and no coordinates, so no change
    // notice is sent.
    tool->MouseUp(CP_Point(150, 105), nullptr);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].GetSegmentType(), FourCC("wide"));
    EXPECT_EQ(list[2].GetSegment().start.y, 100);
    EXPECT_EQ(list[0].GetSegment().start.y, 200);
    EXPECT_EQ(Notices(), 0u);
}

TEST_F(VectorToolUnitTest, WithACreateActionTheNewLastVectorStartsAtThePressAndItsEndIsDragged) {
    ActionSpy create;
    // The spy only records the request and appends nothing, which leaves the list as it was when
    // the tool comes to place its last vector.
    create.Watch(kNewVector);
    Add({0, 0}, {10, 10});
    VoSmartPtr<VoVectorTool> tool = Read(Bound("CreateAction('NEWV') CreateID(7)"));
    tool->SetSelected(true, false);
    tool->MouseMove(CP_Point(300, 400), nullptr);
    tool->MouseDown(CP_Point(300, 400), nullptr);
    ASSERT_EQ(create.seen.size(), 1u);
    EXPECT_EQ(dynamic_cast<VoPointActionData*>(create.seen[0].data.Get())->GetPoint(), VoPoint(300, 400));
    // Nobody made a vector, so the tool moves the last one there.
    EXPECT_EQ(list[0].GetSegment().start, VoDPoint2d(300, 400));
    EXPECT_EQ(list[0].GetSegment().end, VoDPoint2d(320, 420));
    // Creating leaves the end in hand, so a drag step moves it to the pointer while the start
    // stays at the press.
    tool->MouseDrag(CP_Point(350, 450), nullptr);
    EXPECT_EQ(list[0].GetSegment().end, VoDPoint2d(350, 450));
    EXPECT_EQ(list[0].GetSegment().start, VoDPoint2d(300, 400));

    // The list is emptied in the middle of the drag, so the release has to cope with a held vector
    // that is gone. The next press asks for a vector again, gets none and has no last one to move,
    // so no drag may begin.
    list.clear();
    tool->MouseUp(CP_Point(350, 450), nullptr);
    tool->MouseMove(CP_Point(30, 40), nullptr);
    tool->MouseDown(CP_Point(30, 40), nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(tool->IsDragging());
}

// Both tools write their own members in the order they always did; neither writes the other's.
TEST(VectorToolMembers, EachToolStreamsItsOwnMembersInItsOwnOrder) {
    // Skips the members that come before SourceAction, which are not the tools' own, and keeps
    // everything from there on in streaming order.
    auto namesFrom = [](const VoSleekStreaming& tool) {
        std::vector<std::string> names;
        for (const VoStreamingMember* m : tool.Members())
            if (!names.empty() || m->Name() == "SourceAction") names.push_back(m->Name());
        return names;
    };
    // Both tools begin with these nine members and end with the six of the tail; they differ only
    // in the part between. A member added to both has to be entered in one of these two lists.
    const std::vector<std::string> head = {"SourceAction", "SourceID",       "TransformAction",
                                           "TransformID",  "CreateAction",   "CreateID",
                                           "SelectAction", "SelectVectorID", "SegmentType"};
    const std::vector<std::string> tail = {"Mode",       "AllowFree", "LineColor",
                                           "ChangeType", "ChangedID", "DeleteID"};
    auto join = [&](std::vector<std::string> middle) {
        std::vector<std::string> all = head;
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    VoSmartPtr<VoVectorTool> two(new VoVectorTool());
    VoSmartPtr<VoTriVectorTool> three(new VoTriVectorTool());
    // The comparison covers names, number and order, so a member that is moved, added or left out
    // makes it fail. The pair for the delete notice belongs to this tool alone, the third marker
    // to the other.
    EXPECT_EQ(namesFrom(*two), join({"DeleteNotifyAction", "DeleteNotifyID", "CursorList", "MarkerTypeA",
                                     "MarkerTypeB", "MarkerRadius1", "MarkerRadius2"}));
    EXPECT_EQ(namesFrom(*three), join({"CursorList", "MarkerTypeA", "MarkerTypeB", "MarkerTypeC",
                                       "MarkerRadius1", "MarkerRadius2", "MarkerRadius3"}));
}

}  // namespace
