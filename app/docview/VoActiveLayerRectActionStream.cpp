#include "app/docview/VoActiveLayerRectActionStream.h"

#include "app/docview/VoDocumentView.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "tools/rect/VoRectTool.h"

VO_REGISTER_CLASS(VoActiveLayerRectActionStream)

void VoActiveLayerRectActionStream::Take(void*, VoLayerActiveActionData&) {
    auto* tool = dynamic_cast<VoRectTool*>(GetTarget());
    VoDocumentView* view = VoDocumentView::GetActive();
    if (!tool || !view || !view->GetDocument()) return;
    // The view lends its layer: the tool takes a reference of its own.
    tool->SetTargetLayer(view->GetActiveLayer('G'));
}
