#include "os/BuiltinDialogWindow.h"

#include <algorithm>
#include <cstring>

#include "os/Termination.h"
#include "os/Timing.h"

namespace os {

namespace {
constexpr char kClassName[] = "OrvelleBuiltinDialog";
constexpr int kButtonWidth = 84;
constexpr int kButtonHeight = 26;

HWND TopLevel(HWND window) {
    while (HWND parent = GetParent(window))
        window = parent;
    return window;
}

// A dialog asked for without an owner (an alert) is owned by the window the user works in: left
// enabled, that window would take the clicks meant for the box, come up over it and leave the box
// holding the keys out of sight. The desktop (asked for by the save-changes question) or a window
// already gone owns nothing, so they count as no owner.
HWND OwnerOf(HWND asked) {
    if (asked && IsWindow(asked)) return TopLevel(asked);
    const HWND active = GetActiveWindow();
    return active && IsWindow(active) && IsWindowVisible(active) ? TopLevel(active) : nullptr;
}
}  // namespace

BuiltinDialogWindow::BuiltinDialogWindow(HWND owner, const std::string& title, int width, int height)
    : owner_(OwnerOf(owner)), width_(width), height_(height) {
    WNDCLASSA wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Procedure;
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);  // a second registration is refused harmlessly
    LOGFONTA lf;
    lf.lfHeight = -13;
    std::strncpy(lf.lfFaceName, "Sans", sizeof(lf.lfFaceName) - 1);
    font_ = CreateFontIndirectA(&lf);
    int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    window_ = CreateWindowExA(0, kClassName, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, width,
                              height, nullptr, nullptr, nullptr, nullptr);
    if (!window_) return;
    SetWindowLongPtrA(window_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    HDC dc = GetDC(window_);
    HGDIOBJ previous = SelectObject(dc, font_);
    TEXTMETRICA tm;
    if (GetTextMetricsA(dc, &tm) && tm.tmHeight > 0) lineHeight_ = static_cast<int>(tm.tmHeight) + 4;
    SelectObject(dc, previous);
    ReleaseDC(window_, dc);
}

BuiltinDialogWindow::~BuiltinDialogWindow() {
    if (window_ && IsWindow(window_)) {
        SetWindowLongPtrA(window_, GWL_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (font_) DeleteObject(font_);
}

bool BuiltinDialogWindow::RunModal() {
    if (!window_) return false;
    bool ownerEnabled = owner_ && IsWindowEnabled(owner_);
    if (ownerEnabled) EnableWindow(owner_, FALSE);
    // A dialog opened from a button's release would otherwise leave the mouse with the window that
    // still holds it: the dialog's own buttons could never be clicked.
    ReleaseCapture();
    const HWND focused = GetFocus(), active = GetActiveWindow();
    ShowWindow(window_, SW_SHOWNORMAL);
    SetFocus(window_);
    MSG msg;
    while (!ended_) {
        // Polled, not waited for: a termination request ends the dialog with no message to bring it.
        if (TerminationRequested()) {
            End(false);
            break;
        }
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The program is ending: give the loop outside the quit message back.
            PostQuitMessage(static_cast<int>(msg.wParam));
            End(false);
            break;
        }
        // A window the dialog disabled cannot be closed meanwhile, as with any disabled window.
        if (msg.message == WM_CLOSE && msg.hwnd != window_ && !IsWindowEnabled(msg.hwnd)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (!IsWindow(window_)) ended_ = true;
    }
    // The owner comes back before the dialog goes, so the activation returns to it.
    if (ownerEnabled) EnableWindow(owner_, TRUE);
    if (owner_ && IsWindow(owner_)) SetActiveWindow(owner_);
    if (IsWindow(window_)) ShowWindow(window_, SW_HIDE);
    // Activation and keys go back where they were before the dialog, also when it had no owner.
    if (!owner_ && active && active != window_ && IsWindow(active)) SetActiveWindow(active);
    if (focused && focused != window_ && IsWindow(focused)) SetFocus(focused);
    return confirmed_;
}

void BuiltinDialogWindow::End(bool confirmed) {
    if (ended_) return;
    ended_ = true;
    confirmed_ = confirmed;
}

void BuiltinDialogWindow::Redraw() {
    InvalidateRect(window_, nullptr, FALSE);
}

RECT BuiltinDialogWindow::CancelRect() const {
    RECT r{width_ - kMargin - kButtonWidth, height_ - kMargin - kButtonHeight, width_ - kMargin,
           height_ - kMargin};
    return r;
}

RECT BuiltinDialogWindow::OkRect() const {
    RECT r = CancelRect();
    OffsetRect(&r, -(kButtonWidth + kMargin), 0);
    return r;
}

POINT BuiltinDialogWindow::OkPoint() const {
    RECT r = CancelLabel() ? OkRect() : CancelRect();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT BuiltinDialogWindow::CancelPoint() const {
    RECT r = CancelRect();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void BuiltinDialogWindow::Text(HDC dc, int x, int y, const std::string& text, COLORREF color) const {
    HGDIOBJ previous = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
    SelectObject(dc, previous);
}

int BuiltinDialogWindow::TextWidth(HDC dc, const std::string& text) const {
    HGDIOBJ previous = SelectObject(dc, font_);
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    return static_cast<int>(size.cx);
}

void BuiltinDialogWindow::Box(HDC dc, const RECT& rect, COLORREF fill, COLORREF edge) {
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void BuiltinDialogWindow::Field(HDC dc, const RECT& rect, const std::string& text, bool focused) const {
    Box(dc, rect, kPaper, focused ? kHighlight : kEdge);
    int room = rect.right - rect.left - 8;
    size_t start = 0;
    while (start < text.size() && TextWidth(dc, text.substr(start)) > room)
        ++start;
    std::string shown = text.substr(start);
    int y = rect.top + (rect.bottom - rect.top - (lineHeight_ - 4)) / 2;
    Text(dc, rect.left + 4, y, shown, kInk);
    if (focused) {
        int x = rect.left + 4 + TextWidth(dc, shown);
        RECT caret{x, rect.top + 4, x + 1, rect.bottom - 4};
        HBRUSH ink = CreateSolidBrush(kInk);
        FillRect(dc, &caret, ink);
        DeleteObject(ink);
    }
}

void BuiltinDialogWindow::Button(HDC dc, const RECT& rect, const char* label, bool isDefault) const {
    Box(dc, rect, kButtonFace, isDefault ? kHighlight : kEdge);
    int w = TextWidth(dc, label);
    Text(dc, (rect.left + rect.right - w) / 2, rect.top + (rect.bottom - rect.top - (lineHeight_ - 4)) / 2,
         label, kInk);
}

POINT BuiltinDialogWindow::PointOf(LPARAM lParam) {
    auto v = static_cast<uintptr_t>(lParam);
    return POINT{static_cast<short>(LOWORD(v)), static_cast<short>(HIWORD(v))};
}

LRESULT BuiltinDialogWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<BuiltinDialogWindow*>(GetWindowLongPtrA(window, GWL_USERDATA));
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    return self->Dispatch(message, wParam, lParam);
}

LRESULT BuiltinDialogWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window_, &ps);
            // Framed: without a window manager nothing else parts it from the panels behind.
            Box(dc, RECT{0, 0, width_, height_}, kFace, kEdge);
            Paint(dc);
            if (CancelLabel()) {
                Button(dc, OkRect(), OkLabel(), true);
                Button(dc, CancelRect(), CancelLabel(), false);
            } else {
                Button(dc, CancelRect(), OkLabel(), true);
            }
            EndPaint(window_, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_CLOSE:
            End(false);
            return 0;
        case WM_KEYDOWN:
            if (wParam == static_cast<WPARAM>(VK_RETURN)) {
                Confirm();
                return 0;
            }
            if (wParam == static_cast<WPARAM>(VK_ESCAPE)) {
                End(false);
                return 0;
            }
            break;
        case WM_LBUTTONDOWN: {
            POINT p = PointOf(lParam);
            // A lone OK button stands where the cancel button would.
            if (Inside(CancelLabel() ? OkRect() : CancelRect(), p)) {
                Confirm();
                return 0;
            }
            if (CancelLabel() && Inside(CancelRect(), p)) {
                End(false);
                return 0;
            }
            break;
        }
        default:
            break;
    }
    if (Handle(message, wParam, lParam)) return 0;
    return DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace os
