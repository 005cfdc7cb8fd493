/*
 * Paints lists of brush strokes into a one-byte mask and turns a finished stroke into a record
 * such a list can hold. Ensure has to come before either repaint, since both do nothing without a
 * mask. A repaint clears the mask unless blank_ says it is still all 0, then hands it to the free
 * painting functions, which build a fresh brush for each stroke that has points. Strokes go over
 * one another, so an erasing stroke acts only on protection painted earlier in the list.
 */
#include "effects/shared/VoProtectMask.h"

#include <algorithm>
#include <vector>

#include "image/core/VoTypedImage.h"
#include "render/brush/BrushPainting.h"
#include "render/brush/VoBrush.h"

namespace {

constexpr PxRgba64 kProtect{65535, 65535, 65535, 65535};

VoFPoint2d AsFloat(const VoDPoint2d& p) {
    return VoFPoint2d(static_cast<float>(p.x), static_cast<float>(p.y));
}

}  // namespace

void VoProtectMask::Ensure(int32_t width, int32_t height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!mask_) {
        mask_ = VoSmartPtr<VoImage>(new VoTypedImage<PxAlphaByte>(width, height));
        blank_ = true;
        return;
    }
    // Each side grows by itself: a 100 x 50 mask asked for 80 x 60 becomes 100 x 60. blank_ stays
    // as it was, since the added area is 0.
    if (mask_->GetWidth() >= width && mask_->GetHeight() >= height) return;
    mask_->Resize(std::max(width, mask_->GetWidth()), std::max(height, mask_->GetHeight()), true, 0, nullptr);
}

// Not blank while it paints: a render cancelled half-way leaves the next one a clear first.
void VoProtectMask::Repaint(const VoStreamableBrushStrokes& strokes) {
    if (!mask_) return;
    if (!blank_) mask_->Clear();
    blank_ = false;
    PaintProtectStrokes(*mask_, strokes);
    // Only an empty list leaves the mask blank. Strokes that all lack points still count as
    // painted, which costs no more than a needless clear at the next repaint.
    blank_ = strokes.empty();
}

void VoProtectMask::RepaintWhole(const VoStreamableBrushStrokes& strokes) {
    if (!mask_) return;
    if (!blank_) mask_->Clear();
    blank_ = false;
    PaintWholeStrokes(*mask_, strokes);
    blank_ = strokes.empty();
}

void PaintProtectStrokes(VoImage& mask, const VoStreamableBrushStrokes& strokes) {
    for (const VoStreamableBrushStroke& stroke : strokes) {
        const auto& points = stroke.Points.Get();
        if (points.empty()) continue;
        VoSmartPtr<VoBrush> brush(new VoBrush());
        stroke.ApplyToBrush(*brush);
        brush->BuildTip();
        const PxRgba64 colour = stroke.Type.Get() == VoProtectMask::kEraseType ? kBrushEraseColour : kProtect;
        // The level is the dab's strength; the pressures stay 0 so the tip keeps its full size.
        const float level = stroke.Level.Get();
        std::vector<VoFPoint2d> path;
        path.reserve(points.size());
        for (const VoDPoint2d& p : points)
            path.push_back(AsFloat(p));
        VoRect dirty = VoRect::kEmpty;
        PaintBrushPath(mask, path, colour, *brush, level, dirty);
    }
}

void PaintWholeStrokes(VoImage& mask, const VoStreamableBrushStrokes& strokes) {
    for (const VoStreamableBrushStroke& stroke : strokes) {
        if (stroke.Points.Get().empty()) continue;
        VoSmartPtr<VoBrush> brush(new VoBrush());
        stroke.ApplyToBrush(*brush);
        brush->BuildTip();
        const PxRgba64 colour = stroke.Type.Get() == VoProtectMask::kEraseType ? kBrushEraseColour : kProtect;
        VoRect dirty = VoRect::kEmpty;
        // The points go over as the stroke holds them, where PaintProtectStrokes first narrows
        // them to a float path.
        PaintStrokeIntoMask(mask, stroke.Points.Get(), colour, *brush, stroke.Level.Get(), dirty);
    }
}

VoStreamableBrushStroke MakeProtectStroke(const std::vector<VoPoint>& points, const VoBrush& brush,
                                          float level, bool erase) {
    VoStreamableBrushStroke stroke;
    stroke.SetFromBrush(brush);
    // Set after SetFromBrush, so the level and type given here stand whatever it stored.
    stroke.Level.Set(level);
    stroke.Type.Set(erase ? VoProtectMask::kEraseType : VoProtectMask::kProtectType);
    stroke.SetPoints(points);
    return stroke;
}
