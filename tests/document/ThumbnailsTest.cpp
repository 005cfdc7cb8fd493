/*
 * Checks the path a thumbnail is saved under, and the size and content of the saved file, for
 * presets and for the browser. Each test gets a scratch folder that is emptied before and removed
 * after it. Saving can resize the caller's image, so tests read the size from that image
 * afterwards and, where the `identify` tool is installed, from the file too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/init/ModuleInit.h"
#include "document/thumbnails/Thumbnails.h"
#include "image/core/VoTypedImage.h"

namespace {

namespace fs = std::filesystem;

struct Thumbnails : ::testing::Test {
    // One folder per test: the suite's tests may run in parallel processes.
    const std::string folder =
        std::string("thumbnails_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        // Clears what a run that broke off before TearDown may have left; an old thumbnail would
        // otherwise pass for a new one. A folder that does not exist is no error here.
        fs::remove_all(folder);
        fs::create_directory(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static VoSmartPtr<VoImage> Picture(int32_t w, int32_t h) {
        VoSmartPtr<VoImage> image(new VoTypedImageRgbBytes(w, h));
        const PxRgbBytes c(200, 100, 50);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                image->SetPixelRgbBytes(&c, x, y);
        return image;
    }
    // The JPEG's size from `identify`, or empty when the tool is missing.
    static std::string Identify(const std::string& path) {
        // The `jpeg:` prefix names the format, which the .thm extension does not. When the tool is
        // missing the shell complains on stderr, which is thrown away, so nothing is read and the
        // result is empty.
        const std::string command = "identify -format '%wx%h' 'jpeg:" + path + "' 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return {};
        char buffer[64] = {};
        const size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
        pclose(pipe);
        return std::string(buffer, n);
    }
};

// Folders are removed first, with either slash, and the name is then cut at its first dot. Cutting
// first would leave nothing of "../../evil.iqp". A name with no base left gives an empty path.
TEST_F(Thumbnails, PathTakesTheBaseNameOfOneComponent) {
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {{"Glow.Soft.iqp", "D:\\Thumbs\\Glow.thm"},
                 {"C:\\Work\\Photo.1.jpg", "D:\\Thumbs\\Photo.thm"},
                 {"..\\..\\evil.iqp", "D:\\Thumbs\\evil.thm"},
                 {"../../evil.iqp", "D:\\Thumbs\\evil.thm"},
                 {"..", ""},
                 {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ThumbnailPath("D:\\Thumbs", c.name), c.expected) << c.name;
}

TEST_F(Thumbnails, PresetThumbnailIsAFittedJpeg) {
    // The sizes fit a box of 349 by 264 with the proportions kept and fractions dropped: 1000 x
    // 500 gives 349 x 174.5, so 174. Smaller pictures are enlarged, as 100 x 100 to 264 x 264.
    struct Case {
        int32_t w, h;
        const char* size;
    } cases[] = {
        {1000, 500, "349x174"}, {500, 1000, "132x264"}, {640, 480, "349x261"}, {100, 100, "264x264"}};
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> image = Picture(c.w, c.h);
        SaveThumbnailFile(folder, image, "Glow.Soft.iqp");
        EXPECT_EQ(std::to_string(image->GetWidth()) + "x" + std::to_string(image->GetHeight()), c.size);
        const std::string path = folder + "/Glow.thm";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << c.size;
        unsigned char head[3] = {};
        in.read(reinterpret_cast<char*>(head), 3);
        EXPECT_EQ(head[0], 0xFF);
        EXPECT_EQ(head[1], 0xD8);
        const std::string seen = Identify(path);
        if (!seen.empty()) {
            EXPECT_EQ(seen, c.size);
        }
    }
}

TEST_F(Thumbnails, MissingFolderWritesNothingAndStopsAfterTheFirstFit) {
    VoSmartPtr<VoImage> image = Picture(1000, 500);
    SaveThumbnailFile(folder + "\\missing", image, "Glow.iqp");
    // The image keeps the first, larger fit, 437 by 218.5 with the half dropped. The fit to 349
    // seen above is not reached.
    EXPECT_EQ(image->GetWidth(), 437);
    EXPECT_EQ(image->GetHeight(), 218);
    EXPECT_FALSE(fs::exists(folder + "/missing"));
}

TEST_F(Thumbnails, BrowserKeepsGreyPicturesAndFitsOthers) {
    VoSmartPtr<VoImage> grey(new VoTypedImageGrayByte(100, 50));
    SaveBrowserThumbnailFile(folder, grey, "gray.png");
    // The caller's grey image stays 100 wide although its file is 349 x 174; the colour picture
    // below is itself resized.
    EXPECT_EQ(grey->GetWidth(), 100);
    EXPECT_TRUE(fs::exists(folder + "/gray.thm"));
    VoSmartPtr<VoImage> colour = Picture(100, 50);
    SaveBrowserThumbnailFile(folder, colour, "colour.png");
    EXPECT_EQ(colour->GetWidth(), 349);
    const std::string seen = Identify(folder + "/gray.thm");
    if (!seen.empty()) {
        EXPECT_EQ(seen, "349x174");
    }
}

}  // namespace
