// Shadow play's panel and placement-tool pairs: the placement effects' rows with the end softness, and
// the fade angle among the recorded rows.
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionData.h"
#include "effects/shadowplay/VoEffectShadowPlay.h"
#include "effects/surfacelight/LightPanelRows.h"

namespace {

constexpr auto kShadowPlayDirectRows = light_rows::PlacementRows<true>();
constexpr VoPanelLink kShadowPlayRecordedRows[] = {
    light_rows::Flag(shadow_play::kInvert),
    light_rows::kMaskSoftnessRow,
    light_rows::Number(shadow_play::kFadeAngle),
};

const VoPanelLinkTable kShadowPlayDirect(kShadowPlayDirectRows);
const VoPanelLinkTable kShadowPlayRecorded(kShadowPlayRecordedRows);

}  // namespace

const VoPanelLinkTable& VoEffectShadowPlay::DirectLinks() {
    return kShadowPlayDirect;
}

const VoPanelLinkTable& VoEffectShadowPlay::RecordedLinks() {
    return kShadowPlayRecorded;
}

void VoEffectShadowPlay::LinkApplied(const VoPanelLink& row, VoActionData* data) {
    if (row.id == shadow_play::kFadeAngle.id)
        TakeLink(shadow_play::kFadeAngle, data, [&](VoFloatActionData&) { SetDirty(true, true); });
    VoPlacementLightLayer::LinkApplied(row, data);
}
