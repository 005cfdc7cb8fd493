/*
 * Holds the state of keys and mouse buttons, and the process's cursors. Keys live in two tables:
 * the asynchronous one is set directly, while the synchronous one follows the messages given to
 * ApplyMessage, so GetKeyState answers as of the last message applied. Cursors are records behind
 * handle values, with the current cursor, show count and position under one mutex. Display back
 * ends are told of cursor changes only after that mutex is released.
 */
#include "os/Input.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "os/Display.h"
#include "os/KeyState.h"
#include "os/WindowManager.h"

namespace os {

namespace keys {
namespace {
// Each slot is atomic, so reading needs no lock, but two slots read in turn may belong to
// different moments.
struct State {
    std::array<std::atomic<uint8_t>, 256> async{};
    std::array<std::atomic<uint8_t>, 256> sync{};  // bit 0 down, bit 1 toggle
};
State& S() {
    static State s;
    return s;
}

// The toggle bit flips only on the step from up to down, so auto-repeat leaves it alone. From 0,
// press gives 3, repeat 3, release 2, the next press 1 and its release 0.
void SetSync(int vk, bool down) {
    auto& slot = S().sync[static_cast<size_t>(vk & 0xFF)];
    uint8_t v = slot;
    if (down && !(v & 1)) v ^= 2;
    v = static_cast<uint8_t>(down ? (v | 1) : (v & ~1));
    slot = v;
}

// The generic modifier follows either of its sides.
void SetSyncWithSides(int vk, bool down) {
    SetSync(vk, down);
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) SetSync(VK_SHIFT, down);
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) SetSync(VK_CONTROL, down);
    if (vk == VK_LMENU || vk == VK_RMENU) SetSync(VK_MENU, down);
}
}  // namespace

void SetAsync(int vk, bool down) {
    S().async[static_cast<size_t>(vk & 0xFF)] = down ? 1 : 0;
}
bool IsAsyncDown(int vk) {
    return S().async[static_cast<size_t>(vk & 0xFF)] != 0;
}
bool IsDown(int vk) {
    return (S().sync[static_cast<size_t>(vk & 0xFF)] & 1) != 0;
}

void ApplyMessage(const MSG& msg) {
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            SetSyncWithSides(static_cast<int>(msg.wParam & 0xFF), true);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            SetSyncWithSides(static_cast<int>(msg.wParam & 0xFF), false);
            break;
        // Windows sends the double-click message in place of the second button-down, so it has to
        // count as a press too.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetSync(VK_LBUTTON, true);
            break;
        case WM_LBUTTONUP:
            SetSync(VK_LBUTTON, false);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            SetSync(VK_RBUTTON, true);
            break;
        case WM_RBUTTONUP:
            SetSync(VK_RBUTTON, false);
            break;
        default:
            break;
    }
}

// Clears the toggle bits as well, so Caps Lock reads as off afterwards.
void Reset() {
    for (auto& a : S().async)
        a = 0;
    for (auto& a : S().sync)
        a = 0;
}
}  // namespace keys

SHORT GetKeyState(int vk) {
    uint8_t v = keys::S().sync[static_cast<size_t>(vk & 0xFF)];
    // Bit 15 is the sign of a SHORT, so a key that is down gives a negative value.
    return static_cast<SHORT>(((v & 1) ? 0x8000 : 0) | ((v & 2) ? 1 : 0));
}

// Reports only whether the key is down; the low bit is always 0.
SHORT GetAsyncKeyState(int vk) {
    return static_cast<SHORT>(keys::IsAsyncDown(vk) ? 0x8000 : 0);
}

// Cursors: standard ones by id, mask cursors by their bits. Handles are never reused.
namespace {
// A nonzero standardId marks a standard cursor, whose size is 0 and whose masks are empty. For a
// mask cursor the id is 0.
struct CursorRecord {
    uintptr_t standardId = 0;
    int hotX = 0, hotY = 0, width = 0, height = 0;
    std::vector<uint8_t> andMask, xorMask;
};
struct Cursors {
    std::mutex mutex;
    std::map<uintptr_t, CursorRecord> records;
    // From standard id to the handle already given out for it, so that loading an id again returns
    // the same handle.
    std::map<uintptr_t, HCURSOR> standard;
    uintptr_t next = 0x200000;
    HCURSOR current = nullptr;
    // The cursor shows while this is 0 or more; one hide from the start makes it -1, and each hide
    // needs its own show.
    int showCount = 0;
    POINT position;
};
Cursors& Cur() {
    // Never destroyed: a cursor may be given back from another object's destructor at the process's end.
    static Cursors& c = *new Cursors;
    return c;
}

// The caller must hold c.mutex, since the counter and the map change here.
HCURSOR NewCursor(Cursors& c, CursorRecord r) {
    uintptr_t h = c.next;
    c.next += 0x10;
    c.records[h] = std::move(r);
    return reinterpret_cast<HCURSOR>(h);
}
}  // namespace

