/*
 * Runs the shared life of a vector tool: it fetches the effect's layer and list on activation,
 * turns pointer events into edits of that list and sends the overlay outline. MouseMove records
 * the part and cursor under the pointer, the derived class's press grabs or creates a vector and
 * sets dragging_, MouseDrag edits the selected segment, and MouseUp decides whether to send the
 * change notice. Edits set outlineDirty_, and DrawVectors rebuilds the outline when it next runs.
 * Derived classes supply the hit test, the cursors, the outline and the notice.
 */
#include "tools/vector/VoVectorToolBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoRectActionData.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "render/placements/VoSegmentPlacements.h"
#include "tools/VoToolCanvas.h"
#include "tools/overlay/VoToolOutline.h"
#include "tools/vector/VoVectorListEditing.h"

namespace {

constexpr VoID kAnyType = FourCC("segm");
// A vector the effect created ends this far right of and below the press.
constexpr double kCreatedOffset = 20.0;

// The document pixels a view rectangle covers, its edges widened to whole pixels.
VoRect ViewToDocumentArea(VoDocumentView* view, const VoRect& r) {
    // Both corners are converted and then sorted, so the result holds even if the conversion swaps
    // them. Edges only move outwards: 10.3 to 20.2 becomes 10 to 21.
    const VoDPoint2d a = vo_canvas::ViewToDocumentDPoint(view, VoDPoint2d(r.left, r.top));
    const VoDPoint2d b = vo_canvas::ViewToDocumentDPoint(view, VoDPoint2d(r.right, r.bottom));
    return VoRect(
        vo_canvas::Trunc(std::floor(std::min(a.x, b.x))), vo_canvas::Trunc(std::floor(std::min(a.y, b.y))),
        vo_canvas::Trunc(std::ceil(std::max(a.x, b.x))), vo_canvas::Trunc(std::ceil(std::max(a.y, b.y))));
}

}  // namespace

// Each kind passes a null owner for the properties that belong only to the other: the delete
// notice pair for the three-point kind, the third marker for the two-ended one. The members exist
// in both, so CopyFrom can assign them without asking the kind.
template <class List>
VoVectorToolBase<List>::VoVectorToolBase(const VoVectorToolKind& kind)
    : deleteNotifyAction_(kind.threePoint ? nullptr : this, "DeleteNotifyAction", vector_msg::kDoneType),
      deleteNotifyId_(kind.threePoint ? nullptr : this, "DeleteNotifyID", 8023),
      markerTypeC_(kind.threePoint ? this : nullptr, "MarkerTypeC", 0),
      markerRadius3_(kind.threePoint ? this : nullptr, "MarkerRadius3", 2.0f),
      changeType_(this, "ChangeType", kind.changeType),
      changedId_(this, "ChangedID", kind.changedId),
      threePoint_(kind.threePoint),
      deleteCommandId_(kind.deleteCommandId) {}

// The registrations name this object as receiver, so they are dropped before it goes.
template <class List>
VoVectorToolBase<List>::~VoVectorToolBase() {
    recipients_.Clear();
}

// A source of another tool type passes on only its VoTool part. The copy works on the same list
// and layer as the source, not on duplicates. The kind's own values, threePoint_ and
// deleteCommandId_, come from the constructor, and recipients_ is left out because its entries
// name their receiver.
template <class List>
void VoVectorToolBase<List>::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    auto* s = dynamic_cast<const VoVectorToolBase*>(&source);
    if (!s) return;
    sourceAction_ = s->sourceAction_;
    sourceId_ = s->sourceId_;
    transformAction_ = s->transformAction_;
    transformId_ = s->transformId_;
    createAction_ = s->createAction_;
    createId_ = s->createId_;
    selectAction_ = s->selectAction_;
    selectVectorId_ = s->selectVectorId_;
    segmentType_ = s->segmentType_;
    deleteNotifyAction_ = s->deleteNotifyAction_;
    deleteNotifyId_ = s->deleteNotifyId_;
    cursorList_ = s->cursorList_;
    markerTypeA_ = s->markerTypeA_;
    markerTypeB_ = s->markerTypeB_;
    markerTypeC_ = s->markerTypeC_;
    markerRadius1_ = s->markerRadius1_;
    markerRadius2_ = s->markerRadius2_;
    markerRadius3_ = s->markerRadius3_;
    mode_ = s->mode_;
    allowFree_ = s->allowFree_;
    lineColor_ = s->lineColor_;
    changeType_ = s->changeType_;
    changedId_ = s->changedId_;
    deleteId_ = s->deleteId_;
    list_ = s->list_;
    listKeeper_ = s->listKeeper_;
    layer_ = s->layer_;
    outline_ = s->outline_;
    previousOutline_ = s->previousOutline_;
    outlineDirty_ = s->outlineDirty_;
    overlayArea_ = s->overlayArea_;
    lastPoint_ = s->lastPoint_;
    dragging_ = s->dragging_;
    pressChangedSelection_ = s->pressChangedSelection_;
    cursorIndex_ = s->cursorIndex_;
    hoverIndex_ = s->hoverIndex_;
    part_ = s->part_;
}

