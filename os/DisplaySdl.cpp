/*
 * Shows the program's top-level windows through SDL and feeds SDL's events back as Win32 input.
 * StartDisplay initialises SDL, then installs one SdlDisplay, one clipboard bridge and the dialog
 * providers; StopDisplay takes them out again before SDL quits. Going out, changes arrive by
 * window handle: the SDL window is made at the first show, and Present copies the window record's
 * pixels into it. Coming in, PumpEvents and WaitForEvents hand events to Translate, which turns
 * the SDL window id back into a handle and calls os::input. The maps windows_ and ids_ serve these
 * two directions and must change together.
 */
#include "os/DisplaySdl.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "os/BuiltinColorDialog.h"
#include "os/BuiltinFileDialog.h"
#include "os/BuiltinMessageBox.h"
#include "os/Clipboard.h"
#include "os/CommonDialogs.h"
#include "os/Display.h"
#include "os/DisplayInput.h"
#include "os/ExternalChooser.h"
#include "os/Input.h"
#include "os/LatencyTrace.h"
#include "os/MessageBox.h"
#include "os/PathMapping.h"
#include "os/Termination.h"
#include "os/WindowManager.h"
#include "os/XlibErrors.h"

namespace os {

namespace {

// A key's virtual-key code, and whether it is one of the extended keys (the right-hand Ctrl and Alt, the
// keypad's divide and enter, the arrows and the block above them).
template <class Key>
struct KeyRow {
    // A scancode (place on the keyboard) in the keypad table, a keycode (meaning under the current
    // layout) in the other.
    Key key;
    int virtualKey;
    bool extended;
};

// The keypad's keys, told by their place (their keycodes follow Num Lock).
constexpr KeyRow<SDL_Scancode> kKeypadKeys[] = {
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, false},         {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, false},
    {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2, false},     {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3, false},
    {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4, false},     {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5, false},
    {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6, false},     {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7, false},
    {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8, false},     {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9, false},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, false},    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, true},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, false}, {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, false},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, false},          {SDL_SCANCODE_KP_ENTER, VK_RETURN, true},
};

// The other keys outside the letters, digits and function keys, by keycode.
constexpr KeyRow<SDL_Keycode> kOtherKeys[] = {
    {SDLK_BACKSPACE, VK_BACK, false},
    {SDLK_TAB, VK_TAB, false},
    {SDLK_RETURN, VK_RETURN, false},
    {SDLK_ESCAPE, VK_ESCAPE, false},
    {SDLK_SPACE, VK_SPACE, false},
    {SDLK_PAUSE, VK_PAUSE, false},
    {SDLK_CAPSLOCK, VK_CAPITAL, false},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK, false},
    {SDLK_SCROLLLOCK, VK_SCROLL, false},
    {SDLK_LSHIFT, VK_SHIFT, false},
    {SDLK_RSHIFT, VK_RSHIFT, false},
    {SDLK_LCTRL, VK_CONTROL, false},
    {SDLK_RCTRL, VK_CONTROL, true},
    {SDLK_LALT, VK_MENU, false},
    {SDLK_RALT, VK_MENU, true},
    {SDLK_LGUI, VK_LWIN, true},
    {SDLK_RGUI, VK_RWIN, true},
    {SDLK_APPLICATION, VK_APPS, true},
    {SDLK_PAGEUP, VK_PRIOR, true},
    {SDLK_PAGEDOWN, VK_NEXT, true},
    {SDLK_END, VK_END, true},
    {SDLK_HOME, VK_HOME, true},
    {SDLK_LEFT, VK_LEFT, true},
    {SDLK_UP, VK_UP, true},
    {SDLK_RIGHT, VK_RIGHT, true},
    {SDLK_DOWN, VK_DOWN, true},
    {SDLK_INSERT, VK_INSERT, true},
    {SDLK_DELETE, VK_DELETE, true},
    {SDLK_SEMICOLON, VK_OEM_1, false},
    {SDLK_EQUALS, VK_OEM_PLUS, false},
    {SDLK_COMMA, VK_OEM_COMMA, false},
    {SDLK_MINUS, VK_OEM_MINUS, false},
    {SDLK_PERIOD, VK_OEM_PERIOD, false},
    {SDLK_SLASH, VK_OEM_2, false},
    {SDLK_BACKQUOTE, VK_OEM_3, false},
    {SDLK_LEFTBRACKET, VK_OEM_4, false},
    {SDLK_BACKSLASH, VK_OEM_5, false},
    {SDLK_RIGHTBRACKET, VK_OEM_6, false},
    {SDLK_QUOTE, VK_OEM_7, false},
};

