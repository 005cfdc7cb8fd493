// The light-vector tool: places, moves, stretches, selects and deletes the light vectors of the active
// effect layer on the canvas. It asks the effect for its layer and its vector list through configurable
// requests, edits the effect's own records in place and tells the effect after each edit; the overlay
// (each vector's line and end markers, the selected one inverted) goes to the document view by XOR.
#pragma once

#include <cstdint>

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoPointLists.h"
#include "render/placements/VoSegmentPlacements.h"
#include "tools/vector/VoVectorToolBase.h"

class VoVectorTool : public VoVectorToolBase<VoSegmentPlacements> {
public:
    VO_CLASS_NAME("VoVectorTool")

    static constexpr int16_t kForeignBodyCursor = kCoveredBodyCursor;

    VoVectorTool();

    VoView* Clone() override;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;

    void SetCursorForPart(int16_t part, int32_t index) override;
    // Also tells ("DeleteNotifyAction", "DeleteNotifyID") with the integer 0.
    void DeleteSelectedVector() override;

    // The part of the vector at the view point (view pixels).
    int16_t HitTestVector(VoDocumentView* view, VoSegmentPlace& vector, const VoDPoint2d& viewPoint,
                          double tolerance) const;
    // One vector's line and its two markers, in view pixels.
    static void BuildVectorOutline(VoPointLists& outline, const PxRgba64& colour, VoDSegment& segment,
                                   VoDocumentView* view, bool highlighted, bool octagonA, bool octagonB,
                                   float radiusA, float radiusB);

    bool NeedsOutline() const { return outlineDirty_; }
    void SetSourcePair(VoID type, int32_t id) {
        sourceAction_ = type;
        sourceId_ = id;
    }
    void SetTransformPair(VoID type, int32_t id) {
        transformAction_ = type;
        transformId_ = id;
    }
    void SetCreatePair(VoID type, int32_t id) {
        createAction_ = type;
        createId_ = id;
    }
    void SetSelectPair(VoID type, int32_t id) {
        selectAction_ = type;
        selectVectorId_ = id;
    }
    void SetChangePair(VoID type, int32_t id) {
        changeType_ = type;
        changedId_ = id;
    }
    void SetDeleteNotifyPair(VoID type, int32_t id) {
        deleteNotifyAction_ = type;
        deleteNotifyId_ = id;
    }
    void SetDeleteID(int32_t id) { deleteId_ = id; }
    void SetMarkerTypes(int32_t a, int32_t b) {
        markerTypeA_ = a;
        markerTypeB_ = b;
    }

protected:
    int16_t PartAt(VoDocumentView* view, VoSegmentPlace& vector, const VoDPoint2d& viewPoint) const override {
        return HitTestVector(view, vector, viewPoint, kHitTolerance);
    }

    void BuildOutline(VoDocumentView* view) override;
    // ("ChangeType", "ChangedID") with the integer 0.
    void SendChangeNotice() override;
};
