/*
 * Turns the edges of mask regions into point lists. TraceMaskOutlines scans the rows from left to
 * right and starts a walk where the mask crosses the threshold at a pixel not yet visited;
 * FollowMaskBoundary then moves from neighbour to neighbour until none fits. Both work on one
 * visited bitmap, which keeps the scan from starting again on an edge already walked.
 */
#include "image/utilities/MaskOutlines.h"

#include <cstdlib>

#include "platform/VoSmartPtr.h"

namespace {

constexpr int32_t kMaxSteps = 10000;
// East, south, west, north, then the diagonals; the walk takes the first that fits.
constexpr VoPoint kNeighbours[8] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

int32_t ValueAt(const VoImage& mask, int32_t x, int32_t y) {
    PxAlphaByte p;
    mask.GetPixelByte(&p, x, y);
    return p.value;
}

bool IsVisited(const VoTypedImageGrayBit& visited, int32_t x, int32_t y) {
    PxGrayBit b;
    visited.GetPixel(&b, x, y);
    return b.IsSet();
}

void MarkVisited(VoTypedImageGrayBit& visited, int32_t x, int32_t y) {
    const PxGrayBit on(true);
    visited.SetPixel(&on, x, y);
}

// Pixels on the image's rim count as boundary whatever surrounds them, and returning early for
// them also keeps the neighbour reads inside the mask.
bool IsBoundary(const VoImage& mask, int32_t x, int32_t y, int32_t threshold) {
    if (x == 0 || y == 0 || x == mask.GetWidth() - 1 || y == mask.GetHeight() - 1) return true;
    for (const VoPoint& d : kNeighbours)
        if (ValueAt(mask, x + d.x, y + d.y) < threshold) return true;
    return false;
}

}  // namespace

void FollowMaskBoundary(VoOutline& points, const VoImage& mask, VoTypedImageGrayBit& visited, int32_t x,
                        int32_t y, float spacing, int32_t threshold) {
    const VoPoint start(x, y);
    const int32_t w = mask.GetWidth(), h = mask.GetHeight();
    points.push_back(start);
    VoPoint last = start, current = start;
    MarkVisited(visited, x, y);
    for (int32_t step = 0; step < kMaxSteps; ++step) {
        bool moved = false;
        for (const VoPoint& d : kNeighbours) {
            const VoPoint n(current.x + d.x, current.y + d.y);
            if (n.x < 0 || n.y < 0 || n.x >= w || n.y >= h) continue;
            if (ValueAt(mask, n.x, n.y) < threshold || IsVisited(visited, n.x, n.y)) continue;
            if (!IsBoundary(mask, n.x, n.y, threshold)) continue;
            current = n;
            MarkVisited(visited, n.x, n.y);
            // With a spacing of 2, a walk along a row from x = 0 keeps x = 3 and then x = 6, since
            // a distance of exactly 2 is not enough.
            if (last.Distance(n) > spacing) {
                points.push_back(n);
                last = n;
            }
            moved = true;
            break;
        }
        if (moved) continue;
        // A start at (5, 8) is closed on from (7, 9) but not from (8, 8), where the end itself is
        // added unless it was just kept. A lone pixel therefore gives its own point twice.
        if (std::abs(current.x - start.x) <= 2 && std::abs(current.y - start.y) <= 2)
            points.push_back(start);
        else if (current != last)
            points.push_back(current);
        return;
    }
}

void TraceMaskOutlines(std::vector<VoOutline>& outlines, const VoImage& mask, float spacing,
                       int32_t threshold, float) {
    const int32_t w = mask.GetWidth(), h = mask.GetHeight();
    if (w <= 0 || h <= 0) return;
    VoSmartPtr<VoTypedImageGrayBit> visited(new VoTypedImageGrayBit(w, h));
    visited->Clear();
    auto walk = [&](int32_t x, int32_t y) {
        outlines.emplace_back();
        FollowMaskBoundary(outlines.back(), mask, *visited, x, y, spacing, threshold);
    };
    for (int32_t y = 0; y < h; ++y) {
        // Stands for outside the mask, so with a threshold of 0 or more a region touching the left
        // border still counts as entered at x = 0.
        int32_t prev = -1;
        bool prevVisited = false;
        for (int32_t x = 0; x < w; ++x) {
            int32_t v = ValueAt(mask, x, y);
            bool seen = IsVisited(*visited, x, y);
            if (v >= threshold && !seen && prev < threshold) {
                walk(x, y);
                v = ValueAt(mask, x, y);
                seen = IsVisited(*visited, x, y);
            } else if (prev >= threshold && !prevVisited && v < threshold) {
                walk(x - 1, y);
                v = ValueAt(mask, x, y);
                // The walk has marked pixels, so the flag read before it may be stale; an old
                // value could start a second walk from the same edge at the next column.
                seen = IsVisited(*visited, x, y);
            }
            prev = v;
            prevVisited = seen;
        }
    }
}
