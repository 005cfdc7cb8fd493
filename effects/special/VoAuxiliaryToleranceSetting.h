// How a recorded magic-wand or lasso stroke is applied: the colour it marks with and a tolerance (the
// wand's colour tolerance, the lasso's edge softness).
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "effects/special/VoAuxiliaryBrushSetting.h"

class VoAuxiliaryToleranceSetting : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoAuxiliaryToleranceSetting")

    VoAuxiliaryToleranceSetting() = default;
    VoAuxiliaryToleranceSetting(const VoAuxiliaryToleranceSetting& other);

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Another kind of record changes nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;
    virtual void SetColor(const PxRgba64& colour) { Color = colour; }
    virtual void SetTolerance(float tolerance) { Tolerance = tolerance; }

    VoStreamingRgba64 Color{this, "Color", kOpaqueWhite64};
    VoMemberTemplate<float> Tolerance{this, "Tolerance", 20.0f};
};
