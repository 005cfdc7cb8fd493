// Tile lists: their bracket form, growth, and drawing one tile by its fit letters or a nine-slice frame
// from a skin file, against images worked out by hand.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "core/streaming/VoParserText.h"
#include "ui/skins/VoSkinTiles.h"

using namespace ui_test;

namespace {

const PxRgbaBytes kNone(0, 0, 0, 0);
// Frame pieces: corners A B C D (top-left, top-right, bottom-left, bottom-right), edges E F G H (top,
// bottom, left, right), the centre a 2 x 2 checker P Q / R S.
const PxRgbaBytes A = Rgba(200, 0, 0), B = Rgba(0, 200, 0), C = Rgba(0, 0, 200), D = Rgba(200, 200, 0);
const PxRgbaBytes E = Rgba(10, 20, 30), F = Rgba(40, 50, 60), G = Rgba(70, 80, 90), H = Rgba(100, 110, 120);
const PxRgbaBytes P = Rgba(1, 1, 1), Q = Rgba(2, 2, 2), R = Rgba(3, 3, 3), S = Rgba(4, 4, 4);

const char* kFrameSkin =
    "\r\n"
    "'CN01' \".\\Skin\\centre.png\" T T\r\n\tLayers{ } Trim(N) Color{ 255 255 255 0} N 85 { }\r\n"
    "'TP01' \".\\Skin\\top.png\" T T\r\n\tLayers{ } Trim(N) Color{ 255 255 255 0} N 85 { }\r\n"
    "'BT01' \".\\Skin\\bottom.png\" T T\r\n\tLayers{ } Trim(N) Color{ 255 255 255 0} N 85 { }\r\n"
    "'LF01' \".\\Skin\\left.png\" T T\r\n\tLayers{ } Trim(N) Color{ 255 255 255 0} N 85 { }\r\n"
    "'RT01' \".\\Skin\\right.png\" T T\r\n\tLayers{ } Trim(N) Color{ 255 255 255 0} N 85 { }\r\n"
    "'TL01' \".\\Skin\\tl.png\" L L\r\n\tLayers{ } Trim(N) Color{ 255 255 255 0} N 85 { }\r\n"
    "'TR01' \".\\Skin\\tr.png\" L L\r\n\tLayers{ } Trim(N) Color{ 255 255 255 0} N 85 { }\r\n"
    "'BL01' \".\\Skin\\bl.png\" L L\r\n\tLayers{ } Trim(N) Color{ 255 255 255 0} N 85 { }\r\n"
    "'BR01' \".\\Skin\\br.png\" L L\r\n\tLayers{ } Trim(N) Color{ 255 255 255 0} N 85 { }\r\n"
    "Done\r\nEND\r\n";

class SkinTiles : public UiFixture {
protected:
    void WriteFrame() {
        WritePng("Skin/tl.png", *Solid(3, 3, A));
        WritePng("Skin/tr.png", *Solid(3, 3, B));
        WritePng("Skin/bl.png", *Solid(3, 3, C));
        WritePng("Skin/br.png", *Solid(3, 3, D));
        WritePng("Skin/top.png", *Solid(1, 3, E));
        WritePng("Skin/bottom.png", *Solid(1, 3, F));
        WritePng("Skin/left.png", *Solid(3, 1, G));
        WritePng("Skin/right.png", *Solid(3, 1, H));
        VoSmartPtr<VoImage> centre = Solid(2, 2, P);
        centre->SetPixelRgbaBytes(&Q, 1, 0);
        centre->SetPixelRgbaBytes(&R, 0, 1);
        centre->SetPixelRgbaBytes(&S, 1, 1);
        WritePng("Skin/centre.png", *centre);
        LoadSkinFile("Skin/Frame.iqk", kFrameSkin);
    }
    // A centre and a top edge of the given files and fit letters.
    VoSkinTiles CentreAndTop(const char* centreFits, const char* topFits) {
        LoadSkinFile("Skin/Two.iqk", std::string("\r\n'CN01' \".\\Skin\\centre.png\" ") + centreFits +
                                         "\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                                         "'TP01' \".\\Skin\\top.png\" " +
                                         topFits +
                                         "\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\nDone\r\n");
        VoSkinTiles tiles;
        tiles.PushBack(VoSkinMember(FourCC("CN01")));
        tiles.PushBack(VoSkinMember(FourCC("TP01")));
        return tiles;
    }
    static VoSkinTiles Frame() {
        VoSkinTiles tiles;
        for (const char* id : {"CN01", "TP01", "BT01", "LF01", "RT01", "TL01", "TR01", "BL01", "BR01"})
            tiles.PushBack(VoSkinMember(Id(id)));
        return tiles;
    }
};

// The frame drawn into a W x 12 area with 3-pixel borders: what pixel (x, y) of the area shows.
PxRgbaBytes FramePixel(int32_t W, int32_t x, int32_t y) {
    const int32_t X2 = W - 3, Y2 = 9;
    const bool left = x < 3, right = x >= X2, top = y < 3, bottom = y >= Y2;
    if (W < 6) {
        // Narrower than both borders: the right-hand column starts at X2 = W - 3 over the left one.
        const bool r = x >= X2;
        return top ? (r ? B : A) : bottom ? (r ? D : C) : (r ? H : G);
    }
    if (top) return left ? A : right ? B : E;
    if (bottom) return left ? C : right ? D : F;
    if (left) return G;
    if (right) return H;
    const bool odd = (x - 3) % 2, low = (y - 3) % 2;
    return low ? (odd ? S : R) : (odd ? Q : P);
}

}  // namespace

