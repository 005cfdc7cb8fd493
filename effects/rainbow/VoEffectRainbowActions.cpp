// The rainbow's panel: the links of its pairs, the refresh with its guard, the actions of the panel, the
// curve and segment tools and the texture browser, and the values the controls show.
#include "core/actions/PanelLinkRows.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoLayerActionData.h"
#include "document/loading/VoImageLoading.h"
#include "document/paths/VoBezierActionData.h"
#include "effects/messages/EffectMessages.h"
#include "effects/rainbow/VoEffectRainbow.h"
#include "effects/shared/RequestRender.h"
#include "effects/shared/TextureChoice.h"
#include "render/material/VoMaterialPanel.h"
#include "render/placements/VoSegmentsActionData.h"

namespace {

using R = VoLinkRender;

// A value of the panel's record, mirrored to the active shape's (RainbowParameters.h).
constexpr VoPanelLink Float(const VoFloatParameter& p) {
    return {p.type, p.id, VoLinkPayload::kFloat, p.key, VoLinkMirror::kPanel, R::kYes, VoLinkAnswer::kValue};
}
// The mask-area group's query and its buttons, which store their id and always render.
constexpr VoPanelLink Query(const VoChoiceParameter& p) {
    return {p.type, p.id, VoLinkPayload::kNone, p.key, VoLinkMirror::kEffect, R::kNo, VoLinkAnswer::kChoice};
}
constexpr VoPanelLink Button(const VoChoiceParameter& group, VoID id) {
    return {group.type, static_cast<int32_t>(id), VoLinkPayload::kAny, group.key, VoLinkMirror::kEffect,
            R::kAlways, VoLinkAnswer::kNone};
}

// The direct links, in the order they are built, removed and refreshed.
constexpr VoPanelLink kRainbowDirectRows[] = {
    LinkAnswered(curve_msg::kList),
    LinkOnly(curve_msg::kInert),
    LinkCounted(curve_msg::kChanged, R::kYes),
    LinkCustom(curve_msg::kPicked, R::kNo),  // its record is the panel's
    LinkCustom(curve_msg::kMade, R::kNo),    // it takes the panel's record
    LinkCounted(curve_msg::kFreehandDone, R::kNo),
    LinkAnswered(curve_msg::kLayer),
    Float(rainbow::kRainbowSize),
    Float(rainbow::kFade1),
    Float(rainbow::kStartFade1),
    Float(rainbow::kOpacity),
    Float(rainbow::kSoftness1),
    Query(rainbow::kMaskArea),
    Button(rainbow::kMaskArea, VoEffectRainbow::kMaskOutside),
    Button(rainbow::kMaskArea, VoEffectRainbow::kMaskInside),
    Float(rainbow::kSeed),
    LinkCustom(rainbow_msg::kTextureChosen, R::kOwn),
    LinkCustom(rainbow::kLoadTexture, R::kAlways),  // a texture asked for in a file dialog
    LinkCustom(rainbow::kRemoveTexture, R::kNo),    // no texture
    LinkCustom(rainbow::kBrowseTextures, R::kNo),   // the texture browser
    LinkOnly(rainbow::kTextureName),
    LinkOnly(rainbow_msg::kInert),
    LinkCustom(rainbow_msg::kSelectSegment, R::kNo),  // not handled, so the lighting sees it too
    LinkCustom(rainbow::kAddSegment, R::kAlways),
    LinkAnswered(rainbow_msg::kSegments),
    LinkAnswered(rainbow_msg::kSegmentLayer),
    LinkCounted(rainbow::kRenderAgain, R::kAlways),
    LinkCustom(rainbow_msg::kCurveMode, R::kNo),
    LinkCustom(rainbow_msg::kSegmentMode, R::kNo),
    LinkCounted(vector_msg::kVectorChanged, R::kAlways),
    {panel_msg::kBrowserLastItem.type, panel_msg::kBrowserLastItem.id, VoLinkPayload::kString, "LastItem",
     VoLinkMirror::kPanel, R::kNo, VoLinkAnswer::kNone},
};
static_assert(std::size(kRainbowDirectRows) == 31);
// Recorded through the effect base, after the direct links.
constexpr VoPanelLink kRainbowRecordedRows[] = {Float(rainbow::kFadeTop), Float(rainbow::kFadeBottom)};

constexpr VoPanelLinkTable kRainbowDirect(kRainbowDirectRows);
constexpr VoPanelLinkTable kRainbowRecorded(kRainbowRecordedRows);

}  // namespace

