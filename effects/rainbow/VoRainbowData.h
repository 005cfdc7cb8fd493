// The settings of one rainbow band: its size, fades, opacity, softness and texture strip. Every curve and
// segment of a rainbow holds one; the effect keeps two more for its panel.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoMemberTemplates.h"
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
    static VoRainbowData* Of(VoAuxiliaryData* data) { return dynamic_cast<VoRainbowData*>(data); }

    // Streamed members, in writing order; only values off their defaults are written.
    VoMemberTemplate<float> RainbowSize{this, "RainbowSize", 30.0f};
    VoMemberTemplate<float> Fade1{this, "Fade1", 10.0f};
    VoMemberTemplate<float> StartFade1{this, "StartFade1", 10.0f};
    VoMemberTemplate<float> Opacity{this, "Opacity", 60.0f};
    VoMemberTemplate<float> Softness1{this, "Softness1", 40.0f};
    // Kept, shown and copied; the render does not read it.
    VoMemberTemplate<float> Seed{this, "Seed", 6.0f};
    // The picture of RainbowTexturePath once loaded; not streamed, shared by copies.
    VoSmartPtr<VoImage> TextureImage;
    VoMemberTemplate<VoString> RainbowTexturePath{this, "RainbowTexturePath", VoString()};
    // The texture browser's last chosen item.
    VoMemberTemplate<VoString> LastItem{this, "LastItem", VoString()};
    VoMemberTemplate<float> FadeTop{this, "FadeTop", 0.0f};
    VoMemberTemplate<float> FadeBottom{this, "FadeBottom", 0.0f};

private:
    void CopyValues(const VoRainbowData& other);
};
