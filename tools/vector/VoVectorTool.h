// The light-vector tool: places, moves, stretches, selects and deletes the light vectors of the active
// effect layer on the canvas. It asks the effect for its layer and its vector list through configurable
// requests, edits the effect's own records in place and tells the effect after each edit; the overlay
// (each vector's line and end markers, the selected one inverted) goes to the document view by XOR.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoPointLists.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "document/layers/VoLayer.h"
#include "platform/VoSmartPtr.h"
#include "render/placements/VoSegmentPlacements.h"
#include "tools/VoStreamingCursorList.h"
#include "tools/VoTool.h"
#include "tools/VoToolRecipients.h"

// The mode is its character: 'D' deletes, any other character edits.
enum class VoVectorToolMode : uint8_t {};

class VoVectorTool : public VoTool {
public:
    VO_CLASS_NAME("VoVectorTool")

    // Parts of a vector under the pointer.
    static constexpr int16_t kNoPart = 0;
    static constexpr int16_t kStartPart = 1;
    static constexpr int16_t kEndPart = 2;
    static constexpr int16_t kBodyPart = 9;
    // Both the end points (view pixels) and the body (document pixels) are hit within this distance.
    static constexpr double kHitTolerance = 15.0;
    // The command id that deletes the selected vector besides "DeleteID".
    static constexpr int32_t kDeleteCommandID = 9995;
    static constexpr int16_t kOwnCursor = -1;
    static constexpr int16_t kForeignBodyCursor = 19;
    static constexpr int16_t kDeleteCursor = 20;

    VoVectorTool();
    // Stops receiving (SourceAction, SourceID).
    ~VoVectorTool() override;

    VoView* Clone() override;
    // Every member and the whole run-time state; the list and the layer gain a reference.
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    // Below version 1.0 "Mode", "SourceAction" and "SourceID" follow the tool's fields.
    void WriteTo(VoStream& stream) override;
    // Then registers the tool for (SourceAction, SourceID) when SourceAction is set.
    void ReadFrom(VoStream& stream) override;

    // Id 9995 or "DeleteID" deletes the selected vector; never handled.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseMove(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    void AdjustCursor(const CP_Point& where, VoDocumentView* view) override;
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) override;
    // Selecting binds the tool to the effect's layer and list and announces the selection.
    void SetSelected(bool selected, bool redraw) override;

    // Rebuilds the outline when marked and sends it; with includePrevious the outline drawn before is
    // sent too, which erases it.
    virtual void DrawVectors(VoDocumentView* view, const VoRect& area, bool includePrevious);
    // The cursor index for a part of the vector at the index, by the vector's direction.
    virtual void SetCursorForPart(int16_t part, int32_t index);
    // The selected vector goes, the new last one is selected; nothing while the tool is not selected.
    virtual void DeleteSelectedVector();

    // The part of the vector at the view point (view pixels).
    int16_t HitTestVector(VoDocumentView* view, VoSegmentPlace& vector, const VoDPoint2d& viewPoint,
                          double tolerance) const;
    // The accepted vector at the pointer (the selected one first when preferSelected), null when none.
    VoSegmentPlace* FindVectorAt(VoDocumentView* view, const CP_Point& where, int32_t& index,
                                 bool preferSelected);
    // The last vector of any type whose body holds the document point, -1 when none.
    int32_t FindVectorBodyAt(const VoDPoint2d& documentPoint) const;
    // One vector's line and its two markers, in view pixels.
    static void BuildVectorOutline(VoPointLists& outline, const PxRgba64& colour, VoDSegment& segment,
                                   VoDocumentView* view, bool highlighted, bool octagonA, bool octagonB,
                                   float radiusA, float radiusB);
    // Whether the tool edits vectors of that type.
    bool Accepts(const VoSegmentPlace& vector) const;

    // Accessors.
    VoSegmentPlacements* GetList() const { return list_.Get(); }
    VoLayer* GetLayer() const { return layer_.Get(); }
    // For tests and for the tools that embed this one.
    void SetList(VoSegmentPlacements* list) { list_ = list; }
    bool IsDeleteMode() const { return static_cast<char>(mode_.Get()) == 'D'; }
    void SetMode(char mode) { mode_.Set(static_cast<VoVectorToolMode>(mode)); }
    char GetMode() const { return static_cast<char>(mode_.Get()); }
    int16_t GetCursorIndex() const { return cursorIndex_; }
    int16_t GetActivePart() const { return activePart_; }
    int32_t GetHoverIndex() const { return hoverIndex_; }
    bool IsDragging() const { return dragging_; }
    const VoPointLists& GetOutline() const { return outline_; }
    bool NeedsOutline() const { return rebuildOutline_; }
    VoStreamingCursorList& GetCursorList() { return cursorList_; }
    VoID GetSourceAction() const { return sourceAction_.Get(); }
    int32_t GetSourceID() const { return sourceId_.Get(); }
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
    void SetSegmentType(VoID type) { segmentType_ = type; }
    VoID GetSegmentType() const { return segmentType_.Get(); }
    void SetMarkerTypes(int32_t a, int32_t b) {
        markerTypeA_ = a;
        markerTypeB_ = b;
    }
    PxRgba64 GetLineColor() const { return lineColor_.Get(); }

