// The two placed light vectors: a two-point segment (the light casters, the radial light caster, the
// rainbow) and the wide three-handle vector (the light caster, the surface light, the shader). Lists
// make them directly; neither is in the class registry.
#pragma once

#include "core/geometry/VoDSegment.h"
#include "render/geometry/VoTDistanceSegment.h"
#include "render/placements/VoPlacedVector.h"

class VoSegmentPlace : public VoPlacedVector<VoDSegment> {
public:
    VO_CLASS_NAME("VoSegmentPlace")
    using VoPlacedVector<VoDSegment>::VoPlacedVector;
};

class VoSegmentTriPlace : public VoPlacedVector<VoTDistanceSegment> {
public:
    VO_CLASS_NAME("VoSegmentTriPlace")
    using VoPlacedVector<VoTDistanceSegment>::VoPlacedVector;
};
