// The light caster's side of its panel: the 95 links, what each received action does to the panel
// settings, the selected vector or fade segment, the textures and the protect strokes, and the answers.
#include <algorithm>

#include "core/actions/PanelLinkRows.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/catalog/VoCat.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoLayerActionData.h"
#include "document/loading/VoImageLoading.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "effects/messages/EffectMessages.h"
#include "effects/radialcaster/RadialLightCasterParameters.h"
#include "effects/shared/ProtectStrokes.h"
#include "effects/shared/RequestRender.h"
#include "effects/shared/ResolveResourcePath.h"
#include "effects/shared/TextureChoice.h"
#include "image/core/VoImage.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "render/brush/VoStrokeActionData.h"
#include "render/color/VoColorPosListActionData.h"
#include "render/placements/VoSegmentsActionData.h"

namespace {

constexpr VoID kCasterType = panel_msg::kType;
// Key of the text shown when the panel holds no texture; RefreshControls and RemoveTexture both
// look it up in the globals and fall back to an empty string when there are none.
constexpr VoID kNoTextureText = FourCC("B082");
constexpr VoID kBrowserWindowPreference = FourCC("LiCt");
constexpr VoID kTextureFolder = FourCC("LiCp");
constexpr VoID kResourceFolder = FourCC("ApFl");
// Short names for the list number a row carries. LinkPanelRecord, LinkSelectedRecord and
// LinkHasShapes compare it with kFadeList only, so any other number is treated there as the vector
// list.
constexpr uint8_t kV = VoEffectLightCaster::kVectorList;
constexpr uint8_t kF = VoEffectLightCaster::kFadeList;

// A value of the panel settings, mirrored to the selected shape of the list.
constexpr VoPanelLink PanelFloat(int32_t id, const char* key, VoLinkMirror mirror, uint8_t flags,
                                 uint8_t list) {
    // The base of the float rows that belong to a shape: each asks for a render and answers with
    // its value. The callers choose only the mirror rule, the flags and the list.
    return {kCasterType, id,  VoLinkPayload::kFloat, key, mirror, VoLinkRender::kYes, VoLinkAnswer::kValue,
            flags,       list};
}
constexpr VoPanelLink VectorFloat(int32_t id, const char* key) {
    // Differs from SmokeFloat in two fields, the plain kPanel mirror and the kLinkWrongKindHandled
    // flag, so the two helpers are not interchangeable in the table.
    return PanelFloat(id, key, VoLinkMirror::kPanel, kLinkWrongKindHandled, kV);
}
constexpr VoPanelLink SmokeFloat(int32_t id, const char* key) {
    return PanelFloat(id, key, VoLinkMirror::kPanelWhileShapes, 0, kV);
}
constexpr VoPanelLink EffectFloat(int32_t id, const char* key) {
    // Built directly instead of through PanelFloat, because the value belongs to the effect and
    // not to a shape; the list number is left at its default.
    return {kCasterType,           id,
            VoLinkPayload::kFloat, key,
            VoLinkMirror::kEffect, VoLinkRender::kYes,
            VoLinkAnswer::kValue,  kLinkWrongKindHandled};
}
// A radio group's query id and one of its buttons.
constexpr VoPanelLink Query(int32_t id, const char* key, VoLinkMirror mirror) {
    // A query takes no payload and starts no render; it answers with the choice stored under the
    // key. Its buttons must use the same key, or the group would read a value that they never
    // write.
    return {kCasterType, id, VoLinkPayload::kNone, key, mirror, VoLinkRender::kNo, VoLinkAnswer::kChoice,
            0,           kV};
}
constexpr VoPanelLink Button(int32_t id, const char* key, VoLinkMirror mirror) {
    // The counterpart of Query: it accepts any payload, asks for a render and gives no answer,
    // since the group is read back through the query row.
    return {kCasterType, id, VoLinkPayload::kAny, key, mirror, VoLinkRender::kYes, VoLinkAnswer::kNone,
            0,           kV};
}

// The same rows of the panel's parameters (LightCasterParameters.h).
constexpr VoPanelLink VectorFloat(const VoFloatParameter& p) {
    // These overloads hand the parameter's id and key to the form above, so the payload, mirror
    // and flags of each kind of row are stated in one place only.
    return WithTypeOf(VectorFloat(p.id, p.key), p);
}
constexpr VoPanelLink SmokeFloat(const VoFloatParameter& p) {
    return WithTypeOf(SmokeFloat(p.id, p.key), p);
}
constexpr VoPanelLink EffectFloat(const VoFloatParameter& p) {
    return WithTypeOf(EffectFloat(p.id, p.key), p);
}
constexpr VoPanelLink Query(const VoChoiceParameter& p, VoLinkMirror mirror) {
    return WithTypeOf(Query(p.id, p.key, mirror), p);
}
// One button of the group: stores its id.
constexpr VoPanelLink Button(const VoChoiceParameter& group, int32_t id, VoLinkMirror mirror) {
    // The key comes from the group and only the id is the button's own, which keeps all the
    // buttons of a group on the same stored value as its Query row.
    return WithTypeOf(Button(id, group.key, mirror), group);
}

constexpr VoLinkMirror kPanel = VoLinkMirror::kPanel;
constexpr VoLinkMirror kEffect = VoLinkMirror::kEffect;
constexpr VoLinkRender kYes = VoLinkRender::kYes;
constexpr VoLinkRender kNo = VoLinkRender::kNo;
constexpr VoLinkRender kOwn = VoLinkRender::kOwn;

// A LinkCustom row does its work in ReceiveCustomLink, and one marked VoLinkAnswer::kCustom also
// needs a case in AnswerCustomLink. The two kLayer rows are answered only: receiving them reaches
// the default case and returns false. The last row is written out in full because it carries a
// string, which none of the helpers above does; its value is what OpenTextureBrowser later passes
// on as LastTexture.
constexpr VoPanelLink kCasterRows[] = {
    LinkOnly(radial::kBlurAmount),
    LinkOnly(radial::kBlend),
    LinkOnly(radial::kTintOpacity),
    LinkOnly(radial::kTintColor),
    LinkOnly(radial::kColorOpacity),
    LinkOnly(radial::kCastColor),
    LinkOnly(radial::kDirectionalSoftness),
    LinkOnly(radial::kAngle),
    LinkOnly(radial::kFade),
    LinkCustom(stroke_msg::kLiveProtect, kOwn),
    LinkOnly(radial::kDistance),
    LinkOnly(radial::kSoftenMask),
    LinkOnly(ellipse_msg::kFocus),
    LinkOnly(ellipse_msg::kChange),
    LinkOnly(ellipse_msg::kInert),
    LinkOnly(radial::kColorMixType),
    LinkOnly(radial::kColorMixTypeAcrossTheFan),
    LinkOnly(radial::kColorMixTypeAlongTheBeam),
    LinkOnly(radial::kColorMixTypeOneColour),
    Query(light_caster::kColorMixType, kPanel),
    Button(light_caster::kColorMixType, light_caster::kColorMixTypeAcrossTheFan.id, kPanel),
    Button(light_caster::kColorMixType, light_caster::kColorMixTypeAlongTheBeam.id, kPanel),
    Button(light_caster::kColorMixType, light_caster::kColorMixTypeOneColour.id, kPanel),
    Query(light_caster::kComposeType, kEffect),
    Button(light_caster::kComposeType, light_caster::kComposeTypeNormal.id, kEffect),
    Button(light_caster::kComposeType, light_caster::kComposeTypeHardLight.id, kEffect),
    Button(light_caster::kComposeType, light_caster::kComposeTypeSoftLight.id, kEffect),
    Button(light_caster::kComposeType, light_caster::kComposeTypeOverlay.id, kEffect),
    Button(light_caster::kComposeType, light_caster::kComposeTypeBrighten.id, kEffect),
    Button(light_caster::kComposeType, light_caster::kComposeTypeDarkenReveal.id, kEffect),
    Button(light_caster::kComposeType, light_caster::kComposeTypeRevealSource.id, kEffect),
    LinkOnly(light_vector_msg::kInert),
    LinkCustom(light_vector_msg::kSelect, kNo),
    LinkCustom(light_caster::kAddLight, kNo),
    LinkAnswered(light_vector_msg::kList),
    LinkCustom(light_vector_msg::kLayer, kNo, VoLinkAnswer::kCustom),
    LinkOnly(fade_msg::kInert),
    LinkCustom(fade_msg::kSelect, kNo),
    LinkCustom(light_caster::kAddFade, kNo),
    LinkAnswered(fade_msg::kList),
    LinkCustom(fade_msg::kLayer, kNo, VoLinkAnswer::kCustom),
    VectorFloat(light_caster::kDistance),
    VectorFloat(light_caster::kSpread),
    VectorFloat(light_caster::kFade),
    VectorFloat(light_caster::kSoftness),
    VectorFloat(light_caster::kColorOpacity),
    LinkCustom(light_caster::kCastColor, kYes, VoLinkAnswer::kCustom),
    VectorFloat(light_caster::kInnerGlow),
    LinkOnly(panel_msg::kTextureChosen),
    LinkCustom(light_caster::kBrowseTextures, kNo),
    LinkOnly(radial::kRemoveTexture),
    LinkOnly(radial::kBrowseTextures),
    LinkOnly(light_caster::kTextureName),
    LinkCustom(vector_msg::kTriVectorChanged, kYes),
    LinkCustom(light_caster_msg::kTextureChosen, kYes),
    LinkCustom(light_caster::kLoadTexture, kYes),
    LinkCustom(light_caster::kRemoveTexture, kYes),
    LinkCustom(light_caster::kRecentTextures, kNo),
    LinkCounted(light_caster_msg::kBrowserName, kNo),
    LinkCustom(light_caster::kColourRamp, kYes, VoLinkAnswer::kCustom),
    LinkOnly(radial::kColourRamp),
    Query(light_caster::kSmokeStyle, kPanel),
    SmokeFloat(light_caster::kSmokeDensity),
    SmokeFloat(light_caster::kSmokeStrength),
    SmokeFloat(light_caster::kSmokeVariation),
    LinkOnly(radial::kSmokeStyle),
    LinkOnly(radial::kSmokeDensity),
    LinkOnly(radial::kSmokeStrength),
    LinkOnly(radial::kSmokeVariation),
    LinkOnly(radial::kSmokeStylePower),
    LinkOnly(radial::kSmokeStyleContrast),
    LinkOnly(radial::kSmokeStyleStreaks),
    Button(light_caster::kSmokeStyle, light_caster::kSmokeStylePower.id, kPanel),
    Button(light_caster::kSmokeStyle, light_caster::kSmokeStyleContrast.id, kPanel),
    Button(light_caster::kSmokeStyle, light_caster::kSmokeStyleStreaks.id, kPanel),
    LinkCustom(stroke_msg::kProtect, kOwn),
    LinkCustom(stroke_msg::kUnprotect, kOwn),
    PanelFloat(light_caster::kSegmentFade.id, light_caster::kSegmentFade.key, VoLinkMirror::kPanelWhileShapes,
               0, kF),
    LinkCounted(vector_msg::kVectorChanged, kYes),
    LinkOnly(light_caster_msg::kSpareDarken1),
    LinkOnly(light_caster_msg::kSpareDarken2),
    LinkOnly(light_caster_msg::kSpareStroke1),
    LinkOnly(light_caster_msg::kSpareStroke2),
    LinkOnly(light_caster_msg::kSpareDarken3),
    LinkOnly(light_caster_msg::kSpareDarken4),
    Query(light_caster::kDarkenType, kEffect),
    Button(light_caster::kDarkenType, light_caster::kDarkenTypeInvertMask.id, kEffect),
    Button(light_caster::kDarkenType, light_caster::kDarkenTypeKeepMask.id, kEffect),
    LinkOnly(radial::kDarkenType),
    LinkCustom(stroke_msg::kPaint, kOwn),
    LinkCustom(stroke_msg::kPaintProtect, kOwn),
    LinkCustom(panel_msg::kSourceLayer, kNo),
    EffectFloat(light_caster::kDarkenAmount),
    EffectFloat(light_caster::kMaskEdgeSoftness),
    {panel_msg::kBrowserLastItem.type, panel_msg::kBrowserLastItem.id, VoLinkPayload::kString, "LastTexture",
     VoLinkMirror::kPanelWhileShapes, kNo, VoLinkAnswer::kNone, 0, kV},
};
// Adding or dropping a row stops the build until this number is changed too, so the table cannot
// change size unnoticed.
static_assert(std::size(kCasterRows) == 95);
// One constant table serves every light caster; the effect concerned is passed in as *this with
// each call, so nothing about a single effect may be kept here.
constexpr VoPanelLinkTable kCasterLinks(kCasterRows);

// Each coordinate halved, truncated toward zero.
VoPoint HalfOf(const VoPoint& size) {
    // A document of 1001 by 700 gives (500, 350). The result is where a new shape goes when the
    // action brings no point.
    return VoPoint(size.x / 2, size.y / 2);
}

// A new shape: a copy of the list's last one (else the default segment given), with a copy of the panel
// settings, its midpoint on the centre, selected alone.
template <class List, class Segment>
void AppendShape(List& list, Segment segment, const VoAuxiliaryData& settings, const VoPoint& centre) {
    // The segment is a parameter by value, so this overwrites a local copy. It has to be taken
    // before push_back, which may move the list's elements. The default passed in counts only for
    // the first shape.
    if (!list.empty()) segment = list.back().GetSegment();
    VoSmartPtr<VoAuxiliaryData> data;
    // The shape gets a record of its own. If it shared the panel's, later changes to the panel
    // would also alter shapes that are no longer selected.
    settings.Clone(data);
    list.push_back(typename List::value_type(segment, data.Get(), FourCC("segm")));
    // Moves the stored shape, not the local segment. Without this a copy would lie exactly on the
    // shape it was taken from.
    list.back().GetSegment().MoveCenterTo(VoDPoint2d(centre.x, centre.y));
    // The new shape is the last one, so with two shapes already present it gets index 2. From here
    // on SelectedVector or SelectedFade finds the cloned record, and changes in the panel go to
    // it.
    list.SelectOnly(static_cast<int32_t>(list.size() - 1));
}

}  // namespace

