#include "document/view/VoDocumentViewPort.h"

namespace {
VoDocumentViewPort* gActiveView = nullptr;
}

VoDocumentViewPort* GetActiveDocumentView() {
    return gActiveView;
}

void SetActiveDocumentView(VoDocumentViewPort* view) {
    gActiveView = view;
}

VoDocument* GetActiveDocument() {
    return gActiveView ? gActiveView->GetDocument() : nullptr;
}
