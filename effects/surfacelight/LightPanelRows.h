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
constexpr VoPanelLink Notice(const VoMessage& m, R render, A answer = A::kNone) {
    return {m.type, m.id, P::kAny, nullptr, M::kEffect, render, answer};
}
constexpr VoPanelLink Custom(const VoMessage& m, R render, A answer = A::kNone) {
    return {m.type, m.id, P::kCustom, nullptr, M::kEffect, render, answer};
}
// A row the effect neither acts on (it only answers, or not even that).
constexpr VoPanelLink Silent(const VoMessage& m, A answer = A::kNone) {
    return {m.type, m.id, P::kNone, nullptr, M::kEffect, R::kNo, answer};
}

// The direct rows of the placement effects (the perspective light, shadow play) in registration order;
// shadow play has its end softness (1038) after the softness. The rows name the perspective light's
// parameters; shadow play's have the same pairs and keys (the generator checks), only their defaults
// differ.
template <bool kEndSoftness>
constexpr auto PlacementRows() {
    std::array<VoPanelLink, kEndSoftness ? 40 : 39> rows{};
    size_t n = 0;
    auto add = [&](const VoPanelLink& row) { rows[n++] = row; };
    add(Colour(pers_light::kColor));
    add(Percent(pers_light::kOpacity));
    add(Number(pers_light::kSoftness));
    if (kEndSoftness) add(Number(shadow_play::kEndSoftness));
    add(Silent(light_vector_msg::kInert));
    add(Custom(light_vector_msg::kSelect, R::kYes));  // the panel selects a placement
    add(Notice(light_vector_msg::kAdd, R::kNo));      // handled, nothing changes
    add(Silent(light_vector_msg::kList));
    add(Silent(light_vector_msg::kLayer, A::kCustom));
    add(Notice(vector_msg::kTriVectorChanged, R::kYes));
    add(Group(pers_light::kComposeType));
    for (const VoMessage& button : {light_mask::kComposeTypeNormal, light_mask::kComposeTypeHardLight,
                                    light_mask::kComposeTypeSoftLight, light_mask::kComposeTypeOverlay,
                                    light_mask::kComposeTypeBrighten, light_mask::kComposeTypeDarkenReveal,
                                    light_mask::kComposeTypeRevealSource})
        add(Choice(pers_light::kComposeType, button));
    add(Custom(panel_msg::kTextureChosen, R::kYes));
    add(Custom(light_mask::kLoadTexture, R::kYes));
    add(Custom(light_mask::kRemoveTexture, R::kYes));
    add(Custom(light_mask::kBrowseTextures, R::kNo));
    add(Silent(light_mask::kTextureName));
    for (const VoMessage& stroke :
         {stroke_msg::kProtect, stroke_msg::kUnprotect, stroke_msg::kPaint, stroke_msg::kPaintProtect})
        add(Custom(stroke, R::kOwn));
    add(Choice(light_mask::kDarkenType, light_mask::kDarkenTypeInvertMask));
    add(Choice(light_mask::kDarkenType, light_mask::kDarkenTypeKeepMask));
    add(Group(light_mask::kDarkenType));
    add(Number(light_mask::kDarkenAmount, M::kEffect));
    add(Custom(panel_msg::kSourceLayer, R::kYes));
    add(Custom(placement_msg::kSelect, R::kNo));
    add(Custom(placement_msg::kPerspective, R::kYes, A::kCustom));
    add(Silent(placement_msg::kList, A::kCustom));
    add(Silent(placement_msg::kListAgain, A::kCustom));
    add(Custom(placement_msg::kEdited, R::kYes, A::kCustom));
    add(Notice(placement_msg::kChangedInPlace, R::kYes, A::kCustom));
    add(Custom(placement_msg::kAdd, R::kNo));
    add(Custom(panel_msg::kBrowserLastItem, R::kNo));
    return rows;
}

// The recorded row of every light-mask effect: the mask softness, the effect's own.
constexpr VoPanelLink kMaskSoftnessRow = Number(light_mask::kMaskSoftness, M::kEffect);

}  // namespace light_rows
