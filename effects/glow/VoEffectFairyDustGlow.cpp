// The glow of a curve's items and the laying of a curve: the items painted into a cut-out of the curve's
// reach, their grey levels blurred twice into the glow, the glow colour laid through it under the items,
// and the result laid over the work image (or kept in the curve's tiles).
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/glow/FairyDustRenderSteps.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskConversion.h"
#include "render/blend/ByteOver.h"
#include "render/blur/BoxBlur.h"

namespace dust_steps {

// The mean of each pixel's three colour bytes.
__attribute__((optimize("vect-cost-model=dynamic"))) void GreyOfPixels(uint8_t* __restrict out,
                                                                       const uint8_t* __restrict in,
                                                                       int32_t n) {
    for (int32_t x = 0; x < n; ++x) {
        const uint8_t* p = in + static_cast<size_t>(x) * 4;
        out[x] = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3);
    }
}

ReachedPieces::ReachedPieces(const std::vector<VoRect>& rects, const VoPoint& origin, int32_t w, int32_t h)
    : pieces_((w + kSide - 1) / kSide), w_(w), marks_(static_cast<size_t>(pieces_) * h, 0) {
    // Bands of rows on all cores, each marking its rows of every rectangle.
    ParallelBands(0, h, kSide, [&](int32_t y0, int32_t y1) {
        const VoRect band(0, y0, w - 1, y1 - 1);
        for (VoRect r : rects) {
            if (r.IsEmpty()) continue;
            r -= origin;
            r.IntersectWith(band);
            if (r.IsEmpty()) continue;
            for (int32_t y = r.top; y <= r.bottom; ++y)
                std::memset(&marks_[static_cast<size_t>(y) * pieces_ + r.left / kSide], 1,
                            static_cast<size_t>(r.right / kSide - r.left / kSide + 1));
        }
    });
}

void GreyRows(const VoTypedImageRgbaBytes& part, VoTypedImageAlphaByte& glow, const ReachedPieces& reached,
              int32_t y0, int32_t y1) {
    for (int32_t y = y0; y < y1; ++y) {
        uint8_t* out = glow.Row(y);
        const uint8_t* in = part.Row(y);
        reached.Runs(y, [&](int32_t x0, int32_t x1, bool painted) {
            if (painted)
                GreyOfPixels(out + x0, in + static_cast<size_t>(x0) * 4, x1 - x0);
            else
                std::memset(out + x0, 0, static_cast<size_t>(x1 - x0));
        });
    }
}

GlowPixels GlowPixelsOf(const PxRgba64& colour) {
    PxRgbaBytes col;
    col.FromRgba64(colour);
    const double inv = 0.003921569f;
    PxRgbaBytes glowOf[256];
    for (uint32_t v = 0; v < 256; ++v) {
        glowOf[v] = col;
        glowOf[v].a = static_cast<uint8_t>(PxTruncInt(double(v) * inv * col.a));
    }
    GlowPixels out;
    std::memcpy(out.data(), glowOf, sizeof glowOf);
    return out;
}

void LayGlowOver(VoTypedImageRgbaBytes* work, const VoPoint& at, VoTypedImageRgbaBytes& part,
                 const VoTypedImageAlphaByte& glow, const PxRgba64& colour, const ReachedPieces& reached,
                 bool keep) {
    EachGlowRow(work, at, part, glow, GlowPixelsOf(colour),
                [&](int32_t y, const uint8_t*, const uint8_t* glowBytes, uint8_t* out, uint8_t* row) {
                    reached.Runs(y, [&](int32_t x0, int32_t x1, bool painted) {
                        const size_t at4 = static_cast<size_t>(x0) * 4;
                        if (!keep) {
                            if (painted) {
                                BlendBytesOver(row + at4, glowBytes + at4, x1 - x0);
                                BlendBytesOver(out + at4, row + at4, x1 - x0);
                                std::memset(row + at4, 0, static_cast<size_t>(x1 - x0) * 4);
                            } else {
                                BlendBytesOver(out + at4, glowBytes + at4, x1 - x0);
                            }
                            return;
                        }
                        if (painted)
                            BlendBytesOver(row + at4, glowBytes + at4, x1 - x0);
                        else
                            std::memcpy(row + at4, glowBytes + at4, static_cast<size_t>(x1 - x0) * 4);
                        if (out) BlendBytesOver(out + at4, row + at4, x1 - x0);
                    });
                });
}

