// The reverie caster's side of its panel and of the ellipse tool: 20 links, the panel settings written
// through to the selected ellipse's cast record, the cast kinds' section announcements and the answers.
#include <algorithm>
#include <cmath>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "effects/messages/EffectMessages.h"
#include "effects/reverie/VoEffectReverieCaster.h"
#include "effects/shared/ChoiceButton.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/RequestRender.h"
#include "render/brush/VoStrokeActionData.h"
#include "render/placements/VoEllipsesActionData.h"

namespace {

constexpr VoID kReverieType = panel_msg::kType;
constexpr VoLinkMirror kWrite = VoLinkMirror::kPanelCountedWhileShapes;

// For messages without a parameter record: the null key names no member, so ReceiveCustomLink and
// AnswerCustomLink do the work by the row's id.
constexpr VoPanelLink Custom(const VoMessage& m, VoLinkAnswer answer) {
    return {m.type, m.id, VoLinkPayload::kCustom, nullptr, VoLinkMirror::kPanel, VoLinkRender::kYes, answer};
}
// A button of the cast kinds' radio group: stores its id.
constexpr VoPanelLink Kind(const VoMessage& m) {
    // All four buttons share the cast type's key and differ only in id. They give no answer
    // themselves; the separate query row answers for the whole group.
    return {m.type,
            m.id,
            VoLinkPayload::kAny,
            reverie::kCastType.key,
            kWrite,
            VoLinkRender::kYes,
            VoLinkAnswer::kNone};
}
// The rows of the panel's parameters (ReverieCasterParameters.h).
constexpr VoPanelLink ReverieFloat(const VoFloatParameter& p) {
    return {p.type, p.id, VoLinkPayload::kFloat, p.key, kWrite, VoLinkRender::kYes, VoLinkAnswer::kValue};
}
constexpr VoPanelLink Colour(const VoColourParameter& p) {
    return {p.type, p.id, VoLinkPayload::kColor, p.key, kWrite, VoLinkRender::kYes, VoLinkAnswer::kValue};
}
// Same as above for a parameter that has a key. The value still goes through ReceiveCustomLink,
// because alpha and colour are two controls on the one CastColor member.
template <class P>
constexpr VoPanelLink Custom(const P& p, VoLinkAnswer answer) {
    return {p.type, p.id, VoLinkPayload::kCustom, p.key, VoLinkMirror::kPanel, VoLinkRender::kYes, answer};
}

constexpr VoPanelLink kReverieRows[] = {
    ReverieFloat(reverie::kBlurAmount),
    ReverieFloat(reverie::kBlend),
    ReverieFloat(reverie::kTintOpacity),
    Colour(reverie::kTintColor),
    Custom(reverie::kCastColorAlpha, VoLinkAnswer::kCustom),  // the cast opacity, in percent
    Custom(reverie::kCastColor, VoLinkAnswer::kValue),        // red, green and blue; the alpha stays
    ReverieFloat(reverie::kDirectionalSoftness),
    ReverieFloat(reverie::kAngle),
    ReverieFloat(reverie::kTonalRange),
    Custom(stroke_msg::kLiveProtect, VoLinkAnswer::kNone),
    ReverieFloat(reverie::kGhosting),
    ReverieFloat(reverie::kSoftenCast),
    Custom(ellipse_msg::kFocus, VoLinkAnswer::kCustom),
    Custom(ellipse_msg::kChange, VoLinkAnswer::kNone),
    Custom(ellipse_msg::kInert, VoLinkAnswer::kNone),
    {reverie::kCastType.type, reverie::kCastType.id, VoLinkPayload::kNone, nullptr, VoLinkMirror::kPanel,
     VoLinkRender::kNo, VoLinkAnswer::kCustom},  // the radio group's query
    Kind(reverie::kCastTypeSoftSpread),
    Kind(reverie::kCastTypeSmear),
    Kind(reverie::kCastTypeDirectional),
    Kind(reverie::kCastTypeCutOut),
};
// A row added or removed must change this count, and the one given in the header, too.
static_assert(std::size(kReverieRows) == 20);
constexpr VoPanelLinkTable kReverieLinks(kReverieRows);

// Nothing for a message of type 0.
void SendZero(void* sender, const VoMessage& m) {
    if (m.type == 0) return;
    // The smart pointer holds the action data until the send has returned.
    VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(sender, m, zero.Get());
}

}  // namespace

