/*
 * Grows, tests, clips and maps rectangles with inclusive sides. Growing treats an empty rectangle
 * as covering nothing, while clipping only moves sides inward and may leave left past right, which
 * counts as empty. The two frame functions at the end measure by plain side differences, one less
 * than Width() and Height().
 */
#include "core/geometry/VoRect.h"

#include <algorithm>

#include "core/geometry/VoNumeric.h"
#include "platform/CP_Rect.h"

VoRect VoRect::ConstructFromShortRect(const CP_Rect& r) { return VoRect(r.left, r.top, r.right, r.bottom); }

void VoRect::ExtendToPoint(const VoPoint& p) {
    // The sides of an empty rectangle must not enter the min and max: kEmpty has left 0, so adding
    // x = 5 would wrongly cover 0 to 5.
    if (IsEmpty()) {
        *this = ConstructAtPoint(p);
        return;
    }
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
}

void VoRect::Union(const VoRect& other) {
    if (other.IsEmpty()) return;
    if (IsEmpty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

bool VoRect::Intersects(const VoRect& o) const {
    return !IsEmpty() && !o.IsEmpty() && std::max(left, o.left) <= std::min(right, o.right) &&
           std::max(top, o.top) <= std::min(bottom, o.bottom);
}

// Stricter than Intersects: sharing just an edge does not count, so 0..5 and 5..9 intersect but do
// not overlap.
bool VoRect::Overlaps(const VoRect& o) const {
    return std::min(right, o.right) > std::max(left, o.left) && std::min(bottom, o.bottom) > std::max(top, o.top);
}

void VoRect::IntersectWith(const VoRect& o) {
    left = std::max(left, o.left);
    top = std::max(top, o.top);
    right = std::min(right, o.right);
    bottom = std::min(bottom, o.bottom);
}

bool VoRect::SetToIntersection(const VoRect& a, const VoRect& b) {
    VoRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom));
    // On false the rectangle keeps its old sides, unlike IntersectWith, which stores the inverted
    // ones.
    if (r.left > r.right || r.top > r.bottom) return false;
    *this = r;
    return true;
}

void ClipSidesToRect(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom, const VoRect& rect) {
    left = std::max(left, rect.left);
    top = std::max(top, rect.top);
    right = std::min(right, rect.right);
    bottom = std::min(bottom, rect.bottom);
}

void FitRectCentered(const VoRect& source, const VoRect& frame, VoRect& out) {
    int32_t sw = source.right - source.left;
    int32_t sh = source.bottom - source.top;
    if (sw == 0 || sh == 0) return;
    int32_t fw = frame.right - frame.left;
    int32_t fh = frame.bottom - frame.top;
    int32_t w = fw;
    // Full frame width is tried first, then full height if that is too tall. A 100 by 200 source
    // in a 100 by 100 frame gives h = 200, so h becomes 100, w 50 and left 25.
    int32_t h = static_cast<int32_t>(int64_t(fw) * sh / sw);
    if (h > fh) {
        h = fh;
        w = static_cast<int32_t>(int64_t(fh) * sw / sh);
    }
    out.left = (fw - w) / 2;
    out.top = (fh - h) / 2;
    out.right = out.left + w;
    out.bottom = out.top + h;
}

void MapRectBetweenFrames(const VoRect& from, const VoRect& to, const VoRect& rect, VoRect& out) {
    int64_t fw = NonZeroOrOne(from.right - from.left);
    int64_t fh = NonZeroOrOne(from.bottom - from.top);
    int64_t tw = to.right - to.left;
    int64_t th = to.bottom - to.top;
    // Multiplying in 64 bits before dividing avoids overflow and loses the fraction only once:
    // from 0..100 to 10..60, left 30 becomes 10 + 50 * 30 / 100 = 25.
    out.left = static_cast<int32_t>(to.left + tw * (rect.left - from.left) / fw);
    out.right = static_cast<int32_t>(to.left + tw * (rect.right - from.left) / fw);
    out.top = static_cast<int32_t>(to.top + th * (rect.top - from.top) / fh);
    out.bottom = static_cast<int32_t>(to.top + th * (rect.bottom - from.top) / fh);
}