void ZeroRect(VoTypedImageRgbaBytes& image, const VoRect& rect) {
    if (rect.IsEmpty()) return;
    const int32_t w = rect.right - rect.left + 1;
    ParallelRows(rect.top, rect.bottom + 1, w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            std::memset(image.Row(y) + static_cast<size_t>(rect.left) * 4, 0, static_cast<size_t>(w) * 4);
    });
}

VoRect CurveReach(VoRect painted, float radius, const VoRect& whole) {
    painted.IntersectWith(whole);
    if (painted.IsEmpty()) return VoRect::kEmpty;
    const int32_t reach = 2 * std::clamp(TruncToInt32(radius), 0, 1 << 20) + 1;
    return VoRect(static_cast<int32_t>(std::max<int64_t>(int64_t(painted.left) - reach, 0)),
                  static_cast<int32_t>(std::max<int64_t>(int64_t(painted.top) - reach, 0)),
                  static_cast<int32_t>(std::min<int64_t>(int64_t(painted.right) + reach, whole.right)),
                  static_cast<int32_t>(std::min<int64_t>(int64_t(painted.bottom) + reach, whole.bottom)));
}

VoRect LayCurve(const FamilyRun* runs, VoImage& layer, VoImage& work, VoRect painted,
                const std::vector<VoRect>& reached, float radius, const PxRgba64& colour,
                VoEffectFairyDust::RenderBuffers& kept, TipCaches& tips, KeptCurve* keepIn, int64_t room,
                bool lay) {
    const VoRect whole(0, 0, layer.GetWidth() - 1, layer.GetHeight() - 1);
    const VoRect area = CurveReach(painted, radius, whole);
    if (area.IsEmpty()) {
        // The steps and checks of the two blurs, which have nothing to do.
        for (int i = 0; i < 2; ++i) {
            ProgressStep();
            CheckRenderAbort();
        }
        return VoRect::kEmpty;
    }
    const int32_t w = area.right - area.left + 1, h = area.bottom - area.top + 1;
    const bool plain = typeid(layer) == typeid(VoTypedImageRgbaBytes) && typeid(work) == typeid(layer);
    if (!plain) {
        VoSmartPtr<VoImage> part(layer.Clone(false, w, h));
        part->Clear();
        for (int i = 0; i < 2; ++i)
            PaintFamily(runs[i], *part, area.TopLeft(), layer.GetWidth(), layer.GetHeight(), tips, {});
        VoSmartPtr<VoImage> glow;
        MakeMaskImage(part, glow);
        VoSmartPtr<VoImage> blurred(new VoTypedImageAlphaByte(w, h));
        ProgressStep();
        CheckRenderAbort();
        BoxBlurGray8Into(glow.Get(), blurred.Get(), radius);
        ProgressStep();
        CheckRenderAbort();
        BoxBlurGray8Into(blurred.Get(), glow.Get(), radius);
        const VoRect local(0, 0, w - 1, h - 1);
        part->FillThroughMask(colour, glow.Get(), local, VoPoint(0, 0), 1.0f);
        work.CompositeRectFrom(part.Get(), local, area.TopLeft(), 1.0f);
        return area;
    }
    // The cut-out is 0 before its items are painted: the memory holds what an earlier curve left, or a
    // block freed a moment ago, and is cleared past what is known to be 0.
    if (!kept.spare) kept.spare = std::make_shared<KeptCurve>();
    KeptCurve& into = *kept.spare;
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    if (into.pixels.capacity() < bytes) into.clearBytes = 0;
    ResizeKeptBytes(into.pixels, bytes);
    if (into.clearBytes < bytes) {
        const size_t from = into.clearBytes, n = bytes - from, piece = size_t(1) << 16;
        // A piece at a time, each after a check: memory just taken (a curve's area grown by a step to a
        // larger dust size, hundreds of megabytes at 16000 x 12000) is first touched here. Cut anywhere,
        // the bytes before clearBytes are still 0.
        ParallelRows(0, static_cast<int32_t>((n + piece - 1) / piece), static_cast<int32_t>(piece / 4),
                     [&](int32_t p0, int32_t p1) {
                         for (int32_t p = p0; p < p1; ++p) {
                             CheckRenderAbort();
                             const size_t at = from + size_t(p) * piece;
                             std::memset(into.pixels.data() + at, 0, std::min(n + from, at + piece) - at);
                         }
                     });
    }
    // Unknown until its painting ends.
    const size_t clearAfter = std::max(into.clearBytes, bytes);
    into.clearBytes = 0;
    auto& glowBuffer = static_cast<VoTypedImageAlphaByte&>(kept.glow.Of(layer.GetWidth(), layer.GetHeight()));
    auto& blurredBuffer =
        static_cast<VoTypedImageAlphaByte&>(kept.blurred.Of(layer.GetWidth(), layer.GetHeight()));
    VoTypedImageRgbaBytes part(w, h, w * 4, into.pixels.data());
    VoTypedImageAlphaByte glow(w, h, w, glowBuffer.Row(0));
    VoTypedImageAlphaByte blurred(w, h, w, blurredBuffer.Row(0));
    const ReachedPieces pieces(reached, area.TopLeft(), w, h);
    auto grey = [&](int32_t y0, int32_t y1) { GreyRows(part, glow, pieces, y0, y1); };
    PaintFamily(runs[0], part, area.TopLeft(), layer.GetWidth(), layer.GetHeight(), tips, {});
    if (!PaintFamily(runs[1], part, area.TopLeft(), layer.GetWidth(), layer.GetHeight(), tips, grey))
        ParallelRows(0, h, w, grey);
    // Blurred twice through the second buffer, as two blurs in place would be.
    ProgressStep();
    CheckRenderAbort();
    BoxBlurGray8Into(&glow, &blurred, radius);
    ProgressStep();
    CheckRenderAbort();
    BoxBlurGray8Into(&blurred, &glow, radius);
    const bool keep = !lay || (keepIn && room > 0);
    if (keepIn && keep) {
        // Laid straight into the tiles where they fit as planned, which leaves the cut-out clear.
        const GlowPixels glowPixel = GlowPixelsOf(colour);
        if (PlanCurveTiles(*keepIn, glow, pieces, glowPixel, room)) {
            LayGlowIntoTiles(lay ? static_cast<VoTypedImageRgbaBytes*>(&work) : nullptr, area.TopLeft(), part,
                             glow, glowPixel, pieces, *keepIn);
            keepIn->glowPixels = glowPixel;
            keepIn->kept = true;
            into.area = area;
            into.clearBytes = clearAfter;
            return area;
        }
    }
    LayGlowOver(lay ? static_cast<VoTypedImageRgbaBytes*>(&work) : nullptr, area.TopLeft(), part, glow,
                colour, pieces, keep);
    into.area = area;
    if (!keep) into.clearBytes = clearAfter;
    if (keepIn && keep) {
        keepIn->kept = KeepCurveTiles(*keepIn, part, glow, pieces, colour, room);
    } else if (keepIn) {
        // What its tiles held is of its last painting.
        keepIn->kept = false;
        keepIn->tiles.clear();
        keepIn->tiles.shrink_to_fit();
    }
    return area;
}

}  // namespace dust_steps
