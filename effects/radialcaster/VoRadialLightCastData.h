// The settings of one ellipse of the radial light caster (its cast record) and of one fade segment. Each
// ellipse and segment holds its own record in "AuxData"; the effect keeps one more of each, the current
// records the panel shows.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "document/layers/VoStreamingLayer.h"
#include "effects/radialcaster/RadialLightCasterParameters.h"
#include "image/core/VoImage.h"
#include "render/color/VoColorPosList.h"

class VoRadialLightCastData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoRadialLightCastData")

    // How the colour ramp is indexed: by the angle round the centre, by the elliptical distance, or
    // not at all (the first colour; also any other code).
    static constexpr VoID kMixByAngle = radial::kColorMixTypeAcrossTheFan.id;
    static constexpr VoID kMixByDistance = radial::kColorMixTypeAlongTheBeam.id;
    static constexpr VoID kSingleColour = radial::kColorMixTypeOneColour.id;
    // Smoke noise kinds ('M', 'N', 'O'); any other code draws no smoke.
    static constexpr VoID kPowerSmoke = radial::kSmokeStylePower.id;
    static constexpr VoID kContrastSmoke = radial::kSmokeStyleContrast.id;
    static constexpr VoID kStreakSmoke = radial::kSmokeStyleStreaks.id;

    // White, black, white, black, white at 0, 25, 50, 75 and 100.
    VoRadialLightCastData();
    VoRadialLightCastData(const VoRadialLightCastData& other);
    VoRadialLightCastData& operator=(const VoRadialLightCastData& other);

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Every value, both colours and the stops with their ramp whole, the source layer with its
    // reference, and the texture shared; a record of another kind copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;
    VoSmartPtr<VoRadialLightCastData> Duplicate() const;
    void Assign(const VoRadialLightCastData& other) { *this = other; }

    VoIDMember ComposeType{this, "ComposeType", 606};
    VoIDMember ColorMixType{this, radial::kColorMixType.key, radial::kColorMixType.value};
    VoStreamingRgba64 CastColor{this, radial::kCastColor.key, radial::kCastColor.value};
    VoMemberTemplate<float> BlurAmount{this, radial::kBlurAmount.key, radial::kBlurAmount.value};
    VoMemberTemplate<float> Blend{this, radial::kBlend.key, radial::kBlend.value};
    VoStreamingRgba64 TintColor{this, radial::kTintColor.key, radial::kTintColor.value};
    VoMemberTemplate<float> TintOpacity{this, radial::kTintOpacity.key, radial::kTintOpacity.value};
    VoMemberTemplate<float> DirectionalSoftness{this, radial::kDirectionalSoftness.key,
                                                radial::kDirectionalSoftness.value};
    VoMemberTemplate<float> Fade{this, radial::kFade.key, radial::kFade.value};
    VoMemberTemplate<float> Distance{this, radial::kDistance.key, radial::kDistance.value};
    VoMemberTemplate<float> TonalRange{this, "TonalRange", 5.0f};
    VoMemberTemplate<float> Angle{this, radial::kAngle.key, radial::kAngle.value};
    VoMemberTemplate<float> SoftenCast{this, "SoftenCast", 0.0f};
    VoMemberTemplate<VoString> LCTexturePath{this, "LCTexturePath", VoString()};
    VoMemberTemplate<VoString> LastTexture{this, "LastTexture", VoString()};
    VoColorPosListMember Colors{this, "Colors"};
    VoMemberTemplate<float> ColorOpacity{this, radial::kColorOpacity.key, radial::kColorOpacity.value};
    VoIDMember SmokeStyle{this, radial::kSmokeStyle.key, radial::kSmokeStyle.value};
    VoMemberTemplate<float> SmokeStrength{this, radial::kSmokeStrength.key, radial::kSmokeStrength.value};
    VoMemberTemplate<float> SmokeDensity{this, radial::kSmokeDensity.key, radial::kSmokeDensity.value};
    VoMemberTemplate<float> SmokeVariation{this, radial::kSmokeVariation.key, radial::kSmokeVariation.value};
    VoIDMember DarkenType{this, "DarkenType", 1119};
    VoStreamingLayer SourceLayer{this, "SourceLayer"};

    // The loaded ray texture; shared by copies, never streamed.
    VoSmartPtr<VoImage> texture;

private:
    void CopyValues(const VoRadialLightCastData& other);
};

class VoRadialLightCastVectorFadeData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoRadialLightCastVectorFadeData")

    VoRadialLightCastVectorFadeData() = default;
    VoRadialLightCastVectorFadeData(const VoRadialLightCastVectorFadeData& other) : VoAuxiliaryData(other) {
        Fade.Set(other.Fade.Get());
    }
    VoRadialLightCastVectorFadeData& operator=(const VoRadialLightCastVectorFadeData& other) {
        Fade.Set(other.Fade.Get());
        return *this;
    }

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    void CopyFrom(const VoAuxiliaryData& other) override;
    VoSmartPtr<VoRadialLightCastVectorFadeData> Duplicate() const;
    void Assign(const VoRadialLightCastVectorFadeData& other) { *this = other; }

    // Percent by which a ray crossing the segment is weakened.
    VoMemberTemplate<float> Fade{this, radial::kSegmentFade.key, radial::kSegmentFade.value};
};
