// The radial light caster's render at 2000 x 2000 and 4000 x 3000: 1 and 5 ellipses of radius 500, 0 and
// 3 fade segments crossing them, smoke off and on, the ray loop over each ellipse's bounding box and over
// the whole frame, on one thread and on all. With --radial-png=FOLDER it writes the default render over
// the test picture (and one with angle colours, fades and smoke) for a person to look at. With
// --radial-digest the renders' digests over the test picture are printed at 1, 2 and all threads.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "EffectBenchSupport.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoFileStream.h"
#include "document/render/VoRenderRequest.h"
#include "effects/radialcaster/VoEffectRadialLightCaster.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "os/Files.h"
#include "os/PathMapping.h"

using namespace effect_bench;

namespace {

// Over the picture itself, as a re-render in the program finds the same picture under the effect.
VoImagePtr Render(VoEffectRadialLightCaster& caster, const VoImagePtr& picture) {
    VoRenderRequest request;
    request.image = picture;
    request.documentBounds = picture->GetBounds();
    request.documentSize = VoPoint(picture->GetWidth(), picture->GetHeight());
    request.resolution = std::max(picture->GetWidth(), picture->GetHeight());
    caster.RenderImage(request);
    return caster.RenderedImageRef();
}

void AddEllipse(VoEffectRadialLightCaster& caster, double x, double y, double r,
                const VoRadialLightCastData& data) {
    VoEllipse2d e;
    e.Center.Set({x, y});
    e.Radii.Set({r, r});
    e.Inner.Set(0.3);
    VoSmartPtr<VoAuxiliaryData> record;
    data.Clone(record);
    e.SetAuxData(record.Get());
    caster.Ellipses.Get().push_back(std::move(e));
}

void AddFade(VoEffectRadialLightCaster& caster, VoDPoint2d from, VoDPoint2d to) {
    VoSegmentPlace placement;
    placement.GetSegment() = VoDSegment(from, to);
    VoSmartPtr<VoAuxiliaryData> record(new VoRadialLightCastVectorFadeData());
    placement.SetAuxData(record.Get());
    caster.FadeList.Get().push_back(placement);
}

// n ellipses of radius 500 spread along the middle, fades fade segments across all of them.
void Setup(VoEffectRadialLightCaster& caster, int32_t w, int32_t h, int32_t n, int32_t fades, bool smoke) {
    VoRadialLightCastData data;
    if (smoke) data.SmokeStrength.Set(50.0f);
    for (int32_t i = 0; i < n; ++i)
        AddEllipse(caster, w * (i + 1.0) / (n + 1.0), h * 0.5 + (i % 2 ? 250 : -250), 500, data);
    for (int32_t i = 0; i < fades; ++i) {
        const double y = h * (0.35 + 0.15 * i);
        AddFade(caster, {0, y}, {static_cast<double>(w), y + 100});
    }
}

void WriteLookPictures(const std::string& folder) {
    const VoImagePtr picture = TestPicture(800, 600);
    auto write = [&](VoEffectRadialLightCaster& caster, const std::string& name) {
        WritePng(*Render(caster, picture), folder + "/" + name);
    };
    {
        VoEffectRadialLightCaster caster;  // the default ellipse of the first render
        write(caster, "radial_caster_default.png");
    }
    {
        VoEffectRadialLightCaster caster;
        VoRadialLightCastData data;
        data.ColorMixType.Set(VoRadialLightCastData::kMixByAngle);
        data.SmokeStrength.Set(40.0f);
        AddEllipse(caster, 300, 250, 180, data);
        data.ColorMixType.Set(VoRadialLightCastData::kMixByDistance);
        data.SmokeStrength.Set(0.0f);
        AddEllipse(caster, 600, 400, 120, data);
        AddFade(caster, {380, 80}, {420, 420});
        write(caster, "radial_caster_mixes.png");
        caster.ComposeType.Set(606);
        write(caster, "radial_caster_reveal.png");
    }
}

void Radial(benchmark::State& state) {
    const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    const VoImagePtr picture = TestPicture(w, h);
    VoEffectRadialLightCaster caster;
    Setup(caster, w, h, static_cast<int32_t>(state.range(2)), static_cast<int32_t>(state.range(3)),
          state.range(4) != 0);
    caster.boundedRays = state.range(5) != 0;
    SetParallelThreads(static_cast<int32_t>(state.range(6)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Render(caster, picture).Get());
    SetParallelThreads(0);
}

// Arguments: width, height, ellipses, fade segments, smoke, bounded ray loop, threads (0: all).
void Cases(benchmark::internal::Benchmark* b) {
    for (auto size : {std::pair<int64_t, int64_t>{2000, 2000}, {4000, 3000}})
        for (int64_t n : {1, 5})
            for (int64_t fades : {0, 3})
                for (int64_t smoke : {0, 1})
                    for (int64_t bounded : {1, 0})
                        for (int64_t threads : {1, 0})
                            b->Args({size.first, size.second, n, fades, smoke, bounded, threads});
    b->ArgNames({"w", "h", "ellipses", "fades", "smoke", "bounded", "threads"});
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(Radial)->Apply(Cases);

// The benchmark's 12-megapixel cases (bounded ray loop), and angle and distance colours.
void PrintRadialDigests() {
    const int32_t w = 4000, h = 3000;
    const VoImagePtr picture = TestPicture(w, h);
    struct Shape {
        int32_t ellipses, fades;
        bool smoke;
        VoID mix;
    };
    const Shape shapes[] = {{1, 0, false, 0},
                            {5, 3, true, 0},
                            {1, 3, false, VoRadialLightCastData::kMixByAngle},
                            {5, 0, false, VoRadialLightCastData::kMixByDistance}};
    for (const Shape& s : shapes)
        for (int32_t threads : {1, 2, 0}) {
            SetParallelThreads(threads);
            VoEffectRadialLightCaster caster;
            Setup(caster, w, h, s.ellipses, s.fades, s.smoke);
            if (s.mix)
                for (VoEllipse2d& e : caster.Ellipses.Get())
                    static_cast<VoRadialLightCastData*>(e.GetAuxData())->ColorMixType.Set(s.mix);
            std::printf("radial caster %d ellipses %d fades smoke %d mix %d, %d threads: %016llx\n",
                        s.ellipses, s.fades, s.smoke, static_cast<int>(s.mix), threads,
                        static_cast<unsigned long long>(ImageDigest(*Render(caster, picture))));
        }
    SetParallelThreads(0);
}

}  // namespace

int main(int argc, char** argv) {
    ModuleInit::RunAll();
    UseSourceResources();
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--radial-png=", 13) == 0) {
            WriteLookPictures(argv[i] + 13);
            return 0;
        } else if (std::strcmp(argv[i], "--radial-digest") == 0) {
            PrintRadialDigests();
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
