// The document view's side of the tools' canvas port: the tools hand over the view they were given.
#include "app/docview/VoDocumentView.h"
#include "core/init/ModuleInit.h"
#include "tools/VoToolCanvas.h"

namespace {

// Passes each tool call on to the view that came with it and keeps no state of its own, so one
// instance can serve whichever views the tools name.
class VoDocumentViewToolCanvas : public VoToolCanvas {
public:
    // The view converts a point in place, so the caller's point is copied first; with no view the
    // copy comes back unconverted.
    VoDPoint2d ViewToDocument(VoDocumentView* view, const VoDPoint2d& p) override {
        VoDPoint2d q = p;
        if (view) view->ViewToDocumentDPoint(q);
        return q;
    }
    VoDPoint2d DocumentToView(VoDocumentView* view, const VoDPoint2d& p) override {
        VoDPoint2d q = p;
        if (view) view->DocumentToViewDPoint(q);
        return q;
    }
    VoRect DocumentToViewRect(VoDocumentView* view, const VoRect& r) override {
        return view ? view->DocumentToViewRect(r) : r;
    }
    void DrawPlacementOutline(VoPointLists& lists, VoQuadTransform& transform, VoDocumentView* view,
                              bool sideHandles, bool handles, PxRgba64 colour, bool clearFirst) override {
        // Called on the class and not on the view, so the view is one argument among the others
        // and is handed on as it came.
        VoDocumentView::DrawPlacementOutline(lists, transform, view, sideHandles, handles, colour,
                                             clearFirst);
    }
    void RefreshOverlay(VoDocumentView* view, const VoRect& area, bool incremental) override {
        if (view) view->DrawToolOverlay(area, incremental);
    }
    void RedrawRect(VoDocumentView* view, const VoRect& area) override {
        // An empty area stops here and never reaches the view.
        if (view && !area.IsEmpty()) view->RedrawRect(area, true);
    }
    VoDocumentView* GetActiveView() override { return VoDocumentView::GetActive(); }
    VoDocument* GetDocument(VoDocumentView* view) override { return view ? view->GetDocument() : nullptr; }
    void GetZoom(VoDocumentView* view, float& x, float& y) override {
        // Both factors are set before the view is asked, so a caller without a view reads a zoom
        // of 1 and not whatever its variables held.
        x = y = 1.0f;
        if (view) view->GetZoom(x, y);
    }
    VoImage* GetOverlayImage(VoDocumentView* view, const VoRect& r) override {
        return view ? view->GetOverlayImage(r) : nullptr;
    }
    VoImage* GetOffscreenImage(VoDocumentView* view) override {
        return view ? view->GetOffscreen() : nullptr;
    }
    void SetNeedsRender(VoDocumentView* view, bool now) override {
        if (view) view->SetNeedsRender(now);
    }
    void UpdateVisibleArea(VoDocumentView* view, bool grow) override {
        if (view) view->UpdateDisplay(grow);
    }
    VoPoint ViewToWindow(VoDocumentView* view, const VoPoint& p) override { return view->LocalToRoot(p); }
    VoPoint GetViewSize(VoDocumentView* view) override {
        return view ? VoPoint(view->GetWidth(), view->GetHeight()) : VoPoint(0, 0);
    }
    VoLayer* GetActiveLayer(VoDocumentView* view, char mode) override {
        return view ? view->GetActiveLayer(mode) : nullptr;
    }
    VoTool* GetCurrentTool(VoDocumentView* view) override { return view ? view->GetCurrentTool() : nullptr; }
};

// The tools get this object's address, so it has static storage and does not depend on any one
// view.
VoDocumentViewToolCanvas gCanvas;

// A true start puts the canvas in place; false sets the port back to null, so that it no longer
// points at gCanvas.
void InstallToolCanvas(bool start) {
    SetToolCanvas(start ? &gCanvas : nullptr);
}

// Constructing this constant during static initialization hands the installer to ModuleInit;
// nothing else here calls it.
const ModuleInit::AddToMain kInstallToolCanvas(&InstallToolCanvas);

}  // namespace
