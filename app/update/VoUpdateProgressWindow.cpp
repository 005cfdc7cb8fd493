/*
 * Draws the update's progress bar in a small window of its own. Requests come in through the hook
 * as event numbers, Serve turns them into Show, Step and Hide, and a step invalidates the window
 * so that Procedure paints it anew. The window's user data holds a pointer back to the object, set
 * after creation and cleared before destruction, so Procedure must also work without it.
 */
#include "app/update/VoUpdateProgressWindow.h"

#include <algorithm>
#include <memory>

#include "os/Gdi.h"
#include "os/Window.h"

namespace {

constexpr char kClassName[] = "msctls_progress32";
constexpr char kTitle[] = "Download Progress";
constexpr int kX = 200, kY = 7, kWidth = 300, kHeight = 13;
constexpr int32_t kRange = 100, kStep = 1;

constexpr os::COLORREF kFrame = os::RGB(0x70, 0x70, 0x70);
constexpr os::COLORREF kTrough = os::RGB(0xE6, 0xE6, 0xE6);
constexpr os::COLORREF kBar = os::RGB(0x2F, 0x7D, 0xD1);

void Fill(os::HDC dc, const os::RECT& r, os::COLORREF color) {
    os::HBRUSH brush = os::CreateSolidBrush(color);
    os::FillRect(dc, &r, brush);
    os::DeleteObject(brush);
}

}  // namespace

VoUpdateProgressWindow::~VoUpdateProgressWindow() {
    Hide();
}

void VoUpdateProgressWindow::Show() {
    // Without this a second show would leave the earlier window on screen with no handle to it.
    Hide();
    os::WNDCLASSA wc;
    wc.lpfnWndProc = &Procedure;
    wc.lpszClassName = kClassName;
    os::RegisterClassA(&wc);  // a second registration is refused harmlessly
    position_ = 0;
    window_ = os::CreateWindowExA(os::WS_EX_TOPMOST, kClassName, kTitle, os::WS_POPUP, kX, kY, kWidth,
                                  kHeight, nullptr, nullptr, nullptr, nullptr);
    if (!window_) return;
    os::SetWindowLongPtrA(window_, os::GWL_USERDATA, reinterpret_cast<os::LONG_PTR>(this));
    // Shown without taking the activation: the user may go on working while it runs.
    os::ShowWindow(window_, os::SW_SHOWNOACTIVATE);
    os::UpdateWindow(window_);
}

void VoUpdateProgressWindow::Step() {
    if (!window_) return;
    // Clamped, since Paint scales by position_ and more than kRange would draw past the frame.
    position_ = std::min(kRange, position_ + kStep);
    os::InvalidateRect(window_, nullptr, os::FALSE);
    os::UpdateWindow(window_);
}

void VoUpdateProgressWindow::Hide() {
    if (!window_) return;
    if (os::IsWindow(window_)) {
        // Cuts the link first, so a message sent during destruction cannot reach this object.
        os::SetWindowLongPtrA(window_, os::GWL_USERDATA, 0);
        os::DestroyWindow(window_);
    }
    window_ = nullptr;
}

void VoUpdateProgressWindow::Serve(int32_t event) {
    if (event == 0)
        Show();
    else if (event == 1)
        Step();
    else if (event == 2)
        Hide();
}

os::LRESULT VoUpdateProgressWindow::Procedure(os::HWND window, os::UINT message, os::WPARAM wParam,
                                              os::LPARAM lParam) {
    auto* self = reinterpret_cast<VoUpdateProgressWindow*>(os::GetWindowLongPtrA(window, os::GWL_USERDATA));
    if (message == os::WM_ERASEBKGND) return 1;  // the paint covers every pixel
    if (message == os::WM_PAINT && self) {
        self->Paint();
        return 0;
    }
    return os::DefWindowProcA(window, message, wParam, lParam);
}

void VoUpdateProgressWindow::Paint() {
    os::PAINTSTRUCT ps;
    os::HDC dc = os::BeginPaint(window_, &ps);
    os::RECT all;
    os::GetClientRect(window_, &all);
    Fill(dc, all, kFrame);
    const os::RECT inside{all.left + 1, all.top + 1, all.right - 1, all.bottom - 1};
    // Rounded down: with 298 pixels inside the frame, position 50 gives 298 * 50 / 100 = 149 and
    // position 1 gives 2. The multiplication must come first, as 50 / 100 alone is 0.
    const int filled = int((inside.right - inside.left) * position_ / kRange);
    Fill(dc, os::RECT{inside.left, inside.top, inside.left + filled, inside.bottom}, kBar);
    Fill(dc, os::RECT{inside.left + filled, inside.top, inside.right, inside.bottom}, kTrough);
    os::EndPaint(window_, &ps);
}

VoUpdateProgressHook UpdateProgressWindowHook() {
    // A std::function needs a copyable target and the window is not copyable, so copies of the
    // hook share one window, which goes with the last of them.
    auto window = std::make_shared<VoUpdateProgressWindow>();
    return [window](int32_t event) { window->Serve(event); };
}
