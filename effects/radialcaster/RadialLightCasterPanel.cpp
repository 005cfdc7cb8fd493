// The radial light caster's panel: its 58 control pairs, what each answers, and what an arriving action
// changes. Values go into the current record and, while there are ellipses, into the selected
// ellipse's record too; the effect's own members have no second place.
#include <algorithm>
#include <cmath>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoLayerActionData.h"
#include "effects/messages/EffectMessages.h"
#include "effects/radialcaster/VoEffectRadialLightCaster.h"
#include "effects/shared/ChoiceButton.h"
#include "effects/shared/ProtectStrokes.h"
#include "effects/shared/RequestRender.h"
#include "effects/shared/TextureChoice.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "render/brush/VoStrokeActionData.h"
#include "render/color/VoColorPosListActionData.h"
#include "render/placements/VoEllipsesActionData.h"
#include "render/placements/VoSegmentsActionData.h"

namespace {

constexpr VoID kRadialPanel = VoEffectRadialLightCaster::kPanelType;
constexpr VoID kRadialTextureFolder = FourCC("LiCp");
constexpr VoID kBrowserWindow = FourCC("LiCt");
constexpr VoID kRadialResourceFolder = FourCC("ApFl");
constexpr VoID kRadialNoTextureText = FourCC("B082");
// Marks a row as belonging to the fade segments; LinkPanelRecord, LinkSelectedRecord and
// LinkHasShapes compare against it, and any other list value means the ellipses.
constexpr uint8_t kFades = VoEffectRadialLightCaster::kFadeList;

using P = VoLinkPayload;
using M = VoLinkMirror;
using R = VoLinkRender;
using A = VoLinkAnswer;

// A pair that carries no payload and names no member: it changes nothing when it arrives, and at
// most gives an answer.
constexpr VoPanelLink RadialQuery(const VoMessage& m, A answer = A::kNone) {
    return {m.type, m.id, P::kNone, nullptr, M::kEffect, R::kNo, answer};
}
// A pair whose work is written out by hand in ReceiveCustomLink, with A::kCustom answers in
// AnswerCustomLink. The flags are 0, so whether a wrong payload counts as handled is decided there
// and not by the row.
constexpr VoPanelLink Custom(VoID type, int32_t id, R render, A answer = A::kNone, const char* key = nullptr,
                             uint8_t list = 0) {
    return {type, id, P::kCustom, key, M::kPanel, render, answer, 0, list};
}

// Rows of the panel's parameters (RadialLightCasterParameters.h). A value of the current record, written
// through; a wrong or missing payload still counts as handled.
constexpr VoPanelLink Value(const VoFloatParameter& p) {
    return {p.type, p.id, P::kFloat, p.key, M::kPanel, R::kYes, A::kValue, kLinkWrongKindHandled};
}
constexpr VoPanelLink Value(const VoColourParameter& p) {
    return {p.type, p.id, P::kColor, p.key, M::kPanel, R::kYes, A::kValue, kLinkWrongKindHandled};
}
constexpr VoPanelLink Own(const VoFloatParameter& p) {
    // Same as Value, but the member belongs to the effect itself and no ellipse record gets a
    // copy.
    return {p.type, p.id, P::kFloat, p.key, M::kEffect, R::kYes, A::kValue, kLinkWrongKindHandled};
}
constexpr VoPanelLink Group(const VoChoiceParameter& p, M mirror) {
    return {p.type, p.id, P::kNone, p.key, mirror, R::kNo, A::kChoice};
}
// One button of the group: stores its id.
constexpr VoPanelLink RadialButton(const VoChoiceParameter& group, int32_t id, M mirror) {
    // The button's own id is the value stored under the group's key, so pressing the button for
    // the Overlay composition leaves that button's id in the ComposeType member. The group row
    // reads the same key to tell which button is down.
    return {group.type, id, P::kAny, group.key, mirror, R::kYes, A::kNone};
}
constexpr VoPanelLink Custom(VoMessage m, R render, A answer = A::kNone) {
    return Custom(m.type, m.id, render, answer);
}
constexpr VoPanelLink Custom(const VoFloatParameter& p, R render, A answer, uint8_t list = 0) {
    return {p.type, p.id, P::kCustom, p.key, M::kPanel, render, answer, 0, list};
}

// Receive and Answer are given the id without the type, and the switches below go by row.id alone,
// so an id must stay unique in this table even between pairs of different types. Table order also
// matters, because removal and refresh follow it.
constexpr VoPanelLink kRadialRows[] = {
    Value(radial::kBlurAmount),
    Value(radial::kBlend),
    Value(radial::kTintOpacity),
    Value(radial::kTintColor),
    Value(radial::kColorOpacity),
    Custom(radial::kCastColor.type, radial::kCastColor.id, R::kYes, A::kCustom),
    Value(radial::kDirectionalSoftness),
    // Taken, never answered: the slider keeps its own value through a refresh.
    {radial::kAngle.type, radial::kAngle.id, P::kFloat, radial::kAngle.key, M::kPanel, R::kYes, A::kNone},
    Value(radial::kFade),
    Custom(stroke_msg::kLiveProtect, R::kOwn),
    Value(radial::kDistance),
    Own(radial::kSoftenMask),
    Custom(ellipse_msg::kFocus, R::kYes, A::kCustom),
    Custom(ellipse_msg::kChange, R::kYes),
    Custom(ellipse_msg::kInert, R::kNo),
    Group(radial::kColorMixType, M::kPanel),
    RadialButton(radial::kColorMixType, radial::kColorMixTypeAcrossTheFan.id, M::kPanel),
    RadialButton(radial::kColorMixType, radial::kColorMixTypeAlongTheBeam.id, M::kPanel),
    RadialButton(radial::kColorMixType, radial::kColorMixTypeOneColour.id, M::kPanel),
    Group(radial::kComposeType, M::kEffect),
    RadialButton(radial::kComposeType, radial::kComposeTypeNormal.id, M::kEffect),
    RadialButton(radial::kComposeType, radial::kComposeTypeHardLight.id, M::kEffect),
    RadialButton(radial::kComposeType, radial::kComposeTypeSoftLight.id, M::kEffect),
    RadialButton(radial::kComposeType, radial::kComposeTypeOverlay.id, M::kEffect),
    RadialButton(radial::kComposeType, radial::kComposeTypeBrighten.id, M::kEffect),
    RadialButton(radial::kComposeType, radial::kComposeTypeDarkenReveal.id, M::kEffect),
    RadialButton(radial::kComposeType, radial::kComposeTypeRevealSource.id, M::kEffect),
    RadialQuery(light_vector_msg::kLayer, A::kCustom),
    RadialQuery(fade_msg::kInert),
    RadialQuery(fade_msg::kSelect),
    Custom(radial::kAddFade, R::kNo),
    RadialQuery(fade_msg::kList, A::kCustom),
    RadialQuery(fade_msg::kLayer, A::kCustom),
    Custom(panel_msg::kTextureChosen, R::kYes),
    Custom(radial::kLoadTexture, R::kYes),
    Custom(radial::kRemoveTexture, R::kYes),
    Custom(radial::kBrowseTextures, R::kNo),
    RadialQuery(radial::kTextureName),
    Custom(radial::kColourRamp, R::kYes, A::kCustom),
    Group(radial::kSmokeStyle, M::kPanel),
    Custom(radial::kSmokeDensity, R::kYes, A::kValue),
    Custom(radial::kSmokeStrength, R::kYes, A::kValue),
    Custom(radial::kSmokeVariation, R::kYes, A::kValue),
    RadialButton(radial::kSmokeStyle, radial::kSmokeStylePower.id, M::kPanel),
    RadialButton(radial::kSmokeStyle, radial::kSmokeStyleContrast.id, M::kPanel),
    RadialButton(radial::kSmokeStyle, radial::kSmokeStyleStreaks.id, M::kPanel),
    Custom(stroke_msg::kProtect, R::kOwn),
    Custom(stroke_msg::kUnprotect, R::kOwn),
    Custom(radial::kSegmentFade, R::kYes, A::kValue, kFades),
    {vector_msg::kVectorChanged.type, vector_msg::kVectorChanged.id, P::kAny, nullptr, M::kEffect, R::kYes,
     A::kNone},
    RadialButton(radial::kDarkenType, radial::kDarkenTypeInvertMask.id, M::kEffect),
    RadialButton(radial::kDarkenType, radial::kDarkenTypeKeepMask.id, M::kEffect),
    Group(radial::kDarkenType, M::kEffect),
    Custom(stroke_msg::kPaint, R::kOwn),
    Custom(stroke_msg::kPaintProtect, R::kOwn),
    Custom(panel_msg::kSourceLayer, R::kOwn),
    Own(radial::kDarkenAmount),
    Custom(panel_msg::kBrowserLastItem.type, panel_msg::kBrowserLastItem.id, R::kNo, A::kNone, "LastTexture"),
};

const VoPanelLinkTable kRadialLinks(kRadialRows);

// Tests the id alone: the span from the group's own id to the Darken Reveal button, and Reveal
// Source by itself. A new row whose id falls inside that span would be moved along with the
// compose group.
bool IsComposeRow(const VoPanelLink& row) {
    return row.id == radial::kComposeTypeRevealSource.id ||
           (row.id >= radial::kComposeType.id && row.id <= radial::kComposeTypeDarkenReveal.id);
}

// Removal and refresh take the rows in table order, but with the compose group after the vector notice.
template <class F>
void InTeardownOrder(F&& each) {
    // The compose rows are skipped in the main pass and visited when the vector notice comes by.
    // If that notice left the table, they would be neither removed nor refreshed.
    for (const VoPanelLink& row : kRadialLinks.Rows()) {
        if (IsComposeRow(row)) continue;
        each(row);
        if (vector_msg::kVectorChanged.Is(row.type, row.id))
            for (const VoPanelLink& compose : kRadialLinks.Rows())
                if (IsComposeRow(compose)) each(compose);
    }
}

}  // namespace

