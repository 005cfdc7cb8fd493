// The whole-picture operations give the same bytes at every thread count, on sizes that leave a
// shorter last band, one column, one row.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"
#include "support/ParallelThreads.h"

namespace {

struct Size {
    int32_t w, h;
};
// 1000 x 61 runs in bands of 17 rows, 333 x 203 in bands of 50, 1 x 40001 in bands of 16384.
constexpr Size kSizes[] = {{1000, 61}, {333, 203}, {1, 40001}, {40001, 1}};

// Draws one number per pixel in row order and splits it into four bytes. The C++ standard fixes
// the sequence of std::mt19937, so a seed gives the same numbers on every platform. Writing
// through the RGBA setter lets the same code fill RGB pictures and masks.
template <class Image>
void Random(Image& image, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            const uint32_t v = rng();
            PxRgbaBytes p(v & 255, (v >> 8) & 255, (v >> 16) & 255, v >> 24);
            image.SetPixelRgbaBytes(&p, x, y);
        }
}

// Reads through the RGBA accessor, so the result holds four bytes per pixel in row order for each
// kind of image, with no row padding to upset the comparison.
std::vector<uint8_t> Bytes(const VoImage& image) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 4);
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            PxRgbaBytes p;
            image.GetPixelRgbaBytes(&p, x, y);
            out.insert(out.end(), {p.r, p.g, p.b, p.a});
        }
    return out;
}

// Fresh random pictures of one size for each run.
struct Pictures {
    VoTypedImageRgbaBytes rgba, source;
    VoTypedImageRgbBytes rgb, rgbSource;
    VoTypedImageAlphaByte mask;
    // Inclusive, hence the minus one: 0, 0, 999, 60 for 1000 x 61.
    VoRect all;
    explicit Pictures(Size s)
        : rgba(s.w, s.h),
          source(s.w, s.h),
          rgb(s.w, s.h),
          rgbSource(s.w, s.h),
          mask(s.w, s.h),
          all(0, 0, s.w - 1, s.h - 1) {
        // Different seeds keep source and destination apart; with equal pictures a copy that
        // skipped a band would still give the right bytes.
        Random(rgba, 1);
        Random(source, 2);
        Random(rgb, 3);
        Random(rgbSource, 4);
        Random(mask, 5);
    }
};

struct Operation {
    std::string name;
    // The reference points into the Pictures passed in, so its bytes must be read before that
    // object goes.
    std::function<const VoImage&(Pictures&)> run;  // gives the image it changed
};