TEST_F(SkinTiles, NineSliceFramesMatchTheHandWorkedImage) {
    WriteFrame();
    for (int32_t W : {20, 8, 5}) {
        SCOPED_TRACE(W);
        // The area sits at (2, 1) of a larger target; nothing outside it changes.
        VoTypedImageRgbaBytes target(W + 4, 14);
        const VoRect area(2, 1, 2 + W - 1, 12);
        VoSkinTiles tiles = Frame();
        tiles.Draw(&target, &area, 1.0f, VoSkinTiles::kCopy, nullptr);
        for (int32_t y = 0; y < 14; ++y)
            for (int32_t x = 0; x < W + 4; ++x) {
                const bool inside = area.Contains(VoPoint(x, y));
                const PxRgbaBytes want = inside ? FramePixel(W, x - 2, y - 1) : kNone;
                ASSERT_EQ(At(target, x, y), want) << "at " << x << "," << y;
            }
    }
}

TEST_F(SkinTiles, FramesDrawOnlyInsideTheClip) {
    WriteFrame();
    VoTypedImageRgbaBytes target(20, 12);
    const VoRect clip(0, 0, 9, 5);
    VoSkinTiles tiles = Frame();
    tiles.Draw(&target, nullptr, 1.0f, VoSkinTiles::kCopy, &clip);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 20; ++x)
            ASSERT_EQ(At(target, x, y), clip.Contains(VoPoint(x, y)) ? FramePixel(20, x, y) : kNone)
                << x << "," << y;
    // An area the clip does not reach draws nothing at all.
    VoTypedImageRgbaBytes untouched(20, 12);
    const VoRect area(12, 7, 19, 11);
    tiles.Draw(&untouched, &area, 1.0f, VoSkinTiles::kCopy, &clip);
    EXPECT_EQ(At(untouched, 15, 9), kNone);
}

