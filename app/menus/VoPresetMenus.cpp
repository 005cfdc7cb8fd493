/*
 * Varies the effect menu for work on presets while leaving the building itself to the base class.
 * A BuildMenu here fills a Layout with row files and submenu choices and hands it to the inherited
 * Build; fields left alone keep their defaults. What goes into the submenus comes from two
 * overridable steps, BuildPresetItems and AddPresetSubmenu, which some variants replace with
 * removal or new-preset rows. The removal menus also answer presets_msg::kChanged by building
 * again.
 */
#include "app/menus/VoPresetMenus.h"

#include "app/menus/VoEffectPresetMenuItem.h"
#include "app/messages/AppMessages.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoRemoveEffectPresetMenu)
VO_REGISTER_CLASS(VoNoGroupEffectMenu)
VO_REGISTER_CLASS(VoNoGroupRemoveEffectPresetMenu)
VO_REGISTER_CLASS(VoNewPresetMenu)
VO_REGISTER_CLASS(VoNewLayerViewPresetMenu)
VO_REGISTER_CLASS(VoNewPresetMenuNoGroup)

namespace {

const char* const kPresetMenuRemoveRow = ".\\Styles\\Menus\\RemovePresetItem.iqu";
const char* const kNewPresetRow = ".\\Styles\\Menus\\EffectPresetItemNew.iqu";
const char* const kNewRemovePresetRow = ".\\Styles\\Menus\\EffectRemovePresetItem.iqu";
// The scroller pane of the removal menu's effect row (RemoveEffectPresetItem.iqu), and the height the
// submenu keeps beyond its row.
constexpr VoID kRemoveRowScroller = FourCC("ScrL");
constexpr int16_t kRemoveRowExtra = 46;

// T is the static type of the argument, so each class needs its own Clone that passes *this. A
// class that inherited Clone would be copied as its parent. The caller receives a newly allocated
// object.
template <class T>
VoView* CloneOf(const T& source) {
    auto* copy = new T();
    copy->CopyFrom(source);
    return copy;
}

// The submenu of an effect row: the new-preset row.
void NewPresetSubmenu(VoEffectMenu& menu, VoHierMenuItem* row, const char* file, int16_t extra) {
    if (!row) return;
    // The row's text is read here and passed on, so it must be set before this step runs.
    menu.BuildSingleRowFor(row->GetSubMenu(), row->GetText(), file, extra);
}

}  // namespace

// --- removal

VoView* VoRemoveEffectPresetMenu::Clone() {
    return CloneOf(*this);
}

void VoRemoveEffectPresetMenu::BuildMenu() {
    Layout layout;
    layout.effectRow = ".\\Styles\\Menus\\RemoveEffectPresetItem.iqu";
    layout.submenu = Layout::Submenu::kNonSelectable;
    layout.groupSubmenuExtra = 32;
    Build(layout);
}

void VoRemoveEffectPresetMenu::BuildPresetItems(VoMenuView* submenu, const VoString& effectName) {
    BuildSingleRow(submenu, effectName, kPresetMenuRemoveRow, kRemoveRowScroller, kRemoveRowExtra, false);
}

// The payload is ignored because the rebuild reads the presets afresh. Other messages return false
// without reaching the base class.
bool VoRemoveEffectPresetMenu::ApplyActionData(VoID type, int32_t id, VoActionData*) {
    if (!presets_msg::kChanged.Is(type, id)) return false;
    BuildMenu();
    return true;
}

// --- flat lists

VoView* VoNoGroupEffectMenu::Clone() {
    return CloneOf(*this);
}

void VoNoGroupEffectMenu::BuildMenu() {
    Layout layout;
    layout.effectRow = ".\\Styles\\Menus\\NoGroupEffectMenuItem.iqu";
    layout.grouped = false;
    Build(layout);
}

VoView* VoNoGroupRemoveEffectPresetMenu::Clone() {
    return CloneOf(*this);
}

void VoNoGroupRemoveEffectPresetMenu::BuildMenu() {
    Layout layout;
    layout.effectRow = ".\\Styles\\Menus\\EffectMenuItemNoPreset.iqu";
    layout.grouped = false;
    layout.submenu = Layout::Submenu::kNone;
    Build(layout);
}

void VoNoGroupRemoveEffectPresetMenu::BuildPresetItems(VoMenuView* submenu, const VoString& effectName) {
    BuildPresetRows(submenu, effectName, kPresetMenuRemoveRow);
}

// VoNewPresetMenuNoGroup inherits this together with BuildMenu, so it rebuilds on the same
// message.
bool VoNoGroupRemoveEffectPresetMenu::ApplyActionData(VoID type, int32_t id, VoActionData*) {
    if (!presets_msg::kChanged.Is(type, id)) return false;
    BuildMenu();
    return true;
}

// --- new presets

VoView* VoNewPresetMenu::Clone() {
    return CloneOf(*this);
}

void VoNewPresetMenu::AddPresetSubmenu(VoHierMenuItem* row) {
    NewPresetSubmenu(*this, row, GetRemovePresets() ? kNewRemovePresetRow : kNewPresetRow, 46);
}

VoView* VoNewLayerViewPresetMenu::Clone() {
    return CloneOf(*this);
}

void VoNewLayerViewPresetMenu::BuildMenu() {
    Layout layout;
    layout.groupRow = ".\\Styles\\Menus\\LayerEffectMenuGroupItem.iqu";
    // For removal the effect rows get their own file and no submenu; otherwise they keep the
    // default row and the inherited new-preset submenu.
    if (GetRemovePresets()) {
        layout.effectRow = ".\\Styles\\Menus\\EffectMenuItemRemovePreset.iqu";
        layout.submenu = Layout::Submenu::kNone;
    }
    Build(layout);
}

VoView* VoNewPresetMenuNoGroup::Clone() {
    return CloneOf(*this);
}

void VoNewPresetMenuNoGroup::AddPresetSubmenu(VoHierMenuItem* row) {
    NewPresetSubmenu(*this, row, kNewPresetRow, 50);
}
