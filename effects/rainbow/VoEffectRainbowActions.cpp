// The rainbow's panel: the links of its pairs, the refresh with its guard, the actions of the panel, the
// curve and segment tools and the texture browser, and the values the controls show.
#include <array>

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
#include "render/placements/VoSegmentsActionData.h"

namespace {

constexpr VoID kRbow = effect_panel_msg::kRainbow;
constexpr VoID kDekl = effect_panel_msg::kCurve;
constexpr VoID kDoub = panel_msg::kType;
constexpr VoID kVsnD = vector_msg::kDoneType;

struct Pair {
    VoID type;
    int32_t id;
};

// The direct links, in the order they are built, removed and refreshed.
constexpr std::array<Pair, 31> kDirectPairs{{
    {kDekl, 100},  {kDekl, 109},  {kDekl, 130},  {kDekl, 131},  {kDekl, 132},  {kDekl, 133},  {kDekl, 113},
    {kRbow, 1},    {kRbow, 3},    {kRbow, 4},    {kRbow, 8},    {kRbow, 10},   {kRbow, 1300}, {kRbow, 1117},
    {kRbow, 1118}, {kRbow, 20},   {kRbow, 4001}, {kRbow, 4002}, {kRbow, 4003}, {kRbow, 4004}, {kRbow, 4005},
    {kRbow, 403},  {kRbow, 406},  {kRbow, 404},  {kRbow, 405},  {kRbow, 407},  {kRbow, 408},  {kRbow, 3000},
    {kRbow, 3001}, {kVsnD, 8023}, {kDoub, 6006},
}};
// Recorded through the effect base, after the direct links.
constexpr std::array<Pair, 2> kRecordedPairs{{{kRbow, 11}, {kRbow, 12}}};

// The float member of a record that a panel id edits, or null.
VoMemberTemplate<float>* FloatMember(VoRainbowData& r, int32_t id) {
    switch (id) {
        case 1:
            return &r.RainbowSize;
        case 3:
            return &r.Fade1;
        case 4:
            return &r.StartFade1;
        case 8:
            return &r.Opacity;
        case 10:
            return &r.Softness1;
        case 11:
            return &r.FadeTop;
        case 12:
            return &r.FadeBottom;
        case 20:
            return &r.Seed;
        default:
            return nullptr;
    }
}

template <class T>
T* PayloadAs(VoActionData* data) {
    return dynamic_cast<T*>(data);
}

}  // namespace

// ---- links

void VoEffectRainbow::BuildControls(VoStreamable* source, VoEffectLayer* owner) {
    VoEffectLayer::BuildControls(source, owner);
    VoShading::BuildControls(source, owner);
    for (const Pair& pair : kDirectPairs) {
        VoSmartPtr<VoAction> link(new VoPassAction(this, pair.type, pair.id));
        VoActionHandler::Get().AddRecipient(link, LinkOwner(), pair.type, pair.id);
    }
    for (const Pair& pair : kRecordedPairs)
        AddControlLink(pair.type, pair.id);
}

void VoEffectRainbow::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    for (const Pair& pair : kDirectPairs)
        VoActionHandler::Get().RemoveRecipient(LinkOwner(), pair.type, pair.id);
}

void VoEffectRainbow::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    SendTextureName();
    if (RefreshGuard) return;
    RefreshGuard = true;
    for (const Pair& pair : kDirectPairs)
        VoActionHandler::Get().Refresh(nullptr, pair.type, pair.id);
    RefreshGuard = false;
}

void VoEffectRainbow::SendTextureName() {
    const VoRainbowData& active = ActiveRecord();
    VoString text;
    if (active.TextureImage)
        text = GetFileNameFromPath(active.RainbowTexturePath.Get(), true);
    else if (VoGlobals* globals = VoGlobals::Get())
        text = globals->GetString(FourCC("B170"));
    SendText(kTextureNameID, text);
}

// ---- actions

