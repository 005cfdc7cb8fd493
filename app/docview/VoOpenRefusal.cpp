#include "app/docview/VoOpenRefusal.h"

#include "core/settings/VoGlobals.h"
#include "os/MessageBox.h"
#include "os/PathMapping.h"
#include "platform/CP_Alerts.h"

namespace {

// The file as the user knows it: its path on this system, not the program's own form of it.
void ShowRefused(VoID textId, const VoString& path) {
    const VoGlobals* g = VoGlobals::Get();
    std::string native;
    const VoString text =
        (g ? g->GetString(textId) : VoString()) + (os::ToNativePath(path, native) ? native : path);
    ShowAlert(text.c_str(), os::MB_ICONSTOP);
}

}  // namespace

void ShowPictureRefused(const VoString& path) {
    ShowRefused(FourCC("PicD"), path);
}

void ShowDocumentRefused(const VoString& path) {
    ShowRefused(FourCC("DocD"), path);
}
