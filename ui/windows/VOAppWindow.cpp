/*
 * Manages the secondary windows shown inside the application window and decides which of them gets
 * each mouse event and key. Pop-ups, modal and floating windows sit in three lists with the front
 * window first; drawing runs from back to front, hit testing from the front. SetActiveWindow keeps
 * one of them active, and a null active window means the main area is in use. Handlers may close
 * or reorder windows while they run, so much of the code holds references or walks copies of the
 * lists.
 */
#include "ui/windows/VOAppWindow.h"

#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoInterfaceBusy.h"
#include "document/render/VoRenderDocumentIdleItem.h"
#include "os/Input.h"
#include "os/Window.h"
#include "platform/CP_Application.h"
#include "platform/CP_PickColor.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VoWin.h"

VO_REGISTER_CLASS(VOAppWindow)

namespace {

// Busy while a modal window is open: the refreshes that wait for a quiet interface wait for it to close.
bool HasModalWindow(const VOAppWindow& window) {
    return !window.ModalWindows().empty();
}
// Installs the query at start and leaves it in place when called with false.
void InstallBusyQuery(bool start) {
    if (start) SetInterfaceBusyQuery(&HasModalWindow);
}
const ModuleInit::AddToMain kBusyQuery(&InstallBusyQuery);

constexpr os::UINT kTopmostFlags = os::SWP_NOSIZE | os::SWP_NOMOVE | os::SWP_NOACTIVATE;

// A counted reference from a plain pointer. The removal functions take one first, because erasing
// the list entry may drop the last other reference while the view is still being used.
VoSmartPtr<VoView> Held(VoView* view) {
    VoSmartPtr<VoView> ref;
    ref = view;
    return ref;
}

VoPoint ToVo(const CP_Point& p) {
    return VoPoint(p.h, p.v);
}

CP_Point ToCP(const VoPoint& p) {
    return CP_Point(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
}

// Secondary windows are children of the application window, so a point is moved into the child's
// coordinates before it is tested or dispatched.
CP_Point InWindow(const VoView& window, const CP_Point& p) {
    return ToCP(window.ParentToLocal(ToVo(p)));
}

using ViewList = std::vector<VoSmartPtr<VoView>>;

ViewList::iterator Find(ViewList& list, const VoView* view) {
    return std::find_if(list.begin(), list.end(), [view](const auto& v) { return v.Get() == view; });
}

// A double click is not a press here: it neither raises a floating window nor changes the active
// one.
bool IsPress(VoMouseEvent e) {
    return e == VoMouseEvent::Down || e == VoMouseEvent::RightDown;
}

}  // namespace

void VoAppWindowAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    // Actions sent by the window itself are ignored. The cast matters: a void pointer is not
    // adjusted between base classes, so the comparison is made with the window's VoView address.
    if (!window_ || sender == static_cast<VoView*>(window_)) return;
    window_->HandleAction(type, id, data);
}

VOAppWindow::VOAppWindow() {
    // The newest window takes over as the module's application window, which is why Clone has to
    // put the original back.
    SetAppWindowOfModule(this);
    closeAction_ = VoSmartPtr<VoAction>(new VoAppWindowAction(this));
    VoActionHandler::Get().AddRecipient(closeAction_, this, file_msg::kCloseWindow);
}

VOAppWindow::~VOAppWindow() {
    // Another window may have registered since; its entry must survive this one's end.
    if (GetAppWindowOfModule() == this) SetAppWindowOfModule(nullptr);
    if (VoGlobals* g = VoGlobals::Get())
        if (g->GetAppWindow() == this) g->SetAppWindow(nullptr);
    VoView::ClearViewUnderMouse();
    // The window is going: the secondary windows leave without painting it.
    VoView::SuspendDrawing();
    while (!floating_.empty()) {
        // The local reference keeps the window alive through its removal. Removing erases every
        // entry for it, so each pass shortens the list and the loop ends.
        VoSmartPtr<VoView> w = floating_.front();
        w->OnDetached();
        RemoveFloatingWindow(w.Get());
    }
    while (!modals_.empty()) {
        VoSmartPtr<VoView> w = modals_.front();
        w->OnDetached();
        RemoveModalWindow(w.Get());
    }
    while (!popups_.empty()) {
        VoSmartPtr<VoView> w = popups_.front();
        w->OnDetached();
        RemovePopup(w.Get());
    }
    VoView::ClearDrawingSuspension();
    VoActionHandler::Get().RemoveRecipient(this, file_msg::kCloseWindow);
    // The action may be held elsewhere and outlive the window; with a null window its Execute
    // returns at once.
    if (auto* action = dynamic_cast<VoAppWindowAction*>(closeAction_.Get())) action->SetWindow(nullptr);
    closeAction_ = nullptr;
    topmost_.clear();
    active_ = nullptr;
}