const VoPanelLinkTable& VoEffectLightCaster::PanelLinks() {
    return kCasterLinks;
}

// ---- the five panel operations

void VoEffectLightCaster::BuildControls(VoStreamable* context, VoEffectLayer* owner) {
    VoEffectLayer::BuildControls(context, owner);
    VoShading::BuildControls(context, this);
    kCasterLinks.Build(*this);
}

// Covers the same three parts as BuildControls, in the same order: the layer, the shading and the
// links. A part added to one of the two needs its counterpart in the other.
void VoEffectLightCaster::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    kCasterLinks.Disconnect(*this);
}

void VoEffectLightCaster::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    const VoGlobals* globals = VoGlobals::Get();
    // The loaded image decides, not the path: a path without an image still shows the text for no
    // texture. Only the file name is shown, never the whole path.
    SendTextureName(panelVector.texture ? GetFileNameFromPath(panelVector.LCTexturePath.Get(), true)
                    : globals           ? globals->GetString(kNoTextureText)
                                        : VoString());
    kCasterLinks.Refresh();
}

// The link table is asked first, by id alone; the type matters only to the shading, which gets
// what the table did not report as handled and whose result is then final.
bool VoEffectLightCaster::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    if (kCasterLinks.Receive(*this, *this, id, data)) return true;
    return VoShading::ReceiveAction(type, id, data);
}