const VoPanelLinkTable& VoEffectReverieCaster::PanelLinks() {
    return kReverieLinks;
}

void VoEffectReverieCaster::BuildControls(VoStreamable* context, VoEffectLayer* owner) {
    VoEffectLayer::BuildControls(context, owner);
    kReverieLinks.Build(*this);
}

void VoEffectReverieCaster::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    kReverieLinks.Disconnect(*this);
}

void VoEffectReverieCaster::RefreshControls() {
    VoEffectLayer::RefreshControls();
    kReverieLinks.Refresh();
}

bool VoEffectReverieCaster::ReceiveAction(VoID /*type*/, int32_t id, VoActionData* data) {
    // The type is not passed on, so the table can tell the rows apart only by id.
    return kReverieLinks.Receive(*this, *this, id, data);
}

VoSmartPtr<VoActionData> VoEffectReverieCaster::MakeActionData(void* requester, VoID type, int32_t id) {
    // The table is asked first; an id it has no answer for falls through to the base layer.
    if (VoSmartPtr<VoActionData> answer = kReverieLinks.Answer(*this, *this, id)) return answer;
    return VoEffectLayer::MakeActionData(requester, type, id);
}

// ---- link host

VoSleekStreaming* VoEffectReverieCaster::LinkPanelRecord(uint8_t) {
    // The list number is ignored here and in the next two methods, as the effect has a single
    // ellipse list and one set of panel settings.
    return &panelSettings;
}

VoSleekStreaming* VoEffectReverieCaster::LinkSelectedRecord(uint8_t) {
    return SelectedRecord();
}

bool VoEffectReverieCaster::LinkHasShapes(uint8_t) {
    return !Ellipses.Get().empty();
}

VoReverieCastData* VoEffectReverieCaster::SelectedRecord() {
    VoEllipse2d* selected = Ellipses.Get().GetSelected();
    // Null also when the selected ellipse carries no cast record, so callers must test the result
    // even when the list has ellipses.
    return selected ? dynamic_cast<VoReverieCastData*>(selected->GetAuxData()) : nullptr;
}

void VoEffectReverieCaster::AnnounceSections(VoID castType) {
    // Two independent choices, so each call sends one message from either pair. A feeding smear
    // sends kDirected and then kNotCutOut; a cut-out sends kUndirected and then kCutOut.
    const bool directional =
        castType == VoReverieCastData::kFeedingSmear || castType == VoReverieCastData::kSmearUnderLight;
    SendZero(LinkOwner(), directional ? reverie_msg::kDirected : reverie_msg::kUndirected);
    SendZero(LinkOwner(),
             castType == VoReverieCastData::kCutOut ? reverie_msg::kCutOut : reverie_msg::kNotCutOut);
}

void VoEffectReverieCaster::LinkApplied(const VoPanelLink& row, VoActionData* /*data*/) {
    // The ids of the kind buttons are tested as one range and are themselves the cast type values,
    // hence the plain cast. A new kind with an id outside the range would get no section
    // announcement.
    if (row.id >= reverie::kCastTypeSoftSpread.id && row.id <= reverie::kCastTypeDirectional.id)
        AnnounceSections(static_cast<VoID>(row.id));
    // Turning the smear dirties the layer at once, also while the control is dragged.
    if (row.id == reverie::kAngle.id) SetDirty(true, true);
}

