// The double-ellipse tool: creates, edits and deletes an effect's list of outer-and-inner ellipse pairs
// on the canvas. Axis ends resize either ellipse, the bars along the axes turn it, the outline scales
// the outer one, the centre moves the pair and the inner centre moves the inner ellipse inside the outer
// one. The list is the effect's, lent on (TransformAction, TransformID); every release tells the effect
// on the same pair.
#pragma once

#include <cstdint>

#include "core/geometry/VoPointLists.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "render/placements/VoEllipseCenter.h"
#include "tools/ellipse/VoEllipseToolFrame.h"

// 'A' creates, 'M' edits, 'D' deletes.
enum class VoEllipseCenterToolMode : uint8_t {};

class VoEllipseCenterTool : public VoEllipseToolFrame<VoEllipseCenterToolMode> {
public:
    VO_CLASS_NAME("VoEllipseCenterTool")

    static constexpr double kTolerance = 15.0;
    static constexpr uint16_t kOwnCursor = 0xFFFF;
    // Handle codes.
    static constexpr uint8_t kCentre = 9;
    static constexpr uint8_t kDeleteItem = 10;
    static constexpr uint8_t kOutline = 15;
    static constexpr uint8_t kInnerCentre = 18;

    VoEllipseCenterTool() : VoEllipseToolFrame(static_cast<VoEllipseCenterToolMode>('A')) {}

    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;
    // Below version 1.0 "Mode" follows the tool's fields.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseMove(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    void AdjustCursor(const CP_Point& where, VoDocumentView* view) override;
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) override;
    // Selecting borrows the effect's list; deselecting lets it go. Both announce the state.
    void SetSelected(bool selected, bool redraw) override;

    virtual void DrawEllipseOutlines(VoDocumentView* view, const VoRect& area, bool incremental);
    virtual void SetHandleCursor(uint8_t code);

    // The item at the view point (the selected one first when preferSelected); with one item that one.
    VoEllipseCenter* FindEllipseAt(VoDocumentView* view, const CP_Point& where, int32_t& index,
                                   bool preferSelected);
    uint8_t HitTest(VoDocumentView* view, VoEllipseCenter& item, const CP_Point& where, double t) const;
    // The last item whose outer axis diamond holds the document point, -1 when none.
    int32_t FindDiamondAt(const VoDPoint2d& documentPoint) const;
    void BuildEllipseOutline(VoPointLists& outlines, VoEllipseCenter& item, VoDocumentView* view,
                             bool highlighted) const;

    VoEllipseCenterList* GetList() const { return list_; }
    void SetList(VoEllipseCenterList* list) { list_ = list; }
    char GetMode() const { return static_cast<char>(mode_.Get()); }
    void SetMode(char mode) { mode_.Set(static_cast<VoEllipseCenterToolMode>(mode)); }
    uint16_t GetCursorIndex() const { return cursorIndex_; }
    uint8_t GetActiveCode() const { return activeCode_; }
    int32_t GetHoveredIndex() const { return hovered_; }
    bool IsTracking() const { return tracking_; }
    const VoPointLists& GetOutline() const { return outline_; }

private:
    void Redraw(VoDocumentView* view, bool atOnce);

    uint16_t cursorIndex_ = kOwnCursor;
    VoPoint previous_{0, 0};
    uint8_t activeCode_ = 0;
    bool tracking_ = false;
    VoEllipseCenterList* list_ = nullptr;
    VoPointLists outline_;
    bool outlineDirty_ = true;
    VoRect overlayRect_ = VoRect::kEmpty;
    int32_t hovered_ = -1;
    VoPoint lastViewPoint_{0, 0};
};
