// The cast settings of one ellipse of the reverie caster: what kind of light the bright tones inside it
// give off, its colour, spread, direction and tonal range. The effect keeps one more as its panel
// settings.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "effects/reverie/ReverieCasterParameters.h"

class VoReverieCastData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoReverieCastData")

    // Cast kinds.
    static constexpr VoID kSoftSpread = reverie::kCastTypeSoftSpread.id;
    static constexpr VoID kFeedingSmear = reverie::kCastTypeSmear.id;
    static constexpr VoID kCutOut = reverie::kCastTypeCutOut.id;
    static constexpr VoID kSmearUnderLight = reverie::kCastTypeDirectional.id;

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

    VoIDMember CastType{this, reverie::kCastType.key, reverie::kCastType.value};
    VoStreamingRgba64 CastColor{this, reverie::kCastColor.key, reverie::kCastColor.value};
    VoMemberTemplate<float> BlurAmount{this, reverie::kBlurAmount.key, reverie::kBlurAmount.value};
    VoMemberTemplate<float> Blend{this, reverie::kBlend.key, reverie::kBlend.value};
    VoMemberTemplate<float> Ghosting{this, reverie::kGhosting.key, reverie::kGhosting.value};
    VoStreamingRgba64 TintColor{this, reverie::kTintColor.key, reverie::kTintColor.value};
    VoMemberTemplate<float> TintOpacity{this, reverie::kTintOpacity.key, reverie::kTintOpacity.value};
    VoMemberTemplate<float> DirectionalSoftness{this, reverie::kDirectionalSoftness.key,
                                                reverie::kDirectionalSoftness.value};
    VoMemberTemplate<float> TonalRange{this, reverie::kTonalRange.key, reverie::kTonalRange.value};
    VoMemberTemplate<float> Angle{this, reverie::kAngle.key, reverie::kAngle.value};
    VoMemberTemplate<float> SoftenCast{this, reverie::kSoftenCast.key, reverie::kSoftenCast.value};

private:
    void CopyValues(const VoReverieCastData& other);
};