// Searches the rows in order and returns 0 when none matches. A miss leaves extended as it was, so
// the caller must set it first.
template <class Key, size_t N>
int FindKey(const KeyRow<Key> (&rows)[N], Key key, bool& extended) {
    for (const KeyRow<Key>& row : rows)
        if (row.key == key) {
            extended = row.extended;
            return row.virtualKey;
        }
    return 0;
}

// Gives the Win32 virtual key for an SDL key, or 0 for a key without one, which Translate then
// drops. SDLK_c, for instance, gives 'A' + 2 = 'C', whether or not Shift is held, because virtual
// keys name the key and not the character.
int VirtualKey(const SDL_Keysym& key, bool& extended) {
    extended = false;
    SDL_Keycode k = key.sym;
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    // SDL numbers F1 to F12 in one run, as Win32 does, so the offset carries over. F13 and above
    // are in neither table and end as 0.
    if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + (k - SDLK_F1);
    // The keypad is tried by scancode before the keycode table, so its Enter comes out as an
    // extended VK_RETURN and the main Enter as a plain one.
    if (const int vk = FindKey(kKeypadKeys, key.scancode, extended)) return vk;
    return FindKey(kOtherKeys, k, extended);
}

// CF_TEXT is 8-bit (Latin-1) with CR LF; the desktop's is UTF-8 with LF.
std::string ToDesktopText(const char* text, size_t length) {
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // Drops a CR only when an LF follows it; a lone CR is kept.
        if (c == '\r' && i + 1 < length && text[i + 1] == '\n') continue;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // A Latin-1 byte from 0x80 up becomes two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3,
            // then 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The way back from ToDesktopText: LF grows to CR LF, and characters that Latin-1 lacks become
// '?'.
std::string FromDesktopText(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '\n') {
            out += "\r\n";
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // Joins five bits of the lead byte with six of the next: 0xC3 0xA9 gives (3 << 6) |
            // 0x29 = 0xE9.
            unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            ++i;
            // Two-byte sequences reach up to 0x7FF, and one char holds no more than 0xFF, so 0xC4
            // 0x80 (0x100) turns into '?'.
            out += code < 0x100 ? static_cast<char>(code) : '?';
        } else {
            // Beyond Latin-1: one '?' for the whole sequence.
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80)
                ++i;
            out += '?';
        }
    }
    return out;
}

// Carries clipboard text between the program's CF_TEXT form and the desktop's UTF-8; StartDisplay
// registers it as the bridge.
class SdlClipboard : public ClipboardBridge {
public:
    void PutText(const char* text, size_t length) override {
        // SDL takes a zero-terminated string, so a zero byte within length would end the copied
        // text there.
        SDL_SetClipboardText(ToDesktopText(text, length).c_str());
    }
    bool HasText() override { return SDL_HasClipboardText() == SDL_TRUE; }
    // Appends to out and does not clear it; when it returns false, out is untouched.
    bool GetText(std::string& out) override {
        if (!SDL_HasClipboardText()) return false;
        char* text = SDL_GetClipboardText();
        if (!text) return false;
        out += FromDesktopText(text);
        // SDL allocated this string and the caller owns it, so it goes back through SDL_free once
        // converted.
        SDL_free(text);
        return true;
    }
};

