// A payload taken typed where the code matches the pair itself (a view's ApplyActionData over several
// messages, a custom link row, an id of a panel's own) rather than registering a typed receiver. fn gets
// the payload as the kind due and true is returned (or what fn returns, when it returns bool); a payload
// of another kind, or none, is not passed on and is reported once per place (each fn its own lambda), as
// a typed receiver's is. VoTakeIf and TakeLink take the kind from the message or the row's parameter, so
// the place cannot pick another; TakePayload is for a pair whose kind only the place's own record names.
// TakeOptional is for a pair where no payload means something of its own (a redraw of everything).
#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/actions/VoActionData.h"
#include "core/actions/VoMessage.h"
#include "core/actions/VoPanelLinkTable.h"
#include "core/actions/VoParameter.h"
#include "core/actions/VoTypedAction.h"

namespace vo_take {
// fn's answer when it gives one, else true.
template <class Payload, class Fn>
bool Call(Fn& fn, Payload& payload) {
    if constexpr (std::is_same_v<std::invoke_result_t<Fn, Payload&>, bool>) {
        return fn(payload);
    } else {
        fn(payload);
        return true;
    }
}

// The payload as the first of the kinds it is, to that kind's fn (answer: what fn answered); a payload
// of none of them, or none, is reported once per place (the first fn's), naming them all.
template <class... Kinds, class... Fns>
bool FirstOf(VoID type, int32_t id, VoActionData* data, bool& answer, Fns&... fns) {
    const auto takeAs = [&]<class Kind, class Fn>(std::type_identity<Kind>, Fn& fn) {
        auto* payload = dynamic_cast<Kind*>(data);
        if (payload) answer = Call(fn, *payload);
        return payload != nullptr;
    };
    if ((takeAs(std::type_identity<Kinds>{}, fns) || ...)) return true;
    static bool reported = false;
    if (!reported) {
        reported = true;
        using Place = std::tuple_element_t<0, std::tuple<Fns...>>;
        vo_payload::ReportWrong(vo_payload::PlaceName(typeid(Place)).c_str(), type, id, data,
                                {&typeid(Kinds)...});
    }
    return false;
}
}  // namespace vo_take

template <class Payload, class Fn>
bool TakePayload(VoID type, int32_t id, VoActionData* data, Fn&& fn) {
    static bool reported = false;
    Payload* payload = vo_payload::CheckedAt<Payload>(typeid(Fn), type, id, data, reported);
    return payload && vo_take::Call(fn, *payload);
}

// For a place handed (type, id, data) that answers several messages: when the pair is the message, its
// payload is taken as the kind the message's row names.
template <class Payload, class Fn>
bool VoTakeIf(const VoTypedMessage<Payload>& message, VoID type, int32_t id, VoActionData* data, Fn&& fn) {
    return message.Is(type, id) && TakePayload<Payload>(type, id, data, std::forward<Fn>(fn));
}

// What became of a payload that may be left out.
enum class VoTaken {
    kAbsent,  // none came: the pair's meaning without one applies, and nothing is reported
    kTaken,   // of the kind due: fn had it
    kWrong,   // of another kind: not passed on, reported once per place
};

// A payload that may be left out: none is kAbsent without a report, the kind due goes to fn, another
// kind is reported once per place as TakePayload's is.
template <class Payload, class Fn>
VoTaken TakeOptional(VoID type, int32_t id, VoActionData* data, Fn&& fn) {
    if (!data) return VoTaken::kAbsent;
    static bool reported = false;
    Payload* payload = vo_payload::CheckedAt<Payload>(typeid(Fn), type, id, data, reported);
    if (!payload) return VoTaken::kWrong;
    fn(*payload);
    return VoTaken::kTaken;
}

// A payload that may be left out, of one of several kinds (tried in this order, so a derived kind goes
// before its base), each to its own fn: none is kAbsent without a report, a payload of none of the kinds
// is kWrong and reported once per place, naming them all.
template <class... Kinds, class... Fns>
VoTaken TakeOptionalOf(VoID type, int32_t id, VoActionData* data, Fns&&... fns) {
    static_assert(sizeof...(Kinds) == sizeof...(Fns), "one fn per kind");
    if (!data) return VoTaken::kAbsent;
    bool answer = false;
    return vo_take::FirstOf<Kinds...>(type, id, data, answer, fns...) ? VoTaken::kTaken : VoTaken::kWrong;
}

// The same for a typed message, whose row names the kind.
template <class Payload, class Fn>
VoTaken TakeOptional(const VoTypedMessage<Payload>& message, VoActionData* data, Fn&& fn) {
    return TakeOptional<Payload>(message.type, message.id, data, std::forward<Fn>(fn));
}

// A payload of one of two kinds (tried in this order), each to its own fn; a payload of neither, or none,
// is reported once per place, naming both.
template <class First, class Second, class FnFirst, class FnSecond>
bool TakeEither(VoID type, int32_t id, VoActionData* data, FnFirst&& first, FnSecond&& second) {
    bool answer = false;
    return vo_take::FirstOf<First, Second>(type, id, data, answer, first, second) && answer;
}

// A custom link row's payload, of a kind the effect names (a row no parameter gives a kind).
template <class Payload, class Fn>
bool TakePayload(const VoPanelLink& row, VoActionData* data, Fn&& fn) {
    return TakePayload<Payload>(row.type, row.id, data, std::forward<Fn>(fn));
}

// The payload kind a panel parameter's control sends (core/actions/VoParameter.h), or a typed message's.
// A plain VoMessage names none, and does not compile here.
template <class Pair>
constexpr auto VoLinkKindOf() {
    if constexpr (requires { typename Pair::PayloadType; })
        return std::type_identity<typename Pair::PayloadType>{};
    else if constexpr (std::is_same_v<Pair, VoBoolParameter>)
        return std::type_identity<VoBoolActionData>{};
    else if constexpr (std::is_same_v<Pair, VoColourParameter>)
        return std::type_identity<VoColorActionData>{};
    else if constexpr (std::is_same_v<Pair, VoDirectionParameter>)
        return std::type_identity<VoActionDataPolar>{};
    else {
        // Sliders and number fields: a float, also for an integer, an alpha or a fraction member.
        static_assert(std::is_same_v<Pair, VoFloatParameter> || std::is_same_v<Pair, VoIntegerParameter> ||
                      std::is_same_v<Pair, VoAlphaParameter> || std::is_same_v<Pair, VoFractionParameter>);
        return std::type_identity<VoFloatActionData>{};
    }
}
template <class Pair>
using VoLinkKind = typename decltype(VoLinkKindOf<Pair>())::type;

// The row of the pair has been found by its id: only its kind is taken from the pair.
template <class Pair, class Fn>
bool TakeLink(const Pair& pair, VoActionData* data, Fn&& fn) {
    return TakePayload<VoLinkKind<Pair>>(pair.type, pair.id, data, std::forward<Fn>(fn));
}