const VoPanelLinkTable& VoEffectRainbow::DirectLinks() {
    return kRainbowDirect;
}
const VoPanelLinkTable& VoEffectRainbow::RecordedLinks() {
    return kRainbowRecorded;
}

// ---- links

void VoEffectRainbow::BuildControls(VoStreamable* source, VoEffectLayer* owner) {
    VoEffectLayer::BuildControls(source, owner);
    VoShading::BuildControls(source, owner);
    kRainbowDirect.Build(*this);
    for (const VoPanelLink& row : kRainbowRecorded.Rows())
        AddControlLink(row.type, row.id);
    // The material panel: its edits mark this layer dirty, as the effect's own do.
    Material.Get().SetDirtyTarget(this);
    Material.Get().BuildControls(this);
}

void VoEffectRainbow::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    kRainbowDirect.Disconnect(*this);
    Material.Get().DisconnectControls(this);
}

void VoEffectRainbow::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    Material.Get().RefreshControls();
    SendTextureName();
    if (RefreshGuard) return;
    RefreshGuard = true;
    kRainbowDirect.Refresh();
    RefreshGuard = false;
}

void VoEffectRainbow::SendTextureName() {
    const VoRainbowData& active = ActiveRecord();
    VoString text;
    if (active.TextureImage)
        text = GetFileNameFromPath(active.RainbowTexturePath.Get(), true);
    else if (VoGlobals* globals = VoGlobals::Get())
        text = globals->GetString(FourCC("B170"));
    SendText(rainbow::kTextureName, text);
}

// ---- actions

bool VoEffectRainbow::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    if (IsMaterialPanelType(type)) return ReceiveMaterialPanelAction(Material.Get(), type, id, data);
    return kRainbowDirect.Receive(*this, *this, id, data) ||
           kRainbowRecorded.Receive(*this, *this, id, data) || VoShading::ReceiveAction(type, id, data);
}

VoSleekStreaming* VoEffectRainbow::LinkPanelRecord(uint8_t) {
    return &ActiveRecord();
}

// The shape an edit reaches, found without selecting one: LinkApplied selects it once the edit is taken.
VoSleekStreaming* VoEffectRainbow::LinkSelectedRecord(uint8_t) {
    if (CurveMode) {
        VoBezierCurve* curve = Curves.Get().GetSelectedCurve();
        return curve ? VoRainbowData::Of(curve->GetAuxData().Get()) : nullptr;
    }
    VoSegmentPlacements& segments = Segments.Get();
    if (segments.empty()) return nullptr;
    size_t i = 0;
    while (i < segments.size() && !segments[i].IsSelected())
        ++i;
    return VoRainbowData::Of(segments[i < segments.size() ? i : 0].GetAuxData());
}

bool VoEffectRainbow::LinkHasShapes(uint8_t) {
    return CurveMode ? !Curves.Get().empty() : !Segments.Get().empty();
}

void VoEffectRainbow::LinkApplied(const VoPanelLink& row, VoActionData*) {
    // In segment mode with none selected, the segment the edit reached becomes the selected one.
    if (row.mirror == VoLinkMirror::kPanel) ActiveShapeRecord();
}

