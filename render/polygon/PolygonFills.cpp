/*
 * Fills polygons in two ways. ScanFillPolygon steps the sides row by row and writes full white
 * between them, straight into the image or, with a radius, through a blurred mask.
 * FillPolygonSoftEdge tests each pixel of the clipped bounding box for inside or outside and turns
 * its distance to the outline into an opacity, with the rows run in parallel. The point test and
 * the scan fill close the caller's list in place, while the soft edge works on a closed copy.
 */
#include "render/polygon/PolygonFills.h"

#include <algorithm>
#include <list>

#include "core/geometry/VoDSegment.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/VoCoordinates.h"
#include "platform/VoSmartPtr.h"
#include "render/blur/BoxBlur.h"
#include "core/numeric/VoTruncate.h"

namespace {

// One side with its ends ordered by row, so dy is above 0 while dx keeps its sign. x is the column
// on the current row, and err / (2 * dy) is how far the exact crossing lies from it.
struct EdgeRecord {
    int32_t x, dx, yMax, dy, err, ys;
};

// Writes 255 strictly between the sides of each row, stepping the sides with an integer error term.
void ScanConvert(VoImage& target, const std::vector<VoDPoint2d>& points) {
    const size_t n = points.size();
    int32_t minY = 100000, maxY = 0;
    for (const VoDPoint2d& p : points) {
        minY = std::min(minY, TruncCoordinate(p.y));
        maxY = std::max(maxY, TruncCoordinate(p.y));
    }
    // Records sorted by their first row; within a row the later side first, as a bucket filled at its
    // front would hand them out.
    std::vector<EdgeRecord> edges;
    // The index wraps to join the last point to the first. In a closed list those two are equal,
    // and the pair drops out below as a horizontal side, which would otherwise divide by a dy of
    // 0.
    for (size_t i = 0; i < n; ++i) {
        const VoDPoint2d &a = points[i], &b = points[(i + 1) % n];
        int32_t x0 = TruncCoordinate(a.x), y0 = TruncCoordinate(a.y), x1 = TruncCoordinate(b.x),
                y1 = TruncCoordinate(b.y);
        if (y0 == y1) continue;
        if (y1 < y0) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        edges.push_back({x0, x1 - x0, y1, y1 - y0, 0, y0});
    }
    std::reverse(edges.begin(), edges.end());
    std::stable_sort(edges.begin(), edges.end(),
                     [](const EdgeRecord& l, const EdgeRecord& r) { return l.ys < r.ys; });
    // Rows below the image can write nothing and no later row depends on them.
    const int32_t lastRow = std::min(maxY, target.GetHeight() - 1);
    const int32_t width = target.GetWidth();
    const PxAlphaByte full(255);
    std::list<EdgeRecord> active;
    size_t next = 0;
    while (next < edges.size() && edges[next].ys < minY)
        ++next;
    for (int32_t y = minY; y <= lastRow; ++y) {
        for (auto it = active.begin(); it != active.end();) {
            // A side covers rows ys to yMax - 1. Where one side ends at row 5 and the next starts
            // there, the first leaves and the second enters, so the row meets that corner once and
            // the sides still pair up.
            if (it->yMax == y) {
                it = active.erase(it);
                continue;
            }
            EdgeRecord& e = *it++;
            if (e.dx == 0) continue;
            // Whole columns per row go into x and the doubled remainder into err; past half a
            // column x moves one more. From x = 10 with dx = 5 and dy = 3, the first step gives 11
            // and err 4, corrected to 12 and -2; the second gives 13 and err 2. The exact
            // crossings are 11.67 and 13.33.
            const int32_t q = e.dx / e.dy;
            e.x += q;
            e.err += 2 * e.dx - 2 * q * e.dy;
            if (e.err > e.dy || e.err < -e.dy) {
                if (e.dx > 0) {
                    e.x += 1;
                    e.err -= 2 * e.dy;
                } else {
                    e.x -= 1;
                    e.err += 2 * e.dy;
                }
            }
        }
        for (; next < edges.size() && edges[next].ys == y; ++next) {
            const EdgeRecord& e = edges[next];
            // New sides go in by column, and at the same column by slope, so two sides leaving one
            // corner start in left-to-right order. Cross-multiplying in 64 bits compares the
            // slopes without division or 32-bit overflow.
            auto at = std::find_if(active.begin(), active.end(), [&e](const EdgeRecord& a) {
                return a.x > e.x || (a.x == e.x && int64_t(a.dx) * e.dy >= int64_t(e.dx) * a.dy);
            });
            active.insert(at, e);
        }
        // Rows above the image must still step and admit sides, or x would be wrong at row 0; only
        // the writing is skipped.
        if (y < 0) continue;
        for (auto it = active.begin(); it != active.end();) {
            const EdgeRecord& a = *it++;
            if (it == active.end()) break;
            const EdgeRecord& b = *it++;
            // The side columns themselves stay unwritten: sides at 10 and 14 fill 11 to 13, and
            // adjacent sides fill nothing.
            const int32_t from = std::max(a.x + 1, 0), to = std::min(b.x - 1, width - 1);
            for (int32_t x = from; x <= to; ++x)
                target.SetPixelByte(&full, x, y);
        }
    }
}

}  // namespace