const VoPanelLinkTable& VoEffectRadialLightCaster::PanelLinks() {
    return kRadialLinks;
}

void VoEffectRadialLightCaster::BuildControls(VoStreamable* context, VoEffectLayer* owner) {
    VoEffectLayer::BuildControls(context, owner);
    // The lighting part registers with this effect as its owner, after the layer's own controls
    // and before the table's rows.
    VoShading::BuildControls(context, this);
    kRadialLinks.Build(*this);
}

void VoEffectRadialLightCaster::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    InTeardownOrder([&](const VoPanelLink& row) {
        VoActionHandler::Get().RemoveRecipient(LinkOwner(), VoFilePair(row.type, row.id));
    });
}

void VoEffectRadialLightCaster::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    // The texture is announced before the rows are refreshed, and not at all while the current
    // record has no path.
    if (!currentRecord.LCTexturePath.Get().empty()) AnnounceTexture(currentRecord.LCTexturePath.Get());
    InTeardownOrder([](const VoPanelLink& row) {
        VoActionHandler::Get().Refresh(nullptr, VoFilePair(row.type, row.id));
    });
}

bool VoEffectRadialLightCaster::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    // A false from the table lets the lighting set see the action too. The stroke and ellipse
    // cases in ReceiveCustomLink return false for this reason, so turning one into true would cut
    // the lighting set off.
    if (kRadialLinks.Receive(*this, *this, id, data)) return true;
    return VoShading::ReceiveAction(type, id, data);
}

