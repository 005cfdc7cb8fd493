/*
 * Draws ticks and numbers along one axis of the active document view, and turns a press, drag and
 * release on the ruler into a new guide. Drawing reads zoom, picture scale and scroll from the
 * view each time, so a scroll or zoom message calls for no more than a redraw. The mouse methods
 * share pulling_, which a press sets while a view is active and the release clears; the mouse
 * capture follows the same span.
 */
#include "app/docview/VoRulerView.h"

#include <cmath>
#include <cstdio>
#include "core/actions/TakePayload.h"

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoGuideActions.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "ui/canvas/VOCanvas.h"

VO_REGISTER_CLASS(VoRulerView)

namespace {

// The smallest of 1, 2, 5 x 10^k document pixels that is at least the gap in view pixels.
double NiceStep(double zoom, double gap) {
    // Written as !(zoom > 0.0) so that NaN is refused as well, since a comparison with NaN is
    // false.
    if (!(zoom > 0.0) || !std::isfinite(zoom)) return 1.0;
    // Candidates rise 1, 2, 5, 10, 20, 50 and so on, so the first that fits is the smallest. At
    // zoom 0.3 and a gap of 50, 100 gives 30 view pixels and fails, 200 gives 60 and is returned.
    for (double p = 1.0; p < 1e9; p *= 10.0)
        for (double m : {1.0, 2.0, 5.0})
            if (m * p * zoom >= gap) return m * p;
    return 1e9;
}

}  // namespace

double VoRulerView::LabelStep(double zoom) {
    return NiceStep(zoom, 50.0);
}

double VoRulerView::TickStep(double zoom) {
    return NiceStep(zoom, 5.0);
}

// pulling_ is left out, so a copy made during a drag starts without one.
VoView* VoRulerView::Clone() {
    auto* copy = new VoRulerView();
    copy->CopyViewPart(*this);
    copy->vertical_ = vertical_.Get();
    copy->tickColour_ = tickColour_;
    return copy;
}

VoDocumentView* VoRulerView::Tracked() const {
    return VoDocumentView::GetActive();
}

double VoRulerView::Origin(const VoDocumentView& view, double zoom) const {
    (void)zoom;
    // Both corners are taken to window coordinates, so the two views need not share a parent. With
    // the view at 120, the ruler at 100 and a scroll of -30, coordinate 0 lies at -10.
    const VoPoint viewAt = view.LocalToWindow(VoPoint(0, 0)), rulerAt = LocalToWindow(VoPoint(0, 0));
    const VoPoint scroll = view.GetScrollOffset();
    return IsVertical() ? viewAt.y + scroll.y - rulerAt.y : viewAt.x + scroll.x - rulerAt.x;
}

