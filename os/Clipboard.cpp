/*
 * Keeps two process-wide stores: memory blocks named by handles, and a clipboard that maps formats
 * to such handles. Emptying, setting and getting data work only between OpenClipboard and
 * CloseClipboard on the thread that opened it. Text set here is passed on to the bridge if there
 * is one, and text read here comes from the bridge first. Clipboard functions call the memory
 * functions while holding the board's mutex, never the other way round, which keeps the lock order
 * fixed.
 */
#include "os/Clipboard.h"

#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace os {

namespace {
// Larger requests are refused rather than risk exhausting memory on a hostile size.
constexpr size_t kMaxBlock = size_t{1} << 30;

struct Block {
    std::vector<uint8_t> bytes;
    int locks = 0;
};

// Handles are map keys, not addresses: the first is 0x400000, the next 0x400010. They are not
// reused after a free, so a stale handle is simply not found.
struct Memory {
    std::mutex mutex;
    std::map<uintptr_t, Block> blocks;
    uintptr_t next = 0x400000;
};
Memory& Mem() {
    static Memory m;
    return m;
}

// The mutex is recursive, and it is held while the bridge is called, so a bridge that calls a
// clipboard function on the same thread does not deadlock.
struct Board {
    std::recursive_mutex mutex;
    bool open = false;
    std::thread::id opener;
    std::map<UINT, HGLOBAL> data;
    ClipboardBridge* bridge = nullptr;
};
Board& B() {
    static Board b;
    return b;
}

// The caller must hold b.mutex.
bool OpenedByCaller(Board& b) {
    return b.open && b.opener == std::this_thread::get_id();
}

void FreeAll(Board& b) {
    for (auto& [format, block] : b.data)
        GlobalFree(block);
    b.data.clear();
}

// The extra byte is the terminating NUL; it is never written here because GlobalAlloc fills blocks
// with zeros.
HGLOBAL BlockFromText(const std::string& text) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    if (!h) return nullptr;
    std::memcpy(GlobalLock(h), text.data(), text.size());
    GlobalUnlock(h);
    return h;
}
}  // namespace

// The flags are ignored: every block is zero-filled and reached through GlobalLock. A request for
// zero bytes gives a live handle whose size is 0, which SetClipboardData refuses.
HGLOBAL GlobalAlloc(UINT, size_t bytes) {
    if (bytes > kMaxBlock) return nullptr;
    Memory& m = Mem();
    std::lock_guard<std::mutex> lock(m.mutex);
    try {
        Block b;
        b.bytes.assign(bytes ? bytes : 1, 0);
        if (!bytes) b.bytes.clear();
        uintptr_t h = m.next;
        m.next += 0x10;
        m.blocks[h] = std::move(b);
        return reinterpret_cast<HGLOBAL>(h);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The address stays valid after the mutex is released because a block's bytes are not resized once
// allocated. It ends with GlobalFree, which does not look at the lock count.
void* GlobalLock(HGLOBAL block) {
    Memory& m = Mem();
    std::lock_guard<std::mutex> lock(m.mutex);
    auto it = m.blocks.find(reinterpret_cast<uintptr_t>(block));
    if (it == m.blocks.end()) return nullptr;
    ++it->second.locks;
    // A zero-sized block still has an address while locked.
    static uint8_t empty = 0;
    return it->second.bytes.empty() ? &empty : it->second.bytes.data();
}

// TRUE means that locks remain. After two locks the first unlock gives TRUE and the second FALSE,
// so FALSE does not by itself signal an error.
BOOL GlobalUnlock(HGLOBAL block) {
    Memory& m = Mem();
    std::lock_guard<std::mutex> lock(m.mutex);
    auto it = m.blocks.find(reinterpret_cast<uintptr_t>(block));
    if (it == m.blocks.end() || it->second.locks == 0) return FALSE;
    return --it->second.locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL block) {
    Memory& m = Mem();
    std::lock_guard<std::mutex> lock(m.mutex);
    auto it = m.blocks.find(reinterpret_cast<uintptr_t>(block));
    return it == m.blocks.end() ? 0 : it->second.bytes.size();
}

HGLOBAL GlobalFree(HGLOBAL block) {
    Memory& m = Mem();
    std::lock_guard<std::mutex> lock(m.mutex);
    return m.blocks.erase(reinterpret_cast<uintptr_t>(block)) ? nullptr : block;
}

// A second open is refused even on the thread that already has the clipboard open.
BOOL OpenClipboard(HWND) {
    Board& b = B();
    std::lock_guard<std::recursive_mutex> lock(b.mutex);
    if (b.open) return FALSE;
    b.open = true;
    b.opener = std::this_thread::get_id();
    return TRUE;
}

BOOL CloseClipboard() {
    Board& b = B();
    std::lock_guard<std::recursive_mutex> lock(b.mutex);
    if (!OpenedByCaller(b)) return FALSE;
    b.open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    Board& b = B();
    std::lock_guard<std::recursive_mutex> lock(b.mutex);
    if (!OpenedByCaller(b)) return FALSE;
    FreeAll(b);
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE block) {
    Board& b = B();
    std::lock_guard<std::recursive_mutex> lock(b.mutex);
    // On this failure the board has not taken the block, and it remains the caller's to free.
    if (!OpenedByCaller(b) || !block || GlobalSize(block) == 0) return nullptr;
    auto it = b.data.find(format);
    // Setting the same handle again must not free it, or the map would hold a dead block.
    if (it != b.data.end() && it->second != block) GlobalFree(it->second);
    b.data[format] = block;
    if (format == CF_TEXT && b.bridge) {
        size_t size = GlobalSize(block);
        const char* text = static_cast<const char*>(GlobalLock(block));
        // The length stops at the first NUL or at the end of the block, so text without a
        // terminator is not read past its end.
        b.bridge->PutText(text, strnlen(text, size));
        GlobalUnlock(block);
    }
    return block;
}

// Each successful read from the bridge replaces the stored CF_TEXT block and frees the old one, so
// a text handle from an earlier call is dead afterwards. If the bridge has no text or the
// allocation fails, the stored block is returned.
HANDLE GetClipboardData(UINT format) {
    Board& b = B();
    std::lock_guard<std::recursive_mutex> lock(b.mutex);
    if (!OpenedByCaller(b)) return nullptr;
    // The desktop's text is the current one: another program may have copied since we did.
    if (format == CF_TEXT && b.bridge) {
        std::string text;
        if (b.bridge->GetText(text))
            if (HGLOBAL h = BlockFromText(text)) {
                auto old = b.data.find(format);
                if (old != b.data.end()) GlobalFree(old->second);
                b.data[format] = h;
                return h;
            }
    }
    auto it = b.data.find(format);
    return it != b.data.end() ? it->second : nullptr;
}

// Works without opening the clipboard.
BOOL IsClipboardFormatAvailable(UINT format) {
    Board& b = B();
    std::lock_guard<std::recursive_mutex> lock(b.mutex);
    if (b.data.count(format)) return TRUE;
    return format == CF_TEXT && b.bridge && b.bridge->HasText() ? TRUE : FALSE;
}

void SetClipboardBridge(ClipboardBridge* bridge) {
    Board& b = B();
    std::lock_guard<std::recursive_mutex> lock(b.mutex);
    b.bridge = bridge;
}


}  // namespace os
