// What the flare part routines share: a ramp sampled to 256 byte colours, the blur of a work image
// limited to where it can change anything, and the composite of ramp colours over the canvas through a
// coverage image.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/geometry/VoRect.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "render/color/VoColorPosList.h"
#include "render/flare/FlareCanvas.h"

struct FlareRampColours {
    PxRgbaBytes entry[256];
};

// The list's ramp as BuildRamp makes it at n entries and sharpness 1, kept for the last few lists of
// stops, so that renders of unchanged ramps make none. Null where the ramp would depend on what the
// list's ramp held before (fewer than two stops, or stops that leave entries unwritten).
std::shared_ptr<const std::vector<PxRgba64>> KeptFlareRamp(const VoColorPosList& list, unsigned n);

// The list's ramp at 256 entries, sharpness 1 (rebuilt in the list unless kept), with red, green and
// blue of each entry as bytes (the ramp's alpha is not used).
void BuildFlareRampColours(VoColorPosList& colours, FlareRampColours& out);

// smoothstep(f) = f f (3 - 2 f), no clamping.
inline float FlareSmoothstep(float f) {
    return f * f * (3.0f - 2.0f * f);
}

// Box-blurs a work image whose non-zero pixels all lie in area: only area grown by the blur's reach is
// blurred, which gives the same bytes as blurring the whole image. area grows by that reach (clipped to
// the image). An empty area blurs nothing.
void BlurFlareWorkImage(VoTypedImageAlphaByte& image, VoRect& area, float radius);
// The same on a work image over a window of the canvas; its written rectangle grows by the reach.
void BlurFlareWork(FlareWork& work, float radius);
// How far BlurFlareWorkImage carries a pixel at the radius (limited, so that sums of reaches stay far
// inside 32 bits).
int32_t FlareBlurReach(float radius);

// Grows an inclusive rectangle to take in (x, y); an empty one becomes that pixel.
inline void IncludeFlarePixel(VoRect& area, int32_t x, int32_t y) {
    if (area.IsEmpty()) {
        area = VoRect(x, y, x, y);
        return;
    }
    area.left = std::min(area.left, x);
    area.top = std::min(area.top, y);
    area.right = std::max(area.right, x);
    area.bottom = std::max(area.bottom, y);
}

// Rows a band of a part's pixels takes: few, as every pixel takes a root or reads its coverage, index
// and colour.
inline constexpr int32_t kFlareRowBand = 8;

// One row of a part's composite, columns left .. right of canvas row y (inside what the picture shows):
// for each pixel whose coverage a = coverageOf(x, y) (0 .. 255) and mask value m (255 unless useMask) are
// both non-zero, the ramp entry indexOf(x, y) in red, green and blue with alpha a m / 255 blends over the
// picture pixel. indexOf is asked for a pixel only right after coverageOf.
template <class CoverageOf, class IndexOf>
void LayFlareRampRow(const FlareCanvas& canvas, const FlareMask& mask, bool useMask,
                     const FlareRampColours& ramp, int32_t y, int32_t left, int32_t right,
                     CoverageOf&& coverageOf, IndexOf&& indexOf) {
    VoImage& picture = canvas.picture;
    // A plain four-byte picture is read and written in place.
    auto* plain = typeid(picture) == typeid(VoTypedImageRgbaBytes)
                      ? static_cast<VoTypedImageRgbaBytes*>(&picture)
                      : nullptr;
    const VoPoint at = canvas.at;
    for (int32_t x = left; x <= right; ++x) {
        const uint32_t a = coverageOf(x, y);
        if (a == 0) continue;
        uint32_t m = 255;
        if (useMask) {
            m = mask.At(x, y);
            if (m == 0) continue;
        }
        const int32_t k = indexOf(x, y);
        PxRgbaBytes source = ramp.entry[k < 0 ? 0 : (k > 255 ? 255 : k)];
        source.a = static_cast<uint8_t>(a * m / 255);
        PxRgbaBytes p;
        if (plain)
            p = plain->PixelAt(x - at.x, y - at.y);
        else
            picture.GetPixelRgbaBytes(&p, x - at.x, y - at.y);
        p.BlendOver(source);
        if (plain)
            plain->StorePixel(x - at.x, y - at.y, p);
        else
            picture.SetPixelRgbaBytes(&p, x - at.x, y - at.y);
    }
}

// A part of a flare laid over the canvas through its ramp. Its work images are drawn in bands of rows
// (Draw, any order), blurred (each blur on its own, any order), finished, and then laid a row at a time
// (Lay, rows in any order, the parts of one flare in their order on each row). Split so that the parts of
// a flare share one loop for each stage: a loop of their own for each small part left most cores
// waiting for the next.
class FlarePart {
public:
    FlarePart(const FlareCanvas& canvas, const FlareMask& mask, bool maskInside)
        : canvas_(canvas), mask_(mask), useMask_(maskInside && mask.Present()) {}
    virtual ~FlarePart() = default;

    // The canvas rows the work images are drawn over (empty: none).
    virtual VoRect DrawArea() const { return VoRect::kEmpty; }
    // Draws the work images' rows y0 .. y1 - 1 (within DrawArea), in bands of DrawRows rows that may run
    // at once.
    virtual void Draw(int32_t /*y0*/, int32_t /*y1*/) {}
    virtual int32_t DrawRows() const { return kFlareRowBand; }
    // Whether Draw writes the picture (the rows it is given are taken from the canvas's source first).
    virtual bool DrawsOnPicture() const { return false; }
    // Work of the part's own that runs in the drawing loop as one piece each (a small work image drawn
    // and blurred whole, or steps that must keep their order), beside the bands; they may run at once.
    virtual int32_t Jobs() const { return 0; }
    virtual void Job(int32_t /*i*/) {}
    // The blurs of the drawn work images, each of its own image: they may run at once.
    virtual int32_t Blurs() const { return 0; }
    virtual void Blur(int32_t /*i*/) {}
    // Once drawn and blurred: sets where the part lays its colours.
    virtual void Finish() {}
    // The canvas pixels the part may change, within what the picture shows.
    const VoRect& LayArea() const { return lay_; }
    // Lays row y of LayArea over the picture.
    virtual void Lay(int32_t y) const = 0;

protected:
    // Lays the part's colours over area, clipped to what the picture shows.
    void LayOver(VoRect area) {
        area.IntersectWith(canvas_.Shown());
        lay_ = area;
        if (!lay_.IsEmpty()) canvas_.Drew(lay_);
    }
    template <class CoverageOf, class IndexOf>
    void LayRow(int32_t y, CoverageOf&& coverageOf, IndexOf&& indexOf) const {
        LayFlareRampRow(canvas_, mask_, useMask_, ramp_, y, lay_.left, lay_.right, coverageOf, indexOf);
    }

    const FlareCanvas& canvas_;
    FlareMask mask_;
    bool useMask_;
    FlareRampColours ramp_;
    VoRect lay_ = VoRect::kEmpty;
};

// Draws, blurs, finishes and lays the parts, in their order on every pixel: one loop over the jobs and
// bands the parts draw, one over their blurs and one over the rows they lay, on all cores. The calling thread
// checks for an abort once for every row of the drawing and laying loops.
// The canvas's untaken pixels are copied in the drawing loop, in the bands of the part that draws on the
// picture and in bands of their own beyond its rows.
void LayFlareParts(const FlareCanvas& canvas, const std::vector<std::unique_ptr<FlarePart>>& parts);
