#include "effects/shadowplay/ShadowSoftness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <typeinfo>
#include <vector>

#include "core/geometry/VoDSegment.h"
#include "core/geometry/VoPoint.h"
#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxNumeric.h"
#include "image/utilities/MaskBounds.h"
#include "image/utilities/ValueCurves.h"
#include "platform/VoSmartPtr.h"
#include "render/blend/ApplyLevelColours.h"
#include "render/blur/BoxBlur.h"

namespace {

// The shadow box-blurred twice at the radius, into twice; once holds the first blur.
void BlurTwice(const VoImage& shadow, VoImage& once, VoImage& twice, float radius) {
    BoxBlurGray8Into(&shadow, &once, radius);
    BoxBlurGray8Into(&once, &twice, radius);
}

// The reach of a box blur of the radius: its whole radius, as the blur takes it.
int32_t BlurReach(float radius) {
    return std::clamp(TruncToInt32(radius), 0, 1 << 20);
}

// Each ramp byte becomes the level mask's: what fading an all-255 mask by it and inverting gives. Returns
// the bounding rectangles of the level mask's pixels in each level colour band, found in the same pass.
std::array<VoRect, 3> LevelsOfRamp(VoImage& ramp) {
    uint8_t level[256], bandOf[256];
    for (int32_t v = 0; v < 256; ++v) {
        level[v] = static_cast<uint8_t>(
            255 - std::clamp(PxTruncInt(static_cast<float>(v) * (1.0f / 255.0f) * 255.0f), 0, 255));
        bandOf[v] = static_cast<uint8_t>(LevelColourBand(static_cast<uint8_t>(v)));
    }
    auto& typed = dynamic_cast<VoTypedImageAlphaByte&>(ramp);
    const int32_t lw = typed.GetWidth(), lh = typed.GetHeight();
    const int32_t bandRows = std::max(ParallelBandRows(lh, lw), 1);
    std::vector<std::array<VoRect, 3>> found(static_cast<size_t>((lh + bandRows - 1) / bandRows));
    ParallelBands(0, lh, bandRows, [&](int32_t y0, int32_t y1) {
        std::array<VoRect, 3>& bounds = found[static_cast<size_t>(y0 / bandRows)];
        bounds.fill(VoRect::kEmpty);
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbortInScope();
            uint8_t* row = typed.Row(y);
            int32_t first[3] = {lw, lw, lw}, last[3] = {-1, -1, -1};
            for (int32_t x = 0; x < lw; ++x) {
                row[x] = level[row[x]];
                const uint8_t b = bandOf[row[x]];
                first[b] = std::min(first[b], x);
                last[b] = x;
            }
            for (int32_t b = 0; b < 3; ++b)
                if (last[b] >= 0) bounds[static_cast<size_t>(b)].Union(VoRect(first[b], y, last[b], y));
        }
    });
    std::array<VoRect, 3> all;
    all.fill(VoRect::kEmpty);
    for (const std::array<VoRect, 3>& bounds : found)
        for (size_t b = 0; b < 3; ++b)
            all[b].Union(bounds[b]);
    return all;
}

// The part blurred twice at the radius into out, exact over need (out is left as it was beyond twice the
// blur's reach of need): from the part's pixels within that reach, all the whole part's blur reads there.
// Beyond those pixels the cut-out's edges replicate other pixels, which only reach the pixels it holds
// outside need. The cut-out is read and written in place, through views of the part's and out's rows.
void BlurTwiceOver(const VoImage& part, VoImage& out, float radius, const VoRect& need,
                   VoShadowSoftWork& work) {
    if (need.IsEmpty()) return;
    const int32_t pw = part.GetWidth(), ph = part.GetHeight();
    const int64_t grow = 2 * int64_t(BlurReach(radius));
    const VoRect from(static_cast<int32_t>(std::max<int64_t>(need.left - grow, 0)),
                      static_cast<int32_t>(std::max<int64_t>(need.top - grow, 0)),
                      static_cast<int32_t>(std::min<int64_t>(need.right + grow, pw - 1)),
                      static_cast<int32_t>(std::min<int64_t>(need.bottom + grow, ph - 1)));
    const int32_t fw = from.right - from.left + 1, fh = from.bottom - from.top + 1;
    VoSmartPtr<VoImage> once = work.once.Take(fw, fh);
    if (fw == pw && fh == ph) {
        BlurTwice(part, *once, out, radius);
        return;
    }
    const auto& source = dynamic_cast<const VoTypedImageAlphaByte&>(part);
    auto& target = dynamic_cast<VoTypedImageAlphaByte&>(out);
    const auto at = [&from](const VoTypedImageAlphaByte& image) { return image.Row(from.top) + from.left; };
    VoTypedImageAlphaByte cut(fw, fh, source.GetRowBytes(), at(source));
    VoTypedImageAlphaByte blurred(fw, fh, target.GetRowBytes(), at(target));
    BlurTwice(cut, *once, blurred, radius);
}

}  // namespace

