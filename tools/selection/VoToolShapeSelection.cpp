/*
 * A press copies the view's picture, each drag step takes the previous shape away and draws the
 * new one, and the release removes the shape and sends its document rectangle. Drawing and
 * removing both go through a refresh of the view's overlay and end in DrawSelection, where
 * erasing_ decides between the two. The press and current points define the span for both, so a
 * shape has to be erased before either point changes. Subclasses supply the shape and choose
 * whether the rectangle is sent before or after the removal.
 */
#include "tools/selection/VoToolShapeSelection.h"

#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoRectActionData.h"
#include "core/parallel/VoParallel.h"
#include "image/core/VoTypedImage.h"
#include "tools/VoToolCanvas.h"

const PxRgba64 VoToolShapeSelection::kFrameColour(0, 0, 65535, 65535);
// An alpha of 13107 out of 65535 is one fifth, so the picture keeps four fifths of its weight.
const PxRgba64 VoToolShapeSelection::kInteriorColour(0, 0, 65535, 13107);

VoImage* NewCoverageMask(int32_t width, int32_t height) {
    auto* mask = new VoTypedImageAlphaByte(width, height);
    // Pixels the shape does not reach must count as no coverage when the mask is filled through.
    mask->Fill(PxRgba64(0, 0, 0, 0));
    return mask;
}

// The points (30, 10) and (20, 40) give left 20, top 10, right 30, bottom 40.
VoRect VoToolShapeSelection::Spanned(const VoPoint& a, const VoPoint& b) {
    return VoRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void VoToolShapeSelection::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    auto* s = dynamic_cast<const VoToolShapeSelection*>(&source);
    if (!s) return;
    pressPoint_ = s->pressPoint_;
    currentPoint_ = s->currentPoint_;
    erasing_ = s->erasing_;
    dragged_ = s->dragged_;
    snapshot_ = s->snapshot_;
}

void VoToolShapeSelection::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    pressPoint_ = VoPoint(where.h, where.v);
    // Makes the first drag step skip Erase, since currentPoint_ still holds a value from before
    // this press.
    dragged_ = false;
    // Dropped first, so a view without a picture does not leave the snapshot of an earlier press
    // to be put back.
    snapshot_ = nullptr;
    if (VoImage* shown = vo_canvas::GetOffscreenImage(view))
        snapshot_ = VoSmartPtr<VoImage>(shown->Clone(true));
}

// The view is asked to redraw the ordered span: a rectangle dragged up or left would otherwise be empty.
void VoToolShapeSelection::Erase(VoDocumentView* view) {
    // Raised just around the refresh; DrawSelection reads it to restore instead of draw.
    erasing_ = true;
    VoRect r = Spanned(pressPoint_, currentPoint_);
    r.Outset(1);
    vo_canvas::RefreshOverlay(view, r, true);
    erasing_ = false;
}

void VoToolShapeSelection::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDrag(where, view);
    const VoPoint p(where.h, where.v);
    if (p == currentPoint_) return;
    // Must run before currentPoint_ changes, because Erase works out the old shape's span from it.
    if (dragged_) Erase(view);
    dragged_ = true;
    currentPoint_ = p;
    VoRect r = Spanned(pressPoint_, currentPoint_);
    r.Outset(1);
    vo_canvas::RefreshOverlay(view, r, false);
}

void VoToolShapeSelection::Send(const VoRect& documentRect) {
    VoSmartPtr<VoRectActionData> data(new VoRectActionData(documentRect, true));
    VoActionHandler::Get().SendAction(VoFilePair(*this), data.Get());
}

void VoToolShapeSelection::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    // Kept in a local, as the member is cleared before the steps that depend on it.
    const bool dragged = dragged_;
    dragged_ = false;
    const VoPoint a = vo_canvas::ViewToDocumentPoint(
        view, CP_Point(static_cast<int16_t>(pressPoint_.x), static_cast<int16_t>(pressPoint_.y)));
    const VoPoint b = vo_canvas::ViewToDocumentPoint(
        view, CP_Point(static_cast<int16_t>(currentPoint_.x), static_cast<int16_t>(currentPoint_.y)));
    // Left and top from the press, right and bottom from the pointer, as dragged.
    const VoRect rect(a.x, a.y, b.x, b.y);
    const bool sendFirst = SendsBeforeErasing();
    if (dragged && sendFirst) Send(rect);
    if (dragged) Erase(view);
    // The points may be reset only after Erase, which needs their span. The later Send uses the
    // rectangle computed above and is not affected.
    pressPoint_ = VoPoint(0, 0);
    currentPoint_ = VoPoint(0, 0);
    if (dragged && !sendFirst) Send(rect);
}

