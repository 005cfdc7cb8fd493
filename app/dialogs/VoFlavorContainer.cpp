/*
 * Handles the swatches and the OK of a dialog that picks the interface hue. A swatch or the
 * neutral button changes hue_ and the live tint together, while the stored preference stays as it
 * was until OK writes hue_ into it and sends the closing message. Other ids are refused with
 * false.
 */
#include "app/dialogs/VoFlavorContainer.h"

#include <algorithm>
#include <iterator>

#include "app/dialogs/VoTintPreference.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"

VO_REGISTER_CLASS(VoFlavorContainer)

namespace {
constexpr VoID kFlavor = FourCC("Flav");
constexpr VoMessage kSwatches[] = {flavor_msg::kHue40,       flavor_msg::kHue78,      flavor_msg::kHue105,
                                   flavor_msg::kHue130,      flavor_msg::kHue150,     flavor_msg::kHue175,
                                   flavor_msg::kHueMinus30,  flavor_msg::kHueMinus50, flavor_msg::kHueMinus75,
                                   flavor_msg::kHueMinus105, flavor_msg::kHueMinus160};

VoInt32Preference* StoredFlavor() {
    VoGlobals* g = VoGlobals::Get();
    return g ? dynamic_cast<VoInt32Preference*>(g->FindPreference(kFlavor)) : nullptr;
}
}  // namespace

VoFlavorContainer::VoFlavorContainer() {
    if (VoInt32Preference* stored = StoredFlavor()) hue_ = stored->GetValue();
}

VoView* VoFlavorContainer::Clone() {
    auto* copy = new VoFlavorContainer();
    copy->CopyViewPart(*this);
    // The constructor has loaded the stored hue; the source's own hue, perhaps not confirmed yet,
    // replaces it.
    copy->hue_ = hue_;
    return copy;
}

bool VoFlavorContainer::ApplyActionData(VoID, int32_t id, VoActionData*) {
    if (id == flavor_msg::kOk.id) {
        // Without the preference the hue is not stored, but the closing message still goes out.
        if (VoInt32Preference* stored = StoredFlavor()) stored->SetValue(hue_);
        VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
        VoActionHandler::Get().SendActionFrom(this, flavor_msg::kClose, zero.Get());
        return true;
    }
    auto swatch = [id](const VoMessage& m) { return m.id == id; };
    if (id == flavor_msg::kNeutral.id)
        hue_ = 0;
    else if (std::any_of(std::begin(kSwatches), std::end(kSwatches), swatch))
        hue_ = id;  // a swatch's id is its turn in degrees
    else
        return false;
    // The tint takes a fraction of a full turn: a hue of 40 gives 40 / 360, about 0.111, and -105
    // gives about -0.292.
    if (VoColorAdjustmentObj* tint = FindInterfaceTint()) {
        SetTintHue(*tint, static_cast<float>(hue_) / 360.0f);
        RefreshHoldingWindow(*this);
    }
    return true;
}
