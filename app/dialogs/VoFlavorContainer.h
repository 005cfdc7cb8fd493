// The view of the flavour dialog that its hue swatches talk to by action id: a swatch tints the whole
// interface at once; OK stores the hue as 'Flav' and sends the pair on which the dialog ends.
#pragma once

#include "ui/views/VoView.h"

class VoFlavorContainer : public VoView {
public:
    VO_CLASS_NAME("VoFlavorContainer")

    // The hue starts as the stored 'Flav' (0 without it).
    VoFlavorContainer();
    VoView* Clone() override;
    // The type and the payload are not looked at.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    // The swatches show no selection.
    VoSmartPtr<VoActionData> MakeActionData(void*, VoID, int32_t) override { return nullptr; }
    int32_t GetFlavorHue() const { return hue_; }

private:
    int32_t hue_ = 0;
};
