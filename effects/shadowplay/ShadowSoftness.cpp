#include "effects/shadowplay/ShadowSoftness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/geometry/VoDSegment.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/ValueCurves.h"
#include "platform/VoSmartPtr.h"
#include "render/blend/ApplyLevelColours.h"
#include "render/blur/BoxBlur.h"

namespace {

// The shadow box-blurred twice at the radius, into a new mask; once holds the first blur.
VoSmartPtr<VoImage> BlurredTwice(const VoImage& shadow, VoImage& once, float radius) {
    VoSmartPtr<VoImage> twice(shadow.Clone(false));
    BoxBlurGray8Into(&shadow, &once, radius);
    BoxBlurGray8Into(&once, twice.Get(), radius);
    return twice;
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

    // 255 at the soft end E, falling to 0 at the sharp end F and beyond.
    const VoDPoint2d e(c.x + dist * towards.x, c.y + dist * towards.y);
    const VoDPoint2d f(2.0 * c.x - e.x, 2.0 * c.y - e.y);
    VoSmartPtr<VoImage> gradient(new VoTypedImageAlphaByte(shadow.GetWidth(), shadow.GetHeight()));
    gradient->Fill(PxRgba64(65535, 65535, 65535, 65535));
    FadeMaskAlongSegment(*gradient, VoDSegment(e, f));
    gradient->Invert();

    SoftenImageGray8(&shadow, soft.softness);
    const float r = soft.endSoftness + soft.softness;
    VoSmartPtr<VoImage> once(shadow.Clone(false));
    VoSmartPtr<VoImage> most = BlurredTwice(shadow, *once, r);
    VoSmartPtr<VoImage> half = BlurredTwice(shadow, *once, r * 0.5f);
    VoSmartPtr<VoImage> quarter = BlurredTwice(shadow, *once, r * 0.25f);
    once = nullptr;
    const float amount = 1.0f;
    ApplyLevelColours(shadow, shadow, *most, *half, *quarter, *gradient, &amount, nullptr);
}