// The first answer that is not null wins, in the order links, shading, layer. A null from one of
// them therefore means "ask the next", not "there is no value".
VoSmartPtr<VoActionData> VoEffectLightCaster::MakeActionData(void* requester, VoID type, int32_t id) {
    if (VoSmartPtr<VoActionData> answer = kCasterLinks.Answer(*this, *this, id)) return answer;
    if (VoSmartPtr<VoActionData> answer = VoShading::MakeActionData(requester, type, id)) return answer;
    return VoEffectLayer::MakeActionData(requester, type, id);
}

// ---- link host

VoSleekStreaming* VoEffectLightCaster::LinkPanelRecord(uint8_t list) {
    // The cast gives both branches a common pointer type, as the two records are of different
    // classes. The result is the address of a member and so is never null.
    return list == kFadeList ? static_cast<VoSleekStreaming*>(&panelFade) : &panelVector;
}

// Unlike the panel record this can be null: when the list is empty, or when the selected shape
// carries data of another class.
VoSleekStreaming* VoEffectLightCaster::LinkSelectedRecord(uint8_t list) {
    return list == kFadeList ? static_cast<VoSleekStreaming*>(SelectedFade()) : SelectedVector();
}

// Tests the list alone, so true does not promise that LinkSelectedRecord returns a record.
bool VoEffectLightCaster::LinkHasShapes(uint8_t list) {
    return list == kFadeList ? !FadeList.Get().empty() : !LightVectors.Get().empty();
}

