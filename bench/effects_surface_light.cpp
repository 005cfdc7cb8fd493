// The surface light and the shader rendering one default vector (style 702, width 150, compose 506)
// over a mid-grey picture, at 1 thread and at all threads, without and with a 256 x 256 texture, with
// 1, 4 and 16 vectors and with "MaskSoftness" 20; the texture also read from a file at every render.
// With --spot-digest the renders' digests over the test picture are printed at 1, 2 and all threads,
// to compare builds: the default vector at 12 megapixels, and at 2000 x 1500 every compose type, turned
// corners, a texture, the tilted style, two vectors and a selection.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "EffectBenchSupport.h"
#include "PictureBenchSupport.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "effects/messages/EffectMessages.h"
#include "effects/surfacelight/VoEffectShader.h"
#include "effects/surfacelight/VoEffectSurfaceLight.h"
#include "image/core/VoTypedImage.h"
#include "os/PathMapping.h"

namespace {

// 256 x 256 bytes of x XOR y.
VoSmartPtr<VoImage> XorTexture() {
    VoSmartPtr<VoImage> texture(new VoTypedImageAlphaByte(256, 256));
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x) {
            // Both coordinates stay below 256, so their XOR already fits a byte: x = 200 and y =
            // 100 give 172.
            PxAlphaByte v(static_cast<uint8_t>((x ^ y) & 0xff));
            texture->SetPixelByte(&v, x, y);
        }
    return texture;
}

// args: width, height, threads (0 all), vectors, texture, shader, mask softness.
void RenderSpotLight(benchmark::State& state) {
    // This function is entered again for each registered case, so the start-up is skipped once it
    // has run.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    VoSmartPtr<VoImage> picture(new VoTypedImageRgbaBytes(w, h));
    // 32896 is 128 * 257, the byte value 128 widened to 16 bits; 65535 makes the picture opaque.
    picture->Fill(PxRgba64(32896, 32896, 32896, 65535));
    // The cast gives both branches of the conditional a common base pointer type; two different
    // derived pointers would not compile.
    VoSpotLightLayer* effect =
        state.range(5) ? static_cast<VoSpotLightLayer*>(new VoEffectShader()) : new VoEffectSurfaceLight();
    // The raw pointer is what the calls below use; this smart pointer ties the effect's lifetime
    // to the function, so the rendered image can still be read after the loop.
    VoSmartPtr<VoSpotLightLayer> held(effect);
    effect->MaskSoftness.Set(static_cast<float>(state.range(6)));
    // texture 1: a 256 x 256 texture in memory; 2: the same read from a PNG file at every render.
    std::string texturePath;
    if (state.range(4)) {
        VoSmartPtr<VoImage> texture = XorTexture();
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
            // With the in-memory image dropped, the path is the only texture source left in the
            // settings for this case.
            effect->Settings().TextureImage = nullptr;
            effect->Settings().LCTexturePath.Set(texturePath);
        }
    }
    // The size and resolution are those of the request built in the loop. Keep the two places
    // equal when changing either.
    effect->SetLastRender(VoPoint(w, h), w);
    // One message is sent per vector, so the argument 16 sends kAdd sixteen times.
    for (int64_t i = 0; i < state.range(3); ++i)
        effect->ReceiveAction(light_vector_msg::kAdd.type, light_vector_msg::kAdd.id, nullptr);
    VoLayerManager group;
    VoSmartPtr<VoImageLayer> base(new VoImageLayer());
    base->SetSourceImage(picture.Get());
    group.AppendSubLayer(base.Get());
    // The effect is appended after the base, which gives it a picture beneath it to render over.
    group.AppendSubLayer(effect);
    for (auto _ : state) {
        // The path is set only for texture case 2. Clearing the record's image makes the file be
        // read again within the timed iteration. Record 0 is enough, because the texture cases
        // registered below have a single vector.
        if (!texturePath.empty())
            if (VoSpotLightVectorData* record = effect->RecordOf(0)) record->TextureImage = nullptr;
        VoRenderRequest r;
        // The rectangle's right and bottom edges belong to it, hence the minus one: a width of
        // 2000 covers columns 0 to 1999.
        r.areaToRender = r.documentBounds = VoRect(0, 0, w - 1, h - 1);
        r.documentSize = VoPoint(w, h);
        r.resolution = w;
        // The layers and the effect are marked dirty before the render, so an iteration does not
        // lean on a result kept from an earlier one.
        group.DirtyAllLayers();
        effect->SetDirty(true, true);
        group.Render(r);
        benchmark::DoNotOptimize(effect->GetRenderedImage());
    }
    // Only the plain case is dumped: one vector, no texture, no softness. The name tells just the
    // two effects apart, so the cases of all sizes and thread counts share it.
    if (state.range(3) == 1 && state.range(4) == 0 && state.range(6) == 0)
        BenchDumpPng(*effect->GetRenderedImage(),
                     std::string(state.range(5) ? "Shader" : "SurfaceLight") + ".png");
    // The thread count outlives this call, so it is put back to all threads for whatever runs
    // next.
    SetParallelThreads(0);
}

