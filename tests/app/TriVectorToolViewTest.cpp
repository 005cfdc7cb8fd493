// The three-point vector tool on a real light caster over a 320 x 240 picture, through input injected
// into the headless window: made current by ('ATOL', 101), creating through the effect, dragging the end,
// the change notice with the effect's render request and undo step, the delayed render, undo, the width
// marker, the delete command and bringing a covered vector to the top.
#include <gtest/gtest.h>

#include "DocumentViewTestSupport.h"
#include "UndoRecorderSupport.h"
#include "ViewPixelsSupport.h"
#include "core/StreamTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoRectActionData.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoImageLayer.h"
#include "document/messages/DocumentMessages.h"
#include "document/render/VoRenderDocumentIdleItem.h"
#include "document/undo/VoUndo.h"
#include "effects/EffectTestSupport.h"
#include "effects/lightcaster/LightCasterParameters.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "effects/messages/EffectMessages.h"
#include "os/testing_wm.h"
#include "tools/VoToolActivationActionData.h"
#include "tools/messages/ToolMessages.h"
#include "tools/trivector/VoTriVectorTool.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

using Tool = VoTriVectorTool;

// Drives the three-point vector tool with injected pointer input and checks the light caster's
// vector list, the messages sent and the pixels shown. SetUp() puts a 320 x 240 document into a
// 640 x 480 view so that view coordinates are document coordinates plus (160, 120), and gives the
// tool the action ids through which it finds the effect. A test adds the vectors it needs, calls
// Activate(), then clicks or drags. Activate() empties the spy, so the counts start with what
// follows it. This view counts its renders and still does them, which lets a test see both when a
// delayed render ran and what it drew.
class VoRenderCountingView : public VoDocumentView {
public:
    void RenderDocument(VoImagePtr& out, const VoRect& area) override {
        ++renders;
        VoDocumentView::RenderDocument(out, area);
    }
    int renders = 0;
};

class TriVectorToolViewTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        auto* rend = new VoInt32Preference();
        rend->SetValue(1);
        SetPreference("REND", rend);
        view = AttachedView<VoRenderCountingView>(640, 480);
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(320, 240));
        VoSmartPtr<VoImageLayer> picture(new VoImageLayer());
        picture->SetSourceImage(ui_test::Solid(320, 240, Rgba(40, 60, 80, 255)).Get());
        document->Layers()->AddBaseLayer(picture.Get(), nullptr);
        caster = VoSmartPtr<VoEffectLightCaster>(new VoEffectLightCaster());
        document->Layers()->AppendSubLayer(caster.Get());
        view->AddDocument(document);
        view->SetZoom(1.0f, 1.0f);
        view->SetScrollOffset(VoPoint(160, 120));  // view (260, 220) is document (100, 100)
        view->Redraw();
        // Paired with DisconnectControls() in TearDown(), which has to run while the caster is
        // still held.
        caster->BuildControls(nullptr, caster.Get());
        tool = VoSmartPtr<Tool>(new Tool());
        VoMemoryStream stream;
        // The tool is handed no effect, just the types and ids of the actions for its source,
        // transform, creation and selection. The first test therefore checks after activation that
        // it found the caster's list and layer.
        ui_test::OpenTextStream(
            stream,
            "{ SourceAction('DOUB') SourceID(307) TransformAction('DOUB') TransformID(305) "
            "CreateAction('DOUB') CreateID(304) SelectAction('DOUB') SelectVectorID(306) "
            "} END");
        tool->ReadFrom(stream);
        // The view answers its render command as a window's "Actions" list has it do.
        VoActionHandler::Get().AddRecipient(
            VoSmartPtr<VoAction>(
                new VoViewAction(view.Get(), docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id)),
            view.Get(), docview_msg::kRenderAgain);
        spy.Watch(vector_msg::kTriVectorChanged);
        spy.Watch(docview_msg::kRenderAgain);
        spy.Watch(edit_msg::kRecordStep);
    }
    // Recipients are removed and the view lets go of the tool before the references are dropped,
    // so neither the action handler nor the view goes on using them. The base class comes last,
    // after the view has been released.
    void TearDown() override {
        // Set just by the test that follows undo; the others leave it null.
        if (recorder) VoActionHandler::Get().RemoveRecipient(recorder.Get(), edit_msg::kRecordStep);
        VoActionHandler::Get().RemoveRecipient(view.Get(), docview_msg::kRenderAgain);
        view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
        caster->DisconnectControls();
        tool = nullptr;
        caster = nullptr;
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    // Makes the tool current by message, with the tool as both sender and data, then forgets what
    // that caused so that Heard() counts the gesture alone.
    void Activate() {
        VoSmartPtr<VoToolActivationActionData> data(new VoToolActivationActionData(tool.Get()));
        VoActionHandler::Get().SendActionFrom(tool.Get(), tool_msg::kActivate, data.Get());
        spy.seen.clear();
    }
    // Gives the effect's own list by reference: changes made through it are changes to the caster,
    // and assigning to it replaces the caster's vectors.
    VoSegmentTriPlacements& Vectors() { return caster->LightVectors.Get(); }
    // The effect's add command appends a vector, whose geometry is then overwritten in place.
    // Update() follows once start, end and width are all set, so that it works from the complete
    // new geometry.
    void Add(VoDPoint2d a, VoDPoint2d b, double width) {
        VoActionHandler::Get().SendAction(light_caster::kAddLight, nullptr);
        VoTDistanceSegment& s = Vectors().back().GetSegment();
        s.start = a;
        s.end = b;
        s.width = width;
        s.Update();
    }
    // With the same start and end point this is a plain click, which is how the covered-body and
    // delete-mode tests use it.
    void Drag(int x0, int y0, int x1, int y1) {
        os::testing::AdvanceTickCount(5000);  // no double click with the last press
        host->Move(x0, y0);
        host->Press(x0, y0, true);
        host->Move(x1, y1);
        host->Press(x1, y1, false);
    }
    // Counts by type and id alone, whoever sent the message and whatever data it carries.
    int Heard(const VoMessage& message) const {
        int n = 0;
        for (const Sent& s : spy.seen)
            n += s.type == message.type && s.id == message.id;
        return n;
    }
    // The bytes of the document's area of the 640-pixel-wide view, (160, 120) .. (479, 359).
    static std::vector<uint8_t> DocumentPixels(const std::vector<uint8_t>& shown) {
        std::vector<uint8_t> out;
        // A pixel takes four bytes, so the first row starts at byte (120 x 640 + 160) x 4 = 307840
        // and gives 320 x 4 = 1280 bytes. Cropping keeps what the view shows around the document
        // out of the comparisons.
        for (size_t y = 120; y < 360; ++y)
            out.insert(out.end(), shown.begin() + (y * 640 + 160) * 4, shown.begin() + (y * 640 + 480) * 4);
        return out;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            // One step of the clock may be shorter than a tick, so time is advanced until the tick
            // count has moved by one. The idle pass after it gives delayed work its chance at that
            // tick.
            const uint32_t target = CurrentTick() + 1;
            while (CurrentTick() < target)
                os::testing::AdvanceTickCount(1);
            RunIdlePass();
        }
    }

    VoSmartPtr<VoRenderCountingView> view;
    VoSmartPtr<VoEffectLightCaster> caster;
    VoSmartPtr<Tool> tool;
    VoSmartPtr<UndoRecorder> recorder;
    ActionSpy spy;
};

