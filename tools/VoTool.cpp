/*
 * Runs a tool as a palette button and as the holder of its own active state. Clicks, detaching and
 * the registered select action all arrive at SetActive, which flips selected_, announces the
 * change and may open the tool bar; ButtonSkin then draws from the same flag. ReadFrom must have
 * run before the file's action pairs are listened to and the tool-bar preferences are known.
 */
#include "tools/VoTool.h"

#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "tools/VoSelectToolAction.h"
#include "tools/VoToolActivationActionData.h"
#include "tools/messages/ToolMessages.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/messages/UiMessages.h"
#include "ui/views/VoWindowActivation.h"
#include "ui/windows/VoToolBarWindow.h"

VO_REGISTER_CLASS(VoTool)

namespace {

// A preference that was not found counts as off.
bool IsOn(const VoSmartPtr<VoBoolPreferenceObj>& pref) {
    return pref && pref->GetValue();
}

VoSmartPtr<VoBoolPreferenceObj> FindBool(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    VoSmartPtr<VoBoolPreferenceObj> held;
    // The cast also gives null when the code belongs to a preference that is not a bool.
    held = g ? dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(code)) : nullptr;
    return held;
}

void SendCloseAllToolBars(VoTool* sender) {
    VoSmartPtr<VoInt32ActionData> zero(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(sender, toolbar_msg::kCloseAll, zero.Get());
}

}  // namespace

VoTool::VoTool() = default;

VoTool::~VoTool() {
    // In a destructor this virtual call reaches VoTool's own version, not an override, so a
    // derived tool that registers more must remove it in its own destructor.
    UnregisterToolActions();
}

VoTool& VoTool::operator=(const VoTool& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

void VoTool::CopyFrom(const VoTool& s) {
    VoCtrl::CopyFrom(s);
    cursorId_ = s.cursorId_;
    toolId_ = s.toolId_;
    toolBar_ = s.toolBar_;
    clickToDeselect_ = s.clickToDeselect_;
    closeType_ = s.closeType_;
    closeId_ = s.closeId_;
    selectType_ = s.selectType_;
    selectId_ = s.selectId_;
    cursor_ = s.cursor_;
    // The state is taken over as it stands, with no activation message, and the copy's actions are
    // not registered here.
    selected_ = s.selected_;
    toolBarShown_ = s.toolBarShown_;
    clickPoint_ = s.clickPoint_;
    autoToolBar_ = s.autoToolBar_;
    doubleClickBar_ = s.doubleClickBar_;
    singleToolBar_ = s.singleToolBar_;
}

VoView* VoTool::Clone() {
    // Makes a plain VoTool, so a derived tool needs its own Clone to keep its type.
    auto* copy = new VoTool();
    copy->CopyFrom(*this);
    return copy;
}

void VoTool::SetCursorID(VoID id) {
    cursorId_ = id;
    // Both must change together: cursorId_ is the named member, cursor_ the object AdjustCursor
    // applies.
    cursor_.SetID(id);
}

// --- streaming

void VoTool::WriteTo(VoStream& stream) {
    VoCtrl::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    // The order must match ReadFrom field by field, as nothing here is named. The constant 0 after
    // the tool id holds a place that ReadFrom reads and drops.
    stream.WriteID(cursor_.GetID());
    stream.WriteID(toolId_.Get());
    stream.WriteID(0);
    stream.WriteString(toolBar_.Get());
    stream.WriteID(closeType_.Get());
    stream.WriteInt32(closeId_.Get());
}

void VoTool::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        const VoID cursor = stream.ReadID();
        // A stored 0 keeps the id already set, such as the default 'HAIR'.
        if (cursor != 0) cursorId_ = cursor;
        toolId_ = stream.ReadID();
        stream.ReadID();
        toolBar_ = stream.ReadString();
        closeType_ = stream.ReadID();
        closeId_ = stream.ReadInt32();
    }
    // Done for both stream forms, once cursorId_ has its final value. The registration below
    // likewise needs the close pair already read.
    cursor_.SetID(cursorId_.Get());
    RegisterToolActions();
    FetchPreferences();
}

