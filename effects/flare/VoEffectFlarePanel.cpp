// The flare's panel links: what each id answers and what an arriving action changes.
#include "core/actions/PanelLinkRows.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/numeric/VoTruncate.h"
#include "document/layers/VoLayerActionData.h"
#include "document/view/VoDocumentViewPort.h"
#include "effects/flare/VoEffectFlare.h"
#include "effects/shared/RequestRender.h"
#include "render/color/VoColorPosListActionData.h"
#include "render/placements/VoEllipsesActionData.h"

namespace {

// Only the ramp rows built by Ramp take their type from this constant; parameter and message rows
// bring their own.
constexpr VoID kF = VoEffectFlare::kActionType;
using P = VoLinkPayload;
using M = VoLinkMirror;
using R = VoLinkRender;
using A = VoLinkAnswer;

// The payload is custom, yet the row still names a member. ReceiveCustomLink and AnswerCustomLink
// use that key to find the ramp in whichever record is current, so one branch in each serves the
// body, streak, ray, glow and ring colours.
constexpr VoPanelLink Ramp(int32_t id, const char* key) {
    return {kF, id, P::kCustom, key, M::kPanel, R::kYes, A::kCustom};
}
// The same rows of the panel's parameters (FlareParameters.h).
constexpr VoPanelLink Number(const VoFloatParameter& p) {
    return {p.type, p.id, P::kFloat, p.key, M::kPanel, R::kYes, A::kValue};
}
// Flags mirror to the effect rather than the panel record, because AtMask, Follow and Crop are
// members of the effect itself and not of a flare's record.
constexpr VoPanelLink Flag(const VoBoolParameter& p) {
    return {p.type, p.id, P::kBool, p.key, M::kEffect, R::kYes, A::kValue};
}
constexpr VoPanelLink Ignored(const VoMessage& m) {
    return {m.type, m.id, P::kAny, nullptr, M::kEffect, R::kNo, A::kNone};
}
// The null member matters: ReceiveCustomLink treats a custom row with a member as the seed or a
// colour ramp, and goes by id only when there is none.
constexpr VoPanelLink Custom(const VoMessage& m, VoLinkRender render, VoLinkAnswer answer = A::kNone) {
    return {m.type, m.id, P::kCustom, nullptr, M::kEffect, render, answer};
}

// The seed row is written out because it fits no helper: it arrives as a float that must be cut to
// an integer, hence the custom payload, but is answered as a plain value. A new custom row without
// a member also needs a branch on its id in ReceiveCustomLink, or it ends in the final return
// false.
constexpr VoPanelLink kFlareDirectRows[] = {
    Ramp(flare::kColours.id, "Colors"),
    Number(flare::kRadius),
    Number(flare::kFrequency),
    Number(flare::kOpacity),
    Number(flare::kRandomize),
    Number(flare::kRotate),
    Number(flare::kTwirl),
    Number(flare::kRipple),
    Number(flare::kBranching),
    Number(flare::kJagged),
    {flare::kSeed.type, flare::kSeed.id, P::kCustom, flare::kSeed.key, M::kPanel, R::kYes, A::kValue},
    Flag(flare::kAtMask),
    Flag(flare::kFollow),
    Flag(flare::kCrop),
    LinkChoiceQuery(flare_msg::kFlareType.type, flare_msg::kFlareType.id, "FlareType"),
    Ignored(flare_msg::kFlareType1),
    Ignored(flare_msg::kFlareType4),
    Ignored(flare_msg::kFlareType5),
    Ignored(flare_msg::kFlareType2),
    Ignored(flare_msg::kFlareType3),
    Custom(flare_msg::kLayer, R::kNo, A::kCustom),
    Custom(flare_msg::kEllipses, R::kOwn, A::kCustom),
    Custom(flare::kAddFlare, R::kNo),
    Ramp(flare::kStreakColours.id, "StreakColors"),
    Number(flare::kNumStreaks),
    Number(flare::kStreakWidth),
    Number(flare::kStreakDistance),
    Number(flare::kStreakStartAngle),
    Number(flare::kStreakSoftness),
    Ramp(flare::kRayColours.id, "RayColors"),
    Number(flare::kNumRays),
    Number(flare::kRayWidth),
    Number(flare::kRayDistance),
    Number(flare::kRaySizeChange),
    Number(flare::kRayDistanceChange),
    Number(flare::kRayOffsetChange),
    Number(flare::kRaySoftness),
    Ramp(flare::kGlowColours.id, "GlowColors"),
    Number(flare::kGlowSize),
    Number(flare::kGlowFeather),
    Ramp(flare::kRingColours.id, "RingColors"),
    Number(flare::kRingRadius),
    Number(flare::kRingSize),
    Number(flare::kRingSoftness),
    Number(flare::kRingOpacity),
    LinkChoiceQuery(flare::kUIType),
    Custom(flare::kUITypeOverTheMask, R::kOwn),
    Custom(flare::kUITypeInEllipses, R::kOwn),
    Custom(flare::kLoadSelected, R::kNo),
    LinkChoiceQuery(flare::kSubMenu),
    Custom(flare::kSubMenuShape, R::kNo),
    Custom(flare::kSubMenuStreaks, R::kNo),
    Custom(flare::kSubMenuRays, R::kNo),
    Custom(flare::kSubMenuGlow, R::kNo),
    Custom(flare::kSubMenuRing, R::kNo),
};

// BuildControls connects these rows one at a time through AddControlLink instead of the table's
// Build. The type rows are marked kOwn because ReceiveCustomLink requests the render itself once
// the type has been applied.
constexpr VoPanelLink kFlareRecordedRows[] = {
    Custom(flare::kType1, R::kOwn),  Custom(flare::kType2, R::kOwn),  Custom(flare::kType3, R::kOwn),
    Custom(flare::kType4, R::kOwn),  Custom(flare::kType5, R::kOwn),  Custom(flare::kType6, R::kOwn),
    Custom(flare::kType7, R::kOwn),  Custom(flare::kType8, R::kOwn),  Custom(flare::kType9, R::kOwn),
    Custom(flare::kType10, R::kOwn), Custom(flare::kType11, R::kOwn), Custom(flare::kType12, R::kOwn),
    Custom(flare::kType13, R::kOwn), Custom(flare::kType14, R::kOwn), Custom(flare::kType15, R::kOwn),
    Custom(flare::kType16, R::kOwn), Custom(flare::kType17, R::kOwn), Custom(flare::kType18, R::kOwn),
    Custom(flare::kType19, R::kOwn), Custom(flare::kType20, R::kOwn), Number(flare::kFlareSoftness),
};

const VoPanelLinkTable kFlareDirect(kFlareDirectRows);
const VoPanelLinkTable kFlareRecorded(kFlareRecordedRows);

// Without a value the message goes out with a null payload; with one it carries an integer payload
// of 0. The local smart pointer holds the payload until the send returns.
void SendSelf(VoEffectFlare& effect, VoMessage message, bool withValue) {
    VoSmartPtr<VoActionData> payload;
    if (withValue) payload = VoSmartPtr<VoActionData>(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(effect.LinkOwner(), message, payload.Get());
}

}  // namespace

const VoPanelLinkTable& VoEffectFlare::DirectLinks() {
    return kFlareDirect;
}
const VoPanelLinkTable& VoEffectFlare::RecordedLinks() {
    return kFlareRecorded;
}

void VoEffectFlare::BuildControls(VoStreamable* documentView, VoEffectLayer* layer) {
    VoEffectLayer::BuildControls(documentView, layer);
    VoShading::BuildControls(documentView, layer);
    kFlareDirect.Build(*this);
    for (const VoPanelLink& row : kFlareRecordedRows)
        AddControlLink(row.type, row.id);
}

void VoEffectFlare::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    kFlareDirect.Disconnect(*this);
}

