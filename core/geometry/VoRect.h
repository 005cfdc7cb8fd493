// Integer rectangle, sides inclusive: left = right and top = bottom cover one point; empty when
// left > right or top > bottom.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "core/geometry/VoPoint.h"

struct CP_Rect;
class VoStream;

struct VoRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    // All four zeros: the one-point rectangle at the origin (not an empty one; see kEmpty).
    constexpr VoRect() = default;
    constexpr VoRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    static constexpr VoRect ConstructEmpty() { return VoRect(); }
    static VoRect ConstructFromShortRect(const CP_Rect& r);
    static constexpr VoRect ConstructAtPoint(const VoPoint& p) { return VoRect(p.x, p.y, p.x, p.y); }
    static constexpr VoRect ConstructAroundPoint(const VoPoint& p, int32_t d) {
        return VoRect(p.x - d, p.y - d, p.x + d, p.y + d);
    }
    static VoRect ConstructAroundPointAbs(const VoPoint& p, int32_t d) { return ConstructAroundPoint(p, std::abs(d)); }
    static constexpr VoRect ConstructFromCorners(const VoPoint& tl, const VoPoint& br) {
        return VoRect(tl.x, tl.y, br.x, br.y);
    }

    void Set(int32_t l, int32_t t, int32_t r, int32_t b) { *this = VoRect(l, t, r, b); }
    void SetSides(int32_t l, int32_t t, int32_t r, int32_t b) { Set(l, t, r, b); }

    constexpr bool operator==(const VoRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const VoRect& o) const { return !(*this == o); }

    VoPoint TopLeft() const { return VoPoint(left, top); }
    VoPoint BottomRight() const { return VoPoint(right, bottom); }
    int32_t Width() const { return right - left + 1; }
    int32_t Height() const { return bottom - top + 1; }

    VoRect& operator+=(const VoPoint& p) {
        left += p.x;
        right += p.x;
        top += p.y;
        bottom += p.y;
        return *this;
    }
    VoRect& operator-=(const VoPoint& p) {
        left -= p.x;
        right -= p.x;
        top -= p.y;
        bottom -= p.y;
        return *this;
    }
    VoRect operator+(const VoPoint& p) const { return VoRect(*this) += p; }

    // left for 0, top for 1, right for 2, bottom for any other index.
    int32_t& Side(int index) {
        switch (index) {
            case 0:
                return left;
            case 1:
                return top;
            case 2:
                return right;
            default:
                return bottom;
        }
    }

    void Inset(int32_t dx, int32_t dy) {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
    }
    void Outset(int32_t d) { Outset(d, d); }
    void Outset(int32_t dx, int32_t dy) { Inset(-dx, -dy); }

    constexpr bool IsEmpty() const { return left > right || top > bottom; }
    constexpr bool Contains(const VoPoint& p) const {
        return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
    }
    constexpr bool Contains(const VoRect& r) const {
        return left <= r.left && r.right <= right && top <= r.top && r.bottom <= bottom;
    }
    constexpr bool ExtendsBeyond(const VoRect& other) const { return !other.Contains(*this); }

    void ExtendToPoint(const VoPoint& p);
    void Union(const VoRect& other);
    bool Intersects(const VoRect& other) const;
    bool Overlaps(const VoRect& other) const;
    void IntersectWith(const VoRect& other);
    bool SetToIntersection(const VoRect& a, const VoRect& b);

    void WriteTo(VoStream& stream) const;
    void ReadFrom(VoStream& stream);

    static const VoRect kEmpty;
};

inline const VoRect VoRect::kEmpty{0, 0, -1, -1};

// Clamps four separate sides in place to the rectangle.
void ClipSidesToRect(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom, const VoRect& rect);
// The largest rectangle of the source's aspect that fits the frame's size, centred, relative to the frame's
// top-left; untouched when the source has no width or height.
void FitRectCentered(const VoRect& source, const VoRect& frame, VoRect& out);
// Maps a rectangle from one frame's coordinates into another's, side by side in integers.
void MapRectBetweenFrames(const VoRect& from, const VoRect& to, const VoRect& rect, VoRect& out);
