// One painted stroke as the effects record it: the brush settings at the time of painting, colours,
// variation and style settings, a level, a paint-or-erase type, an id and the path in picture pixels.
// Effects keep lists of them as streamed members and replay each through a fresh brush.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoDPoint2dList.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"

class VoBrush;

class VoStreamableBrushStroke : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoStreamableBrushStroke")

    VoStreamableBrushStroke() = default;
    // Every member starts at its default, then takes the source's value.
    VoStreamableBrushStroke(const VoStreamableBrushStroke& other);
    VoStreamableBrushStroke& operator=(const VoStreamableBrushStroke& other);

    // Diameter, Softness, Opacity and Spacing from the brush.
    void SetFromBrush(const VoBrush& brush);
    // The four settings into the brush through its setters (an opacity outside 0..1 is not taken).
    void ApplyToBrush(VoBrush& brush) const;
    void SetPoints(const std::vector<VoPoint>& points);
    // Follows a change of the picture size: the points map by the mode; the diameter by the same
    // scale, never by the centring offset of mode 'C' (a diameter is not a position).
    virtual void Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode);

    VoStreamingRgba64 BrushColor{this, "BrushColor", PxRgba64(0, 0, 0, 65535)};
    VoStreamingRgba64 SecondaryBrushColor{this, "SecondaryBrushColor", PxRgba64(0, 0, 0, 65535)};
    VoMemberTemplate<float> Diameter{this, "Diameter", 50.0f};
    VoMemberTemplate<float> Softness{this, "Softness", 0.5f};
    VoMemberTemplate<float> Opacity{this, "Opacity", 1.0f};
    VoMemberTemplate<float> Spacing{this, "Spacing", 0.25f};
    VoMemberTemplate<float> StrokeSizeVariation{this, "StrokeSizeVariation", 0.0f};
    VoMemberTemplate<float> StrokeRotationVariation{this, "StrokeRotationVariation", 0.0f};
    VoMemberTemplate<float> StrokeOpacityVariation{this, "StrokeOpacityVariation", 0.0f};
    VoMemberTemplate<VoString> StrokeBrushImagePath{this, "StrokeBrushImagePath", VoString()};
    VoInt32Member StrokeBrushStyle{this, "StrokeBrushStyle", 1};
    // The stroke's strength, passed to the painters.
    VoMemberTemplate<float> Level{this, "Level", 50.0f};
    VoIDMember Type{this, "Type", 0};
    VoIDMember ID{this, "ID", 0};
    VoStreamingFieldList<VoDPoint2dList, VoDPoint2d> Points{this, "Points"};

private:
    void CopyValuesFrom(const VoStreamableBrushStroke& other);
};

class VoStreamableBrushStrokes : public std::vector<VoStreamableBrushStroke> {
public:
    using std::vector<VoStreamableBrushStroke>::vector;
    void Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode);
};

// The effects' stroke-list member ("Strokes", "ProtectStrokes" ...).
using VoStreamableBrushStrokesMember =
    VoStreamingStructList<VoStreamableBrushStrokes, VoStreamableBrushStroke>;
