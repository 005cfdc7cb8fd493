// Scrolling and zooming, and the fit and actual-size commands.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/docview/VoDocumentView.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "ui/messages/UiMessages.h"

namespace {

// Limits applied by Zoom, ZoomTo and ShowActualSize. Both are powers of two, so they are exact as
// floats.
constexpr float kMinZoom = 1.0f / 256.0f;
constexpr float kMaxZoom = 256.0f;

bool Near(float z, float b) {
    return b - 0.00001f <= z && z <= b + 0.00001f;
}

void SendScroll(const VoPoint& offset) {
    VoSmartPtr<VoPointActionData> p(new VoPointActionData());
    p->SetPoint(offset);
    VoActionHandler::Get().Send(ruler_msg::kScroll, *p);
}

// One axis kept without gaps: centred when the document is smaller than the view.
int32_t FitAxis(int32_t s, int32_t d, int32_t v, float z) {
    // Here s is the offset of the document's near edge in the view, d its length, v the view's
    // length and z the zoom. With d = 1000, z = 0.5 and v = 800 the size is 500 and the offset
    // (800 - 500) / 2 = 150.
    const float size = static_cast<float>(d) * z;
    if (size < static_cast<float>(v)) return static_cast<int32_t>((static_cast<float>(v) - size) / 2.0f);
    // A positive offset would leave a gap before the document, so its near edge goes to the view's
    // edge.
    if (s > 0) return 0;
    // The same for the far edge: with size 1000, v = 800 and s = -300 the document would end at
    // 700, so the offset becomes 800 - 1000 = -200.
    if (static_cast<float>(s) + size < static_cast<float>(v))
        return static_cast<int32_t>(static_cast<float>(v) - size);
    return s;
}

}  // namespace

// Only proposes the next zoom; the result may lie outside the limits, and Zoom checks and clamps
// it. Stepping in runs 1/4, 1/3, 1/2, 2/3, 1, 2, 3; stepping out from 8 runs 4, 3, 2, 1, 2/3, 1/2,
// 1/3.
float VoDocumentView::NextZoom(float z, bool zoomIn, const VoRect& a) const {
    const int32_t vw = GetWidth(), vh = GetHeight();
    // A dragged area of more than 3 pixels each way is magnified until it just fits, hence the
    // smaller ratio: 200 x 100 in an 800 x 600 view gives min(4, 6) = 4 times the present zoom.
    // Smaller areas count as a click and take a fixed step.
    if (zoomIn && a.right - a.left > 3 && a.bottom - a.top > 3)
        return z * std::min(static_cast<float>(vw) / static_cast<float>(a.right - a.left),
                            static_cast<float>(vh) / static_cast<float>(a.bottom - a.top));
    if (zoomIn) {
        if (z >= 1.0f) return z + 1.0f;
        if (Near(z, 2.0f / 3.0f)) return 1.0f;
        if (Near(z, 0.5f)) return 2.0f / 3.0f;
        // Below one half the steps are unit fractions, and the denominator drops by one: 1/4
        // becomes 1 / (4 - 1) = 1/3.
        return 1.0f / (1.0f / z - 1.0f);
    }
    // The tests run from large to small, each relying on the ones before it. From 5 up the zoom is
    // halved, so high zooms come down quickly.
    if (z >= 5.0f) return z / 2.0f;
    if (z >= 2.0f) return z - 1.0f;
    if (z > 1.0f && !Near(z, 1.0f)) return 1.0f;
    if (Near(z, 1.0f)) return 2.0f / 3.0f;
    if (Near(z, 2.0f / 3.0f)) return 0.5f;
    return 1.0f / (1.0f / z + 1.0f);
}

