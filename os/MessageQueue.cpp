#include "os/MessageQueue.h"

#include <algorithm>
#include <functional>
#include <map>

#include "os/Display.h"
#include "os/Input.h"
#include "os/KeyState.h"
#include "os/LatencyTrace.h"
#include "os/Timing.h"
#include "os/WindowManager.h"

namespace os {

using wm::Find;
using wm::Locked;
using wm::WindowRecord;

namespace {
struct QuitState {
    bool posted = false;
    int code = 0;
};
std::map<std::thread::id, QuitState>& Quits() {
    static std::map<std::thread::id, QuitState> q;
    return q;
}

bool Matches(HWND filter, HWND hwnd) {
    if (!filter) return true;
    for (WindowRecord* w = Find(hwnd); w; w = w->parent ? Find(w->parent) : nullptr)
        if (w->handle == filter) return true;
    return false;
}

bool InRange(UINT message, UINT lo, UINT hi) {
    return (lo == 0 && hi == 0) || (message >= lo && message <= hi);
}

MSG Make(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    GetCursorPos(&m.pt);
    return m;
}

// Depth first, parents before children, front to back.
WindowRecord* FindPainting(const std::vector<HWND>& list, std::thread::id thread, HWND filter) {
    for (HWND h : list) {
        WindowRecord* w = Find(h);
        if (!w || !w->visible) continue;
        if (w->thread == thread && w->hasUpdate && Matches(filter, h)) return w;
        if (WindowRecord* c = FindPainting(w->children, thread, filter)) return c;
    }
    return nullptr;
}

WindowRecord* FindTimer(const std::vector<HWND>& list, std::thread::id thread, HWND filter, uint64_t now,
                        uintptr_t& id) {
    for (HWND h : list) {
        WindowRecord* w = Find(h);
        if (!w) continue;
        if (w->thread == thread && Matches(filter, h))
            for (auto& [tid, t] : w->timers)
                if (t.due <= now) {
                    id = tid;
                    return w;
                }
        if (WindowRecord* c = FindTimer(w->children, thread, filter, now, id)) return c;
    }
    return nullptr;
}
}  // namespace

namespace wm {
void Post(WindowRecord* w, UINT message, WPARAM wParam, LPARAM lParam) {
    Get().queues[w->thread].push_back(Make(w->handle, message, wParam, lParam));
}
}  // namespace wm

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    if (!msg) return FALSE;
    if (DisplayBackend* b = GetDisplayBackend()) b->PumpEvents();
    auto lock = Locked();
    wm::Manager& m = wm::Get();
    std::thread::id self = std::this_thread::get_id();
    auto& queue = m.queues[self];
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!InRange(it->message, filterMin, filterMax)) continue;
        if (window && !Matches(window, it->hwnd)) continue;
        *msg = *it;
        if (remove & PM_REMOVE) {
            if (msg->message == WM_LBUTTONUP) trace::Mark("take button up");
            queue.erase(it);
            keys::ApplyMessage(*msg);
            m.lastMessageTime = msg->time;
        }
        return TRUE;
    }
    QuitState& quit = Quits()[self];
    if (quit.posted && !window && InRange(WM_QUIT, filterMin, filterMax)) {
        *msg = Make(nullptr, WM_QUIT, static_cast<WPARAM>(quit.code), 0);
        if (remove & PM_REMOVE) quit.posted = false;
        return TRUE;
    }
    if (InRange(WM_PAINT, filterMin, filterMax))
        if (WindowRecord* w = FindPainting(m.topLevel, self, window)) {
            *msg = Make(w->handle, WM_PAINT, 0, 0);
            trace::Mark("take paint");
            return TRUE;
        }
    if (InRange(WM_TIMER, filterMin, filterMax)) {
        uint64_t now = GetTickCount64();
        uintptr_t id = 0;
        if (WindowRecord* w = FindTimer(m.topLevel, self, window, now, id)) {
            wm::Timer& t = w->timers[id];
            *msg = Make(w->handle, WM_TIMER, id, reinterpret_cast<LPARAM>(t.proc));
            if (remove & PM_REMOVE) t.due = now + t.elapse;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
    // Paints and timers come without input: the wait is short.
    while (!PeekMessageA(msg, window, filterMin, filterMax, PM_REMOVE))
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD) {
    const auto queued = [&] {
        auto lock = Locked();
        std::thread::id self = std::this_thread::get_id();
        return !wm::Get().queues[self].empty() || Quits()[self].posted;
    };
    if (queued()) return WAIT_OBJECT_0 + count;
    DisplayBackend* b = GetDisplayBackend();
    if (!b || !b->WaitForEvents(milliseconds)) Sleep(milliseconds);
    return queued() ? WAIT_OBJECT_0 + count : WAIT_TIMEOUT;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto lock = Locked();
    if (!window) {
        wm::Get().queues[std::this_thread::get_id()].push_back(Make(nullptr, message, wParam, lParam));
        return TRUE;
    }
    WindowRecord* w = Find(window);
    if (!w) return FALSE;
    wm::Post(w, message, wParam, lParam);
    return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    auto lock = Locked();
    for (auto& [id, queue] : wm::Get().queues)
        if (static_cast<DWORD>(std::hash<std::thread::id>{}(id)) == threadId) {
            queue.push_back(Make(nullptr, message, wParam, lParam));
            return TRUE;
        }
    return FALSE;
}

void PostQuitMessage(int exitCode) {
    auto lock = Locked();
    QuitState& q = Quits()[std::this_thread::get_id()];
    q.posted = true;
    q.code = exitCode;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc;
    {
        auto lock = Locked();
        WindowRecord* w = Find(window);
        if (!w) return 0;
        proc = w->proc;
    }
    return proc ? proc(window, message, wParam, lParam) : 0;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    int vk = static_cast<int>(msg->wParam & 0xFF);
    BYTE state[256];
    GetKeyboardState(state);
    WORD translated = 0;
    if (!ToAscii(static_cast<UINT>(vk), 0, state, &translated, 0)) return FALSE;
    const char c = static_cast<char>(translated);
    auto lock = Locked();
    WindowRecord* w = Find(msg->hwnd);
    if (!w) return FALSE;
    // The character is the next message taken, as on Windows.
    MSG chr = *msg;
    chr.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    chr.wParam = static_cast<unsigned char>(c);
    wm::Get().queues[w->thread].push_front(chr);
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() {
    auto lock = Locked();
    return wm::Get().lastMessageTime;
}

DWORD GetCurrentThreadId() {
    return static_cast<DWORD>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
}

uintptr_t SetTimer(HWND window, uintptr_t id, UINT elapseMs, TIMERPROC proc) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    if (!w) return 0;
    UINT elapse = std::max<UINT>(elapseMs, 10);
    w->timers[id] = wm::Timer{elapse, GetTickCount64() + elapse, proc};
    return id ? id : 1;
}

BOOL KillTimer(HWND window, uintptr_t id) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    if (!w) return FALSE;
    return w->timers.erase(id) ? TRUE : FALSE;
}

}  // namespace os
