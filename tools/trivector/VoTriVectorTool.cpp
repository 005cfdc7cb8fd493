#include "tools/trivector/VoTriVectorTool.h"

#include <algorithm>
#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoRectActionData.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "tools/VoToolCanvas.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoToolOutline.h"
#include "tools/vector/VoVectorListEditing.h"

VO_REGISTER_CLASS(VoTriVectorTool)

namespace {

// A vector the effect created ends this far right of and below the press.
constexpr double kCreatedOffset = 20.0;
constexpr int32_t kEndMargin = 4;
constexpr int32_t kMarkerMargin = 10;
// The width marker is not turned about a pivot this close to the pointer: its direction is undefined.
constexpr double kPivotGuard = 1e-6;

VoSegmentTriPlace* At(VoSegmentTriPlacements& list, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

VoRect PointArea(VoDocumentView* view, const VoDPoint2d& documentPoint, int32_t margin) {
    VoRect r =
        VoRect::ConstructAtPoint(vo_canvas::TruncPoint(vo_canvas::DocumentToViewDPoint(view, documentPoint)));
    r.Outset(margin);
    return r;
}

// The document pixels a view rectangle covers, its edges widened to whole pixels.
VoRect ViewToDocumentArea(VoDocumentView* view, const VoRect& r) {
    const VoDPoint2d a = vo_canvas::ViewToDocumentDPoint(view, VoDPoint2d(r.left, r.top));
    const VoDPoint2d b = vo_canvas::ViewToDocumentDPoint(view, VoDPoint2d(r.right, r.bottom));
    return VoRect(
        vo_canvas::Trunc(std::floor(std::min(a.x, b.x))), vo_canvas::Trunc(std::floor(std::min(a.y, b.y))),
        vo_canvas::Trunc(std::ceil(std::max(a.x, b.x))), vo_canvas::Trunc(std::ceil(std::max(a.y, b.y))));
}

}  // namespace

VoTriVectorTool::VoTriVectorTool()
    : VoVectorToolBase({.threePoint = true,
                        .deleteCommandId = vector_tool_msg::kDeleteTriVector,
                        .changeType = vector_msg::kTriVectorChanged.type,
                        .changedId = vector_msg::kTriVectorChanged.id}) {}

void VoTriVectorTool::CopyFrom(const VoTool& source) {
    VoVectorToolBase::CopyFrom(source);
    auto* s = dynamic_cast<const VoTriVectorTool*>(&source);
    if (!s) return;
    part_ = s->part_;
    pivot_ = s->pivot_;
    rebuildAfterDelete_ = s->rebuildAfterDelete_;
}

VoView* VoTriVectorTool::Clone() {
    auto* copy = new VoTriVectorTool();
    copy->CopyFrom(*this);
    return copy;
}

// "ChangeType" and "ChangedID" are streamed only: the effects listen to the one pair.
void VoTriVectorTool::SendChangeNotice() {
    VoSmartPtr<VoInt32ActionData> zero(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(this, vector_msg::kTriVectorChanged, zero.Get());
}

void VoTriVectorTool::DeleteSelectedVector() {
    VoDocumentView* view = vo_canvas::ActiveView();
    VoRect area = VoRect::kEmpty;
    if (!EraseSelected(view, area)) return;
    rebuildAfterDelete_ = true;
    SendChangeNotice();
    if (view) vo_canvas::RefreshOverlay(view, area, true);
}

// --- hit testing

VoDPoint2d VoTriVectorTool::WidthMarkerPoint(const VoTDistanceSegment& segment) {
    float ux = static_cast<float>(segment.end.x - segment.start.x);
    float uy = static_cast<float>(segment.end.y - segment.start.y);
    const float length = std::sqrt(ux * ux + uy * uy);
    if (length > 0.0f) {
        ux /= length;
        uy /= length;
    }
    const VoDPoint2d m = segment.Midpoint();
    return VoDPoint2d(m.x + segment.width * -uy, m.y + segment.width * ux);
}

uint8_t VoTriVectorTool::HitTestVector(VoDocumentView* view, const VoSegmentTriPlace* vector,
                                       const VoDPoint2d& viewPoint, double t) const {
    if (!vector) return kNoPart;
    VoTDistanceSegment segment = vector->GetSegment();
    segment.Update();
    VoDPoint2d local = vo_canvas::ViewToDocumentDPoint(view, viewPoint);
    segment.ToLocalFrame(local, false);
    const double along = local.x;
    const double across = local.y;
    const double length = segment.Length();
    const VoDPoint2d mid = segment.Midpoint();
    const VoDPoint2d marker = WidthMarkerPoint(segment);
    const VoDPoint2d a = vo_canvas::DocumentToViewDPoint(view, segment.start);
    const VoDPoint2d b = vo_canvas::DocumentToViewDPoint(view, segment.end);
    const VoDPoint2d mView = vo_canvas::DocumentToViewDPoint(view, mid);
    const VoDPoint2d cView = vo_canvas::DocumentToViewDPoint(view, marker);
    const double h = vo_outline::Distance(cView, mView);
    VoDPoint2d m = mid, c = marker;
    segment.ToLocalFrame(m, false);
    segment.ToLocalFrame(c, false);
    if (vo_outline::Distance(viewPoint, a) < t) return kStartPart;
    if (vo_outline::Distance(viewPoint, b) < t) return kEndPart;
    if (std::fabs(across) < t && along > 0.0 && along < length) return kBodyPart;
    if (vo_outline::Distance(viewPoint, cView) < t) return kWidthPart;
    if (std::fabs(across) < t && along > 0.0 && along < h) return kBodyPart;
    if (std::fabs(c.x - along) < t && across > m.y + t && across < c.y - t) return kBodyPart;
    return kNoPart;
}

// --- cursors

void VoTriVectorTool::SetCursorForPart(uint8_t part, int32_t index) {
    part_ = part;
    double dx = 0.0, dy = 0.0;
    if (list_)
        if (VoSegmentTriPlace* v = At(*list_, index)) {
            dx = v->GetSegment().end.x - v->GetSegment().start.x;
            dy = v->GetSegment().end.y - v->GetSegment().start.y;
        }
    static constexpr int16_t kEndCursors[4] = {8, 10, 9, 11};
    switch (part) {
        case kStartPart:
        case kEndPart:
            cursorIndex_ = kEndCursors[vo_outline::Octant(static_cast<float>(std::atan2(dy, dx))) % 4];
            break;
        case kBodyPart:
            cursorIndex_ = kBodyCursor;
            break;
        case kWidthPart:
            cursorIndex_ = kWidthCursor;
            break;
        default:
            cursorIndex_ = kOwnCursor;
            break;
    }
}

// --- pointer

void VoTriVectorTool::MouseMove(const CP_Point& where, VoDocumentView* view) {
    if (dragging_) return;
    VoTool::MouseMove(where, view);
    lastPoint_ = vo_canvas::ViewToDocumentPoint(view, where);
    if (IsDeleteMode()) {
        part_ = kNoPart;
        HoverToDelete(view, where);
        return;
    }
    int32_t i = -1;
    const VoSegmentTriPlace* v = FindVectorAt(view, where, i, true);
    const uint8_t part = HitTestVector(view, v, VoDPoint2d(where.h, where.v), kHitTolerance);
    if (part != kNoPart) {
        SetCursorForPart(part, i);
        return;
    }
    part_ = kNoPart;
    cursorIndex_ = CursorOverBodies();
}

void VoTriVectorTool::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    lastPoint_ = vo_canvas::ViewToDocumentPoint(view, where);
    pressChangedSelection_ = false;
    if (IsDeleteMode() || cursorIndex_ == kCoveredBodyCursor) return;
    bool created = false;
    if (part_ != kNoPart) {
        VoSegmentTriPlace* v = GrabVectorAt(view, where);
        if (!v) return;
        part_ = HitTestVector(view, v, VoDPoint2d(where.h, where.v), kHitTolerance);
        pivot_ = VoFPoint2d::ConstructFromDPoint2d(v->GetSegment().Midpoint());
    } else {
        const VoDPoint2d press(lastPoint_.x, lastPoint_.y);
        if (createAction_.Get() != 0) {
            VoSmartPtr<VoPointActionData> point(new VoPointActionData(lastPoint_));
            VoActionHandler::Get().SendActionFrom(this, createAction_.Get(), createId_.Get(), point.Get());
            if (list_ && !list_->empty()) {
                VoTDistanceSegment& s = list_->back().GetSegment();
                s.start = press;
                s.end = VoDPoint2d(press.x + kCreatedOffset, press.y + kCreatedOffset);
                part_ = kEndPart;
                created = true;
            }
        } else if (list_ && !list_->empty()) {
            VoSegmentTriPlace copy(list_->back());
            list_->push_back(copy);
            list_->back().GetSegment().MoveCenterTo(press);
            part_ = kBodyPart;
            created = true;
        }
        if (created) {
            pivot_ = VoFPoint2d::ConstructFromDPoint2d(list_->back().GetSegment().Midpoint());
            dragging_ = true;
            list_->SelectOnly(static_cast<int32_t>(list_->size()) - 1);
        }
    }
    if (pressChangedSelection_ || created) RefreshAfterChange(view, pressChangedSelection_);
}

void VoTriVectorTool::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDrag(where, view);
    if (!dragging_ || !list_ || list_->empty()) return;
    const VoDPoint2d p = vo_canvas::ViewToDocumentDPoint(view, where);
    const VoPoint q = vo_canvas::TruncPoint(p);
    if (q == lastPoint_) return;
    VoTDistanceSegment& s = (*list_)[static_cast<size_t>(list_->GetSelectedIndex())].GetSegment();
    switch (part_) {
        case kStartPart:
            s.start = p;
            break;
        case kEndPart:
            s.end = p;
            break;
        case kBodyPart:
            s.Offset(VoDPoint2d(p.x - lastPoint_.x, p.y - lastPoint_.y));
            break;
        case kWidthPart: {
            const VoDPoint2d pivot(pivot_.x, pivot_.y);
            const double width = static_cast<float>(vo_outline::Distance(pivot, p));
            if (width < kPivotGuard) return;
            const double half = vo_outline::Distance(pivot, s.start);
            const float vx = static_cast<float>((pivot.x - p.x) / width);
            const float vy = static_cast<float>((pivot.y - p.y) / width);
            s.start = VoDPoint2d(pivot.x + half * vy, pivot.y + half * -vx);
            s.end = VoDPoint2d(pivot.x - half * vy, pivot.y - half * -vx);
            s.width = width;
            break;
        }
        default:
            return;
    }
    if (part_ != kWidthPart) pivot_ = VoFPoint2d::ConstructFromDPoint2d(s.Midpoint());
    lastPoint_ = q;
    RefreshAfterChange(view, false);
    pressChangedSelection_ = false;
}

