// Writing the first selected layer's image to a file named in the save dialog; the last three letters of
// the name, exactly as typed, choose the format.
#include <memory>

#include "app/docview/VoDocumentView.h"
#include "app/files/VoFileWriting.h"
#include "app/files/VoFullResolution.h"
#include "app/layers/VoLayerView.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/model/VoDocument.h"
#include "document/streamers/VoStreamerBmp.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "document/streamers/VoStreamerPng.h"
#include "document/streamers/VoStreamerTiff.h"
#include "platform/CP_FileSaveAs_Dialog.h"

namespace {

// The writer for the name's ending, or null: "png", "tif", "jpg" and "bmp" in lower case only.
VoSmartPtr<VoStreamer> WriterForName(const VoString& name) {
    if (name.size() < 3) return nullptr;
    const VoString ending = name.substr(name.size() - 3);
    if (ending == "png") return VoSmartPtr<VoStreamer>(new VoStreamerPng());
    if (ending == "tif") return VoSmartPtr<VoStreamer>(new VoStreamerTiff(true));
    if (ending == "jpg") {
        auto* jpeg = new VoStreamerJpeg();
        jpeg->SetQuality(100);
        jpeg->SetOptionA(0);
        jpeg->SetOptionB(0);
        return VoSmartPtr<VoStreamer>(jpeg);
    }
    if (ending == "bmp") return VoSmartPtr<VoStreamer>(new VoStreamerBmp());
    return nullptr;
}

}  // namespace

void VoLayerView::SaveSelectedLayerImage() {
    if (selection_.empty()) return;
    const VoLayerViewItemPtr first = selection_.front();
    VoLayerPtr layer = first ? first->LayerRef() : nullptr;
    auto dialog = std::make_unique<CP_FileSaveAs_Dialog>();
    if (!dialog->Run("bmp/0", "test1", 0)) return;
    const CP_FileSpec& file = dialog->GetResult();
    // The writer and the picture are known before anything touches the disk, so an unknown ending or a
    // layer without an image leaves a file already there as it was; the file is replaced whole or not at
    // all.
    const VoSmartPtr<VoStreamer> writer = WriterForName(VoString(file.GetName()));
    if (!writer || !layer) return;
    // While the image proxy works on a reduced copy the layer's picture comes from the full-size
    // document, rendered whole as the window renders it.
    VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
    VoSmartPtr<VoDocument> full = document ? MakeFullSizeDocument(*document) : nullptr;
    VoLayer* source = layer.Get();
    VoImagePtr rendered;
    if (full) {
        source = CopiedLayer(*document->Layers(), layer.Get(), *full->Layers());
        rendered = source ? RenderWholeDocument(*full) : nullptr;
        if (!rendered) source = nullptr;
    }
    VoImage* top = source ? source->GetTopImage() : nullptr;
    if (!top) return;
    const VoImagePtr copy(top->Clone(true));
    const VoString path = file.GetFullPath();
    if (!WriteObjectFile(*writer, copy.Get(), path, false, VoEmptyStreamingInfo())) ReportSaveFailure(path);
}
