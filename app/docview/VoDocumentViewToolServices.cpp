// The document view's side of the shape tools' port: conversions, the tool overlay and redraws of the
// view the tools were given.
#include "app/docview/VoDocumentView.h"
#include "core/init/ModuleInit.h"
#include "tools/VoToolViewServices.h"

namespace {

// A stateless adapter: conversions work directly on the caller's point, which stays as it was when
// there is no view.
class VoDocumentViewToolServices : public VoToolViewServices {
public:
    void ViewToDocumentPoint(VoDocumentView* view, VoPoint& p) override {
        // The view's call wants a CP_Point as well; whatever it holds afterwards is dropped, and
        // the caller sees only p.
        CP_Point unused;
        if (view) view->ViewToDocumentPoint(unused, p);
    }
    void ViewToDocumentDPoint(VoDocumentView* view, VoDPoint2d& p) override {
        if (view) view->ViewToDocumentDPoint(p);
    }
    void DocumentToViewDPoint(VoDocumentView* view, VoDPoint2d& p) override {
        if (view) view->DocumentToViewDPoint(p);
    }
    void DrawToolOverlay(VoDocumentView* view, const VoRect& area, bool flag) override {
        if (view) view->DrawToolOverlay(area, flag);
    }
    void DrawRect(VoDocumentView* view, const VoRect& area) override {
        // Empty areas are filtered out before the view is asked to redraw.
        if (view && !area.IsEmpty()) view->RedrawRect(area, true);
    }
    VoDocumentView* GetActiveView() override { return VoDocumentView::GetActive(); }
};

VoDocumentViewToolServices gServices;

// The same function installs and removes the services, so the pointer set at start is cleared
// again at stop.
void Install(bool start) {
    SetToolViewServices(start ? &gServices : nullptr);
}

const ModuleInit::AddToMain kInstall(&Install);

}  // namespace
