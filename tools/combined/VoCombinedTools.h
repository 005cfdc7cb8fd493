// The tools with an embedded second tool: ellipses with curves, light vectors with curves, and
// placements with light vectors.
#pragma once

#include "tools/bezier/VoBezierTool.h"
#include "tools/combined/VoToolWithEmbedded.h"
#include "tools/ellipse/VoEllipseTool.h"
#include "tools/placement/VoPlacementTool.h"
#include "tools/vector/VoVectorTool.h"

// The curve tool sees presses, drags, moves and releases before the ellipse tool, and its settings
// are streamed under the key given to the base.
class VoEllipseBezierTool
    : public VoToolWithEmbedded<VoEllipseTool, VoBezierTool, VoEmbeddedOrder::EmbeddedFirst> {
public:
    VO_CLASS_NAME("VoEllipseBezierTool")
    VoEllipseBezierTool() : VoToolWithEmbedded("BezierTool") {}
    VoView* Clone() override;
};

// Same order as the ellipse pair, with light vectors as the outer shape.
class VoVectorBezierTool
    : public VoToolWithEmbedded<VoVectorTool, VoBezierTool, VoEmbeddedOrder::EmbeddedFirst> {
public:
    VO_CLASS_NAME("VoVectorBezierTool")
    VoVectorBezierTool() : VoToolWithEmbedded("BezierTool") {}
    VoView* Clone() override;
};

// A press reaches both tools, but a release over a vector's body reaches the vector tool alone, so
// the placement tool can't count on a MouseUp for each MouseDown.
class VoDeletePlacementVecTool : public VoToolWithEmbedded<VoPlacementTool, VoVectorTool,
                                                           VoEmbeddedOrder::OuterFirstRoutedByVectorBody> {
public:
    VO_CLASS_NAME("VoDeletePlacementVecTool")
    VoDeletePlacementVecTool() : VoToolWithEmbedded("VectorTool") {}
    VoView* Clone() override;
};
