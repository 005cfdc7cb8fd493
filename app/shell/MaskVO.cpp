#include "app/shell/MaskVO.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <exception>

#include "app/docview/VoDViewAddDocAction.h"
#include "app/docview/VoDocumentView.h"
#include "app/docview/VoOpenRefusal.h"
#include "app/docview/VoPictureDocument.h"
#include "app/files/VoFileWriting.h"
#include "app/files/VoFullResolution.h"
#include "app/messages/AppMessages.h"
#include "app/shell/VOHost.h"
#include "app/shell/VoProccessLastFilter.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/paths/VoPathFunctions.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoParserText.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerActionData.h"
#include "document/layers/VoMaskLayer.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "document/streamers/VoStreamerPsd.h"
#include "os/Files.h"
#include "os/PathMapping.h"
#include "platform/CP_Alerts.h"
#include "platform/CP_BaseException.h"
#include "ui/messages/UiMessages.h"

namespace {

// The action object through which the handler reaches the application object.
class VoMaskAction : public VoAction {
public:
    VO_CLASS_NAME("VoMaskAction")
    explicit VoMaskAction(MaskVO* app) : app_(app) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override {
        if (!app_ || sender == app_) return;
        app_->HandleAction(type, id, data);
    }
    void Forget() { app_ = nullptr; }

private:
    MaskVO* app_;
};

void SendCloseWindow(void* sender) {
    VoActionHandler::Get().SendFrom(sender, file_msg::kCloseWindow);
}

int32_t IntPreference(VoID code, int32_t absent, bool* found = nullptr) {
    VoGlobals* g = VoGlobals::Get();
    auto* pref = g ? dynamic_cast<VoInt32Preference*>(g->FindPreference(code)) : nullptr;
    if (found) *found = pref != nullptr;
    return pref ? pref->GetValue() : absent;
}

VoString MaskText(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    return g ? g->GetString(code) : VoString();
}

// The lexical native form of an internal path, or empty.
std::string NativeFull(const VoString& internal) {
    std::string native;
    if (!os::ToNativePath(os::FullPathName(internal), native)) return std::string();
    return native;
}

// True when the native path lies below the folder, also once the links of its folders are followed.
bool InsideFolder(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0)
        return false;
    const std::string parent = path.substr(0, path.find_last_of('/'));
    char realParent[PATH_MAX], realFolder[PATH_MAX];
    if (!::realpath(parent.c_str(), realParent) || !::realpath(folder.c_str(), realFolder)) return false;
    const std::string p = realParent, f = realFolder;
    return p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/');
}

// A host document holds a change when it is marked changed or carries a layer beyond the picture and
// the plug-in's selection: either way handing nothing back would lose the user's work.
bool HoldsHostChange(VoDocument& document) {
    if (document.IsModified()) return true;
    VoLayerManager* root = document.Layers();
    if (!root) return false;
    for (const VoLayerPtr& layer : root->SubLayers())
        if (layer && layer->GetKind() != kLayerKindBase && layer->GetKind() != kLayerKindMask) return true;
    return false;
}

}  // namespace

MaskVO::MaskVO(VOHost* host) : host_(host) {
    action_ = VoSmartPtr<VoAction>(new VoMaskAction(this));
    VoActionHandler::Get().AddRecipient(action_, this, file_msg::kHostConfirm);
    VoActionHandler::Get().AddRecipient(action_, this, file_msg::kHostCancel);
}

MaskVO::~MaskVO() {
    VoActionHandler::Get().RemoveRecipient(this, file_msg::kHostConfirm);
    VoActionHandler::Get().RemoveRecipient(this, file_msg::kHostCancel);
    if (auto* action = dynamic_cast<VoMaskAction*>(action_.Get())) action->Forget();
}

bool MaskVO::HandleAction(VoID type, int32_t id, VoActionData*) {
    if (!IsHostMode() || type != file_msg::kType) return false;
    if (id == file_msg::kHostConfirm.id) {
        decided_ = true;
        Confirm(true);
        return true;
    }
    if (id == file_msg::kHostCancel.id) {
        decided_ = true;
        SendCloseWindow(this);
    }
    return false;
}

bool MaskVO::MayEndHostRun() {
    if (!IsHostMode() || decided_) return true;
    VoDocumentView* view = VoDocumentView::GetActive();
    VoDocument* document = view ? view->GetDocument() : nullptr;
    if (!document || !HoldsHostChange(*document)) return true;
    // A close that arrives while the question is up waits for its answer.
    if (asking_) return false;
    asking_ = true;
    const int32_t answer = AskYesNoCancel(MaskText(FourCC("MH03")).c_str());
    asking_ = false;
    if (answer == 3) return false;
    decided_ = true;
    if (answer == 1) Confirm(false);
    return true;
}

