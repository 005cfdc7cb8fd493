/*
 * Works out the glow and the ring of a flare from each pixel's distance to the centre, as parts
 * that LayFlareParts takes through its stages. The glow's pixels do not depend on their
 * neighbours, so it has no work images and finds coverage and colour while a row is laid. The ring
 * paints a coverage image and a colour index image over one window, blurs both and is laid from
 * the results, so its lay area is set in Finish and not in the constructor. The two Draw functions
 * run a single part by itself.
 */
#include "render/flare/FlareGlow.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/geometry/VoFPoint2d.h"
#include "core/numeric/VoTruncate.h"
#include "render/flare/FlareRamp.h"

namespace {

// Columns x0 .. x1 - 1 and rows y0 .. y1 - 1 of a box around the centre, as inclusive pixels of the
// picture (empty when the box lies off it).
VoRect WorkingBox(double x0, double x1, double y0, double y1, int32_t w, int32_t h) {
    // The far edges are exclusive: a centre of 50 and a reach of 10 give pixels 40 to 59. The glow
    // loses nothing by this, as its coverage is already 0 at distance 10.
    const int32_t l = std::max(0, TruncToInt32(x0)), t = std::max(0, TruncToInt32(y0));
    const int32_t r = std::min(w, TruncToInt32(x1)), b = std::min(h, TruncToInt32(y1));
    return VoRect(l, t, r - 1, b - 1);
}

float DistanceTo(float cx, float cy, int32_t x, int32_t y) {
    return VoFPoint2d(cx, cy).Distance(VoFPoint2d(static_cast<float>(x), static_cast<float>(y)));
}

}  // namespace

float FlareGlowValue(float d, float inner, float span) {
    // Returning here keeps the division to distances from inner outwards. With inner 5 and span
    // 10, distance 7.5 gives f = 0.25, smoothstep 0.15625 and a value of 0.84375.
    if (d < inner) return 1.0f;
    float f = (d - inner) / span;
    // A hard edge (span 0) gives no coverage from inner outwards.
    if (!(f < 1.0f)) f = 1.0f;
    if (f < 0.0f) f = 0.0f;
    return 1.0f - FlareSmoothstep(f);
}

// The edges are hard here, since the blur of the finished image softens them. Opacity 0.5 gives
// 127 across the band and 0 elsewhere.
uint8_t FlareRingCoverage(float d, float inner, float outer, float opacity) {
    const float c = (inner <= d && d <= outer) ? 1.0f : 0.0f;
    return TruncToByte(c * opacity * 255.0f);
}

uint8_t FlareRingColourIndex(float d, float inner, float outer, float size) {
    float g = 1.0f;
    if (!(d > outer)) {
        // Below inner the fraction is negative but its polynomial is positive, so the index rises
        // again towards the centre: with size 10, one pixel inside the edge gives 0.01 x 3.2 =
        // 0.032, index 8. The blur mixes such pixels into the inner edge.
        g = FlareSmoothstep((d - inner) / size);
        // An undefined value (size 0) counts as the outer edge.
        g = g == g ? Limit01(g) : 1.0f;
    }
    return TruncToByte(g * 255.0f);
}

