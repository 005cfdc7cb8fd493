// The document view's side of the editing tools' port: the tools hand over the view they were given.
#include "app/docview/VoDocumentView.h"
#include "core/init/ModuleInit.h"
#include "tools/VoToolView.h"

namespace {

// Forwards to the given view without keeping anything between calls. With no view, points and
// rectangles stay unconverted, object queries answer null and drawing requests do nothing.
class VoDocumentViewToolView : public VoToolView {
public:
    VoDocumentView* GetActive() override { return VoDocumentView::GetActive(); }
    VoDocument* GetDocument(VoDocumentView* view) override { return view ? view->GetDocument() : nullptr; }
    void GetZoom(VoDocumentView* view, float& x, float& y) override {
        // Set first so that the outputs are defined without a view too.
        x = y = 1.0f;
        if (view) view->GetZoom(x, y);
    }
    void ViewToDocumentDPoint(VoDocumentView* view, VoDPoint2d& p) override {
        if (view) view->ViewToDocumentDPoint(p);
    }
    void DocumentToViewDPoint(VoDocumentView* view, VoDPoint2d& p) override {
        if (view) view->DocumentToViewDPoint(p);
    }
    VoRect DocumentToViewRect(VoDocumentView* view, const VoRect& r) override {
        if (!view) return r;
        // This overload works on rectangles of the caller's, so the const r is copied; the answer
        // is the call's return value, and out is not read here.
        VoRect in = r, out;
        return view->DocumentToViewRect(out, in, false);
    }
    void RefreshOverlay(VoDocumentView* view, const VoRect& viewArea, bool flag) override {
        if (view) view->DrawToolOverlay(viewArea, flag);
    }
    VoImage* GetOverlayImage(VoDocumentView* view, const VoRect& r) override {
        return view ? view->GetOverlayImage(r) : nullptr;
    }
    VoImage* GetOffscreenImage(VoDocumentView* view) override {
        return view ? view->GetOffscreen() : nullptr;
    }
    void DrawRect(VoDocumentView* view, const VoRect& viewArea) override {
        // An empty area is passed on like any other.
        if (view) view->RedrawRect(viewArea, true);
    }
    void SetNeedsRender(VoDocumentView* view, bool now) override {
        if (view) view->SetNeedsRender(now);
    }
    void UpdateVisibleArea(VoDocumentView* view, bool grow) override {
        if (view) view->UpdateDisplay(grow);
    }
};

VoDocumentViewToolView gToolView;

// Called with true it publishes gToolView; called with false it leaves the tools with a null port.
void Install(bool start) {
    SetToolView(start ? &gToolView : nullptr);
}

// Registers the installer while statics are initialized, before main runs.
const ModuleInit::AddToMain kInstall(&Install);

}  // namespace
