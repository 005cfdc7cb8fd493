// The frame of the program's own dialogs (message boxes, file and colour choosers), the same on every
// machine: a modal top-level window of the window manager, painted with the GDI layer in the colours of
// the interface's skin and run by a nested message loop, with OK and Cancel buttons (Enter and Escape).
// Subclasses draw their content and decide what OK means.
#pragma once

#include <string>

#include "os/Gdi.h"
#include "os/MessageQueue.h"
#include "os/Window.h"

namespace os {

class BuiltinDialogWindow {
public:
    BuiltinDialogWindow(const BuiltinDialogWindow&) = delete;
    BuiltinDialogWindow& operator=(const BuiltinDialogWindow&) = delete;
    virtual ~BuiltinDialogWindow();

    HWND Window() const { return window_; }
    bool Ended() const { return ended_; }
    bool Confirmed() const { return confirmed_; }
    // Shows the dialog, disables the owner and dispatches every message of the thread until the dialog
    // ends (a WM_QUIT met meanwhile cancels it and is posted again). True when confirmed.
    bool RunModal();

    // Centres of the buttons in client coordinates (for tests that click them).
    POINT OkPoint() const;
    POINT CancelPoint() const;

protected:
    // Creates the (hidden) window centred on the screen. Without an owner (or with the desktop or a window
    // already gone for one) the active window owns it.
    BuiltinDialogWindow(HWND owner, const std::string& title, int width, int height);

    void End(bool confirmed);
    void Redraw();
    HWND Owner() const { return owner_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int LineHeight() const { return lineHeight_; }

    // The content; the base has filled the background and drawn the buttons.
    virtual void Paint(HDC dc) = 0;
    // OK, Enter: end with End(true) or stay.
    virtual void Confirm() = 0;
    // Messages the base leaves to the dialog (mouse outside the buttons, keys other than Enter and
    // Escape, characters, wheel); answer whether it was handled.
    virtual bool Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The texts of the two buttons; without a cancel text there is no cancel button (Escape still ends).
    virtual const char* OkLabel() const { return "OK"; }
    virtual const char* CancelLabel() const { return "Cancel"; }

    // Drawing helpers, in the dialog's font and colours.
    void Text(HDC dc, int x, int y, const std::string& text, COLORREF color) const;
    int TextWidth(HDC dc, const std::string& text) const;
    static void Box(HDC dc, const RECT& rect, COLORREF fill, COLORREF edge);
    // The client point of a mouse message.
    static POINT PointOf(LPARAM lParam);
    static bool Inside(const RECT& rect, POINT p) { return PtInRect(&rect, p) != FALSE; }
    // The text of an entry field, its end shown when it is too long, with a caret when focused.
    void Field(HDC dc, const RECT& rect, const std::string& text, bool focused) const;

    // The skin's panel, text, frame, field and selection colours.
    static constexpr COLORREF kFace = RGB(48, 51, 55);
    static constexpr COLORREF kInk = RGB(228, 230, 234);
    static constexpr COLORREF kEdge = RGB(119, 121, 126);
    static constexpr COLORREF kPaper = RGB(33, 35, 38);
    static constexpr COLORREF kHighlight = RGB(51, 120, 205);
    static constexpr COLORREF kHighlightInk = RGB(255, 255, 255);
    static constexpr COLORREF kButtonFace = RGB(70, 73, 80);
    static constexpr int kMargin = 10;
    // The buttons at the bottom right; the row's left part is the dialog's.
    virtual RECT OkRect() const;
    RECT CancelRect() const;

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Button(HDC dc, const RECT& rect, const char* label, bool isDefault) const;

    HWND window_ = nullptr;
    HWND owner_ = nullptr;
    HFONT font_ = nullptr;
    int width_ = 0, height_ = 0, lineHeight_ = 16;
    bool ended_ = false, confirmed_ = false;
};

}  // namespace os
