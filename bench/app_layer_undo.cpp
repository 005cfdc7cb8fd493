// The history of the layer set, over 20 effect layers of the program's prototypes, one of them with a
// 10,000-point brush stroke and one with a 50-anchor curve: writing the set's stream (bytes reported),
// reading it back, one undo through the palette, 500 recorded steps (resident memory), and the undo of
// 30 effect layers in a document of 35 with its rows rebuilt once against once per added layer. No peer
// tool keeps a layer history, so the figures stand alone; all of it is single-threaded UI work.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "bench/UiBenchSupport.h"
#include "core/init/ModuleInit.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/undo/VoLayerSetStream.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "effects/glow/VoEffectFairyDust.h"

namespace {

struct UndoBench {
    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoLayerView> palette;
    VoSmartPtr<VoDocument> document;
};

void Append(VoDocument& document, VoLayer* made) {
    VoSmartPtr<VoLayer> layer(made);
    document.Layers()->AppendSubLayer(layer.Get());
}

// fixed background layers, then effects of the prototypes in turn; with heavy, the stroke and the curve.
UndoBench MakeBench(int32_t fixed, int32_t effects, bool heavy) {
    ui_bench::LoadInstalledSettings();
    static const bool late = [] {
        ModuleInit::StartLate();
        return true;
    }();
    (void)late;
    UndoBench b;
    b.view = ui_bench::ReadFromText<VoDocumentView>("{ PaneID(DOCA) Size(400,300) DrawType(2) }");
    b.palette = VoSmartPtr<VoLayerView>(
        static_cast<VoLayerView*>(LoadInterfaceView(".\\Styles\\LayerView\\LayerView.iqu")));
    b.document = VoSmartPtr<VoDocument>(new VoDocument());
    b.document->SetWidth(640);
    b.document->SetHeight(480);
    for (int32_t i = 0; i < fixed; ++i) {
        auto* base = new VoImageLayer();
        base->SetKind(kLayerKindBase);
        base->SetName("Picture " + std::to_string(i));
        Append(*b.document, base);
    }
    int32_t made = 0;
    if (heavy) {
        auto* mist = new VoEffectMist();
        VoStreamableBrushStroke stroke;
        std::vector<VoPoint> points;
        for (int32_t i = 0; i < 10000; ++i)
            points.emplace_back(i % 640, (i * 7) % 480);
        stroke.SetPoints(points);
        mist->Strokes.Get().push_back(stroke);
        Append(*b.document, mist);
        auto* dust = new VoEffectFairyDust();
        VoBezierCurve curve;
        for (int32_t i = 0; i < 50; ++i)
            curve.AppendPoint(VoDPoint2d(10.0 + i * 12.0, 240.0 + (i % 2 ? 40.0 : -40.0)));
        dust->GetCurves().push_back(curve);
        Append(*b.document, dust);
        made = 2;
    }
    const VoEffectPrototypeList& prototypes = EffectPrototypes();
    for (size_t i = 0; made < effects && !prototypes.empty(); ++i, ++made) {
        VoSmartPtr<VoStreamable> copy(prototypes[i % prototypes.size()]->NewOfSameClass());
        auto* layer = dynamic_cast<VoLayer*>(copy.Get());
        if (!layer) continue;
        layer->AddRef();
        Append(*b.document, layer);
    }
    b.view->AddDocument(b.document);
    return b;
}

size_t StreamBytes(VoLayerView& palette) {
    VoSmartPtr<VoStream> stream;
    palette.WriteLayerSetStream(stream);
    return stream ? stream->GetLength() : 0;
}

void BM_WriteLayerSetStream(benchmark::State& state) {
    UndoBench b = MakeBench(1, 20, true);
    for (auto _ : state) {
        VoSmartPtr<VoStream> stream;
        b.palette->WriteLayerSetStream(stream);
        benchmark::DoNotOptimize(stream.Get());
    }
    state.counters["bytes"] = double(StreamBytes(*b.palette));
    state.counters["layers"] = double(CollectLayerSet(*b.document->Layers()).size());
}
BENCHMARK(BM_WriteLayerSetStream)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadLayerSetStream(benchmark::State& state) {
    UndoBench b = MakeBench(1, 20, true);
    VoSmartPtr<VoStream> stream;
    b.palette->WriteLayerSetStream(stream);
    size_t read = 0;
    for (auto _ : state) {
        VoLayerList layers;
        if (!ReadLayerSetStream(*stream, layers)) {
            state.SkipWithError("the stream did not read");
            return;
        }
        read = layers.size();
    }
    state.counters["layers"] = double(read);
}
BENCHMARK(BM_ReadLayerSetStream)->Unit(benchmark::kMillisecond)->UseRealTime();

// One undo through the palette: the stream read, the set replaced, the rows rebuilt once.
void BM_UndoThroughThePalette(benchmark::State& state) {
    UndoBench b = MakeBench(1, 20, true);
    b.palette->RecordUndoStep();
    for (auto _ : state) {
        state.PauseTiming();
        b.palette->RecordUndoStep();
        state.ResumeTiming();
        if (!b.palette->UndoLayerSet()) {
            state.SkipWithError("nothing was undone");
            return;
        }
    }
    state.counters["rows"] = double(b.palette->Rows().size());
}
BENCHMARK(BM_UndoThroughThePalette)->Unit(benchmark::kMillisecond)->UseRealTime();

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_FiveHundredRecordedSteps(benchmark::State& state) {
    UndoBench b = MakeBench(1, 20, true);
    double grown = 0;
    for (auto _ : state) {
        b.palette->ForgetUndoHistory();
        const double before = ResidentMegabytes();
        for (int i = 0; i < 500; ++i)
            b.palette->RecordUndoStep();
        grown = ResidentMegabytes() - before;
    }
    const size_t bytes = StreamBytes(*b.palette);
    state.counters["bytes_per_step"] = double(bytes);
    state.counters["resident_MB_growth"] = grown;
    state.counters["stream_MB_total"] = double(bytes) * 500.0 / (1024.0 * 1024.0);
}
BENCHMARK(BM_FiveHundredRecordedSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

size_t RowsShown(const VoLayerView& palette) {
    size_t n = 0;
    for (const auto& row : palette.Rows())
        n += 1 + (row ? row->ChildItemsRef().size() : 0);
    return n;
}

// 30 effect layers restored into a document of 35 (5 pictures), rows rebuilt once at the end (arg 0,
// the palette's undo) or once after each added layer (arg 1, as adding each layer through the palette's
// add would); the same final tree either way.
void BM_RestoreThirtyOfThirtyFive(benchmark::State& state) {
    const bool perLayer = state.range(0) == 1;
    UndoBench b = MakeBench(5, 30, false);
    VoLayerManager* root = b.document->Layers();
    VoSmartPtr<VoStream> stream;
    b.palette->WriteLayerSetStream(stream);
    size_t constructions = 0;
    for (auto _ : state) {
        VoLayerList layers;
        ReadLayerSetStream(*stream, layers);
        constructions = 0;
        if (perLayer) {
            for (const VoLayerPtr& layer : CollectLayerSet(*root))
                root->RemoveSubLayer(layer.Get());
            b.palette->RebuildRows();
            constructions += RowsShown(*b.palette);
            for (const VoLayerPtr& layer : layers) {
                root->AppendSubLayer(layer.Get());
                b.palette->RebuildRows();
                constructions += RowsShown(*b.palette);
            }
        } else {
            ReplaceLayerSet(*root, layers);
            b.palette->RebuildRows();
            constructions += RowsShown(*b.palette);
        }
    }
    state.counters["row_constructions"] = double(constructions);
    state.counters["rows"] = double(b.palette->Rows().size());
}
BENCHMARK(BM_RestoreThirtyOfThirtyFive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
