// The perspective tool on a real perspective light: the corners fetched as fractions and shown in
// document pixels of the middle 60 % of the document, the handle search, corner and edge drags, the
// corners sent back as fractions, and the outline with the dashed reference frame.
#include <gtest/gtest.h>

#include "PlacementToolTestSupport.h"
#include "document/model/VoDocument.h"
#include "effects/messages/EffectMessages.h"
#include "effects/surfacelight/VoEffectPersLight.h"
#include "render/transform/VoPerspectiveTransformData.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"
#include "tools/perspective/VoPerspectiveTool.h"

using namespace placement_test;
using ui_test::Id;

namespace {

using Tool = VoPerspectiveTool;

// A recording canvas whose view shows a document of a chosen size.
class DocumentCanvas : public RecordingCanvas {
public:
    // The view argument is ignored, so the tests can pass a null view and the tool still learns
    // the size of the document chosen here.
    VoDocument* GetDocument(VoDocumentView*) override { return document.Get(); }
    VoSmartPtr<VoDocument> document;
};

// One real light and one tool share a recording canvas, and the spy collects what the tool sends.
// Tests drive the tool directly with mouse calls, then read its corners and outline or the
// messages the spy has seen.
class PerspectiveToolTest : public ui_test::HostFixture {
protected:
    // The canvas is installed and has a document before the tool exists, and the light's controls
    // are built before a test can select the tool, which takes its corners from that light.
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        previous = GetToolCanvas();
        SetToolCanvas(&canvas);
        SetDocument(1000, 500);
        light = VoSmartPtr<VoEffectPersLight>(new VoEffectPersLight());
        light->BuildControls(nullptr, light.Get());
        spy.Watch(placement_msg::kPerspective);
        spy.Watch(overlay_msg::kOutlines);
        tool = ReadTool<Tool>("{ SelectAction('PSTK') SelectActionID(2260) } END");
        // The canvas keeps a pointer to the current tool, so a test that replaces the tool has to
        // set this again.
        canvas.callBack = tool.Get();
    }
    // The tool goes first, while the light and the canvas are still there, and the light is
    // disconnected before its pointer is dropped. The canvas is a member of the fixture, so the
    // global pointer has to be put back before the fixture is destroyed.
    void TearDown() override {
        tool = nullptr;
        light->DisconnectControls();
        light = nullptr;
        SetToolCanvas(previous);
        ui_test::HostFixture::TearDown();
    }
    // Puts a new document in place without telling the tool, so a test can change the size under a
    // tool that is already selected.
    void SetDocument(int32_t w, int32_t h) {
        canvas.document = VoSmartPtr<VoDocument>(new VoDocument());
        canvas.document->SetPixelSize(VoPoint(w, h));
    }
    // Selected, as the document view makes it current, and drawn once.
    void Select() {
        tool->SetSelected(true, false);
        VoRect area = VoRect::kEmpty;
        tool->GetOverlayRect(nullptr, area);
        tool->DrawOverlay(nullptr, area, false);
        // The messages of selecting and of the first draw are dropped, so that a test counts just
        // what its own actions send.
        spy.seen.clear();
    }
    // The first point is hovered and pressed, the others are dragged through, and the release
    // comes at the last one. The list must hold at least one point, and with exactly one there is
    // a press and a release but no drag step.
    void Drag(std::initializer_list<CP_Point> points) {
        const CP_Point* p = points.begin();
        tool->MouseMove(*p, nullptr);
        tool->MouseDown(*p, nullptr);
        for (++p; p != points.end(); ++p)
            tool->MouseDrag(*p, nullptr);
        tool->MouseUp(*(points.end() - 1), nullptr);
    }
    // Collects the corners of the perspective messages in the order sent. A message with another
    // payload is left out, so a wrong payload shows up as a smaller count.
    std::vector<VoPerspectivePoints> Sent() const {
        std::vector<VoPerspectivePoints> out;
        // The method has the same name as the type and hides it here, hence the global qualifier.
        for (const ::Sent* s : SentTo(spy, placement_msg::kPerspective.type, placement_msg::kPerspective.id))
            if (auto* p = dynamic_cast<VoPerspectiveTransformData*>(s->data.Get()))
                out.push_back(p->GetPoints());
        return out;
    }