void VoTriVectorTool::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    // Only a deletion fills it; starting empty keeps the document's origin out of the render.
    VoRect area = VoRect::kEmpty;
    const VoDPoint2d p = vo_canvas::ViewToDocumentDPoint(view, where);
    bool changed = dragging_ && !pressChangedSelection_;
    dragging_ = false;
    if (IsDeleteMode()) {
        GetOverlayRect(view, area);
        // Only a vector the tool draws and highlights is deleted: the body under the pointer must go
        // with an accepted vector found there, never one of a type the tool leaves alone.
        hoverIndex_ = DeleteAt(view, where, p);
        if (hoverIndex_ != -1) changed = true;
    } else if (cursorIndex_ == kCoveredBodyCursor) {
        BringBodyToTop(view, p);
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

// --- overlay

bool VoTriVectorTool::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    if (!list_) return false;
    area.Union(overlayArea_);
    for (size_t i = list_->size(); i-- > 0;) {
        const VoSegmentTriPlace& v = (*list_)[i];
        if (!Accepts(v)) continue;
        const VoTDistanceSegment& s = v.GetSegment();
        area.Union(PointArea(view, s.start, kEndMargin));
        area.Union(outline_.bounds);
        area.Union(PointArea(view, s.end, kEndMargin));
        area.Union(outline_.bounds);
        area.Union(PointArea(view, s.Midpoint(), kEndMargin));
        area.Union(PointArea(view, WidthMarkerPoint(s), kMarkerMargin));
    }
    return !list_->empty();
}

