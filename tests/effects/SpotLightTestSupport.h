// What the spot-light tests share: a document (a group holding a picture and the effect above it), the
// pictures it is rendered over, one light vector, and reading one-byte and RGBA pixels back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/StreamTestSupport.h"
#include "core/init/ModuleInit.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "effects/EffectDocument.h"
#include "effects/EffectTestSupport.h"
#include "effects/surfacelight/VoSpotLightLayer.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"

namespace spot_test {

using effect_test::ByteAt;
using effect_test::BytesOf;
using effect_test::FlatPicture;
using effect_test::Px;
using effect_test::RgbaAt;
using effect_test::RoundTrip;
using effect_test::StreamedText;

// An opaque picture with something to light: a colour gradient, a dark disc and light bars.
inline VoSmartPtr<VoImage> SpotTestPicture(int32_t w, int32_t h) {
    VoSmartPtr<VoImage> image(new VoTypedImageRgbaBytes(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            int32_t r = 60 + 120 * x / std::max(1, w - 1), g = 70 + 100 * y / std::max(1, h - 1), b = 110;
            const int32_t dx = x - w / 3, dy = y - h / 2;
            if (dx * dx + dy * dy < (h / 6) * (h / 6)) r = g = b = 30;
            if ((x / 20) % 5 == 0 && y > h * 2 / 3) r = g = b = 210;
            PxRgbaBytes p = Px(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
            image->SetPixelRgbaBytes(&p, x, y);
        }
    return image;
}

// Saves the image as a PNG into the folder ORVELLE_SAVE_RENDERS names, when it is set.
inline void SaveForViewing(const VoImage& image, const std::string& name) {
    const char* folder = std::getenv("ORVELLE_SAVE_RENDERS");
    if (!folder) return;
    VoMemoryStream stream;
    stream.Open();
    ASSERT_TRUE(VoWritePngImage(stream, image));
    FILE* f = std::fopen((std::string(folder) + "/" + name + ".png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(stream.Data(), 1, static_cast<size_t>(stream.GetLength()), f);
    std::fclose(f);
}

// A vector from start to end of the given width, with a copy of the effect's current settings.
inline void AddVector(VoSpotLightLayer& effect, VoDPoint2d start, VoDPoint2d end, double width) {
    VoTDistanceSegment segment(start, end);
    segment.width = width;
    VoSmartPtr<VoAuxiliaryData> record;
    effect.Settings().Clone(record);
    VoSegmentTriPlace vector(VoTDistanceSegment(), record.Get(), VoSegmentTriPlace::kDefaultType);
    vector.GetSegment() = segment;
    effect.LightVectors.Get().push_back(vector);
}

// The effects' shared test document, at the spot lights' resolution of 640 unless told otherwise.
template <class Effect>
struct SpotDocument : effect_test::EffectDocument<Effect> {
    SpotDocument(VoSmartPtr<VoImage> picture, Effect* added, double resolution = 640.0)
        : effect_test::EffectDocument<Effect>(std::move(picture), added, resolution) {}
};

using Document = SpotDocument<VoSpotLightLayer>;

}  // namespace spot_test
