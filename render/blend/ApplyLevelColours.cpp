/*
 * Recolours a picture by a level image: the level at each pixel picks two neighbours in the chain
 * base, bottom, middle, top and how far to mix between them, and the result is then mixed back
 * towards base. ApplyLevelColours clips the area and first offers the work to LevelMasks, which
 * mixes plain one-byte images straight from their rows, with band and weight looked up by level
 * byte. When that returns false, the same steps run through the pixel accessors.
 */
#include "render/blend/ApplyLevelColours.h"

#include <algorithm>
#include <typeinfo>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "image/core/VoTypedImage.h"

namespace {
// At level / 255 these limits give bytes 0..84 to the lower band, 85..168 to the middle and
// 169..255 to the upper. The upper band is 0.34 wide, so its scaled fraction reaches 1.02 and has
// to be clamped.
constexpr float kUpperBand = 0.66f;
constexpr float kLowerBand = 0.33f;
constexpr float kBandScale = 3.0f;

// The weight of a lerp toward the other pixel, as PxRgba64::Lerp takes it (1..65536).
uint32_t LerpWeight(float t) {
    // The negated test also turns a NaN into 0. The weight is 1 at t = 0 and 65536 at t = 1, where
    // the other pixel replaces this one entirely.
    const float c = !(t > 0.0f) ? 0.0f : (t > 1.0f ? 1.0f : t);
    return static_cast<uint32_t>(c * 65535.0f + 1.0f);
}

const VoTypedImageAlphaByte* PlainMask(const VoImage& image) {
    // Only the exact type matches; an image of a derived type takes the accessor path.
    return typeid(image) == typeid(VoTypedImageAlphaByte) ? static_cast<const VoTypedImageAlphaByte*>(&image)
                                                          : nullptr;
}

// All six of the plain one-byte kind: a byte is alpha v x 257 of a white pixel to the pixel
// accessors, so the lerps act on that channel alone and the result is its high byte.
bool LevelMasks(const VoImage& base, VoImage& output, const VoImage& top, const VoImage& middle,
                const VoImage& bottom, const VoImage& level, const VoRect& rect, const float* amount) {
    const VoTypedImageAlphaByte *b = PlainMask(base), *o = PlainMask(output), *t = PlainMask(top),
                                *m = PlainMask(middle), *lo = PlainMask(bottom), *lv = PlainMask(level);
    if (!b || !o || !t || !m || !lo || !lv) return false;
    // The rect's sides are inclusive, so a width equal to rect.right is one column short. Failing
    // here leaves the output untouched for the accessor path.
    for (const VoTypedImageAlphaByte* image : {b, o, t, m, lo, lv})
        if (!image->GetPixelBuffer() || image->GetWidth() <= rect.right || image->GetHeight() <= rect.bottom)
            return false;
    const uint32_t back = LerpWeight(1.0f - (amount ? *amount : 1.0f));
    // Each level byte's band (2 upper, 1 middle, 0 lower) and lerp weight.
    uint8_t bandOf[256];
    uint32_t weightOf[256];
    // This level is the byte value and hides the image parameter. For 128, a is about 0.502, the
    // band is 1 and the fraction (0.502 - 0.33) x 3, about 0.516.
    for (int32_t level = 0; level < 256; ++level) {
        const float a = static_cast<float>(level) * (1.0f / 255.0f);
        bandOf[level] = static_cast<uint8_t>(LevelColourBand(static_cast<uint8_t>(level)));
        const float f = bandOf[level] == 2   ? (a - kUpperBand) * kBandScale
                        : bandOf[level] == 1 ? (a - kLowerBand) * kBandScale
                                             : a * kBandScale;
        weightOf[level] = LerpWeight(std::clamp(f, 0.0f, 1.0f));
    }
    ParallelRows(
        rect.top, rect.bottom + 1, rect.right - rect.left + 1, [&](int32_t firstRow, int32_t endRow) {
            for (int32_t y = firstRow; y < endRow; ++y) {
                const uint8_t *rb = b->Row(y), *rt = t->Row(y), *rm = m->Row(y), *rlo = lo->Row(y),
                              *rl = lv->Row(y);
                uint8_t* ro = o->Row(y);
                CheckRenderAbort();
                for (int32_t x = rect.left; x <= rect.right; ++x) {
                    const uint8_t band = bandOf[rl[x]];
                    const uint32_t lower = band == 2 ? rm[x] : band == 1 ? rlo[x] : rb[x];
                    const uint32_t upper = band == 2 ? rt[x] : band == 1 ? rm[x] : rlo[x];
                    const uint32_t w = weightOf[rl[x]];
                    // The weights add up to 65536 and a widened byte is at most 255 x 257 = 65535,
                    // so the sum stays within 32 unsigned bits and the shifted result within 16.
                    uint32_t v = static_cast<uint16_t>((upper * 257 * w + lower * 257 * (65536u - w)) >> 16);
                    v = static_cast<uint16_t>((rb[x] * 257u * back + v * (65536u - back)) >> 16);
                    // Every input at x has been read by now, so the output may be one of the input
                    // images.
                    ro[x] = static_cast<uint8_t>(v >> 8);
                }
            }
        });
    return true;
}

}  // namespace