private:
    void RegisterSourceAction();
    void UnregisterSourceAction();
    void AnnounceSelection(int32_t index);
    // Unites the stored overlay area with the new one, marks the outline and redraws the union: at once
    // (selection changed) or through the overlay refresh.
    void RefreshAfterChange(VoDocumentView* view, bool redrawAtOnce);
    VoDPoint2d ViewToDocument(VoDocumentView* view, const CP_Point& where) const;

    VoIDMember sourceAction_{this, "SourceAction", 0};
    VoInt32Member sourceId_{this, "SourceID", 0};
    VoIDMember transformAction_{this, "TransformAction", 0};
    VoInt32Member transformId_{this, "TransformID", 0};
    VoIDMember createAction_{this, "CreateAction", 0};
    VoInt32Member createId_{this, "CreateID", 0};
    VoIDMember selectAction_{this, "SelectAction", 0};
    VoInt32Member selectVectorId_{this, "SelectVectorID", 0};
    VoIDMember segmentType_{this, "SegmentType", FourCC("segm")};
    VoIDMember deleteNotifyAction_{this, "DeleteNotifyAction", FourCC("VsnD")};
    VoInt32Member deleteNotifyId_{this, "DeleteNotifyID", 8023};
    VoStreamingCursorList cursorList_{this, "CursorList"};
    VoInt32Member markerTypeA_{this, "MarkerTypeA", 0};
    VoInt32Member markerTypeB_{this, "MarkerTypeB", 0};
    VoMemberTemplate<float> markerRadius1_{this, "MarkerRadius1", 2.0f};
    VoMemberTemplate<float> markerRadius2_{this, "MarkerRadius2", 2.0f};
    VoStreamingEnumTemplate<VoVectorToolMode> mode_{this, "Mode", static_cast<VoVectorToolMode>('A')};
    VoMemberTemplate<bool> allowFree_{this, "AllowFree", false};
    VoStreamingRgba64 lineColor_{this, "LineColor", PxRgba64(0, 0, 65535, 65535)};
    VoIDMember changeType_{this, "ChangeType", FourCC("VsnD")};
    VoInt32Member changedId_{this, "ChangedID", 8023};
    VoInt32Member deleteId_{this, "DeleteID", 0};

    VoSmartPtr<VoSegmentPlacements> list_;
    VoSmartPtr<VoLayer> layer_;
    VoPointLists outline_;
    VoPointLists previousOutline_;
    bool rebuildOutline_ = true;
    VoRect overlayArea_{0, 0, -1, -1};
    VoPoint lastPoint_{0, 0};
    int16_t activePart_ = kNoPart;
    bool dragging_ = false;
    bool pressChangedSelection_ = false;
    int16_t cursorIndex_ = kOwnCursor;
    int32_t hoverIndex_ = -1;
    // What the payload of the list named as keeping it alive, if anything.
    VoSmartPtr<CP_M_ReferenceCounted> listKeeper_;
    // The pairs the tool registered itself for, so that the destructor removes exactly those.
    VoToolRecipients recipients_;
};
