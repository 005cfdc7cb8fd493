// The OK of the New Document dialog (and of the document's size dialogs): reads the sizes of its
// dialog's body (VoDocumentSizeView), does what the dialog is for and closes it. Values that do not
// read leave the dialog open with its error line shown.
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoDocumentSizeAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoDocumentSizeAction")
    // By the instance's own pair; the arguments are not read.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoDocumentSizeAction(*this); }
};
