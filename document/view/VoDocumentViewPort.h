// What the document model asks of the document view that sits above it: the active document, the area
// it shows, its rectangle conversions and its render and draw. The document view implements it and
// registers itself as the active one; tests register a recording fake.
#pragma once

#include "core/geometry/VoRect.h"
#include "document/render/VoRenderRequest.h"

class VoDocument;

class VoDocumentViewPort {
public:
    virtual ~VoDocumentViewPort() = default;

    // The document the view shows, or null.
    virtual VoDocument* GetDocument() const = 0;
    // The part of the document the view shows, in document coordinates.
    virtual VoRect GetVisibleDocumentRect() const = 0;
    // Document to view coordinates, covering every view pixel that shows the document pixels; and back,
    // covering every document pixel under the view pixels.
    virtual VoRect DocumentToViewRect(const VoRect& documentRect) const = 0;
    virtual VoRect ViewToDocumentRect(const VoRect& viewRect) const = 0;
    // The view rectangle clipped to the document's area in the view.
    virtual VoRect ClipToDocumentArea(const VoRect& viewRect) const = 0;
    // Renders the view area through the progress-and-abort protocol: the composite, or null when the
    // render was cancelled.
    virtual VoImagePtr RenderViewRect(const VoRect& viewRect) = 0;
    // Draws that area of the view.
    virtual void DrawViewRect(const VoRect& viewRect) = 0;
    // The view's width and height in pixels.
    virtual VoPoint GetViewSize() const { return VoPoint(0, 0); }
};

// The active document view (not counted: the view clears it before it goes), or null.
VoDocumentViewPort* GetActiveDocumentView();
void SetActiveDocumentView(VoDocumentViewPort* view);
// The active view's document, or null.
VoDocument* GetActiveDocument();
// Clears the active document view's current tool (an effect mode that no canvas tool serves). The
// document view installs how; without one nothing happens.
void ClearActiveViewTool();
void SetActiveViewToolClearer(void (*clear)());
