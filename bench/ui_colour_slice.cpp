// The colour slice's SetHSB with its redraw of the whole field, and the field's drawing alone, at 256 x 256
// and 400 x 400, on one thread and on all (the field is drawn row by row on the parallel loop).
#include <benchmark/benchmark.h>

#include <string>

#include "UiBenchSupport.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "ui/controls/colour/VoColorSliceCtrl.h"

namespace {

VoSmartPtr<VoColorSliceCtrl> MakeSlice(int32_t size) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const std::string s = std::to_string(size);
    return ui_bench::ReadFromText<VoColorSliceCtrl>("{ Size(" + s + "," + s + ") }");
}

// args: size, threads (0 all), what (0 SetHSB, 1 the field's drawing alone).
void ColourSlice(benchmark::State& state) {
    const int32_t size = static_cast<int32_t>(state.range(0));
    SetParallelThreads(static_cast<int32_t>(state.range(1)));
    VoSmartPtr<VoColorSliceCtrl> slice = MakeSlice(size);
    int16_t hue = 0;
    for (auto _ : state) {
        hue = static_cast<int16_t>((hue + 7) % 360);
        if (state.range(2) == 0) {
            slice->SetHSB(PxHsba{hue, 40, 60, 255});
        } else {
            slice->DrawContent(slice->GetLocalBounds());
        }
        benchmark::DoNotOptimize(slice->GetOffscreen());
    }
    SetParallelThreads(0);
}

BENCHMARK(ColourSlice)
    ->ArgsProduct({{256, 400}, {1, 0}, {0, 1}})
    ->ArgNames({"size", "threads", "draw"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
