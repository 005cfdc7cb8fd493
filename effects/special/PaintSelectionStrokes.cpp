/*
 * Applies recorded selection strokes one after another to an 8-bit mask, so each stroke starts
 * from what the earlier ones left. Brush and rectangle strokes write straight into the mask. Wand
 * and lasso strokes first fill a cleared scratch mask and then blend the selection towards the
 * stroke colour's alpha by that coverage; grow and shrink strokes use the same blend with a moved
 * copy of the selection as the target. The loop at the end tests the setting's class and the
 * number of points before it calls a helper, so the helpers index their points unchecked.
 */
#include "effects/special/PaintSelectionStrokes.h"

#include <algorithm>
#include <cmath>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "document/render/VoRenderRequest.h"
#include "effects/special/VoAuxiliaryBrushSetting.h"
#include "effects/special/VoAuxiliaryColorSetting.h"
#include "effects/special/VoAuxiliaryToleranceSetting.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxNumeric.h"
#include "image/utilities/MaskRegions.h"
#include "render/brush/BrushPainting.h"
#include "render/brush/VoBrush.h"
#include "render/mask/RetractMask.h"
#include "core/numeric/VoTruncate.h"
#include "render/polygon/PolygonFills.h"

namespace {

// Has the size of the given mask because BlendMask walks the mask's own width and height and reads
// the scratch image at the same coordinates.
VoImagePtr ClearedMaskLike(const VoImage& mask) {
    VoImagePtr image(new VoTypedImageAlphaByte(mask.GetWidth(), mask.GetHeight()));
    image->Clear();
    return image;
}

// mask = mask blended towards `toward(x, y)` by `by(x, y)`; pixels of weight 0 are left alone.
template <class Toward, class By>
void BlendMask(VoImage& mask, Toward toward, By by) {
    const int32_t w = mask.GetWidth();
    // Bands of rows may run at the same time, so `toward` and `by` must only read what they share;
    // a pixel of the mask is written by the one band that owns its row.
    ParallelRows(0, mask.GetHeight(), w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint8_t m = by(x, y);
                if (m == 0) continue;
                PxAlphaByte v;
                mask.GetPixelByte(&v, x, y);
                // The weight trunc(m / 255 x 256) is m itself; at m = 255 it stays 255, short of
                // 256, so a full stroke over an empty mask gives 254 as stored selections expect.
                v.value = PxByteLerp(v.value, toward(x, y), m);
                mask.SetPixelByte(&v, x, y);
            }
    });
}

uint8_t ByteAt(const VoImage& image, int32_t x, int32_t y) {
    PxAlphaByte p;
    image.GetPixelByte(&p, x, y);
    return p.value;
}

// Blends the mask towards the colour's alpha byte by the filled coverage.
void BlendTowardsColour(VoImage& mask, const VoImage& filled, const PxRgba64& colour) {
    // One target byte serves the whole stroke: a colour of alpha 0 takes selection away, one of
    // alpha 255 adds to it.
    PxAlphaByte c;
    c.FromRgba64(colour);
    BlendMask(
        mask, [&](int32_t, int32_t) { return c.value; },
        [&](int32_t x, int32_t y) { return ByteAt(filled, x, y); });
}

// Strength is left out because it is no property of the tip: PaintBrushStroke hands it to the
// painter, while GrowOrShrink turns it into a distance. The tip is built last, once its four
// values are set.
void BuildBrush(VoBrush& brush, const VoAuxiliaryBrushSetting& s) {
    brush.SetDiameter(s.Diameter.Get());
    brush.SetSoftness(s.Softness.Get());
    brush.SetOpacity(s.Opacity.Get());
    brush.SetSpacing(s.Spacing.Get());
    brush.BuildTip();
}

VoFPoint2d Narrow(const VoDPoint2d& p) {
    return VoFPoint2d::ConstructFromDPoint2d(p);
}

void PaintBrushStroke(const VoDPoint2dList& points, const VoAuxiliaryBrushSetting& s, VoImage& mask) {
    VoSmartPtr<VoBrush> brush(new VoBrush());
    BuildBrush(*brush, s);
    VoRect dirty = VoRect::kEmpty;
    PaintStrokeIntoMask(mask, points, s.Color.Get(), *brush, s.Strength.Get(), dirty);
}

