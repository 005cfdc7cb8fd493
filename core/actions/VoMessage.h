// A named message of the action bus: the (four-character type, integer id) pair a sender sends and a
// receiver registers. Every message is a row of scripts/messages.py, which writes the messages headers
// (<folder>/messages/<Folder>Messages.h), so a search for the name finds both ends.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"

struct VoMessage {
    VoID type = 0;
    int32_t id = 0;

    constexpr bool Is(VoID otherType, int32_t otherId) const { return type == otherType && id == otherId; }
    friend constexpr bool operator==(const VoMessage&, const VoMessage&) = default;
};

// The payload of a message that carries none.
struct VoNoPayload {};

// A message whose row names its payload kind: the handler's typed Send and Receive take that kind alone
// (or one derived from it), so a wrong payload does not compile. It is still a VoMessage wherever a
// plain pair is wanted.
template <class Payload>
struct VoTypedMessage : VoMessage {
    using PayloadType = Payload;
    constexpr VoTypedMessage(VoID messageType, int32_t messageId) : VoMessage{messageType, messageId} {}
};