// Built once and used for all sizes. The lambdas capture nothing and work on the Pictures they
// receive, so no operation sees what another has done.
const std::vector<Operation>& Operations() {
    static const std::vector<Operation> ops = {
        {"composite",
         [](Pictures& p) -> const VoImage& {
             p.rgba.CompositeRectFrom(&p.source, p.all, VoPoint(0, 0), 1.0f);
             return p.rgba;
         }},
        {"composite at a point, half opacity",
         [](Pictures& p) -> const VoImage& {
             // The offset makes the full rectangle overhang the picture, so clipping comes into
             // play. For 1 x 40001 a shift of one column leaves no overlap at all.
             p.rgba.CompositeRectFrom(&p.source, p.all, VoPoint(1, 3), 0.5f);
             return p.rgba;
         }},
        {"composite of RGB into RGBA",
         [](Pictures& p) -> const VoImage& {
             p.rgba.CompositeRectFrom(&p.rgbSource, p.all, VoPoint(0, -2), 0.7f);
             return p.rgba;
         }},
        {"composite through a mask",
         [](Pictures& p) -> const VoImage& {
             p.rgba.CompositeRectWithMask(&p.source, &p.mask, p.all, VoPoint(2, 1), 0.8f);
             return p.rgba;
         }},
        {"composite through a mask into RGB",
         [](Pictures& p) -> const VoImage& {
             p.rgb.CompositeRectWithMask(&p.rgbSource, &p.mask, p.all, VoPoint(0, 0), 0.6f);
             return p.rgb;
         }},
        {"copy",
         [](Pictures& p) -> const VoImage& {
             p.rgba.CopyRectFrom(&p.source, p.all, VoPoint(-1, 2));
             return p.rgba;
         }},
        {"copy of the whole picture",
         [](Pictures& p) -> const VoImage& {
             p.rgb.CopyFrom(&p.rgbSource);
             return p.rgb;
         }},
        {"copy from another kind",
         [](Pictures& p) -> const VoImage& {
             // RGB into RGBA, so pixels have to be converted and can't be copied as rows of bytes.
             p.rgba.CopyRectFrom(&p.rgbSource, p.all, VoPoint(0, 0));
             return p.rgba;
         }},
        {"paste",
         [](Pictures& p) -> const VoImage& {
             p.rgba.PasteRectFrom(&p.source, p.all, VoPoint(0, 1));
             return p.rgba;
         }},
        {"mix",
         [](Pictures& p) -> const VoImage& {
             p.rgba.MixWith(&p.source, 0.3f);
             return p.rgba;
         }},
        {"fill through a mask",
         [](Pictures& p) -> const VoImage& {
             p.rgba.FillThroughMask(PxRgba64(60000, 2000, 30000, 50000), &p.mask, p.all, VoPoint(1, 0), 0.9f);
             return p.rgba;
         }},
        {"fill",
         [](Pictures& p) -> const VoImage& {
             p.rgba.Fill(PxRgba64(1000, 2000, 3000, 40000));
             return p.rgba;
         }},
        {"invert",
         [](Pictures& p) -> const VoImage& {
             p.rgba.Invert();
             return p.rgba;
         }},
        {"nearest stretch",
         [](Pictures& p) -> const VoImage& {
             // For 1000 columns right is 999, so source columns 0-499 are stretched to twice their
             // number. Where a side is one pixel, 0 / 2 is 0 and that one column or row remains.
             p.rgba.StretchRectFrom(&p.source, VoRect(0, 0, p.all.right / 2, p.all.bottom / 2), p.all, 1);
             return p.rgba;
         }},
        {"bilinear stretch",
         [](Pictures& p) -> const VoImage& {
             // At 1000 x 61 the source is columns 0-333 and rows 0-20, so 334 become 1000 and 21
             // become 61, which are not whole-number scales.
             p.rgba.StretchRectFrom(&p.source, VoRect(0, 0, p.all.right / 3, p.all.bottom / 3), p.all, 2);
             return p.rgba;
         }},
        {"stretched composite",
         [](Pictures& p) -> const VoImage& {
             p.rgba.CompositeStretchedRectFrom(&p.source, VoRect(0, 0, p.all.right / 2, p.all.bottom), p.all,
                                               1.0f, 1);
             return p.rgba;
         }},
        {"stretched composite, bilinear",
         [](Pictures& p) -> const VoImage& {
             // Here the rows are the stretched side, so neighbouring result rows draw on the same
             // source rows even across the edge of a band.
             p.rgba.CompositeStretchedRectFrom(&p.source, VoRect(0, 0, p.all.right, p.all.bottom / 2), p.all,
                                               0.5f, 2);
             return p.rgba;
         }},
        {"mask applied",
         [](Pictures& p) -> const VoImage& {
             p.rgba.ApplyMaskAt(&p.mask, p.all, p.all, 0);
             return p.rgba;
         }},
        {"mask added",
         [](Pictures& p) -> const VoImage& {
             // Pictures has a single mask, so the second is made here; its fixed seed keeps the
             // runs alike.
             VoTypedImageAlphaByte other(p.mask.GetWidth(), p.mask.GetHeight());
             Random(other, 9);
             p.mask.AddFrom(other);
             return p.mask;
         }},
        {"buffer import",
         [](Pictures& p) -> const VoImage& {
             // The lambda owns the exported buffer and frees it on return, before Bytes reads
             // rgba.
             std::unique_ptr<uint8_t[]> buffer = p.source.ExportBuffer32();
             p.rgba.ImportBuffer32(buffer.get(), 0);
             return p.rgba;
         }},
    };
    return ops;
}

TEST(ParallelImageOps, SameBytesAtEveryThreadCount) {
    for (const Size& size : kSizes)
        for (const Operation& op : Operations())
            ExpectSameBytesAtEveryThreadCount(
                op.name + " at " + std::to_string(size.w) + " x " + std::to_string(size.h), [&] {
                    // Built inside the callable because the operations change their pictures: each
                    // run must start from the same bytes. Bytes returns a vector of its own, so
                    // the result outlives them.
                    Pictures pictures(size);
                    return Bytes(op.run(pictures));
                });
}

// A source that is a view on the destination's own buffer is read in row order, as the plain loop reads
// it, so an overlapping move repeats rows the same way at every thread count.
TEST(ParallelImageOps, OverlappingCopyKeepsRowOrder) {
    ExpectSameBytesAtEveryThreadCount("composite from a view", [] {
        VoTypedImageRgbaBytes image(500, 90);
        Random(image, 11);
        // Declared after image, so it is released first, while the picture it looks at still
        // exists.
        VoSmartPtr<VoImage> view(image.CreateView());
        // Rows 0-80 are 81 rows, and with the offset of 9 they fit the height of 90 exactly. The
        // ranges 0-80 and 9-89 share 72 rows, so the order of reading and writing shows in the
        // bytes.
        image.CompositeRectFrom(view.Get(), VoRect(0, 0, 499, 80), VoPoint(0, 9), 1.0f);
        return Bytes(image);
    });
}

}  // namespace
