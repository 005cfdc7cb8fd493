// An effect's payload taken typed where the effect matches the pair itself (a custom link row, an id of
// its own panel) rather than registering a typed receiver. fn gets the payload as the kind due and true is
// returned (or what fn returns, when it returns bool); a payload of another kind, or none, is not passed
// on and is reported once per place (each fn its own lambda), as a typed receiver's is. TakeLink takes the
// kind from the row's parameter or message, so the effect cannot pick another; TakePayload is for a pair
// whose kind only the effect's own record names.
#pragma once

#include <cstdint>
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
}  // namespace vo_take

template <class Payload, class Fn>
bool TakePayload(VoID type, int32_t id, VoActionData* data, Fn&& fn) {
    static bool reported = false;
    Payload* payload = vo_payload::CheckedAt<Payload>(typeid(Fn), type, id, data, reported);
    return payload && vo_take::Call(fn, *payload);
}

// A payload of one of two kinds (tried in this order), each to its own fn; a payload of neither, or none,
// is reported once per place, naming both.
template <class First, class Second, class FnFirst, class FnSecond>
bool TakeEither(VoID type, int32_t id, VoActionData* data, FnFirst&& first, FnSecond&& second) {
    if (auto* payload = dynamic_cast<First*>(data)) return vo_take::Call(first, *payload);
    if (auto* payload = dynamic_cast<Second*>(data)) return vo_take::Call(second, *payload);
    static bool reported = false;
    if (!reported) {
        reported = true;
        vo_payload::ReportWrong(vo_payload::PlaceName(typeid(FnFirst)).c_str(), type, id, data,
                                {&typeid(First), &typeid(Second)});
    }
    return false;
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
