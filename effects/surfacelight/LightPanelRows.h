// The kinds of row the light-mask effects' link tables are made of.
#pragma once

#include <array>
#include <cstddef>

#include "core/actions/VoPanelLinkTable.h"
#include "effects/messages/EffectMessages.h"
#include "effects/surfacelight/LightMaskParameters.h"

namespace light_rows {

inline constexpr VoID kPanel = panel_msg::kType;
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
// The same rows of a parameter of the panels' table (LightMaskParameters.h): its pair and member.
constexpr VoPanelLink Number(const VoFloatParameter& p, M mirror = M::kPanel) {
    return WithTypeOf(Number(p.id, p.key, mirror), p);
}
constexpr VoPanelLink Colour(const VoColourParameter& p) {
    return WithTypeOf(Colour(p.id, p.key), p);
}
// A fraction of the current settings and the selected shape, shown as a percentage.
constexpr VoPanelLink Percent(const VoFractionParameter& p) {
    return {p.type, p.id, P::kPercent, p.key, M::kPanel, R::kYes, A::kValue, kLinkWrongKindHandled};
}
// A check box of the current settings and the selected shape.
constexpr VoPanelLink Flag(const VoBoolParameter& p) {
    return {p.type, p.id, P::kBool, p.key, M::kPanel, R::kYes, A::kValue};
}
constexpr VoPanelLink Choice(const VoChoiceParameter& group, const VoMessage& button, M mirror = M::kEffect) {
    return WithTypeOf(Choice(button.id, group.key, mirror), group);
}
constexpr VoPanelLink Group(const VoChoiceParameter& p, M mirror = M::kEffect) {
    return WithTypeOf(Group(p.id, p.key, mirror), p);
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

// The direct rows of the placement effects (the perspective light, shadow play) in registration order;
// shadow play has its end softness (1038) after the softness. The rows name the perspective light's
// parameters; shadow play's have the same pairs and keys (the generator checks), only their defaults
// differ.
template <bool kEndSoftness>
constexpr auto PlacementRows() {
    constexpr VoID kTool = placement_msg::kType;
    std::array<VoPanelLink, kEndSoftness ? 40 : 39> rows{};
    size_t n = 0;
    auto add = [&](const VoPanelLink& row) { rows[n++] = row; };
    add(Colour(pers_light::kColor));
    add(Percent(pers_light::kOpacity));
    add(Number(pers_light::kSoftness));
    if (kEndSoftness) add(Number(shadow_play::kEndSoftness));
    add(Silent(303));
    add(Custom(306, R::kYes));         // the panel selects a placement
    add(Notice(kPanel, 304, R::kNo));  // handled, nothing changes
    add(Silent(305));
    add(Silent(307, A::kCustom));
    add(Notice(vector_msg::kToolType, 7685, R::kYes));
    add(Group(pers_light::kComposeType));
    for (const VoMessage& button : {light_mask::kComposeTypeNormal, light_mask::kComposeTypeHardLight,
                                    light_mask::kComposeTypeSoftLight, light_mask::kComposeTypeOverlay,
                                    light_mask::kComposeTypeBrighten, light_mask::kComposeTypeDarkenReveal,
                                    light_mask::kComposeTypeRevealSource})
        add(Choice(pers_light::kComposeType, button));
    add(Custom(4001, R::kYes));
    add(Custom(light_mask::kLoadTexture.id, R::kYes));
    add(Custom(light_mask::kRemoveTexture.id, R::kYes));
    add(Custom(light_mask::kBrowseTextures.id, R::kNo));
    add(Silent(light_mask::kTextureName.id));
    for (int32_t id : {83, 84, 3113, 3114})
        add(Custom(id, R::kOwn));
    add(Choice(light_mask::kDarkenType, light_mask::kDarkenTypeInvertMask));
    add(Choice(light_mask::kDarkenType, light_mask::kDarkenTypeKeepMask));
    add(Group(light_mask::kDarkenType));
    add(Number(light_mask::kDarkenAmount, M::kEffect));
    add(Custom(9122, R::kYes));
    add(Custom(226, R::kNo, A::kNone, kTool));  // the tool selected a placement
    add(Custom(2260, R::kYes, A::kCustom, kTool));
    add(Silent(113, A::kCustom, kTool));
    add(Silent(193, A::kCustom, kTool));
    add(Custom(114, R::kYes, A::kCustom, kTool));  // the selected placement changed on the canvas
    add(Notice(kTool, 914, R::kYes, A::kCustom));
    add(Custom(115, R::kNo, A::kNone, kTool));  // add a placement
    add(Custom(6006, R::kNo));
    return rows;
}

// The recorded row of every light-mask effect: the mask softness, the effect's own.
constexpr VoPanelLink kMaskSoftnessRow = Number(light_mask::kMaskSoftness, M::kEffect);

}  // namespace light_rows