HCURSOR LoadCursorA(HINSTANCE module, const char* name) {
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    // The pointer carries a small number in place of a name. Anything above 0xFFFF would be a real
    // string address and is refused without being read.
    if (module || id == 0 || id > 0xFFFF) return nullptr;
    if (id < 32512 || id > 32650) return nullptr;
    Cursors& c = Cur();
    std::lock_guard<std::mutex> lock(c.mutex);
    auto it = c.standard.find(id);
    if (it != c.standard.end()) return it->second;
    CursorRecord r;
    r.standardId = id;
    HCURSOR h = NewCursor(c, std::move(r));
    c.standard[id] = h;
    return h;
}

HCURSOR CreateCursor(HINSTANCE, int hotX, int hotY, int width, int height, const void* andMask,
                     const void* xorMask) {
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || !andMask || !xorMask) return nullptr;
    // Rows are padded to 16 bits: a width of 17 takes 4 bytes a row. Each mask must supply this
    // many bytes, at most 8192 for 256 by 256; they are copied, so the caller keeps its own
    // buffers.
    size_t bytes = static_cast<size_t>((width + 15) / 16 * 2) * static_cast<size_t>(height);
    CursorRecord r;
    r.hotX = hotX;
    r.hotY = hotY;
    r.width = width;
    r.height = height;
    r.andMask.assign(static_cast<const uint8_t*>(andMask), static_cast<const uint8_t*>(andMask) + bytes);
    r.xorMask.assign(static_cast<const uint8_t*>(xorMask), static_cast<const uint8_t*>(xorMask) + bytes);
    Cursors& c = Cur();
    std::lock_guard<std::mutex> lock(c.mutex);
    return NewCursor(c, std::move(r));
}

BOOL DestroyCursor(HCURSOR cursor) {
    Cursors& c = Cur();
    std::lock_guard<std::mutex> lock(c.mutex);
    auto it = c.records.find(reinterpret_cast<uintptr_t>(cursor));
    // Standard cursors stay for good, because the map of standard ids would otherwise go on
    // handing out an erased handle.
    if (it == c.records.end() || it->second.standardId) return FALSE;
    // The current cursor has to be replaced with SetCursor before it can be destroyed.
    if (c.current == cursor) return FALSE;
    c.records.erase(it);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old;
    {
        Cursors& c = Cur();
        std::lock_guard<std::mutex> lock(c.mutex);
        // An unknown handle changes nothing. Null is accepted and leaves no current cursor.
        if (cursor && !c.records.count(reinterpret_cast<uintptr_t>(cursor))) return c.current;
        old = c.current;
        c.current = cursor;
    }
    // Called without the lock, because a back end may ask cursors::Describe about the new cursor,
    // which takes the same non-recursive mutex.
    if (old != cursor)
        if (DisplayBackend* b = GetDisplayBackend()) b->CursorChanged(cursor);
    return old;
}

HCURSOR GetCursor() {
    Cursors& c = Cur();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.current;
}

int ShowCursor(BOOL show) {
    int count;
    {
        Cursors& c = Cur();
        std::lock_guard<std::mutex> lock(c.mutex);
        c.showCount += show ? 1 : -1;
        count = c.showCount;
    }
    if (DisplayBackend* b = GetDisplayBackend()) b->CursorVisibilityChanged(count >= 0);
    return count;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    Cursors& c = Cur();
    std::lock_guard<std::mutex> lock(c.mutex);
    *point = c.position;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    Cursors& c = Cur();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.position = POINT{x, y};
    return TRUE;
}

namespace cursors {
// For back ends: what a cursor handle stands for.
bool Describe(HCURSOR cursor, uintptr_t& standardId, int& hotX, int& hotY, int& width, int& height,
              std::vector<uint8_t>& andMask, std::vector<uint8_t>& xorMask) {
    // The masks are copied out, so they stay usable after the cursor is destroyed. For an unknown
    // handle the outputs keep their old values.
    Cursors& c = Cur();
    std::lock_guard<std::mutex> lock(c.mutex);
    auto it = c.records.find(reinterpret_cast<uintptr_t>(cursor));
    if (it == c.records.end()) return false;
    standardId = it->second.standardId;
    hotX = it->second.hotX;
    hotY = it->second.hotY;
    width = it->second.width;
    height = it->second.height;
    andMask = it->second.andMask;
    xorMask = it->second.xorMask;
    return true;
}
}  // namespace cursors

}  // namespace os
