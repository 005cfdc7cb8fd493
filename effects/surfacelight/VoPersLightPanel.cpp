// The perspective light's panel and placement-tool pairs; what they do is the placement effects' shared
// link host.
#include "effects/surfacelight/LightPanelRows.h"
#include "effects/surfacelight/VoEffectPersLight.h"

namespace {

constexpr auto kPersLightDirectRows = light_rows::PlacementRows<false>();
constexpr VoPanelLink kPersLightRecordedRows[] = {light_rows::Flag(pers_light::kInvert),
                                                  light_rows::kMaskSoftnessRow};

const VoPanelLinkTable kPersLightDirect(kPersLightDirectRows);
const VoPanelLinkTable kPersLightRecorded(kPersLightRecordedRows);

}  // namespace

const VoPanelLinkTable& VoEffectPersLight::DirectLinks() {
    return kPersLightDirect;
}

const VoPanelLinkTable& VoEffectPersLight::RecordedLinks() {
    return kPersLightRecorded;
}
