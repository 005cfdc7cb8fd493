// Rectangles, lines, ovals, polylines and polygons drawn into the typed images: one colour converted once to
// the native pixel, written straight into the buffer, by exclusive-or when asked, at most once per pixel
// while a drawn mask is shared. Everything is clipped to the region of interest cut to the image, and the
// walks use 64-bit intermediates so that far-off points cannot overflow.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "core/geometry/VoDSegment.h"
#include "core/geometry/VoNumeric.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxNumeric.h"

// The drawn-mask protocol: a pixel whose mask byte is not 0 is left alone; a drawn one marks the mask 255.
inline bool VoTakeDrawnMask(VoImage* mask, int32_t x, int32_t y) {
    if (!mask) return true;
    PxAlphaByte m;
    mask->GetPixelByte(&m, x, y);
    if (m.value != 0) return false;
    m.value = 255;
    mask->SetPixelByte(&m, x, y);
    return true;
}

template <class Px>
Px VoTypedImage<Px>::DrawingValue(const PxRgba64& colour) {
    Px p{};
    Traits::FromRgba64(p, colour);
    return p;
}

template <class Px>
void VoTypedImage<Px>::PlotUnmasked(int32_t x, int32_t y, const Px& value, bool xorMode) {
    if (xorMode) {
        Px p = PixelAt(x, y);
        Traits::Xor(p, value);
        StorePixel(x, y, p);
    } else {
        StorePixel(x, y, value);
    }
}

template <class Px>
void VoTypedImage<Px>::FillRect(const VoRect& rect, const PxRgba64& colour, bool filled, bool xorMode,
                                VoImage* mask) {
    VoRect c = rect;
    c.IntersectWith(ClippedRegion());
    if (c.IsEmpty()) return;
    const Px value = DrawingValue(colour);
    auto plot = [&](int32_t x, int32_t y) {
        if (VoTakeDrawnMask(mask, x, y)) PlotUnmasked(x, y, value, xorMode);
    };
    if (filled) {
        // Plain fills (a window's erase, a view's ground) store rows; only masks and exclusive-or need
        // the pixel at a time.
        if (!mask && !xorMode) {
            StoreRect(c, value);
            return;
        }
        for (int32_t y = c.top; y <= c.bottom; ++y)
            for (int32_t x = c.left; x <= c.right; ++x)
                plot(x, y);
        return;
    }
    // Corners belong to a row and a column: plotted twice.
    for (int32_t row : {rect.top, rect.bottom})
        if (c.top <= row && row <= c.bottom)
            for (int32_t x = c.left; x <= c.right; ++x)
                plot(x, row);
    for (int32_t column : {rect.left, rect.right})
        if (c.left <= column && column <= c.right)
            for (int32_t y = c.top; y <= c.bottom; ++y)
                plot(column, y);
}

template <class Px>
void VoTypedImage<Px>::DrawLine(const VoPoint& from, const VoPoint& to, const PxRgba64& colour, int32_t,
                                bool xorMode, VoImage* mask, int16_t dash) {
    const VoRect region = ClippedRegion();
    const int32_t xmin = std::max(std::min(from.x, to.x), region.left);
    const int32_t xmax = std::min(std::max(from.x, to.x), region.right);
    const int32_t ymin = std::max(std::min(from.y, to.y), region.top);
    const int32_t ymax = std::min(std::max(from.y, to.y), region.bottom);
    if (xmin > xmax || ymin > ymax) return;
    int64_t dx = int64_t(to.x) - from.x, dy = int64_t(to.y) - from.y;
    // The grey kinds take a zero difference as 1, which leaves out the second point of an axis-parallel
    // line; the other kinds draw both end points.
    if constexpr (std::is_same_v<Px, PxGrayByte> || std::is_same_v<Px, PxGrayABytes>) {
        if (dx == 0) dx = 1;
        if (dy == 0) dy = 1;
    }
    const Px value = DrawingValue(colour);
    int16_t counter = 0;
    auto candidate = [&](int32_t x, int32_t y) {
        if (dash != 0) {
            const bool drawn = (counter / dash) % 2 != 0;
            counter = static_cast<int16_t>(counter + 1);
            if (!drawn) return;
        }
        if (VoTakeDrawnMask(mask, x, y)) PlotUnmasked(x, y, value, xorMode);
    };
    if (std::llabs(dx) >= std::llabs(dy)) {
        for (int32_t x = xmin; x <= xmax; ++x) {
            const int64_t y = dx == 0 ? from.y : from.y + (int64_t(x) - from.x) * dy / dx;
            if (ymin <= y && y <= ymax) candidate(x, static_cast<int32_t>(y));
        }
    } else {
        for (int32_t y = ymin; y <= ymax; ++y) {
            const int64_t x = from.x + (int64_t(y) - from.y) * dx / dy;
            if (xmin <= x && x <= xmax) candidate(static_cast<int32_t>(x), y);
        }
    }
}

