// The flare render: ellipse mode with 0 (the memory every render takes: picture and layer), 1, 5 and 20
// flares (a first render, then drag steps over the kept layer) and mask mode with 1, 50 and 500 regions
// at 2000 x 2000 and 4000 x 3000, on one thread and on all. With --flare-png=FOLDER it also writes the
// default flare, the same flare dragged to another place over its kept layer and a sheet of the twenty
// ready-made types over the test picture, for a person to look at.
// With --flare-digest the renders' digests over the test picture are printed at 1, 2 and all threads, each
// followed by those of three drag steps and two streak width steps over its kept layer.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "EffectBenchSupport.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/streaming/VoFileStream.h"
#include "document/render/VoRenderRequest.h"
#include "effects/flare/VoEffectFlare.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "os/Files.h"
#include "os/PathMapping.h"

using namespace effect_bench;

namespace {

VoEllipse2d FlareAt(double x, double y, double radius, const VoFlareData& data) {
    VoEllipse2d e;
    e.Center.Set({x, y});
    e.Radii.Set({radius, radius});
    VoSmartPtr<VoFlareData> record(new VoFlareData(data));
    e.SetAuxData(record.Get());
    return e;
}

VoImagePtr Render(VoEffectFlare& flare, const VoImagePtr& picture, const VoImagePtr& mask = nullptr) {
    VoRenderRequest request;
    request.image = VoImagePtr(picture->Clone(true));
    request.documentBounds = picture->GetBounds();
    request.maskImage = mask;
    flare.RenderedImageRef() = nullptr;
    flare.RenderImage(request);
    return flare.RenderedImageRef();
}

void WriteLookPictures(const std::string& folder) {
    const VoImagePtr picture = TestPicture(800, 600);
    {
        VoEffectFlare flare;
        flare.Ellipses.Get().push_back(FlareAt(300, 220, 75, VoFlareData()));
        WritePng(*Render(flare, picture), folder + "/flare_default.png");
        // Dragged on over the kept layer: one flare at the new place, nothing left at the old.
        RenderEffect(flare, picture, nullptr);
        flare.Ellipses.Get()[0].Center.Set({460, 330});
        WritePng(*RenderEffect(flare, picture, nullptr), folder + "/flare_dragged.png");
    }
    // Five columns by four rows of 320 x 240 tiles, one type each, 2001 top left.
    const int32_t tw = 320, th = 240;
    VoImagePtr sheet(new VoTypedImageRgbaBytes(5 * tw, 4 * th));
    const VoImagePtr tile = TestPicture(tw, th);
    for (int32_t i = 0; i < 20; ++i) {
        VoEffectFlare flare;
        flare.Ellipses.Get().push_back(FlareAt(tw / 2, th / 2, 60, VoFlareData()));
        flare.ApplyFlareType(2001 + i);
        const VoImagePtr out = Render(flare, tile);
        sheet->CopyRectFrom(out.Get(), out->GetBounds(), VoPoint((i % 5) * tw, (i / 5) * th));
    }
    WritePng(*sheet, folder + "/flare_types.png");
    {
        VoEffectFlare flare;
        flare.UIType.Set(VoEffectFlare::kMaskMode);
        VoImagePtr mask(new VoTypedImageAlphaByte(800, 600));
        mask->Clear();
        PxAlphaByte on(255);
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x)
                if ((x > 100 && x < 260 && y > 100 && y < 140) ||
                    (x > 100 && x < 140 && y > 100 && y < 300) ||
                    ((x - 560) * (x - 560) + (y - 380) * (y - 380) < 3600))
                    mask->SetPixelByte(&on, x, y);
        WritePng(*Render(flare, picture, mask), folder + "/flare_mask_mode.png");
    }
}