// --- streaming and registration

template <class List>
void VoVectorToolBase<List>::WriteTo(VoStream& stream) {
    VoTool::WriteTo(stream);
    vo_vectors::WriteLegacySource(stream, GetMode(), sourceAction_.Get(), sourceId_.Get());
}

template <class List>
void VoVectorToolBase<List>::ReadFrom(VoStream& stream) {
    VoTool::ReadFrom(stream);
    char mode = 'A';
    VoID type = 0;
    int32_t id = 0;
    // The locals are used only when the old fields were in the stream; otherwise the members
    // already hold what VoTool::ReadFrom gave them.
    if (vo_vectors::ReadLegacySource(stream, mode, type, id)) {
        SetMode(mode);
        sourceAction_ = type;
        sourceId_ = id;
    }
    // Comes last, because it registers under the source pair and delete id just read.
    RegisterSourceAction();
}

// The tool receives (SourceAction, SourceID) and, so that the delete commands reach it whatever its
// source id, (SourceAction, delete command id) and (SourceAction, "DeleteID").
template <class List>
void VoVectorToolBase<List>::RegisterSourceAction() {
    std::vector<int32_t> ids{sourceId_.Get(), deleteCommandId_};
    // A zero "DeleteID" means no extra command, so it is not registered.
    if (deleteId_.Get() != 0) ids.push_back(deleteId_.Get());
    recipients_.Register(this, sourceAction_.Get(), ids);
}

// Goes by the id alone and returns false whether or not something was deleted.
template <class List>
bool VoVectorToolBase<List>::ApplyActionData(VoID, int32_t id, VoActionData*) {
    if (id == deleteCommandId_ || id == deleteId_.Get()) DeleteSelectedVector();
    return false;
}

template <class List>
void VoVectorToolBase<List>::AnnounceSelection(int32_t index) {
    vo_vectors::AnnounceIndex(this, VoFilePair(selectAction_.Get(), selectVectorId_.Get()), index);
}

// --- activation and deletion

template <class List>
void VoVectorToolBase<List>::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    // Everything is dropped on activation too, so that the list is always fetched anew. Clearing
    // both outlines keeps lines of the former list out of the next incremental drawing.
    layer_ = nullptr;
    list_ = nullptr;
    listKeeper_ = nullptr;
    outline_ = VoPointLists();
    previousOutline_ = VoPointLists();
    outlineDirty_ = true;
    if (selected) {
        vo_vectors::FetchList(VoFilePair(sourceAction_.Get(), sourceId_.Get()),
                              VoFilePair(transformAction_.Get(), transformId_.Get()), segmentType_.Get(),
                              layer_, list_, listKeeper_);
        if (list_ && selectAction_.Get() != 0) AnnounceSelection(list_->GetSelectedIndex());
    }
    hoverIndex_ = -1;
    dragging_ = false;
}