// Runs the desktop's colour chooser as a separate command and reads the colour from its output.
// Returns false, with chosen unchanged, when the run fails or the output has none of the three
// known forms.
bool ChooserColor(HWND, COLORREF initial, COLORREF& chosen) {
    char start[32];
    // A COLORREF keeps red in the low byte: 0x000080FF is written as rgb(255,128,0).
    std::snprintf(start, sizeof(start), "rgb(%u,%u,%u)", initial & 0xFF, (initial >> 8) & 0xFF,
                  (initial >> 16) & 0xFF);
    std::string out;
    if (!chooser::Run({"--color-selection", std::string("--color=") + start}, out)) return false;
    unsigned r = 0, g = 0, b = 0;
    // The second form is tried because "rgb(" does not match "rgba("; its pattern stops after
    // blue, so the alpha value is left unread.
    if (std::sscanf(out.c_str(), "rgb(%u,%u,%u)", &r, &g, &b) != 3 &&
        std::sscanf(out.c_str(), "rgba(%u,%u,%u", &r, &g, &b) != 3) {
        if (out.size() == 7 && out[0] == '#') {
            // In the hex form red comes first, the reverse of COLORREF: "#FF8000" gives r = 255, g
            // = 128, b = 0, and RGB below puts them in Win32 order.
            unsigned v = static_cast<unsigned>(std::strtoul(out.c_str() + 1, nullptr, 16));
            r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
        } else {
            return false;
        }
    }
    chosen = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
    return true;
}

// Translates a file dialog request into chooser arguments, runs it, and appends the picked files
// to chosen as internal paths. A failed run or empty output returns false.
bool ChooserFiles(const FileDialogRequest& request, std::vector<std::string>& chosen) {
    std::vector<std::string> args = {"--file-selection"};
    if (request.save) args.push_back("--save");
    if (request.save && (request.flags & OFN_OVERWRITEPROMPT)) args.push_back("--confirm-overwrite");
    if (request.multiple) {
        args.push_back("--multiple");
        // One path per line, which is what the splitting loop at the end relies on.
        args.push_back("--separator=\n");
    }
    if (!request.title.empty()) args.push_back("--title=" + request.title);
    for (std::string& filter : chooser::FileFilterArguments(request.filters, request.filterIndex))
        args.push_back(std::move(filter));
    std::string native;
    // The start folder is a mere convenience: when the path has no native form the argument is
    // left out and the dialog still opens.
    if (!request.initial.empty() && ToNativePath(request.initial, native)) {
        // A wildcard name ("folder\*.*") means the folder itself.
        size_t slash = native.find_last_of('/');
        if (native.find_first_of("*?", slash == std::string::npos ? 0 : slash) != std::string::npos)
            native.erase(slash == std::string::npos ? 0 : slash + 1);
        if (!native.empty()) args.push_back("--filename=" + native);
    }
    std::string out;
    if (!chooser::Run(args, out) || out.empty()) return false;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        // Empty pieces are skipped, so a newline at the end of the output adds no empty path:
        // "/a\n/b\n" gives two entries.
        if (end > start) chosen.push_back(FromNativePath(out.substr(start, end - start)));
        start = end + 1;
    }
    return !chosen.empty();
}

// The display back end. It owns the SDL windows and cursors it makes; window records belong to the
// window manager and are looked up by handle at each use, since either side may lack the window.
class SdlDisplay : public DisplayBackend {
public:
    // Must run before SDL_Quit, because it still calls SDL to free what it owns.
    ~SdlDisplay() override {
        for (auto& [h, w] : windows_)
            SDL_DestroyWindow(w);
        for (auto& [h, c] : cursors_)
            SDL_FreeCursor(c);
    }
    const char* Name() const override { return "sdl"; }

