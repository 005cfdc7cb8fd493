// The light sphere and the ring dragged: 1000 drag steps round a circle, each mapping the pointer and
// redrawing the control (its skin and the spot) into its offscreen image, at 120 x 120 and 400 x 400, on
// one thread and on all. A step must redraw well within one 60 Hz frame (16.7 ms).
//
// The run reads the installed preferences and the default skin beside the program (the build folder)
// and writes ui_sphere.png and ui_ring.png (the 400 x 400 controls after the drag) into the working folder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "UiBenchSupport.h"
#include "core/parallel/VoParallel.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "ui/controls/sphere/VoLightSphere.h"
#include "ui/controls/sphere/VoRing.h"

namespace {

template <class Control>
VoSmartPtr<Control> Make(int32_t size) {
    const std::string s = std::to_string(size);
    return ui_bench::ReadFromText<Control>("{ Size(" + s + "," + s +
                                           ") Skin{ PNC0 } SpotNormal(BNC0) SpotOver(BNC0) SpotDown(BNC0) }");
}

// args: size, threads (0 all), ring (0 sphere, 1 ring).
void DragSteps(benchmark::State& state) {
    static bool loaded = false;
    if (!loaded) {
        ui_bench::LoadInstalledSettings();
        loaded = true;
    }
    const int32_t size = static_cast<int32_t>(state.range(0));
    SetParallelThreads(static_cast<int32_t>(state.range(1)));
    VoSmartPtr<VoPolarSpotCtrl> control;
    if (state.range(2))
        control = Make<VoRing>(size);
    else
        control = Make<VoLightSphere>(size);
    const float c = size * 0.5f, r = size * 0.3f;
    for (auto _ : state) {
        for (int step = 0; step < 1000; ++step) {
            const float a = step * 0.0063f;
            control->OnMouseDrag(CP_Point(static_cast<int16_t>(c + r * std::cos(a)),
                                          static_cast<int16_t>(c + r * std::sin(a))));
        }
        benchmark::DoNotOptimize(control->GetOffscreen());
    }
    if (size == 400 && state.range(1) == 0 && control->GetOffscreen())
        ui_bench::WritePng(*control->GetOffscreen(), state.range(2) ? "ui_ring.png" : "ui_sphere.png");
    // Seconds per step, shown by the counter's unit prefix.
    state.counters["per_step"] = benchmark::Counter(
        1000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SetParallelThreads(0);
}

BENCHMARK(DragSteps)
    ->ArgsProduct({{120, 400}, {1, 0}, {0, 1}})
    ->ArgNames({"size", "threads", "ring"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
