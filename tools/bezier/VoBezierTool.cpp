/*
 * Carries the Bezier tool's state and messages around the mouse editing: copying, old-format
 * streaming, action pairs, cursor choice and the helpers the gestures share. The curve list is a
 * counted reference to the layer's own list, fetched by SetSelected, replaced by a payload under
 * id 100 and dropped again on selection changes. Gestures edit that list in place, then report
 * through SendUpdate and SendInt, which skip a pair whose type is 0. RedrawArea turns the document
 * area a gesture touched into view pixels and refreshes the overlay there.
 */
#include "tools/bezier/VoBezierTool.h"

#include <cmath>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "document/paths/VoBezierActionData.h"
#include "tools/VoToolCanvas.h"

VO_REGISTER_CLASS(VoBezierTool)

namespace {

constexpr int32_t kNewCurveList = 100;
constexpr int32_t kDeleteSelected = 8765;
constexpr int kLegacyCursors = 8;
// The order is the stream layout: ReadFrom takes the ids by position, not by name. Slots 8 and 9,
// which CursorIndexOf gives for O and T, have no place in it.
const char* const kLegacyCursorNames[kLegacyCursors] = {"MCurs", "ACurs", "DCurs", "CCurs",
                                                        "FCurs", "SCurs", "RCurs", "PCurs"};

}  // namespace

VoBezierTool::VoBezierTool() = default;

VoBezierTool::~VoBezierTool() {
    curves_ = nullptr;
}

// A source that is not a Bezier tool contributes only the base fields. The list is shared, so both
// tools then edit the same curves, while the transform's working curve is copied by value. Nothing
// is registered with the action handler here; SetSelected does that for each tool.
void VoBezierTool::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    auto* s = dynamic_cast<const VoBezierTool*>(&source);
    if (!s) return;
    mode_ = s->mode_;
    curveAction_ = s->curveAction_;
    curveId_ = s->curveId_;
    updateAction_ = s->updateAction_;
    updateId_ = s->updateId_;
    selectBezierAction_ = s->selectBezierAction_;
    selectBezierId_ = s->selectBezierId_;
    addCurveAction_ = s->addCurveAction_;
    addCurveId_ = s->addCurveId_;
    setStraightAction_ = s->setStraightAction_;
    setStraightId_ = s->setStraightId_;
    freehandCompleteAction_ = s->freehandCompleteAction_;
    freehandCompleteId_ = s->freehandCompleteId_;
    cursorList_ = s->cursorList_;
    closeTolerance_ = s->closeTolerance_;
    lineTolerance_ = s->lineTolerance_;
    breakingAngle_ = s->breakingAngle_;
    curves_ = s->curves_;
    working_ = s->working_;
    transformCentre_ = s->transformCentre_;
    transformStart_ = s->transformStart_;
    straight_ = s->straight_;
    shift_ = s->shift_;
    control_ = s->control_;
    alt_ = s->alt_;
    lastPoint_ = s->lastPoint_;
    pressPoint_ = s->pressPoint_;
    tracking_ = s->tracking_;
    gesture_ = s->gesture_;
    pressResult_ = s->pressResult_;
    affectedIndex_ = s->affectedIndex_;
    outline_ = s->outline_;
    segmentT_ = s->segmentT_;
    freehand_ = s->freehand_;
    symmetric_ = s->symmetric_;
    independent_ = s->independent_;
}

VoView* VoBezierTool::Clone() {
    auto* copy = new VoBezierTool();
    copy->CopyFrom(*this);
    return copy;
}

void VoBezierTool::WriteTo(VoStream& stream) {
    VoTool::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteChar(static_cast<int8_t>(mode_.Get()), "Mode", true);
    stream.WriteID(curveAction_.Get(), "CurveAction");
    stream.WriteInt32(curveId_.Get(), "CurveID");
    for (int i = 0; i < kLegacyCursors; ++i) {
        // A cursor list shorter than eight writes 0 for the rest, so the number of ids in the
        // stream stays fixed.
        const VoID id = static_cast<size_t>(i) < cursorList_.Size() ? cursorList_.Cursors()[i].GetID() : 0;
        stream.WriteID(id, kLegacyCursorNames[i]);
    }
}

