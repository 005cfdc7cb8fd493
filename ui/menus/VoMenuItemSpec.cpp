/*
 * Loads and copies the description of one chooser item, and carries out the actions that append to
 * a chooser or clear it. Both actions do nothing when their target is not a VoPopupMenuCluster.
 */
#include "ui/menus/VoMenuItemSpec.h"

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "ui/menus/VoPopupMenuCluster.h"

VO_REGISTER_CLASS(VoMenuItemSpec)
VO_REGISTER_CLASS(VoPushBackMenuAction)
VO_REGISTER_CLASS(VoClearMenuAction)

void VoMenuItemSpec::ReadFrom(VoStream& stream) {
    VoSleekStreaming::ReadFrom(stream);
    // A zero NameID leaves the text alone, as does a missing VoGlobals; otherwise the string table
    // replaces it.
    if (nameId_.Get() == 0) return;
    if (const VoGlobals* g = VoGlobals::Get()) text_ = g->GetString(nameId_.Get());
}

VoMenuItemSpec* VoMenuItemSpec::Clone() const {
    auto* copy = new VoMenuItemSpec();
    copy->type_ = type_.Get();
    copy->id_ = id_;
    copy->text_ = text_;
    copy->nameId_ = nameId_.Get();
    copy->auxString_ = auxString_.Get();
    return copy;
}

void VoPushBackMenuAction::Take(void*, VoPushBackMenuData& item) {
    auto* cluster = dynamic_cast<VoPopupMenuCluster*>(GetTarget());
    if (cluster) cluster->AddItem(item.GetText(), item.GetActionType(), item.GetActionID(), true);
}

void VoClearMenuAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (auto* cluster = dynamic_cast<VoPopupMenuCluster*>(GetTarget())) cluster->ClearItems(false);
}