void VoEffectFlare::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    kFlareDirect.Refresh();
}

// Both tables are asked by id alone, the direct one first, and the first to take the action ends
// the search. The type counts only for the shading links, so an id used in either table hides the
// same id there.
bool VoEffectFlare::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    if (kFlareDirect.Receive(*this, *this, id, data) || kFlareRecorded.Receive(*this, *this, id, data))
        return true;
    return VoShading::ReceiveAction(type, id, data);
}

// Asks in the same order as ReceiveAction, then falls back to the layer. A null answer means "not
// mine" and passes the question on.
VoSmartPtr<VoActionData> VoEffectFlare::MakeActionData(void* requester, VoID type, int32_t id) {
    if (auto answer = kFlareDirect.Answer(*this, *this, id)) return answer;
    if (auto answer = kFlareRecorded.Answer(*this, *this, id)) return answer;
    if (auto answer = VoShading::MakeActionData(requester, type, id)) return answer;
    return VoEffectLayer::MakeActionData(requester, type, id);
}

// The list number is ignored, since the effect shows one record at a time, chosen by the mode.
VoSleekStreaming* VoEffectFlare::LinkPanelRecord(uint8_t) {
    return &PanelRecord();
}

// Mask mode gives null so that a panel edit stays in the shared record and reaches no flare.
// Testing the mode first also keeps SelectedRecord from selecting the first flare as a side
// effect.
VoSleekStreaming* VoEffectFlare::LinkSelectedRecord(uint8_t) {
    return UIType.Get() == kMaskMode ? nullptr : SelectedRecord();
}

