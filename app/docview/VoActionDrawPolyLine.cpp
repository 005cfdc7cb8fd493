/*
 * Draws tool overlays directly into the view's offscreen image. Each receiver first asks Target
 * for that image and stops if there is none, then draws, and finally passes the covered rectangle
 * to Update so that the view repaints it. Two kinds of mask keep a pixel from being drawn twice:
 * line sets use the view's overlay image, cleared for each set, while marquee lines share a mask
 * that persists from one message to the next until a reset or a change of image size.
 */
#include "app/docview/VoActionDrawPolyLine.h"

#include <algorithm>
#include <cstdlib>

#include "app/docview/VoDocumentView.h"
#include "core/actions/VoActionData.h"
#include "image/core/VoTypedImage.h"
#include "tools/overlay/VoActionDataEllipse.h"
#include "tools/overlay/VoActionDataPolyLine.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"
#include "tools/overlay/VoActionMarqueeLine.h"

namespace {

// Limits a coordinate to the 16 bits used for the update rectangle: 40000 becomes 32767, where a
// plain cast would wrap to -25536.
int16_t Short(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// The once-only mask for a set: the overlay image over the part of the bounds inside the target,
// cleared there. Only that part can be drawn, so clearing more would change nothing; and a set with
// wild bounds never asks for a mask larger than the view.
VoImage* ClearedMask(VoDocumentView& view, const VoImage& target, const VoRect& bounds) {
    // The edges are inclusive here, hence the limits of width - 1 and height - 1. On an image 800
    // wide, bounds from -50 to 900 become 0 to 799. Bounds wholly outside leave left above right,
    // or top above bottom, and are replaced by a rectangle of zeros.
    VoRect r = bounds;
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, target.GetWidth() - 1);
    r.bottom = std::min(r.bottom, target.GetHeight() - 1);
    if (r.left > r.right || r.top > r.bottom) r = VoRect(0, 0, 0, 0);
    VoImage* mask = view.GetOverlayImage(r);
    if (mask) mask->ClearRect(r);
    return mask;
}

void DrawSet(VoDocumentView& view, VoImage& target, const VoPointLists& set, bool skipStart, bool useMask,
             const VoRect* clip) {
    // One mask serves all lists of the set, so a point shared by two of them is drawn once. If the
    // view supplies no mask, the set is drawn without one.
    VoImage* mask = useMask ? ClearedMask(view, target, set.bounds) : nullptr;
    for (const VoPointList& list : set.lists)
        DrawPointList(target, list, skipStart, mask, clip);
}

// An empty rectangle is passed over, so that its coordinates do not stretch the result.
VoRect Union(const VoRect& a, const VoRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    VoRect u = a;
    u.Union(b);
    return u;
}

}  // namespace

void DrawPointList(VoImage& target, const VoPointList& list, bool skipStart, VoImage* mask,
                   const VoRect* clip) {
    if (list.points.empty()) return;
    // The options are not passed in numerical order: option2 comes before option1.
    target.DrawPolygon(static_cast<uint32_t>(list.points.size()), list.points.data(), list.colour,
                       list.option2, list.option1, skipStart, false, list.option3, list.option4, 0.0f, mask,
                       clip);
}

// Walks the longer axis one pixel at a time and derives the other coordinate by integer division,
// which leaves no gaps. From (0,0) to (5,2), x runs from 0 to 5 and y is 0, 0, 0, 1, 1, 2. Both
// ends are plotted.
void DrawMarqueeLine(VoImage& image, VoImage& mask, const VoPoint& a, const VoPoint& b) {
    // Widened first, because the difference of two 32-bit coordinates may not fit in 32 bits.
    const int64_t dx = static_cast<int64_t>(b.x) - a.x, dy = static_cast<int64_t>(b.y) - a.y;
    auto plot = [&](int64_t x, int64_t y) {
        if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight() || x >= mask.GetWidth() ||
            y >= mask.GetHeight())
            return;
        const int32_t px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
        PxAlphaByte m;
        mask.GetPixelByte(&m, px, py);
        if (m.value != 0) return;
        const PxAlphaByte set(255);
        mask.SetPixelByte(&set, px, py);
        PxRgbaBytes p;
        image.GetPixelRgbaBytes(&p, px, py);
        // Inverting twice restores the value: 200 becomes 55, then 200 again. Alpha is left alone.
        p.r = static_cast<uint8_t>(255 - p.r);
        p.g = static_cast<uint8_t>(255 - p.g);
        p.b = static_cast<uint8_t>(255 - p.b);
        image.SetPixelRgbaBytes(&p, px, py);
    };
    if (std::llabs(dx) > std::llabs(dy)) {
        const int64_t step = dx > 0 ? 1 : -1;
        for (int64_t x = a.x;; x += step) {
            plot(x, a.y + (x - a.x) * dy / dx);
            if (x == b.x) break;
        }
    } else {
        const int64_t step = dy >= 0 ? 1 : -1;
        for (int64_t y = a.y;; y += step) {
            // Equal distances also take this branch. Here dy is 0 only when dx is 0 too, so a and
            // b coincide; the test avoids a division by zero and the single point is plotted once.
            plot(dy == 0 ? a.x : a.x + (y - a.y) * dx / dy, y);
            if (y == b.y) break;
        }
    }
}

