// The current tool and the mapping between view and document pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/docview/VoDocumentView.h"
#include "core/actions/VoActionHandler.h"
#include "document/layers/VoLayerManager.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxGrayBit.h"
#include "tools/messages/ToolMessages.h"

namespace {

// Toward zero, as integer conversions do; values past 32 bits are cut to the nearest end.
int32_t MappingTrunc(double v) {
    // NaN is the one value unequal to itself; a zero offset divided by a zero zoom gives it, and
    // it becomes 0 here. The range tests must come before the cast, because converting a double
    // outside the 32-bit range is undefined.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The point mappings leave the full 32-bit result in their p argument and return this 16-bit
// narrowing of it.
CP_Point Cut(const VoPoint& p) {
    return CP_Point(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
}

}  // namespace

// --- current tool

void VoDocumentView::SetCurrentTool(VoTool* tool, bool activate) {
    // With activate set, the given tool is swapped in, and null means no tool. Without it the
    // argument is ignored and whichever tool is current is dropped. The redraw waits until the
    // end, when currentTool_ already has its new value.
    VoRect area = VoRect::kEmpty;
    bool changed = false;
    if (activate) {
        if (currentTool_.Get() != tool) {
            // A count of 1 means this view holds the last reference: the assignment below releases
            // the tool, so it is neither asked for its overlay nor told that it is deselected.
            if (currentTool_ && currentTool_->GetRefCount() > 1) {
                changed = currentTool_->GetOverlayRect(this, area);
                currentTool_->SetSelected(false, true);
            }
            currentTool_ = nullptr;
            // The new tool is told while currentTool_ is null, so anything it calls back into
            // finds no current tool rather than the old one.
            if (tool) tool->SetSelected(true, true);
        }
        currentTool_ = tool;
        // Reached also when the same tool is set again: it is not selected a second time, but its
        // overlay is redrawn.
        if (currentTool_ && currentTool_->GetOverlayRect(this, area)) changed = true;
    } else if (currentTool_) {
        changed = currentTool_->GetOverlayRect(this, area);
        currentTool_->SetSelected(false, true);
        currentTool_ = nullptr;
    }
    if (changed && !area.IsEmpty()) RedrawRect(area, true);
}

void VoDocumentView::SetCurrentTool(VoView* tool, bool active) {
    // A view that is not a tool casts to null, so with active set this leaves the document view
    // without a current tool.
    SetCurrentTool(dynamic_cast<VoTool*>(tool), active);
}

void VoDocumentView::RestorePreviousTool() {
    // previousTool_ is kept, so a repeated call asks for the same tool again.
    if (previousTool_) SetCurrentTool(previousTool_.Get(), true);
}

void VoDocumentView::SwitchToolTemporarily(VoID type) {
    if (!currentTool_ || currentTool_->GetToolID() == type) return;
    // A counted reference keeps the old tool alive across the action, so the comparison at the end
    // cannot match a new object at a reused address.
    VoSmartPtr<VoTool> before = currentTool_;
    VoSmartPtr<VoTool> remembered = previousTool_;
    // Set ahead of the send, so the tool to return to is already known while the action is
    // handled.
    previousTool_ = currentTool_;
    VoSmartPtr<VoBoolActionData> on(new VoBoolActionData(true, true));
    // The tool's id is its interface file's; the pair makes that tool current.
    VoActionHandler::Get().SendAction(VoFilePair(type, tool_msg::kChooseId), on.Get());
    // A tool answering a pair of its own (not its id) may have been current already: a held key's
    // repeated press must not make it the tool to return to.
    if (currentTool_ == before) previousTool_ = remembered;
}

void VoDocumentView::DrawToolOverlay(const VoRect& area, bool flag) {
    // The tool gets a copy; whatever it does to it, the parent is invalidated for the area that
    // was asked for.
    VoRect drawn = area;
    if (currentTool_) currentTool_->DrawOverlay(this, drawn, flag);
    if (VoView* parent = GetParent()) {
        const VoRect r = RectLocalToParent(area);
        parent->InvalidateRect(CP_Rect(static_cast<int16_t>(r.left), static_cast<int16_t>(r.top),
                                       static_cast<int16_t>(r.right), static_cast<int16_t>(r.bottom)),
                               false);
    }
}

// --- coordinates

CP_Point VoDocumentView::DocumentToViewPoint(CP_Point& out, VoPoint& p) const {
    // The scroll counts view pixels, so it is added after scaling and truncating. At zoom 2.5 and
    // scroll 10, document column 3 gives 7.5, cut to 7, then 17.
    p.x = MappingTrunc(p.x * static_cast<double>(zoomX_)) + scrollOffset_.x;
    p.y = MappingTrunc(p.y * static_cast<double>(zoomY_)) + scrollOffset_.y;
    return out = Cut(p);
}

CP_Point VoDocumentView::ViewToDocumentPoint(CP_Point& out, VoPoint& p) const {
    // The inverse takes the scroll off first. At zoom 4 and scroll 10, view columns 18 to 21 all
    // give document column 2. Truncation toward zero also sends 7 to 9, just left of the document,
    // to column 0.
    p.x = MappingTrunc((p.x - scrollOffset_.x) / static_cast<double>(zoomX_));
    p.y = MappingTrunc((p.y - scrollOffset_.y) / static_cast<double>(zoomY_));
    return out = Cut(p);
}

void VoDocumentView::DocumentToViewDPoint(VoDPoint2d& p) const {
    // Nothing is truncated here, so fractions of a pixel survive and ViewToDocumentDPoint undoes
    // this up to floating-point rounding.
    p.x = p.x * zoomX_ + scrollOffset_.x;
    p.y = p.y * zoomY_ + scrollOffset_.y;
}

void VoDocumentView::ViewToDocumentDPoint(VoDPoint2d& p) const {
    p.x = (p.x - scrollOffset_.x) / zoomX_;
    p.y = (p.y - scrollOffset_.y) / zoomY_;
}

// Rewrites r as well as out. Right and bottom are the last pixels, not one past them: at zoom 4
// and scroll 0, document columns 1 to 2 become 4 to 11 with inclusive set, but 4 to 8 without it,
// 8 being the first view column of pixel 2.
VoRect VoDocumentView::DocumentToViewRect(VoRect& out, VoRect& r, bool inclusive) const {
    const double zx = zoomX_, zy = zoomY_;
    r.left = MappingTrunc(r.left * zx);
    r.top = MappingTrunc(r.top * zy);
    // A zoomed-in pixel covers its whole block of view pixels.
    r.right =
        inclusive && !(zoomX_ <= 1.0f) ? MappingTrunc((r.right + 1) * zx - 1.0) : MappingTrunc(r.right * zx);
    r.bottom = inclusive && !(zoomY_ <= 1.0f) ? MappingTrunc((r.bottom + 1) * zy - 1.0)
                                              : MappingTrunc(r.bottom * zy);
    r.left += scrollOffset_.x;
    r.right += scrollOffset_.x;
    r.top += scrollOffset_.y;
    r.bottom += scrollOffset_.y;
    return out = r;
}

VoRect VoDocumentView::ViewToDocumentRect(VoRect& out, VoRect& r, bool inclusive) const {
    const double zx = zoomX_, zy = zoomY_;
    // Without a document the size is so large that the limit in the lambda below leaves ordinary
    // coordinates alone.
    const VoPoint size = document_ ? document_->GetPixelSize() : VoPoint(INT32_MAX, INT32_MAX);
    // The last document pixel whose left edge maps into view pixel v, past the truncated one but not
    // past the document.
    const auto last = [](int32_t v, int32_t scroll, double zoom, int32_t truncated, int32_t pixels) {
        // At zoom 0.25 and scroll 0, view pixel 2 starts at document pixel 8, and ceil(3 / 0.25) -
        // 1 gives 11, so it covers 8 to 11. In a document 10 pixels wide the limit makes that 9.
        const double under = std::min(std::ceil((v + 1.0 - scroll) / zoom) - 1.0, pixels - 1.0);
        // Beyond the document the limit falls below the truncated pixel; keeping the larger one
        // stops the right edge from being pulled back past the left.
        return std::max(truncated, MappingTrunc(under));
    };
    const int32_t right = MappingTrunc((r.right - scrollOffset_.x) / zx);
    const int32_t bottom = MappingTrunc((r.bottom - scrollOffset_.y) / zy);
    r.left = MappingTrunc((r.left - scrollOffset_.x) / zx);
    r.top = MappingTrunc((r.top - scrollOffset_.y) / zy);
    r.right = inclusive && zx > 0.0 && zx < 1.0 ? last(r.right, scrollOffset_.x, zx, right, size.x) : right;
    r.bottom =
        inclusive && zy > 0.0 && zy < 1.0 ? last(r.bottom, scrollOffset_.y, zy, bottom, size.y) : bottom;
    return out = r;
}

void VoDocumentView::GetVisibleDocumentRect(VoRect& out) const {
    // The result is in view pixels, unlike that of the overload without an argument, which is in
    // document pixels. Without a document the whole view counts as visible.
    out = GetLocalBounds();
    if (!document_) return;
    const VoPoint size = document_->GetPixelSize();
    VoRect r(0, 0, size.x - 1, size.y - 1), tmp;
    DocumentToViewRect(tmp, r, true);
    r.IntersectWith(out);
    out = r;
}

void VoDocumentView::ClipToDocument(VoRect& r) const {
    if (!document_) return;
    VoRect crop;
    // The cropping is in document pixels and is mapped before it clips r, which is in view pixels.
    // With no cropping, or an empty one, the full document is the limit.
    if (!document_->GetCropping(crop) || crop.IsEmpty()) {
        const VoPoint size = document_->GetPixelSize();
        crop = VoRect(0, 0, size.x - 1, size.y - 1);
    }
    VoRect tmp;
    DocumentToViewRect(tmp, crop, true);
    r.IntersectWith(crop);
}

void VoDocumentView::ClampToParent(VoView* view) {
    if (!view || !view->GetParent()) return;
    const VoRect local = view->GetLocalBounds();
    const VoView* parent = view->GetParent();
    const int16_t pw = parent->GetWidth(), ph = parent->GetHeight();
    if (local.right <= pw && local.bottom <= ph) return;
    // Shrinks one or both sides and never enlarges: a 400 by 150 view in a 300 by 200 parent
    // becomes 300 by 150.
    view->SetSize(CP_Size{std::min(view->GetWidth(), pw), std::min(view->GetHeight(), ph)}, false, false);
}

// The view keeps ownership of the image. Its pixel (0, 0) is the view's, so r's left and top do
// not matter: a right of 99 and a bottom of 49 need 100 by 50. An image that is already there
// comes back with its earlier contents, so callers clear the part they use.
VoImage* VoDocumentView::GetOverlayImage(const VoRect& r) {
    // At least one pixel, so a degenerate request still gets an image to draw into.
    const int32_t w = std::max(r.right + 1, 1), h = std::max(r.bottom + 1, 1);
    if (!overlayImage_) {
        overlayImage_ = VoSmartPtr<VoImage>(new VoTypedImage<PxGrayBit>(w, h));
        overlayImage_->Clear();
    } else if (overlayImage_->GetWidth() < w || overlayImage_->GetHeight() < h) {
        // The image grows per side and does not shrink: 200 by 50, asked for 100 by 80, becomes
        // 200 by 80.
        overlayImage_->Resize(std::max(overlayImage_->GetWidth(), w), std::max(overlayImage_->GetHeight(), h),
                              true, VoResampleMode(0), nullptr);
    }
    return overlayImage_.Get();
}

VoLayer* VoDocumentView::GetActiveLayer(char mode) {
    VoLayerManager* root = document_ ? document_->Layers() : nullptr;
    return root ? root->GetActiveLayer(mode) : nullptr;
}

// --- the document-model port (document coordinates there)

VoRect VoDocumentView::GetVisibleDocumentRect() const {
    VoRect view, out;
    GetVisibleDocumentRect(view);
    return ViewToDocumentRect(out, view, true);
}

// Whole pixels both ways: a round trip through the document must not lose the view's last column or row.
VoRect VoDocumentView::DocumentToViewRect(const VoRect& documentRect) const {
    VoRect r = documentRect, out;
    return DocumentToViewRect(out, r, true);
}

VoRect VoDocumentView::ViewToDocumentRect(const VoRect& viewRect) const {
    VoRect r = viewRect, out;
    return ViewToDocumentRect(out, r, true);
}

VoRect VoDocumentView::ClipToDocumentArea(const VoRect& viewRect) const {
    VoRect r = viewRect;
    ClipToDocument(r);
    return r;
}
