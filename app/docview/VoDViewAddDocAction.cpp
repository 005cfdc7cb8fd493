#include "app/docview/VoDViewAddDocAction.h"

#include "app/docview/VoDocumentView.h"

void VoDViewAddDocAction::Execute(void*, VoID, int32_t, VoActionData* data) {
    auto* add = dynamic_cast<VoDViewAddDocActionData*>(data);
    if (!view_ || !add) return;
    VoSmartPtr<VoDocument> document;
    add->GetDocument(document);
    if (document) view_->AddDocument(document);
}
