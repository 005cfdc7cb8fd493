// The soft-edge polygon fill runs its rows on all cores: the same bytes at any thread count, in every
// edge mode, blending and subtracting, over a picture larger than one band.
#include <gtest/gtest.h>

#include <cmath>

#include "image/core/VoTypedImage.h"
#include "render/polygon/PolygonFills.h"
#include "support/ParallelThreads.h"

namespace {

std::vector<uint8_t> Bytes(const VoImage& image) {
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            PxRgbaBytes p;
            image.GetPixelRgbaBytes(&p, x, y);
            out.insert(out.end(), {p.r, p.g, p.b, p.a});
        }
    return out;
}

TEST(PolygonFillThreads, SoftEdgeFillGivesTheSameBytesAtEveryThreadCount) {
    // A star of 10 points whose sides cross many rows at slants.
    std::vector<VoDPoint2d> star;
    for (int k = 0; k < 10; ++k) {
        const double r = (k % 2) ? 60.0 : 170.0, a = k * 3.14159265358979 / 5;
        star.emplace_back(200 + r * std::cos(a), 190 + r * std::sin(a));
    }
    for (uint8_t mode : {0, 1, 2})
        for (bool blend : {true, false})
            ExpectSameBytesAtEveryThreadCount("mode " + std::to_string(mode), [&] {
                VoTypedImageRgbaBytes image(400, 380);
                image.Fill(PxRgba64(0x8000, 0x4000, 0x2000, 0xffff));
                FillPolygonSoftEdge(image, star, PxRgba64(0xffff, 0xc000, 0x1000, 0xffff), 3.5f, mode, blend);
                return Bytes(image);
            });
}

}  // namespace