    DocumentCanvas canvas;
    VoToolCanvas* previous = nullptr;
    VoSmartPtr<VoEffectPersLight> light;
    VoSmartPtr<Tool> tool;
    ActionSpy spy;
};

void ExpectPoint(const VoDPoint2d& got, double x, double y, const char* what) {
    EXPECT_NEAR(got.x, x, 1e-9) << what;
    EXPECT_NEAR(got.y, y, 1e-9) << what;
}

// For 1000 x 500 the middle 60 % is 600 x 300 with its top left at (200, 100). The fraction (0.5,
// 0.25) therefore lands at 200 + 0.5 * 600 = 500 and 100 + 0.25 * 300 = 175.
TEST_F(PerspectiveToolTest, TheLightsCornersShowInTheMiddleSixtyPercentOfTheDocument) {
    light->Settings().Perspective.Get().SetTopLeft(VoDPoint2d(0.5, 0.25));  // the light's own corners
    Select();
    ASSERT_TRUE(tool->IsInPixels());
    const VoPerspectivePoints& c = tool->GetCorners();
    ExpectPoint(c.GetTopLeft(), 500, 175, "fraction (0.5, 0.25)");
    ExpectPoint(Tool::ToPixels(Tool::FrameFor(1000, 500), VoDPoint2d(0, 0)), 200, 100, "fraction (0, 0)");
    ExpectPoint(c.GetTopRight(), 800, 100, "(1, 0)");
    ExpectPoint(c.GetBottomLeft(), 200, 400, "(0, 1)");
    ExpectPoint(c.GetBottomRight(), 800, 400, "fraction (1, 1)");
    const VoPerspectivePoints& f = tool->GetReferenceFrame();
    ExpectPoint(f.GetTopLeft(), 200, 100, "the reference frame");
    ExpectPoint(f.GetBottomRight(), 800, 400, "the reference frame");
}

TEST_F(PerspectiveToolTest, TheReferenceRectangleTruncatesWhileTheFrameDoesNot) {
    const Tool::Frame f = Tool::FrameFor(1001, 500);
    EXPECT_EQ(f.a, 600);  // 600.6
    EXPECT_EQ(f.b, 200);  // 200.2
    EXPECT_EQ(f.c, 300);
    EXPECT_EQ(f.d, 100);
    SetDocument(1001, 500);
    Select();
    EXPECT_NEAR(tool->GetReferenceFrame().GetTopLeft().x, 200.2, 1e-9);
    // The corners are placed from the truncated rectangle, so this one starts at 200 while the
    // dashed frame starts at 200.2.
    EXPECT_NEAR(tool->GetCorners().GetTopLeft().x, 200, 1e-9);
    // A width of 1 gives trunc(0.6) = 0, and a rectangle with no width cannot turn pixels back
    // into fractions.
    EXPECT_FALSE(Tool::FrameFor(1, 500).IsUsable());
    EXPECT_TRUE(Tool::FrameFor(2, 2).IsUsable());  // a = trunc(1.2) = 1
}