template <class Px>
void VoTypedImage<Px>::DrawOval(const VoRect& rect, const PxRgba64& colour, bool filled, bool xorMode,
                                VoImage* mask) {
    VoRect c = rect;
    c.IntersectWith(ClippedRegion());
    if (c.IsEmpty()) return;
    const Px value = DrawingValue(colour);
    const double cx = (double(rect.left) + rect.right) * 0.5, cy = (double(rect.top) + rect.bottom) * 0.5;
    const double rx = std::max((double(rect.right) - rect.left) * 0.5, 1.0);
    const double ry = std::max((double(rect.bottom) - rect.top) * 0.5, 1.0);
    const int64_t s = int64_t(rect.left) + rect.right;
    auto edge = [](double v) { return std::sqrt(std::max(0.0, 1.0 - v * v)); };
    auto mirror = [s](int64_t v) { return std::min(s - v, v - 1); };
    auto run = [&](int64_t a, int64_t b, int32_t y) {
        const int64_t step = a <= b ? 1 : -1;
        for (int64_t x = a;; x += step) {
            if (c.left <= x && x <= c.right && VoTakeDrawnMask(mask, static_cast<int32_t>(x), y))
                PlotUnmasked(static_cast<int32_t>(x), y, value, xorMode);
            if (x == b) break;
        }
    };
    int64_t p = c.top == rect.top ? int64_t(std::trunc(cx))
                                  : int64_t(std::trunc(edge((c.top - 1 - cy) / ry) * rx + cx));
    for (int32_t y = c.top; y <= c.bottom; ++y) {
        const int64_t q = y == rect.bottom ? int64_t(std::trunc(cx))
                                           : int64_t(std::trunc(edge((y + 0.5 - cy) / ry) * rx + cx + 0.5));
        if (filled) {
            run(mirror(q), q, y);
        } else {
            run(p, q, y);
            run(mirror(p), mirror(q), y);
        }
        p = q;
    }
}

template <class Px>
void VoTypedImage<Px>::DrawPolygon(uint32_t count, const VoPoint* points, const PxRgba64& colour, bool filled,
                                   bool xorMode, bool startDrawn, bool clamp, bool closed, int16_t dash,
                                   float feather, VoImage* drawnMask, const VoRect* clip) {
    DrawPolygonOver(nullptr, count, points, colour, filled, xorMode, startDrawn, clamp, closed, dash, feather,
                    drawnMask, clip);
}

namespace polygon_draw {

// Writes value (or its exclusive-or) at (x, y), through the opacity mask when there is one.
template <class Px>
struct Pen {
    using Traits = typename VoTypedImage<Px>::Traits;
    VoTypedImage<Px>& image;
    const VoImage* opacityMask;
    Px value;
    bool xorMode;