// The empty test has to come first, because the selected index is used without a range check. This
// relies on a list with shapes having a valid selection, which AppendShape and the select methods
// set through SelectOnly.
VoLightCastVectorData* VoEffectLightCaster::SelectedVector() {
    VoSegmentTriPlacements& vectors = LightVectors.Get();
    if (vectors.empty()) return nullptr;
    return dynamic_cast<VoLightCastVectorData*>(vectors[vectors.GetSelectedIndex()].GetAuxData());
}

// Follows the same rules as SelectedVector, for the fade list and its own class of data.
VoLightCastVectorFadeData* VoEffectLightCaster::SelectedFade() {
    VoSegmentPlacements& fades = FadeList.Get();
    if (fades.empty()) return nullptr;
    return dynamic_cast<VoLightCastVectorFadeData*>(fades[fades.GetSelectedIndex()].GetAuxData());
}

void VoEffectLightCaster::LinkApplied(const VoPanelLink& row, VoActionData* /*data*/) {
    // The colour controls that match the mix: one colour, or the ramp.
    using namespace light_caster;
    // Only the three mix buttons lead to a refresh; other rows need nothing more once their value
    // is stored. kCastColor is wrapped in a VoMessage so that both branches have one type.
    if (row.id == kColorMixTypeAcrossTheFan.id || row.id == kColorMixTypeAlongTheBeam.id ||
        row.id == kColorMixTypeOneColour.id)
        VoActionHandler::Get().Refresh(
            nullptr, row.id == kColorMixTypeOneColour.id ? VoMessage(kCastColor) : kColourRamp);
}

