// A one-byte mask that painted strokes keep an effect's light (or darkening) off: "UnDe" strokes erase
// protection, strokes of any other type add it. The effect keeps the mask between renders and repaints
// it from its stroke list at each render; the panel paints live segments into it meanwhile.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/geometry/VoPoint.h"

#include "platform/VoSmartPtr.h"
#include "render/brush/VoStreamableBrushStroke.h"

class VoBrush;
class VoImage;

class VoProtectMask {
public:
    static constexpr VoID kEraseType = FourCC("UnDe");
    static constexpr VoID kProtectType = FourCC("Dept");

    VoProtectMask() = default;
    // A copy shares the mask, which the other may paint into: its first repaint clears it.
    VoProtectMask(const VoProtectMask& other) : mask_(other.mask_) {}
    VoProtectMask& operator=(const VoProtectMask& other) {
        mask_ = other.mask_;
        blank_ = false;
        return *this;
    }

    // Creates the mask cleared when it is missing (sizes below 1 count as 1), or grows it to at least
    // width x height with the new area 0. A mask is never shrunk.
    void Ensure(int32_t width, int32_t height);
    // Clears the mask and paints every stroke into it, in list order; nothing without a mask.
    void Repaint(const VoStreamableBrushStrokes& strokes);
    // The same, each stroke painted whole (PaintWholeStrokes).
    void RepaintWhole(const VoStreamableBrushStrokes& strokes);
    void Drop() { mask_ = nullptr; }

    VoImage* Get() const {
        blank_ = false;
        return mask_.Get();
    }
    const VoSmartPtr<VoImage>& Image() const {
        blank_ = false;
        return mask_;
    }
    explicit operator bool() const { return mask_.Get() != nullptr; }

private:
    VoSmartPtr<VoImage> mask_;
    // Every byte 0 and the mask handed to no one since: a repaint need not clear it (a fresh mask's
    // first clear would cost as much as the kernel's zeroing of its pages).
    mutable std::atomic<bool> blank_{false};
};

// Paints the strokes into any one-byte mask: each through a fresh brush set from the stroke, one dab for
// a single point, else brush segments from point to point (the last one ending the stroke), all with the
// stroke's level as the strength.
void PaintProtectStrokes(VoImage& mask, const VoStreamableBrushStrokes& strokes);
// As PaintProtectStrokes, but each stroke whole: its points resampled at the brush spacing.
void PaintWholeStrokes(VoImage& mask, const VoStreamableBrushStrokes& strokes);

// A finished stroke as a panel records it: the brush's diameter, softness, opacity and spacing, the level
// and the points; "UnDe" when it erases protection, else "Dept".
VoStreamableBrushStroke MakeProtectStroke(const std::vector<VoPoint>& points, const VoBrush& brush,
                                          float level, bool erase);
