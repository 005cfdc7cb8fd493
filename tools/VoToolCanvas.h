// What the on-canvas tools ask of the document view they work in: its mapping between view and document
// pixels, a placement's frame and handles in view pixels, an overlay refresh, a redraw and the active
// view. The document view sits above the tools, so it installs its implementation at start-up. Without
// one (tool tests that install no fake) the mapping is the identity and nothing is drawn.
#pragma once

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoPointLists.h"
#include "core/geometry/VoRect.h"
#include "core/pixels/PxRgba64.h"
#include "platform/CP_Point.h"

class VoDocument;
class VoDocumentView;
class VoImage;
class VoLayer;
class VoQuadTransform;
class VoTool;

class VoToolCanvas {
public:
    virtual ~VoToolCanvas() = default;
    // Each coordinate (view - scroll) / zoom; a null view maps one to one.
    virtual VoDPoint2d ViewToDocument(VoDocumentView* view, const VoDPoint2d& p) = 0;
    virtual VoDPoint2d DocumentToView(VoDocumentView* view, const VoDPoint2d& p) = 0;
    virtual VoRect DocumentToViewRect(VoDocumentView* view, const VoRect& r) = 0;
    // Appends the frame, handles and centre symbol of the transform to the set.
    virtual void DrawPlacementOutline(VoPointLists& lists, VoQuadTransform& transform, VoDocumentView* view,
                                      bool sideHandles, bool handles, PxRgba64 colour, bool clearFirst) = 0;
    // Has the current tool draw its overlay over the area and shows the area.
    virtual void RefreshOverlay(VoDocumentView* view, const VoRect& area, bool incremental) = 0;
    // Draws the document again over the area (view pixels).
    virtual void RedrawRect(VoDocumentView* view, const VoRect& area) = 0;
    virtual VoDocumentView* GetActiveView() = 0;
    // The view's document, or null.
    virtual VoDocument* GetDocument(VoDocumentView*) { return nullptr; }
    virtual void GetZoom(VoDocumentView*, float& x, float& y) { x = y = 1.0f; }
    // The one-bit mask of the pixels the overlay has painted, grown to cover (0, 0) .. (right, bottom).
    virtual VoImage* GetOverlayImage(VoDocumentView*, const VoRect&) { return nullptr; }
    // The image the view draws into, or null.
    virtual VoImage* GetOffscreenImage(VoDocumentView*) { return nullptr; }
    // Marks the picture for a new render, at once when now is true.
    virtual void SetNeedsRender(VoDocumentView*, bool) {}
    // Renders when marked, then redraws the visible area (grown when asked).
    virtual void UpdateVisibleArea(VoDocumentView*, bool) {}
    // The view's width and height, the active layer of its document's root group (by the layer group's
    // mode character) and its current tool; (0, 0) and null without views.
    virtual VoPoint GetViewSize(VoDocumentView*) { return VoPoint(0, 0); }
    virtual VoLayer* GetActiveLayer(VoDocumentView*, char) { return nullptr; }
    virtual VoTool* GetCurrentTool(VoDocumentView*) { return nullptr; }
    // A point of the view in the coordinates of the window it stands in (where pop-ups open).
    virtual VoPoint ViewToWindow(VoDocumentView*, const VoPoint& p) { return p; }
};

// Not owned; null removes it.
void SetToolCanvas(VoToolCanvas* canvas);
VoToolCanvas* GetToolCanvas();

// The calls tools make, through the installed canvas.
namespace vo_canvas {
// Truncated toward zero, as the view's integer conversion.
VoPoint ViewToDocumentPoint(VoDocumentView* view, const CP_Point& where);
VoDPoint2d ViewToDocumentDPoint(VoDocumentView* view, const CP_Point& where);
VoDPoint2d ViewToDocumentDPoint(VoDocumentView* view, const VoDPoint2d& p);
VoDPoint2d DocumentToViewDPoint(VoDocumentView* view, const VoDPoint2d& p);
VoRect DocumentToViewRect(VoDocumentView* view, const VoRect& r);
void DrawPlacementOutline(VoPointLists& lists, VoQuadTransform& transform, VoDocumentView* view,
                          bool sideHandles, bool handles, PxRgba64 colour, bool clearFirst);
void RefreshOverlay(VoDocumentView* view, const VoRect& area, bool incremental);
void RedrawRect(VoDocumentView* view, const VoRect& area);
VoDocumentView* ActiveView();
VoDocument* GetDocument(VoDocumentView* view);
// 1 and 1 without a canvas.
void GetZoom(VoDocumentView* view, float& x, float& y);
VoImage* GetOverlayImage(VoDocumentView* view, const VoRect& r);
VoImage* GetOffscreenImage(VoDocumentView* view);
void SetNeedsRender(VoDocumentView* view, bool now);
void UpdateVisibleArea(VoDocumentView* view, bool grow);
// (0, 0) without a view or canvas.
VoPoint ViewSize(VoDocumentView* view);
VoPoint ViewToWindowPoint(VoDocumentView* view, const VoPoint& p);
VoLayer* ActiveLayer(VoDocumentView* view, char mode);
VoTool* CurrentTool(VoDocumentView* view);
// Toward zero, with values past 32 bits cut to the nearest end and NaN as 0.
int32_t Trunc(double v);
VoPoint TruncPoint(const VoDPoint2d& p);
}  // namespace vo_canvas
