/*
 * Passes two switches, for resizing and for turning, into the hit test, search, press and hover of
 * the base placement tool. In mode 'M' the mouse handlers call VoTool directly and repeat the base
 * tool's steps with these switches; other modes go to the base unchanged. A hover stores the
 * handle code, and the next press reads it.
 */
#include "tools/placement/VoPlacementToolRotateResize.h"

#include "core/registry/ClassRegistry.h"
#include "tools/VoToolCanvas.h"

VO_REGISTER_CLASS(VoPlacementToolRotateResize)

VoView* VoPlacementToolRotateResize::Clone() {
    auto* copy = new VoPlacementToolRotateResize();
    copy->CopyFrom(*this);
    return copy;
}

void VoPlacementToolRotateResize::CopyFrom(const VoTool& source) {
    VoPlacementTool::CopyFrom(source);
    // A source of another tool class has no such switches, so the copy then keeps its own values.
    if (auto* s = dynamic_cast<const VoPlacementToolRotateResize*>(&source)) {
        resize_ = s->resize_.Get();
        rotate_ = s->rotate_.Get();
    }
}

uint8_t VoPlacementToolRotateResize::HitTestResizeRotate(VoDocumentView* view, VoSimpleTransform& placement,
                                                         const VoPoint& where, double tolerance) {
    return HitTestWith(view, placement, where, tolerance, resize_.Get(), rotate_.Get());
}

VoSimpleTransform* VoPlacementToolRotateResize::FindPlacementAt(VoDocumentView* view, const CP_Point& where,
                                                                int32_t& index, bool preferSelected) {
    return SearchPlacements(view, where, index, preferSelected, kSearchTolerance, resize_.Get(),
                            rotate_.Get());
}

void VoPlacementToolRotateResize::MouseDown(const CP_Point& where, VoDocumentView* view) {
    if (GetMode() != 'M') {
        VoPlacementTool::MouseDown(where, view);
        return;
    }
    VoTool::MouseDown(where, view);
    SetLastPoint(vo_canvas::ViewToDocumentPoint(view, where));
    bool changed = false;
    // The stored code belongs to the selected placement, so the drag can start without a new
    // search or a change of selection. Only without such a hit does the press search and select.
    if (GetHitCode() != kHitNone)
        SetButtonDown(true);
    else
        PressModify(where, view, kTolerance, resize_.Get(), rotate_.Get(), changed);
    LoadWorkingPlacement();
    if (changed) RefreshAfterChange(view);
}

void VoPlacementToolRotateResize::MouseMove(const CP_Point& where, VoDocumentView* view) {
    if (GetMode() != 'M' || IsButtonDown() || !GetPlacementList()) {
        VoPlacementTool::MouseMove(where, view);
        return;
    }
    VoTool::MouseMove(where, view);
    // HoverModify reads this point, so it has to be set first.
    SetLastPoint(vo_canvas::ViewToDocumentPoint(view, where));
    bool changed = false;
    HoverModify(where, view, resize_.Get(), rotate_.Get(), changed);
    if (!changed) return;
    VoRect area = VoRect::kEmpty;
    if (GetOverlayRect(view, area)) vo_canvas::RefreshOverlay(view, area, true);
}
