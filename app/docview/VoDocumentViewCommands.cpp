// The document view's commands beside the render ones: the uploader ('FILE', 32) and hiding or showing
// the display hook (9000, 9001), each followed by a render of the visible area.
#include "app/docview/VoDocumentView.h"

#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "os/ProgramLaunch.h"
#include "ui/messages/UiMessages.h"

namespace {

constexpr VoID kUploaderFolder = FourCC("ApFl");
const char* const kUploaderName = "Snapdeck_Uploader.exe";

// The uploader below the 'ApFl' folder, resolved against the program's base folder; nothing without
// the preference. It gets no arguments, no shell and no search, and only an executable file starts.
void StartUploader() {
    VoGlobals* g = VoGlobals::Get();
    auto* folder = g ? dynamic_cast<VoPathPreference*>(g->FindPreference(kUploaderFolder)) : nullptr;
    if (!folder) return;
    VoString path = folder->path;
    if (!path.empty() && path.back() != '\\') path += "\\";
    path += kUploaderName;
    MakeFullPath(path, g->GetBaseFolder());
    os::StartProgramDetached(path.c_str());
}

}  // namespace

bool VoDocumentView::ApplyViewCommand(VoID type, int32_t id, VoActionData*, bool& handled) {
    if (id == file_msg::kUpload.id) {
        handled = type == file_msg::kType;
        if (handled) StartUploader();
        return true;
    }
    if (id != 9000 && id != 9001) return false;
    handled = document_ != nullptr;
    if (!handled) return true;
    displayHookSuppressed_ = id == 9000;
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
    return true;
}
