// One laid-out line of the styled text editor: the tallest character's ascent, descent and leading,
// and how far its characters' baseline shifts reach above (raise) and below (drop).
#pragma once

#include <cstdint>

class VoStream;

class VoLineHeight {
public:
    VoLineHeight() = default;
    VoLineHeight(const VoLineHeight&) = default;
    VoLineHeight& operator=(const VoLineHeight&) = default;
    virtual ~VoLineHeight() = default;

    // Raise and drop as signed values, then ascent, descent, leading and the fourth value unsigned.
    virtual void WriteTo(VoStream& stream) const;
    virtual void ReadFrom(VoStream& stream);

    // The height lines stack by.
    int32_t Stack() const { return static_cast<int32_t>(ascent + descent + leading); }
    bool operator==(const VoLineHeight& o) const {
        return ascent == o.ascent && descent == o.descent && leading == o.leading && fourth == o.fourth &&
               raise == o.raise && drop == o.drop;
    }

    uint32_t ascent = 0;
    uint32_t descent = 0;
    uint32_t leading = 0;
    uint32_t fourth = 0;  // carried only
    int32_t raise = 0;
    int32_t drop = 0;
};
