// What the shape tools ask of the document view they work in: the view's point conversions, drawing the
// current tool's overlay and redrawing an area. The document view sits above the tools, so it installs
// its implementation at start-up; without one (tool tests) view and document pixels are the same and
// nothing is drawn.
#pragma once

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"

class VoDocumentView;

class VoToolViewServices {
public:
    virtual ~VoToolViewServices() = default;
    // View to document pixels, truncating toward zero.
    virtual void ViewToDocumentPoint(VoDocumentView* view, VoPoint& p) = 0;
    virtual void ViewToDocumentDPoint(VoDocumentView* view, VoDPoint2d& p) = 0;
    virtual void DocumentToViewDPoint(VoDocumentView* view, VoDPoint2d& p) = 0;
    // Has the current tool draw its overlay over the area (incremental when flag is set), then shows it.
    virtual void DrawToolOverlay(VoDocumentView* view, const VoRect& area, bool flag) = 0;
    // Redraws the area with the picture under it.
    virtual void DrawRect(VoDocumentView* view, const VoRect& area) = 0;
    // The active document view, or null.
    virtual VoDocumentView* GetActiveView() = 0;
};

// Not owned; null removes it.
void SetToolViewServices(VoToolViewServices* services);
VoToolViewServices* GetToolViewServices();

// Through the installed services (which take a null view as none), or unchanged without them.
namespace tool_view {
VoPoint ToDocument(VoDocumentView* view, const VoPoint& viewPoint);
VoDPoint2d ToDocumentD(VoDocumentView* view, const VoDPoint2d& viewPoint);
VoDPoint2d ToView(VoDocumentView* view, const VoDPoint2d& documentPoint);
void DrawToolOverlay(VoDocumentView* view, const VoRect& area, bool flag);
void DrawRect(VoDocumentView* view, const VoRect& area);
VoDocumentView* ActiveView();
}  // namespace tool_view
