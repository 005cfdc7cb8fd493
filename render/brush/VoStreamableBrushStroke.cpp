/*
 * Captures, restores and rescales the data of a recorded stroke. SetFromBrush and SetPoints fill
 * it while ApplyToBrush hands the settings back to a brush. Rescale adapts both path and diameter
 * to a new picture size, and the list version does so for each stroke it holds.
 */
#include "render/brush/VoStreamableBrushStroke.h"

#include "core/registry/ClassRegistry.h"
#include "render/brush/VoBrush.h"

VO_REGISTER_CLASS(VoStreamableBrushStroke);

// The base is built afresh rather than copied, since the members are constructed with a pointer to
// their own stroke.
VoStreamableBrushStroke::VoStreamableBrushStroke(const VoStreamableBrushStroke& other) : VoSleekStreaming() {
    CopyValuesFrom(other);
}

VoStreamableBrushStroke& VoStreamableBrushStroke::operator=(const VoStreamableBrushStroke& other) {
    if (this != &other) CopyValuesFrom(other);
    return *this;
}

// Copies values one by one, leaving each member tied to its own stroke. Both copy operations rely
// on this list, so a new member must be added here or copies will lose it.
void VoStreamableBrushStroke::CopyValuesFrom(const VoStreamableBrushStroke& o) {
    BrushColor.Set(o.BrushColor.Get());
    SecondaryBrushColor.Set(o.SecondaryBrushColor.Get());
    Diameter.Set(o.Diameter.Get());
    Softness.Set(o.Softness.Get());
    Opacity.Set(o.Opacity.Get());
    Spacing.Set(o.Spacing.Get());
    StrokeSizeVariation.Set(o.StrokeSizeVariation.Get());
    StrokeRotationVariation.Set(o.StrokeRotationVariation.Get());
    StrokeOpacityVariation.Set(o.StrokeOpacityVariation.Get());
    StrokeBrushImagePath.Set(o.StrokeBrushImagePath.Get());
    StrokeBrushStyle.Set(o.StrokeBrushStyle.Get());
    Level.Set(o.Level.Get());
    Type.Set(o.Type.Get());
    ID.Set(o.ID.Get());
    Points.Get() = o.Points.Get();
}

void VoStreamableBrushStroke::SetFromBrush(const VoBrush& brush) {
    Diameter.Set(brush.GetDiameter());
    Softness.Set(brush.GetSoftness());
    Opacity.Set(brush.GetOpacity());
    Spacing.Set(brush.GetSpacing());
}

// A value that a setter ignores leaves the brush's previous one in place, so the result can depend
// on the brush passed in.
void VoStreamableBrushStroke::ApplyToBrush(VoBrush& brush) const {
    brush.SetDiameter(Diameter.Get());
    brush.SetSoftness(Softness.Get());
    brush.SetOpacity(Opacity.Get());
    brush.SetSpacing(Spacing.Get());
}

void VoStreamableBrushStroke::SetPoints(const std::vector<VoPoint>& points) {
    Points.Get() = VoDPoint2dList::ConstructFromPoints(points);
}

void VoStreamableBrushStroke::Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode) {
    for (VoDPoint2d& p : Points.Get())
        p.ScaleToFit(newSize, oldSize, static_cast<char>(mode));
    // 'C' scales as 'N' does and then centres; the diameter takes the scale alone.
    VoDPoint2d d(Diameter.Get(), Diameter.Get());
    d.ScaleToFit(newSize, oldSize, mode == 'C' ? 'N' : static_cast<char>(mode));
    // Only the x result is kept, so the horizontal scaling decides the new diameter.
    Diameter.Set(static_cast<float>(d.x));
}

void VoStreamableBrushStrokes::Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode) {
    for (VoStreamableBrushStroke& stroke : *this)
        stroke.Rescale(newSize, oldSize, mode);
}