// LevelMasks fills its table from this, while the accessor path repeats the comparisons; both must
// change together or the two paths will differ.
int32_t LevelColourBand(uint8_t level) {
    const float a = static_cast<float>(level) * (1.0f / 255.0f);
    return a >= kUpperBand ? 2 : a >= kLowerBand ? 1 : 0;
}

void ApplyLevelColours(const VoImage& base, VoImage& output, const VoImage& top, const VoImage& middle,
                       const VoImage& bottom, const VoImage& level, const float* amount, const VoRect* area) {
    VoRect rect = area ? *area : VoRect(0, 0, base.GetWidth() - 1, base.GetHeight() - 1);
    // Nothing outside the output can be written.
    rect.IntersectWith(output.GetBounds());
    if (rect.IsEmpty()) return;
    if (LevelMasks(base, output, top, middle, bottom, level, rect, amount)) return;
    const float back = 1.0f - (amount ? *amount : 1.0f);

    // Each pixel depends on the inputs alone, so the bands may run in any order.
    ParallelRows(rect.top, rect.bottom + 1, rect.right - rect.left + 1,
                 [&](int32_t firstRow, int32_t endRow) {
                     for (int32_t y = firstRow; y < endRow; ++y) {
                         CheckRenderAbort();
                         for (int32_t x = rect.left; x <= rect.right; ++x) {
                             PxAlphaByte lv;
                             level.GetPixelByte(&lv, x, y);
                             const float a = static_cast<float>(lv.value) * (1.0f / 255.0f);
                             const VoImage* lower;
                             const VoImage* upper;
                             float t;
                             if (a >= kUpperBand) {
                                 lower = &middle;
                                 upper = &top;
                                 t = (a - kUpperBand) * kBandScale;
                             } else if (a >= kLowerBand) {
                                 lower = &bottom;
                                 upper = &middle;
                                 t = (a - kLowerBand) * kBandScale;
                             } else {
                                 lower = &base;
                                 upper = &bottom;
                                 t = a * kBandScale;
                             }
                             t = std::clamp(t, 0.0f, 1.0f);
                             PxRgba64 p, q, b;
                             lower->GetPixelRgba64(&p, x, y);
                             upper->GetPixelRgba64(&q, x, y);
                             // Base is read separately even in the lower band, because the first
                             // lerp overwrites p.
                             base.GetPixelRgba64(&b, x, y);
                             p.Lerp(q, t);
                             // This comes second so that amount fades the finished mix: with
                             // amount 0.25, back is 0.75 and the pixel ends three quarters of the
                             // way to base.
                             p.Lerp(b, back);
                             output.SetPixelRgba64(&p, x, y);
                         }
                     }
                 });
}