VoSmartPtr<VoActionData> VoEffectRadialLightCaster::MakeActionData(void* requester, VoID type, int32_t id) {
    // The first answer that is not null wins: the table, then the lighting set, then the layer. A
    // custom answer of null, such as the cast colour of an empty ramp, therefore passes the
    // question on.
    if (auto answer = kRadialLinks.Answer(*this, *this, id)) return answer;
    if (auto answer = VoShading::MakeActionData(requester, type, id)) return answer;
    return VoEffectLayer::MakeActionData(requester, type, id);
}

// ---- the driver's view of the effect

VoSleekStreaming* VoEffectRadialLightCaster::LinkPanelRecord(uint8_t list) {
    // The record that holds what the panel shows, whether or not a shape is selected.
    if (list == kFadeList) return &currentFade;
    return &currentRecord;
}

VoSleekStreaming* VoEffectRadialLightCaster::LinkSelectedRecord(uint8_t list) {
    // The record of the selected shape, which can be null; the handlers below test it before they
    // write.
    if (list == kFadeList) return SelectedFadeRecord();
    return SelectedRecord();
}

bool VoEffectRadialLightCaster::LinkHasShapes(uint8_t list) {
    return list == kFadeList ? !FadeList.Get().empty() : !Ellipses.Get().empty();
}