// Returns false, with nothing touched, when the tool is not active or has no vectors. On success
// the caller still has to send its notice and repaint the area.
template <class List>
bool VoVectorToolBase<List>::EraseSelected(VoDocumentView* view, VoRect& area) {
    if (!IsSelected() || !list_ || list_->empty()) return false;
    // Measured before the erase, while the vector still counts towards the area.
    if (view) GetOverlayRect(view, area);
    list_->Erase(static_cast<size_t>(list_->GetSelectedIndex()));
    // The new last vector becomes the selected one: of three vectors, index 1 is selected
    // afterwards. When the only one goes, this is -1, which clears the selection and is announced
    // as such.
    const int32_t last = static_cast<int32_t>(list_->size()) - 1;
    list_->SelectOnly(last);
    AnnounceSelection(last);
    outlineDirty_ = true;
    return true;
}

// --- hit testing

template <class List>
bool VoVectorToolBase<List>::Accepts(const Place& vector) const {
    return segmentType_.Get() == kAnyType || vector.GetSegmentType() == segmentType_.Get();
}

// The point is in view pixels and is judged by the derived class's PartAt. A sole accepted vector
// is returned without any test, so callers that need a real hit must ask PartAt again.
template <class List>
typename VoVectorToolBase<List>::Place* VoVectorToolBase<List>::FindVectorAt(VoDocumentView* view,
                                                                             const CP_Point& where,
                                                                             int32_t& index,
                                                                             bool preferSelected) {
    const VoDPoint2d p(where.h, where.v);
    return vo_vectors::FindAt(
        list_.Get(), index, preferSelected, [this](const Place& v) { return Accepts(v); },
        [&](Place& v) { return PartAt(view, v, p) != kNoPart; });
}

// Takes a document point, unlike FindVectorAt, and ignores the vector type, so it can also find a
// vector that the tool does not accept.
template <class List>
int32_t VoVectorToolBase<List>::FindVectorBodyAt(const VoDPoint2d& documentPoint) const {
    return vo_vectors::LastBodyAt(list_.Get(), [&](const Place& v) {
        return vo_outline::BodyStripHolds(v.GetSegment(), documentPoint, kHitTolerance);
    });
}

// --- cursors and overlay

template <class List>
void VoVectorToolBase<List>::AdjustCursor(const CP_Point& where, VoDocumentView* view) {
    if (!cursorList_.ApplyAt(cursorIndex_, threePoint_)) VoTool::AdjustCursor(where, view);
}

template <class List>
void VoVectorToolBase<List>::RefreshAfterChange(VoDocumentView* view, bool redrawAtOnce) {
    VoRect old = overlayArea_;
    // GetOverlayRect adds overlayArea_ to its result, so it has to be emptied first; otherwise the
    // area would only grow from change to change. The old area is kept apart so that the repaint
    // covers both the former and the new place.
    overlayArea_ = VoRect::kEmpty;
    GetOverlayRect(view, overlayArea_);
    old.Union(overlayArea_);
    outlineDirty_ = true;
    if (redrawAtOnce)
        vo_canvas::RedrawRect(view, old);
    else
        vo_canvas::RefreshOverlay(view, old, true);
}

// --- pointer

template <class List>
void VoVectorToolBase<List>::HoverToDelete(VoDocumentView* view, const CP_Point& where) {
    // The highlight in delete mode follows hoverIndex_, so the outline is rebuilt on each hover.
    outlineDirty_ = true;
    hoverIndex_ = -1;
    FindVectorAt(view, where, hoverIndex_, false);
    cursorIndex_ = hoverIndex_ != -1 ? kDeleteCursor : kOwnCursor;
    VoRect area = VoRect::kEmpty;
    if (GetOverlayRect(view, area)) vo_canvas::RefreshOverlay(view, area, true);
}

template <class List>
int16_t VoVectorToolBase<List>::CursorOverBodies() const {
    // The last vector is the top one and needs no raising: of three vectors, a body hit on index 1
    // gives the covered cursor, one on index 2 the tool's own. MouseUp acts on this cursor.
    const int32_t j = FindVectorBodyAt(VoDPoint2d(lastPoint_.x, lastPoint_.y));
    const int32_t count = list_ ? static_cast<int32_t>(list_->size()) : 0;
    return j != -1 && j < count - 1 ? kCoveredBodyCursor : kOwnCursor;
}

