// The raster primitives give the same bytes at every thread count, on sizes that leave a shorter last
// band, one column, one row.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RenderTestImages.h"
#include "core/parallel/VoParallel.h"
#include "render/blend/BlendModes.h"
#include "render/blur/BoxBlur.h"
#include "render/imagetransform/RotateScaleImage.h"
#include "render/mask/ChiselMask.h"
#include "render/mask/RetractMask.h"
#include "render/mask/SpreadMask.h"
#include "render/mask/VoBevelCallback.h"
#include "render/noise/VoNoiseGenerator.h"
#include "support/ParallelThreads.h"

namespace {

struct Size {
    int32_t w, h;
};
// 1000 x 61 runs in bands of 17 rows (and 269 columns), 333 x 203 in bands of 50, 1 x 40001 in bands of
// 16384.
constexpr Size kSizes[] = {{1000, 61}, {333, 203}, {1, 40001}, {40001, 1}};

// Flattens the image row by row into r, g, b and a bytes read through GetRgba, so that a mask and
// a colour picture are compared in the same form.
std::vector<uint8_t> Bytes(const VoImage& image) {
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            PxRgbaBytes p = GetRgba(image, x, y);
            out.insert(out.end(), {p.r, p.g, p.b, p.a});
        }
    return out;
}

// Soft-edged stripes and a few random levels: edges for the chisel, greys for the spread.
void Stripes(VoImage& mask, uint32_t seed) {
    // The generator starts again from the seed on each call, so a size gives the same pattern
    // every time, provided FillBytes visits the pixels in a fixed order.
    std::mt19937 rng(seed);
    FillBytes(mask, [&](int32_t x, int32_t y) {
        // The level is 0, 127 or 254: at x = 7, y = 5 the sum is 1 + 1 = 2, which gives 254.
        const int32_t v = ((x / 7 + y / 5) % 3) * 127;
        // About one pixel in 13 takes a random level instead. The second draw happens only on a
        // hit, so the sequence depends on the order of the visits.
        return uint8_t(rng() % 13 == 0 ? rng() % 256 : v);
    });
}

// The inputs and targets of one run. Several operations overwrite picture or mask, so a set that
// has been used can't serve for a second run.
struct Pictures {
    VoTypedImageRgbaBytes picture, light, out;
    VoTypedImageAlphaByte mask, maskOut;
    explicit Pictures(Size s)
        : picture(s.w, s.h), light(s.w, s.h), out(s.w, s.h), mask(s.w, s.h), maskOut(s.w, s.h) {
        // Only the three inputs are filled. out and maskOut keep what their constructors give
        // them, and an operation that covers just an area leaves that in the result.
        RandomRgba(picture, 1);
        RandomRgba(light, 2);
        Stripes(mask, 3);
    }
};

struct Operation {
    std::string name;
    // Returns the image that holds the result. It is a member of the argument, so the reference is
    // good only while that Pictures object lives.
    std::function<const VoImage&(Pictures&)> run;
};

