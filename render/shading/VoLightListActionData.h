// The payload of the light list: a counted reference to an effect's own list, through which the
// multi-light sphere edits the lights in place.
#pragma once

#include "core/actions/VoActionData.h"
#include "render/shading/VoShadingLight.h"

class VoLightListActionData : public VoActionData {
public:
    explicit VoLightListActionData(VoLightList* list = nullptr, bool update = true) : VoActionData(update) {
        SetList(list);
    }
    ~VoLightListActionData() override = default;

    // The new list gains a reference before the old one loses its own.
    virtual void SetList(VoLightList* list) { list_ = list; }
    virtual VoLightList* GetList() const { return list_.Get(); }

private:
    VoSmartPtr<VoLightList> list_;
};
