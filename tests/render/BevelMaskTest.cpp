// The distance ramp a shape's softening uses.
#include <gtest/gtest.h>

#include "image/core/VoTypedImage.h"
#include "image/pixels/PxAlphaByte.h"
#include "platform/VoSmartPtr.h"
#include "render/mask/BevelMask.h"

namespace {

uint8_t At(const VoImage& m, int32_t x, int32_t y) {
    PxAlphaByte p;
    m.GetPixelByte(&p, x, y);
    return p.value;
}

// A full mask, with an optional hole.
VoSmartPtr<VoImage> Full(int32_t w, int32_t h, int32_t holeX = -1, int32_t holeY = -1) {
    VoSmartPtr<VoImage> m(new VoTypedImageAlphaByte(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const PxAlphaByte v(x == holeX && y == holeY ? 0 : 255);
            m->SetPixelByte(&v, x, y);
        }
    return m;
}

TEST(BevelMaskGray8, RampsInwardFromTheOutline) {
    // 9 x 9 full, radius 4: the outline lies half a pixel beyond the border (beyond counts as below),
    // so along row 4 the distance from x = 0 .. 3 is 0.5 .. 3.5 pixels: 255 x d / 4 + 0.5, truncated:
    // 32, 96, 159, 223; the centre is 4.5 away: 255.
    VoSmartPtr<VoImage> full = Full(9, 9);
    VoImage& m = *full;
    BevelMaskGray8(m, m, 4.0f, 4.0f, 127);
    const uint8_t want[9] = {32, 96, 159, 223, 255, 223, 159, 96, 32};
    for (int32_t x = 0; x < 9; ++x)
        EXPECT_EQ(At(m, x, 4), want[x]) << x;
    // Zero stays zero; radii below 0.1 change nothing.
    VoSmartPtr<VoImage> same = Full(5, 5, 2, 2);
    BevelMaskGray8(*same, *same, 0.05f, 0.05f, 127);
    for (int32_t x = 0; x < 5; ++x)
        EXPECT_EQ(At(*same, x, 1), 255) << x;
    VoSmartPtr<VoImage> hole = Full(5, 5, 2, 2);
    BevelMaskGray8(*hole, *hole, 2.0f, 2.0f, 127);
    EXPECT_EQ(At(*hole, 2, 2), 0);
    EXPECT_EQ(At(*hole, 3, 2), 64) << "half a pixel from the hole, radius 2";
}

}  // namespace