// The two points are opposite corners as the rectangle was dragged, not necessarily top-left first.
void FillRectangle(const VoDPoint2dList& points, const VoAuxiliaryColorSetting& s, VoImage& mask) {
    // Fractions are cut before the corners are sorted: a drag from (40.7, 12.2) to (10.9, 30.5)
    // gives the rectangle 10, 12, 40, 30. Points after the second are ignored.
    const int32_t x0 = TruncToInt32(points[0].x), y0 = TruncToInt32(points[0].y);
    const int32_t x1 = TruncToInt32(points[1].x), y1 = TruncToInt32(points[1].y);
    const VoRect r(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    mask.FillRect(r, s.Color.Get(), true, false, nullptr);
}

void MagicWand(const VoDPoint2dList& points, const VoAuxiliaryToleranceSetting& s, VoImage& mask,
               const VoImage* source) {
    if (!source) return;
    const int32_t t = TruncToInt32(s.Tolerance.Get());
    VoImagePtr filled = ClearedMaskLike(mask);
    // Only the first point counts, as the seed; the rest of a drag has no effect.
    const VoPoint seed(TruncToInt32(points[0].x), TruncToInt32(points[0].y));
    FillSimilarColor(*source, *filled, seed, t, t, t, t, 255, nullptr);
    BlendTowardsColour(mask, *filled, s.Color.Get());
}

void Lasso(const VoDPoint2dList& points, const VoAuxiliaryToleranceSetting& s, VoImage& mask, float scale) {
    VoImagePtr filled = ClearedMaskLike(mask);
    std::vector<VoDPoint2d> polygon(points.begin(), points.end());
    // Filled in opaque white so that the scratch mask holds pure coverage; the stroke's colour
    // enters in the blend below. Tolerance grows with the picture here: at scale 2 a setting of 8
    // is passed as 16.
    ScanFillPolygon(*filled, polygon, kOpaqueWhite64, scale * s.Tolerance.Get());
    BlendTowardsColour(mask, *filled, s.Color.Get());
}

void GrowOrShrink(const VoDPoint2dList& points, const VoAuxiliaryBrushSetting& s, VoImage& mask,
                  float scale) {
    VoSmartPtr<VoBrush> brush(new VoBrush());
    BuildBrush(*brush, s);
    VoImagePtr coverage = ClearedMaskLike(mask);
    VoRect dirty = VoRect::kEmpty;
    const PxRgba64 colour = s.Color.Get();
    // A single click becomes a segment from the point to itself; the loop over pairs starts at
    // index 1 and would paint nothing for it.
    if (points.size() == 1) {
        const VoFPoint2d p = Narrow(points[0]);
        PaintBrushSegment(*coverage, p, p, colour, *brush, true, 1.0f, dirty, 0, 0, nullptr, 0);
    } else {
        for (size_t i = 1; i < points.size(); ++i)
            PaintBrushSegment(*coverage, Narrow(points[i - 1]), Narrow(points[i]), colour, *brush,
                              i + 1 == points.size(), 1.0f, dirty, 0, 0, nullptr, 0);
    }
    const float d = s.Strength.Get();
    // The whole selection is moved in a copy, since the blend still needs the unmoved values in
    // the mask. Only where the brush passed does the moved version come through.
    VoImagePtr moved = ClearedMaskLike(mask);
    moved->CopyFrom(&mask);
    // The sign of the strength picks the direction and its size the distance: -6 at scale 2 gives
    // a distance of 6 with the flag false.
    RetractMaskGray8(moved.Get(), moved.Get(), std::fabs(d) * 0.5f * scale, d > 0.0f);
    BlendMask(
        mask, [&](int32_t x, int32_t y) { return ByteAt(*moved, x, y); },
        [&](int32_t x, int32_t y) { return ByteAt(*coverage, x, y); });
}

}  // namespace

void PaintSelectionStrokes(const VoStreamablePenStrokes& strokes, VoImage& mask, const VoImage* source,
                           float scale) {
    for (const VoStreamablePenStroke& stroke : strokes) {
        CheckRenderAbort();
        // Stepped for strokes that paint nothing as well, so a full run makes as many steps as
        // there are strokes.
        ProgressStep();
        const VoDPoint2dList& points = stroke.Points.Get();
        VoAuxiliaryData* aux = stroke.AuxData.Get().Get();
        switch (stroke.ID.Get()) {
            case kSelectionBrush:
                // A null setting fails the cast just as one of the wrong class does, so aux needs
                // no test of its own.
                if (auto* s = dynamic_cast<VoAuxiliaryBrushSetting*>(aux); s && !points.empty())
                    PaintBrushStroke(points, *s, mask);
                break;
            case kSelectionRectangle:
            // Changes the mask exactly as the plain rectangle does.
            case kSelectionRectangleNoRender:
                if (auto* s = dynamic_cast<VoAuxiliaryColorSetting*>(aux); s && points.size() >= 2)
                    FillRectangle(points, *s, mask);
                break;
            case kSelectionWand:
                if (auto* s = dynamic_cast<VoAuxiliaryToleranceSetting*>(aux); s && !points.empty())
                    MagicWand(points, *s, mask, source);
                break;
            case kSelectionLasso:
                // Fewer than three points enclose no area.
                if (auto* s = dynamic_cast<VoAuxiliaryToleranceSetting*>(aux); s && points.size() > 2)
                    Lasso(points, *s, mask, scale);
                break;
            // Needs neither setting nor points, so it runs even when aux is null.
            case kSelectionInvert:
                mask.Invert();
                break;
            case kSelectionGrowShrink:
                if (auto* s = dynamic_cast<VoAuxiliaryBrushSetting*>(aux); s && !points.empty())
                    GrowOrShrink(points, *s, mask, scale);
                break;
            default:
                break;
        }
    }
}
