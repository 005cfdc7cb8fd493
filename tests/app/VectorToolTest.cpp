// The vector tool at work on a light caster's fade vectors through injected input: creating by a press
// on empty canvas, dragging an end at 200 %, the change notice and its undo step, the markers drawn into
// the view, deletion by command and in delete mode.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "DocumentViewTestSupport.h"
#include "UndoRecorderSupport.h"
#include "ViewPixelsSupport.h"
#include "core/StreamTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "document/messages/DocumentMessages.h"
#include "document/undo/VoUndo.h"
#include "effects/EffectTestSupport.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "effects/messages/EffectMessages.h"
#include "render/placements/VoSegmentsActionData.h"
#include "tools/VoToolCanvas.h"
#include "tools/messages/ToolMessages.h"
#include "tools/vector/VoVectorTool.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

using docview_test::Pixel;
constexpr VoID kD = FourCC("DOUB");
// The delete command on the panel type the tool's file gives it, and another id beside it.
constexpr VoMessage kDeleteOnPanel{kD, vector_tool_msg::kDeleteVector};
// Shares the delete command's type, and its id is the SourceID that ReadTool gives the tool, so a
// tool that matched on the type alone would wrongly delete on it.
constexpr VoMessage kBesideDelete{kD, 407};
// Must stay equal to SelectAction in ReadTool's text; the id 1 that SetUp watches is
// SelectVectorID there.
constexpr VoID kSelect = FourCC("VSel");

// Puts a caster with two fade vectors beside a view of an 800 x 600 document and records the
// messages the tool sends. The tool is read but not selected: a test first adjusts the tool, the
// zoom or the vectors, then calls Use(), drives the pointer or sends a command, and checks the
// caster's list and the spy.
class VectorToolTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        view = AttachedView(400, 300);
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(800, 600));
        view->AddDocument(document);
        // At 100 % without scroll a view position is also the document position, so tests that
        // leave the zoom alone use one set of numbers for both.
        view->SetZoom(1.0f, 1.0f);
        view->SetScrollOffset(VoPoint(0, 0));
        view->Redraw();
        caster = VoSmartPtr<VoEffectLightCaster>(new VoEffectLightCaster());
        caster->BuildControls(nullptr, caster.Get());
        // The fades 30 and 70 identify the vectors. Deleting shifts the indices, so FadeOf(0) ==
        // 70 afterwards proves that the first vector went and the second stayed.
        AddFade(VoDPoint2d(50, 50), VoDPoint2d(120, 50), 30.0f);
        AddFade(VoDPoint2d(100, 200), VoDPoint2d(200, 250), 70.0f);
        tool = ReadTool("");
        spy.Watch(vector_msg::kVectorChanged);
        spy.Watch(edit_msg::kRecordStep);
        spy.Watch(kSelect, 1);
    }
    // The tool is deselected while the caster is still alive, because until then it points
    // straight at the caster's list and at the caster itself.
    void TearDown() override {
        view->SetCurrentTool(static_cast<VoTool*>(nullptr), true);
        tool = nullptr;
        caster->DisconnectControls();
        caster = nullptr;
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    // A tool for the caster's fade vectors as a tool bar holds it, with more members when asked.
    static VoSmartPtr<VoVectorTool> ReadTool(const std::string& more) {
        // The extra members are spliced in ahead of the closing brace, so they must have the same
        // Name(value) form as the ones before them.
        VoMemoryStream stream;
        ui_test::OpenTextStream(
            stream,
            "{ SourceAction('DOUB') SourceID(407) TransformAction('DOUB') TransformID(405) "
            "SelectAction('VSel') SelectVectorID(1) " +
                more + " } END");
        VoSmartPtr<VoVectorTool> t(new VoVectorTool());
        t->ReadFrom(stream);
        return t;
    }
    // Appends directly to the caster's live list, bypassing the tool. The segment type is 'segm',
    // which matters once a test gives the tool a type of its own.
    void AddFade(const VoDPoint2d& a, const VoDPoint2d& b, float fade) {
        VoSmartPtr<VoAuxiliaryData> data(new VoLightCastVectorFadeData());
        static_cast<VoLightCastVectorFadeData*>(data.Get())->Fade.Set(fade);
        Fades().push_back(VoSegmentPlace(VoDSegment(a, b), data.Get(), FourCC("segm")));
    }
    // A reference to the caster's own list, not a copy, so tests see the tool's edits at once.
    VoSegmentPlacements& Fades() { return caster->FadeList.Get(); }
    // The cast is unchecked: the index must be below the list's size and the entry must carry fade
    // data, as those from AddFade and the tool's copies of them do.
    float FadeOf(size_t i) {
        return static_cast<VoLightCastVectorFadeData*>(Fades()[i].GetAuxData())->Fade.Get();
    }
    // Clears the spy after selecting, so that counts cover what the test does next and not what
    // selecting the tool sent.
    void Use() {
        view->SetCurrentTool(tool.Get(), true);
        spy.seen.clear();
    }
    // Compares type and id and ignores the data a message carries.
    size_t Count(const VoMessage& message) const {
        size_t n = 0;
        for (const Sent& s : spy.seen)
            if (message.Is(s.type, s.id)) ++n;
        return n;
    }
    std::vector<uint8_t> Shown() const { return docview_test::ShownBytes(*view); }
    PxRgbaBytes PixelAt(int32_t x, int32_t y) const {
        PxRgbaBytes p;
        view->GetOffscreen()->GetPixelRgbaBytes(&p, x, y);
        return p;
    }

    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoEffectLightCaster> caster;
    VoSmartPtr<VoVectorTool> tool;
    ActionSpy spy;
};

