// The perspective light's panel and placement-tool pairs; what they do is the placement effects' shared
// link host.
#include "effects/surfacelight/LightPanelRows.h"
#include "effects/surfacelight/VoEffectPersLight.h"

namespace {

constexpr auto kDirectRows = light_rows::PlacementRows<false>();
constexpr VoPanelLink kRecordedRows[] = {light_rows::Flag(pers_light::kInvert), light_rows::kMaskSoftnessRow};

const VoPanelLinkTable kDirect(kDirectRows);
const VoPanelLinkTable kRecorded(kRecordedRows);

}  // namespace

const VoPanelLinkTable& VoEffectPersLight::DirectLinks() {
    return kDirect;
}

const VoPanelLinkTable& VoEffectPersLight::RecordedLinks() {
    return kRecorded;
}
