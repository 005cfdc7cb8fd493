// The receiving end of a typed message (VoActionHandler::Receive): it holds the one checked cast of the
// payload (core/actions/VoTypedAction.h), so the receiver's function takes the kind the message's row
// names; a payload of another kind, or none where one is due, is not passed on and is reported once.
// With an answer function it also answers the pair's value (a control showing it asks), in that kind.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "core/actions/VoAction.h"
#include "core/actions/VoMessage.h"
#include "core/actions/VoTypedAction.h"

// A receiver of a message with that payload: called (sender, payload), or (sender) when it has none.
template <class Receiver, class Payload>
concept VoReceiverOf = std::invocable<Receiver&, void*, Payload&> ||
    (std::same_as<Payload, VoNoPayload>&& std::invocable<Receiver&, void*>);

// An answer of the pair's value: called with nothing, it gives a new payload of that kind (or null).
template <class Answer, class Payload>
concept VoAnswerOf = std::convertible_to<std::invoke_result_t<Answer&>, VoSmartPtr<Payload>>;

template <class Payload, VoReceiverOf<Payload> Receiver, class Answer = std::nullptr_t>
class VoReceiveAction : public VoAction {
public:
    // Made by code for code, never read from a file.
    VO_CLASS_NAME("VoReceiveAction")
    explicit VoReceiveAction(Receiver receiver, Answer answer = nullptr)
        : receiver_(std::move(receiver)), answer_(std::move(answer)) {}

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override {
        if constexpr (std::is_same_v<Payload, VoNoPayload>) {
            receiver_(sender);
        } else if (auto* payload =
                       vo_payload::Checked<Payload>("VoReceiveAction", type, id, data, reported_)) {
            receiver_(sender, *payload);
        }
    }

    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
        if constexpr (std::is_same_v<Answer, std::nullptr_t>) {
            return nullptr;
        } else {
            return VoSmartPtr<Payload>(answer_());
        }
    }

private:
    Receiver receiver_;
    Answer answer_;
    bool reported_ = false;
};
