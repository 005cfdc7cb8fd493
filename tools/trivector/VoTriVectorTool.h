// The three-point light-vector tool: edits the wide light vectors of the active effect layer on the
// canvas. Each vector has a start A, an end B and a width marker C square to the segment through its
// midpoint; the user drags either end, moves the vector whole, turns and widens it by C, creates, brings
// a covered vector to the top and deletes. The tool owns no vectors: it edits the effect's list in place
// and tells the effect after each finished change ('TVsn', 7685).
#pragma once

#include <cstdint>

#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoPointLists.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "document/layers/VoLayer.h"
#include "platform/VoSmartPtr.h"
#include "render/placements/VoSegmentPlacements.h"
#include "tools/VoStreamingCursorList.h"
#include "tools/VoTool.h"
#include "tools/VoToolRecipients.h"

// The mode is its character: 'D' deletes, any other character edits.
enum class VoTriVectorToolMode : uint8_t {};

class VoTriVectorTool : public VoTool {
public:
    VO_CLASS_NAME("VoTriVectorTool")

    // Parts of a vector under the pointer.
    static constexpr uint8_t kNoPart = 0;
    static constexpr uint8_t kStartPart = 1;
    static constexpr uint8_t kEndPart = 2;
    static constexpr uint8_t kBodyPart = 9;
    static constexpr uint8_t kWidthPart = 18;
    // Ends and marker in view pixels, the body strip in document pixels.
    static constexpr double kHitTolerance = 15.0;
    // The command id that deletes the selected vector besides "DeleteID".
    static constexpr int32_t kDeleteCommandID = 8765;
    static constexpr VoID kChangeType = FourCC("TVsn");
    static constexpr int32_t kChangeID = 7685;
    static constexpr int16_t kOwnCursor = -1;
    static constexpr int16_t kBodyCursor = 12;
    static constexpr int16_t kWidthCursor = 13;
    static constexpr int16_t kCoveredBodyCursor = 19;
    static constexpr int16_t kDeleteCursor = 20;

    VoTriVectorTool();
    ~VoTriVectorTool() override;

    VoView* Clone() override;
    // Every member and the run-time state; the list and the layer gain a reference.
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    // Below version 1.0 "Mode", "SourceAction" and "SourceID" follow the tool's fields.
    void WriteTo(VoStream& stream) override;
    // Then registers the tool for (SourceAction, SourceID) when SourceAction is set.
    void ReadFrom(VoStream& stream) override;

    // Id 8765 or "DeleteID" deletes the selected vector; never handled.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseMove(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    void AdjustCursor(const CP_Point& where, VoDocumentView* view) override;
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) override;
    // Binds the tool to the effect's layer and list (selected) or drops both (deselected).
    void SetSelected(bool selected, bool redraw) override;

    // Rebuilds the outline when marked and sends it; incremental also sends the outline drawn before,
    // which erases it.
    virtual void DrawVectors(VoDocumentView* view, const VoRect& area, bool incremental);
    // Records the part and picks the cursor by the direction of the vector at the index.
    virtual void SetCursorForPart(uint8_t part, int32_t index);
    // The selected vector goes and the new last one is selected; only while the tool is selected.
    virtual void DeleteSelectedVector();

    // The accepted vector at the view point (the selected one first when preferSelected), null when none;
    // index is set only when one is found.
    VoSegmentTriPlace* FindVectorAt(VoDocumentView* view, const CP_Point& where, int32_t& index,
                                    bool preferSelected);
    // The part of the vector at the view point.
    uint8_t HitTestVector(VoDocumentView* view, const VoSegmentTriPlace* vector, const VoDPoint2d& viewPoint,
                          double tolerance) const;
    // The last vector of any type whose body holds the document point, -1 when none.
    int32_t IndexOfVectorNear(const VoDPoint2d& documentPoint) const;
    // C: the midpoint plus the width along the segment's left normal (single-precision direction).
    static VoDPoint2d WidthMarkerPoint(const VoTDistanceSegment& segment);
    // One vector's line, arm and three markers, in view pixels.
    static void AddVectorOutline(VoPointLists& outline, const PxRgba64& colour, VoTDistanceSegment& segment,
                                 VoDocumentView* view, bool highlighted, bool octagonA, bool octagonB,
                                 float radius1, float radius2, bool octagonC, float radius3);
    bool Accepts(const VoSegmentTriPlace& vector) const;

    VoSegmentTriPlacements* GetList() const { return list_.Get(); }
    VoLayer* GetLayer() const { return layer_.Get(); }
    void SetList(VoSegmentTriPlacements* list) { list_ = list; }
    bool IsDeleteMode() const { return static_cast<char>(mode_.Get()) == 'D'; }
    void SetMode(char mode) { mode_.Set(static_cast<VoTriVectorToolMode>(mode)); }
    char GetMode() const { return static_cast<char>(mode_.Get()); }
    int16_t GetCursorIndex() const { return cursorIndex_; }
    uint8_t GetActivePart() const { return part_; }
    int32_t GetHoverIndex() const { return hoverIndex_; }
    bool IsDragging() const { return dragging_; }
    const VoPointLists& GetOutline() const { return outline_; }
    VoStreamingCursorList& GetCursorList() { return cursorList_; }
    VoID GetSegmentType() const { return segmentType_.Get(); }
    void SetSegmentType(VoID type) { segmentType_ = type; }
    PxRgba64 GetLineColor() const { return lineColor_.Get(); }

