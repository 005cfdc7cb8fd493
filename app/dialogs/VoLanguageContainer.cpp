/*
 * Shows the language chooser on request and carries out the choice made in it. The registered
 * action passes its id to ShowLanguageDialog, which decides from the 'LAND' preference whether to
 * open the dialog; the container turns box ids into 'LANG' values and back. A choice runs in a
 * fixed order: store, save, load the string table, relabel the menus, redraw. The last two need
 * the new table to be loaded already.
 */
#include "app/dialogs/VoLanguageContainer.h"

#include "app/dialogs/VoDialogWindows.h"
#include "app/dialogs/VoTintPreference.h"
#include "app/docview/VoDocumentView.h"
#include "app/messages/AppMessages.h"
#include "core/actions/IsDeselection.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "ui/controls/VoCtrl.h"
#include "ui/menus/VoHierMenuItem.h"
#include "ui/menus/VoMenu.h"
#include "ui/menus/VoMenuView.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoWin.h"

VO_REGISTER_CLASS(VoLanguageDialogAction)
VO_REGISTER_CLASS(VoLanguageContainer)

namespace {

constexpr VoID kLanguage = FourCC("LANG");
// The boxes' ids are the 'LANG' setting's values past the first box's.
static_assert(shell_msg::kGerman.id == shell_msg::kEnglish.id + 1 &&
              shell_msg::kFrench.id == shell_msg::kEnglish.id + 2 &&
              shell_msg::kSpanish.id == shell_msg::kEnglish.id + 3 &&
              shell_msg::kItalian.id == shell_msg::kEnglish.id + 4);
constexpr VoID kOffered = FourCC("LAND");

// The one registered dialog action's owner.
int gLanguageActionsOwner = 0;

void RegisterLanguageActionsEntry(bool start) {
    RegisterLanguageActions(start);
}
const ModuleInit::AddToMain kRegisterLanguageActions(&RegisterLanguageActionsEntry);

// Menu lists and sub-menus are kept apart from the view tree while closed, so the window's redraw never
// reaches them: each of their labels takes the new language's text here, open or not.
void RelabelMenuLists(VoView* view, const VoGlobals& g, bool insideList) {
    if (!view) return;
    // insideList turns true on the way into a drop-down or sub-menu and stays true for everything
    // below it. Labels outside the lists are left to the window's redraw, and a control with text
    // id 0 keeps the text it has.
    if (auto* ctrl = dynamic_cast<VoCtrl*>(view); ctrl && insideList && ctrl->GetTextID() != 0)
        ctrl->SetText(g.GetString(ctrl->GetTextID()), false);
    if (auto* menu = dynamic_cast<VoMenu*>(view)) RelabelMenuLists(menu->GetDropDown(), g, true);
    if (auto* item = dynamic_cast<VoHierMenuItem*>(view)) RelabelMenuLists(item->GetSubMenu(), g, true);
    for (const VoSmartPtr<VoView>& child : VoViewList(view->SubViews()))
        RelabelMenuLists(child.Get(), g, insideList);
}

}  // namespace

void RegisterLanguageActions(bool start) {
    VoActionHandler& handler = VoActionHandler::Get();
    if (start) {
        // One action object serves both messages; the address of gLanguageActionsOwner is the key
        // that the removal must name again.
        VoSmartPtr<VoAction> action(new VoLanguageDialogAction());
        handler.AddRecipient(action, &gLanguageActionsOwner, shell_msg::kOfferLanguage);
        handler.AddRecipient(action, &gLanguageActionsOwner, shell_msg::kChooseLanguage);
    } else {
        handler.RemoveRecipient(&gLanguageActionsOwner, shell_msg::kOfferLanguage);
        handler.RemoveRecipient(&gLanguageActionsOwner, shell_msg::kChooseLanguage);
    }
}

