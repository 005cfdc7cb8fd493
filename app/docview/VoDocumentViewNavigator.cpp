// The document view's side of the navigation tools' port: the tools hand over the view they were given.
#include "app/docview/VoDocumentView.h"
#include "core/init/ModuleInit.h"
#include "tools/navigation/VoToolViewNavigator.h"

namespace {

class VoDocumentViewNavigator : public VoToolViewNavigator {
public:
    void Zoom(VoDocumentView* view, bool zoomIn, const VoRect& area, bool redraw) override {
        if (view) view->Zoom(zoomIn, area, redraw);
    }
    void Scroll(VoDocumentView* view, const VoPoint& step, bool relative, bool redrawAll) override {
        if (view) view->Scroll(step, relative, redrawAll);
    }
};

VoDocumentViewNavigator gNavigator;

void InstallNavigator(bool start) {
    SetToolViewNavigator(start ? &gNavigator : nullptr);
}

const ModuleInit::AddToMain kInstallNavigator(&InstallNavigator);

}  // namespace
