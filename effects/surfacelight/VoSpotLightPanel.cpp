// The surface light's and the shader's panel: the pairs they link, what an arriving action changes and
// what each pair answers.
#include "core/actions/VoActionHandler.h"
#include "effects/shared/RequestRender.h"
#include "effects/surfacelight/VoSpotLightLayer.h"
#include "render/placements/VoSegmentsActionData.h"
#include "render/transform/VoPerspectiveTransformData.h"

namespace {

constexpr VoID kD = VoSpotLightLayer::kPanelType;
using P = VoLinkPayload;
using M = VoLinkMirror;
using R = VoLinkRender;
using A = VoLinkAnswer;

// A number of the current settings and the selected vector; without its payload it still asks for a
// render.
constexpr VoPanelLink Number(int32_t id, const char* key, M mirror = M::kPanel) {
    return {kD, id, P::kFloat, key, mirror, R::kYes, A::kValue, kLinkWrongKindHandled};
}
constexpr VoPanelLink Choice(int32_t id, const char* key, M mirror = M::kEffect) {
    return {kD, id, P::kAny, key, mirror, R::kYes, A::kNone};
}
constexpr VoPanelLink Group(int32_t id, const char* key, M mirror = M::kEffect) {
    return {kD, id, P::kNone, key, mirror, R::kNo, A::kChoice};
}
constexpr VoPanelLink Custom(int32_t id, R render, A answer = A::kNone) {
    return {kD, id, P::kCustom, nullptr, M::kEffect, render, answer};
}
constexpr VoPanelLink Silent(int32_t id, A answer = A::kNone) {
    return {kD, id, P::kNone, nullptr, M::kEffect, R::kNo, answer};
}

constexpr VoPanelLink kDirectRows[] = {
    {kD, 310, P::kColor, "Color", M::kPanel, R::kYes, A::kValue, kLinkWrongKindHandled},
    Custom(311, R::kYes, A::kCustom),  // "Opacity" in percent
    Number(1232, "Radius"),
    Number(1037, "Softness"),
    Silent(303),
    Custom(306, R::kNo),  // select a vector
    Custom(304, R::kNo),  // add a vector
    Silent(305, A::kCustom),
    Silent(307, A::kCustom),
    {VoSpotLightLayer::kVectorToolType, 7685, P::kAny, nullptr, M::kEffect, R::kYes, A::kNone},
    Group(700, "LightStyle", M::kPanel),
    Choice(702, "LightStyle", M::kPanel),
    Choice(701, "LightStyle", M::kPanel),
    Group(500, "ComposeType"),
    Choice(501, "ComposeType"),
    Choice(502, "ComposeType"),
    Choice(503, "ComposeType"),
    Choice(504, "ComposeType"),
    Choice(505, "ComposeType"),
    Choice(506, "ComposeType"),
    Choice(507, "ComposeType"),
    Custom(4001, R::kYes),
    Custom(4002, R::kYes),
    Custom(4003, R::kYes),
    Custom(4004, R::kNo),
    Silent(4005),
    Custom(83, R::kOwn),
    Custom(84, R::kOwn),
    Custom(3113, R::kOwn),
    Custom(3114, R::kOwn),
    Choice(1119, "DarkenType"),
    Choice(1120, "DarkenType"),
    Group(1301, "DarkenType"),
    Number(201, "TextureStrength"),
    Number(1233, "DarkenAmount", M::kEffect),
    Custom(9122, R::kYes),
    Custom(6006, R::kNo),
};

constexpr VoPanelLink kRecordedRows[] = {
    Custom(2260, R::kYes, A::kCustom),
    Number(7001, "MaskSoftness", M::kEffect),
};

const VoPanelLinkTable kDirect(kDirectRows);
const VoPanelLinkTable kRecorded(kRecordedRows);

// The zero segment stays the default, as a list reader has it, so that the vector's own segment is
// always written.
VoSegmentTriPlace MakeVector(const VoTDistanceSegment& segment, VoAuxiliaryData* record) {
    VoSegmentTriPlace vector(VoTDistanceSegment(), record, VoSegmentTriPlace::kDefaultType);
    vector.GetSegment() = segment;
    return vector;
}

}  // namespace

const VoPanelLinkTable& VoSpotLightLayer::DirectLinks() {
    return kDirect;
}

const VoPanelLinkTable& VoSpotLightLayer::RecordedLinks() {
    return kRecorded;
}

void VoSpotLightLayer::BuildControls(VoStreamable* documentView, VoEffectLayer* layer) {
    VoEffectLayer::BuildControls(documentView, layer);
    VoShading::BuildControls(documentView, layer);
    kDirect.Build(*this);
    for (const VoPanelLink& row : kRecordedRows)
        AddControlLink(row.type, row.id);
}

void VoSpotLightLayer::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    kDirect.Disconnect(*this);
}

void VoSpotLightLayer::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    SendTextureName();
    kDirect.Refresh();
}

