// The inner glow's render: the ring walk, its softening and raising, the glow colour through it, the
// selection (widened when asked) as its limit and the blend by "ComposeType".
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/glow/VoInnerGlow.h"
#include "effects/shared/ComposeLight.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "image/utilities/ValueCurves.h"
#include "render/blur/BoxBlur.h"
#include "render/mask/SpreadMask.h"
#include "render/mask/VoBevelCallback.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

// Columns a band of the walk takes. Inside a band the walk runs row by row: every walk reads only the
// selection, a selected pixel's ring value is written by its own walk alone and the outside pixels only
// ever get 255, so the order of the walks does not change a byte.
constexpr int32_t kWalkColumns = 64;

// Beyond this many pixels across, single-precision positions no longer keep the skip's error margin.
constexpr int64_t kSkipLimit = int64_t(1) << 20;

// The ring's walk: n = InnerGlow x kRingStepsPerGlow at the base resolution (a walk takes up to 4n
// steps), and the gain of the softened ring.
constexpr float kRingStepsPerGlow = 0.2f;
constexpr double kRingGain = 1.1;

using StopDistances = std::vector<uint16_t, VoUninitialisedAllocator<uint16_t>>;

// Rows of one-byte pixels: a plain mask's own, or a copy's.
struct ByteRows {
    uint8_t* base;
    size_t rowBytes;
    uint8_t* Row(int32_t y) const { return base + static_cast<size_t>(y) * rowBytes; }
};

// The city-block distance from every pixel to the nearest pixel that ends a walk there: an unselected
// one, or one just off the picture (a border pixel is 1 from it); 0 on unselected pixels, at most 65535.
// Rows, then columns, each a pass either way: linear in the pixels. Every value is written by the passes,
// into d (made w x h, its memory kept when it has that size).
void DistanceToStops(const ByteRows& sel, int32_t w, int32_t h, StopDistances& d) {
    const size_t size = static_cast<size_t>(w) * h;
    if (d.size() != size) {
        d.clear();
        d.shrink_to_fit();
        d.resize(size);
    }
    auto next = [](uint32_t v) { return static_cast<uint16_t>(std::min<uint32_t>(v + 1, 65535)); };
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            const uint8_t* row = sel.Row(y);
            uint16_t* out = &d[static_cast<size_t>(y) * w];
            uint16_t run = 0;
            for (int32_t x = 0; x < w; ++x)
                out[x] = run = row[x] == 0 ? 0 : next(run);
            run = 0;
            for (int32_t x = w - 1; x >= 0; --x)
                out[x] = run = std::min(out[x], next(run));
        }
    });
    // Down and up each band of columns, a row at a time; the first and last rows lie 1 from off the
    // picture.
    ParallelBands(0, w, kWalkColumns, [&](int32_t x0, int32_t x1) {
        for (const int32_t y : {0, h - 1})
            for (int32_t x = x0; x < x1; ++x)
                d[static_cast<size_t>(y) * w + x] = std::min<uint16_t>(d[static_cast<size_t>(y) * w + x], 1);
        for (int32_t y = 1; y < h; ++y) {
            const uint16_t* above = &d[static_cast<size_t>(y - 1) * w];
            uint16_t* row = &d[static_cast<size_t>(y) * w];
            for (int32_t x = x0; x < x1; ++x)
                row[x] = std::min(row[x], next(above[x]));
        }
        for (int32_t y = h - 2; y >= 0; --y) {
            const uint16_t* below = &d[static_cast<size_t>(y + 1) * w];
            uint16_t* row = &d[static_cast<size_t>(y) * w];
            for (int32_t x = x0; x < x1; ++x)
                row[x] = std::min(row[x], next(below[x]));
        }
    });
}

// How far a walk may go from a selected sample whose pixel lies `distance` from the nearest stop and
// still meet only selected pixels in between: a unit step moves a truncated position at most sqrt 2 in
// city-block distance, and each of the two truncations and the rounding of the positions adds at most
// one more.
int64_t SafeStride(uint16_t distance) {
    return distance > 3 ? 1 + static_cast<int64_t>((distance - 3) * 0.7071) : 1;
}