void VOAppWindow::ReadFrom(VoStream& stream) {
    // Set before the base class reads, so that anything asking the globals for the application
    // window during the read gets this one.
    if (VoGlobals* g = VoGlobals::Get()) g->SetAppWindow(this);
    VOMainWindow::ReadFrom(stream);
    if (HasOSWindow()) SetDialogOwnerWindow(GetFrameWindow());
}

VoView* VOAppWindow::Clone() {
    auto* copy = new VOAppWindow();
    copy->CopyWindowPart(*this);
    // The copy's lists refer to the same window objects, which keep the original as their parent;
    // nothing is attached to the copy here.
    copy->popups_ = popups_;
    copy->modals_ = modals_;
    copy->floating_ = floating_;
    copy->active_ = active_;
    copy->quitOnClose_ = quitOnClose_;
    copy->topmost_ = topmost_;
    // The module names the original still.
    SetAppWindowOfModule(this);
    return copy;
}

VoIdleList& VOAppWindow::IdleItems() {
    if (VoGlobals* g = VoGlobals::Get()) return g->GetIdleList();
    return VOMainWindow::IdleItems();
}

// --- the three lists

// A window taken off the three lists is no longer this window's child: something else (an idle item, the
// control that owns it) may keep it past this window's life, and its parent must not dangle then.
void VOAppWindow::LetGo(VoView* view) {
    if (view && view->GetParent() == this) view->DetachFromParent(this);
}

void VOAppWindow::AddPopup(const VoSmartPtr<VoView>& view) {
    if (!view) return;
    // Index 0 is the front: the newest pop-up is drawn last and asked first.
    popups_.insert(popups_.begin(), view);
    view->SetFocusable(true);
    view->AttachToParent(this, true);
}

void VOAppWindow::RemovePopup(VoView* view) {
    VoSmartPtr<VoView> held = Held(view);
    // Repeats until no entry is left, so a view added twice is removed completely. Each round
    // searches anew because erasing invalidates the iterator.
    for (auto it = Find(popups_, view); it != popups_.end(); it = Find(popups_, view)) {
        view->Hide(true);
        view->SetFocusable(false);
        popups_.erase(it);
    }
    LetGo(view);
}

void VOAppWindow::AddModalWindow(const VoSmartPtr<VoView>& view, bool refresh) {
    if (!view) return;
    // The modal window that was in front stops taking the focus while covered; RemoveModalWindow
    // gives it back.
    if (!modals_.empty()) modals_.front()->SetFocusable(false);
    modals_.insert(modals_.begin(), view);
    view->SetFocusable(true);
    view->AttachToParent(this, true);
    if (refresh) view->Refresh(true);
    SetActiveWindow(view.Get());
}

void VOAppWindow::RemoveModalWindow(VoView* view) {
    VoSmartPtr<VoView> held = Held(view);
    for (auto it = Find(modals_, view); view && it != modals_.end(); it = Find(modals_, view)) {
        view->OnDetached();
        view->Hide(true);
        view->SetFocusable(false);
        modals_.erase(it);
    }
    LetGo(view);
    // Clearing the active window first ends the closed window's activation and makes sure the call
    // for the next modal window is not skipped as already active. When no modal window remains,
    // the main area stays active; no floating window is brought back.
    SetActiveWindow(nullptr);
    if (!modals_.empty()) {
        VoSmartPtr<VoView> front = modals_.front();
        front->SetFocusable(true);
        SetActiveWindow(front.Get());
    }
}

void VOAppWindow::ReleaseModalWindow(VoSmartPtr<VoView> view) {
    RemoveModalWindow(view.Get());
}

void VOAppWindow::AddFloatingWindow(const VoSmartPtr<VoView>& view) {
    if (!view) return;
    if (!floating_.empty()) floating_.front()->SetFocusable(false);
    floating_.insert(floating_.begin(), view);
    view->AttachToParent(this, true);
    SetActiveWindow(view.Get());
}

