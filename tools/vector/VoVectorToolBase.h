// What the two light-vector tools share, whatever the kind of vector (List: the effect's list class):
// their members in the stream order both keep, the binding to the effect's layer and list, the
// registration for the source pair and the delete commands, the selection notice, the search for the
// vector at the pointer, the overlay refresh after an edit, creating at a press, dragging an end or the
// body, the release and the copy of the whole state. Each tool adds its own hit test, cursors, parts and
// outline.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoPointLists.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "document/layers/VoLayer.h"
#include "platform/VoSmartPtr.h"
#include "tools/VoStreamingCursorList.h"
#include "tools/VoTool.h"
#include "tools/VoToolRecipients.h"

// The mode is its character: 'D' deletes, any other character edits.
enum class VoVectorToolMode : uint8_t {};

// What tells the tools apart in the frame.
struct VoVectorToolKind {
    // Three-point vectors: "MarkerTypeC" and "MarkerRadius3" are members of the stream, and the cursor
    // list grows to the cursor asked for; two-point ones stream "DeleteNotifyAction" and "DeleteNotifyID".
    bool threePoint;
    // The command id that deletes the selected vector besides "DeleteID".
    int32_t deleteCommandId;
    // The defaults of "ChangeType" and "ChangedID".
    VoID changeType;
    int32_t changedId;
};

template <class List>
class VoVectorToolBase : public VoTool {
public:
    using Place = typename List::value_type;
    using Segment = std::remove_cvref_t<decltype(std::declval<Place&>().GetSegment())>;

    // Stops receiving what it registered for.
    ~VoVectorToolBase() override;

    // Every member and the whole run-time state; the list, its keeper and the layer gain a reference.
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    // Below version 1.0 "Mode", "SourceAction" and "SourceID" follow the tool's fields.
    void WriteTo(VoStream& stream) override;
    // Then registers the tool for (SourceAction, SourceID) when SourceAction is set.
    void ReadFrom(VoStream& stream) override;
    // The delete command id or "DeleteID" deletes the selected vector; never handled.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    void AdjustCursor(const CP_Point& where, VoDocumentView* view) override;
    // Selecting binds the tool to the effect's layer and list and announces the selection; deselecting
    // drops both.
    void SetSelected(bool selected, bool redraw) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) override;
    // Over a vector: the part and its cursor; in delete mode the vector a release deletes; elsewhere the
    // covered-body cursor or the tool's own.
    void MouseMove(const CP_Point& where, VoDocumentView* view) override;
    // A drag step moves the pressed part of the selected vector (DragPart) and the overlay follows.
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    // A release ends the drag; in delete mode it deletes the vector under the pointer, over a covered
    // body it brings that vector to the top. A finished change is told to the effect and, after a
    // deletion, the area the vector covered is rendered again.
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;

    // Rebuilds the outline when marked and sends it; incremental also sends the outline drawn before,
    // which erases it (inverted lists drawn twice cancel out).
    virtual void DrawVectors(VoDocumentView* view, const VoRect& area, bool incremental);
    // The selected vector goes, the new last one is selected; nothing while the tool is not selected.
    virtual void DeleteSelectedVector() = 0;
    // Records the part and picks the cursor for it by the direction of the vector at the index.
    virtual void SetCursorForPart(int16_t part, int32_t index) = 0;

    // The accepted vector at the view point (the selected one first when preferSelected), null when
    // none; index is set only when one is found.
    Place* FindVectorAt(VoDocumentView* view, const CP_Point& where, int32_t& index, bool preferSelected);
    // The last vector of any type whose body holds the document point, -1 when none.
    int32_t FindVectorBodyAt(const VoDPoint2d& documentPoint) const;
    // Whether the tool edits vectors of that type.
    bool Accepts(const Place& vector) const;

    List* GetList() const { return list_.Get(); }
    VoLayer* GetLayer() const { return layer_.Get(); }
    // For tests and for the tools that embed this one.
    void SetList(List* list) { list_ = list; }
    bool IsDeleteMode() const { return static_cast<char>(mode_.Get()) == 'D'; }
    void SetMode(char mode) { mode_.Set(static_cast<VoVectorToolMode>(mode)); }
    char GetMode() const { return static_cast<char>(mode_.Get()); }
    int16_t GetActivePart() const { return part_; }
    int16_t GetCursorIndex() const { return cursorIndex_; }
    int32_t GetHoverIndex() const { return hoverIndex_; }
    bool IsDragging() const { return dragging_; }
    const VoPointLists& GetOutline() const { return outline_; }
    VoStreamingCursorList& GetCursorList() { return cursorList_; }
    VoID GetSourceAction() const { return sourceAction_.Get(); }
    int32_t GetSourceID() const { return sourceId_.Get(); }
    VoID GetSegmentType() const { return segmentType_.Get(); }
    void SetSegmentType(VoID type) { segmentType_ = type; }
    PxRgba64 GetLineColor() const { return lineColor_.Get(); }

    // The parts of a vector under the pointer both tools know: its two ends and its body.
    static constexpr int16_t kNoPart = 0;
    static constexpr int16_t kStartPart = 1;
    static constexpr int16_t kEndPart = 2;
    static constexpr int16_t kBodyPart = 9;

    static constexpr int16_t kOwnCursor = -1;
    // Over the body of a vector another one covers: a release brings it to the top.
    static constexpr int16_t kCoveredBodyCursor = 19;
    static constexpr int16_t kDeleteCursor = 20;
    // Both the end points (view pixels) and the body (document pixels) are hit within this distance.
    static constexpr double kHitTolerance = 15.0;