// The distance has to be less than the radius: 214.99 is 14.99 from the corner at 200 and hits,
// while 215 is exactly 15 away and misses.
TEST_F(PerspectiveToolTest, AHandleIsHitStrictlyWithinFifteenDocumentPixelsLowerCodesFirst) {
    Select();
    struct Case {
        double x, y;
        uint8_t handle;
    } cases[] = {
        {214.99, 100, 1}, {215, 100, 0}, {200, 114.99, 1}, {785.01, 100, 2}, {200, 400, 3}, {800, 400, 4},
        {500, 100, 5},    {800, 250, 6}, {500, 400, 7},    {200, 250, 8},    {500, 250, 0}, {514.99, 100, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tool->HitTest(VoDPoint2d(c.x, c.y), Tool::kHitRadius), c.handle) << c.x << "," << c.y;
    // Where a corner and an edge handle both lie within reach, the corner wins.
    tool->GetCorners().SetTopRight(VoDPoint2d(220, 100));  // top midpoint (210, 100)
    // The point is 12 from the top left corner, 8 from the top right and 2 from the midpoint, yet
    // code 1 is returned: the order of the codes decides, not the nearest handle.
    EXPECT_EQ(tool->HitTest(VoDPoint2d(212, 100), Tool::kHitRadius), 1);
}

TEST_F(PerspectiveToolTest, CursorsFollowTheHandle) {
    // Indexed by handle code. Diagonally opposite corners share a cursor (1 with 4, 2 with 3), as
    // do opposite edges (5 with 7, 6 with 8). No handle (0) and a code past the last handle (9)
    // both give -1.
    const int16_t expected[] = {-1, 10, 11, 11, 10, 8, 9, 8, 9, -1};
    for (uint8_t h = 0; h <= 9; ++h) {
        tool->SetCursorForHandle(h);
        EXPECT_EQ(tool->GetCursorIndex(), expected[h]) << int(h);
    }
}

// The press is on the midpoint of the top edge and the two steps add up to (20, -10), which both
// top corners take in full.
TEST_F(PerspectiveToolTest, ATopEdgeDragMovesOnlyTheTopCornersAndTheReleaseSendsFractions) {
    Select();
    Drag({At(500, 100), At(510, 95), At(520, 90)});
    const VoPerspectivePoints& c = tool->GetCorners();
    ExpectPoint(c.GetTopLeft(), 220, 90, "TopLeft by (20, -10)");
    ExpectPoint(c.GetTopRight(), 820, 90, "TopRight by (20, -10)");
    ExpectPoint(c.GetBottomLeft(), 200, 400, "BottomLeft stays");
    ExpectPoint(c.GetBottomRight(), 800, 400, "BottomRight stays");
    const std::vector<VoPerspectivePoints> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // ((220 - 200) / 600, (90 - 100) / 300) and so on.
    ExpectPoint(sent[0].GetTopLeft(), 20.0 / 600, -10.0 / 300, "sent TopLeft");
    // The sent fractions are not limited to 0..1: a corner dragged out of the rectangle goes out
    // as 620 / 600 across and a negative value down.
    ExpectPoint(sent[0].GetTopRight(), 620.0 / 600, -10.0 / 300, "sent TopRight");
    ExpectPoint(sent[0].GetBottomRight(), 1, 1, "sent BottomRight");
    EXPECT_TRUE(
        SentTo(spy, placement_msg::kPerspective.type, placement_msg::kPerspective.id)[0]->data->GetUpdate());
}

TEST_F(PerspectiveToolTest, ACornerTakesThePointerAndLaterReleasesSendAgain) {
    Select();
    canvas.zoom = 0.5;  // view (100, 50) is document (200, 100)
    Drag({At(100, 50), At(91, 41)});
    // View (91, 41) at zoom 0.5 is document (182, 82), and the corner lands exactly there.
    ExpectPoint(tool->GetCorners().GetTopLeft(), 182, 82, "TopLeft on the pointer");
    EXPECT_EQ(Sent().size(), 1u);
    // A press away from every handle and a drag change nothing, but the corners go out again.
    Drag({At(250, 125), At(260, 130)});
    // View (250, 125) is document (500, 250), the centre, which is out of reach of all eight
    // handles. The release still sends, because the earlier change is remembered past its own
    // release.
    ExpectPoint(tool->GetCorners().GetTopLeft(), 182, 82, "unchanged");
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(PerspectiveToolTest, ADragStepOnTheSameDocumentPixelChangesAndDrawsNothing) {
    Select();
    // View (800, 400) is now document (200, 100), the top left handle. The drag to (803, 402) is
    // document (200.75, 100.5), which has to be cut down to the same pixel; rounding would give
    // 201 and count as a move.
    canvas.zoom = 4.0;  // four view pixels a document pixel
    tool->MouseMove(At(800, 400), nullptr);
    tool->MouseDown(At(800, 400), nullptr);
    tool->MouseDrag(At(803, 402), nullptr);
    EXPECT_TRUE(SentTo(spy, overlay_msg::kOutlines.type, overlay_msg::kOutlines.id).empty());
    EXPECT_FALSE(tool->HasChanged());
    tool->MouseUp(At(803, 402), nullptr);
    EXPECT_TRUE(Sent().empty()) << "nothing moved, nothing is sent";
}

// The first drag makes the tool count as changed, so the missing second message can come from
// nothing but the document's size.
TEST_F(PerspectiveToolTest, NothingIsSentForADocumentUnderTwoPixelsASide) {
    Select();
    Drag({At(200, 100), At(210, 110)});
    ASSERT_EQ(Sent().size(), 1u);
    SetDocument(1, 500);
    tool->MouseUp(At(210, 110), nullptr);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(PerspectiveToolTest, TheOutlineIsInvertedWithSquareHandlesOverTheDashedFrame) {
    Select();
    tool->SetSelected(true, false);
    VoRect area(0, 0, 1000, 500);
    tool->GetOverlayRect(nullptr, area);
    tool->DrawOverlay(nullptr, area, false);
    const VoPointLists& o = tool->GetOutline();
    ASSERT_EQ(o.lists.size(), 10u);  // the quadrilateral, eight handles, the frame
    EXPECT_EQ(o.lists[0].points, (std::vector<VoPoint>{VoPoint(200, 100), VoPoint(800, 100),
                                                       VoPoint(800, 400), VoPoint(200, 400)}));
    EXPECT_TRUE(o.lists[0].option3) << "closed";
    // The first nine lists, the quadrilateral and its handles, are the inverted ones; the frame at
    // index 9 is drawn in a plain colour.
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_TRUE(o.lists[i].option1) << i;
        EXPECT_EQ(o.lists[i].colour, PxRgba64(32896, 32896, 32896, 0)) << i;
    }
    EXPECT_EQ(o.lists[1].points.size(), 5u) << "a square ring";
    const VoPointList& frame = o.lists[9];
    EXPECT_FALSE(frame.option1);
    EXPECT_TRUE(frame.option3);
    EXPECT_EQ(frame.option4, 5);
    EXPECT_EQ(frame.colour, PxRgba64(0, 0, 65535, 65535));
    // An incremental step sends the previous outline too, so that it is inverted away.
    Drag({At(800, 400), At(810, 410)});
    const std::vector<const ::Sent*> drawn =
        SentTo(spy, overlay_msg::kOutlines.type, overlay_msg::kOutlines.id);
    ASSERT_EQ(drawn.size(), 2u) << "the full draw above and the drag step";
    auto* lists = dynamic_cast<VoActionDataPolyPolyLine*>(drawn[1]->data.Get());
    ASSERT_NE(lists, nullptr);
    // The 19 are the nine inverted lists of the previous outline followed by the ten of the new
    // one. The frame is not inverted, so it is not sent again for erasing, and the new
    // quadrilateral starts at index 9.
    EXPECT_EQ(lists->GetPointLists().lists.size(), 19u);
    EXPECT_EQ(lists->GetPointLists().lists[9].points[2], VoPoint(810, 410)) << "the new quadrilateral";
}

TEST_F(PerspectiveToolTest, AnOctagonMarkerTypeChangesOnlyTheTopLeftHandle) {
    tool = ReadTool<Tool>("{ SelectAction('PSTK') SelectActionID(2260) MarkerTypeA(1) } END");
    // The assignment above released the tool the canvas was pointing at, so the canvas must be
    // given the new one before it is used.
    canvas.callBack = tool.Get();
    Select();
    const VoPointLists& o = tool->GetOutline();
    EXPECT_GT(o.lists[1].points.size(), 5u);
    // Handles 2 to 8 sit at the list index equal to their code and keep the five points of a
    // square.
    for (size_t i = 2; i < 9; ++i)
        EXPECT_EQ(o.lists[i].points.size(), 5u) << i;
}

}  // namespace