template <class List>
void VoVectorToolBase<List>::BringBodyToTop(VoDocumentView* view, const VoDPoint2d& documentPoint) {
    const int32_t j = FindVectorBodyAt(documentPoint);
    if (j == -1) return;
    // With A, B, C and j = 0 the list becomes B, C, A. Indices from j on shift, so an index or
    // pointer taken before this call must not be used afterwards.
    vo_vectors::MoveToTop(*list_, static_cast<size_t>(j));
    RefreshAfterChange(view, true);
}

// Prefers the selected vector, so where vectors overlap a press keeps the one being edited.
// pressChangedSelection_ is only ever set here, so the caller must clear it before the call.
template <class List>
typename VoVectorToolBase<List>::Place* VoVectorToolBase<List>::GrabVectorAt(VoDocumentView* view,
                                                                             const CP_Point& where) {
    if (!list_) return nullptr;
    const int32_t old = list_->GetSelectedIndex();
    int32_t i = -1;
    Place* v = FindVectorAt(view, where, i, true);
    if (!v) return nullptr;
    dragging_ = true;
    if (i != old) {
        list_->SelectOnly(i);
        pressChangedSelection_ = true;
        AnnounceSelection(i);
    }
    return v;
}

template <class List>
int32_t VoVectorToolBase<List>::DeleteAt(VoDocumentView* view, const CP_Point& where,
                                         const VoDPoint2d& documentPoint) {
    // This test has to stay although the next one also searches: FindVectorAt returns a sole
    // vector wherever the point is, and without the body test a click on empty canvas would delete
    // it.
    if (FindVectorBodyAt(documentPoint) == -1) return -1;
    int32_t h = -1;
    if (!FindVectorAt(view, where, h, false) || h < 0) return -1;
    list_->Erase(static_cast<size_t>(h));
    outlineDirty_ = true;
    return h;
}

template <class List>
void VoVectorToolBase<List>::MouseMove(const CP_Point& where, VoDocumentView* view) {
    // While dragging, part_ and lastPoint_ belong to the drag; a hover would replace them in the
    // middle of it.
    if (dragging_) return;
    lastPoint_ = vo_canvas::ViewToDocumentPoint(view, where);
    if (IsDeleteMode()) {
        part_ = kNoPart;
        HoverToDelete(view, where);
        return;
    }
    int32_t i = -1;
    Place* v = FindVectorAt(view, where, i, true);
    // A sole vector comes back even when the pointer is far from it, so the part decides whether
    // it was hit.
    const int16_t part = v ? PartAt(view, *v, VoDPoint2d(where.h, where.v)) : kNoPart;
    if (part != kNoPart) {
        SetCursorForPart(part, i);
        return;
    }
    part_ = kNoPart;
    cursorIndex_ = CursorOverBodies();
}

// Makes a vector at lastPoint_ and leaves it selected and dragging; false means that none was
// made. With a create action set, the effect is asked first and the last vector in the list is
// taken as the new one; otherwise the last vector is duplicated, which needs a list that is not
// empty.
template <class List>
bool VoVectorToolBase<List>::CreateAtPress() {
    const VoDPoint2d press(lastPoint_.x, lastPoint_.y);
    if (createAction_.Get() != 0) {
        VoSmartPtr<VoPointActionData> point(new VoPointActionData(lastPoint_));
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(createAction_.Get(), createId_.Get()),
                                              point.Get());
        if (!list_ || list_->empty()) return false;
        Segment& s = list_->back().GetSegment();
        s.start = press;
        // A press at (100, 50) gives an end at (120, 70), and the drag goes on with that end.
        s.end = VoDPoint2d(press.x + kCreatedOffset, press.y + kCreatedOffset);
        part_ = kEndPart;
    } else {
        if (!list_ || list_->empty()) return false;
        Place copy(list_->back());
        list_->push_back(copy);
        // The duplicate keeps its shape and is centred on the press, so the drag moves it whole.
        list_->back().GetSegment().MoveCenterTo(press);
        part_ = kBodyPart;
    }
    dragging_ = true;
    list_->SelectOnly(static_cast<int32_t>(list_->size()) - 1);
    return true;
}

