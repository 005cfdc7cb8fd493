// The fairy dust's panel and curve tools: the links of its pairs, the refresh with its guard, and the
// ids it answers and applies. Every panel edit goes to the working record and, while there are curves,
// to the selected curve's record.
#include "core/actions/PanelLinkRows.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoActionStreamable.h"
#include "document/layers/VoLayerActionData.h"
#include "document/paths/VoBezierActionData.h"
#include "effects/atmosphere/VoAtmosphereEffect.h"
#include "effects/glow/VoEffectFairyDust.h"
#include "effects/shared/RequestRender.h"
#include "render/color/VoColorPosListActionData.h"

namespace {

constexpr VoID kPixD = VoEffectFairyDust::kPanelType;

using R = VoLinkRender;
using fairy_dust::kShape;
using fairy_dust::kShape2;

// The rows of the panel's parameters (FairyDustParameters.h): values of the working record, mirrored to
// the selected curve's.
constexpr VoPanelLink DustFloat(const VoFloatParameter& p) {
    // Handled by the link table alone: with a plain float payload and a plain value as answer,
    // neither ReceiveCustomLink nor AnswerCustomLink has a case for these rows.
    return {p.type, p.id, VoLinkPayload::kFloat, p.key, VoLinkMirror::kPanel, R::kYes, VoLinkAnswer::kValue};
}
// A colour's red, green and blue, its alpha kept (ReceiveCustomLink).
constexpr VoPanelLink DustColour(const VoColourParameter& p) {
    // Only the receiving side is custom. The answer must stay kValue, because the default branch
    // of AnswerCustomLink would turn the colour into its alpha percentage.
    return {p.type, p.id, VoLinkPayload::kCustom, p.key, VoLinkMirror::kPanel, R::kYes, VoLinkAnswer::kValue};
}
// A colour's alpha as a percentage (ReceiveCustomLink, AnswerCustomLink).
constexpr VoPanelLink DustOpacity(const VoAlphaParameter& p) {
    // The key names the same record member as the matching colour row, while the id is its own.
    // ReceiveCustomLink tells the two edits apart by id and finds the colour by key.
    return {
        p.type, p.id, VoLinkPayload::kCustom, p.key, VoLinkMirror::kPanel, R::kYes, VoLinkAnswer::kCustom};
}
// A radio group's query and one of its buttons, which stores its id, or its place from base on (the
// item shapes).
constexpr VoPanelLink DustQuery(const VoChoiceParameter& p, VoLinkMirror mirror, int32_t base = 0) {
    // The base must equal the one given to the group's buttons, or the panel would show another
    // button than the one that was stored.
    return {p.type, p.id, VoLinkPayload::kNone, p.key, mirror, R::kNo, VoLinkAnswer::kChoice, 0, 0, base};
}
// What is stored is the id less the base: kShapeBase + 5 with base kShapeBase stores 5, while the
// default base 0 stores the id itself, as the colour styles and the mask area need.
constexpr VoPanelLink DustButton(const VoChoiceParameter& group, int32_t id, VoLinkMirror mirror,
                                 VoLinkRender render, int32_t base = 0) {
    return {group.type, id, VoLinkPayload::kAny, group.key, mirror, render, VoLinkAnswer::kNone, 0, 0, base};
}

// kWorking rows name members of VoDustData and are mirrored to the selected curve's record.
// kEffect rows belong to the effect as a whole, such as MaskArea and ShapeMenu, so no curve has
// its own value for them.
constexpr VoLinkMirror kWorking = VoLinkMirror::kPanel;
constexpr VoLinkMirror kEffect = VoLinkMirror::kEffect;
// The first button of each item-shape group: its member keeps the place from there on.
constexpr int32_t kShapeBase = fairy_dust::kShapeDot.id;
constexpr int32_t kShape2Base = fairy_dust::kShape2Dot.id;

// The direct links, in the order they are built, removed and refreshed.
constexpr VoPanelLink kDustDirectRows[] = {
    LinkAnswered(curve_msg::kList),
    LinkOnly(curve_msg::kInert),
    {fairy_dust::kColor.type, fairy_dust::kColor.id, VoLinkPayload::kCustom, fairy_dust::kColor.key, kWorking,
     R::kYes, VoLinkAnswer::kValue},  // the curve colour: the selected curve takes the whole working record
    LinkCounted(curve_msg::kChanged, R::kYes),
    LinkCustom(curve_msg::kPicked, R::kNo),  // its record is the working one
    LinkCustom(curve_msg::kMade, R::kNo),    // it takes a copy of the working record
    LinkAnswered(curve_msg::kLayer),
    DustFloat(fairy_dust::kBrush1Size1),
    DustOpacity(fairy_dust::kColor1Alpha),
    DustFloat(fairy_dust::kFade1),
    DustFloat(fairy_dust::kStartFade1),
    DustFloat(fairy_dust::kMaxItems1),
    DustFloat(fairy_dust::kSizeVariation1),
    DustFloat(fairy_dust::kOpacityVarition1),
    DustFloat(fairy_dust::kColorVariation1),
    DustFloat(fairy_dust::kStartDensity1),
    DustFloat(fairy_dust::kSoftness1),
    DustColour(fairy_dust::kColor1),
    DustQuery(kShape, kWorking, kShapeBase),
    DustButton(kShape, fairy_dust::kShapeDot.id, kWorking, R::kYes, kShapeBase),
    DustButton(kShape, fairy_dust::kShapeStar.id, kWorking, R::kYes, kShapeBase),
    DustButton(kShape, fairy_dust::kShapeRing.id, kWorking, R::kYes, kShapeBase),
    DustButton(kShape, fairy_dust::kShapeHeart.id, kWorking, R::kYes, kShapeBase),
    DustButton(kShape, fairy_dust::kShapeFlake.id, kWorking, R::kYes, kShapeBase),
    DustFloat(fairy_dust::kBrush2Size),
    DustOpacity(fairy_dust::kColor2Alpha),
    DustFloat(fairy_dust::kFade2),
    DustFloat(fairy_dust::kStartFade2),
    DustFloat(fairy_dust::kMaxItems2),
    DustFloat(fairy_dust::kSize2),
    DustFloat(fairy_dust::kOpacity2),
    DustFloat(fairy_dust::kColorVariation2),
    DustFloat(fairy_dust::kStartDensity2),
    DustFloat(fairy_dust::kSoftness),
    DustColour(fairy_dust::kColor2),
    DustQuery(kShape2, kWorking, kShape2Base),
    DustButton(kShape2, fairy_dust::kShape2Dot.id, kWorking, R::kYes, kShape2Base),
    DustButton(kShape2, fairy_dust::kShape2Star.id, kWorking, R::kYes, kShape2Base),
    DustButton(kShape2, fairy_dust::kShape2Ring.id, kWorking, R::kYes, kShape2Base),
    DustButton(kShape2, fairy_dust::kShape2Heart.id, kWorking, R::kYes, kShape2Base),
    DustButton(kShape2, fairy_dust::kShape2Flake.id, kWorking, R::kYes, kShape2Base),
    DustColour(fairy_dust::kGlowColor),
    DustOpacity(fairy_dust::kGlowColorAlpha),
    DustFloat(fairy_dust::kGlowSize),
    DustFloat(fairy_dust::kGlowSoftness),
    DustQuery(fairy_dust::kMaskArea, kEffect),
    DustButton(fairy_dust::kMaskArea, VoEffectFairyDust::kMaskOutside, kEffect, R::kAlways),
    DustButton(fairy_dust::kMaskArea, VoEffectFairyDust::kMaskInside, kEffect, R::kAlways),
    DustFloat(fairy_dust::kSeed),
    {kPixD, fairy_dust::kDustRamp.id, VoLinkPayload::kCustom, nullptr, kEffect, R::kOwn,
     VoLinkAnswer::kCustom},  // dust ramp
    {kPixD, fairy_dust::kSpriteRamp.id, VoLinkPayload::kCustom, nullptr, kEffect, R::kOwn,
     VoLinkAnswer::kCustom},  // sprite ramp
    DustQuery(fairy_dust::kColorStyle1, kWorking),
    DustQuery(fairy_dust::kColorStyle2, kWorking),
    DustButton(fairy_dust::kColorStyle1, VoDustData::kSingleColour1, kWorking, R::kYes),
    DustButton(fairy_dust::kColorStyle1, VoDustData::kColourList1, kWorking, R::kYes),
    DustButton(fairy_dust::kColorStyle2, VoDustData::kSingleColour2, kWorking, R::kYes),
    DustButton(fairy_dust::kColorStyle2, VoDustData::kColourList2, kWorking, R::kYes),
};
// Stops the build when a row is added or dropped without changing the number here, so a link
// cannot vanish unnoticed.
static_assert(std::size(kDustDirectRows) == 57);
// Recorded through the effect base: the shape list shown.
constexpr VoPanelLink kDustRecordedRows[] = {
    DustQuery(fairy_dust::kShapeMenu, kEffect),
    DustButton(fairy_dust::kShapeMenu, fairy_dust::kShapeMenuDust.id, kEffect, R::kNo),
    DustButton(fairy_dust::kShapeMenu, fairy_dust::kShapeMenuSprites.id, kEffect, R::kNo),
};
// The sixth shape of each family, which no panel button offers and so is not linked; a direct call still
// chooses it.
constexpr VoPanelLink kDustUnlinkedRows[] = {
    DustButton(kShape, kShapeBase + 5, kWorking, R::kYes, kShapeBase),
    DustButton(kShape2, kShape2Base + 5, kWorking, R::kYes, kShape2Base),
};

// The three tables differ in who makes their links. The direct one builds, removes and refreshes
// its own, the recorded one goes through AddControlLink, and the unlinked one is consulted only
// when an action is received.
constexpr VoPanelLinkTable kDustDirect(kDustDirectRows);
constexpr VoPanelLinkTable kDustRecorded(kDustRecordedRows);
constexpr VoPanelLinkTable kDustUnlinked(kDustUnlinkedRows);

// Gives null for a missing record, a row without a key, or a member that is not a colour. Callers
// can therefore pass the selected record without testing it first.
VoStreamingRgba64* ColourOf(VoSleekStreaming* record, const char* key) {
    return record && key ? dynamic_cast<VoStreamingRgba64*>(record->FindMember(key)) : nullptr;
}

}  // namespace

