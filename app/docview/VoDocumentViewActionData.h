// The payload of ('DOCV', 1000): the document view that has just drawn.
#pragma once

#include "core/actions/VoActionData.h"
#include "platform/VoSmartPtr.h"

class VoDocumentView;

class VoDocumentViewActionData : public VoActionData {
public:
    explicit VoDocumentViewActionData(VoDocumentView* view) : view_(view) {}
    virtual void SetView(VoDocumentView* view) { view_ = view; }
    virtual VoDocumentView* GetView() const { return view_; }

private:
    // Not counted: the payload lives only for the send, inside the view's own drawing.
    VoDocumentView* view_;
};
