/*
 * Checks that an image or an image layer can be loaded from a path, using a fake reader that
 * recognises a file by its first four bytes. The fixture adds the reader to the registry once for
 * the suite and writes three small files before each test, whose internal paths go to
 * LoadImageFile or LoadImageLayerFile. The reader records what it was handed in static flags, so a
 * test can look at them without holding the reader itself. A read that succeeds overwrites the
 * flags, so they must be checked before the next load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "DocumentTestSupport.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoImageStreamInfo.h"
#include "os/PathMapping.h"

namespace {

namespace fs = std::filesystem;

// Reads files that begin "FAKE" as an image layer with a 2 x 1 picture; remembers the read option.
class FakeImageStreamer : public VoStreamer {
public:
    VoID TypeCode() const override { return FourCC("FAKE"); }
    VoID ExtensionCode() const override { return VoExtensionCode("FAK"); }
    bool CanRead(VoStream& stream, VoString& kind) override {
        // The content decides, not the extension: other.fak has the same extension as the others
        // but begins with "not ", so it is refused here.
        const uint8_t* b = stream.Peek(4);
        if (b[0] != 'F' || b[1] != 'A' || b[2] != 'K' || b[3] != 'E') return false;
        kind = "VoImage";
        return true;
    }
    bool DeliversKind(const VoString& kind) const override { return kind == "VoImage"; }
    // "FAKE!" stands for a damaged file on which the reader fails with a standard exception.
    void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result, const VoSmartPtr<VoStreamingInfo>& info,
              int32_t) override {
        // The fifth byte of picture.fak is a space, so only damaged.fak fails here. The throw
        // comes before the flags are set, so they keep their values from the load before.
        if (stream.Peek(5)[4] == '!') throw std::length_error("damaged");
        // The cast gives null when there is no info or one of another type, and then both flags
        // become false.
        auto* image = dynamic_cast<VoImageStreamInfo*>(info.Get());
        sawInfo = image != nullptr;
        readOption = image && image->GetReadOption();
        result = VoSmartPtr<VoStreamable>(ImageLayerWith(Picture(2, 1, Rgba(9, 8, 7, 255))).Detach());
    }
    bool Write(VoStream&, VoStreamable*, const VoSmartPtr<VoStreamingInfo>&, int32_t) override {
        return false;
    }
    static inline bool sawInfo = false;
    static inline bool readOption = false;
};

struct LoadImage : ::testing::Test {
    // One folder per test: the suite's tests may run in parallel processes.
    const fs::path folder = fs::path("loadimagefile_") +=
        ::testing::UnitTest::GetInstance()->current_test_info()->name();

    static void SetUpTestSuite() {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        AddStreamer(VoSmartPtr<VoStreamer>(new FakeImageStreamer()));
    }
    void SetUp() override {
        // A run that was cut short may have left its folder behind. remove_all accepts a path that
        // does not exist.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Each stream is a temporary, so its file is flushed and closed at the end of the
        // statement, before a test reads it.
        std::ofstream(folder / "picture.fak", std::ios::binary) << "FAKE and then some bytes";
        std::ofstream(folder / "other.fak", std::ios::binary) << "not a picture";
        std::ofstream(folder / "damaged.fak", std::ios::binary) << "FAKE!";
    }
    void TearDown() override { fs::remove_all(folder); }
    // The file's internal path.
    VoString Path(const char* name) const {
        // The folder is relative to the working directory, so the path is made absolute before it
        // is converted.
        return os::FromNativePath(fs::absolute(folder / name).lexically_normal().string());
    }
};

TEST_F(LoadImage, FileGoesToTheReaderThatTakesIt) {
    VoImagePtr image = LoadImageFile(Path("picture.fak"), false, true);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(PixelAt(*image, 1, 0).r, 9);
    EXPECT_TRUE(FakeImageStreamer::sawInfo);
    EXPECT_TRUE(FakeImageStreamer::readOption);

    VoSmartPtr<VoImageLayer> layer = LoadImageLayerFile(Path("picture.fak"));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->GetName(), "ImageLayer");
    // The layer load hands the reader no image info, so the flag that the first load set must be
    // false again.
    EXPECT_FALSE(FakeImageStreamer::sawInfo);
}

TEST_F(LoadImage, NothingForEmptyMissingOrUnknownFiles) {
    EXPECT_FALSE(LoadImageFile("", false, false));
    EXPECT_FALSE(LoadImageFile("", true, false));
    EXPECT_FALSE(LoadImageFile(Path("no such picture.fak"), false, false));
    EXPECT_FALSE(LoadImageFile(Path("other.fak"), false, false));
    EXPECT_FALSE(LoadImageLayerFile(Path("no such picture.fak")));
    EXPECT_FALSE(LoadImageLayerFile(""));
    // The reader's exception must not leave either function; the caller sees the same empty result
    // as for a missing file.
    EXPECT_FALSE(LoadImageFile(Path("damaged.fak"), false, false));
    EXPECT_FALSE(LoadImageLayerFile(Path("damaged.fak")));
}

TEST_F(LoadImage, AReaderThatThrowsLeavesOneDebugLineWithTheReason) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadImageFile(Path("damaged.fak"), false, false));
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The match starts at the file name, since the folders before it depend on where the test
    // runs. The word after the colon is the exception's own what() text.
    EXPECT_NE(log.find("damaged.fak\" gives no image: damaged\n"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace
