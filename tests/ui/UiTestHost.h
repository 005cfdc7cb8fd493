// A headless top-level window carrying a view tree, for tests that inject input through the OS layer:
// mouse messages reach the capture view or the root's dispatch, keys the focus view and then the key
// handlers. It stands in for the program's windows and keeps only what routing needs.
#pragma once

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "os/DisplayInput.h"
#include "os/Window.h"
#include "os/testing_wm.h"
#include "ui/views/VoView.h"

namespace ui_test {

// Proc receives the window messages and splits them: mouse messages go through Mouse to the
// capture view or this root, key messages through KeyMessage to the focus view and then the key
// handlers. Views reach the host through the overridden VoView methods, which set the capture,
// focus and handlers that this routing reads. The input helpers pump the queue before they return,
// so a test can check the result on the next line.
class VoTestHostWindow : public VoView {
public:
    explicit VoTestHostWindow(int16_t width = 200, int16_t height = 100)
        : VoView(nullptr, CP_Rect(0, 0, width, height)) {
        // Shared by all hosts in the process, so the window class is registered just once.
        static bool registered = false;
        if (!registered) {
            os::WNDCLASSA wc;
            // Without this style the system sends no double-click messages, and the second press
            // would arrive as an ordinary button-down.
            wc.style = os::CS_DBLCLKS;
            wc.lpfnWndProc = &VoTestHostWindow::Proc;
            wc.lpszClassName = "VoTestHost";
            os::RegisterClassA(&wc);
            registered = true;
        }
        hwnd_ = os::CreateWindowExA(0, "VoTestHost", "host", os::WS_OVERLAPPEDWINDOW, 0, 0, width, height,
                                    nullptr, nullptr, nullptr, nullptr);
        // Set only once the window exists. Messages sent during creation find no pointer, and Proc
        // leaves them to the default handling.
        os::SetWindowLongA(hwnd_, os::GWL_USERDATA, reinterpret_cast<os::LONG_PTR>(this));
        os::ShowWindow(hwnd_, os::SW_SHOWNORMAL);
        os::SetFocus(hwnd_);
        // Works off the messages from showing and focusing, so they do not mix with a test's first
        // input.
        os::testing::PumpMessages();
    }
    ~VoTestHostWindow() override {
        // Cleared before the window is destroyed, so that messages sent during destruction no
        // longer reach this object.
        os::SetWindowLongA(hwnd_, os::GWL_USERDATA, 0);
        os::DestroyWindow(hwnd_);
    }

    os::HWND Handle() const { return hwnd_; }

    // Input as the display would deliver it, pumped through the queue.
    void Move(int x, int y) {
        os::input::MouseMove(hwnd_, x, y);
        os::testing::PumpMessages();
    }
    void Press(int x, int y, bool down, os::input::Button b = os::input::Button::Left) {
        os::input::MouseButton(hwnd_, x, y, b, down);
        os::testing::PumpMessages();
    }
    void Click(int x, int y) {
        Press(x, y, true);
        Press(x, y, false);
    }
    void Key(int virtualKey, bool down, bool extended = false) {
        os::input::Key(virtualKey, down, extended);
        os::testing::PumpMessages();
    }

    // The interface is const but returns a mutable view, hence the cast.
    VoView* GetHostWindow() const override { return const_cast<VoTestHostWindow*>(this); }
    VoView* GetWin() const override { return const_cast<VoTestHostWindow*>(this); }
    VoView* GetCaptureView() const override { return capture_.Get(); }
    void CaptureMouseFor(VoView* view) override {
        // Null is ignored; a capture ends only through ReleaseMouseFor, which drops it whichever
        // view asks.
        if (view) capture_ = view;
    }
    void ReleaseMouseFor(VoView*) override { capture_ = nullptr; }
    void SetFocus(VoView* view) override {
        // Focusing the same view again sends neither notice.
        if (view == focus_.Get()) return;
        // The old view is told while it is still the focus, the new one after it has been stored.
        // Inside OnGetFocus, Focus() therefore already gives the new view.
        if (focus_) focus_->OnLoseFocus();
        focus_ = view;
        if (focus_) focus_->OnGetFocus();
    }
    void AddKeyHandler(const VoSmartPtr<VoView>& view) override {
        // A view is listed once, so it is asked once per key and a single removal is enough.
        for (const auto& h : keyHandlers_)
            if (h.Get() == view.Get()) return;
        keyHandlers_.push_back(view);
    }
    void RemoveKeyHandler(VoView* view) override {
        for (auto it = keyHandlers_.begin(); it != keyHandlers_.end(); ++it)
            if (it->Get() == view) {
                keyHandlers_.erase(it);
                return;
            }
    }

