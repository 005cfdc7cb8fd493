// The receiving end of a typed message (VoActionHandler::Receive): it holds the one cast of the payload,
// so the receiver's function takes the kind the message's row names. A payload of another kind, or none
// where one is due, is not passed on: interface files may send what they like on a pair.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "core/actions/VoAction.h"
#include "core/actions/VoMessage.h"

// A receiver of a message with that payload: called (sender, payload), or (sender) when it has none.
template <class Receiver, class Payload>
concept VoReceiverOf = std::invocable<Receiver&, void*, Payload&> ||
    (std::same_as<Payload, VoNoPayload>&& std::invocable<Receiver&, void*>);

template <class Payload, VoReceiverOf<Payload> Receiver>
class VoReceiveAction : public VoAction {
public:
    // Made by code for code, never read from a file.
    VO_CLASS_NAME("VoReceiveAction")
    explicit VoReceiveAction(Receiver receiver) : receiver_(std::move(receiver)) {}

    void Execute(void* sender, VoID, int32_t, VoActionData* data) override {
        if constexpr (std::is_same_v<Payload, VoNoPayload>) {
            receiver_(sender);
        } else if (auto* payload = dynamic_cast<Payload*>(data)) {
            receiver_(sender, *payload);
        }
    }

private:
    Receiver receiver_;
};
