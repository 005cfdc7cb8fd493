#include "effects/shadowplay/ShadowSoftness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/geometry/VoDSegment.h"
#include "core/geometry/VoPoint.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "image/utilities/ValueCurves.h"
#include "platform/VoSmartPtr.h"
#include "render/blend/ApplyLevelColours.h"
#include "render/blur/BoxBlur.h"
#include "render/numeric/VoTruncate.h"

namespace {

// The shadow box-blurred twice at the radius, into a new mask; once holds the first blur.
VoSmartPtr<VoImage> BlurredTwice(const VoImage& shadow, VoImage& once, float radius) {
    VoSmartPtr<VoImage> twice(shadow.Clone(false));
    BoxBlurGray8Into(&shadow, &once, radius);
    BoxBlurGray8Into(&once, twice.Get(), radius);
    return twice;
}

// The reach of a box blur of the radius: its whole radius, as the blur takes it.
int32_t BlurReach(float radius) {
    return std::clamp(TruncToInt32(radius), 0, 1 << 20);
}

}  // namespace

void SoftenShadow(VoImage& shadow, const VoRect& bounds, const VoShadowSoftness& soft) {
    if (soft.softness == 0.0f && soft.endSoftness == 0.0f) return;
    const int32_t rw = bounds.right - bounds.left, rh = bounds.bottom - bounds.top;
    if (rw <= 0 || rh <= 0) return;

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
        return;
    }
    const double dist = std::hypot(crossing.x - c.x, crossing.y - c.y);

    // A shadow with nothing in it stays so.
    VoRect shape;
    FindMaskBounds(&shadow, shape, 0, false);
    if (shape.IsEmpty()) return;

    // 255 at the soft end E, falling to 0 at the sharp end F and beyond.
    const VoDPoint2d e(c.x + dist * towards.x, c.y + dist * towards.y);
    const VoDPoint2d f(2.0 * c.x - e.x, 2.0 * c.y - e.y);
    VoSmartPtr<VoImage> gradient(new VoTypedImageAlphaByte(shadow.GetWidth(), shadow.GetHeight()));
    gradient->Fill(PxRgba64(65535, 65535, 65535, 65535));
    FadeMaskAlongSegment(*gradient, VoDSegment(e, f));
    gradient->Invert();

    const float r = soft.endSoftness + soft.softness;
    // Only the shadow grown by the blurs' reach can change: beyond it every blur reads zeros, and at a
    // cut-out's edge replicated zeros are the frame's zeros, so the cut-out gives the frame's bytes.
    const int64_t reach = int64_t(BlurReach(soft.softness * 0.5f)) + BlurReach(soft.softness * 0.4f) +
                          2 * int64_t(BlurReach(r)) + 1;
    const int32_t w = shadow.GetWidth(), h = shadow.GetHeight();
    const VoRect area(static_cast<int32_t>(std::max<int64_t>(shape.left - reach, 0)),
                      static_cast<int32_t>(std::max<int64_t>(shape.top - reach, 0)),
                      static_cast<int32_t>(std::min<int64_t>(shape.right + reach, w - 1)),
                      static_cast<int32_t>(std::min<int64_t>(shape.bottom + reach, h - 1)));
    const int32_t aw = area.right - area.left + 1, ah = area.bottom - area.top + 1;
    const bool whole = aw == w && ah == h;
    VoSmartPtr<VoImage> part(whole ? nullptr : shadow.Clone(false, aw, ah));
    if (!whole) {
        part->CopyRectFrom(&shadow, area, VoPoint(0, 0));
        VoSmartPtr<VoImage> cut(gradient->Clone(false, aw, ah));
        cut->CopyRectFrom(gradient.Get(), area, VoPoint(0, 0));
        gradient = cut;
    }
    VoImage& work = whole ? shadow : *part;

    SoftenImageGray8(&work, soft.softness);
    VoSmartPtr<VoImage> once(work.Clone(false));
    VoSmartPtr<VoImage> most = BlurredTwice(work, *once, r);
    VoSmartPtr<VoImage> half = BlurredTwice(work, *once, r * 0.5f);
    VoSmartPtr<VoImage> quarter = BlurredTwice(work, *once, r * 0.25f);
    once = nullptr;
    const float amount = 1.0f;
    ApplyLevelColours(work, work, *most, *half, *quarter, *gradient, &amount, nullptr);
    if (!whole) shadow.CopyRectFrom(part.Get(), VoRect(0, 0, aw - 1, ah - 1), area.TopLeft());
}