// The result says whether the action counts as handled, not whether anything was done: the
// strokes, the fade selection and the source layer do their work and still return false.
bool VoEffectLightCaster::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    switch (row.id) {
        case light_caster::kCastColor.id:
        case light_caster::kColourRamp.id:
            return ReceiveColour(row, data);
        case light_caster::kAddLight.id:
        case light_caster::kAddFade.id: {
            VoPoint centre;
            // An action without data, or without a point in it, is still a valid request: the null
            // pointer then makes the add method use the middle of the document.
            const bool given = data && TakePayload<VoPointActionData>(
                                           row, data, [&](VoPointActionData& p) { centre = p.GetPoint(); });
            if (row.id == light_caster::kAddLight.id)
                AddLightVector(given ? &centre : nullptr);
            else
                AddFadeSegment(given ? &centre : nullptr);
            return true;
        }
        case light_vector_msg::kSelect.id:
            TakeLink(light_vector_msg::kSelect, data,
                     [&](VoInt32ActionData& index) { SelectLightVector(index.GetValue()); });
            return true;
        case fade_msg::kSelect.id:
            TakeLink(fade_msg::kSelect, data,
                     [&](VoInt32ActionData& index) { SelectFadeSegment(index.GetValue()); });
            return false;
        // The payload is not read: the selected vector must already hold its new shape. Its width
        // becomes Distance in the panel and in the vector's own record, so a width of 240 is
        // stored as 240.0 in both and the number agrees with the drawn shape.
        case vector_msg::kTriVectorChanged.id: {
            VoSegmentTriPlacements& vectors = LightVectors.Get();
            if (vectors.empty()) return false;
            const int16_t i = vectors.GetSelectedIndex();
            const float width = static_cast<float>(vectors[i].GetSegment().width);
            panelVector.Distance.Set(width);
            if (VoLightCastVectorData* selected = SelectedVector()) selected->Distance.Set(width);
            return true;
        }
        case stroke_msg::kProtect.id:
        case stroke_msg::kUnprotect.id:
        case stroke_msg::kPaint.id:
        case stroke_msg::kPaintProtect.id:
            // The four kinds of stroke share one payload type; the row's id, passed on, is what
            // tells them apart.
            TakePayload<VoPointListWithBrushActionData>(
                row, data, [&](VoPointListWithBrushActionData& stroke) {
                    RecordProtectStroke(row.id, stroke.GetPoints(), stroke.GetBrush().Get(),
                                        stroke.GetPressure(), stroke.GetUpdate());
                });
            return false;
        case light_caster::kBrowseTextures.id:
        case light_caster::kRecentTextures.id:
            // Both buttons open the browser, and only kRecentTextures asks for the form that
            // starts at the last used item.
            OpenTextureBrowser(row.id == light_caster::kRecentTextures.id);
            return true;
        case light_caster_msg::kTextureChosen.id:
            // The result of TakeChosenTexture is not used: a picture that does not load leaves the
            // old texture in place, and the action still counts as handled. kLoadTexture below
            // returns its result instead.
            TakeLink(light_caster_msg::kTextureChosen, data,
                     [&](VoSpecActionData& chosen) { TakeChosenTexture(chosen.GetSpec()); });
            return true;
        case light_caster::kLoadTexture.id:
            return AskForTexture();
        case light_caster::kRemoveTexture.id:
            RemoveTexture();
            return true;
        case stroke_msg::kLiveProtect.id:
            // A preview only: the render rebuilds the mask from the strokes, so it counts as not handled.
            TakePayload<VoStrokeActionData>(row, data, [&](VoStrokeActionData& segment) {
                // A segment without a brush paints nothing and only asks for a render with an
                // empty rectangle.
                if (VoBrush* brush = segment.GetBrush())
                    PaintLiveSegment(segment.GetFrom(), segment.GetTo(), *brush, segment.GetPressure(),
                                     segment.GetUpdate());
                else
                    RequestRenderOfRect(*this, VoRect(0, 0, 0, 0), false);
            });
            return false;
        case panel_msg::kSourceLayer.id:
            TakeLink(panel_msg::kSourceLayer, data, [&](VoLayerActionData& source) {
                SetSource(static_cast<VoImageSourceType>(source.GetKind()), source.GetLayer(),
                          source.GetPath());
            });
            return false;
        default:
            return false;
    }
}

