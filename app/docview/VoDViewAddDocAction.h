// ('ADAT', 214): a document made elsewhere (the open command, the host's picture) joins the view's open
// documents and is shown.
#pragma once

#include "core/actions/VoAction.h"
#include "core/actions/VoTypedAction.h"
#include "document/model/VoDocument.h"

class VoDocumentView;

class VoDViewAddDocActionData : public VoActionData {
public:
    explicit VoDViewAddDocActionData(VoDocument* document = nullptr) { document_ = document; }
    virtual void GetDocument(VoSmartPtr<VoDocument>& out) const { out = document_; }

private:
    VoSmartPtr<VoDocument> document_;
};

class VoDViewAddDocAction : public VoTypedAction<VoDViewAddDocActionData, VoAction> {
public:
    VO_CLASS_NAME("VoDViewAddDocAction")
    explicit VoDViewAddDocAction(VoDocumentView* view = nullptr) : view_(view) {}
    // Nothing without such a payload or a document in it.
    void Take(void* sender, VoDViewAddDocActionData& payload) override;

private:
    VoDocumentView* view_;  // plain: the view outlives its registrations
};
