/*
 * Forwards the tools' requests to the one installed canvas, held in gCanvas. Without a canvas each
 * call falls back to a harmless answer: points and rectangles come back unmapped, pointers are
 * null, zoom is 1 and drawing does nothing.
 */
#include "tools/VoToolCanvas.h"

#include <cstdint>

namespace {
VoToolCanvas* gCanvas = nullptr;
}

void SetToolCanvas(VoToolCanvas* canvas) {
    // The canvas must outlive its installation, so pass null here before destroying it; later
    // calls go straight through this pointer.
    gCanvas = canvas;
}

VoToolCanvas* GetToolCanvas() {
    return gCanvas;
}

namespace vo_canvas {

int32_t Trunc(double v) {
    // NaN is the one value unequal to itself. It must be caught first, since it fails both range
    // tests below and converting it to an integer is undefined.
    if (!(v == v)) return 0;
    // The ends are cut before the cast, which is undefined out of range: 3e9 gives 2147483647,
    // while -2.7 passes both tests and gives -2.
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

VoPoint TruncPoint(const VoDPoint2d& p) {
    return VoPoint(Trunc(p.x), Trunc(p.y));
}

VoDPoint2d ViewToDocumentDPoint(VoDocumentView* view, const CP_Point& where) {
    const VoDPoint2d p(where.h, where.v);
    return gCanvas ? gCanvas->ViewToDocument(view, p) : p;
}

VoDPoint2d ViewToDocumentDPoint(VoDocumentView* view, const VoDPoint2d& p) {
    return gCanvas ? gCanvas->ViewToDocument(view, p) : p;
}

VoPoint ViewToDocumentPoint(VoDocumentView* view, const CP_Point& where) {
    // Truncates after the mapping, so the fraction that zoom brings in is kept until the end: a
    // mapped (10.9, -0.5) becomes (10, 0).
    return TruncPoint(ViewToDocumentDPoint(view, where));
}

VoDPoint2d DocumentToViewDPoint(VoDocumentView* view, const VoDPoint2d& p) {
    return gCanvas ? gCanvas->DocumentToView(view, p) : p;
}

VoRect DocumentToViewRect(VoDocumentView* view, const VoRect& r) {
    return gCanvas ? gCanvas->DocumentToViewRect(view, r) : r;
}

void DrawPlacementOutline(VoPointLists& lists, VoQuadTransform& transform, VoDocumentView* view,
                          bool sideHandles, bool handles, PxRgba64 colour, bool clearFirst) {
    if (gCanvas) {
        gCanvas->DrawPlacementOutline(lists, transform, view, sideHandles, handles, colour, clearFirst);
    } else if (clearFirst) {
        // The caller's request to clear is honoured even without a canvas, so no earlier outline
        // stays in the lists; without clearFirst they are left untouched.
        lists.lists.clear();
        lists.bounds = VoRect::kEmpty;
    }
}

void RefreshOverlay(VoDocumentView* view, const VoRect& area, bool incremental) {
    if (gCanvas) gCanvas->RefreshOverlay(view, area, incremental);
}

void RedrawRect(VoDocumentView* view, const VoRect& area) {
    if (gCanvas) gCanvas->RedrawRect(view, area);
}

VoDocumentView* ActiveView() {
    return gCanvas ? gCanvas->GetActiveView() : nullptr;
}

VoDocument* GetDocument(VoDocumentView* view) {
    VoToolCanvas* canvas = GetToolCanvas();
    return canvas ? canvas->GetDocument(view) : nullptr;
}

void GetZoom(VoDocumentView* view, float& x, float& y) {
    // Set first, so both outputs hold a value when there is no canvas.
    x = y = 1.0f;
    if (VoToolCanvas* canvas = GetToolCanvas()) canvas->GetZoom(view, x, y);
}

VoImage* GetOverlayImage(VoDocumentView* view, const VoRect& r) {
    VoToolCanvas* canvas = GetToolCanvas();
    return canvas ? canvas->GetOverlayImage(view, r) : nullptr;
}

VoImage* GetOffscreenImage(VoDocumentView* view) {
    VoToolCanvas* canvas = GetToolCanvas();
    return canvas ? canvas->GetOffscreenImage(view) : nullptr;
}

void SetNeedsRender(VoDocumentView* view, bool now) {
    if (VoToolCanvas* canvas = GetToolCanvas()) canvas->SetNeedsRender(view, now);
}

void UpdateVisibleArea(VoDocumentView* view, bool grow) {
    if (VoToolCanvas* canvas = GetToolCanvas()) canvas->UpdateVisibleArea(view, grow);
}

VoPoint ViewSize(VoDocumentView* view) {
    // This and the functions below answer a null view themselves; those above hand it on to the
    // canvas.
    return gCanvas && view ? gCanvas->GetViewSize(view) : VoPoint(0, 0);
}

VoPoint ViewToWindowPoint(VoDocumentView* view, const VoPoint& p) {
    return gCanvas && view ? gCanvas->ViewToWindow(view, p) : p;
}

VoLayer* ActiveLayer(VoDocumentView* view, char mode) {
    // Null can also be the canvas's own answer, so callers must test the result even with a view.
    return gCanvas && view ? gCanvas->GetActiveLayer(view, mode) : nullptr;
}

VoTool* CurrentTool(VoDocumentView* view) {
    return gCanvas && view ? gCanvas->GetCurrentTool(view) : nullptr;
}

}  // namespace vo_canvas
