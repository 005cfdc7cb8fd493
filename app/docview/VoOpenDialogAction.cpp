#include "app/docview/VoOpenDialogAction.h"

#include "app/docview/VoDocumentView.h"
#include "document/images/VoProxy.h"
#include "document/loading/VoImageLoading.h"
#include "image/core/VoImage.h"

void VoOpenDialogAction::Execute(void* sender, VoID, int32_t, VoActionData*) {
    if (!documentView_ || sender == static_cast<void*>(documentView_)) return;
    // Every document view registers one: only the active one asks, so one command opens one dialog.
    if (VoDocumentView::GetActive() != documentView_) return;
    VoSmartPtr<VoImage> unread;
    VoString name, path;
    // Only asked here: the proxy reads the picture (and may keep a reduced working copy).
    AskAndLoadImage(unread, name, &path, false);
    if (path.empty()) return;
    VoSmartPtr<VoProxy> proxy(new VoProxy());
    proxy->SetPath(path);
    documentView_->LoadDocument(path);
    documentView_->Redraw();
}