bool VoEffectReverieCaster::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    const bool shapes = !Ellipses.Get().empty();
    VoReverieCastData* selected = SelectedRecord();
    switch (row.id) {
        case reverie::kCastColorAlpha.id:
            // With an empty list the data is not even looked at and the result is false, unlike
            // the colour below, which reaches the panel settings without any ellipse.
            return shapes && TakeLink(reverie::kCastColorAlpha, data, [&](VoFloatActionData& percent) {
                       // The low 16 bits of the truncated value, computed without overflow.
                       const double scaled = static_cast<double>(percent.GetValue() * kPercent * 65535.0f);
                       // Converting a double outside the int64_t range is undefined in C++, so the
                       // value is clamped to well inside it first; NaN and the infinities become
                       // 0.
                       const int64_t whole = std::isfinite(scaled)
                                                 ? static_cast<int64_t>(std::clamp(scaled, -4.0e18, 4.0e18))
                                                 : 0;
                       PxRgba64 colour = panelSettings.CastColor.Get();
                       // The mask wraps instead of saturating: 65535 stays 65535, 65536 becomes 0
                       // and -1 becomes 65535.
                       colour.a = static_cast<uint16_t>(whole & 0xFFFF);
                       panelSettings.CastColor.Set(colour);
                       // The selected ellipse gets the whole panel colour, red, green and blue
                       // included, not just the new alpha.
                       if (selected) selected->CastColor.Set(colour);
                   });
        case reverie::kCastColor.id:
            TakeLink(reverie::kCastColor, data, [&](VoColorActionData& picked) {
                PxRgba64 colour = picked.GetColor();
                // The picker's own alpha is dropped, since opacity belongs to the percent control;
                // without this, picking a colour would reset it.
                colour.a = panelSettings.CastColor.Get().a;
                panelSettings.CastColor.Set(colour);
                // With no ellipse only the panel settings change. The colour is not lost, because
                // a record created later under kFocus or kChange starts from them.
                if (selected && shapes) selected->CastColor.Set(colour);
            });
            return true;
        case stroke_msg::kLiveProtect.id:
            TakePayload<VoStrokeActionData>(row, data, [&](VoStrokeActionData&) { ReceiveStrokeSegment(); });
            return false;
        case ellipse_msg::kFocus.id:
        case ellipse_msg::kChange.id:
            if (VoEllipse2d* e = Ellipses.Get().GetSelected()) {
                // Only an ellipse without a cast record gets one, filled with the current panel
                // settings; an existing record keeps its values.
                if (!dynamic_cast<VoReverieCastData*>(e->GetAuxData())) {
                    VoSmartPtr<VoAuxiliaryData> record(new VoReverieCastData(panelSettings));
                    e->SetAuxData(record.Get());
                }
                // Sent for any selected ellipse, whether its record is new or old. It is the same
                // message the constructor sets as the activation action.
                SendZero(LinkOwner(), reverie_msg::kEllipseReady);
            }
            return true;
        case ellipse_msg::kInert.id:
            if (selected)
                TakePayload<VoInt32ActionData>(row, data, [&](VoInt32ActionData&) {
                    // The copy goes from the ellipse to the panel, the reverse of the other cases.
                    // It must come before the button message and the refresh, because answers such
                    // as the opacity and the cast kind are read from panelSettings.
                    panelSettings = *selected;
                    SendZero(LinkOwner(),
                             ChoiceButton({reverie::kCastTypeSoftSpread, reverie::kCastTypeSmear,
                                           reverie::kCastTypeCutOut, reverie::kCastTypeDirectional},
                                          selected->CastType.Get()));
                    RefreshControls();
                });
            return false;
        default:
            return false;
    }
}

VoSmartPtr<VoActionData> VoEffectReverieCaster::AnswerCustomLink(const VoPanelLink& row) {
    switch (row.id) {
        case reverie::kCastColorAlpha.id:
            // The stored 16-bit alpha goes back to percent: 65535 gives 100, 13107 gives about 20
            // and 0 gives 0.
            return VoSmartPtr<VoActionData>(new VoFloatActionData(
                static_cast<float>(panelSettings.CastColor.Get().a) * (1.0f / 65535.0f) * 100.0f, true));
        case ellipse_msg::kFocus.id:
            return VoSmartPtr<VoActionData>(new VoEllipsesActionData(&Ellipses.Get()));
        case reverie::kCastType.id: {
            const VoID kind = panelSettings.CastType.Get();
            // Answering has a side effect: the panel's sections are announced again for the
            // current kind, so a query alone brings them in line with the radio group.
            AnnounceSections(kind);
            // The kind is also the id of its button, so type and id together name the button to
            // show as chosen.
            return VoSmartPtr<VoActionData>(
                new VoActionIDActionData(kReverieType, static_cast<int32_t>(kind)));
        }
        default:
            return nullptr;
    }
}

void VoEffectReverieCaster::ReceiveStrokeSegment() {
    // Rectangles include their sides, so four zeros mean the one pixel at the top left, not an
    // empty area.
    const VoRect pixel(0, 0, 0, 0);
    AddDirtyRect(pixel);
    SetDirty(true, false);
    VoSmartPtr<VoActionDataRect> area(new VoActionDataRect());
    area->SetRect(pixel);
    area->SetColor(PxRgba64(32896, 32896, 32896, 0));
    area->SetFlags(true, false);
    VoActionHandler::Get().SendActionFrom(LinkOwner(), docview_msg::kRenderAgain, area.Get());
}