bool VoEffectRainbow::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    bool handled = false, rerender = false;
    switch (id) {
        case 1:
        case 3:
        case 4:
        case 8:
        case 10:
        case 11:
        case 12:
        case 20:
            if (auto* value = PayloadAs<VoFloatActionData>(data)) {
                const float v = value->GetValue();
                FloatMember(ActiveRecord(), id)->Set(v);
                if (VoRainbowData* shape = ActiveShapeRecord()) FloatMember(*shape, id)->Set(v);
                handled = true;
                rerender = value->GetUpdate();
            }
            break;
        case 130:
            handled = true;
            rerender = !data || data->GetUpdate();
            break;
        case 131:
            handled = true;
            if (PayloadAs<VoInt32ActionData>(data) && !Curves.Get().empty()) {
                VoBezierCurve* curve = Curves.Get().GetSelectedCurve();
                if (VoRainbowData* record = VoRainbowData::Of(curve->GetAuxData().Get()))
                    CurveSettings = *record;
                CurveMode = true;
                RefreshControls();
            }
            break;
        case 132:
            handled = true;
            if (PayloadAs<VoInt32ActionData>(data) && !Curves.Get().empty()) {
                Curves.Get().GetSelectedCurve()->SetAuxData(
                    VoSmartPtr<VoAuxiliaryData>(new VoRainbowData(CurveSettings)));
                AddressShapes(true);
            }
            break;
        case 133:
            handled = true;
            break;
        case 404:
            // The new bow shows at once, and the panel now edits segments.
            AddSegment(data);
            AddressShapes(false);
            handled = rerender = true;
            break;
        case 406:
            if (auto* index = PayloadAs<VoInt32ActionData>(data)) {
                VoSegmentPlacements& segments = Segments.Get();
                const int32_t i = index->GetValue();
                if (i >= 0 && static_cast<size_t>(i) < segments.size())
                    if (VoRainbowData* record =
                            VoRainbowData::Of(segments[static_cast<size_t>(i)].GetAuxData())) {
                        SegmentSettings = *record;
                        segments.SelectOnly(i);
                        CurveMode = false;
                        RefreshControls();
                    }
            }
            break;
        case 408:
        case 8023:
            handled = rerender = true;
            break;
        case kMaskOutside:
        case kMaskInside:
            MaskArea.Set(static_cast<VoID>(id));
            handled = rerender = true;
            break;
        case 3000:
        case 3001:
            handled = true;
            if (auto* value = PayloadAs<VoBoolActionData>(data)) {
                CurveMode = id == 3000 ? value->GetBool() : !value->GetBool();
                RefreshControls();
            }
            break;
        case 4001:
            handled = true;
            rerender = TakeChosenTexture(data);
            break;
        case 4002:
            AskForTexture();
            handled = rerender = true;
            break;
        case 4003:
            RemoveTexture();
            handled = true;
            break;
        case 4004:
            OpenTextureBrowser();
            handled = true;
            break;
        case 6006:
            if (auto* text = PayloadAs<VoStringActionData>(data)) {
                ActiveRecord().LastItem.Set(text->GetString());
                if (VoRainbowData* shape = ActiveShapeRecord()) shape->LastItem.Set(text->GetString());
                handled = true;
            }
            break;
        default:
            break;
    }
    if (!handled) return VoShading::ReceiveAction(type, id, data);
    if (rerender) RequestRender(*this);
    return true;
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

void VoEffectRainbow::AddSegment(VoActionData* data) {
    VoPoint at(LastRenderSize.x / 2, LastRenderSize.y / 2);
    if (auto* point = PayloadAs<VoPointActionData>(data)) at = point->GetPoint();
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

bool VoEffectRainbow::TakeChosenTexture(VoActionData* data) {
    auto* chosen = PayloadAs<VoSpecActionData>(data);
    if (!chosen) return false;
    const CP_FileSpec spec = chosen->GetSpec();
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
    SendText(kTextureNameID, name);
}

void VoEffectRainbow::RemoveTexture() {
    SetTexture(ActiveRecord(), VoString(), nullptr);
    if (VoRainbowData* shape = ActiveShapeRecord()) SetTexture(*shape, VoString(), nullptr);
    VoString text;
    if (VoGlobals* globals = VoGlobals::Get()) text = globals->GetString(FourCC("B082"));
    SendText(kTextureNameID, text);
}

// The browser window named by 'RaCt', started in the rainbow folder on the last texture chosen; it answers
// through the texture pairs of the panel.
void VoEffectRainbow::OpenTextureBrowser() {
    const VoActionPair none{kRbow, 4003}, dialog{kRbow, 4002}, chosen{kRbow, 4001},
        name{kRbow, kTextureNameID}, last{kDoub, 6006};
    const VoKelTreeStartItemActionData start(none, dialog, chosen, FourCC("RaCp"), name, last, FourCC("ApFl"),
                                             ActiveRecord().LastItem.Get());
    ::OpenTextureBrowser(*this, FourCC("RaCt"), start);
}

// ---- values

VoSmartPtr<VoActionData> VoEffectRainbow::MakeActionData(void* requester, VoID type, int32_t id) {
    if (VoMemberTemplate<float>* member = FloatMember(ActiveRecord(), id))
        return VoSmartPtr<VoActionData>(new VoFloatActionData(member->Get()));
    switch (id) {
        case 100:
            return VoSmartPtr<VoActionData>(new VoBezierActionData(&Curves.Get()));
        case 405:
            return VoSmartPtr<VoActionData>(new VoSegmentsActionData(&Segments.Get()));
        case 113:
        case 407:
            return VoSmartPtr<VoActionData>(new VoLayerActionData(this));
        case 1300:
            return VoSmartPtr<VoActionData>(
                new VoActionIDActionData(kActionType, static_cast<int32_t>(MaskArea.Get())));
        default:
            break;
    }
    if (VoSmartPtr<VoActionData> answer = VoShading::MakeActionData(requester, type, id)) return answer;
    return VoEffectLayer::MakeActionData(requester, type, id);
}