private:
    void RegisterSourceAction();
    void AnnounceSelection(int32_t index);
    void SendChangeNotice();
    // Unites the stored overlay area with the new one, marks the outline and redraws the union: the
    // picture at once (selection changed) or the overlay only.
    void RefreshAfterChange(VoDocumentView* view, bool redrawAtOnce);
    void BuildOutline(VoDocumentView* view);

    VoIDMember sourceAction_{this, "SourceAction", 0};
    VoInt32Member sourceId_{this, "SourceID", 0};
    VoIDMember transformAction_{this, "TransformAction", 0};
    VoInt32Member transformId_{this, "TransformID", 0};
    VoIDMember createAction_{this, "CreateAction", 0};
    VoInt32Member createId_{this, "CreateID", 0};
    VoIDMember selectAction_{this, "SelectAction", 0};
    VoInt32Member selectVectorId_{this, "SelectVectorID", 0};
    VoIDMember segmentType_{this, "SegmentType", FourCC("segm")};
    VoStreamingCursorList cursorList_{this, "CursorList"};
    VoInt32Member markerTypeA_{this, "MarkerTypeA", 0};
    VoInt32Member markerTypeB_{this, "MarkerTypeB", 0};
    VoInt32Member markerTypeC_{this, "MarkerTypeC", 0};
    VoMemberTemplate<float> markerRadius1_{this, "MarkerRadius1", 2.0f};
    VoMemberTemplate<float> markerRadius2_{this, "MarkerRadius2", 2.0f};
    VoMemberTemplate<float> markerRadius3_{this, "MarkerRadius3", 2.0f};
    VoStreamingEnumTemplate<VoTriVectorToolMode> mode_{this, "Mode", static_cast<VoTriVectorToolMode>('A')};
    VoMemberTemplate<bool> allowFree_{this, "AllowFree", false};
    VoStreamingRgba64 lineColor_{this, "LineColor", PxRgba64(0, 0, 65535, 65535)};
    VoIDMember changeType_{this, "ChangeType", kChangeType};
    VoInt32Member changedId_{this, "ChangedID", kChangeID};
    VoInt32Member deleteId_{this, "DeleteID", 0};

    int16_t cursorIndex_ = kOwnCursor;
    VoPoint lastPoint_{0, 0};
    uint8_t part_ = kNoPart;
    bool dragging_ = false;
    VoSmartPtr<VoLayer> layer_;
    int32_t hoverIndex_ = -1;
    VoSmartPtr<VoSegmentTriPlacements> list_;
    // What the list's payload named as keeping it alive, if anything.
    VoSmartPtr<CP_M_ReferenceCounted> listKeeper_;
    VoPointLists outline_;
    VoPointLists previousOutline_;
    bool outlineDirty_ = true;
    VoRect overlayArea_ = VoRect::kEmpty;
    VoFPoint2d pivot_;
    bool pressChangedSelection_ = false;
    bool rebuildAfterDelete_ = false;
    VoToolRecipients recipients_;
};
