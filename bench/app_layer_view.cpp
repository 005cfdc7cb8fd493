// The layers palette: rebuilding every row from the document over the authored row files (10, 50 and
// 200 top-level layers, and 10 groups of 5 expanded), beside parsing the row file alone (the share of a
// rebuild spent reading interface files is rows x parse / rebuild) and reading it from disk each time as
// a row without the kept text would; and one full redraw of 20 rows whose layers show 4000 x 3000
// pictures, at one thread and at all threads.
#include <benchmark/benchmark.h>

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "bench/PictureBenchSupport.h"
#include "bench/UiBenchSupport.h"
#include "core/parallel/VoParallel.h"
#include "document/layers/VoImageLayer.h"

namespace {

struct PaletteBench {
    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoLayerView> palette;
    VoSmartPtr<VoDocument> document;
};

// A document of `layers` top-level layers and `groups` expanded groups of 5, shown in an active document
// view, with a palette of the authored interface file.
PaletteBench MakeBench(int32_t layers, int32_t groups, VoImagePtr picture = nullptr) {
    ui_bench::LoadInstalledSettings();
    PaletteBench b;
    b.view = ui_bench::ReadFromText<VoDocumentView>("{ PaneID(DOCA) Size(400,300) DrawType(2) }");
    b.palette = VoSmartPtr<VoLayerView>(
        static_cast<VoLayerView*>(LoadInterfaceView(".\\Styles\\LayerView\\LayerView.iqu")));
    b.document = VoSmartPtr<VoDocument>(new VoDocument());
    VoLayerManager* root = b.document->Layers();
    for (int32_t i = 0; i < layers; ++i) {
        VoSmartPtr<VoLayer> layer(picture ? new VoImageLayer() : new VoLayer());
        layer->SetName("Layer " + std::to_string(i));
        if (picture) layer->SetSourceImage(picture.Get());
        root->AppendSubLayer(layer.Get());
    }
    for (int32_t g = 0; g < groups; ++g) {
        VoSmartPtr<VoLayer> group(new VoLayer(kLayerKindGroup));
        group->SetName("Group " + std::to_string(g));
        group->SetExpanded(true);
        for (int32_t i = 0; i < 5; ++i) {
            VoSmartPtr<VoLayer> sub(new VoLayer());
            sub->SetName("Sub " + std::to_string(i));
            group->AppendSubLayer(sub.Get());
        }
        root->AppendSubLayer(group.Get());
    }
    b.view->AddDocument(b.document);
    return b;
}

void BM_RebuildRows(benchmark::State& state) {
    PaletteBench b = MakeBench(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state)
        b.palette->RebuildRows();
    size_t rows = b.palette->Rows().size();
    for (const auto& row : b.palette->Rows())
        rows += row->ChildItemsRef().size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RebuildRows)
    ->Args({10, 0})
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({0, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One row's content from the kept text, as every rebuilt row reads it.
void BM_ParseRowFile(benchmark::State& state) {
    PaletteBench b = MakeBench(0, 0);
    for (auto _ : state) {
        VoSmartPtr<VoView> content(b.palette->LoadRowContent(false));
        benchmark::DoNotOptimize(content.Get());
    }
}
BENCHMARK(BM_ParseRowFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same content opened and read from the file each time.
void BM_ReadRowFileFromDisk(benchmark::State& state) {
    PaletteBench b = MakeBench(0, 0);
    for (auto _ : state) {
        VoSmartPtr<VoView> content(LoadInterfaceView(kLayerItemFile));
        benchmark::DoNotOptimize(content.Get());
    }
}
BENCHMARK(BM_ReadRowFileFromDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Every row and its thumbnail drawn again: each thumbnail scales its 4000 x 3000 picture down.
void BM_PaletteRedraw(benchmark::State& state) {
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    PaletteBench b = MakeBench(20, 0, BenchPicture(4000, 3000));
    for (auto _ : state) {
        b.palette->Refresh(false);
        benchmark::ClobberMemory();
    }
    SetParallelThreads(0);
}
BENCHMARK(BM_PaletteRedraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