VoSmartPtr<VoActionData> VoEffectLightCaster::AnswerCustomLink(const VoPanelLink& row) {
    switch (row.id) {
        case light_caster::kCastColor.id: {
            // The cast colour has no field of its own: it is the first stop of the ramp. An empty
            // ramp has no first stop to read, hence the null answer.
            const VoColorPosList& stops = panelVector.Colors.Get();
            if (stops.empty()) return nullptr;
            return VoSmartPtr<VoActionData>(new VoColorActionData(stops.front().Color.Get()));
        }
        case light_caster::kColourRamp.id:
            return VoSmartPtr<VoActionData>(new VoColorPosListActionData(panelVector.Colors.Get()));
        case light_vector_msg::kList.id:
            return VoSmartPtr<VoActionData>(new VoTriSegmentsActionData(&LightVectors.Get()));
        case light_vector_msg::kLayer.id:
        case fade_msg::kLayer.id:
            // Both layer queries get this effect itself, whichever list asked.
            return VoSmartPtr<VoActionData>(new VoLayerActionData(this));
        case fade_msg::kList.id:
            return VoSmartPtr<VoActionData>(new VoSegmentsActionData(&FadeList.Get()));
        default:
            return nullptr;
    }
}

// Two messages change the same list of stops, and the payload expected depends on both the message
// and the mix. The panel's list and the selected vector's list are changed together so that they
// stay equal.
bool VoEffectLightCaster::ReceiveColour(const VoPanelLink& row, VoActionData* data) {
    const int32_t id = row.id;
    VoColorPosList& panel = panelVector.Colors.Get();
    VoLightCastVectorData* selected = SelectedVector();
    // The cast colour is always a single colour. The ramp message carries one only while the mix
    // is kSingleColour; in the other mixes it carries a whole list of stops.
    const bool single = id == light_caster::kCastColor.id ||
                        panelVector.ColorMixType.Get() == VoLightCastVectorData::kSingleColour;
    if (single) {
        return TakePayload<VoColorActionData>(row, data, [&](VoColorActionData& colour) {
            // Without vectors a ramp message is accepted but changes nothing. A cast colour does
            // go into the panel, where the next added vector picks it up with the cloned settings.
            if (id == light_caster::kColourRamp.id && LightVectors.Get().empty()) return;
            // Only the first stop changes: red, green, blue with a new colour of white becomes
            // white, green, blue. The other stops are kept for a later return to a ramp mix.
            if (!panel.empty()) panel.front().Color.Set(colour.GetColor());
            if (selected && !selected->Colors.Get().empty())
                selected->Colors.Get().front().Color.Set(colour.GetColor());
            // The ramp control shows the same first stop, so it has to be refreshed after a cast
            // colour. A colour that came from the ramp control itself needs no such refresh.
            if (id == light_caster::kCastColor.id && !LightVectors.Get().empty())
                VoActionHandler::Get().Refresh(nullptr, light_caster::kColourRamp);
        });
    }
    return TakePayload<VoColorPosListActionData>(row, data, [&](VoColorPosListActionData& ramp) {
        if (LightVectors.Get().empty()) return;
        // Replaces all the stops, in number as well as colour, and then gives the selected vector
        // the same list.
        panel = ramp.GetColorPosList();
        if (selected) selected->Colors.Get() = panel;
    });
}

// ---- shapes

