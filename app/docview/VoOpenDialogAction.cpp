#include "app/docview/VoOpenDialogAction.h"

#include "app/docview/VoDViewAddDocAction.h"
#include "app/docview/VoDocumentView.h"
#include "app/docview/VoOpenRefusal.h"
#include "app/docview/VoPictureDocument.h"
#include "app/docview/VoTransparencyMask.h"
#include "app/files/VoFullResolution.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "document/dialogs/VoOpenDialog.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoAddLayerActionData.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "image/core/VoImage.h"
#include "os/Files.h"
#include "os/MessageBox.h"
#include "platform/CP_Alerts.h"
#include "ui/messages/UiMessages.h"

namespace {

VoString Text(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    return g ? g->GetString(code) : VoString();
}

void SendPlainFrom(void* from, VoMessage message) {
    VoSmartPtr<VoActionData> payload(new VoActionData());
    VoActionHandler::Get().SendActionFrom(from, message, payload.Get());
}

// Whether this view is the one to act: each document view registers the commands, and one command
// must open one dialog.
bool Acts(VoDocumentView* view, void* sender) {
    if (!view || sender == static_cast<void*>(view)) return false;
    return VoDocumentView::GetActive() == view;
}

// Image layer conventions of an opened picture: RGBA, dirty, named after the file, default cropping.
void PreparePictureLayer(VoLayer& layer, const VoString& path) {
    layer.PromoteImagesToRgba();
    layer.SetDirty(true, true);
    layer.SetName(GetFileNameFromPath(path, true));
    VoRect crop;
    if (!layer.GetCropping(crop)) {
        VoPoint size;
        layer.GetSize(size);
        layer.SetCropping(VoRect(0, 0, size.x - 1, size.y - 1), false);
    }
}

void AddGroup(VoOpenDialogAction* from, VoLayer& picture) {
    VoSmartPtr<VoLayer> group = VoOpenDialogAction::MakePictureGroup(picture);
    VoSmartPtr<VoAddLayerActionData> add(new VoAddLayerActionData(group.Get(), false, false, false, true));
    VoActionHandler::Get().SendActionFrom(from, layerview_msg::kAddLayer, add.Get());
    // The palette adds the group without a render: a redraw alone showed the document without it.
    VoActionHandler::Get().SendActionFrom(from, docview_msg::kRenderNow, nullptr);
}

}  // namespace

VoString AskFileToOpen(const VoString& title, const VoString& secondClass) {
    VoGlobals* g = VoGlobals::Get();
    auto* folder = FindPathPreference(g, FourCC("ImPa"));
    const VoString start = folder ? folder->path : VoString();
    const VoString initial =
        start.empty() ? VoString("*.*") : start + (start.back() == '\\' ? "" : "\\") + "*.*";
    VoOpenDialog dialog;
    dialog.SetObjectClass("VoImage");
    dialog.SetSecondObjectClass(secondClass);
    // The built-in dialog shows the selected picture; a chooser program shows none.
    if (!dialog.ShowWithPreview(&title, 0, 0, true, &initial) || dialog.CountFiles() < 1) return VoString();
    const VoString path = dialog.GetFile(1)->GetFullPath();
    // Remembered even when the file then fails to open.
    if (folder) folder->path = GetFolderFromPath(path, true);
    return path;
}

VoSmartPtr<VoLayer> VoOpenDialogAction::MakePictureGroup(VoLayer& picture) {
    VoSmartPtr<VoLayer> group(new VoLayer());
    group->SetKind(kLayerKindGroup);
    if (picture.HasSubLayers()) {
        const VoLayerList subs = picture.SubLayers();
        for (const VoLayerPtr& sub : subs)
            group->AppendSubLayer(sub.Get());
    } else {
        group->AppendSubLayer(&picture);
    }
    group->SetName(picture.NameRef());
    picture.SetName(Text(FourCC("ISBL")));
    picture.SetKind(kLayerKindBase);
    return group;
}

