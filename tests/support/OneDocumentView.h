// A document view that only holds one document, for tests and benchmarks of what asks the active view
// for its document (register it with SetActiveDocumentView).
#pragma once

#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"

namespace test_support {

class OneDocumentView : public VoDocumentViewPort {
public:
    VoDocument* GetDocument() const override { return const_cast<VoDocument*>(&document); }
    VoRect GetVisibleDocumentRect() const override { return VoRect(); }
    VoRect DocumentToViewRect(const VoRect& r) const override { return r; }
    VoRect ViewToDocumentRect(const VoRect& r) const override { return r; }
    VoRect ClipToDocumentArea(const VoRect& r) const override { return r; }
    VoImagePtr RenderViewRect(const VoRect&) override { return nullptr; }
    void DrawViewRect(const VoRect&) override {}

    VoDocument document;
};

}  // namespace test_support