TEST_F(VectorToolTest, SelectingBindsTheCastersOwnListAndLayer) {
    Use();
    // Compares addresses: the tool has to edit the caster's list in place, since edits to a copy
    // would never reach the effect.
    EXPECT_EQ(tool->GetList(), &Fades());
    EXPECT_EQ(tool->GetLayer(), caster.Get());
    view->SetCurrentTool(static_cast<VoTool*>(nullptr), true);
    EXPECT_EQ(tool->GetList(), nullptr);
    EXPECT_EQ(tool->GetLayer(), nullptr);
}

TEST_F(VectorToolTest, APressOnEmptyCanvasCopiesTheLastVectorCentredThereAndDragsItWhole) {
    VoUndo undo;
    VoSmartPtr<UndoRecorder> recorder(new UndoRecorder(undo, *caster));
    recorder->Snap();  // the state shown before the gesture
    const std::string before = effect_test::StreamedText(*caster);
    // The recorder listens for the step request alone, so the undo stack grows when the tool asks
    // for it.
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(recorder), recorder.Get(),
                                        edit_msg::kRecordStep);
    Use();
    host->Move(300, 50);
    host->Press(300, 50, true);
    ASSERT_EQ(Fades().size(), 3u);
    // The last vector (100,200)-(200,250) has its midpoint (150,225); centred on (300,50) it moves by
    // (150,-175).
    EXPECT_EQ(Fades()[2].GetSegment().start, VoDPoint2d(250, 25));
    EXPECT_EQ(Fades()[2].GetSegment().end, VoDPoint2d(350, 75));
    EXPECT_TRUE(Fades()[2].IsSelected());
    EXPECT_FALSE(Fades()[0].IsSelected());
    EXPECT_NE(Fades()[2].GetAuxData(), Fades()[1].GetAuxData()) << "the copy owns a clone of the data";
    EXPECT_EQ(FadeOf(2), 70.0f);
    host->Move(320, 60);
    host->Move(330, 40);
    // From the press at (300,50) to (330,40) the pointer moved by (30,-10), which takes the start
    // from (250,25) to (280,15). The stop at (320,60) leaves no trace.
    EXPECT_EQ(Fades()[2].GetSegment().start, VoDPoint2d(280, 15));
    EXPECT_EQ(Fades()[2].GetSegment().end, VoDPoint2d(380, 65));
    EXPECT_EQ(Count(vector_msg::kVectorChanged), 0u) << "nothing is announced while dragging";
    // Released where the last move ended, so the release adds no movement and just ends the
    // gesture.
    host->Press(330, 40, false);
    EXPECT_EQ(Count(vector_msg::kVectorChanged), 1u);
    EXPECT_EQ(Count(edit_msg::kRecordStep), 1u);
    // The selection pair is watched as well, so a total of two also shows that creating a vector
    // sends no selection notice.
    EXPECT_EQ(spy.seen.size(), 2u);

    // One undo step followed the notice; undoing it gives back the two vectors of before.
    ASSERT_EQ(undo.UndoStack().size(), 2u);
    VoUndoStep back;
    ASSERT_TRUE(undo.Undo(back));
    EXPECT_EQ(Contents(static_cast<VoMemoryStream&>(*back.Snapshot)), before);
    // A fresh caster is filled from the snapshot, which shows that the step can be read back and
    // not merely that its text matches.
    VoSmartPtr<VoEffectLightCaster> restored(new VoEffectLightCaster());
    restored->ReadFrom(*back.Snapshot);
    ASSERT_EQ(restored->FadeList.Get().size(), 2u);
    ASSERT_EQ(undo.RedoStack().size(), 1u);
    VoSmartPtr<VoEffectLightCaster> redone(new VoEffectLightCaster());
    redone->ReadFrom(*undo.RedoStack()[0].Snapshot);
    EXPECT_EQ(redone->FadeList.Get().size(), 3u);
    // The handler is shared by the whole process while the undo object is local to this test, so
    // the recorder has to be taken out before the test ends.
    VoActionHandler::Get().RemoveRecipient(recorder.Get(), edit_msg::kRecordStep);
}