    void WindowVisibilityChanged(HWND h, bool visible) override {
        // Passing visible as the create flag means that a window hidden before it was ever shown
        // gets no SDL window at all.
        SDL_Window* w = Ensure(h, visible);
        if (!w) return;
        if (visible) {
            SDL_ShowWindow(w);
            PresentAll(h);
            // Without a window manager nothing keeps always-on-top windows above one shown later.
            const wm::WindowRecord* r = wm::Find(h);
            if (r && !(r->exStyle & WS_EX_TOPMOST)) RaiseTopmostWindows();
        } else {
            SDL_HideWindow(w);
        }
    }
    void WindowCreated(HWND) override {}
    // A child window, or one never shown, has no entry here and needs no work.
    void WindowDestroyed(HWND h) override {
        auto it = windows_.find(h);
        if (it == windows_.end()) return;
        // The id has to be read while the SDL window still exists. With it gone from ids_, events
        // still queued for that window find no handle and are dropped.
        ids_.erase(SDL_GetWindowID(it->second));
        SDL_DestroyWindow(it->second);
        windows_.erase(it);
    }
    // Brings the SDL window into line with the record, but asks only for what differs. A record
    // that already holds the size and place SDL reports causes no request, so the two do not
    // answer each other endlessly.
    void WindowGeometryChanged(HWND h) override {
        SDL_Window* w = Find(h);
        wm::WindowRecord* r = wm::Find(h);
        if (!w || !r) return;
        int x, y, width, height;
        SDL_GetWindowPosition(w, &x, &y);
        SDL_GetWindowSize(w, &width, &height);
        if (x != r->x || y != r->y) SDL_SetWindowPosition(w, r->x, r->y);
        // A Win32 window may be 0 wide or high, while SDL wants at least 1.
        if (width != r->width || height != r->height)
            SDL_SetWindowSize(w, std::max(1, r->width), std::max(1, r->height));
    }
    void WindowTitleChanged(HWND h) override {
        if (SDL_Window* w = Find(h))
            if (wm::WindowRecord* r = wm::Find(h)) SDL_SetWindowTitle(w, r->title.c_str());
    }
    void WindowTopmostChanged(HWND h, bool topmost) override {
        // Nothing is lost for a window not yet shown: Ensure reads WS_EX_TOPMOST from the record
        // when it creates the SDL window.
        if (SDL_Window* w = Find(h)) SDL_SetWindowAlwaysOnTop(w, topmost ? SDL_TRUE : SDL_FALSE);
    }
    void WindowRaised(HWND h) override {
        SDL_Window* w = Find(h);
        if (!w) return;
        // The desktop has just given this window the keys: asking for them again would answer each focus
        // report with a request, so that a stale report of another window (one activated a moment
        // before, a message box's owner) and this one's would hand the keys back and forth for ever.
        if (h != focusReported_) {
            SDL_RaiseWindow(w);
            // The window made active takes the keys, as a window manager gives them: without one, a
            // dialog that had them would otherwise leave them nowhere when it goes.
            if (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) SDL_SetWindowInputFocus(w);
        }
        const wm::WindowRecord* r = wm::Find(h);
        if (r && !(r->exStyle & WS_EX_TOPMOST)) RaiseTopmostWindows();
    }
    // Copies the dirty part of the window's own pixels to the SDL window and shows that part.
    // Returns quietly when there is no SDL window, no surface yet or nothing left after clipping.
    void Present(HWND h, const RECT& dirty) override {
        SDL_Window* w = Find(h);
        wm::WindowRecord* r = wm::Find(h);
        if (!w || !r || r->surface.empty()) return;
        // Fetched anew at each present because SDL invalidates the window surface when the window
        // is resized.
        SDL_Surface* target = SDL_GetWindowSurface(w);
        if (!target) return;
        // The record's surface and the SDL window can differ in size for a while during a resize;
        // clipping to the smaller of both keeps the copy inside each.
        RECT area{0, 0, std::min(r->surfaceWidth, target->w), std::min(r->surfaceHeight, target->h)};
        RECT d;
        if (!IntersectRect(&d, &dirty, &area)) return;
        // Wraps the pixels in place, without a copy: the start moves to the dirty corner while the
        // pitch stays a whole surface row. With a surface 640 wide and a corner at (10, 2), it
        // starts at pixel 2 * 640 + 10 = 1290 and steps 2560 bytes a row.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(r->surface.data() + static_cast<size_t>(d.top) * r->surfaceWidth + d.left),
            d.right - d.left, d.bottom - d.top, 32, r->surfaceWidth * 4, SDL_PIXELFORMAT_XRGB8888);
        if (!source) return;
        trace::Mark("present", d.left, d.top, d.right, d.bottom);
        SDL_Rect to{d.left, d.top, d.right - d.left, d.bottom - d.top};
        SDL_BlitSurface(source, nullptr, target, &to);
        // Frees the wrapper alone; the pixels stay with the window record.
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurfaceRects(w, &to, 1);
        trace::Mark("presented");
    }
    void CursorChanged(HCURSOR cursor) override {
        // When the handle cannot be turned into an SDL cursor, the one now showing stays.
        if (SDL_Cursor* c = CursorFor(cursor)) SDL_SetCursor(c);
    }
    void CursorVisibilityChanged(bool visible) override {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
    bool GetScreenRect(RECT& r) override {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(0, &b) != 0) return false;
        // SDL gives a size and Win32 an exclusive right and bottom edge: a 1920 by 1080 display at
        // (0, 0) becomes {0, 0, 1920, 1080}.
        r = RECT{b.x, b.y, b.x + b.w, b.y + b.h};
        return true;
    }
    // As GetScreenRect, but with the space SDL knows to be taken by panels and docks left out.
    bool GetWorkArea(RECT& r) override {
        SDL_Rect b;
        if (SDL_GetDisplayUsableBounds(0, &b) != 0) return false;
        r = RECT{b.x, b.y, b.x + b.w, b.y + b.h};
        return true;
    }

    // Empties SDL's queue without waiting; the window procedures may run from inside this loop.
    void PumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Translate(e);
    }
    bool WaitForEvents(DWORD milliseconds) override {
        // SDL waits on the display connection itself, so the wait ends when an event arrives.
        SDL_Event e;
        // Handles at most one event and leaves the rest to PumpEvents. The limit matters for
        // INFINITE (0xFFFFFFFF), which would turn negative as an int and becomes 2147483647 ms
        // instead.
        if (SDL_WaitEventTimeout(&e, static_cast<int>(std::min<DWORD>(milliseconds, INT32_MAX))))
            Translate(e);
        // True after a timeout too, so the result does not tell whether an event came.
        return true;
    }