bool VoEffectFlare::LinkHasShapes(uint8_t) {
    return UIType.Get() != kMaskMode && !Ellipses.Get().empty();
}

// Handles the rows whose payload is custom. Rows with a member come first, then the rest by id.
// True means the action was taken, even where nothing changed, as when the flare list is full.
bool VoEffectFlare::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    const int32_t id = row.id;
    // Must come before the ramp branch: the seed row has a member too, and would otherwise be
    // taken for a colour ramp.
    if (row.member && id == flare::kSeed.id) {
        return TakeLink(flare::kSeed, data, [&](VoFloatActionData& value) {
            // Cut toward zero; values beyond the integer range saturate.
            const int32_t seed = TruncToInt32(value.GetValue());
            PanelRecord().Seed.Set(seed);
            if (VoFlareData* selected = LinkSelectedRecord(0) ? SelectedRecord() : nullptr)
                selected->Seed.Set(seed);
        });
    }
    if (row.member) {  // a colour ramp
        return TakePayload<VoColorPosListActionData>(row, data, [&](VoColorPosListActionData& ramp) {
            // The member is looked up by key, so a key that names no ramp is turned down here
            // before anything is written.
            auto* panel = dynamic_cast<VoColorPosListMember*>(PanelRecord().FindMember(row.member));
            if (!panel) return false;
            panel->Get() = ramp.GetColorPosList();
            // Outside mask mode the selected flare gets the same ramp, so the drawn flare and the
            // working copy agree. Its cast needs no check, because both records are VoFlareData
            // and the panel's member under this key has just proved to be a ramp.
            if (UIType.Get() != kMaskMode)
                if (VoFlareData* selected = SelectedRecord())
                    static_cast<VoColorPosListMember*>(selected->FindMember(row.member))->Get() =
                        panel->Get();
            return true;
        });
    }
    VoEllipseList& list = Ellipses.Get();
    // The layer row only answers questions; an arriving action is left untaken.
    if (id == flare_msg::kLayer.id) return false;
    if (id == flare_msg::kEllipses.id) {
        if (VoEllipse2d* selected = list.GetSelected()) {
            // DrawFlares skips an ellipse without a flare record, so a selected one lacking it
            // gets its own copy of the working copy before the render is requested.
            if (!dynamic_cast<VoFlareData*>(selected->GetAuxData())) {
                VoSmartPtr<VoFlareData> record(new VoFlareData(EditFlareData));
                selected->SetAuxData(record.Get());
            }
        }
        SendSelf(*this, activation_msg::kFlare, true);
        RequestRender(*this);
        return true;
    }
    if (id == flare::kAddFlare.id) {
        // A full list takes the action but adds nothing and asks for no render.
        if (list.size() >= VoEllipseList::kMaxRecords) return true;
        // The first flare of a rendered picture, while the template has never been placed, starts in the
        // picture's middle rather than near its corner; a flare tool then moves it where it is pressed.
        if (list.empty() && LastLayerWidth > 0 && TemplateEllipse.Center.Get() == VoDPoint2d(100, 100))
            TemplateEllipse.Center.Set(VoDPoint2d(LastLayerWidth * 0.5, LastLayerHeight * 0.5));
        list.Insert(list.size(), 1, TemplateEllipse);
        TemplateEllipse.Assign(list.back());
        list.SetSelectedIndex(static_cast<int>(list.size()));
        VoEllipse2d* first = list.GetSelected();
        // A record that came with the template is kept; the working copy fills in only when there
        // is none.
        if (first && !dynamic_cast<VoFlareData*>(first->GetAuxData())) {
            VoSmartPtr<VoFlareData> record(new VoFlareData(EditFlareData));
            first->SetAuxData(record.Get());
        }
        RequestRenderWithoutStep(*this);
        return true;
    }
    if (id == kMaskMode || id == kEllipseMode) {
        // Set before any message goes out, so that whatever asks for the panel record while it is
        // handled gets the one for the new mode.
        UIType.Set(static_cast<VoID>(id));
        // Over the mask no flare ellipse is edited: the ellipse tool goes.
        if (id == kMaskMode) ClearActiveViewTool();
        if (id == kEllipseMode)
            SendSelf(*this, list.empty() ? flare::kUITypeInEllipses : activation_msg::kFlare, true);
        RequestRender(*this);
        return true;
    }
    if (id == flare::kLoadSelected.id) {
        // Only a selection report (an index) loads the flare; anything else is taken and ignored.
        TakePayload<VoInt32ActionData>(row, data, [&](VoInt32ActionData&) {
            // A record implies a selected ellipse, which is why GetSelected can be dereferenced
            // below.
            if (VoFlareData* selected = SelectedRecord()) {
                EditFlareData = *selected;
                TemplateEllipse = *list.GetSelected();
                VoSmartPtr<VoAuxiliaryData> copy;
                // The template gets a cloned record in place of the one assigned with the ellipse,
                // so changing it leaves the selected flare alone.
                selected->Clone(copy);
                TemplateEllipse.AuxData.Set(copy);
                // Comes last, as the controls must read the working copy after it has been
                // replaced.
                RefreshControls();
            }
        });
        return true;
    }
    // The range test relies on the submenu ids being consecutive from shape to ring. Rendering
    // does not read SubMenu, so no render is requested.
    if (id >= flare::kSubMenuShape.id && id <= flare::kSubMenuRing.id) {
        SubMenu.Set(static_cast<VoID>(id));
        VoActionHandler::Get().SendFrom(LinkOwner(), edit_msg::kRecordStep);
        return true;
    }
    // These ids must be consecutive as well; the id itself is passed on as the flare type.
    if (id >= flare::kType1.id && id <= flare::kType20.id) {
        ApplyFlareType(id);
        RequestRender(*this);
        return true;
    }
    return false;
}

VoSmartPtr<VoActionData> VoEffectFlare::AnswerCustomLink(const VoPanelLink& row) {
    if (row.id == flare_msg::kLayer.id) return VoSmartPtr<VoActionData>(new VoLayerActionData(this));
    // Hands over the address of the effect's own list, not of a copy made here.
    if (row.id == flare_msg::kEllipses.id)
        return VoSmartPtr<VoActionData>(new VoEllipsesActionData(&Ellipses.Get()));
    // The ramp comes from the panel's record, so the answer follows the mode; a member that is no
    // ramp falls through to null.
    if (row.member) {
        if (auto* ramp = dynamic_cast<VoColorPosListMember*>(PanelRecord().FindMember(row.member)))
            return VoSmartPtr<VoActionData>(new VoColorPosListActionData(ramp->Get()));
    }
    return nullptr;
}
