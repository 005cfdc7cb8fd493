// The perspective tool: edits the four corners of an effect's perspective quadrilateral on the canvas.
// The effect keeps the corners as fractions of a reference rectangle (the middle 60 % of the document);
// the tool shows them in document pixels as an inverted outline with four corner and four edge handles
// over the dashed reference frame, and sends them back as fractions when the button is released.
#pragma once

#include <cstdint>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoPointLists.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "render/transform/VoPerspectivePoints.h"
#include "tools/VoStreamingCursorList.h"
#include "tools/VoTool.h"

class VoDocument;

class VoPerspectiveTool : public VoTool {
public:
    VO_CLASS_NAME("VoPerspectiveTool")

    // Handles: 1-4 the corners top-left, top-right, bottom-left, bottom-right; 5-8 the midpoints of the
    // top, right, bottom and left edges.
    static constexpr uint8_t kNoHandle = 0;
    static constexpr uint8_t kTopEdge = 5;
    // Document pixels, at every zoom.
    static constexpr double kHitRadius = 15.0;
    static constexpr int32_t kMargin = 15;

    // The reference rectangle's integer origin (b, d) and size (a, c) for a document of w by h pixels.
    struct Frame {
        int32_t a = 0, b = 0, c = 0, d = 0;
        // Too small a document gives no finite fractions.
        bool IsUsable() const { return a > 0 && c > 0; }
    };
    static Frame FrameFor(int32_t width, int32_t height);
    static VoDPoint2d ToPixels(const Frame& f, const VoDPoint2d& fraction);
    static VoDPoint2d ToFraction(const Frame& f, const VoDPoint2d& pixels);
    // Corner 1-4 or edge midpoint 5-8 of the points.
    static VoDPoint2d HandlePoint(const VoPerspectivePoints& points, uint8_t handle);

    VoPerspectiveTool();

    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseMove(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    void AdjustCursor(const CP_Point& where, VoDocumentView* view) override;
    // The first call after a fetch converts the corners to document pixels; then the corners and the
    // reference frame grown by 15 and the previous corners, in view pixels. Always true.
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) override;
    // Selecting fetches the effect's corners on ("SelectAction", "SelectActionID").
    void SetSelected(bool selected, bool redraw) override;

    // The outline and the reference frame; incremental also sends the outline of the previous corners,
    // which erases it.
    virtual void DrawPerspective(VoDocumentView* view, const VoRect& area, bool incremental);
    // Cursor entries 10, 11, 11, 10 for the corners, 8, 9, 8, 9 for the edges, -1 otherwise.
    virtual void SetCursorForHandle(uint8_t handle);

    // The lowest handle strictly closer than the radius to the document point, 0 when none.
    uint8_t HitTest(const VoDPoint2d& documentPoint, double radius) const;
    // The quadrilateral and its eight handles, in view pixels, appended.
    void BuildOutline(VoPointLists& lists, const VoPerspectivePoints& points, VoDocumentView* view) const;
    static void AddReferenceFrame(VoPointLists& lists, const VoPerspectivePoints& frame,
                                  VoDocumentView* view);

    const VoPerspectivePoints& GetCorners() const { return corners_; }
    VoPerspectivePoints& GetCorners() { return corners_; }
    const VoPerspectivePoints& GetReferenceFrame() const { return referenceFrame_; }
    bool IsInPixels() const { return inPixels_; }
    uint8_t GetHandle() const { return handle_; }
    int16_t GetCursorIndex() const { return cursorIndex_; }
    bool IsDragging() const { return dragging_; }
    bool HasChanged() const { return changed_; }
    const VoPointLists& GetOutline() const { return outline_; }
    VoStreamingCursorList& GetCursorList() { return cursorList_; }
    void SetSelectPair(VoID type, int32_t id) {
        selectAction_ = type;
        selectActionId_ = id;
    }

private:
    // The document of the view, or null.
    VoDocument* DocumentOf(VoDocumentView* view) const;

    VoIDMember selectAction_{this, "SelectAction", 0};
    VoInt32Member selectActionId_{this, "SelectActionID", 0};
    VoStreamingCursorList cursorList_{this, "CursorList"};
    VoInt32Member markerTypeA_{this, "MarkerTypeA", 0};
    VoInt32Member markerTypeB_{this, "MarkerTypeB", 0};
    VoInt32Member markerTypeC_{this, "MarkerTypeC", 0};
    VoMemberTemplate<float> markerRadius1_{this, "MarkerRadius1", 2.0f};
    VoMemberTemplate<float> markerRadius2_{this, "MarkerRadius2", 2.0f};
    VoMemberTemplate<float> markerRadius3_{this, "MarkerRadius3", 2.0f};
    VoMemberTemplate<bool> allowFree_{this, "AllowFree", false};

    VoPerspectivePoints corners_;
    VoPerspectivePoints previousCorners_;
    VoPerspectivePoints referenceFrame_;
    VoPointLists outline_;
    int16_t cursorIndex_ = -1;
    VoPoint lastPoint_{0, 0};
    uint8_t handle_ = kNoHandle;
    bool dragging_ = false;
    bool inPixels_ = false;
    bool changed_ = false;
    bool outlineBuilt_ = false;
};