// 255 x (1 - smoothstep(j / span)): the value of a selected pixel whose walk first lands outside at
// step j.
uint8_t WalkValue(int64_t j, float span) {
    const float t = static_cast<float>(j) / span;
    return static_cast<uint8_t>(TruncToInt32((1.0f - t * t * (3.0f - 2.0f * t)) * 255.0f));
}

// The walks of one row along it, one pixel a step (dx = step, dy = 0), in two passes over the row. A
// walk's positions are then whole pixels of its own row, so a selected pixel's first landing outside is
// the nearest unselected pixel on its side, and an unselected pixel is among a walk's first `outside`
// outside pixels, within `last` steps, exactly when the nearest selected pixel behind it is at most that
// many pixels away: every pixel between them is outside, and a walk from farther back meets them too.
void RingRow(const uint8_t* sel, uint8_t* out, int32_t w, int32_t step, int64_t last, int32_t outside,
             float span) {
    const int64_t reach = std::min<int64_t>(last, std::max(outside, 1));
    // Position k of the row as the walk sees it: k = 0 is where walks end.
    auto at = [&](int32_t k) { return step < 0 ? k : w - 1 - k; };
    int64_t stop = -1;
    for (int32_t k = 0; k < w; ++k) {
        const int32_t x = at(k);
        if (sel[x] == 0)
            stop = k;
        else if (stop >= 0 && k - stop <= last)
            out[x] = WalkValue(k - stop, span);
    }
    int64_t from = -1;
    for (int32_t k = w - 1; k >= 0; --k) {
        const int32_t x = at(k);
        if (sel[x] != 0)
            from = k;
        else if (from >= 0 && from - k <= reach)
            out[x] = 255;
    }
}

// The walks a step at a time along (dx, dy), a band of columns each.
void WalkRing(const ByteRows& sel, const ByteRows& out, int32_t w, int32_t h, float dx, float dy,
              int64_t last, int32_t outside, float span, StopDistances& distance) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The walk steps over runs of selected pixels by their distance to the nearest stop, where it would
    // only have read selected pixels: the bytes of a step-by-step walk, without its quadratic cost.
    const bool skip = int64_t(w) + h < kSkipLimit && last > 0;
    if (skip) DistanceToStops(sel, w, h, distance);
    ParallelBands(0, w, kWalkColumns, [&](int32_t x0, int32_t x1) {
        for (int32_t x = x0; x < x1; ++x) {
            CheckRenderAbort();
            if (x % kBandLines == 0) ProgressStep();
        }
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* row = sel.Row(y);
            for (int32_t x = x0; x < x1; ++x) {
                if (row[x] == 0) continue;
                int32_t count = 0;
                for (int64_t j = 0; j <= last;) {
                    CheckRenderAbort();
                    const float fj = static_cast<float>(j);
                    const float px = static_cast<float>(x) + fj * dx, py = static_cast<float>(y) + fj * dy;
                    if (!(px >= 0.0f && px < fw && py >= 0.0f && py < fh)) break;
                    const int32_t ix = static_cast<int32_t>(px), iy = static_cast<int32_t>(py);
                    if (sel.Row(iy)[ix] != 0) {
                        j += skip ? SafeStride(distance[static_cast<size_t>(iy) * w + ix]) : 1;
                        continue;
                    }
                    if (count == 0) out.Row(y)[x] = WalkValue(j, span);
                    ++count;
                    // The walks of a line of pixels meet the same outside pixels: only the first sets one,
                    // so that the cores do not take the line of bytes from each other for every walk.
                    std::atomic_ref<uint8_t> stop(out.Row(iy)[ix]);
                    if (stop.load(std::memory_order_relaxed) != 255)
                        stop.store(255, std::memory_order_relaxed);
                    if (count >= outside) break;
                    ++j;
                }
            }
        }
    });
}

}  // namespace