void VoBezierTool::ReadFrom(VoStream& stream) {
    VoTool::ReadFrom(stream);
    if (stream.GetVersion() >= 1.0f) return;
    mode_ = static_cast<VoBezierMode>(stream.ReadChar());
    curveAction_ = stream.ReadID();
    curveId_ = stream.ReadInt32();
    for (int i = 0; i < kLegacyCursors; ++i) {
        const VoID id = stream.ReadID();
        // An id of 0 stands for no stored cursor and leaves the slot as it was.
        if (id != 0) cursorList_.CursorAt(static_cast<uint32_t>(i)).SetID(id);
    }
}

bool VoBezierTool::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    bool result = false;
    // Matched by the id alone, whatever the type. Only this branch can set the result; the
    // straight flag and the delete leave it false.
    if (id == kNewCurveList)
        result = TakePayload<VoBezierActionData>(
            type, id, data, [&](VoBezierActionData& payload) { curves_ = payload.GetCurves(); });
    // An unset pair has type 0, so without the first test a message of type 0 and id 0 would match
    // it.
    if (type != 0 && type == setStraightAction_.Get() && id == setStraightId_.Get())
        TakePayload<VoBoolActionData>(type, id, data,
                                      [&](VoBoolActionData& flag) { straight_ = flag.GetBool(); });
    if (id == kDeleteSelected) DeleteSelectedCurve();
    return result;
}

VoSmartPtr<VoActionData> VoBezierTool::MakeActionData(void*, VoID type, int32_t id) {
    if (type != 0 && type == setStraightAction_.Get() && id == setStraightId_.Get())
        return VoSmartPtr<VoActionData>(new VoBoolActionData(straight_, true));
    return nullptr;
}

void VoBezierTool::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    VoActionHandler& handler = VoActionHandler::Get();
    // Removal looks up the same pair as the registration did, so the curve pair must stay
    // unchanged while the tool is selected.
    const VoFilePair curves(curveAction_.Get(), curveId_.Get());
    if (!selected && curves.type != 0) handler.RemoveRecipient(this, curves);
    // The list is the layer's: holding it past deselection would keep a deleted layer's curves alive.
    curves_ = nullptr;
    if (!selected || curves.type == 0) return;
    VoSmartPtr<VoActionData> answer = handler.RequestData(curves);
    // No answer, or one of another class, leaves the list null; the press and drag handlers then
    // stop after the base class call.
    if (auto* payload = dynamic_cast<VoBezierActionData*>(answer.Get())) curves_ = payload->GetCurves();
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoViewAction(this, curves.type, curves.id)), this, curves);
}

