// The lasso for effects whose shapes are placements: a drag of 2 pixels or more draws and sends a lasso
// as the lasso tool does; a click (the pointer moved at most 1 pixel) selects the placement under the
// pointer instead. While current it shows the selected placement's frame and handles. It holds the
// layer that owns the list while it holds the list, and drops both on deselection.
#pragma once

#include "core/geometry/VoPointLists.h"
#include "render/placements/VoPlacement.h"
#include "tools/lasso/VoToolLasso.h"

class VoToolLassoPlacement : public VoToolLasso {
public:
    VO_CLASS_NAME("VoToolLassoPlacement")

    VoToolLassoPlacement() = default;
    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) override;
    void SetSelected(bool selected, bool redraw) override;

    // Sends the selected placement's outline; immediate sends the one drawn before along, to erase it.
    virtual void DrawSelectedPlacement(VoDocumentView* view, const VoRect& clip, bool immediate);

    VoPlacements* GetPlacementList() const { return placements_; }
    bool IsPressed() const { return pressed_; }

private:
    VoIDMember transformAction_{this, "TransformAction", 0};
    VoInt32Member transformId_{this, "TransformID", 0};
    VoIDMember selectAction_{this, "SelectAction", 0};
    VoInt32Member selectPlacementId_{this, "SelectPlacementID", 0};

    VoPointLists outline_;
    VoPlacements* placements_ = nullptr;
    VoSmartPtr<CP_M_ReferenceCounted> keeper_;
    bool pressed_ = false;
};
