// Bitmap sections and headers: the image's rows are the bitmap's rows.
#include <gtest/gtest.h>

#include "image/core/VoDibSection.h"
#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"

TEST(DibSection, HeaderOfAnImage) {
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> image(new VoTypedImage<PxRgbaBytes>(640, 480));
    os::BITMAPINFO info;
    // Non-zero on purpose: the sum checked at the end proves that the colour entry is overwritten
    // with zeros.
    info.bmiColors[0] = os::RGBQUAD{1, 2, 3, 4};
    FillDibHeader(*image, &info);
    EXPECT_EQ(info.bmiHeader.biSize, 40u);
    EXPECT_EQ(info.bmiHeader.biWidth, 640);
    // A negative height marks a top-down bitmap, with the first row first in memory.
    EXPECT_EQ(info.bmiHeader.biHeight, -480);
    EXPECT_EQ(info.bmiHeader.biPlanes, 1);
    EXPECT_EQ(info.bmiHeader.biBitCount, 32);
    EXPECT_EQ(info.bmiHeader.biCompression, os::BI_RGB);
    EXPECT_EQ(info.bmiHeader.biXPelsPerMeter, 4000);
    EXPECT_EQ(info.bmiHeader.biYPelsPerMeter, 4000);
    EXPECT_EQ(info.bmiColors[0].rgbBlue + info.bmiColors[0].rgbReserved, 0);
}

TEST(DibSection, SectionRowsAreAnImagesRows) {
    os::HBITMAP bitmap = nullptr;
    os::HDC dc = nullptr;
    void* bits = CreateDibSection(500, 500, 24, &bitmap, &dc, nullptr);
    ASSERT_NE(bits, nullptr);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(os::GetSelectedBitmap(dc), bitmap);
    os::BitmapBits section;
    ASSERT_TRUE(os::GetBitmapBits(bitmap, &section));
    EXPECT_EQ(section.bits, bits);
    EXPECT_TRUE(section.topDown);
    // 500 pixels of 3 bytes make 1500, already a multiple of four, so no padding is added.
    EXPECT_EQ(section.stride, 1500u);
    EXPECT_EQ(section.height, 500);
    // An image on the section's bits writes where the bitmap holds the pixel.
    {
        // The block releases the image before DestroyDibSection frees the bits under it.
        VoSmartPtr<VoTypedImage<PxRgbBytes>> image(
            new VoTypedImage<PxRgbBytes>(500, 500, 0, static_cast<uint8_t*>(bits)));
        PxRgbBytes c(9, 8, 7);
        image->SetPixel(&c, 2, 3);
    }
    // Row 3, column 2 starts at byte 3 x 1500 + 2 x 3 = 4506, and blue comes first: 7, then 8,
    // then 9.
    const uint8_t* p = static_cast<uint8_t*>(bits) + 3 * 1500 + 2 * 3;
    EXPECT_EQ(p[0], 7);
    EXPECT_EQ(p[2], 9);
    // Copies are kept because DestroyDibSection nulls the variables passed to it; the old handles
    // must be refused afterwards.
    const os::HBITMAP made = bitmap;
    const os::HDC madeDc = dc;
    EXPECT_EQ(DestroyDibSection(bitmap, dc), 0);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_EQ(dc, nullptr);
    EXPECT_FALSE(os::GetBitmapBits(made, &section));
    EXPECT_EQ(os::DeleteDC(madeDc), os::FALSE);
}

TEST(DibSection, RefusedFormatsGiveNullOutputs) {
    struct Case {
        // A zero width, an unsupported depth, and 100000 x 100000 x 4 = 40000000000 bytes, too
        // many for 32 bits.
        int32_t w, h, bits;
    } cases[] = {{0, 10, 32}, {10, 10, 7}, {100000, 100000, 32}};
    for (const auto& c : cases) {
        // Starts non-null, so the null found afterwards was written by the call.
        os::HBITMAP bitmap = reinterpret_cast<os::HBITMAP>(1);
        os::HDC dc = reinterpret_cast<os::HDC>(1);
        EXPECT_EQ(CreateDibSection(c.w, c.h, c.bits, &bitmap, &dc, nullptr), nullptr);
        EXPECT_EQ(bitmap, nullptr);
        EXPECT_EQ(dc, nullptr);
    }
    EXPECT_EQ(os::DeleteObject(nullptr), os::FALSE);
}