void VoBezierTool::DeleteSelectedCurve() {
    if (!IsSelected() || !curves_ || curves_->empty()) return;
    VoDocumentView* view = vo_canvas::ActiveView();
    VoRect area(0, 0, 0, 0);
    // Measured while the curve is still in the list, because the overlay to be cleared includes
    // it.
    if (view) GetOverlayRect(view, area);
    curves_->erase(curves_->begin() + curves_->GetSelectedIndex());
    VoSmartPtr<VoInt32ActionData> none(new VoInt32ActionData(-1, true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(selectBezierAction_.Get(), selectBezierId_.Get()),
                                          none.Get());
    VoSmartPtr<VoActionData> update(new VoActionData(true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(updateAction_.Get(), updateId_.Get()),
                                          update.Get());
    // No active view: the curve is gone and the layer told; there is nothing to redraw.
    if (view) vo_canvas::RedrawRect(view, area);
}

// D and E share a slot. C is not listed, so where a press would append a point the tool's own
// cursor shows.
int32_t VoBezierTool::CursorIndexOf(char gesture) {
    switch (gesture) {
        case 'M':
            return 0;
        case 'A':
            return 1;
        case 'D':
        case 'E':
            return 2;
        case 'R':
            return 3;
        case 'F':
            return 4;
        case 'S':
            return 5;
        case 'P':
            return 7;
        case 'O':
            return 8;
        case 'T':
            return 9;
        default:
            return -1;
    }
}

void VoBezierTool::AdjustCursor(const CP_Point& where, VoDocumentView* view) {
    // The hit test runs without selecting, so moving the pointer leaves the selection alone.
    // During a drag the held gesture decides: a press that appended a point has already turned C
    // into M and shows slot 0.
    const char gesture = tracking_ ? gesture_ : HitTest(ToDocument(where, view), false, ZoomLength(view));
    const int32_t index = CursorIndexOf(gesture);
    if (index < 0) {
        VoTool::AdjustCursor(where, view);
        return;
    }
    cursorList_.CursorAt(static_cast<uint32_t>(index)).Apply();
}

// ---- helpers

double VoBezierTool::ZoomLength(VoDocumentView* view) {
    float zx = 1.0f, zy = 1.0f;
    vo_canvas::GetZoom(view, zx, zy);
    // With equal factors this is the zoom times the square root of 2: at 200 % it is sqrt(4 + 4),
    // about 2.83.
    return std::sqrt(static_cast<double>(zx) * zx + static_cast<double>(zy) * zy);
}

VoDPoint2d VoBezierTool::ToDocument(const CP_Point& where, VoDocumentView* view) {
    return vo_canvas::ViewToDocumentDPoint(view, where);
}

// MouseDown calls this, and the drag steps read the flags it left, not the keys themselves.
// Without globals every key counts as up.
void VoBezierTool::RefreshModifiers() {
    VoGlobals* g = VoGlobals::Get();
    shift_ = g && g->IsShiftDown();
    control_ = g && g->IsControlDown();
    alt_ = g && g->IsAltDown();
}

void VoBezierTool::RedrawArea(VoDocumentView* view, VoRect area, bool dragStep) {
    if (!view) return;
    VoGlobals* g = VoGlobals::Get();
    if (g) g->EnableBusyCursor(false);
    // Example of a drag step at zoom 2 without scroll: 10 to 20 grows to 9 to 21, maps to 18 to 42
    // and ends as 16 to 44. The first margin scales with the zoom, the second does not.
    if (dragStep) area.Outset(1);
    area = vo_canvas::DocumentToViewRect(view, area);
    area.Outset(dragStep ? 2 : 4);
    // Must precede the refresh: the refresh has the tool draw its new outline, and the stored one
    // is needed to erase what is on screen.
    if (dragStep) PaintOutline(view, area);
    vo_canvas::RefreshOverlay(view, area, !dragStep);
    if (g) g->EnableBusyCursor(true);
}

// Drag steps send false, a release or double click sends true, which lets the receiver tell an
// intermediate state from a finished edit.
void VoBezierTool::SendUpdate(bool update) {
    if (updateAction_.Get() == 0) return;
    VoSmartPtr<VoActionData> data(new VoActionData(update));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(updateAction_.Get(), updateId_.Get()), data.Get());
}

void VoBezierTool::SendInt(VoFilePair pair, int32_t value) {
    if (pair.type == 0) return;
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(value, true));
    VoActionHandler::Get().SendActionFrom(this, pair, data.Get());
}

// Needs a list. The selection moves before the index is read, so with two curves present the new
// one is reported as index 2.
void VoBezierTool::StartNewCurve(bool announce) {
    curves_->push_back(VoBezierCurve(0));
    curves_->SelectLastCurve();
    pressResult_ = 'C';
    affectedIndex_ = curves_->GetSelectedIndex();
    if (announce) SendInt(VoFilePair(addCurveAction_.Get(), addCurveId_.Get()), affectedIndex_);
}
