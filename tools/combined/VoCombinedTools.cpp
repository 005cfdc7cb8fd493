/*
 * Registers the three combined tools by class and clones them through one template, which creates
 * a default tool of the same class and fills it with CopyFrom.
 */
#include "tools/combined/VoCombinedTools.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoEllipseBezierTool)
VO_REGISTER_CLASS(VoVectorBezierTool)
VO_REGISTER_CLASS(VoDeletePlacementVecTool)

namespace {

template <class T>
VoView* CloneOf(T& source) {
    auto* copy = new T();
    copy->CopyFrom(source);
    return copy;
}

}  // namespace

VoView* VoEllipseBezierTool::Clone() {
    return CloneOf(*this);
}

VoView* VoVectorBezierTool::Clone() {
    return CloneOf(*this);
}

VoView* VoDeletePlacementVecTool::Clone() {
    return CloneOf(*this);
}
