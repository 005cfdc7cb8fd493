/*
 * Builds the effect drop-down from row files and the preset folders on disk. Build removes the
 * earlier rows, sorts the effects and stacks new rows along a running y; effect rows that take a
 * submenu pass to AddPresetSubmenu, which collects names into presetNames_ and hands the submenu
 * to BuildPresetItems. That list is refilled for one effect at a time, so collecting and building
 * must stay paired. Submenus are sized in a fixed order: PrepareCard shrinks them, rows go in,
 * final sizes are set, and SetUpScrolling may then override the height. Without a drop-down
 * nothing is built.
 */
#include "app/menus/VoEffectMenu.h"

#include "app/menus/VoEffectPresetMenuItem.h"
#include "app/menus/VoPresetScan.h"
#include "app/messages/AppMessages.h"
#include "app/presets/VoPresetFiles.h"
#include "core/actions/VoNewActionID.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/catalog/VoEffectCatalog.h"
#include "os/Files.h"
#include "platform/CP_FileIterator.h"
#include "ui/scroll/VoScrollerView.h"

VO_REGISTER_CLASS(VoEffectMenu)
VO_REGISTER_CLASS(VoEffectMenuEnableAction)
VO_REGISTER_CLASS(VoFilterMenuEnableAction)

namespace {

constexpr VoID kContainer = FourCC("CONT");
constexpr VoID kCard = FourCC("CrdT");
constexpr VoID kCardMirror = FourCC("CaMV");
constexpr VoID kScroller = FourCC("ScrR");
constexpr VoID kScrollType = effect_menu_msg::kScrollType;
constexpr int16_t kScrollThreshold = 220;
const char* const kPresetRow = ".\\Styles\\Menus\\EffectPresetItem.iqu";
const char* const kRemovePresetRow = ".\\Styles\\Menus\\EffectMenuItemRemovePreset.iqu";

// Positions and heights are summed in 32 bits but stored in 16, so results have to stay within
// -32768..32767.
int16_t Low16(int32_t v) {
    return static_cast<int16_t>(v);
}

void SetHeight(VoView* view, int32_t height) {
    view->SetSize(CP_Size(view->GetWidth(), Low16(height)), false, false);
}

void MoveTo(VoView* view, int32_t x, int32_t y) {
    view->SetPosition(VoPoint(Low16(x), Low16(y)), false);
}

// Does nothing when either view is null, so callers can pass a FindSubView result for an optional
// view unchecked.
void CopySize(VoView* to, const VoView* from) {
    if (to && from) to->SetSize(CP_Size(from->GetWidth(), from->GetHeight()), false, false);
}

}  // namespace

VoSmartPtr<VoView> LoadMenuRow(const char* path) {
    VoSmartPtr<VoView> row(LoadInterfaceView(path));
    return row;
}

VoEffectMenu::VoEffectMenu() = default;

VoView* VoEffectMenu::Clone() {
    auto* copy = new VoEffectMenu();
    copy->CopyFrom(*this);
    return copy;
}

void VoEffectMenu::CopyFrom(const VoEffectMenu& s) {
    VoMenu::CopyFrom(s);
    removePresets_ = s.removePresets_;
    presetNames_ = s.presetNames_;
}

void VoEffectMenu::ReadFrom(VoStream& stream) {
    VoMenu::ReadFrom(stream);
    // Comes after the base class has read the menu, because Build works on the drop-down and on
    // the RemovePresets setting.
    BuildMenu();
}

bool VoEffectMenu::ApplyActionData(VoID type, int32_t id, VoActionData*) {
    if (!presets_msg::kChanged.Is(type, id)) return false;
    BuildMenu();
    ClearAndRedraw();
    return true;
}

void VoEffectMenu::ClearAndRedraw() {
    RemoveAllSubViews();
    Refresh(true);
}

VoMenuView* VoEffectMenu::DropDownView() const {
    return dynamic_cast<VoMenuView*>(GetDropDown());
}

VoView* VoEffectMenu::TopContainer() const {
    VoMenuView* d = DropDownView();
    if (!d) return nullptr;
    VoView* container = d->FindSubView(kContainer);
    return container ? container : d;
}