void VoEffectLightCaster::AddLightVector(const VoPoint* centre) {
    VoTDistanceSegment segment;
    // The default is worked out only for the first vector, since AppendShape replaces it with the
    // last vector's segment once there is one.
    if (LightVectors.Get().empty()) MakeDefaultLightVector(segment, lastResolution);
    AppendShape(LightVectors.Get(), segment, panelVector, centre ? *centre : HalfOf(lastDocumentSize));
}

void VoEffectLightCaster::AddFadeSegment(const VoPoint* centre) {
    VoDSegment segment;
    if (FadeList.Get().empty()) MakeDefaultFadeSegment(segment, lastResolution);
    // The panel's current fade settings go into the new segment, as panelVector does for a light
    // vector.
    AppendShape(FadeList.Get(), segment, panelFade, centre ? *centre : HalfOf(lastDocumentSize));
}

// A negative index returns at once. An index past the end, or a shape with other data, leaves the
// selection and the panel settings alone but still refreshes the controls.
void VoEffectLightCaster::SelectLightVector(int32_t index) {
    if (index < 0) return;
    VoSegmentTriPlacements& vectors = LightVectors.Get();
    if (static_cast<size_t>(index) < vectors.size())
        if (auto* data =
                dynamic_cast<VoLightCastVectorData*>(vectors[static_cast<size_t>(index)].GetAuxData())) {
            // The panel takes over the whole record, texture and colours included. Without this
            // the controls would go on showing the values of the shape selected before, although
            // later changes go to this one.
            panelVector = *data;
            vectors.SelectOnly(index);
        }
    RefreshControls();
}

// Narrower than SelectLightVector: an unusable index does nothing at all, and a valid one copies
// only the Fade value and refreshes only that control.
void VoEffectLightCaster::SelectFadeSegment(int32_t index) {
    VoSegmentPlacements& fades = FadeList.Get();
    if (index < 0 || static_cast<size_t>(index) >= fades.size()) return;
    auto* data = dynamic_cast<VoLightCastVectorFadeData*>(fades[static_cast<size_t>(index)].GetAuxData());
    if (!data) return;
    panelFade.Fade.Set(data->Fade.Get());
    fades.SelectOnly(index);
    VoActionHandler::Get().Refresh(nullptr, light_caster::kSegmentFade);
}

// ---- protect strokes

void VoEffectLightCaster::RecordProtectStroke(int32_t id, const std::vector<VoPoint>& points, VoBrush* brush,
                                              float level, bool update) {
    // Pairs each mask with the stroke list that belongs to it, protect and lighten; swapping two
    // entries would put strokes in the wrong list.
    const VoProtectStrokeLists lists{protectMask_, ProtectStrokes.Get(), lightenMask_,
                                     LightenProtectStrokes.Get()};
    VoRect changed(0, 0, 0, 0);
    // The leading :: is needed to reach the shared function, since the plain name would find this
    // method. The rectangle grows to the effect's bounds only when that function returns true;
    // otherwise the render is requested with an empty one.
    if (::RecordProtectStroke(lists, id, points, brush, level, lastOutputSize, update, nextStrokeNumber))
        GetBounds(changed);
    RequestRenderOfRect(*this, changed, true);
}

void VoEffectLightCaster::PaintLiveSegment(const VoDPoint2d& from, const VoDPoint2d& to, VoBrush& brush,
                                           float strength, bool update) {
    VoRect changed(0, 0, 0, 0);
    // With update set, or before there is a mask, nothing is painted and only the render request
    // goes out. The segment is not added to ProtectStrokes here; RecordProtectStroke handles the
    // finished stroke.
    if (!update && protectMask_) {
        VoRect dirty = VoRect::kEmpty;
        PaintLiveProtectSegment(*protectMask_.Get(), from, to, brush, strength, dirty);
        // The painted area replaces the zero rectangle only if the brush touched something, so a
        // segment that misses the mask makes the same request as one that was not painted.
        if (!dirty.IsEmpty()) changed = dirty;
    }
    RequestRenderOfRect(*this, changed, false);
}

// ---- source

void VoEffectLightCaster::SetSource(VoImageSourceType kind, VoLayer* layer, const VoString& path) {
    // A layer that takes its picture from this one, or this one itself, would feed the output back in.
    if (layer && VoStreamingLayer::LeadsBackTo(layer, this)) layer = nullptr;
    // The kind is stored even when the layer was just dropped. In that case the image below
    // becomes null, and the effect has a source kind without a picture.
    SourceType.Set(kind);
    if (kind == VoImageSourceType::kLayer) {
        // A layer source uses the layer's rendered result and clears the file path, while a file
        // source uses the layer's source image and keeps the path. Other kinds leave both the
        // image and the path as they were.
        sourceImage = layer ? layer->RenderedImageRef() : VoImagePtr();
        Image.Set(VoString());
    } else if (kind == VoImageSourceType::kFile) {
        sourceImage = layer ? layer->SourceImageRef() : VoImagePtr();
        Image.Set(path);
    }
    // Runs for every kind, so a rejected or missing layer also clears the earlier link.
    SourceLayer.SetLayer(layer);
}

