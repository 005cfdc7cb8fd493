// The settings of one fairy dust curve: the two item families (brush 1, many small items, the members
// ending in 1; brush 2, fewer and larger), the glow and the seed. Every curve holds one; the effect keeps
// one more, the working record its panel shows.
#pragma once

#include "core/pixels/PxRgba64.h"
#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/VoStreamingMember.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "render/color/VoColorPosList.h"

// 0xAARRGGBB widened to 16 bits a channel (each byte x 257).
PxRgba64 Rgba64FromArgb32(uint32_t argb);

class VoDustData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoDustData")

    static constexpr VoID kSingleColour1 = 28;
    static constexpr VoID kColourList1 = 29;
    static constexpr VoID kSingleColour2 = 80;
    static constexpr VoID kColourList2 = 81;

    VoDustData();
    VoDustData(const VoDustData& other);
    // Every member: the colours whole, the lists' stops and tables, the other values.
    VoDustData& operator=(const VoDustData& other);
    void Assign(const VoDustData& other) { *this = other; }
    ~VoDustData() override = default;

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Another kind of record copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;

    static VoDustData* Of(VoAuxiliaryData* data) { return dynamic_cast<VoDustData*>(data); }

    VoStreamingRgba64 Color{this, "Color", PxRgba64(62258, 57015, 49151, 65535)};
    VoIDMember Shape{this, "Shape", 1};
    VoIDMember ColorStyle1{this, "ColorStyle1", kSingleColour1};
    VoStreamingRgba64 Color1{this, "Color1", PxRgba64(65535, 65535, 65535, 65535)};
    VoColorPosListMember Colors1{this, "Colors1"};
    VoMemberTemplate<float> Brush1Size1{this, "Brush1Size1", 8.0f};
    VoMemberTemplate<float> Fade1{this, "Fade1", 75.0f};
    VoMemberTemplate<float> StartFade1{this, "StartFade1", 10.0f};
    VoMemberTemplate<float> MaxItems1{this, "MaxItems1", 600.0f};
    VoMemberTemplate<float> SizeVariation1{this, "SizeVariation1", 50.0f};
    // The key is spelled so in stored files.
    VoMemberTemplate<float> OpacityVarition1{this, "OpacityVarition1", 20.0f};
    VoMemberTemplate<float> ColorVariation1{this, "ColorVariation1", 100.0f};
    VoMemberTemplate<float> StartDensity1{this, "StartDensity1", 40.0f};
    VoMemberTemplate<float> Softness1{this, "Softness1", 40.0f};
    VoIDMember Shape2{this, "Shape2", 2};
    VoIDMember ColorStyle2{this, "ColorStyle2", kSingleColour2};
    VoStreamingRgba64 Color2{this, "Color2", PxRgba64(65535, 65535, 65535, 65535)};
    VoColorPosListMember Colors2{this, "Colors2"};
    VoMemberTemplate<float> Brush2Size{this, "Brush2Size", 50.0f};
    VoMemberTemplate<float> Fade2{this, "Fade2", 100.0f};
    VoMemberTemplate<float> StartFade2{this, "StartFade2", 25.0f};
    VoMemberTemplate<float> MaxItems2{this, "MaxItems2", 12.0f};
    VoMemberTemplate<float> Size2{this, "Size2", 0.0f};
    VoMemberTemplate<float> Opacity2{this, "Opacity2", 20.0f};
    VoMemberTemplate<float> ColorVariation2{this, "ColorVariation2", 100.0f};
    VoMemberTemplate<float> StartDensity2{this, "StartDensity2", 50.0f};
    // Brush 2's softness; the key has no digit.
    VoMemberTemplate<float> Softness{this, "Softness", 0.0f};
    VoStreamingRgba64 GlowColor{this, "GlowColor", Rgba64FromArgb32(0x7FFFFFFFu)};
    VoMemberTemplate<float> GlowSize{this, "GlowSize", 15.0f};
    VoMemberTemplate<float> GlowSoftness{this, "GlowSoftness", 20.0f};
    VoMemberTemplate<float> Seed{this, "Seed", 6.0f};
};
