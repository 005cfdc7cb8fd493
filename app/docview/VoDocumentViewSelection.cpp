// The selection outline: the edge of the applying selection mask in view pixels, one bit each, its
// bounds, and the marching stripes written over it into the offscreen image.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/docview/VoDocumentView.h"
#include "core/parallel/VoParallel.h"
#include "document/layers/VoLayerManager.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxGrayBit.h"

namespace {

using EdgeImage = VoTypedImage<PxGrayBit>;

// Reads a mask at document pixels: inside when the byte there is above 127.
class MaskSampler {
public:
    // The casts are done once here, so the per-pixel reads need no type test beyond a null check.
    // The mask must not be null, and it has to outlive the sampler, which does not own it.
    explicit MaskSampler(const VoImage* mask)
        : mask_(mask),
          alpha_(dynamic_cast<const VoTypedImage<PxAlphaByte>*>(mask)),
          grey_(dynamic_cast<const VoTypedImage<PxGrayByte>*>(mask)),
          w_(mask->GetWidth()),
          h_(mask->GetHeight()) {}

    // col and row are -1 for a sample that counts as not inside.
    bool Inside(int32_t col, int32_t row) const {
        // Anything beyond the mask counts as not inside, so a selection reaching the mask's border
        // still gets an edge there.
        if (col < 0 || row < 0 || col >= w_ || row >= h_) return false;
        if (alpha_) return alpha_->Row(row)[col] > 127;
        if (grey_) return grey_->Row(row)[col] > 127;
        // Any other pixel type goes through the slower virtual-style read, converted to one byte.
        PxAlphaByte b;
        mask_->GetPixelByte(&b, col, row);
        return b.value > 127;
    }

private:
    const VoImage* mask_;
    const VoTypedImage<PxAlphaByte>* alpha_;
    const VoTypedImage<PxGrayByte>* grey_;
    int32_t w_, h_;
};

// The document pixel of a view pixel. Rounding down rather than toward zero keeps the pixels left of and
// above the document outside it: toward zero, the row above the document at a zoom above 1 would read
// the document's first row and hide the top edge of a selection that touches it.
int32_t DocumentPixel(int32_t v, int32_t scroll, float zoom) {
    // At zoom 4 and scroll 10, view column 9 gives -0.25, which floors to -1 and so lies outside;
    // toward zero it would have been column 0.
    const double d = std::floor((v - scroll) / static_cast<double>(zoom));
    if (!(d == d) || d < 0.0) return -1;
    return d >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(d);
}

}  // namespace

// Leaves an edge image of the offscreen image's size, so one pair of coordinates serves both. The
// bounds go invalid with it, since they describe the previous edges.
void VoDocumentView::PrepareSelectionEdges() {
    VoImage* offscreen = GetOffscreen();
    // Without an offscreen image there is nothing to draw the outline over.
    if (!offscreen) {
        selectionEdges_ = nullptr;
        selectionBoundsValid_ = false;
        return;
    }
    const int32_t w = offscreen->GetWidth(), h = offscreen->GetHeight();
    // An image of the right size is reused, which spares an allocation on each rebuild.
    if (!selectionEdges_ || selectionEdges_->GetWidth() != w || selectionEdges_->GetHeight() != h)
        selectionEdges_ = VoImagePtr(new EdgeImage(w, h));
    else
        selectionEdges_->Clear();
    selectionBoundsValid_ = false;
}

