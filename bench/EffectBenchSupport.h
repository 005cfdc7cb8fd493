// What the effect benchmarks share: the test picture of scripts/make_test_picture.py at a size (a
// gradient when python3 or the script is missing), one-byte masks, settings that find this tree's
// resources, a full render of an effect, writing a PNG to look at, and the peak memory of the run.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoFileStream.h"
#include "document/layers/VoLayer.h"
#include "document/loading/VoImageLoading.h"
#include "document/render/VoRenderRequest.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "os/Files.h"
#include "os/PathMapping.h"

namespace effect_bench {

inline void EnsureStarted() {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
}

// ORVELLE_TEST_PICTURE_SCRIPT names the script when the benchmark runs outside the source folder.
inline VoImagePtr TestPicture(int32_t w, int32_t h) {
    EnsureStarted();
    const std::string path =
        "/tmp/orvelle_bench_picture_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    const char* script = std::getenv("ORVELLE_TEST_PICTURE_SCRIPT");
    const std::string make = std::string("test -s ") + path + " || python3 " +
                             (script ? script : "scripts/make_test_picture.py") + " " + std::to_string(w) +
                             " " + std::to_string(h) + " " + path + " > /dev/null 2>&1";
    VoImagePtr picture(new VoTypedImageRgbaBytes(w, h));
    VoImagePtr loaded;
    if (std::system(make.c_str()) == 0) LoadImageFromPath(loaded, os::FromNativePath(path));
    if (loaded && loaded->GetWidth() == w && loaded->GetHeight() == h) {
        picture->CopyFrom(loaded.Get());
        return picture;
    }
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const PxRgbaBytes p(static_cast<uint8_t>(40 + 60 * y / h),
                                    static_cast<uint8_t>(50 + 50 * y / h),
                                    static_cast<uint8_t>(90 + 60 * x / w), 255);
                picture->SetPixelRgbaBytes(&p, x, y);
            }
    });
    return picture;
}

inline VoImagePtr MaskOf(int32_t w, int32_t h, uint8_t value) {
    VoImagePtr mask(new VoTypedImageAlphaByte(w, h));
    mask->Fill(PxRgba64(65535, 65535, 65535, static_cast<uint16_t>(value * 257)));
    return mask;
}

// A full render of the effect over the picture through the mask, at the resolution given (0: the
// picture's own, its longer side).
inline VoImagePtr RenderEffect(VoLayer& effect, const VoImagePtr& picture, const VoImagePtr& mask,
                               double resolution = 0.0) {
    VoRenderRequest request;
    request.image = picture;
    request.maskImage = mask;
    request.documentSize = VoPoint(picture->GetWidth(), picture->GetHeight());
    request.documentBounds = picture->GetBounds();
    request.areaToRender = request.documentBounds;
    request.resolution = resolution > 0.0 ? resolution : std::max(picture->GetWidth(), picture->GetHeight());
    effect.SetDirty(true, true);
    effect.RenderImage(request);
    return effect.RenderedImageRef();
}

inline bool WritePng(const VoImage& image, const std::string& path) {
    VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(os::FromNativePath(path))));
    stream->Create();
    stream->Open(os::GENERIC_READ | os::GENERIC_WRITE);
    return VoWritePngImage(*stream, image);
}

// Settings whose resource folder ('ApFl') is this source tree's resources/Orvelle, so that effects find
// their installed pictures: ORVELLE_SOURCE_ROOT names the tree, else the current folder or its parent.
inline void UseSourceResources() {
    EnsureStarted();
    namespace fs = std::filesystem;
    const char* env = std::getenv("ORVELLE_SOURCE_ROOT");
    fs::path root = env ? fs::path(env) : fs::current_path();
    if (!env && !fs::exists(root / "resources" / "Orvelle")) root = root.parent_path();
    auto* globals = new VoGlobals();
    VoGlobals::SetPrimary(globals);
    globals->GetBaseFolder() =
        os::FromNativePath(fs::absolute(root / "resources").lexically_normal().string());
    VoSmartPtr<VoStreamable> folder(new VoPathPreference(".\\Orvelle\\"));
    globals->SetPreference(FourCC("ApFl"), folder.Get());
}

// The value after --NAME= among the arguments, or null.
inline const char* OptionValue(int argc, char** argv, const std::string& name) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(prefix, 0) == 0) return argv[i] + prefix.size();
    return nullptr;
}

// A render's pixel bytes as 64 bits (FNV-1a), row by row: to compare builds and thread counts.
inline uint64_t ImageDigest(const VoImage& image) {
    uint64_t h = 14695981039346656037ull;
    const auto* plain = dynamic_cast<const VoTypedImageRgbaBytes*>(&image);
    for (int32_t y = 0; plain && y < image.GetHeight(); ++y) {
        const uint8_t* row = plain->Row(y);
        for (int32_t x = 0; x < image.GetWidth() * 4; ++x)
            h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
}

// The peak resident memory of the run so far.
inline double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A slider step of a haze or a mottled background after a first render: the first colour layer's
// opacity changed (back and forth from step to step), then a render that takes every kept coverage
// as it is.
template <class Mottle>
VoImagePtr StepColourOpacity(Mottle& effect, const VoImagePtr& picture) {
    PxRgba64 c = effect.Color1.Get();
    c.a = static_cast<uint16_t>(c.a ^ 0x4000);
    effect.Color1.Set(c);
    return RenderEffect(effect, picture, nullptr);
}

}  // namespace effect_bench
