// Guides: kept in view pixels for drawing and unzoomed for the zoom; the track line of a dragged guide.
#include <algorithm>

#include "app/docview/VoDocumentView.h"

namespace {

// For type 0 the distance from the ruler's zero is divided by the zoom, and the zero is added
// back: p = 110, zero = 10 and zoom 2 give 60. Other types store the plain distance, here 100. The
// fraction is dropped, so p = 111 also gives 60.
int32_t Stored(int32_t p, int32_t zero, uint32_t type, float zoom) {
    if (type != 0) return p - zero;
    return static_cast<int32_t>(static_cast<float>(p - zero) / zoom + static_cast<float>(zero));
}

// The two lists are parallel, so the index found in one is erased from both. Of several guides at
// the same position only the first goes.
bool EraseAt(std::vector<int32_t>& view, std::vector<int32_t>& stored, int32_t p) {
    auto it = std::find(view.begin(), view.end(), p);
    if (it == view.end()) return false;
    const auto i = it - view.begin();
    view.erase(it);
    if (i < static_cast<std::ptrdiff_t>(stored.size())) stored.erase(stored.begin() + i);
    return true;
}

}  // namespace

// Both lists grow together, which keeps the indices matched for EraseAt and AdjustGuidesToZoom.
void VoDocumentView::AddHorzGuide(int32_t y) {
    horzGuidesView_.push_back(y);
    horzGuides_.push_back(Stored(y, rulerZero_.y, rulerZeroType_, zoomY_));
    Redraw();
}

void VoDocumentView::AddVertGuide(int32_t x) {
    vertGuidesView_.push_back(x);
    vertGuides_.push_back(Stored(x, rulerZero_.x, rulerZeroType_, zoomX_));
    Redraw();
}

// A position without a guide changes nothing and causes no redraw.
void VoDocumentView::RemoveHorzGuide(int32_t y) {
    if (EraseAt(horzGuidesView_, horzGuides_, y)) Redraw();
}

void VoDocumentView::RemoveVertGuide(int32_t x) {
    if (EraseAt(vertGuidesView_, vertGuides_, x)) Redraw();
}

void VoDocumentView::RemoveAllGuides() {
    RemoveVertGuides();
    RemoveHorzGuides();
}

void VoDocumentView::RemoveHorzGuides() {
    horzGuidesView_.clear();
    horzGuides_.clear();
    Redraw();
}

void VoDocumentView::RemoveVertGuides() {
    vertGuidesView_.clear();
    vertGuides_.clear();
    Redraw();
}

void VoDocumentView::AdjustGuidesToZoom() {
    if (rulerZeroType_ != 0) return;
    // View positions are computed from the stored ones, not from their old values, so repeated
    // zooming does not add up rounding errors. Stored 60 with zero 10 at zoom 3 gives 10 + 50 * 3
    // = 160.
    for (size_t i = 0; i < horzGuides_.size() && i < horzGuidesView_.size(); ++i)
        horzGuidesView_[i] =
            static_cast<int32_t>(rulerZero_.y + static_cast<float>(horzGuides_[i] - rulerZero_.y) * zoomY_);
    for (size_t i = 0; i < vertGuides_.size() && i < vertGuidesView_.size(); ++i)
        vertGuidesView_[i] =
            static_cast<int32_t>(rulerZero_.x + static_cast<float>(vertGuides_[i] - rulerZero_.x) * zoomX_);
}

// d is the old offset minus the new one, and subtracting it moves the guides along with the
// document: from offset 0 to 30, d is -30 and a guide at 50 goes to 80.
void VoDocumentView::ScrollGuides() {
    const VoPoint d(guideScrollOffset_.x - scrollOffset_.x, guideScrollOffset_.y - scrollOffset_.y);
    for (int32_t& y : horzGuidesView_)
        y -= d.y;
    for (int32_t& x : vertGuidesView_)
        x -= d.x;
    // Remembering the offset makes a second call without further scrolling move nothing.
    guideScrollOffset_ = scrollOffset_;
}

// Mode 0 tracks a horizontal line, 1 a vertical one, and 2 takes the line away. The last parameter
// is not used.
void VoDocumentView::TrackGuideLine(int16_t mode, const CP_Point& windowPoint, int16_t) {
    VoImage* target = GetOffscreen();
    if (!target) return;
    const VoPoint local = WindowToLocal(VoPoint(windowPoint.h, windowPoint.v));
    const PxRgba64 grey(32896, 32896, 32896, 0);
    // The line is inverted into the offscreen image, so drawing it again where it was erases it.
    auto invert = [&](int16_t kind, const VoPoint& at) {
        VoRect area;
        if (kind == 0) {
            target->DrawLine(VoPoint(0, at.y), VoPoint(GetWidth() - 1, at.y), grey, 0, true, nullptr, 0);
            area = VoRect(0, at.y, GetWidth() - 1, at.y);
        } else {
            target->DrawLine(VoPoint(at.x, 0), VoPoint(at.x, GetHeight() - 1), grey, 0, true, nullptr, 0);
            area = VoRect(at.x, 0, at.x, GetHeight() - 1);
        }
        // The area has inclusive edges and CP_Rect exclusive ones; without the + 1 a line one
        // pixel thick would give an empty rectangle.
        InvalidateRect(CP_Rect(static_cast<int16_t>(area.left), static_cast<int16_t>(area.top),
                               static_cast<int16_t>(area.right + 1), static_cast<int16_t>(area.bottom + 1)),
                       false);
    };
    // The old line is erased with its own kind and point, not the new ones, since inverting
    // elsewhere would leave it standing and add another.
    if (guideTrackShown_) invert(guideTrackKind_, guideTrackPoint_);
    guideTrackShown_ = false;
    if (mode == 2) return;
    guideTrackKind_ = mode;
    guideTrackPoint_ = local;
    invert(mode, local);
    guideTrackShown_ = true;
}