TEST_F(VectorToolTest, AtTwiceTheZoomAnEndIsPickedWithinFifteenViewPixelsAndFollowsThePointer) {
    view->SetZoom(2.0f, 2.0f);
    view->SetScrollOffset(VoPoint(0, 0));
    Use();
    // Vector 0 ends at document (120, 50), view (240, 100).
    struct Case {
        int x, y;
        int16_t part;
    } cases[] = {
        {250, 105, VoVectorTool::kEndPart},    // 11.2 view pixels away
        {254, 100, VoVectorTool::kEndPart},    // 14
        {255, 100, VoVectorTool::kNoPart},     // 15: not below the tolerance
        {110, 100, VoVectorTool::kStartPart},  // 10 from the start (100, 100)
        {170, 125, VoVectorTool::kBodyPart},   // 12.5 document pixels off the line
        {170, 131, VoVectorTool::kNoPart},     // 15.5
    };
    // Ends are measured in view pixels, the body in document pixels: 12.5 document pixels are 25
    // on screen and still hit. An end wins over the body, as (110,100) lies on the line itself yet
    // gives the start. The body does not reach past the ends: (255,100) is 7.5 document pixels
    // beyond the end and hits nothing.
    for (const Case& c : cases) {
        host->Move(c.x, c.y);
        EXPECT_EQ(tool->GetActivePart(), c.part) << c.x << "," << c.y;
    }
    host->Move(250, 105);
    host->Press(250, 105, true);
    host->Move(320, 180);
    host->Move(300, 160);
    host->Press(300, 160, false);
    // The end jumps to the pointer: view (300,160) halved is (150,80). Had the grab offset of
    // (10,5) view pixels been kept, it would be (145,77.5).
    EXPECT_EQ(Fades()[0].GetSegment().end, VoDPoint2d(150, 80));
    EXPECT_EQ(Fades()[0].GetSegment().start, VoDPoint2d(50, 50));
    EXPECT_EQ(Count(vector_msg::kVectorChanged), 1u);
}