VoRect SoftenShadow(VoImage& shadow, const VoRect& bounds, const VoShadowSoftness& soft,
                    const VoRect& nonZero, VoShadowSoftWork& work) {
    if (soft.softness == 0.0f && soft.endSoftness == 0.0f) return nonZero;
    const int32_t rw = bounds.right - bounds.left, rh = bounds.bottom - bounds.top;
    if (rw <= 0 || rh <= 0) return nonZero;
    const int32_t w = shadow.GetWidth(), h = shadow.GetHeight();

    const double m = std::max(rw, rh);
    const VoDPoint2d c(static_cast<float>((bounds.left + bounds.right) * 0.5),
                       static_cast<float>((bounds.top + bounds.bottom) * 0.5));
    const double a = soft.fadeTurns * 2.0 * std::numbers::pi;
    const VoDPoint2d towards(std::cos(a), std::sin(a));
    const VoDPoint2d p1(c.x + 2.0 * m * towards.x, c.y + 2.0 * m * towards.y);
    const VoDPoint2d p2(2.0 * c.x - p1.x, 2.0 * c.y - p1.y);
    VoFPoint2d crossing;
    if (!VoDSegment(p1, p2).IntersectRect(bounds.left, bounds.top, bounds.right, bounds.bottom, crossing,
                                          1)) {
        SoftenImageGray8(&shadow, soft.softness);
        return VoRect(0, 0, w - 1, h - 1);
    }
    const double dist = std::hypot(crossing.x - c.x, crossing.y - c.y);

    // A shadow with nothing in it stays so.
    VoRect shape;
    FindMaskBounds(&shadow, shape, 0, false, &nonZero);
    if (shape.IsEmpty()) return nonZero;

    const float r = soft.endSoftness + soft.softness;
    // Only the shadow grown by the blurs' reach can change: beyond it every blur reads zeros, and at a
    // cut-out's edge replicated zeros are the frame's zeros, so the cut-out gives the frame's bytes.
    const int64_t reach = int64_t(BlurReach(soft.softness * 0.5f)) + BlurReach(soft.softness * 0.4f) +
                          2 * int64_t(BlurReach(r)) + 1;
    const VoRect area(static_cast<int32_t>(std::max<int64_t>(shape.left - reach, 0)),
                      static_cast<int32_t>(std::max<int64_t>(shape.top - reach, 0)),
                      static_cast<int32_t>(std::min<int64_t>(shape.right + reach, w - 1)),
                      static_cast<int32_t>(std::min<int64_t>(shape.bottom + reach, h - 1)));
    const int32_t aw = area.right - area.left + 1, ah = area.bottom - area.top + 1;

    // 255 at the soft end E, falling to 0 at the sharp end F and beyond: the area's part of the ramp.
    const VoDPoint2d e(c.x + dist * towards.x, c.y + dist * towards.y);
    const VoDPoint2d f(2.0 * c.x - e.x, 2.0 * c.y - e.y);
    VoSmartPtr<VoImage> gradient = work.gradient.Take(aw, ah);
    PaintFadeRamp(*gradient, VoDSegment(e, f), area.TopLeft(), w, h);
    const std::array<VoRect, 3> band = LevelsOfRamp(*gradient);

    // A plain shadow is softened in place, through a view of the area's rows; another kind through a copy
    // of the area, laid back at the end.
    auto* plain = typeid(shadow) == typeid(VoTypedImageAlphaByte)
                      ? static_cast<VoTypedImageAlphaByte*>(&shadow)
                      : nullptr;
    VoSmartPtr<VoImage> part;
    if (plain) {
        part = VoSmartPtr<VoImage>(
            new VoTypedImageAlphaByte(aw, ah, plain->GetRowBytes(), plain->Row(area.top) + area.left));
    } else {
        part = work.part.Take(aw, ah);
        part->CopyRectFrom(&shadow, area, VoPoint(0, 0));
    }
    SoftenImageGray8(part.Get(), soft.softness, *work.once.Take(aw, ah));
    // Each blur is read only where the level falls in a band that mixes it.
    VoRect lower = band[0], upper = band[2];
    lower.Union(band[1]);
    upper.Union(band[1]);
    VoSmartPtr<VoImage> most = work.most.Take(aw, ah), half = work.half.Take(aw, ah),
                        quarter = work.quarter.Take(aw, ah);
    BlurTwiceOver(*part, *most, r, band[2], work);
    BlurTwiceOver(*part, *half, r * 0.5f, upper, work);
    BlurTwiceOver(*part, *quarter, r * 0.25f, lower, work);
    const float amount = 1.0f;
    ApplyLevelColours(*part, *part, *most, *half, *quarter, *gradient, &amount, nullptr);
    if (!plain) shadow.CopyRectFrom(part.Get(), VoRect(0, 0, aw - 1, ah - 1), area.TopLeft());
    return area;
}

void SoftenShadow(VoImage& shadow, const VoRect& bounds, const VoShadowSoftness& soft) {
    VoShadowSoftWork work;
    SoftenShadow(shadow, bounds, soft, VoRect(0, 0, shadow.GetWidth() - 1, shadow.GetHeight() - 1), work);
}