void VoDocumentView::BuildSelectionEdges() {
    VoLayerManager* root = document_ ? document_->Layers() : nullptr;
    if (!root) return;
    VoLayer* layer = root->GetMaskLayerUpToActive();
    VoImage* mask = layer ? layer->GetMaskImage() : nullptr;
    bool anySet = false;
    if (mask) {
        PrepareSelectionEdges();
        auto* edges = static_cast<EdgeImage*>(selectionEdges_.Get());
        // Null when there is no offscreen image, as PrepareSelectionEdges then drops the edges.
        if (!edges) return;
        VoPoint offset;
        layer->GetPosition(offset);
        const int32_t mw = mask->GetWidth(), mh = mask->GetHeight();
        VoRect r(offset.x, offset.y, offset.x + mw - 1, offset.y + mh - 1), tmp, visible;
        DocumentToViewRect(tmp, r, false);
        // Clipping to the edge image as well as to the visible document keeps the bit writes below
        // within its rows and columns.
        r.IntersectWith(VoRect(0, 0, edges->GetWidth() - 1, edges->GetHeight() - 1));
        GetVisibleDocumentRect(visible);
        r.IntersectWith(visible);
        if (!r.IsEmpty()) {
            const MaskSampler sampler(mask);
            const int32_t n = r.right - r.left + 1;
            // Columns R.left - 1 .. R.right + 1; the two outer ones count as not inside.
            std::vector<int32_t> columns(static_cast<size_t>(n) + 2, -1);
            for (int32_t i = 1; i <= n; ++i)
                columns[i] = DocumentPixel(r.left - 1 + i, scrollOffset_.x, zoomX_);
            auto rowOf = [&](int32_t y) {
                return y > r.bottom ? -1 : DocumentPixel(y, scrollOffset_.y, zoomY_);
            };
            // One byte per row, and a row belongs to one band, so the parallel bands can write
            // here without a lock.
            std::vector<uint8_t> setRows(static_cast<size_t>(r.bottom - r.top + 1), 0);
            ParallelRows(r.top, r.bottom + 1, n, [&](int32_t y0, int32_t y1) {
                // Three rows of samples, shifted down one row per output row.
                std::vector<uint8_t> above(columns.size()), here(columns.size()), below(columns.size());
                auto sample = [&](std::vector<uint8_t>& out, int32_t y) {
                    const int32_t row = rowOf(y);
                    for (size_t i = 0; i < columns.size(); ++i)
                        out[i] = sampler.Inside(columns[i], row) ? 1 : 0;
                };
                // A band samples the row before its first one itself, so it needs nothing from its
                // neighbour and the result does not depend on how the rows are split.
                sample(above, y0 - 1);
                sample(here, y0);
                for (int32_t y = y0; y < y1; ++y) {
                    sample(below, y + 1);
                    uint8_t* out = edges->Row(y);
                    bool rowSet = false;
                    for (int32_t i = 1; i <= n; ++i) {
                        if (!here[i]) continue;
                        // An inside pixel is an edge when at least one of its eight neighbours is
                        // not inside. A selected block of 5 by 5 pixels at zoom 1 thus gives 16
                        // edge pixels and leaves the inner 9 unset.
                        const bool all = above[i - 1] & above[i] & above[i + 1] & here[i - 1] & here[i + 1] &
                                         below[i - 1] & below[i] & below[i + 1];
                        if (all) continue;
                        // Index 1 of the samples is column r.left, hence the shift by one.
                        VoPixelTraits<PxGrayBit>::Store(out, r.left - 1 + i, PxGrayBit(true));
                        rowSet = true;
                    }
                    if (rowSet) setRows[y - r.top] = 1;
                    // After the two swaps above holds the current row and here the next one; below
                    // is left with the oldest row, which the next sample overwrites.
                    std::swap(above, here);
                    std::swap(here, below);
                }
            });
            anySet = std::find(setRows.begin(), setRows.end(), uint8_t(1)) != setRows.end();
        }
    }
    // With no mask, or no edge in sight, an outline from an earlier build must not stay behind.
    if (!anySet && selectionEdges_) PrepareSelectionEdges();
}

void VoDocumentView::ComputeSelectionBounds() {
    // Edges that were never built, or were dropped, are made first, and that also settles a
    // pending needsRender_.
    if (!selectionEdges_) {
        PrepareSelectionEdges();
        BuildSelectionEdges();
        needsRender_ = false;
    }
    auto* edges = static_cast<EdgeImage*>(selectionEdges_.Get());
    VoImage* offscreen = GetOffscreen();
    // The zero rectangle stands for no outline and remains when no bit is found.
    selectionBounds_ = VoRect(0, 0, 0, 0);
    if (edges && offscreen) {
        const int32_t w = std::min(offscreen->GetWidth(), edges->GetWidth()),
                      h = std::min(offscreen->GetHeight(), edges->GetHeight());
        // Per row: the first and last set column, or -1.
        std::vector<int32_t> first(static_cast<size_t>(std::max(h, 0)), -1), last(first);
        ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                const uint8_t* row = edges->Row(y);
                for (int32_t x = 0; x < w; x += 8) {
                    // Eight columns share a byte, so an empty one is passed over at once. With w
                    // at 20 the last byte is searched from column 16 to 19 only.
                    if (row[x >> 3] == 0) continue;
                    for (int32_t b = x; b < std::min(x + 8, w); ++b) {
                        if (!VoPixelTraits<PxGrayBit>::Load(row, b).IsSet()) continue;
                        // The first hit sets both ends and later ones move the last: bits at 5 and
                        // 12 give 5 and 12.
                        if (first[y] < 0) first[y] = b;
                        last[y] = b;
                    }
                }
            }
        });
        bool any = false;
        for (int32_t y = 0; y < h; ++y) {
            if (first[y] < 0) continue;
            const VoRect line(first[y], y, last[y], y);
            if (any)
                selectionBounds_.Union(line);
            else
                selectionBounds_ = line;
            any = true;
        }
    }
    // Also set when nothing was found, so an empty outline is not searched again until the edges
    // are prepared anew.
    selectionBoundsValid_ = true;
}

