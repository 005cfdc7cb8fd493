// A path with an id and the auxiliary-data record that says how to apply it; the selection layer keeps
// lists of them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoDPoint2dList.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "core/streaming/VoAuxiliaryData.h"

class VoStreamablePenStroke : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoStreamablePenStroke")

    VoStreamablePenStroke() = default;
    // The copy owns a clone of the source's AuxData, never the source's object.
    VoStreamablePenStroke(const VoStreamablePenStroke& other);
    VoStreamablePenStroke& operator=(const VoStreamablePenStroke& other);

    void SetPoints(const std::vector<VoPoint>& points);
    // The points map by the mode; the AuxData follows with the same arguments.
    virtual void Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode);

    VoStreamingFieldList<VoDPoint2dList, VoDPoint2d> Points{this, "Points"};
    VoIDMember ID{this, "ID", 0};
    VoStreamingSmartPtr<VoAuxiliaryData> AuxData{this, "AuxData"};

private:
    void CopyValuesFrom(const VoStreamablePenStroke& other);
};

class VoStreamablePenStrokes : public std::vector<VoStreamablePenStroke> {
public:
    using std::vector<VoStreamablePenStroke>::vector;
    void Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode);
};

// The selection layer's stroke-list member ("ActionStrokes").
using VoStreamablePenStrokesMember = VoStreamingStructList<VoStreamablePenStrokes, VoStreamablePenStroke>;
