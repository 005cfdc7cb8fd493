// The perspective light's panel and placement-tool pairs: what an arriving action changes and what each
// pair answers.
#include "core/actions/VoActionHandler.h"
#include "effects/surfacelight/LightPanelRows.h"
#include "effects/surfacelight/VoEffectPersLight.h"
#include "render/placements/VoPlacementActionData.h"
#include "render/placements/VoSegmentsActionData.h"
#include "render/transform/VoPerspectiveTransformData.h"

namespace {

using namespace light_rows;

constexpr VoID kD = kPanel;
constexpr VoID kT = VoEffectPersLight::kPlacementType;

constexpr VoPanelLink kDirectRows[] = {
    Colour(310, "Color"),
    Custom(311, R::kYes, A::kCustom),  // "Opacity" in percent
    Number(1037, "Softness"),
    Silent(303),
    Custom(306, R::kYes),     // the panel selects a placement
    Notice(kD, 304, R::kNo),  // handled, nothing changes
    Silent(305),
    Silent(307, A::kCustom),
    Notice(FourCC("TVsn"), 7685, R::kYes),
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
    Number(1233, "DarkenAmount", M::kEffect),
    Custom(9122, R::kYes),
    Custom(226, R::kNo, A::kNone, kT),  // the tool selected a placement
    Custom(2260, R::kYes, A::kCustom, kT),
    Silent(113, A::kCustom, kT),
    Silent(193, A::kCustom, kT),
    Custom(114, R::kYes, A::kCustom, kT),  // the selected placement changed on the canvas
    Notice(kT, 914, R::kYes, A::kCustom),
    Custom(115, R::kNo, A::kNone, kT),  // add a placement
    Custom(6006, R::kNo),
};

constexpr VoPanelLink kRecordedRows[] = {
    {kD, 312, P::kBool, "Invert", M::kPanel, R::kYes, A::kValue},
    Number(7001, "MaskSoftness", M::kEffect),
};

const VoPanelLinkTable kDirect(kDirectRows);
const VoPanelLinkTable kRecorded(kRecordedRows);

}  // namespace

const VoPanelLinkTable& VoEffectPersLight::DirectLinks() {
    return kDirect;
}

const VoPanelLinkTable& VoEffectPersLight::RecordedLinks() {
    return kRecorded;
}

// ---- the link host

VoSleekStreaming* VoEffectPersLight::LinkPanelRecord(uint8_t) {
    return settings_.Get();
}

VoSleekStreaming* VoEffectPersLight::LinkSelectedRecord(uint8_t) {
    return SelectedRecord();
}

bool VoEffectPersLight::LinkHasShapes(uint8_t) {
    return !Placements.Get().empty();
}

bool VoEffectPersLight::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    switch (row.id) {
        case 114:
            if (auto* p = dynamic_cast<VoPlacementActionData*>(data); p && p->GetUpdate()) FollowSelected();
            return true;
        case 115:
            AddPlacement(data);
            return true;
        case 226:
            ToolSelected(data);
            return true;
        case 306:
            PanelSelected(data);
            return true;
        default:
            return VoLightMaskLayer::ReceiveCustomLink(row, data);
    }
}

VoSmartPtr<VoActionData> VoEffectPersLight::AnswerCustomLink(const VoPanelLink& row) {
    switch (row.id) {
        case 113:
        case 114:
        case 193:
        case 914:
            return VoSmartPtr<VoActionData>(new VoPhotoPlacementsActionData(&Placements.Get(), true, this));
        default:
            return VoLightMaskLayer::AnswerCustomLink(row);
    }
}

// ---- actions

void VoEffectPersLight::TakeTexture(const VoString& path, const VoSmartPtr<VoImage>& picture) {
    settings_->LCTexturePath.Set(path);
    settings_->TextureImage = picture;
    if (VoSurfaceLightPersData* selected = SelectedRecord()) {
        selected->LCTexturePath.Set(path);
        selected->TextureImage = picture;
    }
}

void VoEffectPersLight::FollowSelected() {
    VoPlacement* selected = Placements.Get().SelectedPlacement();
    if (!selected) return;
    currentPlacement_.transform.CopyTransform(selected->transform);
    if (selected->auxData) selected->auxData->Clone(currentPlacement_.auxData);
}

void VoEffectPersLight::AddPlacement(VoActionData* data) {
    VoPlacements& list = Placements.Get();
    if (list.size() >= VoPlacements::kMaxPlacements) return;
    VoPoint p(0, 0);
    if (auto* point = dynamic_cast<VoPointActionData*>(data)) p = point->GetPoint();
    list.push_back(currentPlacement_);
    VoPlacement& added = list.back();
    added.Selected = currentPlacement_.Selected;
    settings_->Clone(added.auxData);
    added.transform.Center = VoDPoint2d(p.x, p.y);
}

void VoEffectPersLight::ToolSelected(VoActionData* data) {
    auto* index = dynamic_cast<VoInt32ActionData*>(data);
    VoPlacements& list = Placements.Get();
    if (!index || list.empty()) return;
    list.SelectOnly(index->GetValue());
    const int32_t last = static_cast<int32_t>(list.size()) - 1;
    list.SelectOnly(std::clamp<int32_t>(list.SelectedIndex(), 0, last));
    if (VoSurfaceLightPersData* record = SelectedRecord()) settings_->CopySettings(*record);
    RefreshControls();
    FollowSelected();
}

void VoEffectPersLight::PanelSelected(VoActionData* data) {
    auto* index = dynamic_cast<VoInt32ActionData*>(data);
    if (!index || index->GetValue() < 0) return;
    const size_t i = static_cast<size_t>(index->GetValue());
    if (VoSurfaceLightPersData* record = RecordOf(i)) {
        settings_->CopySettings(*record);
        Placements.Get().SelectOnly(static_cast<int32_t>(i));
    }
    RefreshControls();
}
