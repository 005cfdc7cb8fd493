// A finished painted stroke: the outline's points and key states, the brush that painted it (shared
// with the tool), the tool's pressure and its mode code.
#pragma once

#include "core/actions/VoPointListWithModifiersActionData.h"
#include "render/brush/VoBrush.h"

class VoPointListWithBrushActionData : public VoPointListWithModifiersActionData {
public:
    explicit VoPointListWithBrushActionData(const std::vector<VoPoint>& points = {}, VoBrush* brush = nullptr,
                                            float pressure = 1.0f, VoID mode = 0)
        : VoPointListWithModifiersActionData(points), pressure_(pressure), mode_(mode) {
        brush_ = brush;
    }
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
