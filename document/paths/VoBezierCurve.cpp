/*
 * Copies curves in depth, finds the points next to the active one, and reads a nested sub curve
 * from a stream. A curve may own another curve, so both copying and reading go down level by
 * level. The neighbour lookups rest on GetActivePoint for a valid index and wrap round only on a
 * closed curve. Reading counts its depth in readDepth_, passed from owner to child, to keep the
 * nesting bounded.
 */
#include "document/paths/VoBezierCurve.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoBezierCurve)

VoBezierCurve::VoBezierCurve(VoID id) {
    ID.Set(id);
}

// The initialisers first copy the auxiliary data and sub curve as pointers; the body then replaces
// both with copies, so the two curves share neither. readDepth_ is not copied, as it belongs to a
// read in progress.
VoBezierCurve::VoBezierCurve(const VoBezierCurve& other)
    : VoSleekStreaming(other),
      Points(other.Points),
      Closed(other.Closed),
      Finalized(other.Finalized),
      AuxData(other.AuxData),
      SubCurve(other.SubCurve),
      ActivePoint(other.ActivePoint),
      Handle(other.Handle),
      Name(other.Name),
      ID(other.ID),
      Selected(other.Selected),
      Closable(other.Closable),
      ShowCurve(other.ShowCurve),
      Length(other.Length),
      WalkSegment(other.WalkSegment),
      WalkT(other.WalkT),
      WalkDistance(other.WalkDistance),
      WalkPoint(other.WalkPoint),
      walkPrevious_(other.walkPrevious_),
      walkPreviousDistance_(other.walkPreviousDistance_),
      walkKeptDistance_(other.walkKeptDistance_),
      walkStep_(other.walkStep_) {
    VoSmartPtr<VoAuxiliaryData> aux;
    if (const VoSmartPtr<VoAuxiliaryData>& source = other.AuxData.Get()) source->Clone(aux);
    AuxData.Set(aux);
    VoSmartPtr<VoBezierCurve> sub;
    if (const VoSmartPtr<VoBezierCurve>& source = other.SubCurve.Get()) {
        sub = VoSmartPtr<VoBezierCurve>(new VoBezierCurve());
        *sub = *source;
    }
    SubCurve.Set(sub);
}

// Whatever out held before is replaced, and the copy is complete before out changes.
void VoBezierCurve::Clone(VoSmartPtr<VoBezierCurve>& out) const {
    VoSmartPtr<VoBezierCurve> copy(new VoBezierCurve());
    *copy = *this;
    out = copy;
}

void VoBezierCurve::AppendPoint(const VoDPoint2d& p) {
    Points.Get().push_back(VoBezierPoint(p));
}

// Gives null when the index is negative or past the last point, which covers an empty curve.
VoBezierPoint* VoBezierCurve::GetActivePoint() {
    const int32_t i = ActivePoint;
    return i >= 0 && i < PointCount() ? &Points.Get()[i] : nullptr;
}

VoBezierPoint* VoBezierCurve::GetPointBeforeActive() {
    if (!GetActivePoint()) return nullptr;
    int32_t i = ActivePoint - 1;
    // With four points and point 0 active, a closed curve gives point 3 and an open one null. A
    // closed curve of one point gives that point itself.
    if (i < 0 && Closed) i = PointCount() - 1;
    return i >= 0 && i < PointCount() ? &Points.Get()[i] : nullptr;
}

VoBezierPoint* VoBezierCurve::GetPointAfterActive() {
    if (!GetActivePoint()) return nullptr;
    int32_t i = ActivePoint + 1;
    if (i >= PointCount() && Closed) i = 0;
    return i >= 0 && i < PointCount() ? &Points.Get()[i] : nullptr;
}

void VoSubCurveMember::Read(VoStream& stream) {
    auto* owner = static_cast<VoBezierCurve*>(Owner());
    // The outermost curve has depth 0, so its sub curve reads at 1 and that one's own at 2. Past
    // the limit the whole block is skipped, which keeps the parser in step and the recursion
    // finite.
    const int32_t depth = owner ? owner->readDepth_ + 1 : 1;
    if (depth > kMaxDepth) {
        stream.GetParser()->SkipBlock();
        return;
    }
    if (!stream.ReadOpen()) return;
    while (vo_members::BlockGoesOn(stream)) {
        const VoString name = stream.ReadString();
        if (name.empty()) continue;
        const ClassRegistry::Factory factory = ClassRegistry::Instance().Find(name);
        VoStreamable* object = factory ? factory() : nullptr;
        // The cast gives null for a missing object and for one of another class, so one branch
        // handles both. In the second case no smart pointer holds the object, hence the release by
        // hand.
        VoSmartPtr<VoBezierCurve> curve(dynamic_cast<VoBezierCurve*>(object));
        if (!curve) {
            // An unknown class, or one that is not a curve: its block is skipped, the old curve kept.
            if (object) object->Release();
            stream.GetParser()->SkipBlock();
            continue;
        }
        // Must be set before ReadFrom, because the nested member reads it through its owner. It
        // returns to 0 afterwards so that a later read of this curve on its own counts from the
        // start.
        curve->readDepth_ = depth;
        curve->ReadFrom(stream);
        curve->readDepth_ = 0;
        // Set runs for each curve in the block, so the last one read is kept.
        Set(curve);
    }
}
