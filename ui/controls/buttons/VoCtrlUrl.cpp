/*
 * Turns a mouse release into an address handed to the shell. OnMouseUp and VoOpenUrlAction both
 * end in OpenUrl, which lets BuildAddress compose the text and calls ShellOpen only when that
 * succeeds. VoSetUrlAction replaces just the typed address, so it has no effect on what modes 1
 * and 2 open.
 */
#include "ui/controls/buttons/VoCtrlUrl.h"

#include "core/actions/VoActionData.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoStream.h"
#include "os/Shell.h"
#include "os/WindowMessages.h"

VO_REGISTER_CLASS(VoCtrlUrl)
VO_REGISTER_CLASS(VoSetUrlAction)
VO_REGISTER_CLASS(VoOpenUrlAction)

VoView* VoCtrlUrl::Clone() {
    auto* copy = new VoCtrlUrl();
    copy->CopyFrom(*this);
    copy->url_ = url_;
    copy->fromGlobal_ = fromGlobal_;
    copy->globalId_ = globalId_;
    return copy;
}

void VoCtrlUrl::WriteTo(VoStream& stream) {
    VoCtrl::WriteTo(stream);
    // The version test must match the one in ReadFrom, or reading would go on from the wrong place
    // in the stream.
    if (stream.GetVersion() < 1.0f) stream.WriteString(url_.Get(), "Url");
}

void VoCtrlUrl::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) url_ = stream.ReadString();
}

void VoCtrlUrl::ClearOffscreen() {
    if (VoImage* image = GetOffscreen()) image->Clear();
}

void VoCtrlUrl::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    OpenUrl();
}

bool VoCtrlUrl::BuildAddress(VoString& address) const {
    const int32_t mode = fromGlobal_.Get();
    // Unknown mode values fall back to the typed address, which cannot fail.
    if (mode != 1 && mode != 2) {
        address = "http://" + url_.Get();
        return true;
    }
    VoGlobals* globals = VoGlobals::Get();
    auto* pref = FindPathPreference(globals, globalId_.Get());
    if (!pref) return false;
    address = pref->path;
    if (mode == 2) return true;
    MakeFullPath(address, globals->GetBaseFolder());
    ToForwardSlashes(address);
    address = "file:///" + address;
    return true;
}

bool VoCtrlUrl::OpenUrl() {
    VoString address;
    return BuildAddress(address) && ShellOpen(address);
}

bool VoCtrlUrl::ShellOpen(const VoString& address) {
    const os::HINSTANCE result = os::ShellExecuteA(nullptr, "open", address.c_str(), "", "", os::SW_SHOW);
    // ShellExecute reports success as a value above 32 and errors as 32 or less, so the result is
    // compared as a number.
    return reinterpret_cast<intptr_t>(result) > 32;
}

void VoSetUrlAction::Take(void*, VoStringActionData& text) {
    auto* link = dynamic_cast<VoCtrlUrl*>(GetTarget());
    if (link) link->SetUrl(text.GetString());
}

void VoOpenUrlAction::Execute(void* sender, VoID, int32_t, VoActionData*) {
    // An action named as its own sender does nothing.
    if (sender == static_cast<void*>(this)) return;
    if (auto* link = dynamic_cast<VoCtrlUrl*>(GetTarget())) link->OpenUrl();
}
