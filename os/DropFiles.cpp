/*
 * Keeps the lists of dropped files behind HDROP handles. CreateDropHandle stores the paths and the
 * point, the query functions look them up by handle, and DragFinish must be called to release
 * them. One mutex guards the table, and an unknown handle yields 0 or FALSE.
 */
#include "os/DropFiles.h"

#include <cstring>
#include <map>
#include <mutex>

#include "os/Window.h"

namespace os {

namespace {
struct Drop {
    std::vector<std::string> paths;
    POINT point;
};
struct Drops {
    std::mutex mutex;
    std::map<uintptr_t, Drop> live;
    uintptr_t next = 0x300000;
};
Drops& D() {
    static Drops d;
    return d;
}
}  // namespace

HDROP CreateDropHandle(const std::vector<std::string>& paths, POINT point) {
    Drops& d = D();
    std::lock_guard<std::mutex> lock(d.mutex);
    // Handles are plain keys, not pointers: 0x300000, then 0x300010 and so on.
    uintptr_t h = d.next;
    d.next += 0x10;
    d.live[h] = Drop{paths, point};
    return reinterpret_cast<HDROP>(h);
}

UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size) {
    Drops& d = D();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto it = d.live.find(reinterpret_cast<uintptr_t>(drop));
    if (it == d.live.end()) return 0;
    const auto& paths = it->second.paths;
    // This index asks for the number of files.
    if (index == 0xFFFFFFFFu) return static_cast<UINT>(paths.size());
    if (index >= paths.size()) return 0;
    const std::string& p = paths[index];
    if (!buffer) return static_cast<UINT>(p.size());
    if (size == 0) return 0;
    // Leaves room for the terminator: "abcdef" with size 5 copies "abcd" and returns 4.
    size_t n = std::min<size_t>(p.size(), size - 1);
    std::memcpy(buffer, p.data(), n);
    buffer[n] = 0;
    return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
    Drops& d = D();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto it = d.live.find(reinterpret_cast<uintptr_t>(drop));
    if (it == d.live.end() || !point) return FALSE;
    *point = it->second.point;
    return TRUE;
}

void DragFinish(HDROP drop) {
    Drops& d = D();
    std::lock_guard<std::mutex> lock(d.mutex);
    // Finishing an unknown handle does nothing.
    d.live.erase(reinterpret_cast<uintptr_t>(drop));
}

void DragAcceptFiles(HWND window, BOOL accept) {
    LONG_PTR ex = GetWindowLongA(window, GWL_EXSTYLE);
    SetWindowLongA(window, GWL_EXSTYLE,
                   accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES)));
}

}  // namespace os
