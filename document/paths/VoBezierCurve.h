// A Bezier curve: points in curve order, each an anchor with its two handles, a few editing members, an
// optional effect-specific auxiliary record and an optional second curve of its own. Streamed by named
// members; copied, measured, walked, edited and fitted to free-hand strokes.
//
// Copies: assignment shares AuxData and SubCurve; the copy constructor clones AuxData and makes a
// separate sub-curve (assigned from the source's); Clone shares. Undo snapshots and effect copies rely
// on these rules.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/geometry/VoDPoint2dList.h"
#include "core/geometry/VoRect.h"
#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "document/paths/VoBezierPoint.h"
#include "document/paths/VoCubicSegment.h"

class VoBezierCurve;

// The "SubCurve" member: a curve held by reference. Nesting read from a stream is capped; deeper
// levels are skipped to their closing brace.
class VoSubCurveMember : public VoStreamingSmartPtr<VoBezierCurve> {
public:
    static constexpr int32_t kMaxDepth = 64;

    using VoStreamingSmartPtr<VoBezierCurve>::VoStreamingSmartPtr;
    VoSubCurveMember(const VoSubCurveMember&) = default;
    VoSubCurveMember& operator=(const VoSubCurveMember&) = default;

    void Read(VoStream& stream) override;
};

class VoBezierCurve : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoBezierCurve")

    explicit VoBezierCurve(VoID id = 0);
    VoBezierCurve(const VoBezierCurve& other);
    VoBezierCurve& operator=(const VoBezierCurve& other) = default;
    ~VoBezierCurve() override = default;

    // A new curve assigned from this one: it shares AuxData and SubCurve.
    virtual void Clone(VoSmartPtr<VoBezierCurve>& out) const;

    VoBezierPointList& GetPoints() { return Points.Get(); }
    const VoBezierPointList& GetPoints() const { return Points.Get(); }
    int32_t PointCount() const { return static_cast<int32_t>(Points.Get().size()); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, VoAuxiliaryData*>>>
    void SetAuxData(const VoSmartPtr<U>& aux) {
        AuxData.Set(VoSmartPtr<VoAuxiliaryData>(aux));
    }
    // Takes a reference of its own; the caller keeps its one. Without this overload a plain pointer
    // would become an adopting temporary that releases the caller's reference when it goes.
    void SetAuxData(VoAuxiliaryData* aux) {
        VoSmartPtr<VoAuxiliaryData> held;
        held = aux;
        AuxData.Set(held);
    }
    VoSmartPtr<VoAuxiliaryData> GetAuxData() const { return AuxData.Get(); }
    // Anchor and both handles at the point, the null tag.
    void AppendPoint(const VoDPoint2d& p);
    // Not checked: the accessors below answer null for an index out of range.
    void SetActivePoint(int32_t index) { ActivePoint = index; }
    VoBezierPoint* GetActivePoint();
    // The neighbours of the active point, wrapping round on a closed curve.
    VoBezierPoint* GetPointBeforeActive();
    VoBezierPoint* GetPointAfterActive();

    // ---- geometry

    // n - 1 for an open curve, n for a closed one (so -1 for an empty open curve).
    int32_t SegmentCount() const;
    // The segment from point i to the next; a one-point curve has one degenerate segment, an empty one
    // the zero segment. Indexes out of range are clamped.
    VoCubicSegment GetSegment(int32_t index) const;
    // Appends steps + 1 samples per segment (handles followed); a closed curve ends on its first point.
    void Flatten(VoDPoint2dList& out, float steps) const;
    // Replaces the list with samples of a smooth curve through the anchors, handles ignored.
    void FlattenThroughAnchors(VoDPoint2dList& out, float steps) const;
    // Arc length sampled at the parameter step; stored in Length, the walker put at the start.
    double MeasureLength(double step);
    // The point at an arc length; the walker moves forward and restarts for a smaller distance.
    VoDPoint2d PointAtDistance(double distance, double step);
    // The sample nearest the target, every 2 step of arc length; needs MeasureLength first. An empty
    // curve, or one no sample of which lies nearer than 65535, answers its start and 65535.
    void NearestPoint(VoDPoint2d& out, double& distance, const VoDPoint2d& target, double step);

    // Turns every anchor and handle about the centre, then optionally stretches along the vector.
    void Rotate(double angle, const VoDPoint2d& centre, const VoDPoint2d& stretch, bool doStretch);
    // Anchors and handles truncated to integers; the empty rectangle for an empty curve.
    VoRect GetBounds() const;
    // The middle of the box without the first point's Handle1 and the last point's Handle2.
    VoDPoint2d GetCenter() const;
    // Points, AuxData and SubCurve follow a change of the picture size.
    void ScaleToFit(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, char mode);
    // Inner points: kinked handle pairs straightened or dropped onto the anchor.
    void TidyHandles();
    // Inner anchors drawn toward their neighbours' midpoint, then SmoothHandles.
    void SmoothAnchors(float amount);
    // Inner handles drawn toward the direction through the neighbours (single precision).
    void SmoothHandles(float amount);

    // ---- free-hand fitting

    // Adds points until every stroke point lies within the tolerance of the curve or a third of the
    // stroke is used; turns of at least the breaking angle keep separate tangents. A curve that already
    // has points continues from its last one. An empty stroke leaves the curve unchanged.
    void FitPoints(const VoDPoint2dList& stroke, double lineTolerance, double breakingAngle);

    // Streamed members, in writing order.
    VoStreamingStructList<VoBezierPointList, VoBezierPoint> Points{this, "Points"};
    VoMemberTemplate<bool> Closed{this, "Closed", false};
    VoMemberTemplate<bool> Finalized{this, "Finalized", false};
    VoStreamingSmartPtr<VoAuxiliaryData> AuxData{this, "AuxData"};
    VoSubCurveMember SubCurve{this, "SubCurve"};
    VoInt32Member ActivePoint{this, "ActivePoint", -1};
    VoStreamingEnumTemplate<VoBezierHandleChoice> Handle{this, "Handle", VoBezierHandleChoice::Anchor};
    VoMemberTemplate<VoString> Name{this, "Name", ""};
    VoIDMember ID{this, "ID", 0};
    VoMemberTemplate<bool> Selected{this, "Selected", false};

    // Not streamed.
    bool Closable = true;
    bool ShowCurve = true;
    double Length = 0;
    int32_t WalkSegment = -1;
    double WalkT = 0;
    double WalkDistance = 0;
    VoDPoint2d WalkPoint;

private:
    friend class VoSubCurveMember;

    void RestartWalker();
    // Sub-curve levels above this curve while it is read from a stream.
    int32_t readDepth_ = 0;
    // The walker's sample before its current one, and the position it was taken at: a request between
    // the two is answered as a restarted walk would answer it, without walking from the start again.
    VoDPoint2d walkPrevious_;
    double walkPreviousDistance_ = -1;
    double walkKeptDistance_ = -1;
    // The parameter step of every walk since the restart: 0 before any, -1 when they differed.
    double walkStep_ = 0;
};