void VoOpenDialogAction::Execute(void* sender, VoID type, int32_t id, VoActionData*) {
    if (!Acts(documentView_, sender)) return;
    const bool asNew = file_msg::kOpenImage.Is(type, id);
    const VoString path = AskFileToOpen("Open Image...", "VoDocument");
    if (path.empty()) return;

    VoDocumentView* view = VoDocumentView::GetActive();
    if (!view) view = documentView_;
    // The picture is read before the shown document is touched: a refused one leaves that document
    // shown, and the proxy reading its picture.
    VoSmartPtr<VoProxy> own;
    const VoProxy::Source shown = VoProxy::GetCurrent() ? VoProxy::GetCurrent()->KeepSource() : VoProxy::Source();
    VoProxy* proxy = VoProxy::ForPicture(path, own);
    VoImagePtr working = proxy->GetWorkingImage();
    const VoProxy::Source opened = proxy->KeepSource();
    proxy->RestoreSource(shown);
    if (!working) {
        ShowPictureRefused(path);
        return;
    }
    // The window shows one document: the new one takes the place of the shown one, which is asked
    // about first; a cancel keeps it.
    if (asNew && !view->CloseShownDocument()) return;
    if (asNew || !view->GetDocument()) {
        proxy->RestoreSource(opened);
        documentView_->LoadPicture(path, working);  // the new document, its mask and its notices
        documentView_->Redraw();
        return;
    }
    if (!file_msg::kOpenImageAsLayers.Is(type, id)) return;

    // A document edited on a working copy keeps the full-size pictures behind it, the added one too.
    VoDocument* document = view->GetDocument();
    std::vector<VoImagePtr> originals;
    VoPoint fullSize;
    const bool reduced = FullSizePictures(*document, originals, fullSize);
    proxy->RestoreSource(opened);
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    layer->SetSourceImage(working.Get());
    PreparePictureLayer(*layer, path);
    // The proxy now reads the added picture, no longer the one behind the document: what the document
    // stands for is kept with it, or, when that cannot be had, it is saved at the size it holds rather
    // than with the wrong picture under it.
    if (VoImagePtr added = reduced ? proxy->GetFullImage() : nullptr) {
        originals.push_back(added);
        proxy->SetReducedDocument(document, fullSize, std::move(originals));
    } else {
        proxy->ForgetDocument(document);
    }
    AddGroup(this, *layer);
    AddTransparencyMask(*view, proxy);
    view->Redraw();
}

void VoQNOpenDialogAction::Execute(void* sender, VoID type, int32_t id, VoActionData*) {
    if (!Acts(documentView_, sender)) return;
    const bool asLayers = file_msg::kOpenImageAsLayers.Is(type, id);
    const VoString path = AskFileToOpen("Open Document or Image...", VoString());
    if (path.empty()) return;
    VoSmartPtr<VoStreamable> object;
    VoStreamer* reader = nullptr;
    bool isImage = false;
    try {
        VoFileStream stream{CP_FileSpec(path)};
        stream.Open(os::GENERIC_READ);
        reader = FindStreamer(stream, "VoImage");
        isImage = reader != nullptr;
        if (!reader) reader = FindStreamer(stream, "VoDocument");
        if (!reader) {
            ShowPictureRefused(path);
            return;
        }
        stream.SetPosition(0);
        reader->Read(stream, object, VoEmptyStreamingInfo(), 0);
    } catch (...) {
        object = nullptr;
    }
    // A refused file keeps everything as it was and says which file it was.
    if (isImage ? !object : !dynamic_cast<VoDocument*>(object.Get())) {
        isImage ? ShowPictureRefused(path) : ShowDocumentRefused(path);
        return;
    }
    VoDocumentView* view = VoDocumentView::GetActive();
    if (!view) view = documentView_;
    // Read whole before the shown document is asked about: a file that does not read leaves it.
    const bool joins = asLayers && view->GetDocument() && !dynamic_cast<VoDocument*>(object.Get());
    if (!joins && !view->CloseShownDocument()) return;

    if (auto* document = dynamic_cast<VoDocument*>(object.Get())) {
        // Stored at full size: with the proxy on it is edited on its working copy, as a picture is.
        ReduceReadDocument(*document);
        if (VoLayerManager* root = document->Layers()) root->DirtyAllLayers();
        document->SetFileName(GetFileNameFromPath(path, false));
        document->SetFilePath(path);
        document->SetFolder(GetFolderFromPath(path, false));
        VoSmartPtr<VoDViewAddDocActionData> add(new VoDViewAddDocActionData(document));
        VoActionHandler::Get().SendActionFrom(this, docview_app_msg::kAddDocument, add.Get());
        SendPlainFrom(this, file_msg::kOpened);
        SendRulerOrigin(*view);
        view->Redraw();
        return;
    }
    auto* layer = dynamic_cast<VoImageLayer*>(object.Get());
    if (!layer) return;
    PreparePictureLayer(*layer, path);
    // A picture opens as a new document, or joins the document shown as a group; either way it is
    // placed somewhere.
    if (asLayers && view->GetDocument()) {
        AddGroup(this, *layer);
        view->Redraw();
        return;
    }
    // A layered picture keeps its layers; a flat one goes through the image proxy.
    if (!AddLayeredPictureDocument(*view, *layer, path)) {
        VoSmartPtr<VoProxy> own;
        VoProxy::ForPicture(path, own);
        view->LoadDocument(path);
    }
    view->Redraw();
}