bool VoSpotLightLayer::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    if (kDirect.Receive(*this, *this, id, data) || kRecorded.Receive(*this, *this, id, data)) return true;
    return VoShading::ReceiveAction(type, id, data);
}

VoSmartPtr<VoActionData> VoSpotLightLayer::MakeActionData(void* requester, VoID type, int32_t id) {
    if (auto answer = kDirect.Answer(*this, *this, id)) return answer;
    if (auto answer = kRecorded.Answer(*this, *this, id)) return answer;
    if (auto answer = VoShading::MakeActionData(requester, type, id)) return answer;
    return VoEffectLayer::MakeActionData(requester, type, id);
}

// ---- the link host

VoSleekStreaming* VoSpotLightLayer::LinkPanelRecord(uint8_t) {
    return settings_.Get();
}

VoSleekStreaming* VoSpotLightLayer::LinkSelectedRecord(uint8_t) {
    return SelectedRecord();
}

bool VoSpotLightLayer::LinkHasShapes(uint8_t) {
    return !LightVectors.Get().empty();
}

void VoSpotLightLayer::LinkApplied(const VoPanelLink& row, VoActionData*) {
    // The selected vector takes the colour whole, its default too.
    if (row.id == 310)
        if (VoSpotLightVectorData* selected = SelectedRecord()) selected->Color = settings_->Color;
}

bool VoSpotLightLayer::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    VoSpotLightVectorData& current = *settings_;
    VoSpotLightVectorData* selected = SelectedRecord();
    switch (row.id) {
        case 311:
            if (auto* v = dynamic_cast<VoFloatActionData*>(data)) {
                current.Opacity.Set(v->GetValue() * 0.01f);
                if (selected) selected->Opacity.Set(current.Opacity.Get());
            }
            return true;
        case 2260:
            if (auto* p = dynamic_cast<VoPerspectiveTransformData*>(data); p && !LightVectors.Get().empty()) {
                current.Perspective.Get() = p->GetPoints();
                if (selected) selected->Perspective.Assign(current.Perspective);
            }
            return true;
        case 304:
            AddLightVector(data);
            return true;
        case 306:
            SelectLightVector(data);
            return true;
        case 6006: {
            auto* text = dynamic_cast<VoStringActionData*>(data);
            if (!text) return false;
            if (!LightVectors.Get().empty()) {
                current.LastTexture.Set(text->GetString());
                if (selected) selected->LastTexture.Set(text->GetString());
            }
            return true;
        }
        case 83:
        case 84:
        case 3113:
        case 3114:
            return ReceiveProtectStroke(row.id, data);
        case 9122:
            return ReceiveSource(data);
        default:
            return ReceiveTextureLink(row.id, data);
    }
}

VoSmartPtr<VoActionData> VoSpotLightLayer::AnswerCustomLink(const VoPanelLink& row) {
    switch (row.id) {
        case 311:
            return VoSmartPtr<VoActionData>(new VoFloatActionData(settings_->Opacity.Get() * 100.0f));
        case 2260:
            return VoSmartPtr<VoActionData>(new VoPerspectiveTransformData(settings_->Perspective.Get()));
        case 305:
            return VoSmartPtr<VoActionData>(new VoTriSegmentsActionData(&LightVectors.Get()));
        case 307:
            return AnswerLayer();
        default:
            return nullptr;
    }
}

// ---- actions

void VoSpotLightLayer::TakeTexture(const VoString& path, const VoSmartPtr<VoImage>& picture) {
    settings_->LCTexturePath.Set(path);
    settings_->TextureImage = picture;
    if (VoSpotLightVectorData* selected = SelectedRecord()) {
        selected->LCTexturePath.Set(path);
        selected->TextureImage = picture;
    }
}

void VoSpotLightLayer::AddLightVector(VoActionData* data) {
    VoPoint p = lastRenderSize_ * 0.5f;
    if (auto* point = dynamic_cast<VoPointActionData*>(data)) p = point->GetPoint();
    VoSmartPtr<VoAuxiliaryData> record;
    settings_->Clone(record);
    auto& list = LightVectors.Get();
    VoTDistanceSegment segment =
        list.empty() ? MakeDefaultSegment(lastRenderResolution_) : list.back().GetSegment();
    list.push_back(MakeVector(segment, record.Get()));
    list.back().GetSegment().MoveCenterTo(VoDPoint2d(p.x, p.y));
    list.SelectOnly(static_cast<int32_t>(list.size() - 1));
}

void VoSpotLightLayer::SelectLightVector(VoActionData* data) {
    auto* index = dynamic_cast<VoInt32ActionData*>(data);
    if (!index || index->GetValue() < 0) return;
    const size_t i = static_cast<size_t>(index->GetValue());
    if (i < LightVectors.Get().size()) {
        if (VoSpotLightVectorData* record = RecordOf(i)) settings_->CopySettings(*record);
        LightVectors.Get().SelectOnly(static_cast<int32_t>(i));
    }
    RefreshControls();
}
