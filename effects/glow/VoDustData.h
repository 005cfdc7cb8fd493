// The settings of one fairy dust curve: the two item families (brush 1, many small items, the members
// ending in 1; brush 2, fewer and larger), the glow and the seed. Every curve holds one; the effect keeps
// one more, the working record its panel shows.
#pragma once

#include "core/pixels/PxRgba64.h"
#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/VoStreamingMember.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "effects/glow/FairyDustParameters.h"
#include "render/color/VoColorPosList.h"

// 0xAARRGGBB widened to 16 bits a channel (each byte x 257).
PxRgba64 Rgba64FromArgb32(uint32_t argb);

// Each member is built with this record as its owner, a key and a starting value. The key serves
// twice: stored files name the value by it, and the panel's links find colours by it through
// FindMember, so a changed key loses the values already stored. A setting added here must also be
// copied by operator=, because loading, picking a curve and making a curve all move settings
// between records that way.
class VoDustData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoDustData")

    static constexpr VoID kSingleColour1 = fairy_dust::kColorStyle1OneColour.id;
    // ColorStyle1 holds one of these two ids as it stands, since its buttons are linked with base
    // 0. The item shapes differ: they hold a place counted from the first button.
    static constexpr VoID kColourList1 = fairy_dust::kColorStyle1Ramp.id;
    static constexpr VoID kSingleColour2 = fairy_dust::kColorStyle2OneColour.id;
    static constexpr VoID kColourList2 = fairy_dust::kColorStyle2Ramp.id;

    VoDustData();
    VoDustData(const VoDustData& other);
    // Every member: the colours whole, the lists' stops and tables, the other values.
    VoDustData& operator=(const VoDustData& other);
    // Forwards to operator=, so the two ways of copying cannot drift apart.
    void Assign(const VoDustData& other) { *this = other; }
    ~VoDustData() override = default;

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Another kind of record copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;

    // Gives null both for a curve without auxiliary data and for one that carries another kind of
    // record, so callers test the result once. The pointer is borrowed from whoever holds aux.
    static VoDustData* Of(VoAuxiliaryData* aux) { return dynamic_cast<VoDustData*>(aux); }

    VoStreamingRgba64 Color{this, fairy_dust::kColor.key, fairy_dust::kColor.value};
    // Holds the place of the shape in its button group, not the button's id: the first button,
    // kShapeDot, stores 0 and the id five past it stores 5.
    VoIDMember Shape{this, fairy_dust::kShape.key, fairy_dust::kShape.value};
    VoIDMember ColorStyle1{this, fairy_dust::kColorStyle1.key, fairy_dust::kColorStyle1.value};
    // The panel edits this through two links, one for red, green and blue and one for the alpha as
    // a percentage. Each leaves the other part of the working colour as it was.
    VoStreamingRgba64 Color1{this, fairy_dust::kColor1.key, fairy_dust::kColor1.value};
    // Has no entry among the shared parameters, so its key is written here and the effect's ramp
    // link reaches the member directly, not by key.
    VoColorPosListMember Colors1{this, "Colors1"};
    VoMemberTemplate<float> Brush1Size1{this, fairy_dust::kBrush1Size1.key, fairy_dust::kBrush1Size1.value};
    VoMemberTemplate<float> Fade1{this, fairy_dust::kFade1.key, fairy_dust::kFade1.value};
    VoMemberTemplate<float> StartFade1{this, fairy_dust::kStartFade1.key, fairy_dust::kStartFade1.value};
    // A count kept as a float. The effect's step count adds it and drops the fraction, so 120.7
    // items count as 120 steps.
    VoMemberTemplate<float> MaxItems1{this, fairy_dust::kMaxItems1.key, fairy_dust::kMaxItems1.value};
    VoMemberTemplate<float> SizeVariation1{this, fairy_dust::kSizeVariation1.key,
                                           fairy_dust::kSizeVariation1.value};
    // The key is spelled so in stored files.
    VoMemberTemplate<float> OpacityVarition1{this, fairy_dust::kOpacityVarition1.key,
                                             fairy_dust::kOpacityVarition1.value};
    VoMemberTemplate<float> ColorVariation1{this, fairy_dust::kColorVariation1.key,
                                            fairy_dust::kColorVariation1.value};
    VoMemberTemplate<float> StartDensity1{this, fairy_dust::kStartDensity1.key,
                                          fairy_dust::kStartDensity1.value};
    VoMemberTemplate<float> Softness1{this, fairy_dust::kSoftness1.key, fairy_dust::kSoftness1.value};
    // Counted from kShape2Dot, the first button of brush 2's own group, so the same number means
    // the same position in either family's group.
    VoIDMember Shape2{this, fairy_dust::kShape2.key, fairy_dust::kShape2.value};
    VoIDMember ColorStyle2{this, fairy_dust::kColorStyle2.key, fairy_dust::kColorStyle2.value};
    VoStreamingRgba64 Color2{this, fairy_dust::kColor2.key, fairy_dust::kColor2.value};
    VoColorPosListMember Colors2{this, "Colors2"};
    VoMemberTemplate<float> Brush2Size{this, fairy_dust::kBrush2Size.key, fairy_dust::kBrush2Size.value};
    VoMemberTemplate<float> Fade2{this, fairy_dust::kFade2.key, fairy_dust::kFade2.value};
    VoMemberTemplate<float> StartFade2{this, fairy_dust::kStartFade2.key, fairy_dust::kStartFade2.value};
    VoMemberTemplate<float> MaxItems2{this, fairy_dust::kMaxItems2.key, fairy_dust::kMaxItems2.value};
    VoMemberTemplate<float> Size2{this, fairy_dust::kSize2.key, fairy_dust::kSize2.value};
    VoMemberTemplate<float> Opacity2{this, fairy_dust::kOpacity2.key, fairy_dust::kOpacity2.value};
    VoMemberTemplate<float> ColorVariation2{this, fairy_dust::kColorVariation2.key,
                                            fairy_dust::kColorVariation2.value};
    VoMemberTemplate<float> StartDensity2{this, fairy_dust::kStartDensity2.key,
                                          fairy_dust::kStartDensity2.value};
    // Brush 2's softness; the key has no digit.
    VoMemberTemplate<float> Softness{this, fairy_dust::kSoftness.key, fairy_dust::kSoftness.value};
    // An alpha edit copies this colour whole to the selected curve's record, whereas for Color1
    // and Color2 it copies the alpha alone.
    VoStreamingRgba64 GlowColor{this, fairy_dust::kGlowColor.key, fairy_dust::kGlowColor.value};
    VoMemberTemplate<float> GlowSize{this, fairy_dust::kGlowSize.key, fairy_dust::kGlowSize.value};
    VoMemberTemplate<float> GlowSoftness{this, fairy_dust::kGlowSoftness.key,
                                         fairy_dust::kGlowSoftness.value};
    VoMemberTemplate<float> Seed{this, fairy_dust::kSeed.key, fairy_dust::kSeed.value};
};
