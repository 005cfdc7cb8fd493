#include <gtest/gtest.h>

#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "document/streamers/VoStreamerPng.h"
#include "image/core/VoImage.h"
#include "image/kinds/CreateImageByDepth.h"
#include "image/pixels/PxRgbaBytes.h"

namespace {

VoSmartPtr<VoImage> GreyPicture() {
    VoSmartPtr<VoImage> image(CreateImageByDepth(8, 4, 24, 0));
    PxRgbaBytes p;
    p.r = p.g = p.b = 128;
    p.a = 255;
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x)
            image->SetPixelRgbaBytes(&p, x, y);
    return image;
}

}  // namespace

TEST(ImageFileStreamers, WriteRecogniseAndReadAsImageLayers) {
    VoSmartPtr<VoStreamer> streamers[] = {VoSmartPtr<VoStreamer>(new VoStreamerPng()),
                                          VoSmartPtr<VoStreamer>(new VoStreamerJpeg())};
    for (auto& streamer : streamers) {
        SCOPED_TRACE(streamer->GetTypeCode());
        auto picture = GreyPicture();
        VoMemoryStream stream;
        stream.Open();
        ASSERT_TRUE(streamer->Write(stream, picture.Get(), VoEmptyStreamingInfo(), 0));
        stream.SetPosition(0);
        VoString kind;
        EXPECT_TRUE(streamer->CanRead(stream, kind));
        EXPECT_EQ(kind, "VoImage");
        VoSmartPtr<VoStreamable> result;
        streamer->Read(stream, result, VoEmptyStreamingInfo(), 0);
        auto* layer = dynamic_cast<VoImageLayer*>(result.Get());
        ASSERT_TRUE(layer);
        ASSERT_TRUE(layer->GetPicture());
        EXPECT_EQ(layer->GetPicture()->GetPixelTag(), FourCC("RG24"));
        PxRgbaBytes p;
        layer->GetPicture()->GetPixelRgbaBytes(&p, 3, 2);
        EXPECT_NEAR(p.g, 128, 2);
        // Objects that are not images are not written.
        VoMemoryStream other;
        other.Open();
        EXPECT_FALSE(streamer->Write(other, layer, VoEmptyStreamingInfo(), 0));
    }
}

TEST(ImageFileStreamers, BrokenFilesLeaveTheResultAlone) {
    uint8_t junk[64] = {0x89, 'P', 'N', 'G', 0xFF, 0xD8, 0xFF, 0xE0};
    VoSmartPtr<VoStreamer> streamers[] = {VoSmartPtr<VoStreamer>(new VoStreamerPng()),
                                          VoSmartPtr<VoStreamer>(new VoStreamerJpeg())};
    for (auto& streamer : streamers) {
        VoMemoryStream stream(junk, sizeof junk, false);
        stream.Open();
        VoSmartPtr<VoStreamable> result;
        streamer->Read(stream, result, VoEmptyStreamingInfo(), 0);
        EXPECT_FALSE(result);
    }
}
