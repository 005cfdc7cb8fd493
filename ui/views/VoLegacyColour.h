// Colours of streams older than 1.0: four fractions of 65535, R, G, B, A.
#pragma once

#include <cstdint>
#include <string>

#include "core/pixels/PxRgba64.h"
#include "core/streaming/VoStream.h"

// A fraction times 65535, truncated toward zero; out-of-range and NaN fractions are held to the channel.
inline uint16_t VoLegacyChannel(float fraction) {
    const double v = double(fraction) * 65535.0;
    return !(v > 0.0) ? 0 : v >= 65535.0 ? 65535 : static_cast<uint16_t>(v);
}

inline PxRgba64 VoReadLegacyColour(VoStream& stream) {
    PxRgba64 c;
    c.r = VoLegacyChannel(stream.ReadFloat());
    c.g = VoLegacyChannel(stream.ReadFloat());
    c.b = VoLegacyChannel(stream.ReadFloat());
    c.a = VoLegacyChannel(stream.ReadFloat());
    return c;
}

// Named "R", "G", "B", "A", each channel times 1/65535.
inline void VoWriteLegacyColour(VoStream& stream, const PxRgba64& c) {
    constexpr float kInverse = 1.0f / 65535.0f;
    stream.WriteFloat(c.r * kInverse, "R");
    stream.WriteFloat(c.g * kInverse, "G");
    stream.WriteFloat(c.b * kInverse, "B");
    stream.WriteFloat(c.a * kInverse, "A");
}

// The four channels labelled with the prefix and "Red", "Green", "Blue", "Alpha", then a line break: the
// colour lines of the text views' legacy blocks.
inline void VoWriteLegacyColourLine(VoStream& stream, const PxRgba64& c, const std::string& prefix) {
    constexpr float kInverse = 1.0f / 65535.0f;
    stream.WriteFloat(c.r * kInverse, (prefix + "Red").c_str());
    stream.WriteFloat(c.g * kInverse, (prefix + "Green").c_str());
    stream.WriteFloat(c.b * kInverse, (prefix + "Blue").c_str());
    stream.WriteFloat(c.a * kInverse, (prefix + "Alpha").c_str());
    stream.NewLine();
}
