// A named message of the action bus: the (four-character type, integer id) pair a sender sends and a
// receiver registers. Each subsystem names the messages it receives in its own messages header, so a
// search for the name finds both ends.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"

struct VoMessage {
    VoID type = 0;
    int32_t id = 0;

    constexpr bool Is(VoID otherType, int32_t otherId) const { return type == otherType && id == otherId; }
    friend constexpr bool operator==(const VoMessage&, const VoMessage&) = default;
};