// A null sender is accepted. A non-null result also establishes that view_ is set, which the
// receivers rely on when they use it afterwards.
VoImage* VoActionDrawPolyLine::Target(void* sender) const {
    if (!view_ || (sender && sender == static_cast<void*>(view_))) return nullptr;
    return view_->GetOffscreen();
}

void VoActionDrawPolyLine::Update(const VoRect& update) {
    if (update.IsEmpty()) return;
    view_->InvalidateRect(
        CP_Rect(Short(update.left), Short(update.top), Short(update.right), Short(update.bottom)), false);
}

void VoActionDrawPolyLine::Take(void* sender, VoActionDataPolyLine& line) {
    VoImage* target = Target(sender);
    if (!target) return;
    DrawPointList(*target, line.line, line.skipStart, nullptr, nullptr);
    Update(line.line.bounds);
}

void VoActionDrawPolyLine::Take(void* sender, VoActionDataPolyPolyLine& set) {
    VoImage* target = Target(sender);
    if (!target) return;
    // A set with neither a clip nor a skipped start is the view's own line list.
    if (!set.clip && !set.skipStart)
        view_->DrawLineList(set.GetPointLists().lists, set.useMask);
    else
        DrawSet(*view_, *target, set.GetPointLists(), set.skipStart, set.useMask, set.clip);
    Update(set.GetPointLists().bounds);
}

void VoActionDrawPolyLine::Take(void* sender, VoActionDataDualPolyPolyLine& dual) {
    VoImage* target = Target(sender);
    if (!target) return;
    // The mask is cleared anew for each of the two sets, so a pixel covered by both is drawn by
    // both.
    DrawSet(*view_, *target, dual.GetFirstPointLists(), dual.skipStart, dual.useMask, dual.clip);
    DrawSet(*view_, *target, dual.GetSecondPointLists(), dual.skipStart, dual.useMask, dual.clip);
    Update(Union(dual.GetFirstPointLists().bounds, dual.GetSecondPointLists().bounds));
}

void VoActionDrawPolyLine::Take(void* sender, VoActionMarqueeLine& marquee) {
    VoImage* target = Target(sender);
    if (!target) return;
    // The mask covers the view's image; made on first use and cleared on a reset.
    if (!marqueeMask_ || marqueeMask_->GetWidth() != target->GetWidth() ||
        marqueeMask_->GetHeight() != target->GetHeight()) {
        // A change of image size discards the old marks even without a reset request.
        marqueeMask_ =
            VoSmartPtr<VoImage>(new VoTypedImage<PxGrayBit>(target->GetWidth(), target->GetHeight()));
        marqueeMask_->Clear();
    } else if (marquee.resetMask) {
        marqueeMask_->Clear();
    }
    DrawMarqueeLine(*target, *marqueeMask_, marquee.a, marquee.b);
    // The far edges lie one pixel beyond the ends, so a level line still has height: (10,5) to
    // (3,5) gives 3, 5, 11, 6.
    Update(VoRect(std::min(marquee.a.x, marquee.b.x), std::min(marquee.a.y, marquee.b.y),
                  std::max(marquee.a.x, marquee.b.x) + 1, std::max(marquee.a.y, marquee.b.y) + 1));
}

void VoActionDrawPolyLine::Take(void* sender, VoActionDataRect& rect) {
    VoImage* target = Target(sender);
    if (!target) return;
    // The second flag is passed before the first.
    target->FillRect(rect.GetRect(), rect.GetColor(), rect.GetSecondFlag(), rect.GetFirstFlag(), nullptr);
    Update(rect.GetRect());
}

void VoActionDrawPolyLine::Take(void* sender, VoActionDataEllipse& ellipse) {
    VoImage* target = Target(sender);
    if (!target) return;
    const VoEllipseItem& e = ellipse.GetEllipse();
    target->DrawOval(e.Rect, e.Color, e.Fill, e.Xor, nullptr);
    Update(e.Rect);
}

void VoActionDrawPolyLine::Take(void* sender, VoActionDataEllipses& ellipses) {
    VoImage* target = Target(sender);
    if (!target) return;
    // Starts empty so that the first ellipse alone sets the rectangle. The view is updated once
    // for the whole group, and not at all for an empty list.
    VoRect update = VoRect::kEmpty;
    for (const VoEllipseItem& e : ellipses.items) {
        target->DrawOval(e.Rect, e.Color, e.Fill, e.Xor, nullptr);
        update = Union(update, e.Rect);
    }
    Update(update);
}