namespace {

class GlowPart : public FlarePart {
public:
    GlowPart(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top, int32_t right,
             int32_t bottom, VoColorPosList& colours, int32_t size, float feather, bool maskInside)
        : FlarePart(canvas, mask, maskInside),
          cx_((static_cast<float>(left) + static_cast<float>(right)) * 0.5f),
          cy_((static_cast<float>(top) + static_cast<float>(bottom)) * 0.5f),
          size_(static_cast<float>(size)),
          inner_(size_ * (1.0f - feather)),
          // The outer edge less the inner one.
          span_((size_ * feather + inner_) - inner_) {
        // Fills the base's colour table, which has no values before this call. It may rebuild the
        // ramp inside the caller's list, and the list is not used after construction.
        BuildFlareRampColours(colours, ramp_);
        // With no drawing or blurring to wait for, the lay area is fixed here, which also adds it
        // to the canvas's drawn rectangle as soon as the part is made.
        LayOver(WorkingBox(cx_ - size_, cx_ + size_, cy_ - size_, cy_ + size_, canvas.width, canvas.height));
    }
    // Without a blur each pixel's coverage is its own: it is worked out as the pixel is laid.
    void Lay(int32_t y) const override {
        // A pixel's colour is asked for right after its coverage: both take the distance found for it.
        float d = 0.0f;
        LayRow(
            y,
            [&](int32_t x, int32_t y) {
                d = DistanceTo(cx_, cy_, x, y);
                return uint32_t(TruncToByte(FlareGlowValue(d, inner_, span_) * 255.0f));
            },
            [&](int32_t, int32_t) {
                // With size 64, distance 32 takes entry 128. From 255/256 of the size outwards the
                // last entry is used.
                const float k = 256.0f * d / size_;
                return k < 255.0f ? TruncToInt32(k) : 255;
            });
    }

private:
    // Members are initialised in this order, and inner_ is computed from size_, and span_ from
    // both.
    float cx_, cy_, size_, inner_, span_;
};

// A band of constant opacity whose coverage and colour index are blurred separately. Small rings
// do this in two jobs, larger ones in row bands followed by two blurs; both ways end in the same
// Finish and Lay.
class RingPart : public FlarePart {
public:
    RingPart(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top, int32_t right,
             int32_t bottom, VoColorPosList& colours, int32_t radius, float size, float softness,
             float opacity, bool maskInside)
        : FlarePart(canvas, mask, maskInside),
          cx_((static_cast<float>(left) + static_cast<float>(right)) * 0.5f),
          cy_((static_cast<float>(top) + static_cast<float>(bottom)) * 0.5f),
          outer_(static_cast<float>(radius) + size),
          inner_(outer_ - size),
          size_(size),
          opacity_(opacity),
          blur_(softness * 0.5f + 2.0f),
          box_(Box(canvas, cx_, cy_, radius, size, softness)),
          coverage_(Window(canvas, box_, blur_)),
          index_(coverage_.window) {
        BuildFlareRampColours(colours, ramp_);
        drawn_ = box_;
        // Pixels of the box outside the window cannot reach the picture through the blur, and the
        // work images have no storage for them.
        drawn_.IntersectWith(coverage_.window);
        // A small ring's two images are each drawn and blurred whole as a job of the drawing loop, which
        // spares a loop for their blurs; a large one's are drawn in bands and blurred in bands of their own.
        constexpr int64_t kWholePixels = 1 << 16;
        // An empty area also counts as whole: its jobs then loop over no rows and their blurs
        // return at once. Radius 50, size 20 and softness 4 give a box of about 164 x 164 = 26896
        // pixels, drawn whole; radius 100 gives about 264 x 264 = 69696, drawn in bands.
        whole_ = drawn_.IsEmpty() ||
                 static_cast<int64_t>(drawn_.right - drawn_.left + 1) * (drawn_.bottom - drawn_.top + 1) <=
                     kWholePixels;
    }
    VoRect DrawArea() const override { return whole_ ? VoRect::kEmpty : drawn_; }
    void Draw(int32_t y0, int32_t y1) override { Paint(y0, y1, true, true); }
    int32_t Jobs() const override { return whole_ ? 2 : 0; }
    // Job 0 makes the coverage and job 1 the colour index. Each writes its own image only, so the
    // two can run at once, at the price of finding each distance twice.
    void Job(int32_t i) override {
        for (int32_t y = drawn_.top; y <= drawn_.bottom; ++y) {
            CheckRenderAbort();
            Paint(y, y + 1, i == 0, i == 1);
        }
        Blur(i);
    }
    int32_t Blurs() const override { return whole_ ? 0 : 2; }
    void Blur(int32_t i) override {
        FlareWork& work = i == 0 ? coverage_ : index_;
        // The blur works only around the written rectangle, so this must come first. It is set
        // here and not in Paint, whose bands may run at once and would all be changing it.
        work.written = drawn_;
        BlurFlareWork(work, blur_);
    }
    void Finish() override {
        // The box leaves room for the blur: with softness 10 it extends 24 pixels past the band,
        // while the blur of radius 7 carries at most 9. Clipping to the window matters because Lay
        // reads the work images with no bounds check.
        VoRect area = box_;
        area.IntersectWith(coverage_.window);
        LayOver(area);
    }
    void Lay(int32_t y) const override {
        LayRow(
            y, [&](int32_t x, int32_t y) { return uint32_t(coverage_.At(x, y)); },
            [&](int32_t x, int32_t y) { return static_cast<int32_t>(index_.At(x, y)); });
    }

private:
    void Paint(int32_t y0, int32_t y1, bool coverage, bool index) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = drawn_.left; x <= drawn_.right; ++x) {
                const float d = DistanceTo(cx_, cy_, x, y);
                if (coverage) coverage_.At(x, y) = FlareRingCoverage(d, inner_, outer_, opacity_);
                if (index) index_.At(x, y) = FlareRingColourIndex(d, inner_, outer_, size_);
            }
    }
    static VoRect Box(const FlareCanvas& canvas, float cx, float cy, int32_t radius, float size,
                      float softness) {
        const float pad = softness * 2.0f;
        const float reach = static_cast<float>(radius) + size + pad + 4.0f;
        return WorkingBox(cx - reach, cx + reach, cy - reach, cy + reach, canvas.width, canvas.height);
    }
    // Past the picture the band matters only as far as the blur carries it in.
    static VoRect Window(const FlareCanvas& canvas, const VoRect& box, float blur) {
        // The window holds the box and what its blur spreads to, but no more of the canvas than
        // can influence a shown pixel, so a large ring mostly off the picture needs little memory.
        const int32_t carry = FlareBlurReach(blur);
        VoRect window(box.left - carry, box.top - carry, box.right + carry, box.bottom + carry);
        window.IntersectWith(canvas.Needed(carry + 1));
        return window;
    }

    // The order of these members matters: inner_ is computed from outer_, coverage_ from box_ and
    // blur_, and index_ from the window of coverage_.
    float cx_, cy_, outer_, inner_, size_, opacity_, blur_;
    VoRect box_;
    FlareWork coverage_, index_;
    VoRect drawn_;
    bool whole_ = false;
};

}  // namespace