void VOAppWindow::RemoveFloatingWindow(VoView* view) {
    VoSmartPtr<VoView> held = Held(view);
    for (auto it = Find(floating_, view); view && it != floating_.end(); it = Find(floating_, view)) {
        // Deactivated before it is hidden, so the window handles the loss of activation while
        // still shown and in the list.
        SetActiveWindow(nullptr);
        view->Hide(true);
        view->SetFocusable(false);
        view->OnDetached();
        // Hiding and detaching run the view's code; if that made a window active, the record is
        // dropped here without a deactivation pass.
        active_ = nullptr;
        floating_.erase(Find(floating_, view));
    }
    LetGo(view);
}

void VOAppWindow::ReleaseFloatingWindow(VoSmartPtr<VoView> view) {
    RemoveFloatingWindow(view.Get());
}

void VOAppWindow::BringToFront(VoView* view) {
    auto it = Find(floating_, view);
    if (!view || it == floating_.end()) return;
    // Taken before the erase, which would otherwise destroy the entry that the iterator refers to.
    VoSmartPtr<VoView> held = *it;
    floating_.front()->SetFocusable(false);
    floating_.erase(it);
    floating_.insert(floating_.begin(), held);
    SetActiveWindow(held.Get());
}

VoSmartPtr<VoView> VOAppWindow::FindFloatingWindow(VoID id) const {
    for (const auto& w : floating_)
        if (w && w->GetID() == id) return w;
    return nullptr;
}

VoSmartPtr<VoView> VOAppWindow::GetTopModalWindow() const {
    return modals_.empty() ? nullptr : modals_.front();
}

void VOAppWindow::SetActiveWindow(VoView* view) {
    // A repeated call for the active window does nothing at all, so it does not make an
    // unfocusable window focusable again.
    if (active_.Get() == view) return;
    // The window that was in front goes back first: it remembers the focus it held before the new
    // window may take it.
    if (VoSmartPtr<VoView> old = active_) {
        old->SetFocusable(false);
        old->SetActive(false);
    }
    // Changed between the two passes: the old window is still the recorded one while it is
    // deactivated, and the new one is recorded before its SetActive runs.
    active_ = view ? Held(view) : nullptr;
    if (view) {
        view->SetFocusable(true);
        view->SetActive(true);
    }
}

void VOAppWindow::AddTopmostWindow(VOMainWindow* window) {
    // The list belongs to the module's registered application window; without one the call has no
    // effect.
    VOAppWindow* app = GetAppWindowOfModule();
    if (!app || !window) return;
    app->topmost_.push_back(Held(window));
}

void VOAppWindow::RemoveTopmostWindow(VOMainWindow* window) {
    VOAppWindow* app = GetAppWindowOfModule();
    if (!app || !window) return;
    auto it = Find(app->topmost_, window);
    if (it == app->topmost_.end()) return;
    // The entry goes before its reference: a window's last reference may be this one.
    VoSmartPtr<VoView> held = *it;
    app->topmost_.erase(it);
}

// --- closing and activation

bool VOAppWindow::HandleAction(VoID type, int32_t id, VoActionData*) {
    if (!file_msg::kCloseWindow.Is(type, id)) return false;
    ObeyCommand(kCloseCommand);
    return true;
}

int32_t VOAppWindow::ObeyCommand(int32_t command) {
    if (command != kCloseCommand) return VOMainWindow::ObeyCommand(command);
    auto* app = dynamic_cast<CP_Application*>(GetSuperCommander());
    // Without an application as super commander the close is dropped: no message goes out and
    // nothing quits.
    if (!app) return 0;
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    // Recipients hear of the closing before the quit is attempted, and also when quitOnClose_ is
    // false.
    VoActionHandler::Get().Send(file_msg::kWindowClosed, *data);
    if (quitOnClose_) app->AttemptQuit();
    return 0;
}

int32_t VOAppWindow::HandleMessage(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) {
    if (message == os::WM_ACTIVATE) {
        // A zero wParam means the window was deactivated, so the listed windows leave the topmost
        // band and do not cover other programs. The flags keep their size, position and activation
        // unchanged.
        const os::HWND place = wParam != 0 ? os::HWND_TOPMOST : os::HWND_NOTOPMOST;
        // Walks a copy, because SetWindowPos sends window messages whose handlers could change the
        // list.
        for (const auto& view : ViewList(topmost_))
            if (auto* w = dynamic_cast<VOMainWindow*>(view.Get()))
                if (w->GetFrameWindow())
                    os::SetWindowPos(w->GetFrameWindow(), place, 0, 0, 0, 0, kTopmostFlags);
    }
    return VOMainWindow::HandleMessage(window, message, wParam, lParam);
}

