/*
 * Gives a menu title its drop-down list: a press opens the list as a popup of the application
 * window or closes it again, and notices about lists and items bring the title back to normal.
 * Reading takes the list out of the child views, hides it and widens it for the shortcuts; writing
 * puts it back among them for a moment. Two actions tie the menu to the rest of the program: one
 * listens for those notices from construction to destruction, the other is added on attaching and
 * passes a true value on to a pair that somebody else names.
 */
#include "ui/menus/VoMenu.h"

#include <algorithm>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/menus/VoMenuItem.h"
#include "ui/menus/VoMenuView.h"
#include "ui/menus/VoMenuViewActionData.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoMenu)

namespace {

constexpr VoID kMenuList = FourCC("mMVW");

// A payload naming a pair passes a true value to that pair, from the one who named it; none (nobody
// answered, or the sender named nothing) passes nothing.
void PassTrueOn(const VoFilePair& pair, VoActionData* data) {
    TakeOptional<VoActionIDActionData>(pair.type, pair.id, data, [](VoActionIDActionData& named) {
        VoID t = 0;
        int32_t i = 0;
        named.Get(t, i);
        VoSmartPtr<VoBoolActionData> on(new VoBoolActionData(true, true));
        VoActionHandler::Get().SendActionFrom(named.GetOwner(), VoFilePair(t, i), on.Get());
    });
}

// The column a shortcut needs. The item draws it character by character, which can run wider than the
// whole text measures; the wider of the two keeps its last characters inside the item.
int32_t ShortcutWidth(VoMenuItem& item, const VoString& text) {
    VoSmartPtr<VOCanvas> canvas(new VOCanvas(item.GetOffscreen(), &item));
    const VoTextStyle style = item.GetTextStyle();
    VoRect measured;
    canvas->MeasureCString(text.c_str(), measured, style, 0, 0);
    int32_t run = 0;
    for (char c : text)
        run += canvas->CharWidth(c, style);
    // Tracking counts between characters only: six characters at tracking 2 add 10. The text must
    // not be empty, which MeasureShortcutWidth checks before calling.
    run += style.tracking * static_cast<int32_t>(text.size() - 1);
    return std::max(measured.right - measured.left, run - 1);
}

}  // namespace

// --- actions

void VoCloseMenuAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    // The cast to void* gives the address of the whole object, so the comparison holds whichever
    // base class the sender was passed as. Notices from the menu itself are ignored.
    if (!menu_ || sender == dynamic_cast<void*>(menu_) || type != menu_msg::kType) return;
    if (id == menu_msg::kDismissed.id) {
        VoTakeIf(menu_msg::kDismissed, type, id, data, [&](VoMenuViewActionData& notice) {
            // Each menu hears of every dismissed list, so only the one owning that list resets
            // itself.
            if (menu_->IsEnabled() && menu_->OwnsMenuView(notice.GetMenuView())) menu_->ResetPressed();
        });
    } else if (id == menu_msg::kItemChosen.id) {
        // No ownership is checked here: a chosen item makes the title go through its release and
        // leave handling, wherever the item belongs.
        menu_->OnMouseUp(CP_Point(0, 0));
        menu_->OnMouseLeave(CP_Point(0, 0));
    }
}

VoPushChildMenuAction::VoPushChildMenuAction(VoMenu* menu, VoID type, int32_t id) : menu_(menu) {
    SetActionType(type);
    SetActionID(id);
    SetTarget(menu);
}

void VoPushChildMenuAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    // The menu sends this pair itself when it is used; only messages from other senders carry a
    // named pair to pass on.
    if (sender != dynamic_cast<void*>(menu_)) PassTrueOn(VoFilePair(type, id), data);
}

// --- the menu

VoMenu::VoMenu() : closeAction_(new VoCloseMenuAction(this)) {
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(closeAction_), this, menu_msg::kDismissed);
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(closeAction_), this, menu_msg::kItemChosen);
}

VoMenu::~VoMenu() {
    // Must match the pairs added in the constructor, or notices would still be delivered for a
    // menu that is gone.
    VoActionHandler::Get().RemoveRecipient(this, menu_msg::kDismissed);
    VoActionHandler::Get().RemoveRecipient(this, menu_msg::kItemChosen);
}

void VoMenu::CopyFrom(const VoMenu& s) {
    VoCtrl::CopyFrom(s);
    // pushAction_ is not copied, as it is bound to the menu it was made for; a copy makes its own
    // in OnAttached.
    noRelocation_ = s.noRelocation_;
    windowOffset_ = s.windowOffset_;
    dropDown_ = s.dropDown_;
}

VoView* VoMenu::Clone() {
    auto* copy = new VoMenu();
    copy->CopyFrom(*this);
    return copy;
}

void VoMenu::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    dropDown_ = nullptr;
    if (stream.GetVersion() < 1.0f) {
        const int32_t x = stream.ReadInt32();
        const int32_t y = stream.ReadInt32();
        windowOffset_ = VoPoint(x, y);
        VoSmartPtr<VoStreamable> object(stream.ReadObject());
        dropDown_ = dynamic_cast<VoWin*>(object.Get());
    } else if (auto* list = dynamic_cast<VoWin*>(FindSubView(kMenuList))) {
        // dropDown_ takes hold of the list before the parent lets go of it, so the list outlives
        // its removal.
        dropDown_ = list;
        if (VoView* parent = list->GetParent()) parent->RemoveSubView(list);
    }
    if (!dropDown_) return;
    dropDown_->Hide(false);
    // Done once for each list read, because FitMenuWidth adds to the present width.
    FitMenuWidth(false);
}