const VoPanelLinkTable& VoEffectFairyDust::DirectLinks() {
    return kDustDirect;
}
const VoPanelLinkTable& VoEffectFairyDust::RecordedLinks() {
    return kDustRecorded;
}

// ---- links

void VoEffectFairyDust::BuildControls(VoStreamable* source, VoEffectLayer* owner) {
    // The base classes link first, then the panel's direct rows. The recorded rows are handed to
    // the effect base one by one, which from then on removes and refreshes them, so they must not
    // be built through their table as well.
    VoEffectLayer::BuildControls(source, owner);
    VoShading::BuildControls(source, owner);
    kDustDirect.Build(*this);
    for (const VoPanelLink& row : kDustRecorded.Rows())
        AddControlLink(row.type, row.id);
}

void VoEffectFairyDust::DisconnectControls() {
    // Mirrors BuildControls: the base call takes the recorded links with it, and the table removes
    // the direct ones. The destructor calls this too, so it may use only what is still alive in
    // the destructor's body.
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    kDustDirect.Disconnect(*this);
}

void VoEffectFairyDust::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    // The guard comes after the two base refreshes, so a nested call still refreshes the recorded
    // links and the shading and skips only the direct rows. It is static, so a refresh running in
    // one fairy dust effect also holds back the direct rows of every other.
    if (RefreshGuard) return;
    RefreshGuard = true;
    kDustDirect.Refresh();
    RefreshGuard = false;
}