// An ellipse-mode case kept for the run: its first repetition renders a fresh layer, as the first render
// of a flare does; each later one moves the flares a few pixels and renders over the layer kept from the
// one before, as a step of the flare tool's drag does. The picture below is the request's image as it
// is, as the layer below keeps its own.
struct EllipseCase {
    VoImagePtr picture;
    VoSmartPtr<VoEffectFlare> flare;
    int32_t steps = 0;
};

// The case of these arguments; another case's is let go, so a run's peak memory is one case's.
EllipseCase& EllipseCaseOf(int32_t w, int32_t h, int32_t n, int32_t threads) {
    static std::array<int32_t, 4> key{};
    static EllipseCase c;
    if (c.flare && key == std::array<int32_t, 4>{w, h, n, threads}) return c;
    key = {w, h, n, threads};
    c = EllipseCase();
    c.picture = TestPicture(w, h);
    c.flare = VoSmartPtr<VoEffectFlare>(new VoEffectFlare());
    for (int32_t i = 0; i < n; ++i)
        c.flare->Ellipses.Get().push_back(FlareAt(w * (i + 1) / (n + 1), h / 2, 75, VoFlareData()));
    return c;
}

void EllipseMode(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    const int32_t threads = static_cast<int32_t>(state.range(3));
    SetParallelThreads(threads);
    EllipseCase& c = EllipseCaseOf(w, h, static_cast<int32_t>(state.range(2)), threads);
    for (auto _ : state) {
        if (c.steps++ > 0)
            for (VoEllipse2d& e : c.flare->Ellipses.Get())
                e.Center.Value().x += c.steps % 2 ? 4.0 : -3.0;
        benchmark::DoNotOptimize(RenderEffect(*c.flare, c.picture, nullptr).Get());
    }
    state.counters["peak_MB"] = PeakMegabytes();
    SetParallelThreads(0);
}

void MaskMode(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    const int32_t regions = static_cast<int32_t>(state.range(2));
    SetParallelThreads(static_cast<int32_t>(state.range(3)));
    const VoImagePtr picture = TestPicture(w, h);
    VoImagePtr mask(new VoTypedImageAlphaByte(w, h));
    mask->Clear();
    PxAlphaByte on(255);
    const int32_t per = 25;
    for (int32_t i = 0; i < regions; ++i) {
        const int32_t x0 = 40 + (i % per) * (w - 80) / per, y0 = 40 + (i / per) * 60;
        for (int32_t y = y0; y < y0 + 20 && y < h; ++y)
            for (int32_t x = x0; x < x0 + 20 && x < w; ++x)
                mask->SetPixelByte(&on, x, y);
    }
    VoEffectFlare flare;
    flare.UIType.Set(VoEffectFlare::kMaskMode);
    for (auto _ : state)
        benchmark::DoNotOptimize(Render(flare, picture, mask).Get());
    state.counters["peak_MB"] = PeakMegabytes();
    SetParallelThreads(0);
}

