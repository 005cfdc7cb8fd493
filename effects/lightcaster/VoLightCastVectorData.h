// The settings of one light vector of the light caster, and of one fade segment. Each vector and segment
// holds its own record in "AuxData"; the light caster keeps one more of each as the panel settings.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "effects/lightcaster/LightCasterParameters.h"
#include "image/core/VoImage.h"
#include "render/color/VoColorPosList.h"

class VoLightCastVectorData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoLightCastVectorData")

    // How the colour ramp is indexed.
    static constexpr VoID kMixAcrossFan = light_caster::kColorMixTypeAcrossTheFan.id;
    static constexpr VoID kMixAlongBeam = light_caster::kColorMixTypeAlongTheBeam.id;
    static constexpr VoID kSingleColour = light_caster::kColorMixTypeOneColour.id;
    // Smoke noise kinds.
    static constexpr VoID kPowerSmoke = light_caster::kSmokeStylePower.id;
    static constexpr VoID kContrastSmoke = light_caster::kSmokeStyleContrast.id;
    static constexpr VoID kStreakSmoke = light_caster::kSmokeStyleStreaks.id;

    // White at 0, red at 50, white at 100.
    VoLightCastVectorData();
    VoLightCastVectorData(const VoLightCastVectorData& other);
    VoLightCastVectorData& operator=(const VoLightCastVectorData& other);

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Every value, the texture and the stops with their ramp; another kind copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;
    VoSmartPtr<VoLightCastVectorData> Duplicate() const;

    VoIDMember ComposeType{this, "ComposeType", 506};
    VoIDMember ColorMixType{this, light_caster::kColorMixType.key, light_caster::kColorMixType.value};
    VoIDMember SmokeStyle{this, light_caster::kSmokeStyle.key, light_caster::kSmokeStyle.value};
    VoMemberTemplate<float> SmokeStrength{this, light_caster::kSmokeStrength.key,
                                          light_caster::kSmokeStrength.value};
    VoMemberTemplate<float> SmokeDensity{this, light_caster::kSmokeDensity.key,
                                         light_caster::kSmokeDensity.value};
    VoMemberTemplate<float> SmokeVariation{this, light_caster::kSmokeVariation.key,
                                           light_caster::kSmokeVariation.value};
    VoStreamingRgba64 CastColor{this, light_caster::kCastColor.key, light_caster::kCastColor.value};
    VoMemberTemplate<float> Distance{this, light_caster::kDistance.key, light_caster::kDistance.value};
    VoMemberTemplate<float> Spread{this, light_caster::kSpread.key, light_caster::kSpread.value};
    VoMemberTemplate<float> Fade{this, light_caster::kFade.key, light_caster::kFade.value};
    VoMemberTemplate<float> Softness{this, light_caster::kSoftness.key, light_caster::kSoftness.value};
    VoMemberTemplate<float> InnerGlow{this, light_caster::kInnerGlow.key, light_caster::kInnerGlow.value};
    VoMemberTemplate<VoString> LCTexturePath{this, "LCTexturePath", VoString()};
    VoMemberTemplate<VoString> LastTexture{this, "LastTexture", VoString()};
    VoColorPosListMember Colors{this, "Colors"};
    VoMemberTemplate<float> ColorOpacity{this, light_caster::kColorOpacity.key,
                                         light_caster::kColorOpacity.value};
    VoIDMember DarkenType{this, "DarkenType", 1117};

    // The loaded beam texture; shared by copies, never streamed.
    VoSmartPtr<VoImage> texture;

private:
    void CopyValues(const VoLightCastVectorData& other);
};

class VoLightCastVectorFadeData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoLightCastVectorFadeData")

    VoLightCastVectorFadeData() = default;
    VoLightCastVectorFadeData(const VoLightCastVectorFadeData& other) : VoAuxiliaryData(other) {
        Fade.Set(other.Fade.Get());
    }
    VoLightCastVectorFadeData& operator=(const VoLightCastVectorFadeData& other) {
        Fade.Set(other.Fade.Get());
        return *this;
    }

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    void CopyFrom(const VoAuxiliaryData& other) override;
    VoSmartPtr<VoLightCastVectorFadeData> Duplicate() const;

    // Percent by which a beam crossing the segment is weakened.
    VoMemberTemplate<float> Fade{this, light_caster::kSegmentFade.key, light_caster::kSegmentFade.value};
};