    VoView* Focus() const { return focus_.Get(); }
    VoView* Capture() const { return capture_.Get(); }
    const std::vector<VoSmartPtr<VoView>>& KeyHandlers() const { return keyHandlers_; }
    // Keys no view took, by name.
    std::vector<std::string> unclaimedKeys;

private:
    static std::string KeyName(os::WPARAM key, os::LPARAM data) {
        // Bit 24 of the key data marks an extended key, which tells the number pad's Enter from
        // the main one.
        const bool extended = (data >> 24) & 1;
        if (key == os::VK_RETURN) return extended ? "Num Enter" : "Enter";
        if (key == os::VK_SPACE) return "Space";
        if (key == os::VK_CONTROL) return "Ctrl";
        if (key == os::VK_MENU) return "Alt";
        if (key >= 'A' && key <= 'Z') return std::string(1, char(key));
        return "?";
    }

    void Mouse(os::UINT message, CP_Point p) {
        // The message only picks the method here; the target is chosen below, so captured and
        // ordinary input share one table.
        void (VoView::*dispatch)(const CP_Point&) = nullptr;
        switch (message) {
            case os::WM_LBUTTONDBLCLK:
                dispatch = &VoView::DispatchMouseDoubleClick;
                break;
            case os::WM_LBUTTONDOWN:
                dispatch = &VoView::DispatchMouseDown;
                break;
            case os::WM_LBUTTONUP:
                dispatch = &VoView::DispatchMouseUp;
                break;
            case os::WM_MOUSEMOVE:
                dispatch = &VoView::DispatchMouseMove;
                break;
            case os::WM_RBUTTONDOWN:
                dispatch = &VoView::DispatchRightMouseDown;
                break;
            case os::WM_RBUTTONUP:
                dispatch = &VoView::DispatchRightMouseUp;
                break;
            default:
                return;
        }
        // The local holder keeps the view alive if its handler releases the capture. A capture
        // view gets its points even when they lie outside it.
        if (VoSmartPtr<VoView> capture = capture_) {
            const VoPoint local = capture->RootToLocal(VoPoint(p.h, p.v));
            ((*capture).*dispatch)(CP_Point(int16_t(local.x), int16_t(local.y)));
        } else if (ContainsPoint(p, true)) {
            (this->*dispatch)(p);
        }
    }

protected:
    // Hosts that need the toolkit's real key names and characters override this.
    virtual void KeyMessage(bool down, os::WPARAM key, os::LPARAM data) {
        const std::string name = KeyName(key, data);
        const uint16_t code = static_cast<uint16_t>(key);
        bool taken = false;
        // The focus view is asked first and is held during the call, because it may give up the
        // focus while handling the key.
        if (VoSmartPtr<VoView> f = focus_) taken = down ? f->OnKeyDown(code, name) : f->OnKeyUp(code, name);
        // Walks a copy, because a handler may add or remove handlers while it is being asked.
        for (const auto& h : std::vector<VoSmartPtr<VoView>>(keyHandlers_)) {
            if (taken) break;
            taken = down ? h->OnKeyDownQuery(code, name) : h->OnKeyUpQuery(code, name);
        }
        // The sign tells press from release: an Enter that nobody took leaves "+Enter" and then
        // "-Enter".
        if (!taken) unclaimedKeys.push_back((down ? "+" : "-") + name);
    }

private:
    static os::LRESULT Proc(os::HWND w, os::UINT m, os::WPARAM wp, os::LPARAM lp) {
        auto* self = reinterpret_cast<VoTestHostWindow*>(os::GetWindowLongA(w, os::GWL_USERDATA));
        if (!self) return os::DefWindowProcA(w, m, wp, lp);
        if (m >= os::WM_MOUSEMOVE && m <= os::WM_RBUTTONDBLCLK) {
            // The halves are unsigned, so they are cast to signed 16 bits. A drag 5 px left of the
            // window then gives -5 and not 65531.
            const CP_Point p(static_cast<int16_t>(os::LOWORD(lp)), static_cast<int16_t>(os::HIWORD(lp)));
            self->Mouse(m, p);
            return 0;
        }
        // Alt and keys pressed with it arrive as the SYS variants and are routed like the others.
        if (m == os::WM_KEYDOWN || m == os::WM_SYSKEYDOWN || m == os::WM_KEYUP || m == os::WM_SYSKEYUP) {
            self->KeyMessage(m == os::WM_KEYDOWN || m == os::WM_SYSKEYDOWN, wp, lp);
            return 0;
        }
        return os::DefWindowProcA(w, m, wp, lp);
    }

    os::HWND hwnd_ = nullptr;
    VoSmartPtr<VoView> capture_;
    VoSmartPtr<VoView> focus_;
    std::vector<VoSmartPtr<VoView>> keyHandlers_;
};

// A settings fixture with a fresh window manager (frozen clock, no pressed buttons) and a 200 x 100 host.
class HostFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The window manager is reset before the host is made, as the host's window must belong to
        // the fresh state.
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(true);
        os::input::ResetState();
        VoView::ClearViewUnderMouse();
        host = VoSmartPtr<VoTestHostWindow>(new VoTestHostWindow(200, 100));
    }
    void TearDown() override {
        VoView::ClearViewUnderMouse();
        // The host goes before the window manager is reset, because its destructor still uses its
        // window handle.
        host = nullptr;
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(false);
        UiFixture::TearDown();
    }

    VoSmartPtr<VoTestHostWindow> host;
};

}  // namespace ui_test