void VoTriVectorTool::AddVectorOutline(VoPointLists& outline, const PxRgba64& colour,
                                       VoTDistanceSegment& segment, VoDocumentView* view, bool highlighted,
                                       bool octagonA, bool octagonB, float radius1, float radius2,
                                       bool octagonC, float radius3) {
    segment.Update();
    auto toView = [view](const VoDPoint2d& p) {
        return vo_canvas::TruncPoint(vo_canvas::DocumentToViewDPoint(view, p));
    };
    const VoPoint a = toView(segment.start);
    const VoPoint b = toView(segment.end);
    const VoPoint m = toView(segment.Midpoint());
    const VoPoint c = toView(WidthMarkerPoint(segment));
    vo_outline::AddStyledLine(outline, a, b, colour, highlighted);
    vo_outline::AddStyledLine(outline, m, c, colour, highlighted);
    vo_outline::AddStyledMarker(outline, a, octagonA, radius1, colour, highlighted);
    vo_outline::AddStyledMarker(outline, b, octagonB, radius2, colour, highlighted);
    vo_outline::AddStyledMarker(outline, c, octagonC, radius3, colour, highlighted);
    outline.UpdateBounds();
}

void VoTriVectorTool::BuildOutline(VoDocumentView* view) {
    const int32_t count = static_cast<int32_t>(list_->size());
    if (count == 0) {
        rebuildAfterDelete_ = false;
        return;
    }
    auto add = [&](int32_t i, bool lit) {
        VoSegmentTriPlace* v = At(*list_, i);
        if (!v || !Accepts(*v)) return;
        AddVectorOutline(outline_, lineColor_.Get(), v->GetSegment(), view, lit, markerTypeA_.Get() != 0,
                         markerTypeB_.Get() != 0, markerRadius1_.Get(), markerRadius2_.Get(),
                         markerTypeC_.Get() != 0, markerRadius3_.Get());
    };
    const int32_t selected = list_->GetSelectedIndex();
    for (int32_t i = count - 1; i >= 0; --i)
        if (i != selected) add(i, false);
    if (rebuildAfterDelete_) {
        // A vector drawn twice inverted would cancel out.
        if (hoverIndex_ != selected) add(hoverIndex_, true);
        add(selected, true);
    } else if (IsDeleteMode()) {
        add(hoverIndex_, true);
    } else {
        add(selected, true);
    }
    rebuildAfterDelete_ = false;
}