bool VoEffectRainbow::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    switch (row.id) {
        case curve_msg::kPicked.id:
            if (TakeLink(curve_msg::kPicked, data, [](VoInt32ActionData&) {}) && !Curves.Get().empty()) {
                VoBezierCurve* curve = Curves.Get().GetSelectedCurve();
                if (VoRainbowData* record = VoRainbowData::Of(curve->GetAuxData().Get()))
                    CurveSettings = *record;
                CurveMode = true;
                RefreshControls();
            }
            return true;
        case curve_msg::kMade.id:
            if (TakeLink(curve_msg::kMade, data, [](VoInt32ActionData&) {}) && !Curves.Get().empty()) {
                Curves.Get().GetSelectedCurve()->SetAuxData(
                    VoSmartPtr<VoAuxiliaryData>(new VoRainbowData(CurveSettings)));
                AddressShapes(true);
            }
            return true;
        case rainbow::kAddSegment.id:
            // The new bow shows at once, and the panel now edits segments.
            AddSegment(row, data);
            AddressShapes(false);
            return true;
        case rainbow_msg::kSelectSegment.id:
            TakePayload<VoInt32ActionData>(
                row, data, [&](VoInt32ActionData& index) { SelectSegment(index.GetValue()); });
            return false;
        case rainbow_msg::kCurveMode.id:
        case rainbow_msg::kSegmentMode.id:
            TakePayload<VoBoolActionData>(row, data, [&](VoBoolActionData& value) {
                CurveMode = row.id == rainbow_msg::kCurveMode.id ? value.GetBool() : !value.GetBool();
                RefreshControls();
            });
            return true;
        case rainbow_msg::kTextureChosen.id:
            if (TakeLink(rainbow_msg::kTextureChosen, data,
                         [&](VoSpecActionData& chosen) { return TakeChosenTexture(chosen.GetSpec()); }))
                RequestRender(*this);
            return true;
        case rainbow::kLoadTexture.id:
            AskForTexture();
            return true;
        case rainbow::kRemoveTexture.id:
            RemoveTexture();
            return true;
        case rainbow::kBrowseTextures.id:
            OpenTextureBrowser();
            return true;
        default:
            return false;
    }
}

VoSmartPtr<VoActionData> VoEffectRainbow::AnswerCustomLink(const VoPanelLink& row) {
    switch (row.id) {
        case curve_msg::kList.id:
            return VoSmartPtr<VoActionData>(new VoBezierActionData(&Curves.Get()));
        case rainbow_msg::kSegments.id:
            return VoSmartPtr<VoActionData>(new VoSegmentsActionData(&Segments.Get()));
        case curve_msg::kLayer.id:
        case rainbow_msg::kSegmentLayer.id:
            return VoSmartPtr<VoActionData>(new VoLayerActionData(this));
        default:
            return nullptr;
    }
}

void VoEffectRainbow::SelectSegment(int32_t i) {
    VoSegmentPlacements& segments = Segments.Get();
    if (i < 0 || static_cast<size_t>(i) >= segments.size()) return;
    VoRainbowData* record = VoRainbowData::Of(segments[static_cast<size_t>(i)].GetAuxData());
    if (!record) return;
    SegmentSettings = *record;
    segments.SelectOnly(i);
    CurveMode = false;
    RefreshControls();
}

// No panel control chooses between curves and segments: the panel edits the kind of shape that was
// last added or selected, and shows its record.
void VoEffectRainbow::AddressShapes(bool curves) {
    if (CurveMode == curves) return;
    CurveMode = curves;
    RefreshControls();
}

VoDSegment VoEffectRainbow::MakeDefaultSegment(double length) {
    const VoDPoint2d centre(LastRenderSize.x * 0.5, LastRenderSize.y * 0.5);
    VoDSegment segment;
    // Left to right, so that the first bow arches upwards as a rainbow does.
    segment.start = VoDPoint2d(centre.x - 0.3 * length, centre.y);
    segment.end = VoDPoint2d(centre.x + 0.3 * length, centre.y);
    segment.Update();
    return segment;
}

