// The action that keeps a rectangle tool on the active document's active layer: what the news of
// ('LAYA', 1) names is only the trigger; the layer given is always the document's own choice.
#include <gtest/gtest.h>

#include "DocumentViewTestSupport.h"
#include "app/docview/VoActiveLayerRectActionStream.h"
#include "core/actions/VoActionHandler.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "tools/rect/VoRectTool.h"

using docview_test::DocumentViewTest;

namespace {

// Binds the action to a rectangle tool under the active-layer message, then lets each test send
// that message and look at the tool's target layer. The view starts without a document; tests that
// need one add it themselves.
class ActiveLayerRectActionTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        view = AttachedView(200, 150);
        tool = VoSmartPtr<VoRectTool>(new VoRectTool());
        action = VoSmartPtr<VoActiveLayerRectActionStream>(new VoActiveLayerRectActionStream());
        action->SetTarget(tool.Get());
        // The tool is both the action's target and the key of the registration, and TearDown
        // removes the recipient by the same tool and message.
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(action), tool.Get(),
                                            activelayer_msg::kChanged);
    }
    void TearDown() override {
        // Comes before the pointers are dropped, so that no later message reaches this action
        // through a registration left behind.
        VoActionHandler::Get().RemoveRecipient(tool.Get(), activelayer_msg::kChanged);
        action = nullptr;
        tool = nullptr;
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    // A document of two image layers, a below b; `select` is selected alone.
    void OpenTwoLayers(bool selectA) {
        // True for selectA selects a, false selects b. The selection is made before the view gets
        // the document.
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(100, 80));
        a = VoSmartPtr<VoLayer>(new VoImageLayer());
        b = VoSmartPtr<VoLayer>(new VoImageLayer());
        document->Layers()->AddLayer(a.Get(), false, false, false);
        document->Layers()->AddLayer(b.Get(), false, false, false);
        document->Layers()->SelectLayer(selectA ? a.Get() : b.Get(), true);
        view->AddDocument(document);
    }
    // Sends the news as the program would, naming any layer or none; the name need not match the
    // document's selection.
    void Announce(VoLayer* named) {
        VoSmartPtr<VoLayerActiveActionData> news(new VoLayerActiveActionData(view.Get(), named, true));
        VoActionHandler::Get().SendAction(activelayer_msg::kChanged, news.Get());
    }

    static constexpr VoID kLaya = FourCC("LAYA");
    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoRectTool> tool;
    VoSmartPtr<VoActiveLayerRectActionStream> action;
    VoSmartPtr<VoLayer> a, b;
};

// Both announcements disagree with the selection: the first names b while a is selected, the
// second names nothing while b is. An action that copied the named layer would fail both checks.
TEST_F(ActiveLayerRectActionTest, TheToolTakesTheDocumentsActiveLayerWhateverTheNewsNames) {
    OpenTwoLayers(true);
    // The action is expected to go through the active view, so the test means nothing unless that
    // is this one.
    ASSERT_EQ(VoDocumentView::GetActive(), view.Get());
    Announce(b.Get());
    EXPECT_EQ(tool->GetTargetLayer(), a.Get());
    view->GetDocument()->Layers()->SelectLayer(b.Get(), true);
    Announce(nullptr);
    EXPECT_EQ(tool->GetTargetLayer(), b.Get());
}

TEST_F(ActiveLayerRectActionTest, OtherPayloadsAndAViewWithoutADocumentChangeNothing) {
    // A layer that belongs to no document serves as a marker: the tool still holding it shows that
    // nothing was set.
    VoSmartPtr<VoLayer> kept(new VoImageLayer());
    tool->SetTargetLayer(kept.Get());
    Announce(kept.Get());  // the active view has no document yet
    EXPECT_EQ(tool->GetTargetLayer(), kept.Get());
    OpenTwoLayers(false);
    // First a payload of another type, then none at all; the action must ignore both even though a
    // document with a selected layer is now open.
    VoInt32ActionData other(1, true);
    VoActionHandler::Get().SendAction(activelayer_msg::kChanged, &other);
    VoActionHandler::Get().SendAction(activelayer_msg::kChanged, nullptr);
    EXPECT_EQ(tool->GetTargetLayer(), kept.Get());
    // Proper news still moves the tool to b, which proves that the binding was live and the
    // earlier messages were really ignored.
    Announce(nullptr);
    EXPECT_EQ(tool->GetTargetLayer(), b.Get());
}

// Unlike a view without a document, which leaves the tool alone, a document without layers clears
// the target: the marker layer is replaced by null.
TEST_F(ActiveLayerRectActionTest, ADocumentWithoutLayersGivesTheToolNone) {
    VoSmartPtr<VoDocument> empty(new VoDocument());
    empty->SetPixelSize(VoPoint(10, 10));
    view->AddDocument(empty);
    VoSmartPtr<VoLayer> kept(new VoImageLayer());
    tool->SetTargetLayer(kept.Get());
    Announce(kept.Get());
    EXPECT_EQ(tool->GetTargetLayer(), nullptr);
}

// Bound to something that is not a rectangle tool, the action does nothing (and does not crash).
TEST_F(ActiveLayerRectActionTest, ATargetThatIsNoRectangleToolIsLeftAlone) {
    OpenTwoLayers(true);
    VoSmartPtr<VoView> plain(new VoView());
    // Only the target changes; the registration under the tool stays, so the news still reaches
    // the action. The tool was never given a layer and must still have none.
    action->SetTarget(plain.Get());
    Announce(a.Get());
    EXPECT_EQ(tool->GetTargetLayer(), nullptr);
}

}  // namespace
