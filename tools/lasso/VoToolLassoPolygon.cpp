/*
 * Collects a polygon over several presses and draws it by exclusive-or. Presses add corners to a
 * view path and a document path, moves only note the pointer and ask for a refresh, and
 * DrawSelection does the drawing: the whole outline once when redrawWhole_ is set, otherwise the
 * rubber band. A double click or deselection ends the polygon through Reset. Erasing works only by
 * sending the very same line again, so the end of the band last drawn is kept apart from the
 * pointer's newest place.
 */
#include "tools/lasso/VoToolLassoPolygon.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoPointListWithModifiersActionData.h"
#include "core/registry/ClassRegistry.h"
#include "tools/VoToolCanvas.h"
#include "tools/lasso/VoToolLasso.h"

VO_REGISTER_CLASS(VoToolLassoPolygon)

void VoToolLassoPolygon::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    auto* s = dynamic_cast<const VoToolLassoPolygon*>(&source);
    if (!s) return;
    pushType_ = s->pushType_.Get();
    pushId_ = s->pushId_.Get();
    pushOffId_ = s->pushOffId_.Get();
    redrawWhole_ = s->redrawWhole_;
    viewPath_ = s->viewPath_;
    documentPath_ = s->documentPath_;
    inProgress_ = s->inProgress_;
    rubberEnd_ = s->rubberEnd_;
    prevRubberEnd_ = s->prevRubberEnd_;
    // Belongs with prevRubberEnd_: it says whether that point ends a band that has yet to be
    // erased.
    rubberShown_ = s->rubberShown_;
}

VoView* VoToolLassoPolygon::Clone() {
    auto* copy = new VoToolLassoPolygon();
    copy->CopyFrom(*this);
    return copy;
}

void VoToolLassoPolygon::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    documentPath_.push_back(vo_canvas::ViewToDocumentPoint(view, where));
    inProgress_ = true;
    viewPath_.points.push_back(VoPoint(where.h, where.v));
}

void VoToolLassoPolygon::RedrawOverBounds(VoDocumentView* view) {
    viewPath_.UpdateBounds();
    if (view) vo_canvas::RefreshOverlay(view, viewPath_.bounds, true);
}

void VoToolLassoPolygon::MouseMove(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseMove(where, view);
    // Before the first press there is no corner for a band to start from.
    if (!inProgress_) return;
    rubberEnd_ = VoPoint(where.h, where.v);
    viewPath_.UpdateBounds();
    vo_canvas::RefreshOverlay(view, viewPath_.bounds, true);
}

void VoToolLassoPolygon::DrawSelection(VoDocumentView*, VoRect&, bool) {
    viewPath_.UpdateBounds();
    // The flag is good for one drawing; the next call is back to the band.
    if (redrawWhole_) {
        redrawWhole_ = false;
        vo_lasso::SendLine(this, viewPath_, true);
        // The band from the last corner is no part of that line: it goes too.
        if (rubberShown_ && !viewPath_.points.empty()) {
            VoPointList band = viewPath_;
            band.points = {viewPath_.points.back(), prevRubberEnd_};
            band.UpdateBounds();
            vo_lasso::SendLine(this, band, true);
            rubberShown_ = false;
        }
        return;
    }
    if (viewPath_.points.empty()) return;
    const VoPoint corner = viewPath_.points.back();
    VoPointList band = viewPath_;
    // Erases the old band before drawing the new one. With the corner at (10, 10), a band to (20,
    // 10) and the pointer now at (20, 15), it sends (10, 10)-(20, 10), then (10, 10)-(20, 15).
    // After a press exactly where the band ended, the new corner equals prevRubberEnd_: the
    // erasing line runs from that point to itself, and the old band stays as the polygon's edge.
    if (rubberShown_) {
        band.points = {corner, prevRubberEnd_};
        band.UpdateBounds();
        vo_lasso::SendLine(this, band, true);
    }
    band.points = {corner, rubberEnd_};
    band.UpdateBounds();
    vo_lasso::SendLine(this, band, true);
    // Noted at drawing time, since several moves may change rubberEnd_ before the next drawing.
    prevRubberEnd_ = rubberEnd_;
    rubberShown_ = true;
}

void VoToolLassoPolygon::DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) {
    DrawSelection(view, area, incremental);
}

bool VoToolLassoPolygon::GetOverlayRect(VoDocumentView*, VoRect& area) {
    viewPath_.UpdateBounds();
    area.Union(viewPath_.bounds);
    return false;
}

void VoToolLassoPolygon::MouseDoubleClick(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDoubleClick(where, view);
    inProgress_ = false;
    // Only the document path gets this point; the view path keeps the pressed corners. Corners A,
    // B and C are sent as A, B, C and the double-click point.
    documentPath_.push_back(vo_canvas::ViewToDocumentPoint(view, where));
    viewPath_.UpdateBounds();
    vo_canvas::RefreshOverlay(view, viewPath_.bounds, true);
    bool alt = false, shift = false, control = false;
    vo_lasso::ReadKeys(alt, shift, control);
    VoSmartPtr<VoPointListWithModifiersActionData> outline(
        new VoPointListWithModifiersActionData(documentPath_, alt, shift, control, true));
    VoActionHandler::Get().SendAction(VoFilePair(*this), outline.Get());
    redrawWhole_ = true;
    Reset();
}

// Leaves inProgress_ and redrawWhole_ to the callers. It empties both paths, so it has to follow
// whatever still needs the corners: the send in MouseDoubleClick, the bounds and refresh in
// SetSelected.
void VoToolLassoPolygon::Reset() {
    viewPath_.points.clear();
    documentPath_.clear();
    rubberEnd_ = VoPoint(0, 0);
    prevRubberEnd_ = VoPoint(0, 0);
    rubberShown_ = false;
}

void VoToolLassoPolygon::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    if (selected) {
        vo_lasso::SendPush(this, VoFilePair(pushType_.Get(), pushId_.Get()));
        return;
    }
    // Set before the refresh, so that a drawing it causes takes the whole-outline branch and
    // erases the edges and the band while the corners are still there.
    redrawWhole_ = true;
    inProgress_ = false;
    viewPath_.UpdateBounds();
    // With no active view the refresh is skipped, but the polygon is dropped and the push-off
    // notice sent all the same.
    if (VoDocumentView* view = vo_canvas::ActiveView())
        vo_canvas::RefreshOverlay(view, viewPath_.bounds, true);
    Reset();
    vo_lasso::SendPush(this, VoFilePair(pushType_.Get(), pushOffId_.Get()));
}
