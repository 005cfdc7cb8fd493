/*
 * Builds, fills and copies flare records. Construction gives the five ramps their default stops,
 * and the copy constructor builds such a record before assigning the source over it. Clone and
 * CopyFrom end in the same assignment, so a member kind it does not handle would be lost by every
 * way of copying.
 */
#include "effects/flare/VoFlareData.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoFlareData)

PxRgba64 VoFlareData::OpaqueColour(uint32_t rgb) {
    // Times 257 maps 0 to 0, 100 to 25700 and 255 to 65535, reaching both ends of 16 bits.
    return PxRgba64(static_cast<uint16_t>((rgb >> 16 & 255) * 257),
                    static_cast<uint16_t>((rgb >> 8 & 255) * 257), static_cast<uint16_t>((rgb & 255) * 257),
                    65535);
}

void VoFlareData::SetDefaultRamp(VoColorPosList& ramp) {
    ramp.clear();
    ramp.push_back(VoColorPos(OpaqueColour(0xFFFFFF), 0.0f));
    ramp.push_back(VoColorPos(OpaqueColour(0xFFFF64), 75.0f));
    ramp.push_back(VoColorPos(OpaqueColour(0xFF6400), 100.0f));
}

VoFlareData::VoFlareData() {
    for (VoColorPosListMember* ramp : {&Colors, &StreakColors, &RayColors, &GlowColors, &RingColors})
        SetDefaultRamp(ramp->Get());
}

VoFlareData::VoFlareData(const VoFlareData& other) : VoFlareData() {
    *this = other;
}

VoFlareData& VoFlareData::operator=(const VoFlareData& other) {
    if (this == &other) return *this;
    // Both have the same members in the same order.
    const auto& mine = Members();
    const auto& theirs = other.Members();
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        // The static casts rely on equal indexes holding equal kinds in both lists.
        if (auto* ramp = dynamic_cast<VoColorPosListMember*>(mine[i]))
            ramp->Assign(*static_cast<const VoColorPosListMember*>(theirs[i]));
        else if (auto* number = dynamic_cast<VoMemberTemplate<float>*>(mine[i]))
            number->Set(static_cast<const VoMemberTemplate<float>*>(theirs[i])->Get());
    }
    // The loop takes ramps and floats only, so the integer member is copied here.
    Seed = other.Seed;
    return *this;
}

void VoFlareData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoFlareData(*this));
}

void VoFlareData::CopyFrom(const VoAuxiliaryData& other) {
    if (auto* flare = dynamic_cast<const VoFlareData*>(&other)) *this = *flare;
}
