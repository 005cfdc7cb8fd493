// A panel parameter's pair as a message, for tests that send on it or ask it as the panel's control does.
#pragma once

#include "core/actions/VoMessage.h"

template <class Parameter>
constexpr VoMessage MessageOf(const Parameter& parameter) {
    return VoMessage{parameter.type, parameter.id};
}
