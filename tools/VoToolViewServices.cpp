/*
 * Holds one unowned services pointer and tests it on each tool_view call, so installing or
 * removing services takes effect from the next call.
 */
#include "tools/VoToolViewServices.h"

namespace {
VoToolViewServices* gServices = nullptr;
}

void SetToolViewServices(VoToolViewServices* services) {
    gServices = services;
}

VoToolViewServices* GetToolViewServices() {
    return gServices;
}

namespace tool_view {

// The services convert in place, so they get a copy and the caller's point stays untouched;
// without services that copy comes back equal to the input.
VoPoint ToDocument(VoDocumentView* view, const VoPoint& viewPoint) {
    VoPoint p = viewPoint;
    if (gServices) gServices->ViewToDocumentPoint(view, p);
    return p;
}

VoDPoint2d ToDocumentD(VoDocumentView* view, const VoDPoint2d& viewPoint) {
    VoDPoint2d p = viewPoint;
    if (gServices) gServices->ViewToDocumentDPoint(view, p);
    return p;
}

VoDPoint2d ToView(VoDocumentView* view, const VoDPoint2d& documentPoint) {
    VoDPoint2d p = documentPoint;
    if (gServices) gServices->DocumentToViewDPoint(view, p);
    return p;
}

void DrawToolOverlay(VoDocumentView* view, const VoRect& area, bool flag) {
    if (gServices) gServices->DrawToolOverlay(view, area, flag);
}

void DrawRect(VoDocumentView* view, const VoRect& area) {
    if (gServices) gServices->DrawRect(view, area);
}

VoDocumentView* ActiveView() {
    return gServices ? gServices->GetActiveView() : nullptr;
}

}  // namespace tool_view