// Works out the new offset while the old zoom is still in force, then lets ApplyZoom store the
// zoom and announce both. The area's centre becomes the centre of the view, as far as FitAxis
// allows.
void VoDocumentView::Zoom(bool zoomIn, const VoRect& area, bool redraw) {
    const float z = (zoomX_ + zoomY_) * 0.5f;
    float next = NextZoom(z, zoomIn, area);
    // The steps never leave 1/256..256 and never store zero or a value that is not finite.
    if (!std::isfinite(next) || next <= 0.0f) return;
    next = std::clamp(next, kMinZoom, kMaxZoom);
    const int32_t vw = GetWidth(), vh = GetHeight();
    if (document_) {
        const VoPoint size = document_->GetPixelSize();
        const int32_t dw = size.x, dh = size.y;
        // A document smaller than the view both ways is simply centred, and the area plays no
        // part.
        if (static_cast<float>(dw) * next < vw && static_cast<float>(dh) * next < vh) {
            scrollOffset_ = VoPoint(vw / 2 - static_cast<int32_t>(dw * next) / 2,
                                    vh / 2 - static_cast<int32_t>(dh * next) / 2);
        } else {
            VoRect a = area, out;
            // The area arrives in view coordinates and has to be converted before ApplyZoom
            // replaces the zoom it was measured at.
            ViewToDocumentRect(out, a);
            const int32_t cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
            // Puts document point (cx, cy) at the view's middle: with vw = 800, cx = 500 and next
            // = 2 the offset is 400 - 1000 = -600.
            VoPoint s(vw / 2 - static_cast<int32_t>(cx * next), vh / 2 - static_cast<int32_t>(cy * next));
            s.x = FitAxis(s.x, dw, vw, next);
            s.y = FitAxis(s.y, dh, vh, next);
            scrollOffset_ = s;
        }
    }
    ApplyZoom(next);
    if (redraw) Redraw();
}

// FollowZoom sends out scrollOffset_, so callers store the new offset before they come here.
// Drawing is left to them.
void VoDocumentView::ApplyZoom(float z) {
    zoomX_ = zoomY_ = z;
    FollowZoom();
}

// Zooms about the middle of the view: the document point shown there stays there unless FitAxis
// has to close a gap. A zoom that is zero, negative or not finite is ignored.
void VoDocumentView::ZoomTo(float z) {
    if (!std::isfinite(z) || z <= 0.0f) return;
    z = std::clamp(z, kMinZoom, kMaxZoom);
    const float was = (zoomX_ + zoomY_) * 0.5f;
    const int32_t vw = GetWidth(), vh = GetHeight();
    if (document_ && was > 0.0f) {
        const VoPoint size = document_->GetPixelSize();
        // Undoes the old offset and zoom to find the document point at the middle. With vw = 800,
        // offset -200 and zoom 1 that is 600; at zoom 2 the new offset is 400 - 1200 = -800.
        const float cx = (static_cast<float>(vw / 2 - scrollOffset_.x)) / was,
                    cy = (static_cast<float>(vh / 2 - scrollOffset_.y)) / was;
        VoPoint s(vw / 2 - static_cast<int32_t>(cx * z), vh / 2 - static_cast<int32_t>(cy * z));
        s.x = FitAxis(s.x, size.x, vw, z);
        s.y = FitAxis(s.y, size.y, vh, z);
        scrollOffset_ = s;
    }
    ApplyZoom(z);
    Refresh(true);
}

float VoDocumentView::PictureScale() const {
    return document_ ? document_->GetPictureScale() : 1.0f;
}

// Zoom measured against the picture and not the document's copy of it: zoom 1 at a picture scale
// of 0.25 is 0.25.
float VoDocumentView::PictureZoom() const {
    return (zoomX_ + zoomY_) * 0.5f * PictureScale();
}

// The cast cuts off decimals. With a scale other than 1 the product may land just under a whole
// number, so it is nudged up first: 49.9999 becomes about 50.0004 and reads 50.
int32_t VoDocumentView::PictureZoomPercent() const {
    const float percent = PictureZoom() * 100.0f;
    if (PictureScale() == 1.0f) return static_cast<int32_t>(percent);
    return static_cast<int32_t>(percent * (1.0f + 1e-5f));
}

