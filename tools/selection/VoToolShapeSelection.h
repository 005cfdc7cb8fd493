// The drag-out selection shapes (rectangle, rounded rectangle, ellipse): while the button is held the
// shape is drawn straight into the document view's picture, an opaque blue frame around a translucent
// blue interior; the release puts back the picture taken at the press and sends the document rectangle
// the gesture spans on the tool's own action, for the selection layer.
#pragma once

#include "core/geometry/VoPoint.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"
#include "tools/VoTool.h"

// A cleared one-byte mask of the size (count 1, the caller's).
VoImage* NewCoverageMask(int32_t width, int32_t height);

class VoToolShapeSelection : public VoTool {
public:
    static const PxRgba64 kFrameColour;
    static const PxRgba64 kInteriorColour;

    VoToolShapeSelection() = default;

    // The snapshot is shared.
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    // The span of the press and current points grown by 1; false.
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) override;

    // Draws the shape over the rectangle the points span, or, while erasing, puts the snapshot back.
    virtual void DrawSelection(VoDocumentView* view, const VoRect& area, bool incremental);

    const VoPoint& GetPressPoint() const { return pressPoint_; }
    const VoPoint& GetCurrentPoint() const { return currentPoint_; }
    bool HasSnapshot() const { return snapshot_ != nullptr; }
    // The rectangle the two points span, left and top the smaller coordinates.
    static VoRect Spanned(const VoPoint& a, const VoPoint& b);

protected:
    // The frame and interior of the shape within r.
    virtual void DrawShape(VoImage& image, const VoRect& r) = 0;
    // The translucent interior blended over the picture within r (empty: nothing), its shape drawn
    // filled into a coverage mask by fill (mask, rectangle in the mask's pixels).
    template <class Fill>
    static void BlendInterior(VoImage& image, const VoRect& r, Fill fill);
    // The same blend over the whole of r, without a mask: what a drag step of the rectangle costs is
    // mostly this, once per frame over the shape's area.
    static void BlendInteriorRect(VoImage& image, const VoRect& r);
    // Whether the rectangle is sent before the shape is removed.
    virtual bool SendsBeforeErasing() const = 0;
    VoPoint& PressPoint() { return pressPoint_; }
    VoPoint& CurrentPoint() { return currentPoint_; }

private:
    void Erase(VoDocumentView* view);
    void Send(const VoRect& documentRect);

    VoPoint pressPoint_{0, 0};
    VoPoint currentPoint_{0, 0};
    bool erasing_ = false;
    // A drag step since the press: a click alone selects nothing.
    bool dragged_ = false;
    VoSmartPtr<VoImage> snapshot_;
};

// The image's own drawing stores the translucent colour as it is; blended through a coverage mask the
// picture shows through it.
template <class Fill>
void VoToolShapeSelection::BlendInterior(VoImage& image, const VoRect& r, Fill fill) {
    VoRect visible = r;
    visible.IntersectWith(VoRect(0, 0, image.GetWidth() - 1, image.GetHeight() - 1));
    if (r.IsEmpty() || visible.IsEmpty()) return;
    VoSmartPtr<VoImage> mask(
        NewCoverageMask(visible.right - visible.left + 1, visible.bottom - visible.top + 1));
    const VoRect shape(r.left - visible.left, r.top - visible.top, r.right - visible.left,
                       r.bottom - visible.top);
    fill(*mask, shape);
    image.FillThroughMask(kInteriorColour, mask.Get(),
                          VoRect(0, 0, mask->GetWidth() - 1, mask->GetHeight() - 1),
                          VoPoint(visible.left, visible.top), 1.0f, nullptr);
}