// ---- textures

void VoEffectLightCaster::SendTextureName(const VoString& text) {
    VoSmartPtr<VoActionData> name(new VoStringActionData(text));
    VoActionHandler::Get().SendActionFrom(LinkOwner(), light_caster::kTextureName, name.Get());
}

// Path and image must change together, because RefreshControls tests the image but takes the name
// from the path. The selected vector gets both as well; otherwise selecting it again would copy
// its old texture back into the panel.
void VoEffectLightCaster::SetTexture(const VoString& path, const VoSmartPtr<VoImage>& texture) {
    panelVector.LCTexturePath.Set(path);
    panelVector.texture = texture;
    if (VoLightCastVectorData* selected = SelectedVector()) {
        selected->LCTexturePath.Set(path);
        selected->texture = texture;
    }
}

void VoEffectLightCaster::OpenTextureBrowser(bool startItem) {
    VoActionHandler& handler = VoActionHandler::Get();
    const VoString windowFile = PreferencePath(kBrowserWindowPreference);
    // The window is optional: with no path, or when it does not load, this step is skipped and the
    // browser request below is still sent.
    if (!windowFile.empty()) {
        VoSmartPtr<VoStreamable> window(LoadInterfaceRoot(windowFile.c_str(), nullptr));
        if (window) {
            VoSmartPtr<VoActionData> holder(new VoAppWinData(window.Get(), true));
            handler.SendActionFrom(LinkOwner(), browser_msg::kWindow, holder.Get());
        }
    }
    VoSmartPtr<VoActionData> request;
    // The start item request names the messages for removing, loading, choosing, the browser's
    // name and its last item. Each of them has a row in kCasterRows, so a message changed here has
    // to be changed there too.
    if (startItem)
        request = VoSmartPtr<VoActionData>(new VoKelTreeStartItemActionData(
            PairOf(light_caster::kRemoveTexture), PairOf(light_caster::kLoadTexture),
            PairOf(light_caster_msg::kTextureChosen), kTextureFolder, PairOf(light_caster_msg::kBrowserName),
            PairOf(panel_msg::kBrowserLastItem), kResourceFolder, panelVector.LastTexture.Get()));
    else
        request = VoSmartPtr<VoActionData>(new VoInt32ActionData(0, true));
    // Message and payload must come from the same flag: kOpenStartItem goes with the start item
    // data, kOpenFolder with the plain number 0.
    handler.SendActionFrom(LinkOwner(), startItem ? browser_msg::kOpenStartItem : browser_msg::kOpenFolder,
                           request.Get());
}

bool VoEffectLightCaster::TakeChosenTexture(const CP_FileSpec& spec) {
    VoString stored;
    const VoSmartPtr<VoImage> picture = LoadChosenTexture(spec, kTextureFolder, stored);
    // Nothing has been changed at this point, so a picture that fails to load keeps the old
    // texture, path and shown name.
    if (!picture) return false;
    SetTexture(stored, picture);
    // Without light vectors the texture is still stored in the panel settings, but its name is not
    // sent here; the next RefreshControls shows it.
    if (!LightVectors.Get().empty()) SendTextureName(GetFileNameFromPath(stored, true));
    return true;
}

bool VoEffectLightCaster::AskForTexture() {
    VoString name, full;
    // The shared function fills two texts: the full path, which is stored, and the name, which is
    // only shown. The :: keeps the call from finding this method itself.
    const VoSmartPtr<VoImage> picture = ::AskForTexture(full, name);
    if (!picture) return false;
    SetTexture(full, picture);
    SendTextureName(name);
    return true;
}

void VoEffectLightCaster::RemoveTexture() {
    // An empty path with a null image is the state that RefreshControls reads as no texture. The
    // text is also sent right away, because SetTexture itself does not update the control.
    SetTexture(VoString(), VoSmartPtr<VoImage>());
    const VoGlobals* globals = VoGlobals::Get();
    SendTextureName(globals ? globals->GetString(kNoTextureText) : VoString());
}
