// The zoom tool: a click zooms in one step at the click, a drag zooms to the dragged rectangle; with
// Alt held it zooms out, and the cursor shows which. The rubber band goes to the document view by XOR
// on ('ARTP', 108), each step erasing the previous rectangle as it draws the new one.
#pragma once

#include "image/cursor/VoCursor.h"
#include "tools/VoTool.h"

class VoToolZoom : public VoTool {
public:
    VO_CLASS_NAME("VoToolZoom")

    VoToolZoom();
    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    // Below version 1.0 the zoom-out cursor id follows the tool's fields; later it is "ZoomOutCursor".
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseMove(const CP_Point&, VoDocumentView*) override {}
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    void MouseEnter(const CP_Point&, VoDocumentView*) override {}
    void MouseLeave(const CP_Point&, VoDocumentView*) override {}
    void AdjustCursor(const CP_Point& where, VoDocumentView* view) override;
    // Alt switches the cursor; the key is never consumed.
    bool KeyDown(uint16_t code, const char* name, VoDocumentView* view) override;
    bool KeyUp(uint16_t code, const char* name, VoDocumentView* view) override;
    void SetSelected(bool selected, bool redraw) override;
    // This id, of any type, reapplies the cursor for the Alt key; never handled.
    static constexpr int32_t kReapplyCursorID = 701;
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    // Zooms the view to the rectangle between the press and the current point.
    virtual void DoZoom(VoDocumentView* view);

    const VoCursor& GetCurrentCursor() const { return current_; }
    const VoCursor& GetZoomOutCursor() const { return zoomOut_; }
    void SetZoomOutCursorID(VoID id) { zoomOut_.SetID(id); }

private:
    // The zoom-out cursor while Alt is down, else the tool's "Cursor".
    void ApplyCursorForAlt();

    VoIDMember zoomOutCursorId_{this, "ZoomOutCursor", 0};
    VoCursor zoomOut_{VoString(), FourCC("ZMOC")};
    VoCursor current_;
    bool zoomIn_ = true;
    // Whether this gesture has sent a rubber band yet.
    bool dragged_ = false;
    VoPoint start_{0, 0};
    VoPoint currentPoint_{0, 0};
};