// The inverse of PictureZoom: 50 percent at a picture scale of 0.25 asks ZoomTo for 0.5 / 0.25 =
// 2.
void VoDocumentView::ZoomToPicturePercent(float percent) {
    ZoomTo(percent / 100.0f / PictureScale());
}

// Sends the same number twice in two forms: bare for the file message, with a percent sign for the
// info bar.
void VoDocumentView::SendZoomReadout() const {
    char text[32];
    std::snprintf(text, sizeof(text), "%d", PictureZoomPercent());
    VoSmartPtr<VoStringActionData> percent(new VoStringActionData(text));
    VoActionHandler::Get().Send(file_msg::kZoom, *percent);
    VoSmartPtr<VoStringActionData> readout(new VoStringActionData(VoString(text) + "%"));
    VoActionHandler::Get().Send(infobar_msg::kZoom, *readout);
}

// Moves the picture by p or to p. The offset is taken as given, without FitAxis, so gaps beside
// the document are possible.
void VoDocumentView::Scroll(const VoPoint& p, bool relative, bool redrawAll) {
    VoRect before;
    GetVisibleDocumentRect(before);
    if (relative)
        scrollOffset_ = VoPoint(scrollOffset_.x + p.x, scrollOffset_.y + p.y);
    else
        scrollOffset_ = p;
    SendScroll(scrollOffset_);
    ScrollGuides();
    VoRect after;
    GetVisibleDocumentRect(after);
    // Covers both what was visible before the move and what is visible after it, so the partial
    // redraw reaches the places the picture left.
    before.Union(after);
    before.Outset(22, 22);
    SetNeedsRender(false);
    if (redrawAll)
        Redraw();
    else
        RedrawRect(before, true);
}

void VoDocumentView::FitInWindow() {
    if (!document_) return;
    const VoPoint size = document_->GetPixelSize();
    const int32_t vw = GetWidth(), vh = GetHeight();
    // A view or document with a zero side has nothing to fit.
    if (vw <= 0 || vh <= 0 || size.x <= 0 || size.y <= 0) return;
    // The smaller ratio fits both sides. An 800 x 600 view and a 1600 x 900 document give 0.5 and
    // 0.667, so the zoom is 0.5 and the offsets are 400 - 400 = 0 and 300 - 225 = 75.
    const float fx = static_cast<float>(vw) / size.x, fy = static_cast<float>(vh) / size.y;
    const float z = fy < fx ? fy : fx;
    SetZoom(z, z);
    SetScrollOffset(VoPoint(vw / 2 - static_cast<int32_t>(size.x * z / 2.0f),
                            vh / 2 - static_cast<int32_t>(size.y * z / 2.0f)));
    // Comes after the offset is set, because it sends that offset to the rulers.
    FollowZoom();
    Refresh(true);
}

// The zoom is the reciprocal of the picture scale, so a scale of 0.25 gives 4. Without a document
// the zoom is still set, but there is nothing to centre.
void VoDocumentView::ShowActualSize() {
    // One screen pixel per pixel of the picture, whatever copy of it the document holds.
    const float z = std::clamp(1.0f / PictureScale(), kMinZoom, kMaxZoom);
    SetZoom(z, z);
    if (!document_) return;
    const VoPoint size = document_->GetPixelSize();
    SetScrollOffset(VoPoint(GetWidth() / 2 - static_cast<int32_t>(size.x * z) / 2,
                            GetHeight() / 2 - static_cast<int32_t>(size.y * z) / 2));
    FollowZoom();
    Refresh(true);
}

// The rulers, the guides and the read-outs follow a zoom set outright as they follow a zoom step: left
// behind, the rulers measured the picture at the old zoom.
void VoDocumentView::FollowZoom() {
    AdjustGuidesToZoom();
    SendScroll(scrollOffset_);
    ScrollGuides();
    SetNeedsRender(false);
    SendZoomReadout();
}