// The ends jump to the point, while the body moves by the step since lastPoint_; MouseDrag must
// therefore update lastPoint_ only after this call. False means that no part is held and nothing
// changed.
template <class List>
bool VoVectorToolBase<List>::DragPart(Segment& s, const VoDPoint2d& p) {
    switch (part_) {
        case kStartPart:
            s.start = p;
            return true;
        case kEndPart:
            s.end = p;
            return true;
        case kBodyPart:
            s.Offset(VoDPoint2d(p.x - lastPoint_.x, p.y - lastPoint_.y));
            return true;
        default:
            return false;
    }
}

template <class List>
void VoVectorToolBase<List>::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDrag(where, view);
    if (!dragging_ || !list_ || list_->empty()) return;
    const VoDPoint2d p = vo_canvas::ViewToDocumentDPoint(view, where);
    const VoPoint q = vo_canvas::TruncPoint(p);
    // Movement within one whole document pixel is ignored: from 10.2 to 10.8 both truncate to 10.
    if (q == lastPoint_) return;
    if (!DragPart((*list_)[static_cast<size_t>(list_->GetSelectedIndex())].GetSegment(), p)) return;
    lastPoint_ = q;
    RefreshAfterChange(view, false);
    // The vector has now really been edited, so MouseUp must report it even if the press also
    // switched the selection.
    pressChangedSelection_ = false;
}

template <class List>
void VoVectorToolBase<List>::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    // Only a deletion fills it; starting empty keeps the document's origin out of the render.
    VoRect area = VoRect::kEmpty;
    const VoDPoint2d p = vo_canvas::ViewToDocumentDPoint(view, where);
    // A press that only switched the selection does not count as an edit here; the outlineDirty_
    // branch below can still make it one.
    bool changed = dragging_ && !pressChangedSelection_;
    dragging_ = false;
    if (IsDeleteMode()) {
        // Taken before DeleteAt, so the rendered area still includes the deleted vector.
        GetOverlayRect(view, area);
        // Only a vector the tool draws and highlights is deleted: the body under the pointer must go
        // with an accepted vector found there, never one of a type the tool leaves alone.
        hoverIndex_ = DeleteAt(view, where, p);
        if (hoverIndex_ != -1) changed = true;
    } else if (cursorIndex_ == kCoveredBodyCursor) {
        BringBodyToTop(view, p);
        // Raising a vector sends no change notice.
        changed = false;
    } else if (outlineDirty_) {
        changed = true;
    }
    if (!changed || !layer_) return;
    SendChangeNotice();
    if (!area.IsEmpty() && area.left != area.right && area.top != area.bottom) {
        // The render command reads document pixels.
        VoSmartPtr<VoRectActionData> rect(new VoRectActionData(ViewToDocumentArea(view, area), true));
        VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderAgain, rect.Get());
    }
}

template <class List>
void VoVectorToolBase<List>::DrawVectors(VoDocumentView* view, const VoRect& area, bool incremental) {
    if (!list_) return;
    // A deletion can leave the hovered index past the end: index 2 in a list now holding two
    // vectors is dropped.
    if (hoverIndex_ >= static_cast<int32_t>(list_->size())) hoverIndex_ = -1;
    // Must be saved before the rebuild below overwrites it.
    if (incremental) previousOutline_ = outline_;
    if (outlineDirty_) {
        outlineDirty_ = false;
        outline_ = VoPointLists();
        BuildOutline(view);
    }
    if (!incremental) {
        vo_outline::SendOutline(this, outline_, area);
        return;
    }
    // The overlay is drawn by XOR, so sending the previous outline again takes it off while the
    // new one goes on. If nothing changed, the two are equal and cancel out, leaving the canvas as
    // it was.
    VoPointLists sent = previousOutline_;
    sent.Append(outline_);
    sent.UpdateBounds();
    vo_outline::SendOutline(this, sent, area);
}

template <class List>
void VoVectorToolBase<List>::DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) {
    DrawVectors(view, area, incremental);
}

// The member definitions live in this source file, so each list type has to be instantiated here;
// a tool for another list type would not link without its own line.
template class VoVectorToolBase<VoSegmentPlacements>;
template class VoVectorToolBase<VoSegmentTriPlacements>;