TEST_F(SkinTiles, EachFitLetterPlacesOneTileOnItsAxis) {
    // A 3 x 3 tile whose pixel (x, y) is (10 + x, 20 + y, 0), drawn with the same letter on both axes into
    // the 8 x 8 area at (1, 1) of a 10 x 10 target. Per letter: the tile column (or row) that each target
    // column (or row) 0..9 shows, -1 where nothing is drawn.
    WritePng("Skin/grid.png",
             [] {
                 VoSmartPtr<VoImage> g(new VoTypedImageRgbaBytes(3, 3));
                 for (int32_t y = 0; y < 3; ++y)
                     for (int32_t x = 0; x < 3; ++x) {
                         const PxRgbaBytes p(uint8_t(10 + x), uint8_t(20 + y), 0, 255);
                         g->SetPixelRgbaBytes(&p, x, y);
                     }
                 return g;
             }()
                 .
                 operator*());
    const struct {
        char letter;
        int axis[10];
    } cases[] = {
        {'L', {-1, 0, 1, 2, -1, -1, -1, -1, -1, -1}},
        {'P', {-1, 0, 1, 2, -1, -1, -1, -1, -1, -1}},
        {'C', {-1, -1, -1, 0, 1, 2, -1, -1, -1, -1}},  // (8 - 3) / 2 = 2 into the area
        {'R', {-1, -1, -1, -1, -1, -1, 0, 1, 2, -1}},
        {'B', {-1, -1, -1, -1, -1, -1, 0, 1, 2, -1}},
        {'T', {-1, 0, 1, 2, 0, 1, 2, 0, 1, -1}},  // the third copy cut at the area's end
        {'M', {-1, 0, 1, 2, 2, 1, 0, 0, 1, -1}},  // every second copy mirrored
        {'E', {0, 1, 2, 0, 1, 2, 0, 1, 2, 0}},    // over the whole target, from its start
        // Any other letter stretches, nearest, first and last pixels to the ends: i x 2 / 7.
        {'S', {-1, 0, 0, 0, 0, 1, 1, 1, 2, -1}},
        {'\0', {-1, 0, 0, 0, 0, 1, 1, 1, 2, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        std::string body = "\r\n'GRID' \".\\Skin\\grid.png\" ";
        body += c.letter ? std::string(1, c.letter) : std::string("0");
        body += " ";
        body += c.letter ? std::string(1, c.letter) : std::string("0");
        body += "\r\n\tLayers{ } Trim(N) Color{ 255 255 255 0} N 85 { }\r\nDone\r\nEND\r\n";
        VoSkin::Global()->Entries().clear();
        LoadSkinFile("Skin/Grid.iqk", body);
        VoTypedImageRgbaBytes target(10, 10);
        const VoRect area(1, 1, 8, 8);
        VoSkinTiles::ConstructWithID(FourCC("GRID")).Draw(&target, &area, 1.0f, VoSkinTiles::kCopy, nullptr);
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 10; ++x) {
                const int sx = c.axis[x], sy = c.axis[y];
                const PxRgbaBytes want =
                    sx < 0 || sy < 0 ? kNone : Rgba(uint8_t(10 + sx), uint8_t(20 + sy), 0);
                ASSERT_EQ(At(target, x, y), want) << x << "," << y;
            }
    }
}

TEST_F(SkinTiles, OneTileWithAColourAndNoImageFillsTheClippedArea) {
    LoadSkinFile(
        "Skin/Fill.iqk",
        "\r\nFILL \"\" S S\r\n\tLayers{ } Trim(N) Color{ 40 80 120 255} N 85 { }\r\nDone\r\nEND\r\n");
    VoTypedImageRgbaBytes target(10, 10);
    const VoRect area(2, 2, 7, 7), clip(0, 0, 4, 9);
    VoSkinTiles::ConstructWithID(FourCC("FILL")).Draw(&target, &area, 1.0f, VoSkinTiles::kCopy, &clip);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const bool in = x >= 2 && x <= 4 && y >= 2 && y <= 7;
            ASSERT_EQ(At(target, x, y), in ? Rgba(40, 80, 120) : kNone) << x << "," << y;
        }
}

TEST_F(SkinTiles, TwoTilesDrawTheTopEdgeAndTheCentreBelowIt) {
    WritePng("Skin/top.png", *Solid(1, 2, E));
    WritePng("Skin/centre.png", *Solid(1, 1, P));
    VoTypedImageRgbaBytes target(4, 5);
    CentreAndTop("S S", "S S").Draw(&target, nullptr, 1.0f, VoSkinTiles::kCopy, nullptr);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 4; ++x)
            ASSERT_EQ(At(target, x, y), y < 2 ? E : P) << x << "," << y;
}