// Follows up a stored value whose change shows in another control. The ramp and the cast colour
// are two views of one stop list, the cast colour being its first stop, so a change of the mix
// refreshes whichever view belongs to it.
void VoEffectRadialLightCaster::LinkApplied(const VoPanelLink& row, VoActionData*) {
    VoActionHandler& handler = VoActionHandler::Get();
    switch (row.id) {
        case radial::kAngle.id:
            SetDirty(true, true);
            break;
        case radial::kColorMixTypeAcrossTheFan.id:
        case radial::kColorMixTypeAlongTheBeam.id:
            handler.Refresh(nullptr, radial::kColourRamp);
            break;
        case radial::kColorMixTypeOneColour.id:
            handler.Refresh(nullptr, radial::kCastColor);
            break;
        default:
            break;
    }
}

bool VoEffectRadialLightCaster::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    // Most value cases below do nothing without an ellipse, so neither the current record nor the
    // panel's answer changes then. The fade value goes by the fade list instead.
    const bool shapes = !Ellipses.Get().empty();
    switch (row.id) {
        case radial::kCastColor.id:
            return TakeLink(radial::kCastColor, data, [&](VoColorActionData& colour) {
                if (!shapes) return;
                VoColorPosList& stops = currentRecord.Colors.Get();
                // The colour of the first stop changes and its position stays. With stops white at
                // 0, red at 50 and white at 100, choosing blue gives blue at 0, red at 50 and
                // white at 100. An empty ramp is left empty.
                if (!stops.empty()) stops.front().Color.Set(colour.GetColor());
                if (VoRadialLightCastData* selected = SelectedRecord())
                    if (!selected->Colors.Get().empty())
                        selected->Colors.Get().front().Color.Set(colour.GetColor());
            });
        case radial::kSmokeDensity.id:
        case radial::kSmokeStrength.id:
        case radial::kSmokeVariation.id:
            // One body serves the three smoke sliders: the row carries the member's key, and the
            // member is looked up by it in the current record and again in the selected ellipse's.
            return TakePayload<VoFloatActionData>(row, data, [&](VoFloatActionData& value) {
                if (!shapes) return;
                SetMemberFromPayload(currentRecord.FindMember(row.member), &value);
                if (VoRadialLightCastData* selected = SelectedRecord())
                    SetMemberFromPayload(selected->FindMember(row.member), &value);
            });
        case panel_msg::kBrowserLastItem.id:
            return TakeLink(panel_msg::kBrowserLastItem, data, [&](VoStringActionData& text) {
                if (!shapes) return;
                // Kept per record, so OpenBrowser can start at the item last used for the ellipse
                // whose record is loaded.
                currentRecord.LastTexture.Set(text.GetString());
                if (VoRadialLightCastData* selected = SelectedRecord())
                    selected->LastTexture.Set(text.GetString());
            });
        case radial::kColourRamp.id:
            return TakePayload<VoColorPosListActionData>(row, data, [&](VoColorPosListActionData& ramp) {
                if (!shapes) return;
                // The whole list is replaced, and the selected ellipse then gets its own copy from
                // the current record, so both hold the same stops.
                currentRecord.Colors.Get() = ramp.GetColorPosList();
                if (VoRadialLightCastData* selected = SelectedRecord())
                    selected->Colors.Get() = currentRecord.Colors.Get();
            });
        case radial::kSegmentFade.id:
            return TakeLink(radial::kSegmentFade, data, [&](VoFloatActionData& value) {
                // Depends on the fade segments, not on the ellipses: a segment's fade can be set
                // while there is no ellipse.
                if (FadeList.Get().empty()) return;
                currentFade.Fade.Set(value.GetValue());
                if (VoRadialLightCastVectorFadeData* selected = SelectedFadeRecord())
                    selected->Fade.Set(value.GetValue());
            });
        case ellipse_msg::kFocus.id:
        case ellipse_msg::kChange.id:
            if (!shapes) return true;
            // Both the tool's edit and its change notice first make sure the selected ellipse has
            // a record; otherwise later edits would reach the current record alone.
            GiveSelectedEllipseRecord();
            // The activation goes out for the focus request and not for a change, and after the
            // record was given, so that a tool reacting to it finds the record in place.
            if (row.id == ellipse_msg::kFocus.id) {
                VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
                VoActionHandler::Get().SendActionFrom(LinkOwner(), activation_msg::kPanelEllipses,
                                                      zero.Get());
            }
            return true;
        case ellipse_msg::kInert.id:
            if (Ellipses.Get().empty()) return false;
            // An integer payload makes the selected ellipse's record the panel's. This is the way
            // back from canvas to panel, the reverse of GiveSelectedEllipseRecord.
            TakePayload<VoInt32ActionData>(row, data, [&](VoInt32ActionData&) { LoadSelectedRecord(); });
            // Not handled in any case: the lighting set hears of it too.
            return false;
        case radial::kAddFade.id:
            AddFadeSegment(row, data);
            return true;
        case stroke_msg::kProtect.id:
        case stroke_msg::kUnprotect.id:
        case stroke_msg::kPaint.id:
        case stroke_msg::kPaintProtect.id:
            // The stroke is recorded here and its render is requested by the called method, which
            // is why these rows are marked R::kOwn. The false passes the stroke on to the lighting
            // set.
            TakePayload<VoPointListWithBrushActionData>(
                row, data,
                [&](VoPointListWithBrushActionData& stroke) { RecordProtectStroke(row.id, stroke); });
            return false;
        case stroke_msg::kLiveProtect.id:
            TakePayload<VoStrokeActionData>(row, data,
                                            [&](VoStrokeActionData& segment) { PaintLiveStroke(segment); });
            return false;
        case panel_msg::kTextureChosen.id:
            // Counts as handled even if no picture could be loaded; the old texture then stays.
            TakeLink(panel_msg::kTextureChosen, data,
                     [&](VoSpecActionData& chosen) { TakeChosenTexture(chosen.GetSpec()); });
            return true;
        case radial::kLoadTexture.id:
            AskForTexture();
            return true;
        case radial::kRemoveTexture.id:
            RemoveTexture();
            return true;
        case radial::kBrowseTextures.id:
            OpenBrowser();
            return true;
        case panel_msg::kSourceLayer.id:
            return TakeLink(panel_msg::kSourceLayer, data,
                            [&](VoLayerActionData& choice) { return ChooseSource(choice); });
        default:
            return false;
    }
}

