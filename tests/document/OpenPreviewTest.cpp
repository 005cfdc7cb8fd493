// The open dialog's preview: which files get one, the fit of the picture into the area, and the four
// texts, seen through the scripted dialog's selection of a file.
#include <gtest/gtest.h>

#include <string>

#include "core/init/ModuleInit.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/dialogs/VoOpenDialog.h"
#include "document/dialogs/VoOpenPreview.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "os/CommonDialogs.h"
#include "os/testing_dialogs.h"
#include "os/testing_files.h"

namespace {

TEST(OpenPreview, FitsThePictureKeepingItsProportions) {
    struct Case {
        VoRect area;
        int32_t w, h;
        VoRect placed;
    };
    // Right and bottom are the edges just past the picture: 25 rows from 37 end at 62. The third
    // case has an area that does not start at 0, and its offset must be kept.
    const Case cases[] = {
        // (100 - 25) / 2 = 37: moved down by half the height it lost, truncated.
        {{0, 0, 100, 100}, 400, 100, {0, 37, 100, 62}},
        // Tall: 100 * 50 / 200 = 25 wide, moved right by 37.
        {{0, 0, 100, 100}, 50, 200, {37, 0, 62, 100}},
        {{10, 20, 170, 180}, 160, 160, {10, 20, 170, 180}},
        // 160 * 3 / 7 = 68 high, (160 - 68) / 2 = 46 down.
        {{0, 0, 160, 160}, 7, 3, {0, 46, 160, 114}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const VoRect r = FitPreviewRect(c.area, c.w, c.h);
        EXPECT_EQ(r.left, c.placed.left);
        EXPECT_EQ(r.top, c.placed.top);
        EXPECT_EQ(r.right, c.placed.right);
        EXPECT_EQ(r.bottom, c.placed.bottom);
    }
}

TEST(OpenPreview, KindsAndTexts) {
    struct KindCase {
        const char* path;
        const char* kind;
    };
    // The extension is compared without regard to case and answered in capitals. Longer spellings
    // such as jpeg and tiff are not taken, and a dot in a folder name must not be mistaken for the
    // start of an extension.
    for (const KindCase& c :
         {KindCase{"C:\\a\\photo.jpg", "JPG"}, KindCase{"photo.Tif", "TIF"}, KindCase{"photo.jpeg", ""},
          KindCase{"photo.tiff", ""}, KindCase{"p.PSD", "PSD"}, KindCase{"C:\\dir.png\\file", ""},
          KindCase{"noextension", ""}, KindCase{"x.gif", ""}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PreviewKind(c.path), c.kind);
    }
    struct ColourCase {
        int32_t bits;
        const char* text;
    };
    // Up to 16 bits the number is two to the power of the depth. A depth without a text of its
    // own, such as 32 or 0, gives an empty string.
    for (const ColourCase& c : {ColourCase{1, "Colors: 2 (monocromatic)"}, ColourCase{4, "Colors: 16"},
                                ColourCase{8, "Colors: 256"}, ColourCase{16, "Colors: 65,536"},
                                ColourCase{24, "Colors: 16 millions"}, ColourCase{32, ""}, ColourCase{0, ""}})
        EXPECT_EQ(PreviewColorsText(c.bits), c.text) << c.bits;
    // Sizes are whole units of 1024 bytes, rounded down: 1023 gives 0, and 5 x 1024 + 1023 = 6143
    // still gives 5.
    EXPECT_EQ(PreviewSizeText(1023), "Size: 0 Kb");
    EXPECT_EQ(PreviewSizeText(1024), "Size: 1 Kb");
    EXPECT_EQ(PreviewSizeText(5 * 1024 + 1023), "Size: 5 Kb");
}

class OpenPreviewDialog : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        os::testing::ClearDialogs();
        // The function returns a reference to a switch shared by the process, so assigning to the
        // call sets it. TearDown turns it on again for the tests that follow the one that turns it
        // off.
        OpenPreviewEnabled() = true;
    }
    void TearDown() override {
        os::testing::ClearDialogs();
        os::testing::SetScriptedPreviewArea(160, 160);
        OpenPreviewEnabled() = true;
    }
    // A w x h PNG of one colour, padded with zero bytes to `size` bytes when given.
    std::string Png(const std::string& name, int32_t w, int32_t h, size_t size = 0) {
        VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(w, h));
        // The channels have 16 bits here, and multiplying by 257 widens an 8-bit value exactly:
        // 255 becomes 65535, and 200 becomes 51400, whose high byte is 200 again.
        picture->Fill(PxRgba64(200 * 257, 100 * 257, 50 * 257, 65535));
        VoMemoryStream stream;
        stream.Open();
        EXPECT_TRUE(VoWritePngImage(stream, *picture));
        std::string bytes(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
        // The zeros follow the end of the PNG data, so they change the file's size but not its
        // picture. A size smaller than the data is ignored, so the PNG is never cut.
        if (size > bytes.size()) bytes.resize(size, '\0');
        temp.WriteFile(name, bytes);
        return temp.Internal(name);
    }
    // A 2 x 2 BMP of the depth, written by hand.
    std::string Bmp(const std::string& name, int bits) {
        // BMP rows are padded to a multiple of 4 bytes. At 24 bits two pixels take 6 bytes and the
        // row 8; at 32 bits they take 8, which needs no padding.
        const int stride = ((2 * bits / 8) + 3) & ~3;
        const uint32_t size = 54 + stride * 2;
        std::string b(size, '\0');
        // Writes the lowest n bytes of v from position `at`, lowest byte first, as BMP headers
        // need on any machine.
        auto put = [&b](size_t at, uint32_t v, int n) {
            for (int i = 0; i < n; ++i)
                b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        b[0] = 'B', b[1] = 'M';
        put(2, size, 4);
        // Pixel data starts after the 14-byte file header and the 40-byte info header, 54 bytes
        // in. Fields not written here stay zero, which for the compression field means plain
        // pixels.
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, 2, 4);
        put(22, 2, 4);
        put(26, 1, 2);
        put(28, bits, 2);
        for (size_t i = 54; i < size; ++i)
            b[i] = static_cast<char>(0x80);
        temp.WriteFile(name, b);
        return temp.Internal(name);
    }
    // The dialog is gone on return, but its record stays in the list of shown dialogs. The
    // reference points into that list, so a caller that shows another dialog must copy what it
    // still needs.
    const os::testing::DialogRecord& Shown(const std::string& path) {
        os::testing::ScriptFileAnswer({path});
        VoOpenDialog dialog;
        dialog.SetObjectClass("VoImage");
        const VoString title = "Open Image...";
        EXPECT_TRUE(dialog.ShowWithPreview(&title, 0, 0, true, nullptr));
        return os::testing::ShownDialogs().back();
    }
    os::testing::TempFolder temp;
};