TEST_F(VectorToolTest, MarkersAreFiveByFiveInvertedSquaresOrOctagons) {
    tool->SetMarkerTypes(1, 0);
    // Taken before the tool is selected, so this picture holds no markers or vector lines and can
    // serve as the reference.
    const std::vector<uint8_t> before = Shown();
    Use();
    const int32_t w = view->GetOffscreen()->GetWidth();
    auto original = [&](int32_t x, int32_t y) {
        // Four bytes a pixel, row after row without padding.
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return PxRgbaBytes(before[i], before[i + 1], before[i + 2], before[i + 3]);
    };
    auto inverted = [&](int32_t x, int32_t y) {
        const PxRgbaBytes o = original(x, y), p = PixelAt(x, y);
        // Flipping the top bit moves a channel by 128, for example 0 to 128 or 200 to 72, so a
        // marker shows on any background. Alpha is not compared.
        return p.r == (o.r ^ 0x80) && p.g == (o.g ^ 0x80) && p.b == (o.b ^ 0x80);
    };
    // The selected vector 0, (50,50)-(120,50): an octagon at the start, a square at the end.
    for (Pixel p : {Pixel{118, 48}, Pixel{122, 48}, Pixel{122, 52}, Pixel{118, 52}, Pixel{120, 48}})
        EXPECT_TRUE(inverted(p.first, p.second)) << "square " << p.first << "," << p.second;
    // The octagon fills the same 5 x 5 box, 48 to 52 both ways, without its corners. None of the
    // sampled marker pixels lies on row 50, where the line itself is inverted.
    for (Pixel p : {Pixel{49, 48}, Pixel{51, 48}, Pixel{52, 49}, Pixel{48, 51}, Pixel{50, 52}})
        EXPECT_TRUE(inverted(p.first, p.second)) << "octagon " << p.first << "," << p.second;
    // Two cut corners of the octagon, then the pixels diagonally next to the square's box of 118
    // to 122 by 48 to 52.
    for (Pixel p : {Pixel{48, 48}, Pixel{52, 52}, Pixel{117, 47}, Pixel{123, 53}})
        EXPECT_FALSE(inverted(p.first, p.second)) << "outside " << p.first << "," << p.second;
    EXPECT_TRUE(inverted(80, 50)) << "the selected line is inverted too";
    // The other vector is drawn plain in the line colour.
    const PxRgbaBytes plain = PixelAt(150, 225);
    EXPECT_EQ(plain.b, 255);
    EXPECT_EQ(plain.r, 0);
    EXPECT_EQ(plain.g, 0);
}

TEST_F(VectorToolTest, TheDeleteCommandOnTheToolsPairDeletesTheSelectedVectorAndAnnouncesTheNewOne) {
    Use();
    Fades().SelectOnly(0);
    VoActionHandler::Get().SendAction(kDeleteOnPanel, nullptr);
    ASSERT_EQ(Fades().size(), 1u);
    EXPECT_EQ(FadeOf(0), 70.0f) << "vector 0 went";
    EXPECT_TRUE(Fades()[0].IsSelected());
    ASSERT_EQ(spy.Ids(kSelect).size(), 1u);
    // Reads the first message seen, so the selection notice has to come before the change notice.
    // Its value is the index of the newly selected vector.
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(spy.seen[0].data.Get())->GetValue(), 0);
    EXPECT_EQ(Count(vector_msg::kVectorChanged), 1u);
    VoActionHandler::Get().SendAction(kDeleteOnPanel, nullptr);
    EXPECT_TRUE(Fades().empty());
    ASSERT_EQ(spy.Ids(kSelect).size(), 2u);
    // Change notices lie between the selection notices, so the loop keeps the last one of the
    // right type.
    const Sent* last = nullptr;
    for (const Sent& s : spy.seen)
        if (s.type == kSelect) last = &s;
    ASSERT_NE(last, nullptr);
    // With the list empty, -1 stands for no selection.
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(last->data.Get())->GetValue(), -1);
    // Another id on the pair deletes nothing.
    AddFade(VoDPoint2d(1, 1), VoDPoint2d(9, 9), 5.0f);
    VoActionHandler::Get().SendAction(kBesideDelete, nullptr);
    EXPECT_EQ(Fades().size(), 1u);
}