void MaskVO::Confirm(bool closeWindow) {
    VoDocumentView* view = VoDocumentView::GetActive();
    VoDocument* document = view ? view->GetDocument() : nullptr;
    VoLayerManager* root = document ? document->Layers() : nullptr;
    VoGlobals* settings = VoGlobals::Get();
    if (settings) settings->SetHostCancelled(false);
    if (!root) {
        if (closeWindow) SendCloseWindow(this);
        return;
    }
    VoSmartPtr<VoStreamable> group;
    group = root;
    VoProxy* proxy = VoProxy::GetCurrent();
    if (!proxy || !proxy->HoldsReducedCopy(document)) {
        // Edited at full size: the composite as it stands, rendered to its end first.
        SetRenderAbortEnabled(false);
        VoActionHandler::Get().SendAction(docview_msg::kRenderNow, nullptr);
        SetRenderAbortEnabled(true);
        VoImagePtr composite;
        composite = root->GetDisplayImage();
        if (host_ && composite) host_->SetHostResult(VoImagePtr(composite->Clone(true)), nullptr);
        if (settings) settings->SetHostDocument(group);
        if (closeWindow) SendCloseWindow(this);
        return;
    }
    // A reduced copy was edited: the host gets the document carried over to its full-size picture,
    // every visible layer in it, as the window shows it.
    VoSmartPtr<VoDocument> full = MakeFullSizeDocument(*document);
    VoImagePtr composite = full ? RenderWholeDocument(*full) : nullptr;
    if (host_ && composite) host_->SetHostResult(composite, nullptr);
    if (settings) settings->SetHostDocument(group);
    if (closeWindow) SendCloseWindow(this);
}

void MaskVO::NewDocumentFromHostPicture() {
    VoSmartPtr<VoActionData> started(new VoBoolActionData(true, true));
    VoActionHandler::Get().SendActionFrom(this, file_msg::kOpened, started.Get());
    if (!host_) return;
    VoProxy* proxy = VoProxy::GetCurrent();
    if (!proxy) return;
    VoImagePtr picture = proxy->GetWorkingImage();
    VoImagePtr mask = proxy->GetWorkingMask();
    VoDocumentView* view = VoDocumentView::GetActive();
    if (!picture || !view) return;

    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    layer->SetSourceImage(picture.Get());
    layer->SetDirty(true, true);
    layer->SetName(MaskText(FourCC("9266")));
    VoPoint size;
    layer->GetSize(size);
    const int32_t w = size.x, h = size.y;
    VoRect cropping;
    if (!layer->GetCropping(cropping)) layer->SetCropping(VoRect(0, 0, w, h), false);
    const bool cropChanged = layer->GetCropping(cropping);

    VoSmartPtr<VoDocument> document = NewPictureDocument(w, h, cropping, cropChanged);
    // A grey picture of the host (exchange mode 5 or 6) stays grey when it is handed back.
    if (proxy->GetHostModeByte() == 5 || proxy->GetHostModeByte() == 6) document->SetColorMode(2);
    proxy->SetDocument(document.Get());

    layer->SetDirty(true, true);
    VoLayerManager* root = document->Layers();
    root->AddBaseLayer(layer.Get(), nullptr);
    root->SetDirty(true, true);
    view->AddDocument(document);
    if (mask) {
        if (VoLayer* maskLayer =
                root->FindOrAddLayerOfClass("VoMaskLayer", MaskText(FourCC("MskL")), false, 0)) {
            maskLayer->SetSourceImage(mask.Get());
            root->SetDirty(true, true);
        }
    }
    // The host document's layer tree, for the views that show it: they find the root group in the
    // payload's layer.
    VoSmartPtr<VoLayerActionData> tree(new VoLayerActionData(root));
    VoActionHandler::Get().SendFrom(this, shell_msg::kHostLayerTree, *tree);
    // The palette shows the new layers; the document renders with them.
    VoActionHandler::Get().Send(layerview_msg::kRefresh);
    VoActionHandler::Get().SendAction(docview_msg::kRenderNow, nullptr);
}