    void operator()(int32_t x, int32_t y) const {
        Px v = value;
        if (xorMode) {
            v = image.PixelAt(x, y);
            Traits::Xor(v, value);
        }
        if (!opacityMask) {
            image.StorePixel(x, y, v);
            return;
        }
        PxAlphaByte o;
        opacityMask->GetPixelByte(&o, x, y);
        Px d = image.PixelAt(x, y);
        Traits::BlendWithOpacity(d, v, static_cast<float>(o.value) / 255.0f);
        image.StorePixel(x, y, d);
    }
};

// The outline of the points within box: each segment walked along its longer axis, a pixel at most once
// in a row (the last one drawn, and the first point from the second segment on, are not drawn again),
// every other dash pixels left out when dash is not 0, points held to the image when clamp.
template <class Px>
void Outline(const Pen<Px>& draw, uint32_t count, const VoPoint* points, const VoRect& box, bool startDrawn,
             bool clamp, bool closed, int16_t dash, VoImage* drawnMask) {
    const int32_t width = draw.image.GetWidth(), height = draw.image.GetHeight();
    VoPoint last(-1, -1), guard(-1, -1);
    if (startDrawn) last = points[0];
    int32_t counter = 0;
    const uint32_t segments = closed ? count : count - 1;
    for (uint32_t k = 1; k <= segments; ++k) {
        if (k == 2) guard = points[0];
        VoPoint a = points[k - 1], b = points[k == count ? 0 : k];
        if (clamp) {
            for (VoPoint* e : {&a, &b}) {
                e->x = std::clamp(e->x, 0, width - 1);
                e->y = std::clamp(e->y, 0, height - 1);
            }
        }
        if ((a.x < box.left && b.x < box.left) || (a.x > box.right && b.x > box.right) ||
            (a.y < box.top && b.y < box.top) || (a.y > box.bottom && b.y > box.bottom))
            continue;
        const VoRect span(std::max(std::min(a.x, b.x), box.left), std::max(std::min(a.y, b.y), box.top),
                          std::min(std::max(a.x, b.x), box.right), std::min(std::max(a.y, b.y), box.bottom));
        const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
        auto candidate = [&](int64_t x64, int64_t y64) {
            const VoPoint p(static_cast<int32_t>(x64), static_cast<int32_t>(y64));
            if (!span.Contains(p) || p == last || p == guard) return;
            if (dash != 0) {
                const bool drawn = (counter / dash) % 2 != 0;
                ++counter;
                if (!drawn) return;
            }
            PxAlphaByte m;
            if (drawnMask) {
                drawnMask->GetPixelByte(&m, p.x, p.y);
                if (m.value != 0) return;
            }
            draw(p.x, p.y);
            last = p;
            if (drawnMask) {
                m.value = 255;
                drawnMask->SetPixelByte(&m, p.x, p.y);
            }
        };
        if (std::llabs(dx) >= std::llabs(dy)) {
            const int64_t step = dx < 0 ? -1 : 1;
            for (int64_t x = a.x;; x += step) {
                candidate(x, x == b.x ? b.y : a.y + (x - a.x) * dy / (dx == 0 ? 1 : dx));
                if (x == b.x) break;
                // Past the clip box along the walk nothing more can be drawn.
                if ((step > 0 && x > box.right) || (step < 0 && x < box.left)) break;
            }
        } else {
            const int64_t step = dy < 0 ? -1 : 1;
            for (int64_t y = a.y;; y += step) {
                candidate(y == b.y ? b.x : a.x + (y - a.y) * dx / dy, y);
                if (y == b.y) break;
                if ((step > 0 && y > box.bottom) || (step < 0 && y < box.top)) break;
            }
        }
    }
}

// Hard edge over the fill box: crossings counted per pixel (modulo 256), then an even-odd scan of each row.
template <class Px>
void HardFill(const Pen<Px>& draw, uint32_t count, const VoPoint* points, const VoRect& fill,
              VoImage* drawnMask) {
    const int32_t fw = fill.right - fill.left + 1, fh = fill.bottom - fill.top + 1;
    std::vector<uint8_t> crossings(static_cast<size_t>(fw) * fh, 0);
    for (uint32_t k = 1; k < count; ++k) {
        const VoPoint p = points[k - 1], q = points[k];
        const int64_t dx = int64_t(q.x) - p.x, dy = NonZeroOrOne(int64_t(q.y) - p.y);
        const int32_t y0 = std::max(std::min(p.y, q.y), fill.top);
        const int32_t y1 = std::min(std::max(p.y, q.y) - 1, fill.bottom);
        for (int32_t y = y0; y <= y1; ++y) {
            const int64_t x = std::clamp<int64_t>(p.x + (int64_t(y) - p.y) * dx / dy, fill.left, fill.right);
            if (!VoTakeDrawnMask(drawnMask, static_cast<int32_t>(x), y)) continue;
            uint8_t& n =
                crossings[static_cast<size_t>(y - fill.top) * fw + static_cast<size_t>(x - fill.left)];
            n = static_cast<uint8_t>(n + 1);
        }
    }
    for (int32_t y = fill.top; y <= fill.bottom; ++y) {
        bool inside = false;
        const uint8_t* row = &crossings[static_cast<size_t>(y - fill.top) * fw];
        for (int32_t x = fill.left; x <= fill.right; ++x) {
            const uint8_t n = row[x - fill.left];
            if (n != 0 || inside) draw(x, y);
            if (n & 1) inside = !inside;
        }
    }
}

// Feathered over the fill box: full colour from the feather's distance inside the even-odd spans, fading
// to the edges, through the opacity mask when there is one.
template <class Px>
void FeatheredFill(const Pen<Px>& pen, uint32_t count, const VoPoint* points, const VoRect& fill,
                   float feather) {
    using Traits = typename Pen<Px>::Traits;
    std::vector<VoDSegment> edges;
    for (uint32_t k = 1; k < count; ++k)
        if (points[k - 1] != points[k])
            edges.emplace_back(VoDPoint2d(points[k - 1].x, points[k - 1].y),
                               VoDPoint2d(points[k].x, points[k].y));
    std::vector<double> xs;
    for (int32_t y = fill.bottom; y >= fill.top; --y) {
        xs.clear();
        for (uint32_t k = 1; k < count; ++k) {
            const VoPoint p = points[k - 1], q = points[k];
            if (!((p.y <= y && y < q.y) || (q.y <= y && y < p.y))) continue;
            const double x = p.x + double(int64_t(q.x) - p.x) * (double(y) - p.y) /
                                       double(NonZeroOrOne(int64_t(q.y) - p.y));
            xs.insert(std::upper_bound(xs.begin(), xs.end(), x), x);
        }
        if (xs.empty()) continue;
        const size_t n = xs.size();
        size_t i = 0;
        for (int32_t x = fill.left; x <= fill.right; ++x) {
            while (i + 1 < n && x > xs[i + 1])
                i += 2;
            if (!(i + 1 < n && x > xs[i])) continue;
            double d = 9999.0;
            for (const VoDSegment& e : edges)
                d = std::min(d, e.DistanceTo(VoDPoint2d(x, y)));
            float t = PxClampUnit(static_cast<float>(d / feather));
            if (pen.opacityMask) {
                PxAlphaByte o;
                pen.opacityMask->GetPixelByte(&o, x, y);
                t *= static_cast<float>(o.value) / 255.0f;
            }
            Px old = pen.image.PixelAt(x, y);
            Traits::BlendWithOpacity(old, pen.value, t);
            pen.image.StorePixel(x, y, old);
        }
    }
}

}  // namespace polygon_draw

