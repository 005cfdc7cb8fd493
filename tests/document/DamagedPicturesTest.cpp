// Damaged pictures are refused whole: each reader, through the entry point the program opens pictures
// with, gives no layer for a file of its own kind that was cut short or whose coded data was damaged, and
// still reads the whole file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "ThumbnailTestSupport.h"
#include "core/init/ModuleInit.h"
#include "document/layers/LoadImageFile.h"
#include "document/streamers/VoStreamerBmp.h"
#include "document/streamers/VoStreamerGif.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "document/streamers/VoStreamerPng.h"
#include "document/streamers/VoStreamerPsd.h"
#include "document/streamers/VoStreamerTiff.h"
#include "document/streamers/VoStreamerTsy.h"
#include "document/streamers/VoStreamerTsyJpg.h"
#include "formats/gif/VoGifCodec.h"
#include "os/PathMapping.h"

namespace {

namespace fs = std::filesystem;
using PictureBytes = thumbnail_test::Bytes;
using thumbnail_test::Gradient;
using thumbnail_test::WriteWith;

// The GIF reader shows its own message box for a failure: the tests only note it.
void IgnoreGifMessage(VoID) {}

struct DamagedPictures : ::testing::Test {
    const fs::path folder =
        fs::temp_directory_path() / ("orvelle_damaged_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());

    static void SetUpTestSuite() {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        VoSetGifMessageHook(&IgnoreGifMessage);
    }
    void TearDown() override {
        VoSetGifMessageHook(nullptr);
        fs::remove_all(folder);
    }
    // Writes the bytes as the named file and opens it as the program opens a picture.
    VoSmartPtr<VoImageLayer> Open(const std::string& name, const PictureBytes& bytes) const {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return LoadImageLayerFile(os::FromNativePath((folder / name).string()));
    }
};

struct Format {
    const char* name;  // the file name, whose extension picks the reader first
    std::function<PictureBytes()> write;
    // Fractions of the file kept: every one is a cut the reader must notice.
    std::vector<double> cuts;
};

PictureBytes WrittenPicture(VoStreamer&& streamer) {
    const VoImagePtr picture = Gradient(64, 48);
    return WriteWith(streamer, picture.Get());
}

const std::vector<double> kEveryQuarter = {0.1, 0.25, 0.5, 0.75, 0.9, 0.99};

std::vector<Format> Formats() {
    return {
        {"cut.jpg", [] { return WrittenPicture(VoStreamerJpeg()); }, kEveryQuarter},
        {"cut.bmp", [] { return WrittenPicture(VoStreamerBmp()); }, kEveryQuarter},
        {"cut.gif", [] { return WrittenPicture(VoStreamerGif()); }, kEveryQuarter},
        {"cut.png", [] { return WrittenPicture(VoStreamerPng()); }, kEveryQuarter},
        {"cut.tif", [] { return WrittenPicture(VoStreamerTiff()); }, {0.1, 0.25, 0.5, 0.75, 0.9}},
        {"cut.psd", [] { return WrittenPicture(VoStreamerPsd()); }, kEveryQuarter},
        {"cut.tsy", [] { return WrittenPicture(VoStreamerTsy()); }, {0.5, 0.75, 0.9, 0.99}},
        {"cut.jvo", [] { return WrittenPicture(VoStreamerTsyJpg()); }, kEveryQuarter},
    };
}

}  // namespace

TEST_F(DamagedPictures, CutFilesOfEveryKindAreRefusedAndWholeOnesRead) {
    for (const Format& f : Formats()) {
        SCOPED_TRACE(f.name);
        const PictureBytes whole = f.write();
        ASSERT_GT(whole.size(), 100u);
        const VoSmartPtr<VoImageLayer> read = Open(f.name, whole);
        ASSERT_TRUE(read);
        ASSERT_TRUE(read->GetDisplayImage());
        EXPECT_EQ(read->GetDisplayImage()->GetWidth(), 64);
        for (const double keep : f.cuts) {
            SCOPED_TRACE(keep);
            PictureBytes cut = whole;
            cut.resize(static_cast<size_t>(static_cast<double>(whole.size()) * keep));
            EXPECT_FALSE(Open(f.name, cut));
        }
    }
}

TEST_F(DamagedPictures, JpegWithCorruptCodedDataIsRefused) {
    const PictureBytes whole = WrittenPicture(VoStreamerJpeg());
    // The coded rows start after the start-of-scan segment (FF DA, its length).
    size_t scan = 0;
    for (size_t i = 0; i + 3 < whole.size(); ++i)
        if (whole[i] == 0xFF && whole[i + 1] == 0xDA) {
            scan = i + 2 + (size_t{whole[i + 2]} << 8 | whole[i + 3]);
            break;
        }
    ASSERT_GT(scan, 0u);
    const size_t middle = scan + (whole.size() - scan) / 2;
    struct Damage {
        const char* name;
        std::function<void(PictureBytes&)> apply;
    };
    const Damage damages[] = {
        // A marker where coded data should go: the decoder meets it with rows still to come.
        {"a marker inside the rows", [&](PictureBytes& b) { b[middle] = 0xFF, b[middle + 1] = 0xD9; }},
        {"a restart marker no restart interval asked for",
         [&](PictureBytes& b) { b[middle] = 0xFF, b[middle + 1] = 0xD3; }},
        // The end-of-image marker right after the scan header: no rows at all.
        {"no coded rows",
         [&](PictureBytes& b) { b.erase(b.begin() + static_cast<long>(scan), b.end() - 2); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        PictureBytes damaged = whole;
        d.apply(damaged);
        EXPECT_FALSE(Open("damaged.jpg", damaged));
    }
}
