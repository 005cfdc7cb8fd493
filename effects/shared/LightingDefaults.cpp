/*
 * Changes three lighting members in place, value and default together, so that each one still
 * equals its own default afterwards.
 */
#include "effects/shared/LightingDefaults.h"

#include "render/shading/VoShading.h"

void SetOwnLightingDefaults(VoShading& shading) {
    // With no lights there is no first entry to index, and only the two members below change.
    if (!shading.LightList.Get().empty()) {
        VoMemberTemplate<float>& radius = shading.LightList.Get()[0].ShadowRadius;
        radius.Set(10.0f);
        radius.SetDefault(10.0f);
        radius.SetAlwaysWrite(true);
    }
    shading.Antiglare.Set(0.86f);
    shading.Antiglare.SetDefault(0.86f);
    shading.Antiglare.SetAlwaysWrite(true);
    shading.BalanceShading.Set(false);
    shading.BalanceShading.SetDefault(false);
    shading.BalanceShading.SetAlwaysWrite(true);
}
