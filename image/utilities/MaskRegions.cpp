/*
 * Finds and labels connected parts of masks and selects areas of similar colour, with one scanline
 * fill behind both. FindMaskRegions looks for an unlabelled qualifying pixel and hands it to
 * FillMaskRegion, whose labels make the scan pass over the rest of that region. The label image is
 * the shared state: a nonzero byte means done, so labels must start at 0 and the written value
 * must not be 0. FillSimilarColor uses its selection in the same way but does not clear it, so
 * pixels already selected act as walls.
 */
#include "image/utilities/MaskRegions.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"

namespace {

// The limits count seeds taken off the stack, not pixels: a solid 1000 x 1000 square filled from
// its top-left corner needs only 1000, one for each row.
constexpr int32_t kRegionPopLimit = 99999;
constexpr int32_t kColourPopLimit = 999;
constexpr size_t kRegionLimit = 1000;

uint8_t ByteAt(const VoImage& image, int32_t x, int32_t y) {
    PxAlphaByte p;
    image.GetPixelByte(&p, x, y);
    return p.value;
}

// A one-byte image's pixels, read and written in place when it is a plain one and the point lies on it
// (a search reads each pixel several times), else through its checked accessors. Image is VoImage or
// const VoImage.
template <class Image>
class ByteImage {
    using Plain =
        std::conditional_t<std::is_const_v<Image>, const VoTypedImageAlphaByte, VoTypedImageAlphaByte>;

public:
    // The class is tested once here instead of at each pixel. The object holds only a reference
    // and a plain pointer, so the image must outlive it.
    explicit ByteImage(Image& image)
        : image_(image),
          plain_(typeid(image) == typeid(VoTypedImageAlphaByte) ? static_cast<Plain*>(&image) : nullptr) {}
    uint8_t At(int32_t x, int32_t y) const {
        return plain_ && plain_->Contains(x, y) ? plain_->Row(y)[x] : ByteAt(image_, x, y);
    }
    void Set(int32_t x, int32_t y, uint8_t v) const {
        if (plain_ && plain_->Contains(x, y)) {
            plain_->Row(y)[x] = v;
            return;
        }
        const PxAlphaByte p(v);
        image_.SetPixelByte(&p, x, y);
    }

private:
    Image& image_;
    Plain* plain_;
};

// The scanline fill shared by both fills. fillable(x, y) tests a pixel (including that it is not yet
// written); mark(x, y) writes it. Coordinates off the w x h area are never visited.
template <class Fillable, class Mark>
void ScanlineFill(int32_t w, int32_t h, int32_t x, int32_t y, int32_t popLimit, VoRect& bounds,
                  Fillable fillable, Mark mark) {
    std::vector<VoPoint> stack{VoPoint(x, y)};
    // The bounds begin as the seed itself, so a fill that writes nothing still reports a 1 x 1
    // rectangle there.
    bounds = VoRect(x, y, x, y);
    int32_t popped = 0;
    auto visit = [&](int32_t px, int32_t cy, bool& above, bool& below) {
        if (!fillable(px, cy)) return false;
        mark(px, cy);
        bounds.left = std::min(bounds.left, px);
        bounds.right = std::max(bounds.right, px);
        // Pushes one seed for each unbroken run in the neighbouring row: with columns 3, 4, 5 and
        // 7 fillable, a pass to the right pushes 3 and 7. The flag carries the run from one pixel
        // to the next.
        auto look = [&](int32_t ny, bool& run) {
            if (fillable(px, ny)) {
                if (!run) stack.emplace_back(px, ny);
                run = true;
            } else {
                run = false;
            }
        };
        if (cy > 0) look(cy - 1, above);
        if (cy < h - 1) look(cy + 1, below);
        return true;
    };
    // A seed may have been filled from another row since it was pushed; its first visit then fails
    // at once, and it costs nothing but its place in the count.
    while (!stack.empty() && popped < popLimit) {
        const VoPoint c = stack.back();
        stack.pop_back();
        ++popped;
        bounds.top = std::min(bounds.top, c.y);
        bounds.bottom = std::max(bounds.bottom, c.y);
        // A seed off the area (a caller's point outside the image) fills nothing.
        if (c.x < 0 || c.x >= w || c.y < 0 || c.y >= h) continue;
        bool above = false, below = false;
        for (int32_t px = c.x; px < w; ++px)
            if (!visit(px, c.y, above, below)) break;
        // The leftward pass starts again beside the seed, so a run seen at the far right end must
        // not carry over. A neighbouring run that spans the seed's column may get a second seed
        // this way, which does no more than use up one pop.
        above = below = false;
        for (int32_t px = c.x - 1; px >= 0; --px)
            if (!visit(px, c.y, above, below)) break;
    }
}

}  // namespace

void FillMaskRegion(const VoImage& mask, VoImage& labels, uint8_t threshold, VoRect& bounds, int32_t x,
                    int32_t y, uint8_t label, bool inverted) {
    int32_t w = 0, h = 0;
    mask.GetSize(&w, &h);
    const ByteImage<const VoImage> in(mask);
    const ByteImage<VoImage> out(labels);
    ScanlineFill(
        w, h, x, y, kRegionPopLimit, bounds,
        [&](int32_t px, int32_t py) {
            // Inversion flips the test: at threshold 128 a byte of 200 qualifies normally and
            // fails when inverted. The label test is what ends the fill, as it turns down pixels
            // already written.
            return (in.At(px, py) >= threshold) != inverted && out.At(px, py) == 0;
        },
        [&](int32_t px, int32_t py) { out.Set(px, py, label); });
}

