// How interface text is drawn: face, face flags, size, tracking, baseline offset, colour, orientation
// and scales. Controls carry one and hand it to the canvas; it travels in streams without names.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "core/pixels/PxRgba64.h"

class VoStream;

// 'H' lays text out in a line; any other value stacks the characters one under the other.
enum VoTextOrientation : uint8_t {
    kVoTextHorizontal = 'H',
    kVoTextVertical = 'V',
};

class VoTextStyle {
public:
    // Face flags.
    static constexpr int32_t kBold = 1;
    static constexpr int32_t kItalic = 2;
    static constexpr int32_t kUnderline = 4;
    static constexpr int32_t kStrikeOut = 8;

    VoTextStyle() = default;
    VoTextStyle(const VoTextStyle&) = default;
    VoTextStyle& operator=(const VoTextStyle&) = default;
    virtual ~VoTextStyle() = default;

    // Face, flags, size, second integer, tracking, baseline offset, the four 16-bit colour channels and
    // the orientation as 32-bit integers, then the three floats.
    virtual void WriteTo(VoStream& stream) const;
    virtual void ReadFrom(VoStream& stream);

    bool operator==(const VoTextStyle& o) const;

    VoString face;
    int32_t faceFlags = 0;
    float size = 12.0f;
    int32_t second = 0;  // carried and streamed only
    int32_t tracking = 0;
    int32_t baseline = 0;
    PxRgba64 color;
    uint8_t orientation = kVoTextHorizontal;
    float horizontalScale = 1.0f;
    float verticalScale = 1.0f;
    float lastFloat = 0.0f;  // carried and streamed only
};
