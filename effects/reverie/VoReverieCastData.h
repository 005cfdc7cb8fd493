// The cast settings of one ellipse of the reverie caster: what kind of light the bright tones inside it
// give off, its colour, spread, direction and tonal range. The effect keeps one more as its panel
// settings.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoMemberTemplates.h"

class VoReverieCastData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoReverieCastData")

    // Cast kinds.
    static constexpr VoID kSoftSpread = 16;
    static constexpr VoID kFeedingSmear = 17;
    static constexpr VoID kCutOut = 18;
    static constexpr VoID kSmearUnderLight = 19;

    VoReverieCastData() = default;
    // A record of its own with the other's eleven values.
    VoReverieCastData(const VoReverieCastData& other) : VoAuxiliaryData(other) { CopyValues(other); }
    VoReverieCastData& operator=(const VoReverieCastData& other) {
        if (this != &other) CopyValues(other);
        return *this;
    }

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // The eleven values of another cast record; another kind copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;
    VoSmartPtr<VoReverieCastData> Duplicate() const;
    bool IsDirectional() const {
        return CastType.Get() == kFeedingSmear || CastType.Get() == kSmearUnderLight;
    }

    VoIDMember CastType{this, "CastType", kSoftSpread};
    VoStreamingRgba64 CastColor{this, "CastColor", PxRgba64(65535, 65535, 65535, 65535)};
    VoMemberTemplate<float> BlurAmount{this, "BlurAmount", 10.0f};
    VoMemberTemplate<float> Blend{this, "Blend", 70.0f};
    VoMemberTemplate<float> Ghosting{this, "Ghosting", 0.0f};
    VoStreamingRgba64 TintColor{this, "TintColor", PxRgba64(65535, 0, 0, 65535)};
    VoMemberTemplate<float> TintOpacity{this, "TintOpacity", 25.0f};
    VoMemberTemplate<float> DirectionalSoftness{this, "DirectionalSoftness", 1.0f};
    VoMemberTemplate<float> TonalRange{this, "TonalRange", 5.0f};
    VoMemberTemplate<float> Angle{this, "Angle", 0.0f};
    VoMemberTemplate<float> SoftenCast{this, "SoftenCast", 0.0f};

private:
    void CopyValues(const VoReverieCastData& other);
};
