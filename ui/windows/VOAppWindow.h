// The application's one main window. Besides its own tree it hosts, as views drawn inside its client
// area, three lists, frontmost first: floating windows (tool bars, palettes), modal windows (dialogs) and
// pop-ups (menus, tool tips). It draws them over its root view in that order, routes the mouse through
// them, decides which window is active, and ends the application when the user closes it.
#pragma once

#include <vector>

#include "core/actions/VoAction.h"
#include "ui/windows/VOMainWindow.h"

class VOAppWindow : public VOMainWindow {
public:
    VO_CLASS_NAME("VOAppWindow")

    VOAppWindow();
    ~VOAppWindow() override;

    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;

    // Pop-ups: inserted in front, focusable, attached to the root view.
    virtual void AddPopup(const VoSmartPtr<VoView>& view);
    virtual void RemovePopup(VoView* view);
    // Modal windows take every mouse event and keep the key bindings off while one is open.
    virtual void AddModalWindow(const VoSmartPtr<VoView>& view, bool refresh);
    virtual void RemoveModalWindow(VoView* view);
    // Holds its own reference while it removes the view.
    virtual void ReleaseModalWindow(VoSmartPtr<VoView> view);
    virtual void BringToFront(VoView* view);
    virtual void AddFloatingWindow(const VoSmartPtr<VoView>& view);
    virtual void RemoveFloatingWindow(VoView* view);
    virtual void ReleaseFloatingWindow(VoSmartPtr<VoView> view);
    // The first floating window with that "PaneID", or null.
    virtual VoSmartPtr<VoView> FindFloatingWindow(VoID id) const;
    // ('FILE', 12) closes the window; anything else is not taken.
    virtual bool HandleAction(VoID type, int32_t id, VoActionData* data);
    virtual bool GetQuitOnClose() const { return quitOnClose_; }
    virtual void SetQuitOnClose(bool quit) { quitOnClose_ = quit; }
    virtual VoSmartPtr<VoView> GetTopModalWindow() const;
    // The modal or floating window whose views may take the focus; null for none.
    virtual void SetActiveWindow(VoView* view);

    // Command 3 (the close box) sends ('FILE', 112) and, with quit-on-close, asks the application to quit.
    int32_t ObeyCommand(int32_t command) override;
    bool AttemptClose() override { return CP_Window::AttemptClose(); }
    // WM_ACTIVATE keeps the registered topmost windows on top only while this window is active.
    int32_t HandleMessage(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) override;
    void Refresh(bool invalidate) override;
    // The root tree, then the floating, modal and pop-up windows, each list last to first.
    void Draw(VoImage* target, VoView* owner, const VoRect& area) override;
    void RouteMouse(VoMouseEvent event, const CP_Point& p) override;
    // Blocked (a browser window is up), the window is also disabled on the desktop, so a press on it
    // neither raises it over the browser nor takes the input from it.
    void SetInputBlocked(bool blocked) override;
    bool OnKeyDown(uint16_t code, const VoString& name) override;
    bool OnKeyUp(uint16_t code, const VoString& name) override;
    // The framework's delayed jobs (AddIdleItem of the core) run from this window's idle pass.
    VoIdleList& IdleItems() override;

    VoView* GetActiveWindow() const { return active_.Get(); }
    const std::vector<VoSmartPtr<VoView>>& Popups() const { return popups_; }
    const std::vector<VoSmartPtr<VoView>>& ModalWindows() const { return modals_; }
    const std::vector<VoSmartPtr<VoView>>& FloatingWindows() const { return floating_; }
    const std::vector<VoSmartPtr<VoView>>& TopmostWindows() const { return topmost_; }

    // Other main windows with WS_EX_TOPMOST register here; nothing happens without an application window.
    static void AddTopmostWindow(VOMainWindow* window);
    static void RemoveTopmostWindow(VOMainWindow* window);

private:
    void LetGo(VoView* view);
    bool RoutePopups(VoMouseEvent event, const CP_Point& p);
    bool RouteFloating(VoMouseEvent event, const CP_Point& p);
    // Offers the key to the active window's query operation, then (without a modal window) to the other
    // floating windows shown and the key handlers.
    bool OfferActiveOrHandlers(uint16_t code, const VoString& name, bool down);

    std::vector<VoSmartPtr<VoView>> popups_;
    std::vector<VoSmartPtr<VoView>> modals_;
    std::vector<VoSmartPtr<VoView>> floating_;
    VoSmartPtr<VoView> active_;
    bool quitOnClose_ = true;
    std::vector<VoSmartPtr<VoView>> topmost_;
    VoSmartPtr<VoAction> closeAction_;
};

// The action ('FILE', 12) of the application window: unless the window itself sent it, the window's
// HandleAction gets it.
class VoAppWindowAction : public VoAction {
public:
    VO_CLASS_NAME("VoAppWindowAction")
    explicit VoAppWindowAction(VOAppWindow* window = nullptr) : window_(window) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    // The window clears it when it goes; the handler may keep the action a little longer.
    void SetWindow(VOAppWindow* window) { window_ = window; }

private:
    VOAppWindow* window_;
};
