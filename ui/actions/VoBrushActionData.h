// The payload that carries a brush between the brush tools and the brush controls. The brush is
// shared, not copied: receivers read its settings and tip.
#pragma once

#include "core/actions/VoActionData.h"
#include "platform/VoSmartPtr.h"
#include "render/brush/VoBrush.h"

class VoBrushActionData : public VoActionData {
public:
    explicit VoBrushActionData(VoBrush* brush = nullptr, bool update = true) : VoActionData(update) {
        SetValue(brush);
    }
    virtual void SetValue(VoBrush* brush) { brush_ = brush; }
    virtual VoSmartPtr<VoBrush> GetValue() const { return brush_; }

private:
    VoSmartPtr<VoBrush> brush_;
};
