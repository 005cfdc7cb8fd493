// The settings of one rainbow band: its size, fades, opacity, softness and texture strip. Every curve and
// segment of a rainbow holds one; the effect keeps two more for its panel.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "effects/rainbow/RainbowParameters.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

class VoRainbowData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoRainbowData")

    VoRainbowData() = default;
    // Values and the shared texture picture; the copy's members keep their own names and defaults.
    VoRainbowData(const VoRainbowData& other) : VoAuxiliaryData(other) { CopyValues(other); }
    VoRainbowData& operator=(const VoRainbowData& other) {
        if (this != &other) CopyValues(other);
        return *this;
    }
    ~VoRainbowData() override = default;

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Another kind of record copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;

    // The record of a shape's "AuxData" when it is a rainbow record, else null.
    static VoRainbowData* Of(VoAuxiliaryData* aux) { return dynamic_cast<VoRainbowData*>(aux); }

    // Streamed members, in writing order; only values off their defaults are written. The panel's
    // parameters take key and default from RainbowParameters.h.
    VoMemberTemplate<float> RainbowSize{this, rainbow::kRainbowSize.key, rainbow::kRainbowSize.value};
    VoMemberTemplate<float> Fade1{this, rainbow::kFade1.key, rainbow::kFade1.value};
    VoMemberTemplate<float> StartFade1{this, rainbow::kStartFade1.key, rainbow::kStartFade1.value};
    VoMemberTemplate<float> Opacity{this, rainbow::kOpacity.key, rainbow::kOpacity.value};
    VoMemberTemplate<float> Softness1{this, rainbow::kSoftness1.key, rainbow::kSoftness1.value};
    // Kept, shown and copied; the render does not read it.
    VoMemberTemplate<float> Seed{this, rainbow::kSeed.key, rainbow::kSeed.value};
    // The picture of RainbowTexturePath once loaded; not streamed, shared by copies.
    VoSmartPtr<VoImage> TextureImage;
    VoMemberTemplate<VoString> RainbowTexturePath{this, "RainbowTexturePath", VoString()};
    // The texture browser's last chosen item.
    VoMemberTemplate<VoString> LastItem{this, "LastItem", VoString()};
    VoMemberTemplate<float> FadeTop{this, rainbow::kFadeTop.key, rainbow::kFadeTop.value};
    VoMemberTemplate<float> FadeBottom{this, rainbow::kFadeBottom.key, rainbow::kFadeBottom.value};

private:
    void CopyValues(const VoRainbowData& other);
};
