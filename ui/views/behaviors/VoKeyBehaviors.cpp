/*
 * Turns key presses into actions or tool switches. VoDefaultKey registers its view with the window
 * and answers OnKeyDown; the tool behaviours answer the query calls, comparing the key name and
 * modifiers before they act. A true answer marks the key as taken, so each handler returns false
 * until every condition holds and has no effect before that.
 */
#include "ui/views/behaviors/VoKeyBehaviors.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "ui/views/VoDocumentToolPort.h"
#include "ui/views/VoView.h"

VO_REGISTER_CLASS(VoDefaultKey)
VO_REGISTER_CLASS(VoKeyTempActivateTool)
VO_REGISTER_CLASS(VoKeyTempActivateToolCtrl)
VO_REGISTER_CLASS(VoKeyTempActivateToolAlt)
VO_REGISTER_CLASS(VoKeyActivateTool)

namespace {

void SendBool(VoID type, int32_t id, bool value) {
    VoSmartPtr<VoBoolActionData> data(new VoBoolActionData(value, true));
    VoActionHandler::Get().SendAction(VoFilePair(type, id), data.Get());
}

bool ChordHeld() {
    // Without globals no chord is assumed, so plain keys go on working, while the Ctrl and Alt
    // variants refuse theirs.
    const VoGlobals* g = VoGlobals::Get();
    return g && (g->IsControlDown() || g->IsAltDown());
}

}  // namespace

// The skinned and the main windows both answer GetWin and keep key handlers.
void VoDefaultKey::OnAttached() {
    VoView* view = GetView();
    VoView* win = view ? view->GetWin() : nullptr;
    if (!win) return;
    VoSmartPtr<VoView> handler;
    handler = view;
    win->AddKeyHandler(handler);
}

void VoDefaultKey::OnDetached() {
    VoView* view = GetView();
    VoView* win = view ? view->GetWin() : nullptr;
    // The window is found through the view again, so this depends on the view still having its
    // window when it is detached.
    if (win) win->RemoveKeyHandler(view);
}

bool VoDefaultKey::OnKeyDown(uint16_t, const VoString& name) {
    if (name != "Num Enter") return false;
    SendBool(type_.Get(), static_cast<int32_t>(id_.Get()), false);
    return true;
}

void VoKeyToolBehavior::WriteTo(VoStream& stream) {
    VoBehavior::WriteTo(stream);
    stream.WriteID(toolId_);
    stream.WriteString(keyName_);
}

void VoKeyToolBehavior::ReadFrom(VoStream& stream) {
    VoBehavior::ReadFrom(stream);
    // These two values carry no names, so their order must match WriteTo: the id, then the key
    // name.
    toolId_ = stream.ReadID();
    keyName_ = stream.ReadString();
}

void VoKeyToolBehavior::OnAttached() {
    if (VoView* view = GetView()) view->AddKeyHandler(nullptr);
}

void VoKeyToolBehavior::OnDetached() {
    if (VoView* view = GetView()) view->RemoveKeyHandler(nullptr);
}

bool VoKeyTempActivateTool::TakesPress() const {
    return !ChordHeld();
}

bool VoKeyTempActivateTool::OnKeyDownQuery(uint16_t, const VoString& name) {
    VoDocumentToolPort* port = GetActiveToolPort();
    if (!port || !IsKey(name) || !TakesPress()) return false;
    port->SwitchToolTemporarily(GetToolID());
    return true;
}

bool VoKeyTempActivateTool::OnKeyUpQuery(uint16_t, const VoString& name) {
    VoDocumentToolPort* port = GetActiveToolPort();
    // The plain variant's ModifierHeld is true by default, so its release restores the tool even
    // if Ctrl or Alt went down meanwhile. Asking TakesPress here would leave the temporary tool
    // active.
    if (!port || !IsKey(name) || !ModifierHeld()) return false;
    port->RestoreTool();
    return true;
}

bool VoKeyTempActivateToolCtrl::ModifierHeld() const {
    const VoGlobals* g = VoGlobals::Get();
    return g && g->IsControlDown();
}

bool VoKeyTempActivateToolAlt::ModifierHeld() const {
    const VoGlobals* g = VoGlobals::Get();
    return g && g->IsAltDown();
}

bool VoKeyActivateTool::OnKeyDownQuery(uint16_t, const VoString& name) {
    if (!IsKey(name) || ChordHeld()) return false;
    // Only the press acts, and nothing is remembered for a later restore, unlike the temporary
    // variants.
    SendBool(GetToolID(), 1, true);
    return true;
}