// The span is ordered: a shape dragged up or left would otherwise be an empty rectangle.
bool VoToolShapeSelection::GetOverlayRect(VoDocumentView*, VoRect& area) {
    VoRect r = Spanned(pressPoint_, currentPoint_);
    r.Outset(1);
    // Joined to the area passed in, so what the caller already collected stays covered.
    area.Union(r);
    return false;
}

void VoToolShapeSelection::DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) {
    DrawSelection(view, area, incremental);
}

// The area and the flag are not used: the whole span is drawn or restored each time.
void VoToolShapeSelection::DrawSelection(VoDocumentView* view, const VoRect&, bool) {
    VoImage* image = vo_canvas::GetOffscreenImage(view);
    if (!image) return;
    if (erasing_) {
        // A view resized since the press shows another picture: the old one is not put over it. Only
        // the shape's own span was drawn over, so only that comes back.
        if (snapshot_ && snapshot_->GetWidth() == image->GetWidth() &&
            snapshot_->GetHeight() == image->GetHeight()) {
            VoRect r = Spanned(pressPoint_, currentPoint_);
            r.Outset(1);
            // Right and bottom are inclusive, so a picture 100 pixels wide is clipped at 99.
            r.IntersectWith(VoRect(0, 0, image->GetWidth() - 1, image->GetHeight() - 1));
            if (!r.IsEmpty()) image->CopyRectFrom(snapshot_.Get(), r, VoPoint(r.left, r.top));
        }
        return;
    }
    DrawShape(*image, Spanned(pressPoint_, currentPoint_));
}

void VoToolShapeSelection::BlendInteriorRect(VoImage& image, const VoRect& r) {
    auto* typed = dynamic_cast<VoTypedImageRgbaBytes*>(&image);
    // The direct pixel access below needs this one image type; other types take the way through a
    // mask, with the same rectangle filled.
    if (!typed) {
        BlendInterior(image, r, [](VoImage& mask, const VoRect& shape) {
            mask.FillRect(shape, PxRgba64(65535, 65535, 65535, 65535), true, false, nullptr);
        });
        return;
    }
    VoRect visible = r;
    visible.IntersectWith(VoRect(0, 0, image.GetWidth() - 1, image.GetHeight() - 1));
    if (r.IsEmpty() || visible.IsEmpty()) return;
    // The colour and its alpha as the masked fill takes them at full coverage.
    PxRgbaBytes colour;
    colour.FromRgba64(kInteriorColour);
    // The float factor lies just above 1/255, so the truncation does not lose a step: an alpha of
    // 51 gives about 51.000003 and stays 51.
    colour.a = static_cast<uint8_t>(PxTruncInt(255.0 * double(0.003921569f) * colour.a));
    if (colour.a == 0) return;
    // Over an opaque pixel the blend is one table per channel.
    uint8_t table[3][256];
    // Colour and alpha are the same for each pixel, so 256 results per channel replace the blend
    // arithmetic in the loop.
    const uint8_t source[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c)
        for (uint32_t d = 0; d < 256; ++d)
            table[c][d] = PxBlendChannel(source[c], d, colour.a, 255);
    const int32_t width = visible.right - visible.left + 1;
    // Rows are passed as a half-open range, hence bottom + 1 for the inclusive rectangle. Each row
    // is written by one block, and the table is just read, so the blocks need no locking.
    ParallelRows(visible.top, visible.bottom + 1, width, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = visible.left; x <= visible.right; ++x) {
                PxRgbaBytes p = typed->PixelAt(x, y);
                // With a colour alpha of 51, pixels of alpha 204 and above use the table and are
                // stored opaque. Below that the pixel's own alpha has to enter the blend, which
                // the table does not cover.
                if (uint32_t(p.a) + colour.a >= 255) {
                    p.r = table[0][p.r];
                    p.g = table[1][p.g];
                    p.b = table[2][p.b];
                    p.a = 255;
                } else {
                    p.BlendOver(colour);
                }
                typed->StorePixel(x, y, p);
            }
        }
    });
}
