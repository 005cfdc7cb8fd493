/*
 * Turns a button release into a new document-space centre, hands it to the effect and repaints a
 * small ring there. SetSelected asks the effect for its current centre, so center_ follows the
 * effect when the tool is picked. MouseUp moves center_ into previousCenter_ before it takes the
 * new point, and GetOverlayRect spans both, so the old ring's area is repainted too. DrawOverlay
 * rebuilds outline_ and, for an incremental draw, sends the old ring together with the new one.
 */
#include "tools/center/VoCenterPointTool.h"

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "render/placements/VoEllipse2d.h"
#include "tools/VoToolCanvas.h"
#include "tools/overlay/VoToolOutline.h"

VO_REGISTER_CLASS(VoCenterPointTool)

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kMaxStep = 0.2;

// The document square of the half-size around p, in view pixels.
VoRect AreaAround(VoDocumentView* view, const VoPoint& p, int32_t half) {
    return vo_canvas::DocumentToViewRect(view, VoRect(p.x - half, p.y - half, p.x + half, p.y + half));
}

}  // namespace

VoCenterPointTool::VoCenterPointTool() = default;

VoCenterPointTool::~VoCenterPointTool() {
    recipients_.Clear();
}

void VoCenterPointTool::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    auto* s = dynamic_cast<const VoCenterPointTool*>(&source);
    if (!s) return;
    // The registration in recipients_ is not copied: a copy is registered only by its own
    // ReadFrom.
    centerType_ = s->centerType_;
    centerId_ = s->centerId_;
    showTool_ = s->showTool_;
    pushType_ = s->pushType_;
    pushId_ = s->pushId_;
    pushOffId_ = s->pushOffId_;
    center_ = s->center_;
    previousCenter_ = s->previousCenter_;
    outline_ = s->outline_;
}

VoView* VoCenterPointTool::Clone() {
    auto* copy = new VoCenterPointTool();
    copy->CopyFrom(*this);
    return copy;
}

void VoCenterPointTool::ReadFrom(VoStream& stream) {
    VoTool::ReadFrom(stream);
    // The type and id come from the stream, so the registration has to follow the base read.
    recipients_.Register(this, centerType_.Get(), {centerId_.Get()});
}

void VoCenterPointTool::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    SendZeroOnFilePair(this, pushType_.Get(), selected ? pushId_.Get() : pushOffId_.Get());
    VoSmartPtr<VoActionData> answer =
        VoActionHandler::Get().RequestData(VoFilePair(centerType_.Get(), centerId_.Get()));
    // An answer of another kind, or none, leaves the last centre in place.
    if (auto* point = dynamic_cast<VoPointActionData*>(answer.Get())) center_ = point->GetPoint();
}

void VoCenterPointTool::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    previousCenter_ = center_;
    center_ = vo_canvas::ViewToDocumentPoint(view, where);
    VoSmartPtr<VoPointActionData> point(new VoPointActionData(center_));
    point->SetUpdate(true);
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(centerType_.Get(), centerId_.Get()), point.Get());
    VoRect area = AreaAround(view, center_, kCircleRadius);
    if (showTool_.Get()) {
        // Widens the square of half-size 10 to the margins of 15 around both the new and the
        // previous centre.
        GetOverlayRect(view, area);
        vo_canvas::RefreshOverlay(view, area, true);
    }
}

bool VoCenterPointTool::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    if (!showTool_.Get()) return false;
    area.Union(AreaAround(view, center_, kOverlayMargin));
    area.Union(AreaAround(view, previousCenter_, kOverlayMargin));
    return true;
}

void VoCenterPointTool::DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) {
    if (!showTool_.Get()) return;
    VoPointLists previous;
    if (incremental) previous = outline_;
    outline_ = VoPointLists();
    VoEllipse2d circle;
    circle.Center.Set(VoDPoint2d(center_.x, center_.y));
    circle.Radii.Set(VoDPoint2d(kCircleRadius, kCircleRadius));
    // With both radii 10 the length is 14.14 and 8 / 14.14 = 0.57, so the cap of 0.2 applies and
    // the ring gets 32 points, from t = 0 to t = 6.2.
    double step = 8.0 / std::hypot(double(kCircleRadius), double(kCircleRadius));
    if (step > kMaxStep) step = kMaxStep;
    VoPointList ring;
    for (int i = 0;; ++i) {
        const double t = i * step;
        if (!(t < kTwoPi)) break;
        ring.points.push_back(
            vo_canvas::TruncPoint(vo_canvas::DocumentToViewDPoint(view, circle.PointAtAngle(t))));
    }
    vo_outline::Style(ring, vo_outline::kHighlight, true);
    ring.UpdateBounds();
    outline_.lists.push_back(ring);
    outline_.UpdateBounds();
    if (!incremental) {
        vo_outline::SendOutline(this, outline_, area);
        return;
    }
    previous.Append(outline_);
    previous.UpdateBounds();
    vo_outline::SendOutline(this, previous, area);
}