void ClosePolygon(std::vector<VoDPoint2d>& points) {
    if (!points.empty() && points.back() != points.front()) points.push_back(points.front());
}

// Counts the sides at or to the right of p on its row; an odd count means inside. A side spans its
// rows without the smaller y but with the larger, so a corner passed through counts once. In a
// square from 0 to 4, (2, 2) meets only the right side and is inside; (0, 2) meets both sides and
// is outside, yet (4, 2) is inside.
bool IsPointInPolygon(std::vector<VoDPoint2d>& points, const VoDPoint2d& p) {
    ClosePolygon(points);
    const size_t n = points.size();
    if (n == 0) return false;
    int32_t count = 0;
    double x1 = points[0].x, y1 = points[0].y;
    for (size_t i = 1; i <= n; ++i) {
        const double x2 = points[i % n].x, y2 = points[i % n].y;
        if (p.y > std::min(y1, y2) && p.y <= std::max(y1, y2) && p.x <= std::max(x1, x2) && y1 != y2 &&
            (x1 == x2 || p.x <= (p.y - y1) * (x2 - x1) / (y2 - y1) + x1))
            ++count;
        x1 = x2;
        y1 = y2;
    }
    return (count & 1) != 0;
}

void ScanFillPolygon(VoImage& image, std::vector<VoDPoint2d>& points, const PxRgba64&, float radius) {
    ProgressStep();
    if (points.empty()) return;
    ClosePolygon(points);
    if (radius == 0.0f) {
        ScanConvert(image, points);
        return;
    }
    // The blur must touch the polygon alone, not the picture, so the shape is scanned into a
    // cleared mask of the same size first.
    const int32_t w = image.GetWidth(), h = image.GetHeight();
    VoSmartPtr<VoImage> mask(new VoTypedImageAlphaByte(w, h));
    mask->Clear();
    ScanConvert(*mask, points);
    BoxBlurGray8(mask, radius);
    image.FillThroughMask(PxRgba64(65535, 65535, 65535, 65535), mask, VoRect(0, 0, w - 1, h - 1),
                          VoPoint(0, 0), 1.0f);
}