void Sizes(benchmark::internal::Benchmark* b, std::initializer_list<int64_t> counts) {
    for (auto size : {std::pair<int64_t, int64_t>{2000, 2000}, {4000, 3000}})
        for (int64_t n : counts)
            for (int64_t threads : {1, 0})
                b->Args({size.first, size.second, n, threads});
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

// A step of the "StreakWidth" slider on one flare of the given radius in the middle of the picture,
// rendered over the layer kept from the step before, as the panel's slider does.
void StreakWidthStep(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    const double radius = static_cast<double>(state.range(2));
    SetParallelThreads(static_cast<int32_t>(state.range(3)));
    const VoImagePtr picture = TestPicture(w, h);
    VoEffectFlare flare;
    flare.Ellipses.Get().push_back(FlareAt(w / 2, h / 2, radius, VoFlareData()));
    auto* data = dynamic_cast<VoFlareData*>(flare.Ellipses.Get()[0].GetAuxData());
    RenderEffect(flare, picture, nullptr);
    int32_t steps = 0;
    for (auto _ : state) {
        data->StreakWidth.Set(++steps % 2 ? 16.0f : 15.0f);
        benchmark::DoNotOptimize(RenderEffect(flare, picture, nullptr).Get());
    }
    SetParallelThreads(0);
}

BENCHMARK(EllipseMode)->Apply([](auto* b) { Sizes(b, {0, 1, 5, 20}); });
BENCHMARK(StreakWidthStep)->Apply([](auto* b) {
    for (int64_t threads : {1, 0})
        b->Args({4000, 3000, 375, threads});
    b->Unit(benchmark::kMillisecond)->Iterations(8);
});
BENCHMARK(MaskMode)->Apply([](auto* b) { Sizes(b, {1, 50, 500}); });

// 1 and 5 default flares, and the twenty types side by side, at 12 MP.
void PrintFlareDigests() {
    const int32_t w = 4000, h = 3000;
    const VoImagePtr picture = TestPicture(w, h);
    for (int32_t n : {1, 5, 20})
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            VoEffectFlare flare;
            for (int32_t i = 0; i < n; ++i)
                flare.Ellipses.Get().push_back(FlareAt(w * (i + 1) / (n + 1), h / 2, 75, VoFlareData()));
            // The random type draws from a counter kept across effects.
            VoEffectFlare::FlareApplyCounter = 0.0f;
            if (n == 20)
                for (int32_t i = 0; i < n; ++i) {
                    flare.Ellipses.Get()[static_cast<size_t>(i)].Radii.Set({150.0, 100.0});
                    flare.Ellipses.Get().SetSelectedIndex(i);
                    flare.ApplyFlareType(2001 + i);
                }
            std::printf("flare %d ellipses, %d threads: %016llx\n", n, threads,
                        static_cast<unsigned long long>(ImageDigest(*Render(flare, picture))));
            // Drag steps over the kept layer: by whole pixels, by a fraction, and a whole pixel again
            // with the first flare's radius changed.
            RenderEffect(flare, picture, nullptr);
            for (int32_t step = 0; step < 3; ++step) {
                for (VoEllipse2d& e : flare.Ellipses.Get())
                    e.Center.Value().x += step == 1 ? 2.5 : 4.0;
                if (step == 2)
                    if (auto* data = dynamic_cast<VoFlareData*>(flare.Ellipses.Get()[0].GetAuxData()))
                        data->Radius.Set(data->Radius.Get() + 10.0f);
                std::printf(
                    "  drag step %d: %016llx\n", step,
                    static_cast<unsigned long long>(ImageDigest(*RenderEffect(flare, picture, nullptr))));
            }
            // Steps that leave the bodies as they were: the streaks' width, then the same with softened
            // bodies.
            for (int32_t step = 0; step < 2; ++step) {
                for (VoEllipse2d& e : flare.Ellipses.Get())
                    if (auto* data = dynamic_cast<VoFlareData*>(e.GetAuxData())) {
                        data->StreakWidth.Set(data->StreakWidth.Get() + 3.0f);
                        if (step == 1) data->FlareSoftness.Set(12.0f);
                    }
                RenderEffect(flare, picture, nullptr);
                for (VoEllipse2d& e : flare.Ellipses.Get())
                    if (auto* data = dynamic_cast<VoFlareData*>(e.GetAuxData()))
                        data->StreakWidth.Set(data->StreakWidth.Get() + 2.0f);
                std::printf(
                    "  streak step %d: %016llx\n", step,
                    static_cast<unsigned long long>(ImageDigest(*RenderEffect(flare, picture, nullptr))));
            }
        }
    SetParallelThreads(0);
}

}  // namespace

int main(int argc, char** argv) {
    ModuleInit::RunAll();
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--flare-png=", 12) == 0) {
            WriteLookPictures(argv[i] + 12);
            return 0;
        } else if (std::strcmp(argv[i], "--flare-digest") == 0) {
            PrintFlareDigests();
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
