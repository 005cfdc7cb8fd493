// The message queue of each thread: posted messages in order, WM_PAINT made from update regions and
// WM_TIMER from due timers only when nothing else is queued, and synchronous sends.
#pragma once

#include "os/OsTypes.h"
#include "os/WindowMessages.h"

namespace os {

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

// Never waits. Takes the first posted message of the calling thread that matches the window (null: any
// window of the thread) and the message range (0, 0: all); then a due WM_PAINT; then a due WM_TIMER.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
// Waits until a message is there; FALSE for WM_QUIT.
BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
// Returns at once when the calling thread has a posted message or a quit, else waits until the display
// brings input (turned into messages) or the time is up, whichever comes first: a loop that polls
// between waits takes input the moment it comes. No handles are waited on (count 0); WAIT_OBJECT_0 +
// count when a message is there, WAIT_TIMEOUT when not.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);
// Posts to the queue of the thread that created the window (null: the calling thread). Callable from
// any thread.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Calls the window's procedure at once; 0 for an unknown window.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts WM_CHAR (WM_SYSCHAR for system keys) after a key press that yields a character.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
DWORD GetMessageTime();
DWORD GetCurrentThreadId();

using TIMERPROC = void (*)(HWND, UINT, uintptr_t, DWORD);
// Timers of a window fire WM_TIMER (wParam = id) when due and nothing else is queued; a timer proc is
// called by DispatchMessageA instead of the window procedure.
uintptr_t SetTimer(HWND window, uintptr_t id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND window, uintptr_t id);

}  // namespace os
