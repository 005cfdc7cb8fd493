// A finished free-hand outline: integer document points in the order drawn, with the state of the Alt,
// Shift and Control keys when the gesture began. The update flag is set on the final payload. Payloads
// live for one send: a receiver copies the points it keeps.
#pragma once

#include <vector>

#include "core/actions/VoActionData.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoPointList.h"

class VoPointListWithModifiersActionData : public VoActionData {
public:
    explicit VoPointListWithModifiersActionData(const std::vector<VoPoint>& points = {}, bool alt = false,
                                                bool shift = false, bool control = false, bool update = true)
        : VoActionData(update), points_(points), altKey_(alt), shiftKey_(shift), controlKey_(control) {}
    // Only the list's points are taken; its colour and drawing options belong to the view.
    VoPointListWithModifiersActionData(const VoPointList& list, bool alt, bool shift, bool control,
                                       bool update)
        : VoPointListWithModifiersActionData(list.points, alt, shift, control, update) {}

    virtual void SetPoints(const std::vector<VoPoint>& points) {
        if (&points != &points_) points_ = points;
    }
    virtual const std::vector<VoPoint>& GetPoints() const { return points_; }
    bool GetAltKey() const { return altKey_; }
    bool GetShiftKey() const { return shiftKey_; }
    bool GetControlKey() const { return controlKey_; }

private:
    std::vector<VoPoint> points_;
    bool altKey_;
    bool shiftKey_;
    bool controlKey_;
};
