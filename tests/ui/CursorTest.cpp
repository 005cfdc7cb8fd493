// Cursors from skin tiles: the masks and hot spot the platform receives, the size rules, the built-in
// cross and the remembered previous cursor.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "os/DisplayInput.h"
#include "os/Input.h"
#include "ui/cursors/VoSkinCursorBuilder.h"

using namespace ui_test;

namespace {

struct Record {
    uintptr_t standard = 0;
    int hotX = 0, hotY = 0, width = 0, height = 0;
    std::vector<uint8_t> andMask, xorMask;
    bool Bit(const std::vector<uint8_t>& m, int x, int y) const {
        const int row = (width + 15) / 16 * 2;
        return (m[static_cast<size_t>(y * row + x / 8)] >> (7 - x % 8)) & 1;
    }
};

Record Describe(os::HCURSOR cursor) {
    Record r;
    EXPECT_TRUE(
        os::cursors::Describe(cursor, r.standard, r.hotX, r.hotY, r.width, r.height, r.andMask, r.xorMask));
    return r;
}

class Cursors : public UiFixture {
protected:
    // A skin of one cursor tile 'CURT' from the image.
    void SkinWith(const VoImage& tile) {
        WritePng("Skin/cursor.png", tile);
        LoadSkinFile(
            "Skin/C.iqk",
            "\r\nCURT \".\\Skin\\cursor.png\" L L\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
            "Done\r\n");
    }
};

}  // namespace

TEST_F(Cursors, ASmallTileBecomesA32PixelCursorByTheColourCode) {
    VoSmartPtr<VoImage> tile = Solid(16, 16, Rgba(0, 0, 0, 0));
    const struct {
        int x, y;
        PxRgbaBytes colour;
    } pixels[] = {
        {1, 0, Rgba(0, 255, 0)},           // inverts
        {2, 0, Rgba(255, 0, 0)},           // white
        {3, 0, Rgba(0, 0, 0)},             // black
        {4, 0, Rgba(255, 255, 255, 100)},  // transparent: alpha below 127
        {3, 4, Rgba(0, 0, 255)},           // black, and the hot spot
        {9, 9, Rgba(0, 0, 200)},           // a later blue pixel is not the hot spot
    };
    for (const auto& p : pixels)
        tile->SetPixelRgbaBytes(&p.colour, p.x, p.y);
    SkinWith(*tile);
    VoCursor cursor("Cursor", FourCC("CURT"));
    cursor.Apply();
    const Record r = Describe(os::GetCursor());
    EXPECT_EQ(r.width, 32);
    EXPECT_EQ(r.height, 32);
    EXPECT_EQ(r.hotX, 3);
    EXPECT_EQ(r.hotY, 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool a = true, o = false;
            if (y == 0 && x == 1) o = true;
            if (y == 0 && x == 2) a = false, o = true;
            if ((y == 0 && x == 3) || (x == 3 && y == 4) || (x == 9 && y == 9)) a = false;
            ASSERT_EQ(r.Bit(r.andMask, x, y), a) << x << "," << y;
            ASSERT_EQ(r.Bit(r.xorMask, x, y), o) << x << "," << y;
        }
    // The skin's own image was enlarged, the new area transparent.
    VoSmartPtr<VoImage> shared = Skin().Find(FourCC("CURT"))->GetImage();
    EXPECT_EQ(shared->GetWidth(), 32);
    EXPECT_EQ(At(*shared, 20, 20).a, 0);
}

TEST_F(Cursors, LargeTilesAreScaledToTheLargestCursor) {
    SkinWith(*Solid(200, 200, Rgba(0, 0, 0)));
    for (int32_t limit : {0, 32}) {
        SCOPED_TRACE(limit);
        SetMaxCursorSizeOverride(limit);
        Skin().DropImages();
        VoCursor cursor("Cursor", FourCC("CURT"));
        cursor.Apply();
        const Record r = Describe(os::GetCursor());
        EXPECT_EQ(r.width, limit ? 32 : 128);
        EXPECT_EQ(r.height, limit ? 32 : 128);
        EXPECT_EQ(r.hotX, 100);  // no blue pixel: the centre of the tile as it was
        SetArrowCursor();
    }
    SetMaxCursorSizeOverride(0);
}

TEST_F(Cursors, WithoutATileTheCrossIsShown) {
    VoCursor cursor("Cursor", FourCC("HAIR"));
    EXPECT_FALSE(cursor.Load(0));  // no skin at all
    cursor.Apply();
    const Record r = Describe(os::GetCursor());
    EXPECT_EQ(r.width, 128);
    EXPECT_EQ(r.height, 128);
    EXPECT_EQ(r.hotX, 5);
    EXPECT_EQ(r.hotY, 5);
    EXPECT_FALSE(r.Bit(r.andMask, 0, 0));  // the black stroke from (0, 0)
    EXPECT_TRUE(r.Bit(r.andMask, 127, 0));
    EXPECT_TRUE(r.Bit(r.xorMask, 30, 0));  // the inverting stroke from (30, 0)
    EXPECT_FALSE(r.Bit(r.xorMask, 0, 0));
    EXPECT_FALSE(cursor.GetImage());
}

TEST_F(Cursors, AMissingTileKeepsTheImageAndAnEmptyIdLooksNothingUp) {
    VoSmartPtr<VoImage> tile = Solid(32, 32, Rgba(255, 0, 0));
    SkinWith(*tile);
    VoCursor cursor("Cursor", FourCC("CURT"));
    ASSERT_TRUE(cursor.GetImage());
    VoImage* image = cursor.GetImage();
    EXPECT_FALSE(cursor.Load(FourCC("none")));
    EXPECT_EQ(cursor.GetImage(), image);
    EXPECT_TRUE(cursor.NeedsRebuild());
    cursor.SetID(0);
    EXPECT_TRUE(cursor.IsFetched());
    EXPECT_EQ(cursor.GetID(), 0u);
}

TEST_F(Cursors, ApplyingTwiceRemembersTheCursorBeforeTheFirst) {
    SkinWith(*Solid(32, 32, Rgba(255, 0, 0)));
    SetArrowCursor();
    const os::HCURSOR arrow = os::GetCursor();
    VoCursor cursor("Cursor", FourCC("CURT"));
    cursor.Apply();
    const os::HCURSOR own = VoSkinCursorBuilder::HandleOf(cursor);
    EXPECT_EQ(os::GetCursor(), own);
    cursor.Apply();
    EXPECT_EQ(VoSkinCursorBuilder::HandleOf(cursor), own);  // built once
    EXPECT_EQ(VoSkinCursorBuilder::PreviousOf(cursor), arrow);
    cursor.RestorePrevious();
    EXPECT_EQ(os::GetCursor(), arrow);
    // A new image rebuilds the platform cursor, still remembering the arrow.
    cursor.SetImage(Solid(32, 32, Rgba(0, 0, 0)).Get());
    cursor.Apply();
    EXPECT_NE(VoSkinCursorBuilder::HandleOf(cursor), own);
    EXPECT_EQ(VoSkinCursorBuilder::PreviousOf(cursor), arrow);
    SetArrowCursor();
}