// --- drawing

void VOAppWindow::Draw(VoImage* target, VoView* owner, const VoRect& area) {
    VOMainWindow::Draw(target, owner, area);
    // Floating windows are painted first, then modal ones, then pop-ups, so later kinds cover
    // earlier ones. Within a list the reverse walk paints the front window last.
    for (const ViewList* list : {&floating_, &modals_, &popups_}) {
        const ViewList windows = *list;
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (*it) (*it)->Draw(target, owner, (*it)->RectParentToLocal(area));
    }
}

void VOAppWindow::Refresh(bool invalidate) {
    VoView::Refresh(false);
    // Children refresh without invalidating; the single rectangle below covers the whole window
    // instead. Pop-ups are not refreshed here.
    for (const ViewList* list : {&floating_, &modals_})
        for (const auto& w : ViewList(*list))
            if (w) w->Refresh(false);
    if (invalidate) {
        const VoRect b = GetLocalBounds();
        InvalidateRect(CP_Rect(static_cast<int16_t>(b.left), static_cast<int16_t>(b.top),
                               static_cast<int16_t>(b.right), static_cast<int16_t>(b.bottom)),
                       false);
    }
}

// --- mouse

bool VOAppWindow::RoutePopups(VoMouseEvent event, const CP_Point& p) {
    if (popups_.empty()) return false;
    // Moves reach every pop-up under the point; other events only the front one.
    const ViewList candidates =
        event == VoMouseEvent::Move ? popups_ : ViewList(popups_.begin(), popups_.begin() + 1);
    bool taken = false;
    for (const auto& w : candidates) {
        const CP_Point local = InWindow(*w, p);
        // A pop-up that is hidden, disabled or not under the point is passed over. If none takes
        // the event, RouteMouse goes on to the windows beneath, so a press outside an open pop-up
        // still reaches them.
        if (w->IsVisible() && w->IsEnabled() && w->ContainsPoint(local, true)) {
            DispatchTo(w.Get(), event, local);
            taken = true;
        }
    }
    return taken;
}

bool VOAppWindow::RouteFloating(VoMouseEvent event, const CP_Point& p) {
    for (size_t i = 0; i < floating_.size(); ++i) {
        VoSmartPtr<VoView> w = floating_[i];
        const CP_Point local = InWindow(*w, p);
        if (!w->IsVisible() || !w->ContainsPoint(local, true)) continue;
        if (IsPress(event)) {
            // The front window skips the reordering: making it unfocusable would not be undone if
            // it is already active, since SetActiveWindow returns early then.
            if (i != 0) {
                floating_.front()->SetFocusable(false);
                floating_.erase(floating_.begin() + static_cast<std::ptrdiff_t>(i));
                floating_.insert(floating_.begin(), w);
            }
            SetActiveWindow(w.Get());
        }
        // The function returns right after this, so the index is not used again once the list has
        // been reordered. The reference keeps the window alive if its handler closes it.
        DispatchTo(w.Get(), event, local);
        return true;
    }
    return false;
}

void VOAppWindow::SetInputBlocked(bool blocked) {
    VOMainWindow::SetInputBlocked(blocked);
    // Disabled as a built-in dialog disables its owner: the desktop routes no press to it and never
    // activates it, so the window that blocks it stays in front.
    if (os::HWND frame = GetFrameWindow()) os::EnableWindow(frame, blocked ? os::FALSE : os::TRUE);
}

