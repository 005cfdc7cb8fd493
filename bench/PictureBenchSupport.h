// What the picture benchmarks share: the picture they work on (the shared test picture of the size, when
// VO_BENCH_PICTURE_DIR holds test_<w>x<h>.png from scripts/make_test_picture.py, so the comparison
// scripts time the peers on the same picture; else a gradient) and writing a result as a PNG into
// VO_BENCH_DUMP_DIR for a person to look at.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoLayerManager.h"
#include "document/loading/VoImageLoading.h"
#include "document/render/VoRenderRequest.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"

inline VoImagePtr BenchGradient(int32_t w, int32_t h) {
    VoImagePtr image(new VoTypedImageRgbaBytes(w, h));
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = 0; x < w; ++x) {
                PxRgbaBytes p;
                p.r = static_cast<uint8_t>(x * 255 / w);
                p.g = static_cast<uint8_t>(y * 255 / h);
                p.b = static_cast<uint8_t>((x + y) * 127 / (w + h) + 64);
                p.a = 255;
                image->SetPixelRgbaBytes(&p, x, y);
            }
    });
    return image;
}

// RGBA bytes, read once per size.
inline VoImagePtr BenchPicture(int32_t w, int32_t h) {
    static std::map<std::pair<int32_t, int32_t>, VoImagePtr> cache;
    VoImagePtr& slot = cache[{w, h}];
    if (slot) return slot;
    if (const char* dir = std::getenv("VO_BENCH_PICTURE_DIR")) {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        VoImagePtr loaded;
        LoadImageFromPath(loaded,
                          std::string(dir) + "/test_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        if (loaded && loaded->GetWidth() == w && loaded->GetHeight() == h) {
            VoImagePtr rgba(new VoTypedImageRgbaBytes(w, h));
            rgba->CopyFrom(loaded.Get());
            return slot = rgba;
        }
    }
    return slot = BenchGradient(w, h);
}

inline void BenchDumpPng(const VoImage& image, const std::string& name) {
    const char* dir = std::getenv("VO_BENCH_DUMP_DIR");
    if (!dir) return;
    VoMemoryStream png;
    png.Open();
    if (!VoWritePngImage(png, image)) return;
    if (FILE* f = std::fopen((std::string(dir) + "/" + name).c_str(), "wb")) {
        std::fwrite(png.Data(), 1, png.GetLength(), f);
        std::fclose(f);
    }
}

// A whole render of the group (the picture and an effect above it) at the resolution, the effect and
// every layer dirty, as the document view renders after an edit.
inline void RenderGroupWhole(VoLayerManager& group, VoLayer& effect, int32_t w, int32_t h,
                             double resolution) {
    VoRenderRequest r;
    r.areaToRender = r.documentBounds = VoRect(0, 0, w - 1, h - 1);
    r.documentSize = VoPoint(w, h);
    r.resolution = resolution;
    group.DirtyAllLayers();
    effect.SetDirty(true, true);
    group.Render(r);
}
