// The surface light and the shader rendering one default vector (style 702, width 150, compose 506)
// over a mid-grey picture, at 1 thread and at all threads, without and with a 256 x 256 texture, with
// 1, 4 and 16 vectors and with "MaskSoftness" 20; the texture also read from a file at every render.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PictureBenchSupport.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "effects/surfacelight/VoEffectShader.h"
#include "effects/surfacelight/VoEffectSurfaceLight.h"
#include "image/core/VoTypedImage.h"
#include "os/PathMapping.h"

namespace {

// args: width, height, threads (0 all), vectors, texture, shader, mask softness.
void RenderSpotLight(benchmark::State& state) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    VoSmartPtr<VoImage> picture(new VoTypedImageRgbaBytes(w, h));
    picture->Fill(PxRgba64(32896, 32896, 32896, 65535));
    VoSpotLightLayer* effect =
        state.range(5) ? static_cast<VoSpotLightLayer*>(new VoEffectShader()) : new VoEffectSurfaceLight();
    VoSmartPtr<VoSpotLightLayer> held(effect);
    effect->MaskSoftness.Set(static_cast<float>(state.range(6)));
    // texture 1: a 256 x 256 texture in memory; 2: the same read from a PNG file at every render.
    std::string texturePath;
    if (state.range(4)) {
        VoSmartPtr<VoImage> texture(new VoTypedImageAlphaByte(256, 256));
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 256; ++x) {
                PxAlphaByte v(static_cast<uint8_t>((x ^ y) & 0xff));
                texture->SetPixelByte(&v, x, y);
            }
        effect->Settings().TextureImage = texture;
        if (state.range(4) == 2) {
            const std::string native =
                (std::filesystem::temp_directory_path() / "bench_spot_texture.png").string();
            VoMemoryStream stream;
            stream.Open();
            VoWritePngImage(stream, *texture);
            if (FILE* f = std::fopen(native.c_str(), "wb")) {
                std::fwrite(stream.Data(), 1, static_cast<size_t>(stream.GetLength()), f);
                std::fclose(f);
            }
            texturePath = os::FromNativePath(native);
            effect->Settings().TextureImage = nullptr;
            effect->Settings().LCTexturePath.Set(texturePath);
        }
    }
    effect->SetLastRender(VoPoint(w, h), w);
    for (int64_t i = 0; i < state.range(3); ++i)
        effect->ReceiveAction(FourCC("DOUB"), 304, nullptr);
    VoLayerManager group;
    VoSmartPtr<VoImageLayer> base(new VoImageLayer());
    base->SetSourceImage(picture.Get());
    group.AppendSubLayer(base.Get());
    group.AppendSubLayer(effect);
    for (auto _ : state) {
        if (!texturePath.empty())
            if (VoSpotLightVectorData* record = effect->RecordOf(0)) record->TextureImage = nullptr;
        VoRenderRequest r;
        r.areaToRender = r.documentBounds = VoRect(0, 0, w - 1, h - 1);
        r.documentSize = VoPoint(w, h);
        r.resolution = w;
        group.DirtyAllLayers();
        effect->SetDirty(true, true);
        group.Render(r);
        benchmark::DoNotOptimize(effect->GetRenderedImage());
    }
    if (state.range(3) == 1 && state.range(4) == 0 && state.range(6) == 0)
        BenchDumpPng(*effect->GetRenderedImage(),
                     std::string(state.range(5) ? "Shader" : "SurfaceLight") + ".png");
    SetParallelThreads(0);
}

void Cases(benchmark::internal::Benchmark* b) {
    for (auto [w, h] : {std::pair{2000, 2000}, {4000, 3000}})
        for (int threads : {1, 0}) {
            b->Args({w, h, threads, 1, 0, 0, 0});
            b->Args({w, h, threads, 1, 0, 1, 0});
        }
    for (int threads : {1, 0}) {
        b->Args({2000, 2000, threads, 1, 1, 0, 0});
        b->Args({2000, 2000, threads, 1, 2, 0, 0});
        b->Args({2000, 2000, threads, 4, 0, 0, 0});
        b->Args({2000, 2000, threads, 16, 0, 0, 0});
        b->Args({2000, 2000, threads, 1, 0, 0, 20});
    }
}

BENCHMARK(RenderSpotLight)
    ->Apply(Cases)
    ->ArgNames({"w", "h", "threads", "vectors", "texture", "shader", "soft"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