// The values follow the order of ArgNames below. The first loop registers 3 sizes x 2 thread
// counts x 2 effects = 12 cases, the second 2 x 5 = 10 cases of the surface light alone.
void Cases(benchmark::internal::Benchmark* b) {
    // Only the first element names std::pair; the other braces take their type from it.
    for (auto [w, h] : {std::pair{2000, 2000}, {4000, 3000}, {8000, 6000}})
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

// One render of the case over the test picture: shader or surface light, compose type, and a variant
// (0 plain, 1 turned corners, 2 texture, 3 tilted style, 4 two vectors, 5 a selection, 6 that selection
// darkened inside).
uint64_t SpotDigest(const VoImagePtr& picture, bool shader, int32_t compose, int32_t variant) {
    const int32_t w = picture->GetWidth(), h = picture->GetHeight();
    VoSpotLightLayer* effect =
        shader ? static_cast<VoSpotLightLayer*>(new VoEffectShader()) : new VoEffectSurfaceLight();
    VoSmartPtr<VoSpotLightLayer> held(effect);
    effect->ComposeType.Set(static_cast<VoID>(compose));
    // Variants 5 and 6 use the same mask; this setting is the only difference between them.
    if (variant == 6) effect->DarkenType.Set(1120);
    effect->SetLastRender(VoPoint(w, h), w);
    effect->ReceiveAction(light_vector_msg::kAdd.type, light_vector_msg::kAdd.id, nullptr);
    if (variant == 4) effect->ReceiveAction(light_vector_msg::kAdd.type, light_vector_msg::kAdd.id, nullptr);
    // The lookup may yield null, so each variant that edits the record tests it first.
    VoSpotLightVectorData* record = effect->RecordOf(0);
    if (record && variant == 1) record->Perspective.Get().SetTopRight(VoDPoint2d(0.8, 0.1));
    if (record && variant == 2) {
        record->TextureImage = XorTexture();
    }
    if (record && variant == 3) record->LightStyle.Set(701);
    // The size test guards the index 1 in case the second message added no vector.
    if (variant == 4 && effect->LightVectors.Get().size() > 1) {
        // The end points are written in place as fractions of the picture: at 2000 x 1500 the
        // segment runs from (400, 1050) to (700, 1200). Update comes last, once both points have
        // their new values.
        VoTDistanceSegment& second = effect->LightVectors.Get()[1].GetSegment();
        second.start = VoDPoint2d(w * 0.2, h * 0.7);
        second.end = VoDPoint2d(w * 0.35, h * 0.8);
        second.Update();
    }
    // The mask stays null for variants 0 to 4, which render without a selection.
    VoImagePtr mask;
    if (variant == 5 || variant == 6) {
        mask = effect_bench::MaskOf(w, h, 0);
        // At 2000 x 1500 this spans columns 400 to 1500 and rows 375 to 1000, both ends included,
        // as the loops below use <=.
        const VoRect inside(w / 5, h / 4, w * 3 / 4, h * 2 / 3);
        VoTypedImageAlphaByte& m = static_cast<VoTypedImageAlphaByte&>(*mask);
        // The values run diagonally through 128 to 255, so the selection is partial nearly
        // everywhere: at (400, 375) the sum 775 leaves 7, which gives 135.
        for (int32_t y = inside.top; y <= inside.bottom; ++y)
            for (int32_t x = inside.left; x <= inside.right; ++x)
                m.Row(y)[x] = static_cast<uint8_t>(128 + (x + y) % 128);
    }
    return effect_bench::ImageDigest(*effect_bench::RenderEffect(*effect, picture, mask));
}

void PrintSpotDigests() {
    const VoImagePtr large = effect_bench::TestPicture(4000, 3000);
    const VoImagePtr small = effect_bench::TestPicture(2000, 1500);
    // The case only points at one of the two pictures above, so the list must not outlive them.
    struct Case {
        const VoImagePtr* picture;
        bool shader;
        int32_t compose, variant;
    };
    // 2 large cases, 2 x 7 compose types and 2 x 6 variants make 28 cases, or 84 printed lines at
    // three thread counts.
    std::vector<Case> cases = {{&large, false, 506, 0}, {&large, true, 502, 0}};
    for (bool shader : {false, true})
        for (int32_t compose = 501; compose <= 507; ++compose)
            cases.push_back({&small, shader, compose, 0});
    for (bool shader : {false, true})
        for (int32_t variant = 1; variant <= 6; ++variant)
            cases.push_back({&small, shader, shader ? 502 : 506, variant});
    // The thread counts form the inner loop, so the digests of one case stand on adjacent lines
    // and a difference between them is easy to spot. All threads are printed as 0.
    for (const Case& c : cases)
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            std::printf(
                "%s %d/%d %dx%d, %d threads: %016llx\n", c.shader ? "shader" : "surface light", c.compose,
                c.variant, (*c.picture)->GetWidth(), (*c.picture)->GetHeight(), threads,
                static_cast<unsigned long long>(SpotDigest(*c.picture, c.shader, c.compose, c.variant)));
        }
    SetParallelThreads(0);
}

}  // namespace

int main(int argc, char** argv) {
    effect_bench::EnsureStarted();
    // The flag is looked for before the benchmark library sees the arguments; otherwise it would
    // be reported as unrecognized and the program would return 1.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--spot-digest") == 0) {
            PrintSpotDigests();
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
