/*
 * Turns a mouse release on a preset row into two messages in a fixed order: first the notice that
 * a menu item was chosen, then the row's own pair with the group name and text. The group name is
 * read at that moment, so it must have been set or cloned before the click.
 */
#include "app/menus/VoEffectPresetMenuItem.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/registry/ClassRegistry.h"
#include "ui/menus/VoMenuView.h"
#include "ui/menus/VoMenuViewActionData.h"
#include "ui/messages/UiMessages.h"

VO_REGISTER_CLASS(VoEffectPresetMenuItem)
VO_REGISTER_CLASS(VoEffectPalvaneMenuItem)

void VoEffectPresetMenuItem::CopyPresetPart(const VoEffectPresetMenuItem& s) {
    // Shared by both Clone methods, so a cloned row keeps its group name.
    CopyItemPart(s);
    groupName_ = s.groupName_;
}

VoView* VoEffectPresetMenuItem::Clone() {
    auto* copy = new VoEffectPresetMenuItem();
    copy->CopyPresetPart(*this);
    return copy;
}

void VoEffectPresetMenuItem::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    SetCtrlState(kVoCtrlNormal);
    Redraw();
    VoSmartPtr<VoMenuViewActionData> notice(new VoMenuViewActionData(CP_Point(0, 0), FindList()));
    VoActionHandler::Get().SendActionFrom(this, menu_msg::kItemChosen, notice.Get());
    VoSmartPtr<VoStringPairActionData> chosen(new VoStringPairActionData(groupName_, GetText(), true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), chosen.Get());
}

VoView* VoEffectPalvaneMenuItem::Clone() {
    auto* copy = new VoEffectPalvaneMenuItem();
    copy->CopyPresetPart(*this);
    return copy;
}

void VoEffectPalvaneMenuItem::OnMouseUp(const CP_Point& p) {
    // Set before the base handler reads it; any group name given earlier is overwritten.
    SetGroupName(GetText());
    VoEffectPresetMenuItem::OnMouseUp(p);
}