void VoLanguageDialogAction::Execute(void*, VoID, int32_t id, VoActionData*) {
    if (id == shell_msg::kOfferLanguage.id || id == shell_msg::kChooseLanguage.id)
        ShowLanguageDialog(id == shell_msg::kChooseLanguage.id);
}

bool ShowLanguageDialog(bool force) {
    VoGlobals* g = VoGlobals::Get();
    if (!g) return false;
    bool show = force;
    if (auto* offered = dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(kOffered))) {
        // The old value is read before it is overwritten: a stored false shows the dialog, and the
        // next unforced call finds true and returns false.
        if (!offered->GetValue()) show = true;
        offered->SetValue(true);
    } else {
        VoSmartPtr<VoBoolPreferenceObj> added(new VoBoolPreferenceObj());
        added->SetValue(true);
        g->SetPreference(kOffered, added.Get());
        show = true;
    }
    if (!show) return false;
    if (VoSmartPtr<VoModalWin> window = ReadNamedDialog("ChooseLanguageDialog")) PushAndShowDialog(*window);
    return true;
}

VoLanguageContainer::VoLanguageContainer() {
    VoGlobals* g = VoGlobals::Get();
    if (!g) return;
    if (auto* language = dynamic_cast<VoInt32Preference*>(g->FindPreference(kLanguage))) {
        // The setting counts from 0 and the box ids from kEnglish: a stored 2 selects kFrench.
        selected_ = language->GetValue() + shell_msg::kEnglish.id;
    } else {
        // selected_ keeps its initial kEnglish, which matches the 0 stored here.
        VoSmartPtr<VoInt32Preference> added(new VoInt32Preference(0));
        g->SetPreference(kLanguage, added.Get());
    }
}

VoView* VoLanguageContainer::Clone() {
    auto* copy = new VoLanguageContainer();
    copy->CopyViewPart(*this);
    copy->selected_ = selected_;
    return copy;
}

bool VoLanguageContainer::ApplyActionData(VoID, int32_t id, VoActionData* data) {
    // The consecutive ids asserted above make this range test enough to recognise the five boxes.
    if (id < shell_msg::kEnglish.id || id > shell_msg::kItalian.id) return false;
    // The other languages' boxes report false as the group turns them off: no choice.
    if (IsDeselection(data)) return true;
    selected_ = id;
    VoGlobals* g = VoGlobals::Get();
    // Without settings the choice lives in selected_ alone, and the id still counts as handled.
    if (!g) return true;
    auto* language = dynamic_cast<VoInt32Preference*>(g->FindPreference(kLanguage));
    if (!language) {
        VoSmartPtr<VoInt32Preference> added(new VoInt32Preference(0));
        g->SetPreference(kLanguage, added.Get());
        language = added.Get();
    }
    // The reverse of the constructor's sum: kSpanish stores 3.
    language->SetValue(id - shell_msg::kEnglish.id);
    g->SetDirty();
    g->Save();
    // The table is loaded after the value is set, because the setting decides which language it
    // holds.
    g->LoadStringTable();
    if (VOAppWindow* app = DialogHost()) RelabelMenuLists(app, *g, false);
    // The flag belongs to the VoCtrl class, not to one control, so it is raised for this one
    // redraw and lowered right after it.
    VoCtrl::SetRefreshTexts(true);
    RefreshHoldingWindow(*this);
    VoCtrl::SetRefreshTexts(false);
    // The zoom read-out's label came back from the table as it stands there: it shows the zoom again.
    if (VoDocumentView* view = VoDocumentView::GetActive()) view->SendZoomReadout();
    return true;
}

VoSmartPtr<VoActionData> VoLanguageContainer::MakeActionData(void*, VoID, int32_t id) {
    // The group gets the answer, not the single boxes: the reply pairs 'LANG' with the id of the
    // chosen box.
    if (id != shell_msg::kLanguageGroup.id) return nullptr;
    return VoSmartPtr<VoActionData>(new VoActionIDActionData(kLanguage, selected_));
}
