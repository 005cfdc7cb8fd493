/*
 * Looks up a preference on attachment and builds the view's skin from its ID; without settings, a
 * view or an ID-typed preference, the view keeps the skin it has.
 */
#include "ui/windows/behaviors/VoSetPrefSkinBehavior.h"

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "ui/views/VoView.h"

VO_REGISTER_CLASS(VoSetPrefSkinBehavior)

void VoSetPrefSkinBehavior::OnAttached() {
    VoGlobals* settings = VoGlobals::Get();
    VoView* view = GetView();
    if (!settings || !view) return;
    auto* preferred = dynamic_cast<VoIDPreferenceObj*>(settings->FindPreference(kPreference));
    if (!preferred) return;
    view->SetSkinTiles(VoSkinTiles::ConstructWithID(preferred->GetID()));
}