void FillPolygonSoftEdge(VoImage& image, const std::vector<VoDPoint2d>& points, const PxRgba64& colour,
                         float width, uint8_t mode, bool blend) {
    ProgressStep();
    if (points.empty()) return;
    // The floor keeps the division by w finite; a NaN width also ends up at 0.01.
    const float w = width >= 0.01f ? width : 0.01f;
    const size_t n = points.size();
    int32_t left = TruncCoordinate(points[0].x), right = left, top = TruncCoordinate(points[0].y),
            bottom = top;
    for (size_t i = 1; i < n; ++i) {
        if (points[i] == points[i - 1]) continue;
        left = std::min(left, TruncCoordinate(points[i].x));
        right = std::max(right, TruncCoordinate(points[i].x));
        top = std::min(top, TruncCoordinate(points[i].y));
        bottom = std::max(bottom, TruncCoordinate(points[i].y));
    }
    // Mode 0 ramps inwards from the outline, mode 1 outwards, and mode 2 is centred on it. With w
    // = 4, a pixel 1 outside gets nothing in mode 0, (-1 + 4) / 4 = 0.75 in mode 1 and (-1 + 2) /
    // 4 = 0.25 in mode 2. The margin widens the box by the outward reach plus one pixel.
    float margin = 0.0f, offset = 0.0f;
    if (mode == 1) {
        margin = w + 1.0f;
        offset = w;
    } else if (mode == 2) {
        margin = (w + 2.0f) / 2.0f;
        offset = w / 2.0f;
    }
    const int32_t x0 = std::max(TruncToInt32(static_cast<float>(left) - margin), 0);
    const int32_t x1 = std::min(TruncToInt32(static_cast<float>(right) + margin), image.GetWidth() - 1);
    const int32_t y0 = std::max(TruncToInt32(static_cast<float>(top) - margin), 0);
    const int32_t y1 = std::min(TruncToInt32(static_cast<float>(bottom) + margin), image.GetHeight() - 1);
    // The inside test closes its list; closing one copy once gives the same answers for every pixel.
    std::vector<VoDPoint2d> closed = points;
    ClosePolygon(closed);
    const PxRgbaBytes source(static_cast<uint8_t>(colour.r >> 8), static_cast<uint8_t>(colour.g >> 8),
                             static_cast<uint8_t>(colour.b >> 8), static_cast<uint8_t>(colour.a >> 8));
    // A polygon wholly off the image leaves an empty box after clamping.
    if (x1 < x0 || y1 < y0) return;
    // Each row reads the shared, already closed list and writes only its own pixels.
    ParallelEachRow(y0, y1 + 1, x1 - x0 + 1, false, [&](int32_t y) {
        CheckRenderAbortInScope();
        std::vector<VoDSegment> near;
        // Sides that stay w or more rows away cannot lie within the ramp of a pixel on this row,
        // so only those reaching between lo and hi are measured. For row 20 and w = 4 that is
        // between 16 and 24.
        const double lo = y - w, hi = y + w;
        for (size_t i = 1; i < n; ++i) {
            const VoDPoint2d &a = points[i - 1], &b = points[i];
            if (a == b) continue;
            if ((a.y < hi && lo < b.y) || (b.y < hi && lo < a.y)) near.emplace_back(a, b);
        }
        for (int32_t x = x0; x <= x1; ++x) {
            const VoDPoint2d p(x, y);
            bool inside = IsPointInPolygon(closed, p);
            float d = 0.0f;
            // In mode 0 an outside pixel is never written, so its distance is not worked out.
            if (inside || mode != 0) {
                double best = 9999.0;
                for (const VoDSegment& s : near)
                    best = std::min(best, s.DistanceTo(p));
                d = static_cast<float>(best);
            }
            if (mode != 0) {
                d = (inside ? d : -d) + offset;
                inside = d > 0.0f;
            }
            if (!inside) continue;
            const float t = std::min(d / w, 1.0f);
            PxRgbaBytes px;
            image.GetPixelRgbaBytes(&px, x, y);
            if (blend) {
                px.BlendOverWithOpacity(source, t);
            } else {
                // Subtracts the weighted source from each channel, alpha included, and stops at 0:
                // 100 less 200 at t = 0.25 gives 50, and at t = 1 gives 0.
                auto less = [t](uint8_t c, uint8_t s) {
                    return static_cast<uint8_t>(std::max(0, TruncToInt32(float(c) - float(s) * t)));
                };
                px.r = less(px.r, source.r);
                px.g = less(px.g, source.g);
                px.b = less(px.b, source.b);
                px.a = less(px.a, source.a);
            }
            image.SetPixelRgbaBytes(&px, x, y);
        }
    });
}
