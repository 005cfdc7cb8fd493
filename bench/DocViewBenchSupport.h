// What the on-canvas tool benchmarks share: a document view under a root view (no window) over an
// empty document or a picture, and lists of wavy curves across it.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/docview/VoDocumentView.h"
#include "bench/PictureBenchSupport.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "document/paths/VoBezierCurveList.h"

namespace docview_bench {

struct Scene {
    VoSmartPtr<VoView> root;
    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoDocument> document;
};

// A w x h document as the open command makes one: without its rectangle and cropping it would render at
// resolution 0 and, above 1,000 pixels, only its top-left 1,000 x 1,000.
inline VoSmartPtr<VoDocument> SizedDocument(int32_t w, int32_t h) {
    VoSmartPtr<VoDocument> document(new VoDocument());
    document->SetPixelSize(VoPoint(w, h));
    document->SetDocumentRect(0, 0, w, h);
    document->SetCropping(VoRect(0, 0, w - 1, h - 1), false);
    return document;
}

// A view of vw x vh over a w x h document, at the zoom from its top-left corner.
inline Scene MakeScene(int16_t vw, int16_t vh, int32_t w, int32_t h, float zoom) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    if (!VoGlobals::Get()) VoGlobals::SetPrimary(new VoGlobals());
    Scene s;
    s.root = VoSmartPtr<VoView>(new VoView(CP_Rect(0, 0, vw, vh)));
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    const std::string body =
        "{ PaneID(DOCA) Size(" + std::to_string(vw) + "," + std::to_string(vh) + ") DrawType(2) } END";
    stream.WriteRaw(body.data(), static_cast<uint32_t>(body.size()));
    stream.SetPosition(0);
    stream.SetVersion(1.31f);
    s.view = VoSmartPtr<VoDocumentView>(new VoDocumentView());
    s.view->ReadFrom(stream);
    s.root->AddSubView(VoSmartPtr<VoView>(s.view), false);
    s.view->OnAttached();
    s.document = SizedDocument(w, h);
    s.view->AddDocument(s.document);
    s.view->Redraw();
    s.view->SetZoom(zoom, zoom);
    s.view->SetScrollOffset(VoPoint(0, 0));
    return s;
}

// The same over the benchmark picture as its base layer, rendered.
inline Scene MakePictureScene(int16_t vw, int16_t vh, int32_t w, int32_t h, float zoom) {
    Scene s = MakeScene(vw, vh, w, h, zoom);
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    layer->SetSourceImage(BenchPicture(w, h).Get());
    s.document->Layers()->AddBaseLayer(layer.Get(), nullptr);
    s.view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr);
    s.view->Redraw();
    return s;
}

// `count` wavy curves of `points` points across a square of `side` units, side / count apart.
inline VoSmartPtr<VoBezierCurveList> Curves(int count, int points, double side = 2000.0) {
    VoSmartPtr<VoBezierCurveList> list(new VoBezierCurveList());
    const double dy = side / count, dx = side / points;
    for (int c = 0; c < count; ++c) {
        VoBezierCurve curve(0);
        for (int i = 0; i < points; ++i) {
            const double x = i * dx, y = c * dy + 5.0 * std::sin(i * 0.7 + c);
            curve.GetPoints().push_back(VoBezierPoint(VoDPoint2d(x, y), VoDPoint2d(x - dx / 3, y - 2),
                                                      VoDPoint2d(x + dx / 3, y + 2)));
        }
        list->push_back(curve);
    }
    return list;
}

inline CP_Point At(int x, int y) {
    return CP_Point(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

// The timed drag of the view's current tool: pressed at press, one drag step 4 to 19 pixels right (and
// half as far down) per iteration, released at press; then the tool is taken from the view.
template <class Tool>
void TimeDragSteps(benchmark::State& state, Scene& s, Tool& tool, const CP_Point& press) {
    tool.MouseDown(press, s.view.Get());
    int i = 0;
    for (auto _ : state) {
        const int d = 4 + (i++ & 15);
        tool.MouseDrag(At(press.h + d, press.v + d / 2), s.view.Get());
        benchmark::ClobberMemory();
    }
    tool.MouseUp(press, s.view.Get());
    s.view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
}

}  // namespace docview_bench
