// The payload that carries a set of perspective corners between an effect, its panel and the
// four-corner perspective tool.
#pragma once

#include "core/actions/VoActionData.h"
#include "render/transform/VoPerspectivePoints.h"

class VoPerspectiveTransformData : public VoActionData {
public:
    // A copy of the points: corners (values and defaults) and the mapping as computed.
    explicit VoPerspectiveTransformData(const VoPerspectivePoints& points) : points_(points) {}

    // The corners only; the carried mapping stays as it was.
    virtual void SetPoints(const VoPerspectivePoints& points) { points_ = points; }
    // A copy with the corners and the carried mapping.
    virtual VoPerspectivePoints GetPoints() const { return VoPerspectivePoints(points_); }

private:
    VoPerspectivePoints points_;
};
