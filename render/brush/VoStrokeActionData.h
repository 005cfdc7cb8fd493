// One segment of a brush stroke while it is painted: from the previous mouse position to the current
// one, the tool's mode and pressure, and the brush (shared with the tool). A painting tool sends one per
// mouse step; the receiving effect paints it at once.
#pragma once

#include <cmath>

#include "core/actions/VoActionData.h"
#include "core/geometry/VoDPoint2d.h"
#include "platform/VoSmartPtr.h"
#include "render/brush/VoBrush.h"

class VoStrokeActionData : public VoActionData {
public:
    VoStrokeActionData() = default;
    VoStrokeActionData(const VoDPoint2d& from, const VoDPoint2d& to, VoBrush* brush, float pressure = 1.0f,
                       VoID mode = 0, bool update = false)
        : VoActionData(update), from_(from), to_(to), mode_(mode), pressure_(pressure) {
        brush_ = brush;
        segmentLength_ = static_cast<float>(std::hypot(to.x - from.x, to.y - from.y));
    }

    const VoDPoint2d& GetFrom() const { return from_; }
    const VoDPoint2d& GetTo() const { return to_; }
    VoID GetMode() const { return mode_; }
    float GetPressure() const { return pressure_; }
    VoBrush* GetBrush() const { return brush_.Get(); }
    float GetPreviousLength() const { return previousLength_; }
    float GetSegmentLength() const { return segmentLength_; }
    bool GetFlag() const { return flag_; }
    void SetPreviousLength(float length) { previousLength_ = length; }
    // The sender's own measure of the segment, when it differs from the exact one.
    void SetSegmentLength(float length) { segmentLength_ = length; }

private:
    VoDPoint2d from_;
    VoDPoint2d to_;
    VoID mode_ = 0;
    float pressure_ = 1.0f;
    VoSmartPtr<VoBrush> brush_;
    float previousLength_ = 0.0f;
    float segmentLength_ = 0.0f;
    bool flag_ = false;
};