void BuildInnerGlowRing(const VoImage& selection, VoImage& ring, float dx, float dy, int32_t n,
                        int32_t outside) {
    StopDistances distances;
    BuildInnerGlowRing(selection, ring, dx, dy, n, outside, distances);
}

void BuildInnerGlowRing(const VoImage& selection, VoImage& ring, float dx, float dy, int32_t n,
                        int32_t outside, StopDistances& distance) {
    const int32_t w = selection.GetWidth(), h = selection.GetHeight();
    if (w <= 0 || h <= 0) return;
    // A plain selection is read where it lies, and a plain ring of its size written where it lies (set to
    // 0 first); otherwise through copies.
    const VoPlainRows plainSelection = PlainRows(selection, 1);
    const VoPlainRows rows = PlainRows(ring, 1);
    VoChannelBuffer copy;
    ByteRows sel{plainSelection.base, plainSelection.rowBytes};
    if (!sel.base) {
        ReadByteChannel(selection, VoRect(0, 0, w - 1, h - 1), copy);
        sel = ByteRows{copy.bytes.data(), static_cast<size_t>(w)};
    }
    const bool direct =
        rows.base && ring.GetWidth() == w && ring.GetHeight() == h && !rows.MayShareWith(plainSelection);
    std::vector<uint8_t, VoZeroedAllocator<uint8_t>> kept(direct ? 0 : static_cast<size_t>(w) * h);
    const ByteRows out =
        direct ? ByteRows{rows.base, rows.rowBytes} : ByteRows{kept.data(), static_cast<size_t>(w)};
    if (direct)
        ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y)
                std::memset(out.Row(y), 0, static_cast<size_t>(w));
        });
    // A walk leaves the picture within w + h steps whatever its direction, so a longer one ends there.
    const int64_t last = std::min<int64_t>(4 * static_cast<int64_t>(std::max(n, 0)), int64_t(w) + h + 2);
    const float span = 4.0f * static_cast<float>(n);
    // Along a row, a pixel a step (the angle 0, the default, and its opposite), the walks take two
    // passes over each row; its progress steps as many as the walks' own.
    if (dy == 0.0f && (dx == 1.0f || dx == -1.0f)) {
        const int64_t steps = (static_cast<int64_t>(w) + kBandLines - 1) / kBandLines;
        ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
            for (int64_t k = steps * y0 / h; k < steps * y1 / h; ++k)
                ProgressStep();
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbort();
                RingRow(sel.Row(y), out.Row(y), w, dx < 0.0f ? -1 : 1, last, outside, span);
            }
        });
    } else {
        WalkRing(sel, out, w, h, dx, dy, last, outside, span, distance);
    }
    if (direct) return;
    const int32_t rw = std::min(w, ring.GetWidth());
    ParallelRows(0, std::min(h, ring.GetHeight()), rw, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = 0; x < rw; ++x) {
                const uint8_t v = out.Row(y)[x];
                if (rows.base) {
                    rows.Row(y)[x] = v;
                } else {
                    const PxAlphaByte p(v);
                    ring.SetPixelByte(&p, x, y);
                }
            }
    });
}