void VoEffectMenu::RemovePreviousRows() {
    VoMenuView* d = DropDownView();
    if (!d) return;
    // The container holds nothing but built rows as far as a rebuild is concerned, so it is
    // emptied whole; the drop-down is not, and loses only the rows listed in topRows_.
    if (VoView* container = d->FindSubView(kContainer)) container->RemoveAllSubViews();
    // Rows put into the drop-down itself go too, so a rebuild never shows them twice.
    for (const VoSmartPtr<VoView>& row : topRows_)
        if (row->GetParent() == d) d->RemoveSubView(row.Get());
    topRows_.clear();
}

void VoEffectMenu::AttachTopRow(VoView* container, const VoSmartPtr<VoView>& row) {
    container->AddSubView(row, false);
    // Rows inside 'CONT' need no record, since RemovePreviousRows empties that container anyway.
    if (container == DropDownView()) topRows_.push_back(row);
}

void VoEffectMenu::BuildMenu() {
    Layout layout;
    // In removal mode the grouping stays the same, but effect rows come from another file and get
    // no submenu, so no preset folder is read for them.
    if (GetRemovePresets()) {
        layout.effectRow = kRemovePresetRow;
        layout.submenu = Layout::Submenu::kNone;
    }
    Build(layout);
}

void VoEffectMenu::Build(const Layout& layout) {
    VoMenuView* d = DropDownView();
    if (!d) return;
    RemovePreviousRows();
    VoEffectPrototypeList& effects = EffectPrototypes();
    // Sorted before the group names are collected and the rows are made, because the loops below
    // take the effects in list order.
    SortEffectsByName(effects);
    CollectEffectGroupNames(effects, EffectGroupNames());
    VoView* top = TopContainer();

    auto addEffectRow = [&](VoView* container, int32_t& y, VoEffectLayer& effect, bool refresh) -> bool {
        VoSmartPtr<VoView> loaded = LoadMenuRow(layout.effectRow);
        auto* row = dynamic_cast<VoMenuItem*>(loaded.Get());
        if (!row) return false;
        // A y of 0 means no row has been placed yet: the first row keeps the top from its file and
        // the following ones stack beneath it. With a top of 4 and heights of 18, the rows land at
        // 4, 22 and 40.
        if (y == 0) y = row->GetFrame().top;
        MoveTo(row, row->GetFrame().left, y);
        y += row->GetHeight();
        if (container == top)
            AttachTopRow(container, loaded);
        else if (container)
            container->AddSubView(loaded, refresh);
        // The text has to be set before the submenu is made, because AddPresetSubmenu reads the
        // effect's name back from the row to find its preset folder.
        row->SetText(effect.GetDisplayName(), false);
        if (layout.submenu == Layout::Submenu::kHier) {
            if (auto* hier = dynamic_cast<VoHierMenuItem*>(row)) AddPresetSubmenu(hier);
        } else if (layout.submenu == Layout::Submenu::kNonSelectable) {
            if (auto* hier = dynamic_cast<VoNonSelectableHierMenuItem*>(row)) AddPresetSubmenu(hier);
        }
        return true;
    };

    int32_t y = 0;
    if (!layout.grouped) {
        for (const VoSmartPtr<VoEffectLayer>& effect : effects)
            addEffectRow(top, y, *effect, false);
        SetHeight(d, y + 41);
        if (VoView* container = d->FindSubView(kContainer)) container->SetResizeMode(0);
        d->SetFullHeight(36);
        return;
    }

    for (const VoString& group : EffectGroupNames()) {
        VoSmartPtr<VoView> loaded = LoadMenuRow(layout.groupRow);
        auto* groupRow = dynamic_cast<VoHierMenuItem*>(loaded.Get());
        // A group whose row cannot be loaded is skipped together with its effects, and takes no
        // space.
        if (!groupRow) continue;
        if (y == 0) y = groupRow->GetFrame().top;
        MoveTo(groupRow, groupRow->GetFrame().left, y);
        y += groupRow->GetHeight();
        AttachTopRow(top, loaded);
        groupRow->SetText(group, false);
        VoMenuView* s = groupRow->GetSubMenu();
        int32_t y2 = 0;
        VoView* inner = s ? s->FindSubView(kContainer) : nullptr;
        for (const VoSmartPtr<VoEffectLayer>& effect : effects) {
            // The whole effect list is walked once per group, which keeps the sorted order inside
            // each group.
            if (effect->GetGroupName() != group) continue;
            addEffectRow(inner ? inner : s, y2, *effect, inner == nullptr);
        }
        if (s) {
            // With the default extra of 46, rows ending at y2 = 54 give the submenu a height of
            // 100 and a full height of 86.
            SetHeight(s, y2 + layout.groupSubmenuExtra);
            s->SetFullHeight(y2 + 32);
        }
        // Set again after each group, so the last one decides; when no group row loads, the
        // drop-down's height is not changed here.
        SetHeight(d, y + 41);
    }
    if (VoView* container = d->FindSubView(kContainer)) container->SetResizeMode(0);
    d->SetFullHeight(y + 36);
    if (y == 20) SetHeight(d, 70);
}