TEST_F(TriVectorToolViewTest, APressOnEmptyCanvasCreatesThroughTheEffectAndTheReleaseRendersAfterTheDelay) {
    VoUndo undo;
    recorder = VoSmartPtr<UndoRecorder>(new UndoRecorder(undo, *caster));
    // The state without vectors goes onto the undo stack by hand, as the recorder otherwise takes
    // a snapshot just when a step is announced. Undo comes back to this one.
    recorder->Snap();
    const std::string before = effect_test::StreamedText(*caster);
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(recorder), recorder.Get(),
                                        edit_msg::kRecordStep);
    Activate();
    ASSERT_EQ(view->GetCurrentTool(), tool.Get());
    ASSERT_EQ(tool->GetList(), &Vectors());
    ASSERT_EQ(tool->GetLayer(), caster.Get());
    // 70 ticks are more than the 60 of the render delay, so no earlier request is left to disturb
    // the count below.
    Ticks(70);  // whatever activation asked for is done
    view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr);
    const std::vector<uint8_t> earlier = docview_test::ShownBytes(*view);
    // Cleared after the direct render, which would otherwise be counted with the delayed one.
    view->renders = 0;

    os::testing::AdvanceTickCount(5000);
    host->Move(260, 220);
    host->Press(260, 220, true);
    ASSERT_EQ(Vectors().size(), 1u);
    EXPECT_EQ(Vectors()[0].GetSegment().start, VoDPoint2d(100, 100));
    // The press alone already makes a vector, its end 20 pixels right of and below the start,
    // before the pointer has moved.
    EXPECT_EQ(Vectors()[0].GetSegment().end, VoDPoint2d(120, 120));
    host->Move(300, 240);
    host->Move(360, 270);
    EXPECT_EQ(Heard(vector_msg::kTriVectorChanged), 0) << "nothing while dragging";
    host->Press(360, 270, false);
    // The release at view (360, 270) less (160, 120) is document (200, 150); the drag moves the
    // end and leaves the start where the press was.
    EXPECT_EQ(Vectors()[0].GetSegment().end, VoDPoint2d(200, 150));
    EXPECT_EQ(Vectors()[0].GetSegment().start, VoDPoint2d(100, 100));
    EXPECT_EQ(Heard(vector_msg::kTriVectorChanged), 1);
    EXPECT_EQ(Heard(docview_msg::kRenderAgain), 1);
    // Creating and dragging in one gesture make one undo step together.
    EXPECT_EQ(Heard(edit_msg::kRecordStep), 1);
    // The request has so far just queued an idle item; the render itself waits for the delay.
    ASSERT_NE(PendingRenderItem, nullptr);
    Ticks(59);
    EXPECT_EQ(view->renders, 0) << "the 'REND' delay of one second is 60 ticks";
    // 59 + 2 = 61 ticks take it past the delay, and the render runs once.
    Ticks(2);
    EXPECT_EQ(view->renders, 1);
    const std::vector<uint8_t> rendered = docview_test::ShownBytes(*view);

    // The snapshot taken by hand and the one from the release.
    ASSERT_EQ(undo.UndoStack().size(), 2u);
    VoUndoStep back;
    ASSERT_TRUE(undo.Undo(back));
    EXPECT_EQ(Contents(static_cast<VoMemoryStream&>(*back.Snapshot)), before);
    EXPECT_NE(DocumentPixels(rendered), DocumentPixels(earlier)) << "the new vector lights the picture";
    // Undone, the caster has the vectors of the step again (none) and renders the earlier picture.
    VoSmartPtr<VoEffectLightCaster> restored(new VoEffectLightCaster());
    // The recorder stores just streamed text, so the test does the restoring: it reads the
    // snapshot into a second caster and copies that one's vectors into the caster on show.
    restored->ReadFrom(*back.Snapshot);
    Vectors() = restored->LightVectors.Get();
    EXPECT_TRUE(Vectors().empty());
    // The vectors were replaced directly in the list, so the caster is marked as changed by hand
    // before it is rendered again.
    caster->SetDirty(true, true);
    view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);  // its outline shows the undone vector
    view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr);
    EXPECT_EQ(DocumentPixels(docview_test::ShownBytes(*view)), DocumentPixels(earlier));
}

TEST_F(TriVectorToolViewTest, TheWidthMarkerDragKeepsLengthAndMidpointAndPutsTheMarkerOnThePointer) {
    Add({100, 100}, {200, 100}, 40);  // view (260, 220)-(360, 220), marker at view (310, 260)
    Activate();
    // The marker goes from document (150, 140) to (190, 100), 40 from the midpoint both times, so
    // the drag turns the vector instead of widening it.
    Drag(310, 260, 350, 220);
    const VoTDistanceSegment& s = Vectors()[0].GetSegment();
    // The level vector's end was nudged by 0.01 when it was made: the pivot is (150, 100.005).
    EXPECT_NEAR(s.Midpoint().x, 150, 0.02);
    EXPECT_NEAR(s.Midpoint().y, 100, 0.02);
    EXPECT_NEAR(std::hypot(s.end.x - s.start.x, s.end.y - s.start.y), 100, 0.02);
    const VoDPoint2d c = Tool::WidthMarkerPoint(s);
    EXPECT_NEAR(c.x, 190, 0.02);
    EXPECT_NEAR(c.y, 100, 0.02);
    EXPECT_EQ(Heard(vector_msg::kTriVectorChanged), 1);
}