VoSmartPtr<VoActionData> VoEffectRadialLightCaster::AnswerCustomLink(const VoPanelLink& row) {
    switch (row.id) {
        case radial::kCastColor.id: {
            const VoColorPosList& stops = currentRecord.Colors.Get();
            // With no stop there is no colour to give. The null also keeps front() from being
            // called on an empty list.
            if (stops.empty()) return nullptr;
            return VoSmartPtr<VoActionData>(new VoColorActionData(stops.front().Color.Get()));
        }
        case ellipse_msg::kFocus.id:
            // Passes the address of the effect's own list, so the tool works on the live ellipses.
            // The fade list below is given the same way, while the ramp is built from the record's
            // stops.
            return VoSmartPtr<VoActionData>(new VoEllipsesActionData(&Ellipses.Get()));
        case light_vector_msg::kLayer.id:
        case fade_msg::kLayer.id:
            // Ellipses and fade segments both live in this effect, so both layer questions get the
            // same answer.
            return VoSmartPtr<VoActionData>(new VoLayerActionData(this));
        case fade_msg::kList.id:
            return VoSmartPtr<VoActionData>(new VoSegmentsActionData(&FadeList.Get()));
        case radial::kColourRamp.id:
            return VoSmartPtr<VoActionData>(new VoColorPosListActionData(currentRecord.Colors.Get()));
        default:
            return nullptr;
    }
}

// ---- ellipse records

void VoEffectRadialLightCaster::GiveSelectedEllipseRecord() {
    VoEllipse2d* selected = Ellipses.Get().GetSelected();
    // Does nothing if a record of the right kind is there, so repeated calls never overwrite an
    // ellipse's settings. A missing record, or one of another kind, is replaced.
    if (!selected || dynamic_cast<VoRadialLightCastData*>(selected->GetAuxData())) return;
    VoSmartPtr<VoAuxiliaryData> record;
    // A clone, not the current record itself: the ellipse must keep its values when the panel
    // later loads another one's.
    currentRecord.Clone(record);
    selected->SetAuxData(record.Get());
}