void VoEffectRainbow::AddSegment(const VoPanelLink& row, VoActionData* data) {
    // Without a point the segment starts in the middle of the last render.
    VoPoint at(LastRenderSize.x / 2, LastRenderSize.y / 2);
    if (data)
        TakePayload<VoPointActionData>(row, data, [&](VoPointActionData& point) { at = point.GetPoint(); });
    VoSmartPtr<VoAuxiliaryData> record;
    SegmentSettings.Clone(record);
    VoSegmentPlacements& segments = Segments.Get();
    const VoDSegment segment =
        segments.empty() ? MakeDefaultSegment(LastRenderResolution) : segments.back().GetSegment();
    // The segment is set as a value over the zero default (not made the default itself), so that it is
    // written even where it is never moved.
    VoSegmentPlace placement;
    placement.GetSegment() = segment;
    placement.SetAuxData(record.Get());
    placement.SetSegmentType(VoSegmentPlace::kDefaultType);
    segments.Insert(segments.size(), 1, placement);
    segments.back().GetSegment().MoveCenterTo(VoDPoint2d(at.x, at.y));
    segments.SelectOnly(static_cast<int32_t>(segments.size()) - 1);
}

// ---- textures

namespace {
void SetTexture(VoRainbowData& record, const VoString& path, const VoSmartPtr<VoImage>& picture) {
    record.RainbowTexturePath.Set(path);
    record.TextureImage = picture;
}
}  // namespace

bool VoEffectRainbow::TakeChosenTexture(const CP_FileSpec& spec) {
    if (spec.NameString().empty()) return false;
    VoSmartPtr<VoImage> picture;
    VoString fullPath;
    LoadImageFromFile(picture, spec, &fullPath);
    if (picture) {
        // Only a path inside the texture folder becomes relative; one outside keeps its full form, so it
        // still resolves after the document is read again.
        VoString path = fullPath;
        const VoString relative = RelativizePathToFolderPair(path, FourCC("RaCp"), FourCC("ApFl"));
        path = relative == fullPath ? fullPath : ".\\" + relative;
        SetTexture(ActiveRecord(), path, picture);
        if (VoRainbowData* shape = ActiveShapeRecord()) SetTexture(*shape, path, picture);
    }
    return true;
}

void VoEffectRainbow::AskForTexture() {
    VoSmartPtr<VoImage> picture;
    VoString name, fullPath;
    AskAndLoadImage(picture, name, &fullPath, true);
    if (!picture) return;
    SetTexture(ActiveRecord(), fullPath, picture);
    if (VoRainbowData* shape = ActiveShapeRecord()) SetTexture(*shape, fullPath, picture);
    SendText(rainbow::kTextureName, name);
}

void VoEffectRainbow::RemoveTexture() {
    SetTexture(ActiveRecord(), VoString(), nullptr);
    if (VoRainbowData* shape = ActiveShapeRecord()) SetTexture(*shape, VoString(), nullptr);
    VoString text;
    if (VoGlobals* globals = VoGlobals::Get()) text = globals->GetString(FourCC("B082"));
    SendText(rainbow::kTextureName, text);
}

// The browser window named by 'RaCt', started in the rainbow folder on the last texture chosen; it answers
// through the texture pairs of the panel.
void VoEffectRainbow::OpenTextureBrowser() {
    const VoKelTreeStartItemActionData start(
        PairOf(rainbow::kRemoveTexture), PairOf(rainbow::kLoadTexture), PairOf(rainbow_msg::kTextureChosen),
        FourCC("RaCp"), PairOf(rainbow::kTextureName), PairOf(panel_msg::kBrowserLastItem), FourCC("ApFl"),
        ActiveRecord().LastItem.Get());
    ::OpenTextureBrowser(*this, FourCC("RaCt"), start);
}

// ---- values

VoSmartPtr<VoActionData> VoEffectRainbow::MakeActionData(void* requester, VoID type, int32_t id) {
    if (IsMaterialPanelType(type)) return Material.Get().MakeActionData(requester, type, id);
    if (VoSmartPtr<VoActionData> answer = kRainbowDirect.Answer(*this, *this, id)) return answer;
    if (VoSmartPtr<VoActionData> answer = kRainbowRecorded.Answer(*this, *this, id)) return answer;
    if (VoSmartPtr<VoActionData> answer = VoShading::MakeActionData(requester, type, id)) return answer;
    return VoEffectLayer::MakeActionData(requester, type, id);
}