void VoRulerView::DrawContent(const VoRect& rect) {
    VoView::DrawContent(rect);
    VoImage* target = GetOffscreen();
    VoDocumentView* view = Tracked();
    if (!target || !view || !view->GetDocument()) return;
    float zx = 1.0f, zy = 1.0f;
    view->GetZoom(zx, zy);
    // Numbered in the picture's own pixels, though the document may hold a reduced copy of it.
    const double zoom = (IsVertical() ? zy : zx) * static_cast<double>(view->PictureScale());
    if (!(zoom > 0.0) || !std::isfinite(zoom)) return;
    const double origin = Origin(*view, zoom);
    const int32_t length = IsVertical() ? GetHeight() : GetWidth();
    const int32_t depth = IsVertical() ? GetWidth() : GetHeight();
    const double tick = TickStep(zoom), label = LabelStep(zoom);
    const PxRgba64 colour = tickColour_.Get();
    VOCanvas canvas(target, this);
    VoTextStyle style;
    style.face = "Arial";
    style.size = 8.0f;
    // From the first tick at or before the ruler's start to its end; at most one tick every 5 pixels.
    const double first = std::floor((0.0 - origin) / zoom / tick) * tick;
    // With origin -133 and zoom 2 the tick step is 5 and the label step 50: the loop starts at 65,
    // which lands on pixel -3 and is skipped, and 70 at pixel 7 is the first one drawn.
    for (double u = first; origin + u * zoom <= length; u += tick) {
        const int32_t at = static_cast<int32_t>(std::floor(origin + u * zoom));
        if (at < 0) continue;
        const double inLabels = u / label;
        // The tolerance absorbs the rounding of fractions such as 15 / 50.
        const bool numbered = std::fabs(inLabels - std::round(inLabels)) < 1e-9;
        // The middle tick needs half the label step to fall on a tick. At zoom 10 the steps are 5
        // and 1, so 2.5 is not reached and no middle tick appears.
        const bool half = !numbered && std::fabs(u / (label / 2) - std::round(u / (label / 2))) < 1e-9;
        const int32_t reach = numbered ? depth : half ? depth / 2 : depth / 4;
        if (IsVertical())
            target->DrawLine(VoPoint(depth - reach, at), VoPoint(depth - 1, at), colour, 0, false, nullptr,
                             0);
        else
            target->DrawLine(VoPoint(at, depth - reach), VoPoint(at, depth - 1), colour, 0, false, nullptr,
                             0);
        if (!numbered) continue;
        char text[32];
        std::snprintf(text, sizeof(text), "%.0f", u);
        const VoPoint where = IsVertical() ? VoPoint(1, at + 1) : VoPoint(at + 2, 0);
        canvas.DrawText(GetLocalBounds(), text, where, colour, style, 1.0f);
    }
}

// The point's value is not used, because DrawContent asks the view for its present scroll and
// zoom.
bool VoRulerView::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    // Any of the three, with its point, moves what the ruler shows.
    const auto redraw = [this](VoPointActionData&) { Redraw(); };
    return VoTakeIf(ruler_msg::kScroll, type, id, data, redraw) ||
           VoTakeIf(ruler_msg::kOriginInWindow, type, id, data, redraw) ||
           VoTakeIf(ruler_msg::kOriginInView, type, id, data, redraw);
}

void VoRulerView::OnMouseDown(const CP_Point& p) {
    VoView::OnMouseDown(p);
    pulling_ = Tracked() != nullptr;
    if (pulling_) RequestCapture();
}

void VoRulerView::OnMouseDrag(const CP_Point& p) {
    VoView::OnMouseDrag(p);
    VoDocumentView* view = Tracked();
    if (!pulling_ || !view) return;
    const VoPoint w = LocalToWindow(VoPoint(p.h, p.v));
    // The view takes the pointer in window coordinates, narrowed here to 16 bits.
    const CP_Point cw(static_cast<int16_t>(w.x), static_cast<int16_t>(w.y));
    // Over the view the track line follows the pointer; elsewhere it goes away.
    const VoPoint local = view->WindowToLocal(w);
    const bool over = view->GetLocalBounds().Contains(local);
    // The first argument is 1 for a vertical line, 0 for a horizontal one and 2 to take the line
    // away.
    view->TrackGuideLine(over ? (IsVertical() ? 1 : 0) : 2, cw, IsVertical() ? 1 : 0);
}

void VoRulerView::OnMouseUp(const CP_Point& p) {
    VoView::OnMouseUp(p);
    if (!pulling_) return;
    // The flag and the capture are given up before the view is looked up, so a view that went away
    // during the drag can't leave the ruler holding the mouse.
    pulling_ = false;
    RequestRelease();
    VoDocumentView* view = Tracked();
    if (!view) return;
    const VoPoint w = LocalToWindow(VoPoint(p.h, p.v));
    view->TrackGuideLine(2, CP_Point(static_cast<int16_t>(w.x), static_cast<int16_t>(w.y)),
                         IsVertical() ? 1 : 0);
    // A release outside the view, or a ruler with no action type, ends the pull without adding a
    // guide.
    if (!view->GetLocalBounds().Contains(view->WindowToLocal(w)) || GetActionType() == 0) return;
    VoSmartPtr<VoGuideData> guide(new VoGuideData(true, w));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), guide.Get());
}
