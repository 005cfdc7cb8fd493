// The presets' costs: ApplyStoredEffects of a light caster, a perspective light and a mist over 2000 x
// 2000 and 4000 x 3000 beside rendering the same three layers in an ordinary document of the picture;
// a quick-save preview of a mist over a 4000 x 3000 picture being edited (the render, then the JPEG
// write, apart); and the preset menu's rebuild over 300 presets in 3 sub-folders. One thread and all.
#include <benchmark/benchmark.h>

#include <string>

#include "EffectBenchSupport.h"
#include "app/presets/VoEffectPresetMenu.h"
#include "app/presets/VoPresetPreview.h"
#include "app/shell/VoHostResultSink.h"
#include "app/shell/VoProccessLastFilter.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoImageLayer.h"
#include "document/model/VoDocument.h"
#include "document/thumbnails/Thumbnails.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "effects/lightcaster/VoLightCastVectorData.h"
#include "effects/surfacelight/VoEffectPersLight.h"
#include "os/testing_files.h"

namespace {

using effect_bench::TestPicture;

// Builds the caster, the light and the mist, in that order, for a w x h picture. Both full-render
// benchmarks call it, so the stored-effects path and the ordinary document are timed over the same
// layers and settings.
VoLayerList ThreeEffects(int32_t w, int32_t h) {
    VoSmartPtr<VoEffectLightCaster> caster(new VoEffectLightCaster());
    caster->lastDocumentSize = VoPoint(w, h);
    VoTDistanceSegment segment;
    caster->MakeDefaultLightVector(segment, h);
    VoSmartPtr<VoAuxiliaryData> data;
    // Clone fills data with a copy of the panel's vector settings, so the segment pushed below
    // carries its own data instead of the panel's.
    caster->panelVector.Clone(data);
    caster->LightVectors.Get().push_back(VoSegmentTriPlace(segment, data.Get(), FourCC("segm")));
    VoSmartPtr<VoEffectPersLight> light(new VoEffectPersLight());
    VoSmartPtr<VoEffectMist> mist(new VoEffectMist());
    VoLayerList list;
    for (VoLayer* layer : std::initializer_list<VoLayer*>{caster.Get(), light.Get(), mist.Get()}) {
        // The resolution is set just on layers that are effect layers; a layer failing the cast
        // would still join the list, without one.
        if (auto* effect = dynamic_cast<VoEffectLayer*>(layer)) effect->SetResolution(VoDPoint2d(w, h));
        // The list's own references keep the layers alive once caster, light and mist go out of
        // scope at the return.
        VoLayerPtr held;
        held = layer;
        list.push_back(held);
    }
    return list;
}

// Plays the host: it offers the same picture on each request, with no mask and mode 0, and puts
// what comes back in a separate member. Because the result does not replace picture, a second pass
// starts from the source again instead of stacking effects on the first pass's output.
class BenchHost : public VoHostResultSink {
public:
    bool GetHostPicture(VoImagePtr& p, VoImagePtr& m, uint8_t& mode) override {
        p = picture;
        m = nullptr;
        mode = 0;
        return true;
    }
    bool SetHostResult(const VoImagePtr& p, const VoImagePtr&) override {
        result = p;
        return true;
    }
    VoImagePtr picture, result;
};

// Picture and layers are made before the loop, so the time covers the ApplyStoredEffects call
// alone.
void BM_ApplyStoredEffects(benchmark::State& state) {
    effect_bench::EnsureStarted();
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    BenchHost host;
    host.picture = TestPicture(w, h);
    // The sink is a raw pointer to a local object, so it has to be cleared before this function
    // returns.
    VoHostResultSink::SetCurrent(&host);
    const VoLayerList layers = ThreeEffects(w, h);
    for (auto _ : state) {
        ApplyStoredEffects(layers);
        benchmark::DoNotOptimize(host.result.Get());
    }
    VoHostResultSink::SetCurrent(nullptr);
    SetParallelThreads(0);
}

// The same layers in a document made once, every layer changed before each render.
void BM_OrdinaryDocument(benchmark::State& state) {
    effect_bench::EnsureStarted();
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    SetParallelThreads(static_cast<int32_t>(state.range(2)));
    // Aborting is a global switch; it is off while the timed renders run, so that each one goes to
    // completion, and back on after the loop.
    SetRenderAbortEnabled(false);
    VoDocument document;
    document.SetWidth(w);
    document.SetHeight(h);
    document.SetDocumentRect(0, 0, w, h);
    document.SetCropping(VoRect(0, 0, w, h), true);
    VoSmartPtr<VoImageLayer> image(new VoImageLayer());
    image->SetSourceImage(TestPicture(w, h).Get());
    document.Layers()->AppendSubLayer(image.Get());
    // The effects are appended after the image layer, in the list's order.
    for (const VoLayerPtr& layer : ThreeEffects(w, h))
        document.Layers()->AppendSubLayer(layer.Get());
    for (auto _ : state) {
        // Marks the layers changed, so a pass cannot be answered from what the previous pass
        // rendered.
        document.Layers()->DirtyAllLayers();
        VoRenderRequest request;
        request.areaToRender = VoRect(0, 0, w, h);
        request.documentSize = VoPoint(w, h);
        // The bounds end at the last pixel, 1999 for a width of 2000, while the area and size
        // above take the full 2000.
        request.documentBounds = VoRect(0, 0, w - 1, h - 1);
        benchmark::DoNotOptimize(document.RenderComposite(request).Get());
    }
    SetRenderAbortEnabled(true);
    SetParallelThreads(0);
}

// Gives four cases: 2000 x 2000 and 4000 x 3000, each at 1 thread and at 0, which means all.
// Sharing it keeps the two benchmarks' rows comparable one to one.
void SizeArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "threads"});
    for (auto [w, h] : {std::pair{2000, 2000}, {4000, 3000}})
        for (int threads : {1, 0})
            b->Args({w, h, threads});
}
BENCHMARK(BM_ApplyStoredEffects)->Apply(SizeArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_OrdinaryDocument)->Apply(SizeArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The quick save's preview of a mist over a 4000 x 3000 picture: render, then the JPEG write.
void BM_PreviewRender(benchmark::State& state) {
    effect_bench::EnsureStarted();
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    VoSmartPtr<VoProxy> proxy(new VoProxy());
    // The proxy holds the picture being edited. It is not passed to RenderEffectPreview, so it has
    // to stay alive until the loop ends.
    proxy->SetFullImage(TestPicture(4000, 3000).Get());
    VoSmartPtr<VoEffectMist> mist(new VoEffectMist());
    mist->SetResolution(VoDPoint2d(4000, 3000));
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderEffectPreview(*mist).Get());
    SetParallelThreads(0);
}
BENCHMARK(BM_PreviewRender)
    ->ArgNames({"threads"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The preview is rendered once, outside the timing. What is timed is a deep copy of the canvas
// plus the file write, under the same name each pass.
void BM_PreviewJpegWrite(benchmark::State& state) {
    effect_bench::EnsureStarted();
    os::testing::TempFolder temp;
    VoSmartPtr<VoProxy> proxy(new VoProxy());
    proxy->SetFullImage(TestPicture(4000, 3000).Get());
    VoSmartPtr<VoEffectMist> mist(new VoEffectMist());
    const VoImagePtr canvas = RenderEffectPreview(*mist);
    for (auto _ : state) {
        // Saving gets a fresh copy, so whatever it does to the image leaves the canvas intact for
        // the next pass.
        VoSmartPtr<VoImage> copy(canvas->Clone(true));
        SaveThumbnailFile(temp.Internal(), copy, "Mist");
    }
    // The picture the peer thumbnails, for the comparison script.
    if (const char* dump = std::getenv("VO_BENCH_DUMP_DIR"))
        effect_bench::WritePng(*TestPicture(4000, 3000), std::string(dump) + "/picture4000.png");
}
BENCHMARK(BM_PreviewJpegWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The preset menu over 300 presets in 3 sub-folders of one effect's folder.
void BM_PresetMenuRebuild(benchmark::State& state) {
    effect_bench::EnsureStarted();
    os::testing::TempFolder temp;
    VoGlobals::SetPrimary(new VoGlobals());
    // The base folder points into the temporary folder, so the files written below are the ones
    // found relative to it.
    VoGlobals::Get()->GetBaseFolder() = temp.Internal() + "\\";
    VoSmartPtr<VoStreamable> folder(new VoPathPreference(".\\"));
    VoGlobals::Get()->SetPreference(FourCC("ApFl"), folder.Get());
    temp.WriteFile("Styles/Menus/EffectPresetMenuRow.iqu",
                   "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\nVoEffectPresetMenuItem "
                   "{Size(178,20) ActionType(EFFE) ActionID(6)}\r\nEND\r\n");
    // 3 x 100 files, from "Set 0/Preset 0.iqp" to "Set 2/Preset 99.iqp". Each holds one character,
    // not a real preset.
    for (int sub = 0; sub < 3; ++sub)
        for (int k = 0; k < 100; ++k)
            temp.WriteFile(
                "Effect Presets/Mist/Set " + std::to_string(sub) + "/Preset " + std::to_string(k) + ".iqp",
                "x");
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    const std::string body =
        "{ Size(60,20) SubViews { VoMenuView {PaneID(mMVW) Size(190,50) SubViews { VoView {PaneID(CONT) "
        "Size(178,40)} } } } } END";
    stream.WriteRaw(body.data(), static_cast<uint32_t>(body.size()));
    // Writing leaves the position at the end, so it is rewound before reading. The version is set
    // by hand because this body, unlike the row file above, has no header line stating it.
    stream.SetPosition(0);
    stream.SetVersion(1.31f);
    VoSmartPtr<VoEffectPresetMenu> menu(new VoEffectPresetMenu());
    menu->ReadFrom(stream);
    for (auto _ : state)
        menu->Rebuild("Mist");
    state.counters["presets"] = static_cast<double>(menu->GetEntries().size());
    // The menu is released while the globals still exist.
    menu = nullptr;
    VoGlobals::SetPrimary(nullptr);
}
// A fixed count of 5 skips the library's search for an iteration count, which would run the
// function, and write the 300 files, again for each trial.
BENCHMARK(BM_PresetMenuRebuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