void VoEffectRadialLightCaster::LoadSelectedRecord() {
    VoRadialLightCastData* record = SelectedRecord();
    if (!record) return;
    // Comes first, because the refresh at the end reads its answers from the current record.
    // SelectedRecord was not null, so the selection used next exists.
    currentRecord.Assign(*record);
    const VoEllipse2d& selected = *Ellipses.Get().GetSelected();
    templateEllipse = selected;
    // The template gets a clone of the record in place of the selected ellipse's own, so that a
    // change to one does not show in the other.
    if (VoAuxiliaryData* aux = selected.GetAuxData()) {
        VoSmartPtr<VoAuxiliaryData> copy;
        aux->Clone(copy);
        templateEllipse.SetAuxData(copy.Get());
    }
    const VoMessage chosen = ChoiceButton({radial::kColorMixTypeAcrossTheFan,
                                           radial::kColorMixTypeAlongTheBeam, radial::kColorMixTypeOneColour},
                                          record->ColorMixType.Get());
    VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
    // A type of 0 means that the stored mix matches none of the three buttons; nothing is sent
    // then.
    if (chosen.type != 0) VoActionHandler::Get().SendActionFrom(LinkOwner(), chosen, zero.Get());
    RefreshControls();
}

// ---- fade segments

void VoEffectRadialLightCaster::AddFadeSegment(const VoPanelLink& row, VoActionData* data) {
    // Without a point the segment starts in the middle of the document.
    VoDPoint2d centre(static_cast<int32_t>(lastDocumentSize.x * 0.5),
                      static_cast<int32_t>(lastDocumentSize.y * 0.5));
    // Half the document size is cut to whole numbers, so a width of 1001 gives 500. A point
    // payload replaces both coordinates; a payload of another kind leaves the middle in place.
    if (data)
        TakePayload<VoPointActionData>(row, data, [&](VoPointActionData& point) {
            centre = VoDPoint2d(point.GetPoint().x, point.GetPoint().y);
        });
    VoSegmentPlacements& fades = FadeList.Get();
    // At the limit the request is dropped before anything is cloned, and the existing selection
    // stays.
    if (fades.size() >= VoSegmentPlacements::kMaxRecords) return;
    VoSmartPtr<VoAuxiliaryData> record;
    // The new segment starts with the fade value the panel shows, in a record of its own.
    currentFade.Clone(record);
    // Taken by value, since the insertion below may move the list's elements. A new segment
    // repeats the shape of the last one, and the first takes a default made for the resolution.
    const VoDSegment segment =
        fades.empty() ? MakeDefaultFadeSegment(lastResolution) : fades.back().GetSegment();
    // The segment is a value over the zero default, so that it is written even where it is never moved.
    VoSegmentPlace placement;
    placement.GetSegment() = segment;
    placement.SetAuxData(record.Get());
    placement.SetSegmentType(VoSegmentPlace::kDefaultType);
    fades.Insert(fades.size(), 1, placement);
    // The move is made on the stored element, after the insertion; changing the local placement at
    // this point would have no effect on the list.
    fades.back().GetSegment().MoveCenterTo(centre);
    // The index of the element just added, 2 for a third segment. The others are deselected, so
    // the next fade value goes to the new one.
    fades.SelectOnly(static_cast<int32_t>(fades.size()) - 1);
}

// ---- protect strokes

void VoEffectRadialLightCaster::RecordProtectStroke(int32_t id, VoPointListWithBrushActionData& stroke) {
    // Bundles the two masks with their stroke lists; the id tells the shared routine which pair
    // the stroke belongs to and whether it adds or takes away.
    const VoProtectStrokeLists lists{protectMask_, ProtectStrokes.Get(), lightenMask_,
                                     LightenProtectStrokes.Get()};
    VoRect area = VoRect::kEmpty;
    const VoSmartPtr<VoBrush> brush = stroke.GetBrush();
    // The leading colons pick the shared function; without them the name would find this method.
    // The area grows to the effect's bounds when the function returns true and stays empty
    // otherwise, but a render is requested either way.
    if (::RecordProtectStroke(lists, id, stroke.GetPoints(), brush.Get(), stroke.GetPressure(), lastOutputSize,
                              stroke.GetUpdate(), strokeCounter))
        GetBounds(area);
    RequestRenderOfRect(*this, area, true);
}

void VoEffectRadialLightCaster::PaintLiveStroke(VoStrokeActionData& segment) {
    VoRect area = VoRect::kEmpty;
    // Paints straight into the mask while the stroke is dragged and adds nothing to the stroke
    // lists; the finished stroke arrives separately and goes through RecordProtectStroke. With no
    // mask or no brush the area stays empty.
    if (!segment.GetUpdate() && protectMask_ && segment.GetBrush())
        PaintLiveProtectSegment(*protectMask_.Get(), segment.GetFrom(), segment.GetTo(), *segment.GetBrush(),
                                segment.GetPressure(), area);
    RequestRenderOfRect(*this, area, false);
}

