// A pair an interface file gives: a view's or control's action, a menu item's, a key binding's, a
// preference's, a panel link row's. It has no name in code, so it reaches the action handler as this
// type, the one way besides a message's name: a bare (type, id) written in code does not compile there.
// Code that knows its message sends it by name; a pair read from a file is wrapped where it is used,
// VoFilePair(*this) for anything that keeps one (GetActionType / GetActionID), VoFilePair(type, id) for
// a pair kept in other members.
#pragma once

#include <concepts>
#include <cstdint>

#include "core/actions/VoMessage.h"

template <class Source>
concept VoHoldsFilePair = requires(const Source& source) {
    { source.GetActionType() } -> std::convertible_to<VoID>;
    { source.GetActionID() } -> std::convertible_to<int32_t>;
};

struct VoFilePair : VoMessage {
    constexpr explicit VoFilePair(VoID fileType, int32_t fileId) : VoMessage{fileType, fileId} {}
    template <VoHoldsFilePair Source>
    constexpr explicit VoFilePair(const Source& source)
        : VoMessage{source.GetActionType(), source.GetActionID()} {}
};
