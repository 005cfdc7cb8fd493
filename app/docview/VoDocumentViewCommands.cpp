// The document view's commands beside the render ones: the uploader ('FILE', 32), the before/after view
// (the unprocessed picture in place of the composite) and hiding or showing the display hook, the last
// two followed by a render of the visible area.
#include "app/docview/VoDocumentView.h"

#include "core/actions/TakePayload.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoLayerManager.h"
#include "os/ProgramLaunch.h"
#include "ui/messages/UiMessages.h"

namespace {

constexpr VoID kUploaderFolder = FourCC("ApFl");
const char* const kUploaderName = "Snapdeck_Uploader.exe";

// The uploader below the 'ApFl' folder, resolved against the program's base folder; nothing without
// the preference. It gets no arguments, no shell and no search, and only an executable file starts.
void StartUploader() {
    VoGlobals* g = VoGlobals::Get();
    auto* folder = FindPathPreference(g, kUploaderFolder);
    if (!folder) return;
    VoString path = folder->path;
    if (!path.empty() && path.back() != '\\') path += "\\";
    path += kUploaderName;
    MakeFullPath(path, g->GetBaseFolder());
    os::StartProgramDetached(path.c_str());
}

}  // namespace

bool VoDocumentView::ApplyViewCommand(VoID type, int32_t id, VoActionData* data, bool& handled) {
    if (id == file_msg::kUpload.id) {
        handled = type == file_msg::kType;
        if (handled) StartUploader();
        return true;
    }
    const bool before = type == docview_msg::kType &&
                        (id == docview_msg::kShowUnprocessed.id || id == docview_msg::kShowProcessed.id);
    const bool hook = type == displayhook_msg::kType &&
                      (id == displayhook_msg::kHide.id || id == displayhook_msg::kShow.id);
    if (!before && !hook) return false;
    handled = document_ != nullptr;
    if (!handled) return true;
    if (hook) {
        displayHookSuppressed_ = id == displayhook_msg::kHide.id;
    } else {
        // A held key's release comes as kShowUnprocessed with false.
        bool pressed = true;  // a press without a flag holds the key down
        TakeOptional<VoBoolActionData>(type, id, data,
                                       [&](VoBoolActionData& flag) { pressed = flag.GetBool(); });
        const bool on = id == docview_msg::kShowUnprocessed.id && pressed;
        VoLayerManager* root = document_->Layers();
        // The key's repeats change nothing and render nothing.
        if (!root || root->ShowsUnprocessed() == on) return true;
        root->SetShowUnprocessed(on);
    }
    RenderVisibleNow();
    return true;
}

bool VoDocumentView::ShowsUnprocessed() const {
    VoLayerManager* root = document_ ? document_->Layers() : nullptr;
    return root && root->ShowsUnprocessed();
}

void VoDocumentView::RenderVisibleNow() {
    // The visible area there and back, which snaps it to whole document pixels.
    VoRect visible, inDocument, inView;
    GetVisibleDocumentRect(visible);
    ViewToDocumentRect(inDocument, visible, true);
    DocumentToViewRect(inView, inDocument, true);
    ClipToDocument(inView);
    VoGlobals* g = VoGlobals::Get();
    if (g) g->EnableBusyCursor(false);
    VoImagePtr rendered;
    RenderDocument(rendered, inView);
    RedrawRect(inView, true);
    if (g) g->EnableBusyCursor(true);
}