// Rectangles and seeds are appended, never cleared, so entries already in the list count towards
// the region limit. Seeds are added in separate mode only.
void FindMaskRegions(const VoImage& mask, std::vector<VoRect>& rects, std::vector<VoPoint>& seeds,
                     uint8_t threshold, bool separate, const VoRect* area, VoImage* labels, bool inverted) {
    if (labels) labels->Clear();
    int32_t w = 0, h = 0;
    mask.GetSize(&w, &h);
    // Pixels off the mask read 0 and can never be labelled: searching them would only start endless
    // empty regions, so the scan keeps to the mask.
    VoRect r(0, 0, w - 1, h - 1);
    if (area) r.IntersectWith(*area);
    const ByteImage<const VoImage> in(mask);
    auto qualifies = [&](int32_t x, int32_t y) { return (in.At(x, y) >= threshold) != inverted; };
    if (!separate) {
        // Starts inside out, so the first qualifying pixel sets all four sides; if there is none
        // it stays empty and no rectangle is added.
        VoRect found(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
        const PxAlphaByte one(1);
        for (int32_t y = r.top; y <= r.bottom; ++y)
            for (int32_t x = r.left; x <= r.right; ++x) {
                if (!qualifies(x, y)) continue;
                found.left = std::min(found.left, x);
                found.top = std::min(found.top, y);
                found.right = std::max(found.right, x);
                found.bottom = std::max(found.bottom, y);
                if (labels) labels->SetPixelByte(&one, x, y);
            }
        if (!found.IsEmpty()) rects.push_back(found);
        return;
    }
    VoSmartPtr<VoImage> own;
    if (!labels) {
        // Separate mode needs labels to know which regions are done, even when the caller wants
        // none. The smart pointer keeps this image until the return, and the sides are held to at
        // least 1 for a mask without pixels.
        own = VoSmartPtr<VoImage>(new VoTypedImageAlphaByte(std::max(w, 1), std::max(h, 1)));
        own->Clear();
        labels = own.Get();
    }
    uint8_t label = 1;
    // The limit is tested between rows, so the row that reaches it is still finished and the list
    // can end up longer than 1000.
    for (int32_t y = r.top; y <= r.bottom && rects.size() < kRegionLimit; ++y)
        for (int32_t x = r.left; x <= r.right; ++x) {
            if (!qualifies(x, y) || ByteImage<const VoImage>(*labels).At(x, y) != 0) continue;
            VoRect bounds;
            // The fill is not told the area, so a region met inside it is followed across the
            // whole mask and its rectangle may reach outside the area.
            FillMaskRegion(mask, *labels, threshold, bounds, x, y, label, inverted);
            rects.push_back(bounds);
            // Goes from 255 back to 1, because 0 means unlabelled; the 256th region therefore
            // shares label 1 with the first.
            label = label == 255 ? 1 : label + 1;
            seeds.emplace_back(x, y);
        }
}

void FillSimilarColor(const VoImage& image, VoImage& selection, const VoPoint& seed, int32_t toleranceR,
                      int32_t toleranceG, int32_t toleranceB, int32_t toleranceA, uint8_t fill,
                      VoRect* bounds) {
    PxRgbaBytes ref;
    // Every pixel is compared with this one colour, not with its neighbour, so a slow gradient
    // cannot carry the fill beyond the tolerances.
    image.GetPixelRgbaBytes(&ref, seed.x, seed.y);
    // Ranges as signed 16-bit values, not clipped to 0..255.
    auto range = [](uint8_t v, int32_t t, int16_t& lo, int16_t& hi) {
        // A channel of 250 with tolerance 20 gives 230 to 270, and one of 5 gives -15 to 25; in
        // bytes these ends would wrap round.
        lo = static_cast<int16_t>(v - t);
        hi = static_cast<int16_t>(v + t);
    };
    int16_t lo[4], hi[4];
    range(ref.r, toleranceR, lo[0], hi[0]);
    range(ref.g, toleranceG, lo[1], hi[1]);
    range(ref.b, toleranceB, lo[2], hi[2]);
    range(ref.a, toleranceA, lo[3], hi[3]);
    const PxAlphaByte value(fill);
    VoRect found;
    ScanlineFill(
        image.GetWidth(), image.GetHeight(), seed.x, seed.y, kColourPopLimit, found,
        [&](int32_t px, int32_t py) {
            // Tested before the colour, which spares the pixel read and stops the fill at what it
            // has already written.
            if (ByteAt(selection, px, py) != 0) return false;
            PxRgbaBytes p;
            image.GetPixelRgbaBytes(&p, px, py);
            const uint8_t c[4] = {p.r, p.g, p.b, p.a};
            for (int i = 0; i < 4; ++i)
                if (c[i] < lo[i] || c[i] > hi[i]) return false;
            return true;
        },
        [&](int32_t px, int32_t py) { selection.SetPixelByte(&value, px, py); });
    if (bounds) *bounds = found;
}