TEST_F(TriVectorToolViewTest, TheDeleteCommandDeletesTheSelectedVectorAndSelectsTheLast) {
    Add({50, 50}, {100, 50}, 20);
    Add({50, 120}, {100, 120}, 20);
    Add({50, 190}, {100, 190}, 20);
    Vectors().SelectOnly(0);
    Activate();
    VoActionHandler::Get().SendAction(VoFilePair(Id("DOUB"), vector_tool_msg::kDeleteTriVector), nullptr);
    ASSERT_EQ(Vectors().size(), 2u);
    // With the vector at y = 50 gone, the one at 120 moves up to index 0, and the one at 190, now
    // last, takes the selection.
    EXPECT_EQ(Vectors()[0].GetSegment().start.y, 120);
    EXPECT_TRUE(Vectors()[1].IsSelected());
    EXPECT_EQ(Heard(vector_msg::kTriVectorChanged), 1);
}

TEST_F(TriVectorToolViewTest, AReleaseOnACoveredVectorsBodyMovesItToTheEndWithoutAChangeNotice) {
    Add({50, 50}, {150, 50}, 20);
    Add({50, 120}, {150, 120}, 20);
    // The tool edits only the first kind; the second only the body search sees, so it is covered.
    Vectors()[0].SetSegmentType(Id("shde"));
    Vectors()[1].SetSegmentType(Id("lite"));
    tool->SetSegmentType(Id("lite"));
    Vectors().SelectOnly(1);
    Activate();
    host->Move(260, 175);  // on vector 0's body, document (100, 55)
    // Hovering already tells that the body belongs to a vector the tool can't edit, before a
    // button is pressed.
    EXPECT_EQ(tool->GetCursorIndex(), Tool::kCoveredBodyCursor);
    Drag(260, 175, 260, 175);
    ASSERT_EQ(Vectors().size(), 2u);
    // The clicked vector, at y = 50, went from index 0 to the end of the list; the other one is
    // now first.
    EXPECT_EQ(Vectors()[1].GetSegment().start.y, 50);
    EXPECT_EQ(Heard(vector_msg::kTriVectorChanged), 0);
}

TEST_F(TriVectorToolViewTest, InDeleteModeTheRenderRequestCarriesDocumentPixels) {
    Add({50, 50}, {150, 50}, 20);
    Add({50, 120}, {150, 120}, 20);
    tool->SetMode('D');
    Activate();
    Drag(260, 245, 260, 245);  // vector 1's body at document (100, 125)
    ASSERT_EQ(Vectors().size(), 1u);
    EXPECT_EQ(Vectors()[0].GetSegment().start.y, 50);
    // The tool's own request comes after the change notice and the effect's own.
    const Sent* own = nullptr;
    // The loop goes on to the end, so the last match is kept. Checking the sender leaves out the
    // request made by the effect.
    for (const Sent& s : spy.seen)
        if (s.sender == tool.Get() && s.type == Id("DOCV")) own = &s;
    ASSERT_NE(own, nullptr);
    // The area has to take in both vectors, the deleted one too, as its light must go from the
    // picture. Left and top are 50 - 4 = 46, right is 150 + 4 = 154, and the bottom comes from the
    // lower marker, 140 + 10 = 150, which reaches further than the end's 120 + 4 = 124.
    auto* area = dynamic_cast<VoRectActionData*>(own->data.Get());
    ASSERT_NE(area, nullptr);
    // Ends grown by 4 and the markers (100, 70) and (100, 140) by 10, in document pixels.
    EXPECT_EQ(area->GetRect(), VoRect(46, 46, 154, 150));
}

}  // namespace