// The old size is read before the base class changes it. The base is told not to redraw, so the
// one redraw comes after the picture has its new place.
void VoDocumentView::SetSize(const CP_Size& size, bool redraw, bool childRedraw) {
    const int32_t w = GetWidth(), h = GetHeight();
    VoView::SetSize(size, false, childRedraw);
    if (GetWidth() != w || GetHeight() != h) KeepPictureInView(w, h);
    if (redraw) Redraw();
}

// Follows the same order as SetSize, for a size given as a rectangle.
void VoDocumentView::SetSizeFromRect(const CP_Rect& rect, bool redraw, bool childRedraw) {
    const int32_t w = GetWidth(), h = GetHeight();
    VoView::SetSizeFromRect(rect, false, childRedraw);
    if (GetWidth() != w || GetHeight() != h) KeepPictureInView(w, h);
    if (redraw) Redraw();
}

// A picture that was wholly visible stays whole and centred, shrinking if it must; otherwise the
// zoom is kept and so is the document point at the view's middle. It stores and announces the
// result but leaves redrawing to the caller.
void VoDocumentView::KeepPictureInView(int32_t oldWidth, int32_t oldHeight) {
    // Until its first drawing the picture has no place yet: that drawing fits and centres it.
    if (!document_ || !positioned_) return;
    const VoPoint size = document_->GetPixelSize();
    const int32_t vw = GetWidth(), vh = GetHeight();
    if (vw <= 0 || vh <= 0 || oldWidth <= 0 || oldHeight <= 0 || size.x <= 0 || size.y <= 0) return;
    const float z = (zoomX_ + zoomY_) * 0.5f;
    auto whole = [&](float zoom, int32_t w, int32_t h) {
        // Compared in whole pixels, so a fitted zoom whose product lands a fraction above the
        // view's side still counts as fitting.
        return static_cast<int32_t>(size.x * zoom) <= w && static_cast<int32_t>(size.y * zoom) <= h;
    };
    // A zoom this view chose for want of room is given back, unless the user has zoomed since.
    const float wanted = shrunkFrom_ > 0.0f && Near(z, shrunkTo_) ? shrunkFrom_ : z;
    // Cleared on each pass and set again only when the picture has to shrink, so an old value
    // cannot bring back an outdated zoom.
    shrunkFrom_ = 0.0f;
    float next = z;
    VoPoint s;
    if (whole(z, oldWidth, oldHeight)) {
        next = wanted;
        if (!whole(next, vw, vh)) {
            next = std::min(static_cast<float>(vw) / size.x, static_cast<float>(vh) / size.y);
            // Remembers the zoom wanted, not the present one, so repeated shrinking keeps the
            // first. A 1000 x 500 picture at zoom 1 in a view narrowed from 1000 to 500 (height
            // 600) goes to 0.5, and back to 1 when the width returns.
            shrunkFrom_ = wanted;
            shrunkTo_ = next;
        }
        s = VoPoint((vw - static_cast<int32_t>(size.x * next)) / 2,
                    (vh - static_cast<int32_t>(size.y * next)) / 2);
    } else {
        const float cx = static_cast<float>(oldWidth / 2 - scrollOffset_.x) / z,
                    cy = static_cast<float>(oldHeight / 2 - scrollOffset_.y) / z;
        s = VoPoint(vw / 2 - static_cast<int32_t>(cx * z), vh / 2 - static_cast<int32_t>(cy * z));
        s.x = FitAxis(s.x, size.x, vw, z);
        s.y = FitAxis(s.y, size.y, vh, z);
    }
    scrollOffset_ = s;
    // ApplyZoom already announces the offset, moves the guides and sends the read-outs; the lines
    // below do what is left to do when the zoom is unchanged.
    if (next != z) {
        ApplyZoom(next);
        return;
    }
    SendScroll(scrollOffset_);
    ScrollGuides();
    SetNeedsRender(false);
}
