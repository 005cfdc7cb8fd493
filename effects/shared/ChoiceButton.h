// The radio button a choice member's value stands for, among the group's named buttons: the effect tells
// the panel which of them is chosen by its name, not by an id made of the value. A value that is none of
// them (a damaged file) names no button: a message of type 0, which the senders leave untold.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/VoTypes.h"
#include "core/actions/VoMessage.h"

constexpr VoMessage ChoiceButton(std::initializer_list<VoMessage> buttons, VoID chosen) {
    for (const VoMessage& button : buttons)
        if (button.id == static_cast<int32_t>(chosen)) return button;
    return VoMessage{};
}
