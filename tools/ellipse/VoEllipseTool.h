// The on-canvas tool that creates, selects, moves, resizes, rotates, reshapes and deletes the ellipses
// of the active effect layer. It never owns them: on becoming current it asks the layer for its list
// ("TransformAction", "TransformID") and edits that list in place, telling the layer by actions. Its
// overlay is a set of point lists in view pixels that the document view draws (('ARTP', 108)); the
// selected and the hovered ellipses are drawn by XOR so that each step erases the one before.
#pragma once

#include <cstdint>

#include "core/geometry/VoPointLists.h"
#include "render/placements/VoEllipse2d.h"
#include "tools/ellipse/VoEllipseToolFrame.h"

enum class VoEllipseToolMode : uint8_t {
    kAdd = 'A',     // a click creates an ellipse
    kModify = 'M',  // clicks select and drags edit
    kDelete = 'D',  // a click deletes the ellipse under it
};

class VoEllipseTool : public VoEllipseToolFrame<VoEllipseToolMode> {
public:
    VO_CLASS_NAME("VoEllipseTool")

    // Handle codes: what a press grabbed and a drag applies.
    enum Handle : uint8_t {
        kNone = 0,
        kAxisMinusX = 1,
        kAxisPlusX = 2,
        kAxisMinusY = 3,
        kAxisPlusY = 4,
        kInnerMinusX = 5,
        kInnerPlusX = 6,
        kInnerMinusY = 7,
        kInnerPlusY = 8,
        kCentre = 9,
        kDeleteTarget = 10,
        kBandMinusX = 11,
        kBandPlusX = 12,
        kBandMinusY = 13,
        kBandPlusY = 14,
        kOutline = 15,
    };
    static constexpr uint16_t kOwnCursor = 0xFFFF;
    // The action id every shape tool answers by deleting its selected shape.
    static constexpr int32_t kDeleteSelectedID = 8765;

    VoEllipseTool();
    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    // Below version 1.0 the mode follows the tool's fields, then a four-character code and an integer
    // that the reader discards; the writer writes zeros there so its own output reads back.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseMove(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    void AdjustCursor(const CP_Point& where, VoDocumentView* view) override;
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool flag) override;
    // Selected: asks the layer for its list. Deselected: drops it, so no stale list outlives the layer.
    void SetSelected(bool selected, bool redraw) override;
    // Id 8765 deletes the selected ellipse; never counts as handled.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    virtual void BuildOverlay(VoDocumentView* view, VoRect& area, bool flag);
    virtual void SetHoverHandle(uint8_t code);
    // Deletes the selected ellipse of a current tool's non-empty list and notifies the layer; the view,
    // when there is an active one, redraws the area the overlay covered.
    virtual void DeleteSelected();

    // The ellipse under the point (tolerance 15 view pixels), preferring the selected one; null for none.
    VoEllipse2d* HitTest(VoDocumentView* view, const CP_Point& where, int32_t& index, bool preferSelected);
    // The handle of the ellipse at the view point, 0 for none.
    uint8_t HitTestHandle(VoDocumentView* view, VoEllipse2d* e, const VoPoint& viewPoint, double tolerance);

    VoEllipseToolMode GetMode() const { return mode_.Get(); }
    void SetMode(VoEllipseToolMode mode) { mode_.Set(mode); }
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
        selectEllipseId_ = id;
    }
    void SetActivePair(VoID type, int32_t id) {
        isActiveType_ = type;
        isActiveId_ = id;
    }
    VoEllipseList* GetList() const { return list_; }
    uint8_t GetActiveHandle() const { return activeHandle_; }
    uint16_t GetCursorIndex() const { return cursorIndex_; }
    int32_t GetHoverIndex() const { return hoverIndex_; }
    bool IsDragging() const { return dragging_; }
    const VoPointLists& GetOutline() const { return outline_; }
    // One ellipse's axes, outline and inner outline in view pixels, appended to the set.
    static void AppendEllipseOutline(VoPointLists& lists, VoEllipse2d& e, VoDocumentView* view,
                                     bool highlighted);

private:
    // Recomputes the overlay extent, united with the one before, marks the outline for a rebuild and
    // has the view draw the united area: incrementally, or with the picture when redrawAll is set.
    void RefreshOverlay(VoDocumentView* view, bool redrawAll);
    void RedrawHover(VoDocumentView* view);
    int32_t Count() const { return list_ ? static_cast<int32_t>(list_->size()) : 0; }

    VoInt32Member deleteId_{this, "DeleteID", 0};

    VoEllipseList* list_ = nullptr;
    uint8_t activeHandle_ = kNone;
    bool dragging_ = false;
    bool created_ = false;
    int32_t hoverIndex_ = -1;
    uint16_t cursorIndex_ = kOwnCursor;
    VoPoint lastDocumentPoint_{0, 0};
    int32_t lastViewX_ = 0;
    int32_t lastViewY_ = 0;
    VoPointLists outline_;
    VoRect overlayExtent_ = VoRect::kEmpty;
    bool rebuild_ = true;
};