protected:
    explicit VoVectorToolBase(const VoVectorToolKind& kind);

    // The part of the vector at the point (view pixels), kNoPart where it misses.
    virtual int16_t PartAt(VoDocumentView* view, Place& vector, const VoDPoint2d& viewPoint) const = 0;
    // Adds every vector's outline to the emptied outline_, the highlighted one last.
    virtual void BuildOutline(VoDocumentView* view) = 0;
    // Moves part_ of the segment to the document point: an end goes there, the body moves by the step
    // from lastPoint_. False, and nothing changed, for a part the tool does not drag.
    virtual bool DragPart(Segment& segment, const VoDPoint2d& documentPoint);
    // Tells the effect that a finished edit changed its vectors.
    virtual void SendChangeNotice() = 0;

    // A press away from every vector makes one, selected and dragged: with "CreateAction" set the
    // effect is asked for it, laid from the press to a point right of and below it, its end pressed;
    // otherwise the last vector is copied, centred on the press, its body pressed. False when none was
    // made.
    bool CreateAtPress();

    // Unites the stored overlay area with the new one, marks the outline and redraws the union: the
    // picture at once (selection changed) or the overlay only.
    void RefreshAfterChange(VoDocumentView* view, bool redrawAtOnce);
    void AnnounceSelection(int32_t index);
    // In delete mode the vector under the pointer is highlighted with the delete cursor.
    void HoverToDelete(VoDocumentView* view, const CP_Point& where);
    // The covered-body cursor over the body of any vector but the top one, else the tool's own.
    int16_t CursorOverBodies() const;
    // A press on an accepted vector: it is selected (announced when that changed) and dragged; null
    // when none is there.
    Place* GrabVectorAt(VoDocumentView* view, const CP_Point& where);
    // A release in delete mode deletes the accepted vector hit there whose body it is over: the index it
    // had, or -1.
    int32_t DeleteAt(VoDocumentView* view, const CP_Point& where, const VoDPoint2d& documentPoint);
    // A release over a covered body brings that vector to the top, redrawn at once.
    void BringBodyToTop(VoDocumentView* view, const VoDPoint2d& documentPoint);
    // Takes the selected vector out and selects the new last one, announced; false when the tool is not
    // selected or the list is empty. With a view, area gets the overlay area before the change.
    bool EraseSelected(VoDocumentView* view, VoRect& area);

    VoIDMember sourceAction_{this, "SourceAction", 0};
    VoInt32Member sourceId_{this, "SourceID", 0};
    VoIDMember transformAction_{this, "TransformAction", 0};
    VoInt32Member transformId_{this, "TransformID", 0};
    VoIDMember createAction_{this, "CreateAction", 0};
    VoInt32Member createId_{this, "CreateID", 0};
    VoIDMember selectAction_{this, "SelectAction", 0};
    VoInt32Member selectVectorId_{this, "SelectVectorID", 0};
    VoIDMember segmentType_{this, "SegmentType", FourCC("segm")};
    VoIDMember deleteNotifyAction_;
    VoInt32Member deleteNotifyId_;
    VoStreamingCursorList cursorList_{this, "CursorList"};
    VoInt32Member markerTypeA_{this, "MarkerTypeA", 0};
    VoInt32Member markerTypeB_{this, "MarkerTypeB", 0};
    VoInt32Member markerTypeC_;
    VoMemberTemplate<float> markerRadius1_{this, "MarkerRadius1", 2.0f};
    VoMemberTemplate<float> markerRadius2_{this, "MarkerRadius2", 2.0f};
    VoMemberTemplate<float> markerRadius3_;
    VoStreamingEnumTemplate<VoVectorToolMode> mode_{this, "Mode", static_cast<VoVectorToolMode>('A')};
    VoMemberTemplate<bool> allowFree_{this, "AllowFree", false};
    VoStreamingRgba64 lineColor_{this, "LineColor", PxRgba64(0, 0, 65535, 65535)};
    VoIDMember changeType_;
    VoInt32Member changedId_;
    VoInt32Member deleteId_{this, "DeleteID", 0};

    VoSmartPtr<List> list_;
    // What the list's payload named as keeping it alive, if anything.
    VoSmartPtr<CP_M_ReferenceCounted> listKeeper_;
    VoSmartPtr<VoLayer> layer_;
    VoPointLists outline_;
    VoPointLists previousOutline_;
    bool outlineDirty_ = true;
    VoRect overlayArea_ = VoRect::kEmpty;
    VoPoint lastPoint_{0, 0};
    bool dragging_ = false;
    bool pressChangedSelection_ = false;
    int16_t cursorIndex_ = kOwnCursor;
    int32_t hoverIndex_ = -1;
    // The part of the vector under the pointer, or the one pressed while dragging.
    int16_t part_ = kNoPart;

private:
    void RegisterSourceAction();

    const bool threePoint_;
    const int32_t deleteCommandId_;
    // The pairs the tool registered itself for, so that the destructor removes exactly those.
    VoToolRecipients recipients_;
};
