// The Bezier tool in the document view, driven by input injected through the OS layer, on a fairy dust
// layer that answers the curve pair: the curves drawn, the layer's pairs, undo steps taken on the final
// updates, and the overlay in the view's pixels.
#include <gtest/gtest.h>

#include <set>

#include "CurveToolViewSupport.h"
#include "core/actions/VoActionHandler.h"
#include "document/undo/VoUndo.h"
#include "effects/glow/VoEffectFairyDust.h"
#include "tools/bezier/VoBezierTool.h"

namespace {

constexpr VoID kDust = VoEffectFairyDust::kCurveType;

// Takes an undo step of the layer's curves at every final update, as the layer's owner does.
class UndoOnFinalUpdate : public VoAction {
public:
    VO_CLASS_NAME("VoTestUndoOnFinalUpdate")
    UndoOnFinalUpdate(VoEffectFairyDust* dust, VoUndo* undo) : dust_(dust), undo_(undo) { Take(); }
    void Execute(void*, VoID, int32_t, VoActionData* data) override {
        if (data && !data->GetUpdate()) return;
        Take();
    }
    // The layer in the text object format, as undo snapshots hold it.
    void Take() {
        VoUndoStep step;
        VoSmartPtr<VoMemoryStream> stream(new VoMemoryStream());
        UseTextEncoding(*stream);
        stream->Open();
        stream->WriteObject(*dust_);
        stream->Close();
        step.Snapshot = VoSmartPtr<VoStream>(stream);
        undo_->Push(step);
    }
    static VoBezierCurveList Restore(const VoUndoStep& step) {
        auto* stream = static_cast<VoMemoryStream*>(step.Snapshot.Get());
        stream->Open();
        VoSmartPtr<VoStreamable> back(stream->ReadObject());
        auto* layer = dynamic_cast<VoEffectFairyDust*>(back.Get());
        return layer ? layer->GetCurves() : VoBezierCurveList();
    }

private:
    VoEffectFairyDust* dust_;
    VoUndo* undo_;
};

class BezierToolViewTest : public docview_test::CurveToolViewTest<VoBezierTool> {
protected:
    size_t Adds() const { return spy.Ids(kDust).size() - Updates().size(); }
};

TEST_F(BezierToolViewTest, InjectedClicksDrawAClosedCurveIntoTheLayerWithOneUndoStepPerGesture) {
    view->SetCurrentTool(tool.Get(), true);
    ASSERT_EQ(tool->GetCurves(), &dust->GetCurves());
    VoUndo undo;
    VoSmartPtr<UndoOnFinalUpdate> recorder(new UndoOnFinalUpdate(dust.Get(), &undo));
    int key = 0;
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(recorder), &key, curve_msg::kChanged);

    host->Move(100, 100);
    host->Press(100, 100, true);
    host->Move(120, 100);
    host->Move(140, 100);
    host->Press(140, 100, false);
    host->Move(200, 100);
    host->Click(200, 100);
    host->Move(200, 200);
    host->Click(200, 200);
    host->Click(200, 200);  // the second click of the pair: a double click

    const VoBezierCurveList& curves = dust->GetCurves();
    ASSERT_EQ(curves.size(), 1u);
    const VoBezierCurve& c = curves[0];
    ASSERT_EQ(c.PointCount(), 3);
    EXPECT_EQ(c.GetPoints()[0].Anchor, VoDPoint2d(100, 100));
    EXPECT_EQ(c.GetPoints()[1].Anchor, VoDPoint2d(200, 100));
    EXPECT_EQ(c.GetPoints()[2].Anchor, VoDPoint2d(200, 200));
    EXPECT_EQ(c.GetPoints()[0].Handle2, VoDPoint2d(140, 100));
    EXPECT_EQ(c.GetPoints()[0].Handle1, VoDPoint2d(60, 100));
    EXPECT_TRUE(c.Closed);
    EXPECT_TRUE(c.Finalized);
    EXPECT_EQ(Adds(), 1u);
    EXPECT_EQ(Updates(), (std::vector<bool>{false, false, true, true, true, true}));
    // One step at the start and one per finished gesture; undoing the last press (on the last anchor)
    // and the click before it gives the curve of two points.
    ASSERT_EQ(undo.UndoStack().size(), 5u);
    VoUndoStep step;
    ASSERT_TRUE(undo.Undo(step));
    ASSERT_TRUE(undo.Undo(step));
    const VoBezierCurveList before = UndoOnFinalUpdate::Restore(step);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].PointCount(), 2);
    EXPECT_FALSE(before[0].Closed);
    VoActionHandler::Get().RemoveRecipient(&key, curve_msg::kChanged);
}

TEST_F(BezierToolViewTest, TheOverlayShowsTheSelectedCurvesSquaresAndErasesItself) {
    VoBezierCurve a(0), b(0);
    a.AppendPoint(VoDPoint2d(50, 50));
    a.AppendPoint(VoDPoint2d(150, 50));
    b.AppendPoint(VoDPoint2d(50, 150));
    b.AppendPoint(VoDPoint2d(150, 150));
    dust->GetCurves().push_back(a);
    dust->GetCurves().push_back(b);
    const PxRgbaBytes plain = Shown(100, 50);
    view->SetCurrentTool(tool.Get(), true);
    view->Redraw();
    // XOR grey over the picture: each colour byte flips its top bit; the inner fill its lowest.
    EXPECT_EQ(Shown(48, 48).r, plain.r ^ 0x80);
    EXPECT_EQ(Shown(50, 50).r, plain.r ^ 0x01);
    EXPECT_EQ(Shown(100, 50).g, plain.g ^ 0x80);
    EXPECT_EQ(Shown(100, 150).b, 0xFF);
    EXPECT_EQ(Shown(100, 150).r, 0x00);
    // Painting the outline again over the view restores it wherever it is XOR.
    tool->PaintOutline(view.Get(), VoRect(0, 0, 399, 299));
    EXPECT_EQ(Shown(48, 48).r, plain.r);
    EXPECT_EQ(Shown(50, 50).r, plain.r);
    EXPECT_EQ(Shown(100, 50).g, plain.g);
}

}  // namespace