void VoDocumentView::AnimateSelectionOutline() {
    // Order matters here: the edges must be current before the bounds are taken from them, and the
    // bounds before the stripes are drawn.
    if (needsRender_) {
        PrepareSelectionEdges();
        BuildSelectionEdges();
        needsRender_ = false;
    }
    if (!selectionEdges_) return;
    if (!selectionBoundsValid_) ComputeSelectionBounds();
    const VoRect b = selectionBounds_;
    // The zero rectangle of an empty outline ends here, as do bounds of a single column or row.
    // The phase then stays as it was.
    if (b.right == b.left || b.bottom == b.top) return;
    VoImage* offscreen = GetOffscreen();
    if (!offscreen) return;
    const uint32_t p = ++marchPhase_;
    auto* edges = static_cast<EdgeImage*>(selectionEdges_.Get());
    const int32_t w = std::min(offscreen->GetWidth(), edges->GetWidth()),
                  h = std::min(offscreen->GetHeight(), edges->GetHeight());
    // The offscreen image may have changed size since the bounds were taken, so they are cut to
    // what both images hold.
    const int32_t x0 = std::clamp(b.left, 0, w - 1), x1 = std::clamp(b.right, 0, w - 1);
    const int32_t y0 = std::clamp(b.top, 0, h - 1), y1 = std::clamp(b.bottom, 0, h - 1);
    auto* rgba = dynamic_cast<VoTypedImage<PxRgbaBytes>*>(offscreen);
    const PxRgbaBytes black(0, 0, 0, 255), white(255, 255, 255, 255);
    ParallelRows(y0, y1 + 1, x1 - x0 + 1, [&](int32_t ya, int32_t yb) {
        for (int32_t y = ya; y < yb; ++y) {
            const uint8_t* row = edges->Row(y);
            for (int32_t x = x0; x <= x1; ++x) {
                // Whole empty bytes are skipped: most of the bounds holds no edge.
                if ((x & 7) == 0 && x + 7 <= x1 && row[x >> 3] == 0) {
                    x += 7;
                    continue;
                }
                if (!VoPixelTraits<PxGrayBit>::Load(row, x).IsSet()) continue;
                // Stripes of 8 pixels run along the diagonals of equal x + y. At phase 1, sums 1
                // to 8 are white and 9 to 16 black; at phase 2 both move on by one, which makes
                // them march. The unsigned subtraction wraps, so the pattern also holds where the
                // sum is below the phase.
                const PxRgbaBytes& c = ((static_cast<uint32_t>(x + y) - p) & 8u) != 0 ? black : white;
                if (rgba)
                    reinterpret_cast<PxRgbaBytes*>(rgba->Row(y))[x] = c;
                else
                    offscreen->SetPixelRgbaBytes(&c, x, y);
            }
        }
    });
    if (b.right >= 1)
        InvalidateRect(CP_Rect(static_cast<int16_t>(b.left), static_cast<int16_t>(b.top),
                               static_cast<int16_t>(b.right), static_cast<int16_t>(b.bottom)),
                       true);
}

void VoDocumentView::GetSelectionBounds(VoRect& out) const {
    // Being const, this does not compute anything: until ComputeSelectionBounds has run after the
    // last change, the caller gets the zero rectangle.
    out = selectionBoundsValid_ ? selectionBounds_ : VoRect(0, 0, 0, 0);
}
