/*
 * Passes the payload's document on to the view, holding its own reference until AddDocument
 * returns.
 */
#include "app/docview/VoDViewAddDocAction.h"

#include "app/docview/VoDocumentView.h"

void VoDViewAddDocAction::Take(void*, VoDViewAddDocActionData& add) {
    if (!view_) return;
    VoSmartPtr<VoDocument> document;
    add.GetDocument(document);
    if (document) view_->AddDocument(document);
}
