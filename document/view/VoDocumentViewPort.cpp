/*
 * Keeps the active view and the tool-clearing callback in two file-wide pointers, neither owned
 * here, so lower layers can reach the view without knowing its class.
 */
#include "document/view/VoDocumentViewPort.h"

namespace {
VoDocumentViewPort* gActiveView = nullptr;
void (*gClearTool)() = nullptr;
}  // namespace

VoDocumentViewPort* GetActiveDocumentView() {
    return gActiveView;
}

void SetActiveDocumentView(VoDocumentViewPort* view) {
    gActiveView = view;
}

VoDocument* GetActiveDocument() {
    // Null both without an active view and when the view shows no document.
    return gActiveView ? gActiveView->GetDocument() : nullptr;
}

void ClearActiveViewTool() {
    if (gClearTool) gClearTool();
}

void SetActiveViewToolClearer(void (*clear)()) {
    gClearTool = clear;
}