private:
    // Puts the visible always-on-top windows back above a window just shown or raised. It neither
    // adds to nor removes from windows_, so the loop's iterators stay valid.
    void RaiseTopmostWindows() {
        for (auto& [h, w] : windows_) {
            const wm::WindowRecord* r = wm::Find(h);
            if (r && (r->exStyle & WS_EX_TOPMOST) && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN)) {
                SDL_RaiseWindow(w);
                // Without a backing store the window shown over it took its pixels: put them back now
                // rather than when the message loop next handles the exposure.
                PresentAll(h);
            }
        }
    }
    SDL_Window* Find(HWND h) {
        auto it = windows_.find(h);
        return it == windows_.end() ? nullptr : it->second;
    }
    HWND FromId(Uint32 id) {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second;
    }

    // Returns the SDL window for a handle and, if create is set, makes it when missing. Null means
    // that there is none, that the window is a child, or that SDL failed.
    SDL_Window* Ensure(HWND h, bool create) {
        if (SDL_Window* w = Find(h)) return w;
        if (!create) return nullptr;
        wm::WindowRecord* r = wm::Find(h);
        // Only top-level windows get an SDL window.
        if (!r || r->parent) return nullptr;
        // Created hidden; WindowVisibilityChanged shows it and then presents its pixels.
        Uint32 flags = SDL_WINDOW_HIDDEN;
        // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared: a
        // popup with WS_BORDER alone has no caption and stays borderless.
        if ((r->style & WS_POPUP) && (r->style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
        if (r->exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
        if (r->exStyle & WS_EX_TOOLWINDOW) flags |= SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR;
        if (r->style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
        SDL_Window* w = SDL_CreateWindow(r->title.c_str(), r->x, r->y, std::max(1, r->width),
                                         std::max(1, r->height), flags);
        if (!w) {
            std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
            return nullptr;
        }
        // Both maps are filled here and emptied in WindowDestroyed; without the ids_ entry the
        // window would show but get no input.
        windows_[h] = w;
        ids_[SDL_GetWindowID(w)] = h;
        return w;
    }

    void PresentAll(HWND h) {
        if (wm::WindowRecord* r = wm::Find(h)) Present(h, RECT{0, 0, r->surfaceWidth, r->surfaceHeight});
    }

    // Makes the SDL cursor on first use and keeps it by handle until the display is deleted. A
    // failure is not kept, so the next call tries again.
    SDL_Cursor* CursorFor(HCURSOR cursor) {
        auto it = cursors_.find(cursor);
        if (it != cursors_.end()) return it->second;
        uintptr_t id = 0;
        int hx, hy, w, h;
        std::vector<uint8_t> andMask, xorMask;
        if (!cursors::Describe(cursor, id, hx, hy, w, h, andMask, xorMask)) return nullptr;
        SDL_Cursor* c = nullptr;
        // A nonzero id means a standard cursor; otherwise the two masks describe it.
        if (id) {
            // The arrow also serves for standard ids that the switch does not list.
            SDL_SystemCursor system = SDL_SYSTEM_CURSOR_ARROW;
            switch (id) {
                case 32513:
                    system = SDL_SYSTEM_CURSOR_IBEAM;
                    break;
                case 32514:
                    system = SDL_SYSTEM_CURSOR_WAIT;
                    break;
                case 32515:
                    system = SDL_SYSTEM_CURSOR_CROSSHAIR;
                    break;
                case 32642:
                    system = SDL_SYSTEM_CURSOR_SIZENWSE;
                    break;
                case 32643:
                    system = SDL_SYSTEM_CURSOR_SIZENESW;
                    break;
                case 32644:
                    system = SDL_SYSTEM_CURSOR_SIZEWE;
                    break;
                case 32645:
                    system = SDL_SYSTEM_CURSOR_SIZENS;
                    break;
                case 32646:
                    system = SDL_SYSTEM_CURSOR_SIZEALL;
                    break;
                case 32648:
                    system = SDL_SYSTEM_CURSOR_NO;
                    break;
                case 32649:
                    system = SDL_SYSTEM_CURSOR_HAND;
                    break;
                default:
                    break;
            }
            c = SDL_CreateSystemCursor(system);
        } else {
            // Windows AND/XOR to SDL data/mask: mask = ~AND, data = ~(AND ^ XOR); rows repacked to
            // whole bytes of a width rounded up to 8.
            int sdlWidth = (w + 7) / 8 * 8, winRow = (w + 15) / 16 * 2, sdlRow = sdlWidth / 8;
            // Windows pads mask rows to 16 bits and SDL to 8, so the strides can differ: a cursor
            // 20 wide has 4-byte Windows rows and 3-byte SDL rows, and the fourth byte is skipped.
            std::vector<Uint8> data(static_cast<size_t>(sdlRow) * h), mask(data.size());
            for (int y = 0; y < h; ++y)
                for (int b = 0; b < sdlRow; ++b) {
                    uint8_t a = andMask[static_cast<size_t>(y) * winRow + b],
                            x = xorMask[static_cast<size_t>(y) * winRow + b];
                    // By bit, AND 0 XOR 0 gives mask 1 data 1 (black), 0 and 1 give mask 1 data 0
                    // (white), 1 and 0 give mask 0 data 0 (transparent), and 1 and 1 give mask 0
                    // data 1 (inverted where the display can).
                    mask[static_cast<size_t>(y) * sdlRow + b] = static_cast<Uint8>(~a);
                    data[static_cast<size_t>(y) * sdlRow + b] = static_cast<Uint8>(~(a ^ x));
                }
            c = SDL_CreateCursor(data.data(), mask.data(), sdlWidth, h, hx, hy);
        }
        if (c) cursors_[cursor] = c;
        return c;
    }

    // Turns one SDL event into calls on os::input. Events whose window id is no longer known are
    // dropped, except that a pointer move still updates the last position.
    void Translate(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                // The wheel turns where the pointer is, not where it was last pressed.
                lastX_ = e.motion.x, lastY_ = e.motion.y;
                if (HWND h = FromId(e.motion.windowID)) input::MouseMove(h, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                HWND h = FromId(e.button.windowID);
                if (!h) break;
                input::Button b = e.button.button == SDL_BUTTON_RIGHT    ? input::Button::Right
                                  : e.button.button == SDL_BUTTON_MIDDLE ? input::Button::Middle
                                                                         : input::Button::Left;
                // SDL numbers left, middle and right 1 to 3. The side buttons come after them and
                // would otherwise pass as Left through the fallback above.
                if (e.button.button > SDL_BUTTON_RIGHT) break;
                lastX_ = e.button.x, lastY_ = e.button.y;
                trace::Mark(e.type == SDL_MOUSEBUTTONDOWN ? "sdl button down" : "sdl button up");
                input::MouseButton(h, e.button.x, e.button.y, b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL:
                // A wheel event is placed at the last pointer position. SDL counts notches and
                // Win32 wants 120 for each: y = -2 becomes -240.
                if (HWND h = FromId(e.wheel.windowID)) input::MouseWheel(h, lastX_, lastY_, e.wheel.y * 120);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool extended = false;
                int vk = VirtualKey(e.key.keysym, extended);
                if (vk) input::Key(vk, e.type == SDL_KEYDOWN, extended);
                break;
            }
            case SDL_TEXTINPUT: {
                // ASCII comes from the keys through TranslateMessage; Latin-1 letters beyond it come here.
                const auto* t = reinterpret_cast<const unsigned char*>(e.text.text);
                for (size_t i = 0; t[i]; ++i)
                    if ((t[i] & 0xE0) == 0xC0 && t[i + 1]) {
                        // The two bytes 0xC3 0xA9 give 0xE9. Longer sequences never match the
                        // lead-byte test and pass by without a character.
                        unsigned code = ((t[i] & 0x1Fu) << 6) | (t[i + 1] & 0x3Fu);
                        // Starts at 0xA0 because 0x80 to 0x9F are control codes in Latin-1.
                        if (code >= 0xA0 && code < 0x100) input::Character(static_cast<unsigned char>(code));
                        ++i;
                    }
                break;
            }
            case SDL_DROPFILE: {
                HWND h = FromId(e.drop.windowID);
                if (e.drop.file) {
                    // SDL sends one event per file, so several files dropped together arrive as
                    // separate drops of one path. The drop point is the last known pointer
                    // position.
                    if (h) input::DropFiles(h, lastX_, lastY_, {FromNativePath(e.drop.file)});
                    // The receiver owns this string in SDL 2, so it is freed even when the window
                    // is unknown.
                    SDL_free(e.drop.file);
                }
                break;
            }
            case SDL_QUIT:
                // The desktop asks the program to end (or it got SIGTERM): every window is asked to close.
                for (auto& [h, w] : windows_)
                    input::CloseRequest(h);
                break;
            case SDL_WINDOWEVENT: {
                HWND h = FromId(e.window.windowID);
                if (!h) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        input::CloseRequest(h);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        // Set just for the length of the call, so that a WindowRaised for this
                        // window from within it does not ask for the focus again. Cleared
                        // afterwards, so later raises do ask.
                        focusReported_ = h;
                        input::FocusChanged(h);
                        focusReported_ = nullptr;
                        break;
                    // Sent for size changes made by the program as well as by the user, so a
                    // resize from WindowGeometryChanged comes back here.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        input::Resized(h, e.window.data1, e.window.data2);
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        input::Moved(h, e.window.data1, e.window.data2);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        input::Exposed(h);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Goes through the ordinary ShowWindow, so that the program's own window
                        // state follows what the desktop did.
                        ShowWindow(h, SW_MINIMIZE);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        ShowWindow(h, SW_RESTORE);
                        break;
                    default:
                        break;
                }
                break;
            }
            default:
                break;
        }
    }

    // Holds windows from their first show until WindowDestroyed; hidden ones stay in it.
    std::map<HWND, SDL_Window*> windows_;
    std::map<Uint32, HWND> ids_;
    std::map<HCURSOR, SDL_Cursor*> cursors_;
    // Pointer position in client coordinates from the last move or button event, used for wheel
    // turns and drops.
    int lastX_ = 0, lastY_ = 0;
    // The window whose gained focus is being passed on, while it is.
    HWND focusReported_ = nullptr;
};

// Both are set together in StartDisplay and cleared together in StopDisplay; a null g_display
// means that no SDL display is running.
SdlDisplay* g_display = nullptr;
SdlClipboard* g_clipboard = nullptr;
}  // namespace

// Calling it again after success changes nothing. A false return leaves no back end or provider
// installed, so a later call may try again.
bool StartDisplay() {
    if (g_display) return true;
    const char* choice = std::getenv("ORVELLE_DISPLAY");
    std::string wanted = choice ? choice : "";
    if (wanted == "headless") return false;
    bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // With "sdl" asked for, the attempt goes on without either variable and SDL_Init decides.
    if (!hasDisplay && wanted != "sdl") return false;
    // Hints come before SDL_Init so that the video driver starts with them. This one lets the
    // click that brings a window to the front also reach it as a button press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Window surfaces go to the display as they are (shared memory on X11): a surface kept as a texture
    // uploads and draws the whole window on every present, through a software renderer where there is
    // no graphics card, which held every repaint back by milliseconds. The environment still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "No display (%s): running headless\n", SDL_GetError());
        return false;
    }
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    // After SDL's own handlers, which end the program on the first error.
    if (std::strcmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", "x11") == 0)
        InstallXlibHandlers();
    // Created after SDL_Init, and registered only once both objects exist.
    g_display = new SdlDisplay();
    g_clipboard = new SdlClipboard();
    SetDisplayBackend(g_display);
    SetClipboardBridge(g_clipboard);
    // The program's own box on every machine: the display library's box looked and answered differently by
    // what fonts and programs the machine had, and lived in a process of its own.
    SetMessageBoxProvider(&BuiltinMessageBoxA);
    // The desktop's choosers only when asked for: the same dialogs everywhere by default.
    if (chooser::Wanted() && chooser::Available()) {
        SetColorDialogProvider(&ChooserColor);
        SetFileDialogProvider(&ChooserFiles);
    } else {
        SetColorDialogProvider(&BuiltinColorChooser);
        SetFileDialogProvider(&BuiltinFileChooser);
    }
    return true;
}

// Undoes StartDisplay in an order that matters: first the back end, bridge and providers are
// unregistered so that nothing calls them, then the objects are deleted, and SDL_Quit comes last
// because the destructor still uses SDL.
void StopDisplay() {
    if (!g_display) return;
    SetDisplayBackend(nullptr);
    SetClipboardBridge(nullptr);
    SetMessageBoxProvider(nullptr);
    SetColorDialogProvider(nullptr);
    SetFileDialogProvider(nullptr);
    delete g_display;
    delete g_clipboard;
    g_display = nullptr;
    g_clipboard = nullptr;
    SDL_Quit();
}

bool IsDisplayStarted() {
    return g_display != nullptr;
}

}  // namespace os
