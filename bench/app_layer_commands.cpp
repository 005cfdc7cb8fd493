// The layers palette's commands on a document of 50 top-level layers: an effect added through the menu's
// pair ('EFFE', 1), from the send to the rows rebuilt and the render asked for, and a drop of 10 selected
// rows onto another row (the layers restacked and the rows rebuilt). No peer tool has a layer palette to
// compare with, so the figures stand alone.
#include <benchmark/benchmark.h>

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "bench/UiBenchSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoLayerManager.h"

namespace {

struct CommandBench {
    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoLayerView> palette;
    VoSmartPtr<VoDocument> document;
};

CommandBench MakeBench(int32_t layers) {
    ui_bench::LoadInstalledSettings();
    // The effects put their prototypes in the lists at the late start, as the program does.
    static const bool late = [] {
        ModuleInit::StartLate();
        return true;
    }();
    (void)late;
    CommandBench b;
    b.view = ui_bench::ReadFromText<VoDocumentView>("{ PaneID(DOCA) Size(400,300) DrawType(2) }");
    b.palette = VoSmartPtr<VoLayerView>(
        static_cast<VoLayerView*>(LoadInterfaceView(".\\Styles\\LayerView\\LayerView.iqu")));
    b.document = VoSmartPtr<VoDocument>(new VoDocument());
    b.document->SetWidth(64);
    b.document->SetHeight(48);
    for (int32_t i = 0; i < layers; ++i) {
        VoSmartPtr<VoLayer> layer(new VoLayer());
        layer->SetName("Layer " + std::to_string(i));
        b.document->Layers()->AppendSubLayer(layer.Get());
    }
    b.view->AddDocument(b.document);
    return b;
}

void BM_AddEffectFromTheMenuPair(benchmark::State& state) {
    CommandBench b = MakeBench(50);
    if (EffectPrototypes().empty()) {
        state.SkipWithError("no effect prototypes registered");
        return;
    }
    const VoString name = EffectPrototypes().front()->GetDisplayName();
    VoSmartPtr<VoActionData> payload(new VoStringActionData(name));
    for (auto _ : state) {
        VoActionHandler::Get().SendAction(effects_msg::kAddEffect, payload.Get());
        state.PauseTiming();
        VoLayerManager* root = b.document->Layers();
        root->RemoveAllEffectLayers();
        b.palette->RebuildRows();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(b.palette->Rows().size());
}
BENCHMARK(BM_AddEffectFromTheMenuPair)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DropTenSelectedRows(benchmark::State& state) {
    CommandBench b = MakeBench(50);
    VoLayerList& subs = b.document->Layers()->SubLayers();
    for (int32_t i = 30; i < 40; ++i)
        subs[size_t(i)]->SetSelected(true);
    b.palette->SyncSelection(false);
    for (auto _ : state) {
        // The row shown second from the bottom: the dragged layers go directly below its layer.
        const VoPoint at = b.palette->Rows()[2]->GetPosition();
        const CP_Point over(int16_t(at.x + 20), int16_t(at.y + 2));
        b.palette->SetDragOrigin(CP_Point(over.h, int16_t(over.v - 40)));
        b.palette->BeginRowDrag();
        b.palette->OnDragOver(over);
        b.palette->OnMouseUp(over);
    }
    state.counters["selected"] = static_cast<double>(b.palette->GetSelectedRows().size());
}
BENCHMARK(BM_DropTenSelectedRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
