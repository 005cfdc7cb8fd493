// Link table rows (VoPanelLinkTable.h) of the kinds most effects have, on the effect's own members: a pair
// only linked (its actions left to the lighting part), one that counts as handled and does nothing else,
// one the host's ReceiveCustomLink takes, and one only the host's AnswerCustomLink answers.
#pragma once

#include "core/actions/VoPanelLinkTable.h"

constexpr VoPanelLink LinkOnly(VoID type, int32_t id) {
    return {type,
            id,
            VoLinkPayload::kNone,
            nullptr,
            VoLinkMirror::kEffect,
            VoLinkRender::kNo,
            VoLinkAnswer::kNone};
}
constexpr VoPanelLink LinkCounted(VoID type, int32_t id, VoLinkRender render) {
    return {type, id, VoLinkPayload::kAny, nullptr, VoLinkMirror::kEffect, render, VoLinkAnswer::kNone};
}
constexpr VoPanelLink LinkCustom(VoID type, int32_t id, VoLinkRender render,
                                 VoLinkAnswer answer = VoLinkAnswer::kNone) {
    return {type, id, VoLinkPayload::kCustom, nullptr, VoLinkMirror::kEffect, render, answer};
}
constexpr VoPanelLink LinkAnswered(VoID type, int32_t id) {
    VoPanelLink row = LinkOnly(type, id);
    row.answer = VoLinkAnswer::kCustom;
    return row;
}

// A radio group on the effect's member `key`: the group's query, answered with the chosen button, and
// one of its buttons, which sets the member and renders.
constexpr VoPanelLink LinkChoiceQuery(VoID type, int32_t id, const char* key) {
    return {
        type, id, VoLinkPayload::kNone, key, VoLinkMirror::kEffect, VoLinkRender::kNo, VoLinkAnswer::kChoice};
}
constexpr VoPanelLink LinkChoiceButton(VoID type, int32_t id, const char* key) {
    return {
        type, id, VoLinkPayload::kAny, key, VoLinkMirror::kEffect, VoLinkRender::kYes, VoLinkAnswer::kNone};
}

// The same rows of a named pair: a VoMessage, or a parameter of a panel table (core/actions/VoParameter.h).
template <class Pair>
constexpr VoPanelLink LinkOnly(const Pair& pair) {
    return LinkOnly(pair.type, pair.id);
}
template <class Pair>
constexpr VoPanelLink LinkCounted(const Pair& pair, VoLinkRender render) {
    return LinkCounted(pair.type, pair.id, render);
}
template <class Pair>
constexpr VoPanelLink LinkCustom(const Pair& pair, VoLinkRender render,
                                 VoLinkAnswer answer = VoLinkAnswer::kNone) {
    return LinkCustom(pair.type, pair.id, render, answer);
}
template <class Pair>
constexpr VoPanelLink LinkAnswered(const Pair& pair) {
    return LinkAnswered(pair.type, pair.id);
}
// A choice parameter's group (core/actions/VoParameter.h) and one of its buttons.
template <class Group>
constexpr VoPanelLink LinkChoiceQuery(const Group& group) {
    return LinkChoiceQuery(group.type, group.id, group.key);
}
template <class Group>
constexpr VoPanelLink LinkChoiceButton(const Group& group, int32_t id) {
    return LinkChoiceButton(group.type, id, group.key);
}
