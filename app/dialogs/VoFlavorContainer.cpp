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
constexpr int32_t kSwatches[] = {40, 78, 105, 130, 150, 175, -30, -50, -75, -105, -160};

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
    copy->hue_ = hue_;
    return copy;
}

bool VoFlavorContainer::ApplyActionData(VoID, int32_t id, VoActionData*) {
    if (id == kOk) {
        if (VoInt32Preference* stored = StoredFlavor()) stored->SetValue(hue_);
        VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
        VoActionHandler::Get().SendActionFrom(this, flavor_msg::kClose, zero.Get());
        return true;
    }
    if (id == kNeutral)
        hue_ = 0;
    else if (std::find(std::begin(kSwatches), std::end(kSwatches), id) != std::end(kSwatches))
        hue_ = id;
    else
        return false;
    if (VoColorAdjustmentObj* tint = FindInterfaceTint()) {
        SetTintHue(*tint, static_cast<float>(hue_) / 360.0f);
        RefreshHoldingWindow(*this);
    }
    return true;
}