// ---- textures

void VoEffectRadialLightCaster::SetTexture(const VoString& path, const VoSmartPtr<VoImage>& image) {
    // Path and image are set together, in the current record and then in the selected ellipse's,
    // so the stored path always names the image in use. The image is shared between the two
    // records, not duplicated.
    currentRecord.LCTexturePath.Set(path);
    currentRecord.texture = image;
    if (Ellipses.Get().empty()) return;
    if (VoRadialLightCastData* selected = SelectedRecord()) {
        selected->LCTexturePath.Set(path);
        selected->texture = image;
    }
}

void VoEffectRadialLightCaster::SendText(VoMessage text, const VoString& value) {
    VoSmartPtr<VoActionData> payload(new VoStringActionData(value));
    VoActionHandler::Get().SendActionFrom(LinkOwner(), text, payload.Get());
}

bool VoEffectRadialLightCaster::TakeChosenTexture(const CP_FileSpec& spec) {
    VoString path;
    const VoSmartPtr<VoImage> picture = LoadChosenTexture(spec, kRadialTextureFolder, path);
    // The test comes before any change, so a failed load keeps the earlier path and image.
    if (!picture) return false;
    SetTexture(path, picture);
    return true;
}

void VoEffectRadialLightCaster::AskForTexture() {
    VoString full, name;
    const VoSmartPtr<VoImage> picture = ::AskForTexture(full, name);
    // No picture means no change, and the name label is left as it was.
    if (!picture) return;
    SetTexture(full, picture);
    SendText(radial::kTextureName, name);
}

void VoEffectRadialLightCaster::RemoveTexture() {
    // Clears path and image at once; the empty path is also what keeps RefreshControls from
    // announcing a texture.
    SetTexture(VoString(), nullptr);
    const VoGlobals* globals = VoGlobals::Get();
    SendText(radial::kTextureName, globals ? globals->GetString(kRadialNoTextureText) : VoString());
}

void VoEffectRadialLightCaster::OpenBrowser() {
    // These pairs tell the browser where to send its results: a chosen file comes back to
    // TakeChosenTexture, and the item reported on closing lands in LastTexture, which is read here
    // at the next opening.
    const VoKelTreeStartItemActionData start(
        PairOf(radial::kRemoveTexture), PairOf(radial::kLoadTexture), PairOf(panel_msg::kTextureChosen),
        kRadialTextureFolder, PairOf(radial::kTextureName), PairOf(panel_msg::kBrowserLastItem),
        kRadialResourceFolder, currentRecord.LastTexture.Get());
    OpenTextureBrowser(*this, kBrowserWindow, start);
}

// ---- source

bool VoEffectRadialLightCaster::ChooseSource(VoLayerActionData& choice) {
    VoLayer* layer = choice.GetLayer();
    // A layer that takes its picture from this one, or this one itself, would feed the output back in.
    if (layer && VoStreamingLayer::LeadsBackTo(layer, this)) layer = nullptr;
    // The kind is stored even if the layer was refused above or none was given.
    SourceType.Set(static_cast<VoImageSourceType>(choice.GetKind()));
    if (!layer) {
        // Nothing to show through the rays.
        sourceImage = nullptr;
        // Both the layer pointer and the stored value are cleared, so neither still refers to the
        // earlier source.
        SourceLayer.SetLayer(nullptr);
        SourceLayer.Set(0);
        return false;
    }
    if (choice.GetKind() == static_cast<char>(VoImageSourceType::kLayer)) {
        // A layer that has not been rendered yet gives no image, though it is still linked as the
        // source below.
        sourceImage = layer->GetRenderedImage() ? VoSmartPtr<VoImage>(layer->RenderedImageRef()) : nullptr;
        Image.Set(VoString());
    } else if (choice.GetKind() == static_cast<char>(VoImageSourceType::kFile)) {
        // For a file the layer's source image is used, not its rendered one, and the path is kept
        // beside it; the layer case empties the path. A choice of another kind changes neither
        // image nor path.
        sourceImage = layer->SourceImageRef();
        Image.Set(choice.GetPath());
    }
    SourceLayer.SetLayer(layer);
    return false;
}
