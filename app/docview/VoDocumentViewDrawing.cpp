// Drawing: the cached composite at the zoom and scroll over the backdrop, the border, the tool's overlay
// and the guides. Drawing never renders.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoDocumentViewActionData.h"
#include "app/docview/VoGlobalTransparency.h"
#include "core/actions/VoActionHandler.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "document/render/VoAbortUpdateIdleItem.h"
#include "document/render/VoImageReferenceActionData.h"
#include "image/core/VoTypedImage.h"
#include "os/LatencyTrace.h"

namespace {

int32_t Trunc(double v) {
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// Edges are inclusive, so a rectangle counts as inside one equal to it.
bool Inside(const VoRect& inner, const VoRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Edges are inclusive here too: rectangles that share a single row or column overlap.
bool Overlaps(const VoRect& a, const VoRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// One edge of Ud mapped from S onto D, in integers; a zero span counts as 1.
int32_t MapEdge(int32_t v, int32_t s0, int32_t s1, int32_t d0, int32_t d1) {
    const int64_t span = s1 - s0 == 0 ? 1 : s1 - s0;
    // The product is taken in 64 bits so that large extents at high zoom do not overflow. With S
    // 0..99 and D 10..209, v = 50 gives 10 + 199 * 50 / 99 = 110. A v outside S is extrapolated,
    // not clamped.
    return static_cast<int32_t>(d0 + static_cast<int64_t>(d1 - d0) * (v - s0) / span);
}

}  // namespace

// The right and bottom edges are inclusive, hence the -1: an extent of 100 at zoom 0.5 and scroll
// 10 covers 10..59. If the zoomed size truncates to 0, right falls below left and BlitComposite
// finds nothing to draw.
VoRect VoDocumentView::DestinationRect(const VoPoint& extent) const {
    return VoRect(scrollOffset_.x, scrollOffset_.y,
                  scrollOffset_.x + Trunc(extent.x * static_cast<double>(zoomX_)) - 1,
                  scrollOffset_.y + Trunc(extent.y * static_cast<double>(zoomY_)) - 1);
}

void VoDocumentView::DrawContent(const VoRect& u) {
    VoGlobals* g = VoGlobals::Get();
    const uintptr_t owner = reinterpret_cast<uintptr_t>(this);
    // The view's own address is the owner key; both ways out below pass the same key with 0 to end
    // the busy state.
    if (g) g->SetBusyCursor(1, owner);
    VoImage* target = GetOffscreen();
    if (!document_ || !target) {
        VoView::DrawContent(u);
        if (g) g->SetBusyCursor(0, owner);
        return;
    }
    try {
        VoLayerManager* root = document_->Layers();
        VoPoint extent = document_->GetPixelSize();
        const int32_t vw = GetWidth(), vh = GetHeight();
        // The first drawing of a document fits it when it is larger than the view, and centres it.
        if (!positioned_ && vw > 0 && vh > 0 && extent.x > 0 && extent.y > 0) {
            if (vw < extent.x || vh < extent.y) {
                const float r =
                    std::max(static_cast<float>(extent.x) / vw, static_cast<float>(extent.y) / vh);
                // Adding 0.99 to the ratio leaves a margin around the picture. For 2000 x 1000 in
                // a view of 1000 x 800, r is 2 and z is 1 / 2.99, about 0.334, so the picture
                // shows 668 x 334 and the scroll offset becomes (166, 233).
                const float z = 1.0f / (r + 0.99f);
                zoomX_ = zoomY_ = z;
                SendZoomReadout();
            }
            scrollOffset_ = VoPoint((vw - Trunc(extent.x * static_cast<double>(zoomX_))) / 2,
                                    (vh - Trunc(extent.y * static_cast<double>(zoomY_))) / 2);
            // Set only once both view and document have a size, so a drawing at zero size leaves
            // the placing to a later one.
            positioned_ = true;
        }
        const VoRect s(0, 0, extent.x - 1, extent.y - 1);
        VoRect d = DestinationRect(extent);
        if (GetParent()) ClampToParent(GetParent());
        ClampToParent(this);
        VoRect uCopy = u, ud;
        ViewToDocumentRect(ud, uCopy);

        VoImagePtr picture;
        picture = root ? root->GetRenderedImage() : nullptr;
        if (picture) picture = document_->ApplyColorMode(picture);
        // Reached when there is no root, no rendered picture or no result from the colour mode. A
        // blank picture of at least 1 x 1 lets the backdrop, hook, overlay and guides go through
        // the same path.
        if (!picture) {
            picture = VoImagePtr(new VoTypedImage<PxRgbaBytes>(std::max(vw, 1), std::max(vh, 1)));
            picture->Clear();
        } else if ((picture->GetWidth() < extent.x || picture->GetHeight() < extent.y) &&
                   !picture->NeedsClearing()) {
            const PxRgba64 clear(0, 0, 0, 0);
            // The root's picture may be a layer's own output: the one grown is a copy.
            picture = VoImagePtr(picture->Clone(true));
            // Taking the larger value on each axis means a picture that is too short but wider
            // than the document keeps its width.
            picture->Resize(std::max(picture->GetWidth(), extent.x), std::max(picture->GetHeight(), extent.y),
                            true, VoResampleMode(0), &clear);
        }
        // The base drawing is needed only where the update area reaches outside the document;
        // inside it the composite covers the pixels.
        if (!Inside(u, d)) VoView::DrawContent(u);
        if (!displayHookSuppressed_) {
            // The hook carries the address of the picture pointer, so a receiver can put another
            // picture in its place. The pointer must therefore be read after the action, as the
            // blit below does.
            VoSmartPtr<VoImageReferenceActionData> hook(new VoImageReferenceActionData(&picture, ud, true));
            VoActionHandler::Get().SendAction(docview_msg::kDecorateDisplay, hook.Get());
        }
        // Worked out again so that the border and the blit use the scroll and zoom as they stand
        // after the clamping and the hook.
        d = DestinationRect(extent);
        VoGlobalTransparency* settings = &VoGlobalTransparency::Current();
        VoRect c(MapEdge(ud.left, s.left, s.right, d.left, d.right),
                 MapEdge(ud.top, s.top, s.bottom, d.top, d.bottom),
                 MapEdge(ud.right, s.left, s.right, d.left, d.right),
                 MapEdge(ud.bottom, s.top, s.bottom, d.top, d.bottom));
        // Going to document pixels and back loses fractions, so c alone could miss pixels at the
        // edge of the update area. The union puts them back.
        c.Union(u);
        if (!hideDocBorder_) DrawBorder(d, u);
        os::trace::Mark("blit composite", c.left, c.top, c.right, c.bottom);
        BlitComposite(target, picture.Get(), s, d, *settings, c);
        os::trace::Mark("blitted");
        selectionAnimating_ = settings->GetMaskDisplay() == 'A';
        if (selectionAnimating_) ComputeSelectionBounds();
        // Grid, overlay and guides must follow the blit, which overwrites the target's pixels
        // inside c. The guides come last and lie on top of the tool's overlay.
        DrawSnapGrid(d, u);
        if (currentTool_) currentTool_->DrawOverlay(this, c, false);
        DrawGuides();
        // Sent only after a complete drawing; an abort jumps past it.
        VoSmartPtr<VoDocumentViewActionData> drawn(new VoDocumentViewActionData(this));
        VoActionHandler::Get().SendAction(docview_msg::kDrawn, drawn.Get());
    } catch (const VoAbort&) {
        // The abort stops here and is not passed on, so the busy state below is still ended.
        HandleDrawAbort();
    }
    if (g) g->SetBusyCursor(0, owner);
}

// Without a document the abort is still recorded, the progress ended and an update scheduled; only
// the marking of layers is left out.
void VoDocumentView::HandleDrawAbort() {
    LastRenderAborted = true;
    EndProgress();
    ScheduleAbortUpdate();
    if (VoLayerManager* root = document_ ? document_->Layers() : nullptr) root->DirtyAllLayers();
}

// The bevel takes precedence when both border flags are set. DrawContent calls this before the
// blit, so the picture covers whatever the border puts inside d.
void VoDocumentView::DrawBorder(const VoRect& d, const VoRect& u) {
    VoImage* target = GetOffscreen();
    if (!target) return;
    if (showBevelBorder_) {
        VoRect r = d;
        r.Outset(22, 22);
        // The bevel reaches 22 pixels beyond the document. It is skipped when the update area
        // misses that frame or lies wholly within the document.
        if (Overlaps(r, u) && !Inside(u, d)) {
            VoSkinTiles tiles = borderSkins_.Get();
            tiles.Draw(target, &r, 1.0f, VoSkinTiles::kCopy, &u);
        }
    } else if (showLineBorder_) {
        const PxRgba64 c = docLineColor_;
        // As d has inclusive edges, the lines run one pixel outside it and overshoot the corners.
        // For d.left = 10 and d.right = 59 the horizontal lines go from x = 4 to 66 and the
        // vertical ones stand at x = 9 and 60.
        target->DrawLine(VoPoint(d.left - 6, d.top - 1), VoPoint(d.right + 7, d.top - 1), c, 0, false,
                         nullptr, 0);
        target->DrawLine(VoPoint(d.left - 6, d.bottom + 1), VoPoint(d.right + 7, d.bottom + 1), c, 0, false,
                         nullptr, 0);
        target->DrawLine(VoPoint(d.left - 1, d.top - 6), VoPoint(d.left - 1, d.bottom + 7), c, 0, false,
                         nullptr, 0);
        target->DrawLine(VoPoint(d.right + 1, d.top - 6), VoPoint(d.right + 1, d.bottom + 7), c, 0, false,
                         nullptr, 0);
    }
}

// The guide lists already hold view pixels, so no zoom or scroll is applied here.
void VoDocumentView::DrawGuides() {
    VoImage* target = GetOffscreen();
    if (!target) return;
    const int32_t vw = GetWidth(), vh = GetHeight();
    for (int32_t y : horzGuidesView_)
        target->DrawLine(VoPoint(0, y), VoPoint(vw, y), horzGuideColor_, 0, false, nullptr, 0);
    for (int32_t x : vertGuidesView_)
        target->DrawLine(VoPoint(x, 0), VoPoint(x, vh), vertGuideColor_, 0, false, nullptr, 0);
}

// Walks the target's pixels and looks up one source pixel for each, without interpolation. Only
// the part common to d, c and the target is written.
void VoDocumentView::BlitComposite(VoImage* target, VoImage* picture, const VoRect& s, const VoRect& d,
                                   VoGlobalTransparency& settings, const VoRect& c) {
    if (!target || !picture) return;
    const int32_t tw = target->GetWidth(), th = target->GetHeight();
    // The minimum of 1 prevents a division by zero in the backdrop. Without the checker the cell
    // is as large as the target's longer side, so each x / cell and y / cell is 0 and mode X gives
    // color2 throughout.
    const int32_t cell = settings.checker ? std::max<int32_t>(settings.checkSize, 1) : std::max(tw, th);
    const int32_t x0 = std::max(std::max(d.left, 0), c.left),
                  x1 = std::min(std::min(d.right, tw - 1), c.right);
    const int32_t y0 = std::max(std::max(d.top, 0), c.top),
                  y1 = std::min(std::min(d.bottom, th - 1), c.bottom);
    if (x0 > x1 || y0 > y1) return;
    // Spans are last minus first, so the first and last pixels of d map to those of s. With s
    // 0..99 and d 0..49 the step is 99 / 49, about 2.02, and pixel 10 reads column 20. A one-pixel
    // d divides by 1.
    const float sx = static_cast<float>(s.right - s.left) /
                     static_cast<float>(d.right - d.left == 0 ? 1 : d.right - d.left);
    const float sy = static_cast<float>(s.bottom - s.top) /
                     static_cast<float>(d.bottom - d.top == 0 ? 1 : d.bottom - d.top);
    const char mode = settings.backMode;
    // With any other mode the target keeps what it had, picture included.
    if (mode != 'X' && mode != 'K' && mode != 'B' && mode != 'W') return;
    const PxRgbaBytes c1 = settings.color1, c2 = settings.color2, flat = settings.maskColor;
    auto backdrop = [&](int32_t x, int32_t y) {
        if (mode != 'X') return flat;
        // Cells count from the target's origin, so the pattern stays still when the document
        // scrolls. With a cell of 8, (3, 3) gives c2, (10, 3) gives c1 and (10, 10) gives c2.
        return (x / cell) % 2 == (y / cell) % 2 ? c2 : c1;
    };
    // The backdrop is worked out only under a pixel that is not opaque: most of a photograph is.
    auto over = [&](int32_t x, int32_t y, const PxRgbaBytes& p) {
        if (p.a == 255) return p;
        PxRgbaBytes back = backdrop(x, y);
        back.BlendOver(p);
        return back;
    };
    auto* tBytes = dynamic_cast<VoTypedImage<PxRgbaBytes>*>(target);
    auto* pBytes = dynamic_cast<VoTypedImage<PxRgbaBytes>*>(picture);
    const int32_t pw = picture->GetWidth(), ph = picture->GetHeight();
    const bool unscaled = std::fabs(sx - 1.0f) <= 0.00001f && std::fabs(sy - 1.0f) <= 0.00001f;
    // The end row is exclusive, hence y1 + 1. Each call writes only rows ya to yb - 1 of the
    // target, so the calls do not write to each other's pixels.
    ParallelRows(y0, y1 + 1, x1 - x0 + 1, [&](int32_t ya, int32_t yb) {
        for (int32_t y = ya; y < yb; ++y) {
            const int32_t row = unscaled ? y - d.top + s.top : Trunc(s.top + (y - d.top) * sy);
            if (tBytes && pBytes) {
                auto* out = reinterpret_cast<PxRgbaBytes*>(tBytes->Row(y));
                // A row or column outside the picture is never read from memory; a default pixel
                // takes its place.
                const bool rowInside = row >= 0 && row < ph;
                const auto* in = rowInside ? reinterpret_cast<const PxRgbaBytes*>(pBytes->Row(row)) : nullptr;
                for (int32_t x = x0; x <= x1; ++x) {
                    const int32_t col = unscaled ? x - d.left + s.left : Trunc(s.left + (x - d.left) * sx);
                    const PxRgbaBytes p = in && col >= 0 && col < pw ? in[col] : PxRgbaBytes();
                    out[x] = over(x, y, p);
                }
            } else {
                for (int32_t x = x0; x <= x1; ++x) {
                    const int32_t col = unscaled ? x - d.left + s.left : Trunc(s.left + (x - d.left) * sx);
                    PxRgbaBytes p;
                    // When either image has another pixel type, the accessors convert pixel by
                    // pixel; the mapping and the backdrop stay the same as above.
                    picture->GetPixelRgbaBytes(&p, col, row);
                    PxRgbaBytes result = over(x, y, p);
                    target->SetPixelRgbaBytes(&result, x, y);
                }
            }
        }
    });
}
