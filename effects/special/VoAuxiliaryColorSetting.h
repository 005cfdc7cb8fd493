// How a recorded rectangle stroke is applied: the colour (of which a mask takes the alpha) it fills with.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "effects/special/VoAuxiliaryBrushSetting.h"

class VoAuxiliaryColorSetting : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoAuxiliaryColorSetting")

    VoAuxiliaryColorSetting() = default;
    VoAuxiliaryColorSetting(const VoAuxiliaryColorSetting& other);

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Another kind of record changes nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;
    virtual void SetColor(const PxRgba64& colour) { Color = colour; }

    VoStreamingRgba64 Color{this, "Color", kOpaqueWhite64};
};
