// The settings of one light vector of the light caster, and of one fade segment. Each vector and segment
// holds its own record in "AuxData"; the light caster keeps one more of each as the panel settings.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "image/core/VoImage.h"
#include "render/color/VoColorPosList.h"

class VoLightCastVectorData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoLightCastVectorData")

    // How the colour ramp is indexed.
    static constexpr VoID kMixAcrossFan = 251;
    static constexpr VoID kMixAlongBeam = 252;
    static constexpr VoID kSingleColour = 253;
    // Smoke noise kinds.
    static constexpr VoID kPowerSmoke = 80;
    static constexpr VoID kContrastSmoke = 81;
    static constexpr VoID kStreakSmoke = 82;

    // White at 0, red at 50, white at 100.
    VoLightCastVectorData();
    VoLightCastVectorData(const VoLightCastVectorData& other);
    VoLightCastVectorData& operator=(const VoLightCastVectorData& other);

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Every value, the texture and the stops with their ramp; another kind copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;
    VoSmartPtr<VoLightCastVectorData> Duplicate() const;

    VoIDMember ComposeType{this, "ComposeType", 506};
    VoIDMember ColorMixType{this, "ColorMixType", kSingleColour};
    VoIDMember SmokeStyle{this, "SmokeStyle", kPowerSmoke};
    VoMemberTemplate<float> SmokeStrength{this, "SmokeStrength", 0.0f};
    VoMemberTemplate<float> SmokeDensity{this, "SmokeDensity", 50.0f};
    VoMemberTemplate<float> SmokeVariation{this, "SmokeVariation", 5.0f};
    VoStreamingRgba64 CastColor{this, "CastColor", PxRgba64(65535, 65535, 65535, 65535)};
    VoMemberTemplate<float> Distance{this, "Distance", 150.0f};
    VoMemberTemplate<float> Spread{this, "Spread", 20.0f};
    VoMemberTemplate<float> Fade{this, "Fade", 0.0f};
    VoMemberTemplate<float> Softness{this, "Softness", 30.0f};
    VoMemberTemplate<float> InnerGlow{this, "InnerGlow", 30.0f};
    VoMemberTemplate<VoString> LCTexturePath{this, "LCTexturePath", VoString()};
    VoMemberTemplate<VoString> LastTexture{this, "LastTexture", VoString()};
    VoColorPosListMember Colors{this, "Colors"};
    VoMemberTemplate<float> ColorOpacity{this, "ColorOpacity", 100.0f};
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
    VoMemberTemplate<float> Fade{this, "Fade", 50.0f};
};