void VoMenu::WriteTo(VoStream& stream) {
    // The pass-on action is made at attach time, not read from files.
    VoSmartPtr<VoActionStreamable> push = pushAction_;
    if (push) RemoveAction(push);
    VoSmartPtr<VoWin> list = dropDown_;
    VoView* listParent = list ? list->GetParent() : nullptr;
    // As a child view the list is written by the base class, and ReadFrom finds it again among the
    // sub-views.
    if (list) AddSubView(VoSmartPtr<VoView>(list), true);
    VoCtrl::WriteTo(stream);
    if (list) {
        RemoveSubView(list.Get());
        // An open list stays attached where it was.
        list->SetParent(listParent);
    }
    // Goes back only after writing, so the menu in use keeps its action while the stream holds
    // none.
    if (push) AddAction(push);
}

void VoMenu::OnAttached() {
    VoCtrl::OnAttached();
    if (GetActionType() == 0) return;
    // Asks for the present answer at once, so a pair already named gets its value without waiting
    // for a later message. This is repeated at each attaching.
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(*this));
    PassTrueOn(VoFilePair(*this), answer.Get());
    // A menu attached again keeps its first action; a second would pass every message on twice.
    if (pushAction_) return;
    pushAction_ =
        VoSmartPtr<VoActionStreamable>(new VoPushChildMenuAction(this, GetActionType(), GetActionID()));
    AddAction(pushAction_);
}

void VoMenu::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    if (!dropDown_) return;
    if (dropDown_->IsVisible())
        CloseMenu();
    else
        OpenMenu();
}

int32_t VoMenu::MeasureShortcutWidth(VoView* view) {
    int32_t widest = 0;
    if (!view) return widest;
    for (const VoSmartPtr<VoView>& child : VoViewList(view->SubViews())) {
        if (!child) continue;
        if (auto* item = dynamic_cast<VoMenuItem*>(child.Get())) {
            const VoString text = item->GetShortcutText();
            if (!text.empty()) widest = std::max(widest, ShortcutWidth(*item, text));
        }
        // Items may lie deeper than the list's direct children, so each child is searched as well,
        // items included.
        widest = std::max(widest, MeasureShortcutWidth(child.Get()));
    }
    return widest;
}

void VoMenu::SetShortcutColumn(VoView* view, int32_t width) {
    if (!view) return;
    // Taken from the view that directly holds the items, so nested views each get a column at
    // their own right edge.
    const int32_t right = view->GetWidth() - 1;
    for (const VoSmartPtr<VoView>& child : VoViewList(view->SubViews())) {
        if (!child) continue;
        if (auto* item = dynamic_cast<VoMenuItem*>(child.Get()))
            item->SetShortcutOffset(CP_Point(static_cast<int16_t>(right - width), 2));
        SetShortcutColumn(child.Get(), width);
    }
}

void VoMenu::FitMenuWidth(bool redraw) {
    if (!dropDown_) return;
    const int32_t width = MeasureShortcutWidth(dropDown_.Get());
    // The widest shortcut is added to the list's width: 120 with a shortcut of 40 becomes 160, and
    // the column then starts at 159 - 40 = 119. A second call would widen the list again. The new
    // width must be set first, since SetShortcutColumn reads it.
    dropDown_->SetSize(CP_Size{static_cast<int16_t>(dropDown_->GetWidth() + width), dropDown_->GetHeight()},
                       redraw, redraw);
    SetShortcutColumn(dropDown_.Get(), width);
}

void VoMenu::PlaceMenuView() {
    if (!dropDown_) return;
    const VoRect frame = GetRootFrame();
    const VoPoint offset = windowOffset_.Get();
    // The list hangs from the title's lower left corner: left 10, bottom 24 and offset (0, 2) give
    // (10, 26).
    const VoPoint at(frame.left + offset.x, frame.bottom + offset.y);
    if (noRelocation_.Get() != 0) {
        // With relocation off, a list still at (0, 0) is placed once; one that has a position
        // keeps it, and neither is moved up from the window's bottom.
        if (dropDown_->GetPosition() == VoPoint(0, 0)) dropDown_->SetPosition(at, false);
        return;
    }
    dropDown_->SetPosition(VoMenuView::KeepAboveWindowBottom(at, dropDown_->GetHeight()), false);
}

void VoMenu::OpenMenu() {
    if (!dropDown_ || dropDown_->IsVisible()) return;
    // This second reference keeps the list alive through the calls below, even if one of them
    // changes dropDown_.
    VoSmartPtr<VoWin> list = dropDown_;
    PlaceMenuView();
    if (VOAppWindow* app = VoMenuView::AppWindow()) app->AddPopup(VoSmartPtr<VoView>(list));
    list->Show(false);
    list->RequestCapture();
    list->Refresh(true);
}

void VoMenu::CloseMenu() {
    if (!dropDown_ || !dropDown_->IsVisible()) return;
    VoSmartPtr<VoWin> list = dropDown_;
    // A sub-menu left open would stay on screen without its list.
    if (auto* menuView = dynamic_cast<VoMenuView*>(list.Get())) menuView->CloseSubMenu();
    list->Hide(true);
    list->RequestRelease();
    VoMenuView::RemoveFromPopups(list.Get());
    // A title whose list closed (another title took over, or every bar closed) is no longer pressed.
    ResetPressed();
}

bool VoMenu::OwnsMenuView(const VoView* view) const {
    // The null test matters for a menu without a list: a notice carrying no view would otherwise
    // count as its own.
    return view && view == dropDown_.Get();
}

void VoMenu::ResetPressed() {
    CancelMouseDown();
    // The list took the capture on the press, so the title never saw its release: drawn normal again.
    SetCtrlState(kVoCtrlNormal);
    Redraw();
}
