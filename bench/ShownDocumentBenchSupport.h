// What the on-canvas tool benchmarks' --show modes share: an application window on the display holding
// an 800 x 600 document view over the benchmark picture, and holding it open while the display is
// photographed.
#pragma once

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/docview/VoDocumentView.h"
#include "bench/DocViewBenchSupport.h"
#include "bench/PictureBenchSupport.h"
#include "bench/UiBenchSupport.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "os/DisplaySdl.h"
#include "ui/windows/VOAppWindow.h"

namespace docview_bench {

struct Shown {
    VoSmartPtr<VOAppWindow> app;
    VoDocumentView* view = nullptr;
    VoSmartPtr<VoDocument> document;
};

// Opens the window at the zoom, the picture rendered; false (said on stderr) when it has no view.
inline bool OpenShown(Shown& shown, float zoom) {
    os::StartDisplay();
    ui_bench::StartPlatformOnce();
    shown.app = ui_bench::ReadFromText<VOAppWindow>(
        "{ Pos(0,0) Size(800,600) MinWindowSize(10,10) DrawType(10) Skin(BKG0) SubViews { "
        "VoDocumentView { PaneID(DOCA) Pos(0,0) Size(800,600) DrawType(2) } } }");
    shown.app->Show(true);
    os::testing::PumpMessages();
    shown.view = dynamic_cast<VoDocumentView*>(shown.app->FindSubView(FourCC("DOCA")));
    if (!shown.view) {
        std::fprintf(stderr, "no document view\n");
        return false;
    }
    shown.view->OnAttached();
    shown.document = SizedDocument(800, 600);
    VoSmartPtr<VoImageLayer> picture(new VoImageLayer());
    picture->SetSourceImage(BenchPicture(800, 600).Get());
    shown.document->Layers()->AddBaseLayer(picture.Get(), nullptr);
    shown.view->AddDocument(shown.document);
    shown.view->SetZoom(zoom, zoom);
    shown.view->SetScrollOffset(VoPoint(0, 0));
    shown.view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr);
    return true;
}

// Redraws the window and keeps it answering for the seconds, then takes the tool away.
inline void HoldShown(Shown& shown, int seconds) {
    shown.app->InvalidateAll();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        os::testing::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    shown.view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
}

}  // namespace docview_bench