// The work images are counted references, so an abort releases them on the way out; each render makes
// the layer and every kept work image anew, so the shared passes may look for a cancel on every row.
void VoInnerGlow::RenderImage(VoRenderRequest& request) {
    // The set-up before the first loop hides the threads' waking.
    ParallelWake();
    const VoRenderAbortScope rowChecks;
    CheckRenderAbort();
    request.EnsureImage();
    request.PrepareOutputImage(RenderedImageRef(), true, true);
    request.PrepareMaskImage(ellipseMask_, false);
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    VoImage& layer = *RenderedImageRef();
    const VoImage& picture = *request.image;
    const int32_t w = layer.GetWidth(), h = layer.GetHeight();
    const VoRect whole(0, 0, w - 1, h - 1);
    VoRect area;
    if (GetDirtyRect(area)) {
        area.IntersectWith(whole);
        SetDirtyRect(area, true);
        if (!area.IsEmpty()) layer.CopyRectFrom(&picture, area, area.TopLeft());
    }
    CheckRenderAbort();
    ProgressStep();
    // The glow lies inside the selection and inside what the user painted with the glow's brush; the
    // protect brush takes its strokes out again.
    if (!request.maskImage && Strokes.Get().empty()) return;

    // A copy of the request's selection, or an all-0 mask the size of its picture, in the kept image.
    VoImage* selection = nullptr;
    if (request.maskImage) {
        selection = &selection_.CopyOf(*request.maskImage);
    } else {
        selection = &selection_.Of(picture.GetWidth(), picture.GetHeight());
        selection->Clear();
    }
    if (!Strokes.Get().empty() || !ProtectStrokes.Get().empty()) {
        EnsureStrokeMasks(w, h);
        strokeMask_.Repaint(Strokes.Get());
        protectMask_.Repaint(ProtectStrokes.Get());
        selection->CompositeFrom(strokeMask_.Get());
        SubtractMask(*selection, *protectMask_.Get());
    }
    CheckRenderAbort();
    ProgressStep();
    SetLastRenderSize(static_cast<float>(w), static_cast<float>(h));
    layer.CopyFrom(&picture);

    const float s = ResolutionScale(request.resolution);
    // Negative sizes count as 0.
    const float softness = std::max(Softness.Get(), 0.0f);
    VoImage* ring = nullptr;
    if (InnerGlow.Get() != 0.0f) {
        // Cleared by the ring's making.
        ring = &ring_.Like(*selection);
        const float e = softness * s + 1.0f;
        const int32_t n = std::max(TruncToInt32(InnerGlow.Get() * kRingStepsPerGlow * s), 0);
        const float a = GlowAngle.Get() * 2.0f * 3.14159265358979f;
        float dx = -std::cos(a), dy = -std::sin(a);
        const float length = std::sqrt(dx * dx + dy * dy);
        dx /= length, dy /= length;
        BuildInnerGlowRing(*selection, *ring, dx, dy, n, TruncToInt32(e), stopDistances_);
        CheckRenderAbort();
        ProgressStep();
        SoftenImageGray8(ring, softness * s, softening_.Of(ring->GetWidth(), ring->GetHeight()));
        ScaleImageValues(*ring, kRingGain, nullptr);
    }
    CheckRenderAbort();
    ProgressStep();

    const float spread = std::max(MaskSoftness.Get(), 0.0f);
    if (spread >= s) {
        const VoBevelCCurve profile;
        SpreadMaskGray8(selection, spread * s, spread * s, true, &profile, 1);
    }
    // The glow's alpha is the (widened) selection's product, 0 outside the selection's bounds, and a light
    // of alpha 0 leaves the layer as it is: the glow is made and composed over those bounds only.
    VoRect reach(0, 0, w - 1, h - 1);
    if (selection->GetWidth() == w && selection->GetHeight() == h) {
        FindMaskBounds(selection, reach, 0, false);
        if (reach.IsEmpty()) {
            layer.MixWith(&picture, 1.0f - GetOpacity());
            return;
        }
    }
    VoImage& glow = glow_.Like(layer, reach.Width(), reach.Height());
    glow.Clear();
    if (ring) glow.FillThroughMask(GlowColor.Get(), ring, reach, VoPoint(0, 0), 1.0f);
    MultiplyAlphaByMask(glow, *selection, VoPoint(-reach.left, -reach.top));

    const int32_t code = static_cast<int32_t>(ComposeType.Get());
    if (code >= kFirstComposeID && code <= kLastComposeID)
        ComposeLightPart(LightComposeFromChoice(code, kFirstComposeID), layer, glow, reach.TopLeft(), nullptr,
                         nullptr);
    layer.MixWith(&picture, 1.0f - GetOpacity());
}
