// The payloads of finished free-hand gestures: an outline's integer document points with the modifier
// keys of the gesture's start, and the same with the brush that painted it. The update flag tells that
// the gesture is complete. Receivers copy the points they keep and add their own reference to the brush.
#pragma once

#include <vector>

#include "core/actions/VoActionData.h"
#include "core/geometry/VoPointList.h"
#include "platform/VoSmartPtr.h"
#include "render/brush/VoBrush.h"

class VoPointListWithModifiersActionData : public VoActionData {
public:
    VoPointListWithModifiersActionData() = default;
    VoPointListWithModifiersActionData(const VoPointList& list, bool alt, bool shift, bool control,
                                       bool update)
        : VoActionData(update), points_(list.points), alt_(alt), shift_(shift), control_(control) {}

    virtual void SetPoints(const std::vector<VoPoint>& points) {
        if (&points != &points_) points_ = points;
    }
    virtual const std::vector<VoPoint>& GetPoints() const { return points_; }

    bool AltKey() const { return alt_; }
    bool ShiftKey() const { return shift_; }
    bool ControlKey() const { return control_; }

private:
    std::vector<VoPoint> points_;
    bool alt_ = false;
    bool shift_ = false;
    bool control_ = false;
};

class VoPointListWithBrushActionData : public VoPointListWithModifiersActionData {
public:
    VoPointListWithBrushActionData() = default;
    VoPointListWithBrushActionData(const VoPointList& list, bool alt, bool shift, bool control)
        : VoPointListWithModifiersActionData(list, alt, shift, control, true) {}

    virtual VoSmartPtr<VoBrush> GetBrush() const { return brush_; }
    virtual float GetPressure() const { return pressure_; }
    virtual VoID GetMode() const { return mode_; }

    void SetBrush(VoBrush* brush) { brush_ = brush; }
    void SetPressure(float pressure) { pressure_ = pressure; }
    void SetMode(VoID mode) { mode_ = mode; }

private:
    float pressure_ = 1.0f;
    VoSmartPtr<VoBrush> brush_;
    VoID mode_ = 0;
};