TEST_F(SkinTiles, ACentreSpreadOverTheTargetMakesTheFrameBlendOverIt) {
    WritePng("Skin/centre.png", *Solid(1, 1, Rgba(0, 0, 200)));
    WritePng("Skin/top.png", *Solid(1, 1, Rgba(200, 0, 0, 128)));
    VoTypedImageRgbaBytes target(4, 4);
    CentreAndTop("E E", "S S").Draw(&target, nullptr, 1.0f, VoSkinTiles::kCopy, nullptr);
    // The half-transparent top edge lies over the blue of the centre instead of replacing it.
    const PxRgbaBytes top = At(target, 1, 0);
    EXPECT_GT(top.r, 90);
    EXPECT_GT(top.b, 90);
    EXPECT_EQ(top.a, 255);
    EXPECT_EQ(At(target, 1, 2), Rgba(0, 0, 200));
}

TEST(SkinTileList, BracketFormsReadAsDocumented) {
    auto ids = [](const VoSkinTiles& t) {
        std::vector<VoID> out;
        for (const VoSkinMember& m : t.Members())
            out.push_back(m.GetTileID());
        return out;
    };
    const VoID wxyz = FourCC("wxyz"), abcd = FourCC("abcd"), efgh = FourCC("efgh");
    const struct {
        std::vector<VoID> before;
        const char* text;
        std::vector<VoID> after;
    } cases[] = {
        {{wxyz}, "Skin{ '' abcd}", {wxyz, abcd}},  // a leading 0 keeps the current first tile
        {{wxyz}, "Skin{ abcd ''}", {abcd}},        // a trailing 0 is dropped
        {{wxyz, abcd}, "Skin{ }", {wxyz, abcd}},   // an empty pair keeps the list
        {{wxyz, abcd}, "Skin{}", {wxyz, abcd}},
        {{}, "Skin{ '' abcd}", {0, abcd}},      // nothing to keep: the 0 stays
        {{wxyz, abcd}, "Skin{ efgh}", {efgh}},  // the first id replaces the whole list
        {{}, "Skin{ abcd efgh wxyz}", {abcd, efgh, wxyz}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        VoSkinTiles tiles;
        for (VoID id : c.before)
            tiles.PushBack(VoSkinMember(id));
        VoMemoryStream stream(reinterpret_cast<uint8_t*>(const_cast<char*>(c.text)),
                              static_cast<uint32_t>(strlen(c.text)), false);
        stream.Open();
        UseTextEncoding(stream);
        tiles.ReadFrom(stream, "Skin");
        EXPECT_EQ(ids(tiles), c.after);
        for (const VoSkinMember& m : tiles.Members())
            EXPECT_FALSE(m.IsResolved());
    }
}

TEST(SkinTileList, WrittenListsReadBack) {
    VoSkinTiles tiles;
    for (const char* id : {"abcd", "T001", "9427", "wxyz"})
        tiles.PushBack(VoSkinMember(Id(id)));
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    tiles.WriteTo(stream, "Skin");
    stream.SetPosition(0);
    VoSkinTiles back = VoSkinTiles::ConstructWithID(FourCC("old "));
    back.ReadFrom(stream, "Skin");
    ASSERT_EQ(back.Size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(back[i].GetTileID(), tiles[i].GetTileID());
}

TEST(SkinTileList, AtGrowsWithEmptyReferences) {
    VoSkinTiles tiles;
    tiles.PushBack(VoSkinMember(FourCC("abcd")));
    tiles.PushBack(VoSkinMember(FourCC("efgh")));
    tiles.At(5).SetTileID(FourCC("wxyz"));
    ASSERT_EQ(tiles.Size(), 6u);
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(tiles[i].GetTileID(), 0u);
        EXPECT_EQ(tiles[i].CachedColor(), VoSkinMember::kDefaultColor);
    }
    EXPECT_EQ(tiles[1].GetTileID(), FourCC("efgh"));
}

TEST(SkinTileList, NothingIsDrawnWithoutTilesOrTarget) {
    VoTypedImageRgbaBytes target(4, 4);
    VoSkinTiles().Draw(&target, nullptr, 1.0f, VoSkinTiles::kCopy, nullptr);
    VoSkinTiles::ConstructWithID(FourCC("none")).Draw(nullptr, nullptr, 1.0f, VoSkinTiles::kCopy, nullptr);
    EXPECT_EQ(At(target, 0, 0), kNone);
}
