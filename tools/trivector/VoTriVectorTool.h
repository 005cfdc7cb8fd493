// The three-point light-vector tool: edits the wide light vectors of the active effect layer on the
// canvas. Each vector has a start A, an end B and a width marker C square to the segment through its
// midpoint; the user drags either end, moves the vector whole, turns and widens it by C, creates, brings
// a covered vector to the top and deletes. The tool owns no vectors: it edits the effect's list in place
// and tells the effect after each finished change ('TVsn', 7685).
#pragma once

#include <cstdint>

#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoPointLists.h"
#include "render/placements/VoSegmentPlacements.h"
#include "tools/vector/VoVectorToolBase.h"

class VoTriVectorTool : public VoVectorToolBase<VoSegmentTriPlacements> {
public:
    VO_CLASS_NAME("VoTriVectorTool")

    // The width marker C, besides the parts every vector has.
    static constexpr int16_t kWidthPart = 18;
    static constexpr int16_t kBodyCursor = 12;
    static constexpr int16_t kWidthCursor = 13;

    VoTriVectorTool();

    VoView* Clone() override;
    // The frame's state, the pivot and the pending delete outline.
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;

    void SetCursorForPart(int16_t part, int32_t index) override;
    // Also tells the effects ('TVsn', 7685).
    void DeleteSelectedVector() override;

    // The part of the vector at the view point.
    int16_t HitTestVector(VoDocumentView* view, const VoSegmentTriPlace* vector, const VoDPoint2d& viewPoint,
                          double tolerance) const;
    // C: the midpoint plus the width along the segment's left normal (single-precision direction).
    static VoDPoint2d WidthMarkerPoint(const VoTDistanceSegment& segment);
    // One vector's line, arm and three markers, in view pixels.
    static void AddVectorOutline(VoPointLists& outline, const PxRgba64& colour, VoTDistanceSegment& segment,
                                 VoDocumentView* view, bool highlighted, bool octagonA, bool octagonB,
                                 float radius1, float radius2, bool octagonC, float radius3);

protected:
    int16_t PartAt(VoDocumentView* view, VoSegmentTriPlace& vector,
                   const VoDPoint2d& viewPoint) const override {
        return HitTestVector(view, &vector, viewPoint, kHitTolerance);
    }

    // The selected vector last; after a deletion the hovered one too, lit.
    void BuildOutline(VoDocumentView* view) override;
    // The width marker turns and widens the vector about the pivot; the pivot follows the other parts.
    bool DragPart(VoTDistanceSegment& segment, const VoDPoint2d& documentPoint) override;
    // vector_msg::kTriVectorChanged whatever "ChangeType" and "ChangedID" hold: the effects listen to
    // that one pair.
    void SendChangeNotice() override;

private:
    VoFPoint2d pivot_;
    bool rebuildAfterDelete_ = false;
};
