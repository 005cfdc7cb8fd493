#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "DocumentTestSupport.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoStream.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoImageStreamInfo.h"

namespace {

// Reads files that begin "FAKE" as an image layer with a 2 x 1 picture; remembers the read option.
class FakeImageStreamer : public VoStreamer {
public:
    VoID TypeCode() const override { return FourCC("FAKE"); }
    VoID ExtensionCode() const override { return VoExtensionCode("FAK"); }
    bool CanRead(VoStream& stream, VoString& kind) override {
        const uint8_t* b = stream.Peek(4);
        if (b[0] != 'F' || b[1] != 'A' || b[2] != 'K' || b[3] != 'E') return false;
        kind = "VoImage";
        return true;
    }
    bool DeliversKind(const VoString& kind) const override { return kind == "VoImage"; }
    // "FAKE!" stands for a damaged file on which the reader fails with a standard exception.
    void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result, const VoSmartPtr<VoStreamingInfo>& info,
              int32_t) override {
        if (stream.Peek(5)[4] == '!') throw std::length_error("damaged");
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
    static void SetUpTestSuite() {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        AddStreamer(VoSmartPtr<VoStreamer>(new FakeImageStreamer()));
        std::ofstream("picture.fak", std::ios::binary) << "FAKE and then some bytes";
        std::ofstream("other.fak", std::ios::binary) << "not a picture";
        std::ofstream("damaged.fak", std::ios::binary) << "FAKE!";
    }
    static void TearDownTestSuite() {
        std::remove("picture.fak");
        std::remove("other.fak");
        std::remove("damaged.fak");
    }
};

TEST_F(LoadImage, FileGoesToTheReaderThatTakesIt) {
    VoImagePtr image = LoadImageFile("picture.fak", false, true);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(PixelAt(*image, 1, 0).r, 9);
    EXPECT_TRUE(FakeImageStreamer::sawInfo);
    EXPECT_TRUE(FakeImageStreamer::readOption);

    VoSmartPtr<VoImageLayer> layer = LoadImageLayerFile("picture.fak");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->GetName(), "ImageLayer");
    EXPECT_FALSE(FakeImageStreamer::sawInfo);
}

TEST_F(LoadImage, NothingForEmptyMissingOrUnknownFiles) {
    EXPECT_FALSE(LoadImageFile("", false, false));
    EXPECT_FALSE(LoadImageFile("", true, false));
    EXPECT_FALSE(LoadImageFile("no such picture.fak", false, false));
    EXPECT_FALSE(LoadImageFile("other.fak", false, false));
    EXPECT_FALSE(LoadImageLayerFile("no such picture.fak"));
    EXPECT_FALSE(LoadImageLayerFile(""));
    EXPECT_FALSE(LoadImageFile("damaged.fak", false, false));
    EXPECT_FALSE(LoadImageLayerFile("damaged.fak"));
}

}  // namespace
