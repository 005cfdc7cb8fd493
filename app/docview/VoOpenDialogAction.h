// Opens a picture as a new document: ('FILE', 2) asks for one file ("Open Image...") and the document
// view makes a document of it through an image proxy, as the start picture is opened.
#pragma once

#include "core/actions/VoAction.h"

class VoDocumentView;

class VoOpenDialogAction : public VoAction {
public:
    VO_CLASS_NAME("VoOpenDialogAction")

    // The view is not counted: it outlives its actions.
    explicit VoOpenDialogAction(VoDocumentView* view) : documentView_(view) {}
    // Ignored when the view itself sent it or is not the active document view; a cancel opens nothing.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override { return nullptr; }

private:
    VoDocumentView* documentView_;
};
