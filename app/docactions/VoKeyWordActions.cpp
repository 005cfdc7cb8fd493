/*
 * Loads a modal window from an interface file, hands its list view the palette's keywords or
 * colour groups and then shows it; an edited keyword list comes back through VoSetKeyListAction.
 * Execute ends in the virtual OpenWindow, so the colour action replaces the filling step and
 * shares the loading. Each action finds its palette by casting its target, and does nothing when
 * the target is another kind of object.
 */
#include "app/docactions/VoKeyWordActions.h"

#include "app/docactions/VoKeyWordsView.h"
#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewListData.h"
#include "core/catalog/VoCat.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoWin.h"

VO_REGISTER_CLASS(VoOpenKeyWordAction)
VO_REGISTER_CLASS(VoOpenShowColorAction)
VO_REGISTER_CLASS(VoSetKeyListAction)
VO_REGISTER_CLASS(VoSelectAllAction)
VO_REGISTER_CLASS(VoDeSelectAllAction)

namespace {
VoLayerView* PaletteOf(const VoActionStreamable& action) {
    return dynamic_cast<VoLayerView*>(action.GetTarget());
}
}  // namespace

void VoOpenKeyWordAction::WriteTo(VoStream& stream) {
    VoActionStreamable::WriteTo(stream);
    stream.WriteString(file_);
    stream.WriteInt32(viewId_);
}

// Reads in the order WriteTo writes. The values carry no names, so a changed order on one side
// would misread them.
void VoOpenKeyWordAction::ReadFrom(VoStream& stream) {
    VoActionStreamable::ReadFrom(stream);
    file_ = stream.ReadString();
    viewId_ = stream.ReadInt32();
}

VoLayerView* VoOpenKeyWordAction::Palette() const {
    return PaletteOf(*this);
}

void VoOpenKeyWordAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (!Palette()) return;
    VoSmartPtr<VoOpenKeyWordAction> self;
    // Holds a reference to the action until OpenWindow returns, in case opening the window
    // releases the others.
    self = this;
    OpenWindow();
}

VoView* VoOpenKeyWordAction::OpenModalWindow() {
    if (file_.empty()) return nullptr;
    VoSmartPtr<VoView> window(
        dynamic_cast<VoView*>(LoadInterfaceRoot(file_.c_str(), [](const VoStreamable& o) {
            return dynamic_cast<const VoModalWin*>(&o) != nullptr;
        })));
    if (!window) return nullptr;
    VoGlobals* g = VoGlobals::Get();
    VOAppWindow* app = g ? g->GetAppWindow() : nullptr;
    if (!app) return nullptr;
    app->AddModalWindow(window, true);
    // The application window holds it now.
    return window.Get();
}

void VoOpenKeyWordAction::OpenWindow() {
    VoLayerView* palette = Palette();
    VoView* window = palette ? OpenModalWindow() : nullptr;
    if (!window) return;
    // A window without a list view of this id is still shown, just not filled. SetKeyWords comes
    // first because BuildRows reads the list it stores.
    if (auto* list = dynamic_cast<VoKeyWordsView*>(window->FindSubView(static_cast<VoID>(viewId_)))) {
        list->SetKeyWords(palette->GetKeyWords());
        list->BuildRows();
    }
    window->Show(true);
}

void VoOpenShowColorAction::OpenWindow() {
    VoLayerView* palette = Palette();
    // Must precede GetColorGroups below, so that the groups added here are in the list handed
    // over.
    if (palette) palette->AddLabelColourGroups();
    VoView* window = palette ? OpenModalWindow() : nullptr;
    if (!window) return;
    if (auto* list =
            dynamic_cast<VoShowColorGroupView*>(window->FindSubView(static_cast<VoID>(GetViewID())))) {
        // Flags go before colours: SetColorGroups builds the rows at once from the flags already
        // stored.
        list->SetShownFlags(palette->GetColorGroupShownFlags());
        list->SetColorGroups(palette->GetColorGroups());
    }
    window->Show(true);
}

void VoSetKeyListAction::Take(void*, VoKeyWordVectorData& list) {
    VoLayerView* palette = PaletteOf(*this);
    if (!palette) return;
    VoSmartPtr<VoLayerView> held;
    held = palette;
    palette->SetKeyWords(VoKeywordList(list.GetList()));
    // The shown flags filter the rows: they are built again to show the edit.
    palette->RebuildRows();
}

void VoSelectAllAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoLayerView* palette = PaletteOf(*this)) palette->SelectAllRows();
}

void VoDeSelectAllAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoLayerView* palette = PaletteOf(*this)) palette->SyncSelection(true);
}