VoString VoEffectMenu::PresetFolderOf(const VoString& effectName) {
    return EffectPresetsRoot() + EffectPresetFolderName(effectName);
}

void VoEffectMenu::AddPresetSubmenu(VoHierMenuItem* row) {
    if (!row) return;
    CP_FileSpec folder;
    folder.SetFromPath(PresetFolderOf(row->GetText()), true);
    if (!folder.IsValid()) {
        row->SetOpensOnHover(false);
        return;
    }
    // CollectPresetFiles appends, so the previous effect's names must go first or they would show
    // up in this submenu too. After a build the list holds the names of the last effect whose
    // folder was valid.
    presetNames_.clear();
    CollectPresetFiles(folder);
    if (presetNames_.empty()) {
        // An effect without presets keeps its row, but the row does not open an empty submenu on
        // hover.
        row->SetOpensOnHover(false);
        return;
    }
    BuildPresetItems(row->GetSubMenu(), row->GetText());
}

void VoEffectMenu::CollectPresetFiles(const CP_FileSpec& folder) {
    CollectPresetNames(folder, presetNames_, true);
}

VoView* VoEffectMenu::PrepareCard(VoMenuView* s) {
    VoView* card = s->FindSubView(kCard);
    if (!card) return nullptr;
    card->SetResizeMode(1);
    // Read before the card is shrunk, since d is the part of the submenu that the card does not
    // cover. A submenu of 120 with a card of 80 leaves 40, which becomes 38; equal heights leave
    // 0, which stays. Callers set the final heights once their rows are in.
    const int32_t h0 = card->GetHeight();
    SetHeight(card, 1);
    int32_t d = s->GetHeight() - h0;
    if (d > 1) d = 38;
    SetHeight(s, d);
    if (card->GetHeight() < 1) SetHeight(card, 1);
    CopySize(s->FindSubView(kCardMirror), card);
    return card;
}

void VoEffectMenu::SetUpScrolling(VoMenuView* s, VoView* card, VoID scrollerId, bool scrollerResize) {
    // Relies on the card's final height, so it is called after the rows are placed and sized.
    // Twelve rows of 18 make 216 and do not scroll; thirteen make 234 and do.
    if (!card || card->GetHeight() <= kScrollThreshold) return;
    auto* scroller = dynamic_cast<VoScrollerView*>(s->FindSubView(scrollerId));
    // New ids for each submenu tie its buttons to its own scroller; with shared ids, one submenu's
    // buttons would address the scrollers of the others.
    const int32_t up = NewActionID(), down = NewActionID();
    if (scroller) {
        if (scrollerResize) scroller->SetResizeMode(1);
        SetHeight(scroller, 180);
        const VoRect frame = scroller->GetFrame();
        MoveTo(scroller, frame.left, frame.top + 10);
        // These are the same type and id pairs that the two buttons are given below, and they are
        // set before RegisterPassActions is called.
        scroller->SetUpPassActionType(kScrollType);
        scroller->SetUpPassActionID(up);
        scroller->SetDownPassActionType(kScrollType);
        scroller->SetDownPassActionID(down);
        scroller->RegisterPassActions();
        // Renamed only after the lookup by scrollerId above, which needs the id from the file.
        scroller->SetID(FourCC("Taz "));
    }
    VoView* upButton = s->FindSubView(FourCC("SCUP"));
    VoView* downButton = s->FindSubView(FourCC("SCDN"));
    for (auto [button, id] : {std::pair{upButton, up}, std::pair{downButton, down}}) {
        if (!button) continue;
        // Both buttons get their action even when no scroller was found, and start out hidden but
        // enabled.
        button->SetAction(kScrollType, id);
        button->Show(false);
        button->Enable();
    }
    for (VoID arrow : {FourCC("SCUA"), FourCC("SCDA")})
        if (VoView* v = s->FindSubView(arrow)) v->Show(false);
    if (downButton) MoveTo(downButton, downButton->GetFrame().left, 220);
    // Replaces the height the caller computed from all the rows, so this call has to stay the
    // caller's last sizing step.
    SetHeight(s, 250);
}

