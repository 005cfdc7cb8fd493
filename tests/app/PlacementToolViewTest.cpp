// The placement tool in the document view on a photo layer, driven through the OS layer's input: the
// corner drag's geometry at zoom 1, the notice at the release and the render and undo-step requests
// the layer makes of it.
#include <gtest/gtest.h>

#include "DocumentViewTestSupport.h"
#include "document/messages/DocumentMessages.h"
#include "effects/special/VoPhotoLayer.h"
#include "render/placements/VoPlacementActionData.h"
#include "tools/placement/VoPlacementTool.h"

using docview_test::DocumentViewTest;

namespace {

// Drags a corner of a photo layer's placement with the mouse and checks the resulting transform,
// the one edit notice and the one undo step. SetUp links a layer whose placement is 100 by 100
// around (200, 200), Tool builds the tool from text, and DragCorner runs the drag; the two tests
// differ only in pane ID and expected result.
class PlacementToolViewTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        view = AttachedView(400, 300);
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(400, 300));
        view->AddDocument(document);
        view->Redraw();
        // Zoom 1 without scroll makes mouse points equal document points, so the placement's
        // corners lie at (150, 150) and (250, 250).
        view->SetZoom(1.0f, 1.0f);
        view->SetScrollOffset(VoPoint(0, 0));
        view->Redraw();
        layer = VoSmartPtr<VoPhotoLayer>(new VoPhotoLayer());
        layer->EnsureFirstPlacement(100, 100, nullptr);
        VoSimpleTransform& t = layer->GetPlacements()[0].transform;
        t.Center = VoDPoint2d(200, 200);
        t.Scale = VoDPoint2d(100, 100);
        t.Update();
        layer->BuildControls(nullptr, layer.Get());
    }
    void TearDown() override {
        // The tool goes first because it works on the layer's own placement list. The null checks
        // cover a SetUp that stopped early, as gtest still runs TearDown then.
        if (view) view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
        if (layer) layer->DisconnectControls();
        layer = nullptr;
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    VoSmartPtr<VoPlacementTool> Tool(const char* pane) {
        VoMemoryStream stream;
        // TransformID has to match the 214 that DragCorner watches, or no edit would be seen.
        ui_test::OpenTextStream(stream, std::string("{ PaneID(") + pane +
                                            ") TransformAction(PSTK) TransformID(214) CreateAction(PSTK) "
                                            "CreateID(215) SelectAction(PSTK) SelectPlacementID(226) } END");
        VoSmartPtr<VoPlacementTool> tool(new VoPlacementTool());
        tool->ReadFrom(stream);
        tool->SetMode('M');
        return tool;
    }

    // One drag per test: a second press soon after the first would count as a double click.
    void DragCorner(const char* pane, const VoDPoint2d& scale, const VoDPoint2d& centre) {
        VoSimpleTransform& t = layer->GetPlacements()[0].transform;
        VoSmartPtr<VoPlacementTool> tool = Tool(pane);
        view->SetCurrentTool(tool.Get(), true);
        ASSERT_EQ(tool->GetPlacementList(), &layer->GetPlacements());
        ActionSpy spy;
        spy.Watch(VoPhotoLayer::kToolActionType, 214);
        spy.Watch(edit_msg::kRecordStep);
        host->Move(250, 250);
        host->Press(250, 250, true);
        // Two moves with the button down must still give a single edit notice, sent for the whole
        // drag.
        host->Move(270, 254);
        host->Move(300, 260);
        host->Press(300, 260, false);
        EXPECT_NEAR(t.Scale.x, scale.x, 1e-9);
        EXPECT_NEAR(t.Scale.y, scale.y, 1e-9);
        EXPECT_NEAR(t.Center.x, centre.x, 1e-9);
        EXPECT_NEAR(t.Center.y, centre.y, 1e-9);
        std::vector<const Sent*> edits, steps;
        for (const Sent& s : spy.seen)
            (s.type == FourCC("EDIT") ? steps : edits).push_back(&s);
        ASSERT_EQ(edits.size(), 1u);
        auto* edit = dynamic_cast<VoPlacementActionData*>(edits[0]->data.Get());
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->GetUpdate());
        EXPECT_EQ(edit->GetPlacement().transform.Center.x, 200);
        EXPECT_EQ(edit->GetPlacement().transform.Center.y, 200);
        EXPECT_EQ(steps.size(), 1u) << "one undo step per edit";
        // The state before, as the notice carries it, puts the placement back.
        t.CopyTransform(edit->GetPlacement().transform);
        EXPECT_EQ(t.Scale.x, 100);
        EXPECT_EQ(t.Center.x, 200);
    }

    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoPhotoLayer> layer;
};

// The corner travels (50, 10), so the scale becomes (150, 110). The centre shifts by half the
// travel to (225, 205), which keeps the top left at 225 - 75 = 150 and 205 - 55 = 150.
TEST_F(PlacementToolViewTest, DraggingTheBottomRightCornerScalesFromTheTopLeft) {
    DragCorner("TOOL", VoDPoint2d(150, 110), VoDPoint2d(225, 205));
}

// The same travel of (50, 10) now gives 150 on both axes: the horizontal 50 sets the scale, and
// the centre (225, 225) still leaves the top left at (150, 150).
TEST_F(PlacementToolViewTest, InAFramePaneTheCornerDragKeepsTheAspect) {
    DragCorner("FRAM", VoDPoint2d(150, 150), VoDPoint2d(225, 225));
}

}  // namespace
