/*
 * Turns and scales an 8 x 8 gradient in which red tells the column and green the row, so a result
 * pixel shows where it was sampled. One test pins the half-pixel offset of the sampling, the other
 * compares a run in place with a run into a second image.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"
#include "render/imagetransform/RotateScaleImage.h"

namespace {

VoSmartPtr<VoImage> Gradient() {
    VoSmartPtr<VoImage> image(new VoTypedImageRgba64(8, 8));
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            // The largest step is 7 * 8000 = 56000, which still fits 16 bits, so no two columns or
            // rows share a value.
            const PxRgba64 c(uint16_t(x * 8000), uint16_t(y * 8000), 1000, 65535);
            image->SetPixelRgba64(&c, x, y);
        }
    return image;
}

PxRgba64 At(const VoImage& image, int32_t x, int32_t y) {
    PxRgba64 c;
    image.GetPixelRgba64(&c, x, y);
    return c;
}

TEST(RotateScaleImage, IdentityShiftsByHalfAPixel) {
    VoSmartPtr<VoImage> source = Gradient(), dest(new VoTypedImageRgba64(8, 8));
    RotateScaleImage(*source, *dest, 4.0f, 4.0f, 1.0f, 0.0f);
    EXPECT_EQ(At(*dest, 0, 3), PxRgba64(0, 0, 0, 0)) << "first column samples -0.5";
    EXPECT_EQ(At(*dest, 3, 0), PxRgba64(0, 0, 0, 0)) << "first row samples -0.5";
    PxRgba64 expected;
    // Destination pixel (3, 4) reads the source at (2.5, 3.5), half a pixel less on both axes. The
    // first row and column would read at -0.5 and so come out empty.
    source->SampleBilinearRgba64(&expected, 2.5f, 3.5f);
    EXPECT_EQ(At(*dest, 3, 4), expected);
    EXPECT_NE(At(*dest, 7, 7).a, 0);
}

TEST(RotateScaleImage, InPlaceMatchesSeparateDestination) {
    VoSmartPtr<VoImage> source = Gradient(), dest(new VoTypedImageRgba64(8, 8)), same = Gradient();
    RotateScaleImage(*source, *dest, 3.5f, 4.0f, 0.8f, 0.6f);
    // Source and destination are one image here: a pass that read pixels it had already
    // overwritten would differ from the separate run.
    RotateScaleImage(*same, *same, 3.5f, 4.0f, 0.8f, 0.6f);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(At(*same, x, y), At(*dest, x, y)) << x << "," << y;
}

}  // namespace
