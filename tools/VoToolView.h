// What the editing tools ask of the document view they work in: its document and zoom, the mapping
// between view and document pixels, its overlay images and its redraws. The document view sits above
// the tools, so it installs its implementation at start-up; tool tests install a fake. Without one the
// tools see no document and a zoom of 1, and draw nothing.
#pragma once

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoRect.h"

class VoDocument;
class VoDocumentView;
class VoImage;

class VoToolView {
public:
    virtual ~VoToolView() = default;

    // The active document view (not counted), or null.
    virtual VoDocumentView* GetActive() = 0;
    // The view's document, or null.
    virtual VoDocument* GetDocument(VoDocumentView* view) = 0;
    virtual void GetZoom(VoDocumentView* view, float& x, float& y) = 0;
    // View = document x zoom + scroll, in place.
    virtual void ViewToDocumentDPoint(VoDocumentView* view, VoDPoint2d& p) = 0;
    virtual void DocumentToViewDPoint(VoDocumentView* view, VoDPoint2d& p) = 0;
    // Not inclusive: both corners mapped as points.
    virtual VoRect DocumentToViewRect(VoDocumentView* view, const VoRect& r) = 0;
    // Has the current tool draw its overlay into the view area and invalidates it.
    virtual void RefreshOverlay(VoDocumentView* view, const VoRect& viewArea, bool flag) = 0;
    // The one-bit mask of pixels the overlay has painted, grown to cover (0, 0) .. (right, bottom).
    virtual VoImage* GetOverlayImage(VoDocumentView* view, const VoRect& r) = 0;
    // The image the view draws into, or null.
    virtual VoImage* GetOffscreenImage(VoDocumentView* view) = 0;
    // Redraws the view area (the picture, then the current tool's overlay).
    virtual void DrawRect(VoDocumentView* view, const VoRect& viewArea) = 0;
    // Marks the picture for a new render, at once when now is true.
    virtual void SetNeedsRender(VoDocumentView* view, bool now) = 0;
    // Renders when marked, then redraws the visible area (grown when asked).
    virtual void UpdateVisibleArea(VoDocumentView* view, bool grow) = 0;
};

// Not owned; null removes it.
void SetToolView(VoToolView* port);
VoToolView* GetToolView();