// ---- actions

bool VoEffectFairyDust::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    // Tried in order until one reports the action as handled. The tables are given the id without
    // the type, so an id must be unique across all three; the type matters only once the action
    // falls through to the shading.
    return kDustDirect.Receive(*this, *this, id, data) || kDustRecorded.Receive(*this, *this, id, data) ||
           kDustUnlinked.Receive(*this, *this, id, data) || VoShading::ReceiveAction(type, id, data);
}

VoSleekStreaming* VoEffectFairyDust::LinkPanelRecord(uint8_t) {
    // The list number is ignored, since the effect has one working record for all its rows.
    return &Working;
}

VoSleekStreaming* VoEffectFairyDust::LinkSelectedRecord(uint8_t) {
    // May be null even while there are curves, when the selected one carries no record of this
    // kind.
    return SelectedRecord();
}

bool VoEffectFairyDust::LinkHasShapes(uint8_t) {
    // The shapes meant here are the curves, not the brush shapes: without curves there is no
    // record to mirror an edit to.
    return !Curves.Get().empty();
}

bool VoEffectFairyDust::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    VoBezierCurveList& curves = Curves.Get();
    // Null without curves or without a record on the selected one. Each case below still updates
    // the working record then, so the edit is not lost and the next curve made starts with it.
    VoDustData* selected = curves.empty() ? nullptr : SelectedRecord();
    switch (row.id) {
        case fairy_dust::kColor.id:
            TakeLink(fairy_dust::kColor, data,
                     [&](VoColorActionData& colour) { Working.Color.Set(colour.GetColor()); });
            // Copies every setting and not just the colour, so whatever the curve's record held
            // differently from the working one is replaced.
            if (selected) *selected = Working;
            return true;
        case curve_msg::kPicked.id:
            // The payload's value is not used, only its presence. The curve is taken from the
            // list's own selection, which must therefore have moved before this message arrives.
            if (TakeLink(curve_msg::kPicked, data, [](VoInt32ActionData&) {}) && !curves.empty()) {
                if (selected) Working = *selected;
                // The panel still shows the values of the curve selected before, so every link is
                // asked again after the working record has changed.
                RefreshControls();
            }
            return true;
        case curve_msg::kMade.id:
            if (TakeLink(curve_msg::kMade, data, [](VoInt32ActionData&) {}) && !curves.empty()) {
                // A record of its own for each curve. If curves shared one, or pointed at the
                // working record, an edit to one of them would change the others.
                VoSmartPtr<VoDustData> record(new VoDustData());
                *record = Working;
                // The new curve is found as the selected one, so the selection must already be on
                // it when this message arrives.
                curves[static_cast<size_t>(curves.GetSelectedIndex())].SetAuxData(record);
            }
            return true;
        case fairy_dust::kDustRamp.id:
        case fairy_dust::kSpriteRamp.id:
            // One handler serves both ramps, with the row's id choosing between Colors1 and
            // Colors2. The result tells whether the payload was a colour list; with any other
            // payload nothing changes.
            return TakePayload<VoColorPosListActionData>(row, data, [&](VoColorPosListActionData& value) {
                VoColorPosList& list =
                    row.id == fairy_dust::kDustRamp.id ? Working.Colors1.Get() : Working.Colors2.Get();
                list = value.GetColorPosList();
                // Without curves the list is kept for the next one, and nothing renders.
                if (!curves.empty()) {
                    // The curve gets a copy of the list from the working record, so the two can be
                    // edited apart afterwards.
                    if (selected)
                        (row.id == fairy_dust::kDustRamp.id ? selected->Colors1.Get()
                                                            : selected->Colors2.Get()) = list;
                    // These rows are marked R::kOwn, so the render is asked for here, and only
                    // when the sender wants one. A sender can thus pass on intermediate lists
                    // without starting a render for each.
                    if (value.GetUpdate()) RequestRender(*this);
                }
            });
        case fairy_dust::kColor1Alpha.id:
        case fairy_dust::kColor2Alpha.id:
        case fairy_dust::kGlowColorAlpha.id: {
            // Looked up before the payload is taken: if the key names no colour in the working
            // record, the action is reported as not handled and nothing is changed.
            VoStreamingRgba64* colour = ColourOf(&Working, row.member);
            return colour && TakePayload<VoFloatActionData>(row, data, [&](VoFloatActionData& value) {
                       PxRgba64 c = colour->Get();
                       // The percentage becomes a 16-bit alpha here, and PercentFromAlpha in
                       // AnswerCustomLink turns it back, so the two conversions must stay a
                       // matching pair.
                       c.a = VoAtmosphereEffect::AlphaFromPercentCent(value.GetValue());
                       colour->Set(c);
                       if (VoStreamingRgba64* theirs = ColourOf(selected, row.member)) {
                           // The glow takes the whole working colour; the items keep their own red, green
                           // and blue.
                           if (row.id == fairy_dust::kGlowColorAlpha.id) {
                               *theirs = *colour;
                           } else {
                               // Only the alpha is written back. If the curve's item colour is red
                               // and the working one blue, an opacity edit leaves the curve red
                               // with the new alpha.
                               PxRgba64 t = theirs->Get();
                               t.a = c.a;
                               theirs->Set(t);
                           }
                       }
                   });
        }
        // The rows made by DustColour arrive here, as their ids have no case of their own. A new
        // custom row needs a case above, or it will be treated as a colour.
        default: {
            // The item and glow colours: red, green and blue; the alpha stays.
            VoStreamingRgba64* colour = ColourOf(&Working, row.member);
            return colour && TakePayload<VoColorActionData>(row, data, [&](VoColorActionData& value) {
                       PxRgba64 c = value.GetColor();
                       // The payload's own alpha is dropped in favour of the working colour's,
                       // which only the opacity rows change.
                       c.a = colour->Get().a;
                       colour->Set(c);
                       // The whole working colour goes over, alpha included, so the curve's alpha
                       // becomes the working one even though the edit was to red, green and blue.
                       if (VoStreamingRgba64* theirs = ColourOf(selected, row.member)) *theirs = *colour;
                   });
        }
    }
}