TEST_F(OpenPreviewDialog, AWidePictureIsShownFittedWithItsTexts) {
    // The area has to be set before the dialog is shown. In the usual 160 x 160 the picture would
    // be 160 x 100 / 400 = 40 rows high instead of 25.
    os::testing::SetScriptedPreviewArea(100, 100);
    const os::testing::DialogRecord& shown = Shown(Png("wide.png", 400, 100));
    ASSERT_TRUE(shown.hadPreview);
    const os::FilePreview& p = shown.preview;
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 37);
    EXPECT_EQ(p.width, 100);
    EXPECT_EQ(p.height, 25);
    // Rows of 300 bytes (already a multiple of 4), blue, green, red.
    ASSERT_EQ(p.bgr.size(), 300u * 25u);
    // The picture was filled with red 200, green 100 and blue 50, so the first three bytes must
    // read in the opposite order.
    EXPECT_EQ(static_cast<uint8_t>(p.bgr[0]), 50);
    EXPECT_EQ(static_cast<uint8_t>(p.bgr[1]), 100);
    EXPECT_EQ(static_cast<uint8_t>(p.bgr[2]), 200);
    EXPECT_EQ(p.texts[0], "Width: 400 pixels");
    EXPECT_EQ(p.texts[1], "Height: 100 pixels");
    EXPECT_EQ(p.texts[2], "Colors: 16 millions");
}

TEST_F(OpenPreviewDialog, FileSizesDepthsAndFilesWithoutAPreview) {
    EXPECT_EQ(Shown(Png("small.png", 10, 10, 1023)).preview.texts[3], "Size: 0 Kb");
    // Copied, because further dialogs are shown below.
    const os::FilePreview deep = Shown(Bmp("deep.bmp", 32)).preview;
    EXPECT_EQ(deep.texts[0], "Width: 2 pixels");
    EXPECT_EQ(deep.texts[2], "") << "a 32-bit BMP names no colour count";
    EXPECT_EQ(Shown(Bmp("plain.bmp", 24)).preview.texts[2], "Colors: 16 millions");
    EXPECT_EQ(BmpFileDepth(temp.Internal("deep.bmp")), 32);
    // A file the preview does not know, and one it cannot read: an empty preview.
    const std::string jpeg = Png("photo.jpeg", 8, 8);
    const os::FilePreview none = Shown(jpeg).preview;
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.texts[0], "");
    // The signature and the extension are those of a PNG but no valid data follows, so the failure
    // comes from reading. Even the size text must then stay empty, although the file has a size.
    temp.WriteFile("broken.png", "\x89PNG\r\n\x1a\n short");
    EXPECT_EQ(Shown(temp.Internal("broken.png")).preview.texts[3], "");
    // Switched off: the dialog asks for no preview at all.
    OpenPreviewEnabled() = false;
    // hadPreview tells this case from the empty previews above, where the dialog did ask but got
    // nothing to show.
    EXPECT_FALSE(Shown(Png("off.png", 8, 8)).hadPreview);
}

}  // namespace
