// The settings of one ellipse of the radial light caster (its cast record) and of one fade segment. Each
// ellipse and segment holds its own record in "AuxData"; the effect keeps one more of each, the current
// records the panel shows.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "document/layers/VoStreamingLayer.h"
#include "image/core/VoImage.h"
#include "render/color/VoColorPosList.h"

class VoRadialLightCastData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoRadialLightCastData")

    // How the colour ramp is indexed: by the angle round the centre, by the elliptical distance, or
    // not at all (the first colour; also any other code).
    static constexpr VoID kMixByAngle = 16;
    static constexpr VoID kMixByDistance = 17;
    static constexpr VoID kSingleColour = 18;
    // Smoke noise kinds ('M', 'N', 'O'); any other code draws no smoke.
    static constexpr VoID kPowerSmoke = 77;
    static constexpr VoID kContrastSmoke = 78;
    static constexpr VoID kStreakSmoke = 79;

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
    VoIDMember ColorMixType{this, "ColorMixType", kSingleColour};
    VoStreamingRgba64 CastColor{this, "CastColor", PxRgba64(65535, 65535, 65535, 65535)};
    VoMemberTemplate<float> BlurAmount{this, "BlurAmount", 30.0f};
    VoMemberTemplate<float> Blend{this, "Blend", 70.0f};
    VoStreamingRgba64 TintColor{this, "TintColor", PxRgba64(65535, 0, 0, 65535)};
    VoMemberTemplate<float> TintOpacity{this, "TintOpacity", 25.0f};
    VoMemberTemplate<float> DirectionalSoftness{this, "DirectionalSoftness", 1.0f};
    VoMemberTemplate<float> Fade{this, "Fade", 0.0f};
    VoMemberTemplate<float> Distance{this, "Distance", 300.0f};
    VoMemberTemplate<float> TonalRange{this, "TonalRange", 5.0f};
    VoMemberTemplate<float> Angle{this, "Angle", 0.0f};
    VoMemberTemplate<float> SoftenCast{this, "SoftenCast", 0.0f};
    VoMemberTemplate<VoString> LCTexturePath{this, "LCTexturePath", VoString()};
    VoMemberTemplate<VoString> LastTexture{this, "LastTexture", VoString()};
    VoColorPosListMember Colors{this, "Colors"};
    VoMemberTemplate<float> ColorOpacity{this, "ColorOpacity", 100.0f};
    VoIDMember SmokeStyle{this, "SmokeStyle", kPowerSmoke};
    VoMemberTemplate<float> SmokeStrength{this, "SmokeStrength", 0.0f};
    VoMemberTemplate<float> SmokeDensity{this, "SmokeDensity", 50.0f};
    VoMemberTemplate<float> SmokeVariation{this, "SmokeVariation", 5.0f};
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
    VoMemberTemplate<float> Fade{this, "Fade", 50.0f};
};