void VoEffectMenu::BuildPresetItems(VoMenuView* s, const VoString& effectName) {
    BuildPresetRows(s, effectName, kPresetRow);
}

void VoEffectMenu::BuildPresetRows(VoMenuView* s, const VoString& effectName, const char* rowFile) {
    if (!s) return;
    VoView* card = PrepareCard(s);
    int32_t y = 0;
    for (const VoString& name : presetNames_) {
        VoSmartPtr<VoView> row = LoadMenuRow(rowFile);
        // A row that fails to load leaves no gap, because y moves on only for loaded rows.
        if (!row) continue;
        MoveTo(row.Get(), row->GetFrame().left, y);
        y += row->GetHeight();
        if (auto* ctrl = dynamic_cast<VoCtrl*>(row.Get())) ctrl->SetText(name, false);
        (card ? card : s)->AddSubView(row, false);
        if (auto* item = dynamic_cast<VoEffectPresetMenuItem*>(row.Get()))
            item->SetGroupName(EffectPresetFolderName(effectName));
    }
    if (card) {
        // The card takes the height of all rows before its mirror copies it. Five rows of 18 give
        // a card of 90 and, below, a submenu of 136.
        SetHeight(card, y);
        CopySize(s->FindSubView(kCardMirror), card);
    }
    VoMenuView* d = DropDownView();
    s->SetSize(CP_Size(d ? d->GetWidth() : s->GetWidth(), Low16(y + 46)), false, false);
    SetUpScrolling(s, card, kScroller, true);
}

void VoEffectMenu::BuildSingleRow(VoMenuView* s, const VoString& effectName, const char* rowFile,
                                  VoID scrollerId, int16_t extra, bool scrollerResize) {
    if (!s) return;
    VoView* card = PrepareCard(s);
    // A scroller with an id other than 'ScrR' follows the card's size, both here while the card is
    // shrunk and again once its height is final.
    if (card && scrollerId != kScroller) CopySize(s->FindSubView(scrollerId), card);
    int32_t y = 0;
    // If the file cannot be loaded y stays 0, so the card gets height 0 and the submenu is only as
    // high as extra.
    if (VoSmartPtr<VoView> row = LoadMenuRow(rowFile)) {
        MoveTo(row.Get(), row->GetFrame().left, 0);
        y = row->GetHeight();
        (card ? card : s)->AddSubView(row, false);
        // The row may be a view of several preset rows (commands on the effect's presets): each names it.
        const VoString folder = EffectPresetFolderName(effectName);
        if (auto* item = dynamic_cast<VoEffectPresetMenuItem*>(row.Get())) item->SetGroupName(folder);
        for (const VoSmartPtr<VoView>& sub : row->SubViews())
            if (auto* item = dynamic_cast<VoEffectPresetMenuItem*>(sub.Get())) item->SetGroupName(folder);
    }
    if (card) {
        SetHeight(card, y);
        if (scrollerId != kScroller) CopySize(s->FindSubView(scrollerId), card);
        CopySize(s->FindSubView(kCardMirror), card);
    }
    VoMenuView* d = DropDownView();
    s->SetSize(CP_Size(d ? d->GetWidth() : s->GetWidth(), Low16(y + extra)), false, false);
    SetUpScrolling(s, card, scrollerId, scrollerResize);
}

// --- enable actions

void VoEffectMenuEnableAction::Apply(bool enable) {
    // A target that is missing or is not a view is left alone.
    auto* view = dynamic_cast<VoView*>(GetTarget());
    if (!view) return;
    if (enable) {
        view->Enable();
        view->SetDim(false);
    } else {
        view->Disable();
        view->SetDim(true);
    }
}

void VoEffectMenuEnableAction::Execute(void*, VoID, int32_t id, VoActionData*) {
    Apply(id == effectmenu_msg::kDocument.id);
}

void VoFilterMenuEnableAction::Execute(void*, VoID, int32_t id, VoActionData*) {
    Apply(id == kEnablingId);
}