const std::vector<Operation>& Operations() {
    // Static, so that the lambdas can use the curve without a capture and it outlives this
    // function, as the table does.
    static const VoBevelCCurve curve;
    static const std::vector<Operation> ops = {
        {"box blur",
         [](Pictures& p) -> const VoImage& {
             BoxBlurRgba8(&p.picture, &p.out, 3);
             return p.out;
         }},
        {"box blur in place, wide",
         [](Pictures& p) -> const VoImage& {
             // Source and destination are one image here, so a band that read rows already blurred
             // by another band would make the bytes depend on timing.
             BoxBlurRgba8(&p.picture, &p.picture, 40);
             return p.picture;
         }},
        {"mask box blur",
         [](Pictures& p) -> const VoImage& {
             BoxBlurGray8(&p.mask, 5);
             return p.mask;
         }},
        {"retract",
         [](Pictures& p) -> const VoImage& {
             RetractMaskGray8(&p.mask, &p.maskOut, 4, false);
             return p.maskOut;
         }},
        {"retract grown, in place",
         [](Pictures& p) -> const VoImage& {
             RetractMaskGray8(&p.mask, &p.mask, 9, true);
             return p.mask;
         }},
        {"chisel",
         [](Pictures& p) -> const VoImage& {
             ChiselMaskFastAlpha(&p.mask, 6, 3, 127);
             return p.mask;
         }},
        {"spread",
         [](Pictures& p) -> const VoImage& {
             SpreadMaskGray8(&p.mask, 6, 6, true, &curve, 1);
             return p.mask;
         }},
        {"spread inward",
         [](Pictures& p) -> const VoImage& {
             SpreadMaskGray8(&p.mask, 3, 9, false, &curve, 20);
             return p.mask;
         }},
        {"overlay",
         [](Pictures& p) -> const VoImage& {
             Overlay(&p.picture, &p.light, &p.picture);
             return p.picture;
         }},
        {"contrast blend",
         [](Pictures& p) -> const VoImage& {
             ContrastBlend(&p.picture, &p.picture, &p.light);
             return p.picture;
         }},
        {"overlay by base, in an area",
         [](Pictures& p) -> const VoImage& {
             // The 700 is more than the 333 x 203 picture has in either direction, so the call
             // also has to cope with an area that reaches outside the picture.
             VoRect area(0, 3, 700, 150);
             OverlayByBase(&p.out, &p.picture, &p.light, &area);
             return p.out;
         }},
        {"brighten blend",
         [](Pictures& p) -> const VoImage& {
             BrightenBlend(&p.out, &p.picture, &p.light);
             return p.out;
         }},
        {"rotate and scale", [](Pictures& p) -> const VoImage& {
             RotateScaleImage(p.picture, p.out, 20.5f, 7.0f, 0.8f, 0.6f);
             return p.out;
         }},
        {"value noise",
         [](Pictures& p) -> const VoImage& {
             VoNoiseGenerator noise(77);
             noise.SetOctaves(6);
             const int32_t w = p.mask.GetWidth();
             // The bands are half-open row ranges and write only their own rows. They share one
             // generator and call Fractal at the same time, so the value must depend on x and y
             // alone for the bytes to match.
             ParallelRows(0, p.mask.GetHeight(), w, [&](int32_t y0, int32_t y1) {
                 for (int32_t y = y0; y < y1; ++y)
                     for (int32_t x = 0; x < w; ++x)
                         SetByte(p.mask, x, y, uint8_t(255.0f * noise.Fractal(x * 0.37f, y * 0.37f)));
             });
             return p.mask;
         }},
    };
    return ops;
}

// Four sizes times fourteen operations give 56 comparisons; the label names the operation and the
// size that failed.
TEST(ParallelRender, SameBytesAndStepsAtEveryThreadCount) {
    for (const Size& size : kSizes)
        for (const Operation& op : Operations())
            ExpectSameBytesAtEveryThreadCount(
                op.name + " at " + std::to_string(size.w) + " x " + std::to_string(size.h), [&] {
                    // Made inside the lambda, because each run needs unspoilt inputs: an in-place
                    // operation would otherwise start from the previous run's output.
                    Pictures pictures(size);
                    ProgressSpy spy;
                    std::vector<uint8_t> bytes = Bytes(op.run(pictures));
                    // Appends the low 16 bits of the step count, low byte first: 300 steps add 44
                    // and then 1.
                    bytes.push_back(static_cast<uint8_t>(spy.steps));  // the steps count too
                    bytes.push_back(static_cast<uint8_t>(spy.steps >> 8));
                    return bytes;
                });
}

// Thrown by the calling thread's check half-way through: the render stops, and no band is still being
// worked on when the exception arrives.
TEST(ParallelRender, AbortHalfWayThroughABlur) {
    ScopedParallelThreads use(7);
    VoTypedImageRgbaBytes src(1000, 300), dst(1000, 300);
    RandomRgba(src, 5);
    ProgressSpy spy(10);  // within the first band the calling thread runs
    EXPECT_THROW(BoxBlurRgba8(&src, &dst, 2), VoAbort);
    // Taken straight after the throw and compared again after the pause. A worker still running
    // would have the 30 ms to change dst in between.
    const std::vector<uint8_t> afterAbort = Bytes(dst);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(Bytes(dst), afterAbort);  // nothing wrote on after the abort
    // Counts the rows where alpha is 0 at both columns 500 and 501. This relies on a new image
    // starting at alpha 0; asking for two neighbours makes it less likely that a blurred row is
    // counted by chance.
    int32_t untouched = 0;
    for (int32_t y = 0; y < 300; ++y)
        untouched += GetRgba(dst, 500, y).a == 0 && GetRgba(dst, 501, y).a == 0;
    EXPECT_GT(untouched, 0);  // the rest of the interrupted band at least
}

}  // namespace