VoSmartPtr<VoActionData> VoEffectFairyDust::AnswerCustomLink(const VoPanelLink& row) {
    switch (row.id) {
        case curve_msg::kList.id:
            // Hands out the address of the effect's own list, not a copy, so the curve tools work
            // on the live curves and the answer must not outlive the effect.
            return VoSmartPtr<VoActionData>(new VoBezierActionData(&Curves.Get()));
        case curve_msg::kLayer.id:
            return VoSmartPtr<VoActionData>(new VoLayerActionData(this));
        case fairy_dust::kDustRamp.id:
            // The ramps are answered from the working record, so they have a value to show even
            // while there are no curves.
            return VoSmartPtr<VoActionData>(new VoColorPosListActionData(Working.Colors1.Get()));
        case fairy_dust::kSpriteRamp.id:
            return VoSmartPtr<VoActionData>(new VoColorPosListActionData(Working.Colors2.Get()));
        default:
            // The opacity rows end here: the colour is found by the row's key and answered as a
            // percentage of its alpha. A row whose key names no colour gets null, which lets
            // MakeActionData go on to the next source.
            if (VoStreamingRgba64* colour = ColourOf(&Working, row.member))
                return VoSmartPtr<VoActionData>(
                    new VoFloatActionData(VoAtmosphereEffect::PercentFromAlpha(colour->Get().a)));
            return nullptr;
    }
}

VoSmartPtr<VoActionData> VoEffectFairyDust::MakeActionData(void* requester, VoID type, int32_t id) {
    // Asks in the same order as ReceiveAction and takes the first answer that is not null. The
    // unlinked table is left out because it holds only buttons, whose rows are marked as giving no
    // answer.
    if (VoSmartPtr<VoActionData> answer = kDustDirect.Answer(*this, *this, id)) return answer;
    if (VoSmartPtr<VoActionData> answer = kDustRecorded.Answer(*this, *this, id)) return answer;
    return VoShading::MakeActionData(requester, type, id);
}