void VoTool::FetchPreferences() {
    autoToolBar_ = FindBool(FourCC("AATP"));
    doubleClickBar_ = FindBool(FourCC("DCTP"));
    singleToolBar_ = FindBool(FourCC("SWTP"));
}

// --- actions

void VoTool::RegisterToolActions() {
    // Removing first keeps a second call from adding the same recipients twice.
    UnregisterToolActions();
    VoActionHandler& handler = VoActionHandler::Get();
    if (closeType_.Get() != 0 && closeId_.Get() != 0) {
        VoSmartPtr<VoActionStreamable> reset(new VoToolResetCreateAction());
        reset->SetTarget(this);
        handler.AddRecipient(VoSmartPtr<VoAction>(reset), this, VoFilePair(closeType_.Get(), closeId_.Get()));
    }
    if (GetActionType() != 0 && GetActionID() != 0) {
        VoSmartPtr<VoActionStreamable> select(new VoSelectToolAction());
        select->SetTarget(this);
        handler.AddRecipient(VoSmartPtr<VoAction>(select), this, VoFilePair(*this));
    }
}

void VoTool::UnregisterToolActions() {
    VoActionHandler& handler = VoActionHandler::Get();
    // Removal goes by the pairs as they stand now, so they must still be the ones
    // RegisterToolActions used.
    if (closeType_.Get() != 0 && closeId_.Get() != 0)
        handler.RemoveRecipient(this, VoFilePair(closeType_.Get(), closeId_.Get()));
    if (GetActionType() != 0 && GetActionID() != 0) handler.RemoveRecipient(this, VoFilePair(*this));
}

// --- document view events

void VoTool::MouseDown(const CP_Point& where, VoDocumentView*) {
    clickPoint_ = where;
}

void VoTool::AdjustCursor(const CP_Point&, VoDocumentView*) {
    cursor_.Apply();
}

// --- selection and tool bars

void VoTool::SetSelected(bool selected, bool redraw) {
    // Changes the button's state only; the activation message and the select pair are SetActive's
    // work.
    selected_ = selected;
    if (!selected) SetCtrlState(kVoCtrlNormal);
    if (redraw) Redraw();
}

void VoTool::ShowToolBar() {
    if (toolBar_.Get().empty()) return;
    // A bar that fails to open leaves the flag as it was.
    if (OpenToolBar(toolBar_.Get())) toolBarShown_ = true;
}

void VoTool::HideToolBar() {
    VoSmartPtr<VoBoolActionData> closed(new VoBoolActionData(false, true));
    SendOnFilePair(this, closeType_.Get(), closeId_.Get(), closed.Get());
    // Cleared even when the close type is 0 and nothing was sent.
    toolBarShown_ = false;
}

void VoTool::SendOnFilePair(void* sender, VoID type, int32_t id, VoActionData* data) {
    if (type == 0) return;
    VoActionHandler::Get().SendActionFrom(sender, VoFilePair(type, id), data);
}

void VoTool::SendZeroOnFilePair(void* sender, VoID type, int32_t id) {
    VoSmartPtr<VoInt32ActionData> zero(new VoInt32ActionData(0, true));
    SendOnFilePair(sender, type, id, zero.Get());
}

void VoTool::OpenBarIfAuto() {
    if (!IsOn(autoToolBar_)) return;
    // Sent before this tool's bar opens, so the new bar is not among those told to close.
    if (IsOn(singleToolBar_)) SendCloseAllToolBars(this);
    ShowToolBar();
}

void VoTool::SetActive(bool active) {
    // The tool bar's window coming to the front or going behind leaves the current tool as it is.
    if (InWindowActivationPass()) {
        VoCtrl::SetActive(active);
        return;
    }
    // A repeated request sends nothing. As selected_ changes before the sends, a recipient that
    // calls back with the same value also stops here.
    if (active == selected_) return;
    selected_ = active;
    VoSmartPtr<VoToolActivationActionData> activation(new VoToolActivationActionData(this, active, true));
    VoActionHandler::Get().SendActionFrom(this, tool_msg::kActivate, activation.Get());
    // A missing 'DCTP' differs from one that is off: only a preference that exists and is off
    // opens bars here. When it is on, opening is left to OnMouseDoubleClick.
    if (doubleClickBar_ && !doubleClickBar_->GetValue()) {
        OpenBarIfAuto();
        VoGlobals* g = VoGlobals::Get();
        // Control opens the bar even when 'AATP' is off.
        if (g && g->IsControlDown()) ShowToolBar();
    }
    VoSmartPtr<VoBoolActionData> state(new VoBoolActionData(active, true));
    SendOnFilePair(this, selectType_.Get(), selectId_.Get(), state.Get());
}

