/*
 * Holds the fairy dust settings as one record that can be built with default colour ramps, copied
 * and cloned through its base type. Every way of copying ends in the assignment operator, which
 * goes member by member: Clone uses the copy constructor, and that and CopyFrom both assign. A
 * member added to the record but not to that operator would be left behind by all of them.
 */
#include "effects/glow/VoDustData.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoDustData)

PxRgba64 Rgba64FromArgb32(uint32_t argb) {
    // Multiplying by 257 repeats the byte in both halves, so 0 stays 0, 0x80 becomes 32896 and
    // 0xFF exactly 65535; a shift by 8 would stop at 65280.
    auto wide = [&](int shift) { return static_cast<uint16_t>(((argb >> shift) & 0xFFu) * 257u); };
    // Alpha is the top byte of the input but the last argument here: 0x80FF0000 gives red 65535,
    // green and blue 0, alpha 32896.
    return PxRgba64(wide(16), wide(8), wide(0), wide(24));
}

namespace {

// White at 0, red at 50, white at 100.
void SetDefaultStops(VoColorPosList& list) {
    const PxRgba64 white(65535, 65535, 65535, 65535), red(65535, 0, 0, 65535);
    list.clear();
    list.push_back(VoColorPos(white, 0.0f));
    list.push_back(VoColorPos(red, 50.0f));
    list.push_back(VoColorPos(white, 100.0f));
}

}  // namespace

VoDustData::VoDustData() {
    SetDefaultStops(Colors1.Get());
    SetDefaultStops(Colors2.Get());
}

// Builds the defaults first, then overwrites them, so a member the assignment misses holds its
// default and not the source's value.
VoDustData::VoDustData(const VoDustData& other) : VoDustData() {
    *this = other;
}

VoDustData& VoDustData::operator=(const VoDustData& other) {
    if (this == &other) return *this;
    Color = other.Color;
    Shape.Set(other.Shape.Get());
    ColorStyle1.Set(other.ColorStyle1.Get());
    Color1 = other.Color1;
    // Replaces the stops themselves, default ones included, so the ramp is not merged with what
    // was there.
    Colors1.Get() = other.Colors1.Get();
    Brush1Size1.Set(other.Brush1Size1.Get());
    Fade1.Set(other.Fade1.Get());
    StartFade1.Set(other.StartFade1.Get());
    MaxItems1.Set(other.MaxItems1.Get());
    SizeVariation1.Set(other.SizeVariation1.Get());
    OpacityVarition1.Set(other.OpacityVarition1.Get());
    ColorVariation1.Set(other.ColorVariation1.Get());
    StartDensity1.Set(other.StartDensity1.Get());
    Softness1.Set(other.Softness1.Get());
    Shape2.Set(other.Shape2.Get());
    ColorStyle2.Set(other.ColorStyle2.Get());
    Color2 = other.Color2;
    Colors2.Get() = other.Colors2.Get();
    Brush2Size.Set(other.Brush2Size.Get());
    Fade2.Set(other.Fade2.Get());
    StartFade2.Set(other.StartFade2.Get());
    MaxItems2.Set(other.MaxItems2.Get());
    Size2.Set(other.Size2.Get());
    Opacity2.Set(other.Opacity2.Get());
    ColorVariation2.Set(other.ColorVariation2.Get());
    StartDensity2.Set(other.StartDensity2.Get());
    Softness.Set(other.Softness.Get());
    GlowColor = other.GlowColor;
    GlowSize.Set(other.GlowSize.Get());
    GlowSoftness.Set(other.GlowSoftness.Get());
    Seed.Set(other.Seed.Get());
    return *this;
}

void VoDustData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoDustData(*this));
}

// A record of another type fails the cast and leaves this one unchanged, with no sign to the
// caller.
void VoDustData::CopyFrom(const VoAuxiliaryData& other) {
    if (const auto* record = dynamic_cast<const VoDustData*>(&other)) *this = *record;
}