// The part keeps a reference to the canvas, so the canvas must outlive it. A canvas converted from
// an image in the call itself would be gone before the part is laid.
std::unique_ptr<FlarePart> FlareGlowPart(const FlareCanvas& canvas, const FlareMask& mask, int32_t left,
                                         int32_t top, int32_t right, int32_t bottom, VoColorPosList& colours,
                                         int32_t size, float feather, bool maskInside) {
    return std::make_unique<GlowPart>(canvas, mask, left, top, right, bottom, colours, size, feather,
                                      maskInside);
}

std::unique_ptr<FlarePart> FlareRingPart(const FlareCanvas& canvas, const FlareMask& mask, int32_t left,
                                         int32_t top, int32_t right, int32_t bottom, VoColorPosList& colours,
                                         int32_t radius, float size, float softness, float opacity,
                                         bool maskInside) {
    return std::make_unique<RingPart>(canvas, mask, left, top, right, bottom, colours, radius, size, softness,
                                      opacity, maskInside);
}

void DrawFlareGlow(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top, int32_t right,
                   int32_t bottom, VoColorPosList& colours, int32_t size, float feather, bool maskInside) {
    std::vector<std::unique_ptr<FlarePart>> parts;
    parts.push_back(
        FlareGlowPart(canvas, mask, left, top, right, bottom, colours, size, feather, maskInside));
    LayFlareParts(canvas, parts);
}

void DrawFlareRing(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top, int32_t right,
                   int32_t bottom, VoColorPosList& colours, int32_t radius, float size, float softness,
                   float opacity, bool maskInside) {
    std::vector<std::unique_ptr<FlarePart>> parts;
    parts.push_back(FlareRingPart(canvas, mask, left, top, right, bottom, colours, radius, size, softness,
                                  opacity, maskInside));
    LayFlareParts(canvas, parts);
}
