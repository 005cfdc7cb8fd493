// The on-canvas tool that adds, selects, moves, scales, turns, deletes and picks the placements of the
// active effect layer. It edits the layer's list in place, sends the state before each edit at the
// release, and keeps a counted reference to the layer that owns the list while it holds the list.
// Modes: 'A' add, 'M' modify, 'D' delete, 'F' and 'B' pick; any other character only highlights.
#pragma once

#include <cstdint>

#include "core/geometry/VoPointLists.h"
#include "render/placements/VoPlacement.h"
#include "tools/VoStreamingCursorList.h"
#include "tools/VoTool.h"

class VoPlacementTool : public VoTool {
public:
    VO_CLASS_NAME("VoPlacementTool")

    // Hit codes of HitTestPlacement.
    enum HitCode : uint8_t {
        kHitNone = 0,
        kHitCornerTopLeft = 1,
        kHitCornerTopRight = 2,
        kHitCornerBottomLeft = 3,
        kHitCornerBottomRight = 4,
        kHitEdgeLeft = 5,
        kHitEdgeRight = 6,
        kHitEdgeTop = 7,
        kHitEdgeBottom = 8,
        kHitCenter = 9,
        kHitInsideFree = 10,
        kHitRotateTopLeft = 11,
        kHitRotateTopRight = 12,
        kHitRotateBottomLeft = 13,
        kHitRotateBottomRight = 14,
        kHitFreeCornerTopLeft = 15,
        kHitFreeEdgeLeft = 19,
        kHitInside = 25,
    };
    static constexpr double kTolerance = 15.0;
    // The id that deletes the selected placement, under any type of the source pair.
    static constexpr int32_t kDeleteSelectedID = 8765;

    VoPlacementTool();
    ~VoPlacementTool() override;

    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;
    void WriteTo(VoStream& stream) override;
    // Then registers for ("SourceAction", "SourceID") when the type is set.
    void ReadFrom(VoStream& stream) override;
    // ('FcOR', 1) moves the selected placement last, ('FcOR', 2) first; id 8765 deletes it.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseMove(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    void AdjustCursor(const CP_Point& where, VoDocumentView* view) override;
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) override;
    // Drops the list and its layer; selecting asks the layer for them again.
    void SetSelected(bool selected, bool redraw) override;

    // Sends the outlines of the selected and hovered placements as ('ARTP', 108); with merge, the
    // previous outline goes along so that exclusive-or drawing erases it.
    virtual void UpdatePlacementOutline(VoDocumentView* view, const VoRect* area, bool merge);
    virtual void SetHitCursor(uint8_t hitCode, VoSimpleTransform* placement);
    // Stores the list; keeper (may be null) is held while the list is.
    virtual void SetPlacementList(VoPlacements* list, CP_M_ReferenceCounted* keeper = nullptr);
    // Removes the selected placement, selects the last and notifies; redraws when there is an active view.
    virtual void DeleteSelectedPlacement();
    // The geometry the editing works on: the placements' own transforms here; a subclass may hand out
    // other transforms (the sub-placements). Null when there is none.
    virtual VoSimpleTransform* GetLastPlacement();
    virtual VoSimpleTransform* FindPlacementAt(VoDocumentView* view, const CP_Point& where, int32_t& index,
                                               bool preferSelected);
    virtual VoSimpleTransform* GetSelectedPlacement();
    virtual VoSimpleTransform* GetPlacementAt(int32_t index);

    // The handle of a view point against a placement, in view pixels.
    uint8_t HitTestPlacement(VoDocumentView* view, VoSimpleTransform& placement, const VoPoint& where,
                             double tolerance);
    // The last placement whose frame contains the document point, -1 when none.
    int32_t FindPlacementContaining(const VoDPoint2d& point);

    VoPlacements* GetPlacementList() const { return list_; }
    char GetMode() const { return static_cast<char>(mode_.Get()); }
    void SetMode(char mode) { mode_.Set(static_cast<uint8_t>(mode)); }
    bool GetAllowFree() const { return allowFree_.Get(); }
    void SetAllowFree(bool on) { allowFree_ = on; }
    uint8_t GetHitCode() const { return hitCode_; }
    int16_t GetCursorIndex() const { return cursorIndex_; }
    int32_t GetHoverIndex() const { return hoverIndex_; }
    bool IsButtonDown() const { return buttonDown_; }
    bool GetKeepAspectDefault() const { return keepAspectDefault_; }
    const VoPlacement& GetWorkingPlacement() const { return working_; }
    const VoPointLists& GetOutline() const { return outline_; }
    void SetOutlineChanged() { outlineChanged_ = true; }
    bool IsOutlineChanged() const { return outlineChanged_; }
    VoStreamingCursorList& CursorList() { return cursorList_; }
    VoID GetSourceAction() const { return sourceAction_.Get(); }
    VoID GetTransformAction() const { return transformAction_.Get(); }
    int32_t GetTransformID() const { return transformId_.Get(); }
    VoID GetSelectAction() const { return selectAction_.Get(); }
    int32_t GetSelectPlacementID() const { return selectPlacementId_.Get(); }