void MaskVO::OpenDocumentFile(const VoString& path) {
    VoDocumentView* view = VoDocumentView::GetActive();
    if (!view || path.empty()) return;
    VoSmartPtr<VoStreamable> object;
    bool isImage = false;
    try {
        VoFileStream stream{CP_FileSpec(path)};
        if (!stream.Exists()) return;
        stream.Open(os::GENERIC_READ);
        VoStreamer* reader = FindStreamer(stream, "VoImage");
        isImage = reader != nullptr;
        if (!reader) reader = FindStreamer(stream, "VoDocument");
        if (!reader) {
            ShowPictureRefused(path);
            return;
        }
        // Only a layered format is read here: a flat picture is read once, through the image proxy.
        if (!isImage || dynamic_cast<VoStreamerPsd*>(reader)) {
            stream.SetPosition(0);
            reader->Read(stream, object, VoEmptyStreamingInfo(), 0);
        }
    } catch (const CP_BaseException&) {
        object = nullptr;
    } catch (const std::exception&) {
        object = nullptr;
    }
    if (isImage) {
        // A layered picture keeps its layers; a flat one goes through the image proxy, as the open
        // command reads it.
        auto* layer = dynamic_cast<VoLayer*>(object.Get());
        if (layer) {
            layer->PromoteImagesToRgba();
            layer->SetName(GetFileNameFromPath(path, true));
        }
        if (!layer || !AddLayeredPictureDocument(*view, *layer, path)) {
            VoSmartPtr<VoProxy> own;
            VoProxy::ForPicture(path, own);
            view->LoadDocument(path);
        }
        view->Redraw();
        return;
    }
    auto* document = dynamic_cast<VoDocument*>(object.Get());
    if (!document) {
        ShowDocumentRefused(path);
        return;
    }
    // Stored at full size: with the proxy on it is edited on its working copy, as a picture is.
    ReduceReadDocument(*document);
    if (VoLayerManager* root = document->Layers()) root->DirtyAllLayers();
    document->SetName(GetFileNameFromPath(path, true));
    document->SetFileName(GetFileNameFromPath(path, false));
    document->SetFilePath(path);
    document->SetFolder(GetFolderFromPath(path, false));
    VoSmartPtr<VoDViewAddDocActionData> add(new VoDViewAddDocActionData(document));
    VoActionHandler::Get().SendActionFrom(this, docview_app_msg::kAddDocument, add.Get());
    VoSmartPtr<VoActionData> plain(new VoActionData());
    VoActionHandler::Get().SendActionFrom(this, file_msg::kOpened, plain.Get());
    SendRulerOrigin(*view);
    view->Redraw();
}

void SendWindowStartActions(void* sender) {
    VoActionHandler& handler = VoActionHandler::Get();
    // A missing render mode counts as 1: render after a second.
    handler.SendActionFrom(
        sender,
        IntPreference(FourCC("REND"), 1) == -1 ? shell_msg::kRenderAtOnce : shell_msg::kRenderAfterDelay,
        nullptr);
    bool found = false;
    const int32_t display = IntPreference(FourCC("SelL"), 0, &found);
    if (found && (display == 0 || display == 1)) {
        VoSmartPtr<VoStringActionData> label(
            new VoStringActionData(MaskText(FourCC(display == 0 ? "B168" : "B169"))));
        handler.SendFrom(sender, transparency_msg::kOutlineLabel, *label);
    }
    if (IsHostMode())
        for (VoMessage setup : {uisetup_msg::kShowHostMenu, uisetup_msg::kSetup3, uisetup_msg::kSetup1,
                                uisetup_msg::kSetup2, uisetup_msg::kSetup5})
            handler.SendActionFrom(sender, setup, nullptr);
}

void WorkOffDeletionList() {
    VoGlobals* g = VoGlobals::Get();
    if (!g) return;
    auto* catp = EnsurePathPreference(g, FourCC("CATP"));
    const VoString base = g->GetBaseFolder();
    VoString listPath = (catp ? catp->path : VoString()) + "Updates\\DeleteFiles.iqk";
    MakeFullPath(listPath, base);
    const std::string nativeList = NativeFull(listPath);
    std::string nativeBase = NativeFull(base);
    if (nativeList.empty() || nativeBase.empty()) return;
    if (nativeBase.back() != '/') nativeBase += '/';
    struct stat st {};
    if (::lstat(nativeList.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    try {
        VoFileStream stream{CP_FileSpec(listPath)};
        stream.Open(os::GENERIC_READ);
        VoSmartPtr<VoParser> parser(new VoParserText(&stream));
        stream.SetParser(parser.Get());
        while (!stream.AtEnd()) {
            const VoString entry = stream.ReadString();
            if (entry.empty()) continue;
            // A relative entry names a file under the base folder.
            VoString full = entry;
            const bool absolute = (full.size() > 1 && full[1] == ':') || full[0] == '\\' || full[0] == '/';
            if (!absolute) MakeFullPath(full, base);
            const std::string native = NativeFull(full);
            struct stat target {};
            if (native.empty() || !InsideFolder(native, nativeBase) ||
                ::lstat(native.c_str(), &target) != 0 || S_ISDIR(target.st_mode))
                continue;
            ::unlink(native.c_str());
        }
        stream.Close();
    } catch (const CP_BaseException&) {
        // An entry that does not read ends the list; the file stays for the next start.
        return;
    } catch (const std::exception&) {
        return;
    }
    ::unlink(nativeList.c_str());
}

VoView* MaskVOWindow::Clone() {
    auto* copy = new MaskVOWindow();
    copy->CopyViewPart(*this);
    return copy;
}

VO_REGISTER_CLASS(MaskVOWindow);