TEST_F(VectorToolTest, DeleteModeDeletesOnlyAnAcceptedVectorUnderThePointer) {
    tool->SetMode('D');
    // AddFade makes 'segm' vectors, so after this only the vector retyped below is accepted by the
    // tool.
    tool->SetSegmentType(FourCC("fade"));
    Fades()[0].SetSegmentType(FourCC("fade"));  // (50,50)-(120,50): the tool's own kind
    Use();                                      // vector 1 (100,200)-(200,250) is of another kind
    // Watched after Use(), so a redraw caused by selecting the tool is not counted.
    spy.Watch(docview_msg::kRenderAgain);
    host->Move(150, 225);
    EXPECT_EQ(tool->GetCursorIndex(), -1) << "nothing of the tool's kind is there";
    host->Click(150, 225);
    EXPECT_EQ(Fades().size(), 2u) << "a vector the tool neither draws nor highlights stays";
    EXPECT_EQ(Count(vector_msg::kVectorChanged), 0u);
    // Five pixels below vector 0's line at y = 50 and 35 along from either end, so the body is
    // what is hit.
    host->Move(85, 55);
    EXPECT_EQ(tool->GetCursorIndex(), VoVectorTool::kDeleteCursor);
    EXPECT_EQ(tool->GetHoverIndex(), 0);
    host->Click(85, 55);
    ASSERT_EQ(Fades().size(), 1u);
    EXPECT_EQ(FadeOf(0), 70.0f);
    EXPECT_EQ(Count(vector_msg::kVectorChanged), 1u);
    ASSERT_EQ(Count(docview_msg::kRenderAgain), 2u) << "the tool's redraw request, then the effect's render";
}

TEST_F(VectorToolTest, WithoutAnActiveViewADeletionStillHappensAndIsAnnounced) {
    Use();
    // The view stops being the active one (as when its window closes), the tool stays selected.
    VoGlobals::Get()->SetPreference(FourCC("ADCV"), nullptr);
    // Guards the premise: with a view still active the test would pass without checking anything
    // new.
    ASSERT_EQ(vo_canvas::ActiveView(), nullptr);
    // No SelectOnly is needed: a vector is already selected once Use() has run.
    VoActionHandler::Get().SendAction(kDeleteOnPanel, nullptr);
    EXPECT_EQ(Fades().size(), 1u);
    EXPECT_EQ(spy.Ids(kSelect).size(), 1u);
    EXPECT_EQ(Count(vector_msg::kVectorChanged), 1u);
}

}  // namespace

namespace {

// The light casters' tool bars: each reads as a panel of an edit and a delete vector tool bound to the
// caster's fade vectors, with a cursor for every index the tool picks.
TEST_F(VectorToolTest, TheCastersToolBarsHoldBoundEditAndDeleteTools) {
    for (const char* name : {"LightCasterFades", "RadialLightCasterFades"}) {
        const std::string path = std::string(ORVELLE_SOURCE_ROOT) + "/styles/ToolBars/" + name + ".iqu";
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        std::string text;
        char buffer[4096];
        // Reads until fread returns 0; a file of 5000 bytes arrives as 4096 and then 904.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, n);
        std::fclose(f);
        // Drops the file's header and starts at the class name. The version, normally read from
        // the header, is therefore passed to the stream by hand.
        const size_t body = text.find("VoView");
        ASSERT_NE(body, std::string::npos);
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, text.substr(body), 1.31f);
        VoSmartPtr<VoView> bar(new VoView());
        bar->ReadFrom(stream);
        // Borrowed pointers: the bar owns the tools and must outlive this list.
        std::vector<VoVectorTool*> tools;
        for (const auto& child : bar->SubViews())
            if (auto* t = dynamic_cast<VoVectorTool*>(child.Get())) tools.push_back(t);
        ASSERT_EQ(tools.size(), 2u) << name;
        // The order in the file counts: the edit tool comes first, the delete tool second.
        EXPECT_FALSE(tools[0]->IsDeleteMode());
        EXPECT_TRUE(tools[1]->IsDeleteMode());
        for (VoVectorTool* t : tools) {
            EXPECT_EQ(t->GetSourceAction(), FourCC("DOUB"));
            EXPECT_EQ(t->GetSourceID(), 407);
            // Index 20 is read next, so the list needs at least 21 entries.
            EXPECT_GE(t->GetCursorList().Size(), 21u);
            EXPECT_EQ(t->GetCursorList().CursorAt(20).GetID(), FourCC("VCDL"));
            EXPECT_EQ(t->GetCursorList().CursorAt(8).GetID(), FourCC("VCNS"));
        }
    }
}

}  // namespace
