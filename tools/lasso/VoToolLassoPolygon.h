// The polygon lasso: each press adds a corner, a rubber band follows the pointer from the last corner,
// and a double click ends the outline and sends the corners and the double-click point under the
// tool's ("ActionType", "ActionID") with the keys held at the double click. Deselecting halfway erases
// the edges and sends no outline.
#pragma once

#include <vector>

#include "core/geometry/VoPointList.h"
#include "tools/VoTool.h"

class VoToolLassoPolygon : public VoTool {
public:
    VO_CLASS_NAME("VoToolLassoPolygon")

    VoToolLassoPolygon() = default;
    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseDoubleClick(const CP_Point& where, VoDocumentView* view) override;
    void MouseMove(const CP_Point& where, VoDocumentView* view) override;
    // Unites the corners' bounds into the area; false, as the polygon is drawn by exclusive-or.
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) override;
    void SetSelected(bool selected, bool redraw) override;

    // The whole polygon after a redraw, else the rubber band: the old one erased, the new one drawn.
    virtual void DrawSelection(VoDocumentView* view, VoRect& area, bool incremental);

    bool IsInProgress() const { return inProgress_; }
    const VoPointList& GetViewPath() const { return viewPath_; }
    const std::vector<VoPoint>& GetDocumentPath() const { return documentPath_; }

private:
    void RedrawOverBounds(VoDocumentView* view);
    void Reset();

    VoIDMember pushType_{this, "PushType", 0};
    VoInt32Member pushId_{this, "PushID", 0};
    VoInt32Member pushOffId_{this, "PushOffID", 0};

    bool redrawWhole_ = false;
    VoPointList viewPath_;
    std::vector<VoPoint> documentPath_;
    bool inProgress_ = false;
    VoPoint rubberEnd_{0, 0};
    VoPoint prevRubberEnd_{0, 0};
    // Whether a rubber band is on the screen; a band ending on the view's top row or left column is
    // one too.
    bool rubberShown_ = false;
};