protected:
    // The hit test with its two switches: off, resize handles give no hit and turn zones act as corners.
    uint8_t HitTestWith(VoDocumentView* view, VoSimpleTransform& placement, const VoPoint& where, double t,
                        bool resize, bool rotate);
    // The placement search of mode 'M' with a given tolerance and hit test.
    VoSimpleTransform* SearchPlacements(VoDocumentView* view, const CP_Point& where, int32_t& index,
                                        bool preferSelected, double tolerance, bool resize, bool rotate);
    // The press of mode 'M' with the given search and hit test.
    void PressModify(const CP_Point& where, VoDocumentView* view, double hitTolerance, bool resize,
                     bool rotate, bool& changed);
    void PressAdd(bool& changed);
    // The working placement takes the selected one as it is now.
    void LoadWorkingPlacement();
    // The area the overlay covered and covers now, redrawn by the tool.
    void RefreshAfterChange(VoDocumentView* view);
    void SendSelected();
    void SetButtonDown(bool down) { buttonDown_ = down; }
    void SetHoverIndex(int32_t index) { hoverIndex_ = index; }
    void SetLastPoint(const VoPoint& p) { lastPoint_ = p; }
    bool ListValid() const { return list_ != nullptr; }
    bool SelectedInList();
    void HoverModify(const CP_Point& where, VoDocumentView* view, bool resize, bool rotate, bool& changed);

private:
    void MoveSelected(bool toEnd);
    void RegisterSource();
    void UnregisterSource();
    void Drag(VoSimpleTransform& p, const VoPoint& now);
    bool KeepAspect() const;

    VoIDMember sourceAction_{this, "SourceAction", 0};
    VoInt32Member sourceId_{this, "SourceID", 0};
    VoIDMember transformAction_{this, "TransformAction", 0};
    VoInt32Member transformId_{this, "TransformID", 0};
    VoIDMember createAction_{this, "CreateAction", 0};
    VoInt32Member createId_{this, "CreateID", 0};
    VoIDMember selectAction_{this, "SelectAction", 0};
    VoInt32Member selectPlacementId_{this, "SelectPlacementID", 0};
    VoIDMember changeAction_{this, "ChangeAction", 0};
    VoInt32Member changeId_{this, "ChangeID", 0};
    VoMemberTemplate<bool> extenders_{this, "Extenders", false};
    VoStreamingCursorList cursorList_{this, "CursorList"};
    VoStreamingEnumTemplate<uint8_t> mode_{this, "Mode", static_cast<uint8_t>('A')};
    VoMemberTemplate<bool> allowFree_{this, "AllowFree", false};
    VoInt32Member deleteId_{this, "DeleteID", 0};

    VoPlacements* list_ = nullptr;
    VoSmartPtr<CP_M_ReferenceCounted> keeper_;
    int16_t cursorIndex_ = -1;
    VoPoint lastPoint_{0, 0};
    uint8_t hitCode_ = 0;
    bool buttonDown_ = false;
    bool keepAspectDefault_ = false;
    VoPointLists outline_;
    bool outlineChanged_ = true;
    VoRect lastOverlay_ = VoRect::kEmpty;
    bool creating_ = false;
    int32_t hoverIndex_ = -1;
    VoPlacement working_;
    bool registered_ = false;
};
