#include "app/docview/VoFileAction.h"

#include <cstdio>

#include "app/docview/VoDocumentView.h"
#include "app/files/VoFullResolution.h"
#include "core/actions/VoActionHandler.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoFileStream.h"
#include "document/images/VoProxy.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/messages/DocumentMessages.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskConversion.h"
#include "os/Files.h"
#include "platform/CP_FileIterator.h"
#include "platform/CP_SelectFile_Dialog.h"
#include "ui/messages/UiMessages.h"

namespace {

bool PathPreference(VoID code, VoString& out) {
    VoGlobals* g = VoGlobals::Get();
    auto* pref = FindPathPreference(g, code);
    if (!pref) return false;
    out = pref->path;
    return true;
}

int32_t CountFiles(const VoString& folder) {
    int32_t count = 0;
    CP_FileIterator it{CP_FileSpec(folder, true)};
    const CP_FileIterator end;
    for (it.Next(); !it.SameEntry(end); it.Next())
        if (!it.GetCurrent().IsFolder()) ++count;
    return count;
}

}  // namespace

VoFileAction::VoFileAction(VoDocumentView* view) : view_(view) {
    VoActionHandler& handler = VoActionHandler::Get();
    // Each registration holds a reference of its own.
    for (VoMessage message : kMessages) {
        AddRef();
        handler.AddRecipient(VoSmartPtr<VoAction>(this), view_, message);
    }
    registered_ = true;
}

VoFileAction::~VoFileAction() = default;

void VoFileAction::UnregisterAll() {
    if (!registered_) return;
    registered_ = false;
    VoActionHandler& handler = VoActionHandler::Get();
    for (VoMessage message : kMessages)
        handler.RemoveRecipient(view_, message);
}

void VoFileAction::Execute(void*, VoID type, int32_t id, VoActionData*) {
    if (file_msg::kOpenMask.Is(type, id)) OpenMask();
    if (file_msg::kSaveBrush.Is(type, id)) SaveBrush();
}

VoImagePtr VoFileAction::MaskFromPicture(const VoImagePtr& picture) {
    if (!picture) return nullptr;
    if (dynamic_cast<VoTypedImage<PxAlphaByte>*>(picture.Get())) return picture;
    VoImagePtr mask(new VoTypedImage<PxAlphaByte>(picture->GetWidth(), picture->GetHeight()));
    if (picture->HasAlpha())
        mask->CopyFrom(picture.Get());
    else
        ConvertToMask(*mask, *picture);
    return mask;
}

void VoFileAction::OpenMask() {
    if (!view_ || !view_->GetDocument()) return;
    CP_SelectFile_Dialog dialog;
    if (!dialog.Run("Open Mask...", 0, 0, false) || dialog.CountFiles() < 1) return;
    VoImagePtr picture = LoadImageFile(dialog.GetFile(1)->GetFullPath(), false, false);
    InstallMask(MaskFromPicture(picture));
}

void VoFileAction::InstallMask(const VoImagePtr& mask) {
    VoDocument* document = view_ ? view_->GetDocument() : nullptr;
    VoLayerManager* root = document ? document->Layers() : nullptr;
    if (!root || !mask) return;
    // A document edited on the proxy's working copy gets the mask at its own size, as the proxy reduces
    // pictures; the proxy keeps the picture behind the document, which saving and export need.
    const VoImagePtr working = ToWorkingSize(*document, mask);
    // A tool may hold shapes of a layer about to go: it lets go first and takes up its layer again after.
    VoSmartPtr<VoTool> tool;
    tool = view_->GetCurrentTool();  // a reference of our own: the view lends its tool
    if (tool) view_->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    root->RemoveAllMaskLayers();
    VoSmartPtr<VoMaskLayer> layer(new VoMaskLayer());
    layer->SetSourceImage(working.Get());
    root->InsertSubLayerAfter(layer.Get(), root->GetBaseLayer());
    layer->SetDirty(true, true);
    root->DirtyLayersAbove(layer.Get());
    if (tool) view_->SetCurrentTool(tool.Get(), true);
    view_->SetNeedsRender(false);
    VoActionHandler& handler = VoActionHandler::Get();
    VoSmartPtr<VoActionData> render(new VoActionData(true));
    handler.SendFrom(this, layerview_msg::kRefresh);
    handler.SendActionFrom(this, docview_msg::kRenderAgain, render.Get());
}

VoString VoFileAction::SaveBrush() {
    // The brush saved is the picture the view shows.
    VoDocument* document = view_ ? view_->GetDocument() : nullptr;
    VoLayerManager* root = document ? document->Layers() : nullptr;
    VoImagePtr picture;
    if (root) picture = root->GetRenderedImage();  // the layer lends its picture: a reference of our own
    return SaveBrush(picture.Get());
}

VoString VoFileAction::SaveBrush(const VoImage* picture) {
    VoString location, category;
    if (!PathPreference(FourCC("BLOC"), location)) return "";
    PathPreference(FourCC("BCAT"), category);
    // Without a picture no file is made: an empty "brush.png" would be a damaged picture in the folder.
    if (!picture) return "";
    VoString folder = location + category;
    VoGlobals* g = VoGlobals::Get();
    if (g) MakeFullPath(folder, g->GetBaseFolder());
    char name[32];
    std::snprintf(name, sizeof(name), "%ibrush.png", static_cast<int>(CountFiles(folder)));
    VoString path = folder + (folder.empty() || folder.back() == '\\' ? "" : "\\") + name;
    try {
        VoFileStream stream{CP_FileSpec(path)};
        stream.Create();
        stream.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        const bool written = VoWritePngImage(stream, *picture);
        stream.Close();
        return written ? path : VoString();
    } catch (...) {
        return "";
    }
}
