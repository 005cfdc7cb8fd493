// How a recorded selection stroke painted with a brush is applied: the brush's four settings, a
// strength and the colour it paints with.
#pragma once

#include "core/pixels/PxRgba64.h"
#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoMemberTemplates.h"

inline constexpr PxRgba64 kOpaqueWhite64{65535, 65535, 65535, 65535};

class VoAuxiliaryBrushSetting : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoAuxiliaryBrushSetting")

    VoAuxiliaryBrushSetting() = default;
    VoAuxiliaryBrushSetting(const VoAuxiliaryBrushSetting& other);

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Another kind of record changes nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;
    // Diameter and Spacing follow the larger of the two axis ratios (VoDPoint2d::UniformFactor); the mode
    // plays no part.
    void Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode) override;
    virtual void SetColor(const PxRgba64& colour) { Color = colour; }

    VoMemberTemplate<float> Diameter{this, "Diameter", 20.0f};
    VoMemberTemplate<float> Softness{this, "Softness", 0.5f};
    VoMemberTemplate<float> Opacity{this, "Opacity", 1.0f};
    VoMemberTemplate<float> Spacing{this, "Spacing", 0.25f};
    VoMemberTemplate<float> Strength{this, "Strength", 1.0f};
    VoStreamingRgba64 Color{this, "Color", kOpaqueWhite64};
};