// --- the button

VoSkinTiles VoTool::ButtonSkin() const {
    const VoSkinTiles down = GetDownSkin().Get();
    if (selected_ && !down.Empty()) return down;
    const VoSkinTiles over = GetOverSkin().Get();
    const uint8_t state = GetCtrlState();
    // A selected tool without a down skin never borrows the over skin; it gets the empty result
    // and the control's own drawing.
    if (!selected_ && (state == kVoCtrlHover || state == kVoCtrlPressed) && !over.Empty()) return over;
    return VoSkinTiles();
}

void VoTool::DrawContent(const VoRect& rect) {
    const VoSkinTiles skin = ButtonSkin();
    VoImage* image = GetOffscreen();
    // The offscreen flag decides who paints the skin: with it set, this method copies the skin
    // into the tool's own image and DrawSelf passes to VoCtrl; without it, DrawSelf blends the
    // skin straight onto the target.
    if (skin.Empty() || !image || !(GetDrawType() & kVoDrawOffscreen)) {
        VoCtrl::DrawContent(rect);
        return;
    }
    VoSkinTiles(skin).Draw(image, nullptr, 1.0f, VoSkinTiles::kCopy, &rect);
    if (GetRenderText() && !GetText().empty()) {
        VoSmartPtr<VOCanvas> canvas(new VOCanvas(image, this));
        DrawText(*canvas, rect);
    }
}

void VoTool::DrawSelf(VoImage* target, VoView* owner, const VoRect& area) {
    const VoSkinTiles skin = ButtonSkin();
    if (skin.Empty() || !(GetDrawType() & kVoDrawSkin) || (GetDrawType() & kVoDrawOffscreen)) {
        VoCtrl::DrawSelf(target, owner, area);
        return;
    }
    auto toOwner = [&](const VoRect& r) {
        // Goes through root coordinates because the owner need not be the direct parent; without
        // an owner the root rectangle is used as it is.
        const VoRect root = RectLocalToRoot(r);
        return owner ? owner->RectRootToLocal(root) : root;
    };
    const VoRect frame = toOwner(GetLocalBounds()), clip = toOwner(area);
    VoSkinTiles(skin).Draw(target, &frame, GetEffectiveOpacity(), VoSkinTiles::kBlend, &clip);
}

// With the default ClickToDeselect, one release activates the tool and the next deactivates it.
// With it off, a release on the selected tool can only bring its bar back, and the control's own
// handling is skipped.
void VoTool::OnMouseUp(const CP_Point& p) {
    if (!selected_) {
        SetCtrlState(kVoCtrlPressed);
        VoCtrl::OnMouseUp(p);
        SetActive(true);
    } else if (clickToDeselect_.Get()) {
        SetCtrlState(kVoCtrlNormal);
        VoCtrl::OnMouseUp(p);
        SetActive(false);
    } else if (IsOn(autoToolBar_)) {
        ShowToolBar();
    }
}

void VoTool::OnDetached() {
    VoCtrl::OnDetached();
    // Going through SetActive lets the document view and the select pair's listeners hear of it.
    if (selected_) SetActive(false);
}

void VoTool::OnMouseDoubleClick(const CP_Point& p) {
    VoView::OnMouseDoubleClick(p);
    if (!IsOn(doubleClickBar_)) return;
    if (toolBarShown_) {
        HideToolBar();
        return;
    }
    // With 'SWTP' on, the other bars are told to close even if this tool names no bar.
    if (IsOn(singleToolBar_)) SendCloseAllToolBars(this);
    if (!toolBar_.Get().empty()) ShowToolBar();
}
