// The kinds of row the light-mask effects' link tables are made of.
#pragma once

#include "effects/shared/VoPanelLinkTable.h"

namespace light_rows {

inline constexpr VoID kPanel = FourCC("DOUB");
using P = VoLinkPayload;
using M = VoLinkMirror;
using R = VoLinkRender;
using A = VoLinkAnswer;

// A number of the current settings and the selected shape (or of the effect); without its payload it
// still asks for a render.
constexpr VoPanelLink Number(int32_t id, const char* key, M mirror = M::kPanel) {
    return {kPanel, id, P::kFloat, key, mirror, R::kYes, A::kValue, kLinkWrongKindHandled};
}
// The colour of the current settings and the selected shape.
constexpr VoPanelLink Colour(int32_t id, const char* key) {
    return {kPanel, id, P::kColor, key, M::kPanel, R::kYes, A::kValue, kLinkWrongKindHandled};
}
// One button of a choice: the member takes the row's id.
constexpr VoPanelLink Choice(int32_t id, const char* key, M mirror = M::kEffect) {
    return {kPanel, id, P::kAny, key, mirror, R::kYes, A::kNone};
}
// The query id of a choice group.
constexpr VoPanelLink Group(int32_t id, const char* key, M mirror = M::kEffect) {
    return {kPanel, id, P::kNone, key, mirror, R::kNo, A::kChoice};
}
// A handled row that changes nothing; render says whether it asks for a render.
constexpr VoPanelLink Notice(VoID type, int32_t id, R render, A answer = A::kNone) {
    return {type, id, P::kAny, nullptr, M::kEffect, render, answer};
}
constexpr VoPanelLink Custom(int32_t id, R render, A answer = A::kNone, VoID type = kPanel) {
    return {type, id, P::kCustom, nullptr, M::kEffect, render, answer};
}
// A row the effect neither acts on (it only answers, or not even that).
constexpr VoPanelLink Silent(int32_t id, A answer = A::kNone, VoID type = kPanel) {
    return {type, id, P::kNone, nullptr, M::kEffect, R::kNo, answer};
}

}  // namespace light_rows
