/*
 * Keeps track of the active menu of a bar and lets the open list follow the pointer from title to
 * title. A press on a title is broadcast, and the bar that holds the menu makes it the active one.
 * While a menu is active, pointer positions reported by the lists are compared with the other
 * titles, and a hit switches menus. A dismissal or a release in a group list broadcasts a request
 * that closes the menus of the bars. These notices arrive through one action, registered for the
 * lifetime of the bar.
 */
#include "ui/menus/VoMenubar.h"
#include "core/actions/TakePayload.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoTypedAction.h"
#include "core/registry/ClassRegistry.h"
#include "ui/menus/VoMenuViewActionData.h"
#include "ui/messages/UiMessages.h"

VO_REGISTER_CLASS(VoMenubar)
VO_REGISTER_CLASS(VoGroupMenu)
VO_REGISTER_CLASS(VoGroupMenuView)

namespace {

void CloseEveryBar() {
    // VoMenubarAction acts on the pair alone for this message and never reads the payload.
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendAction(menu_msg::kBarCloseAll, data.Get());
}

}  // namespace

void VoMenubarAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    // The cast to void* gives the address of the complete object, so the comparison does not
    // depend on which base class the pointer is seen through. A bar ignores what it sent itself.
    if (!bar_ || sender == dynamic_cast<void*>(bar_)) return;
    if (menu_msg::kPointerLeft.Is(type, id)) {
        VoTakeIf(menu_msg::kPointerLeft, type, id, data,
                 [&](VoMenuViewActionData& notice) { bar_->TrackPoint(notice.GetPoint()); });
    } else if (menu_msg::kBarMenuPressed.Is(type, id)) {
        // Only a menu of this bar becomes its active one: bars do not switch each other's menus.
        TakePayload<VoMenubarActionData>(type, id, data, [&](VoMenubarActionData& pressed) {
            if (bar_->HoldsMenu(pressed.GetMenu())) bar_->SetActiveMenu(pressed.GetMenu(), false);
        });
    } else if (menu_msg::kBarCloseAll.Is(type, id)) {
        bar_->CloseAllMenus();
    }
}

VoMenubar::VoMenubar() : action_(new VoMenubarAction(this)) {
    VoActionHandler& handler = VoActionHandler::Get();
    // One action serves all three pairs, with the bar as the key under which the destructor
    // removes them.
    handler.AddRecipient(VoSmartPtr<VoAction>(action_), this, menu_msg::kPointerLeft);
    handler.AddRecipient(VoSmartPtr<VoAction>(action_), this, menu_msg::kBarMenuPressed);
    handler.AddRecipient(VoSmartPtr<VoAction>(action_), this, menu_msg::kBarCloseAll);
}

VoMenubar::~VoMenubar() {
    // The action points back at the bar without owning it; a pair left registered could lead a
    // later notice to a destroyed bar.
    VoActionHandler& handler = VoActionHandler::Get();
    handler.RemoveRecipient(this, menu_msg::kPointerLeft);
    handler.RemoveRecipient(this, menu_msg::kBarMenuPressed);
    handler.RemoveRecipient(this, menu_msg::kBarCloseAll);
}

VoView* VoMenubar::Clone() {
    // The constructor registers the copy under its own address, so the action is not copied.
    auto* copy = new VoMenubar();
    copy->CopyViewPart(*this);
    copy->active_ = active_;
    return copy;
}

bool VoMenubar::HoldsMenu(const VoGroupMenu* menu) const {
    if (!menu) return false;
    for (const VoSmartPtr<VoView>& child : SubViews())
        if (child.Get() == menu) return true;
    return false;
}

void VoMenubar::SetActiveMenu(VoGroupMenu* menu, bool open) {
    // Naming the active menu again changes nothing, even with open set.
    if (menu == active_) return;
    if (active_) active_->CloseMenu();
    active_ = menu;
    if (menu && open) menu->OpenMenu();
}

void VoMenubar::TrackPoint(const CP_Point& rootPoint) {
    if (!active_) return;
    // A copy of the list is walked, so a change to the sub-views while menus close and open cannot
    // upset the loop.
    for (const VoSmartPtr<VoView>& child : VoViewList(SubViews())) {
        auto* menu = dynamic_cast<VoGroupMenu*>(child.Get());
        if (!menu || menu == active_ || !menu->IsEnabled() || !menu->IsVisible()) continue;
        const VoRect frame = menu->GetRootFrame();
        // All four edges count as inside. Where two titles share an edge, the first eligible one
        // in sub-view order wins.
        if (rootPoint.h < frame.left || rootPoint.h > frame.right || rootPoint.v < frame.top ||
            rootPoint.v > frame.bottom)
            continue;
        active_->CloseMenu();
        SetActiveMenu(menu, true);
        return;
    }
}

void VoMenubar::CloseAllMenus() {
    for (const VoSmartPtr<VoView>& child : VoViewList(SubViews()))
        if (auto* menu = dynamic_cast<VoGroupMenu*>(child.Get())) menu->CloseMenu();
    // With no active menu, TrackPoint ignores the pointer until a title is pressed again.
    SetActiveMenu(nullptr, true);
}

// --- group menus and their lists

VoView* VoGroupMenu::Clone() {
    auto* copy = new VoGroupMenu();
    copy->CopyFrom(*this);
    copy->point_ = point_;
    return copy;
}

void VoGroupMenu::OnMouseDown(const CP_Point& p) {
    // The base class toggles the list before the bar hears of the press, which is why the bar
    // passes false for open: opening here would undo a toggle that closed it.
    VoMenu::OnMouseDown(p);
    VoSmartPtr<VoMenubarActionData> data(new VoMenubarActionData(this));
    VoActionHandler::Get().SendAction(menu_msg::kBarMenuPressed, data.Get());
}

VoView* VoGroupMenuView::Clone() {
    auto* copy = new VoGroupMenuView();
    copy->CopyFrom(*this);
    return copy;
}

void VoGroupMenuView::Dismiss(const CP_Point& rootPoint) {
    VoMenuView::Dismiss(rootPoint);
    // The base class has let go of its own reference by now and the list may be gone, so only a
    // free function that uses no member may follow.
    CloseEveryBar();
}

void VoGroupMenuView::ChildMouseUp(const CP_Point& p, VoView* child) {
    VoMenuView::ChildMouseUp(p, child);
    CloseEveryBar();
}
