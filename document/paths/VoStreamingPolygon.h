// A polygon of double points that any object stream may hold; made only by stream readers.
#pragma once

#include "core/geometry/VoDPoint2dList.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"

class VoStreamingPolygon : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoStreamingPolygon")

    VoStreamingPolygon() = default;
    VoStreamingPolygon(const VoStreamingPolygon&) = default;
    VoStreamingPolygon& operator=(const VoStreamingPolygon&) = default;

    // A new polygon with a copy of the points.
    void Clone(VoSmartPtr<VoStreamingPolygon>& out) const;

    // Eight points to a line; reading replaces the points.
    VoStreamingFieldList<VoDPoint2dList, VoDPoint2d> Points{this, "Points"};
};