template <class Px>
void VoTypedImage<Px>::DrawPolygonOver(const VoImage* opacityMask, uint32_t count, const VoPoint* points,
                                       const PxRgba64& colour, bool filled, bool xorMode, bool startDrawn,
                                       bool clamp, bool closed, int16_t dash, float feather,
                                       VoImage* drawnMask, const VoRect* clip) {
    if (count == 0 || !points) return;
    const polygon_draw::Pen<Px> pen{*this, opacityMask, DrawingValue(colour), xorMode};
    VoRect box = ClippedRegion();
    if (clip) box.IntersectWith(*clip);
    if (box.IsEmpty()) return;
    if (!filled) {
        polygon_draw::Outline(pen, count, points, box, startDrawn, clamp, closed, dash, drawnMask);
        return;
    }
    // The fill box: the points' bounds cut to the clip box.
    VoRect fill(points[0].x, points[0].y, points[0].x, points[0].y);
    for (uint32_t i = 1; i < count; ++i)
        fill.ExtendToPoint(points[i]);
    fill.IntersectWith(box);
    if (fill.IsEmpty()) return;
    if (IsWithinF(feather, 0.0f, 0.01f) != 0.0f)
        polygon_draw::HardFill(pen, count, points, fill, drawnMask);
    else
        polygon_draw::FeatheredFill(pen, count, points, fill, feather);
}
