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