void VOAppWindow::RouteMouse(VoMouseEvent event, const CP_Point& p) {
    VoGlobals* g = VoGlobals::Get();
    // Handled before any early return, so a release resumes rendering even when a drag or the
    // input block takes the event. A double click counts as a button going down.
    if (IsPress(event) || event == VoMouseEvent::DoubleClick) {
        SuspendDocumentRender();
        if (g) g->SetMouseDown(true);
    } else if (event == VoMouseEvent::Up || event == VoMouseEvent::RightUp) {
        ResumeDocumentRender();
        if (g) g->SetMouseDown(false);
    }
    // The order below sets priority: a running drag works even while input is blocked, then come
    // the capture, pop-ups, modal window, floating windows and finally the main area.
    if (RouteDrag(event, p)) return;
    if (IsInputBlocked()) return;
    // Swallows one release and clears the flag, so the next release is routed normally. A release
    // that ends a drag has already left above and does not use the flag up.
    if (event == VoMouseEvent::Up && g && g->GetIgnoreRelease()) {
        g->SetIgnoreRelease(false);
        return;
    }
    if (RouteToCapture(event, p)) return;
    if (RoutePopups(event, p)) return;
    if (!modals_.empty()) {
        VoSmartPtr<VoView> front = modals_.front();
        // Sent without testing the point, so clicks outside the front modal window also go to it
        // and do not reach anything behind.
        DispatchTo(front.Get(), event, InWindow(*front, p));
        return;
    }
    if (RouteFloating(event, p)) return;
    if (ContainsPoint(p, true)) {
        // A press on the main area deactivates the floating window that was in front, but leaves
        // it in place in the list.
        if (IsPress(event)) SetActiveWindow(nullptr);
        DispatchTo(this, event, p);
    }
}

// --- keys

namespace {

bool Query(VoView& view, uint16_t code, const VoString& name, bool down) {
    return down ? view.OnKeyDownQuery(code, name) : view.OnKeyUpQuery(code, name);
}

}  // namespace

// A modal window keeps every key to itself. Otherwise the floating windows shown take theirs wherever the
// last press went (an effect's tool bar its tools' letters), the active one first, and then the
// application window's handlers: the tool strip's letters work while a bar is in front.
bool VOAppWindow::OfferActiveOrHandlers(uint16_t code, const VoString& name, bool down) {
    // Held for the whole call, because a key handler may close the active window. It is skipped in
    // the loop below so that it is not asked twice.
    VoSmartPtr<VoView> active = active_;
    if (active && !modals_.empty()) return Query(*active, code, name, down);
    if (active && Query(*active, code, name, down)) return true;
    for (const VoSmartPtr<VoView>& w : ViewList(floating_))
        if (w && w.Get() != active.Get() && w->IsVisible() && Query(*w, code, name, down)) return true;
    return OfferKeyHandlers(code, name, down);
}

bool VOAppWindow::OnKeyDown(uint16_t code, const VoString& name) {
    // Escape belongs to the front pop-up first: an open menu closes on it.
    if ((code == 0x1B || name == "Esc") && !popups_.empty())
        if (VoSmartPtr<VoView> front = popups_.front();
            front && front->IsVisible() && front->OnKeyDown(code, name))
            return true;
    // The character keeps the case the keyboard gave: Caps Lock works here.
    bool taken = false;
    if (VoSmartPtr<VoView> focus = VisibleFocus()) taken = focus->OnKeyDown(code, name);
    // The focused view is asked first and may keep Tab for itself. Otherwise the focus moves
    // within the active window, or in the main window when none is active. Tab counts as taken
    // even if the active window is not a VoWin, so it does not reach the handlers or bindings.
    if (!taken && name == "Tab") {
        // Without globals the keyboard is asked directly; the high bit of the key state means
        // Shift is down.
        const bool backwards = VoGlobals::Get() ? VoGlobals::Get()->IsShiftDown()
                                                : (os::GetKeyState(os::VK_SHIFT) & 0x8000) != 0;
        if (!active_)
            CycleFocus(backwards);
        else if (auto* win = dynamic_cast<VoWin*>(active_.Get()))
            win->FocusNext(backwards);
        taken = true;
    }
    if (!taken) taken = OfferActiveOrHandlers(code, name, true);
    // Key bindings come last and are closed off while a modal window is open, so a shortcut cannot
    // act on what lies behind it.
    if (!taken && modals_.empty()) taken = OfferKeyBindings(code, name, true);
    return taken;
}

// Releases follow the same order as presses, without the special steps for Escape and Tab.
bool VOAppWindow::OnKeyUp(uint16_t code, const VoString& name) {
    bool taken = false;
    if (VoSmartPtr<VoView> focus = VisibleFocus()) taken = focus->OnKeyUp(code, name);
    if (!taken) taken = OfferActiveOrHandlers(code, name, false);
    if (!taken && modals_.empty()) taken = OfferKeyBindings(code, name, false);
    return taken;
}
