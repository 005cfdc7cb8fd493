// A finished painted stroke: the outline's points and key states, the brush that painted it (shared
// with the tool: the payload holds one reference for its lifetime), the tool's pressure and its mode
// code, which the tool passes through unread.
#pragma once

#include <vector>

#include "core/actions/VoPointListWithModifiersActionData.h"
#include "render/brush/VoBrush.h"

class VoPointListWithBrushActionData : public VoPointListWithModifiersActionData {
public:
    explicit VoPointListWithBrushActionData(const std::vector<VoPoint>& points = {}, VoBrush* brush = nullptr,
                                            float pressure = 1.0f, VoID mode = 0)
        : VoPointListWithModifiersActionData(points), pressure_(pressure), mode_(mode) {
        brush_ = brush;
    }
    // The update flag is set; the sender fills pressure, brush and mode.
    VoPointListWithBrushActionData(const VoPointList& list, bool alt, bool shift, bool control)
        : VoPointListWithModifiersActionData(list, alt, shift, control, true), pressure_(1.0f), mode_(0) {}

    // One more reference to the brush.
    virtual VoSmartPtr<VoBrush> GetBrush() const { return brush_; }
    virtual float GetPressure() const { return pressure_; }
    virtual VoID GetMode() const { return mode_; }
    void SetBrush(VoBrush* brush) { brush_ = brush; }
    void SetPressure(float pressure) { pressure_ = pressure; }
    void SetMode(VoID mode) { mode_ = mode; }

private:
    float pressure_;
    VoSmartPtr<VoBrush> brush_;
    VoID mode_;
};
