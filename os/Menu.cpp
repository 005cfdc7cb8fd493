#include "os/Menu.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace os {

namespace {
struct Item {
    UINT flags = 0;
    uintptr_t id = 0;
    HMENU sub = nullptr;
    std::string text;
};
struct MenuRecord {
    std::vector<Item> items;
};
struct Menus {
    std::recursive_mutex mutex;
    std::map<uintptr_t, MenuRecord> live;
    uintptr_t next = 0x500000;
};
Menus& M() {
    static Menus m;
    return m;
}
using Lock = std::lock_guard<std::recursive_mutex>;

MenuRecord* Find(HMENU menu) {
    auto it = M().live.find(reinterpret_cast<uintptr_t>(menu));
    return it == M().live.end() ? nullptr : &it->second;
}

HMENU Create() {
    Lock lock(M().mutex);
    uintptr_t h = M().next;
    M().next += 0x10;
    M().live[h] = MenuRecord{};
    return reinterpret_cast<HMENU>(h);
}

Item* ItemOf(MenuRecord* m, UINT item, UINT flags) {
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) return item < m->items.size() ? &m->items[item] : nullptr;
    for (Item& i : m->items) {
        if (!(i.flags & MF_POPUP) && i.id == item) return &i;
        if (i.flags & MF_POPUP)
            if (Item* found = ItemOf(Find(i.sub), item, flags)) return found;
    }
    return nullptr;
}

Item MakeItem(UINT flags, uintptr_t idOrSub, const char* text) {
    Item i;
    i.flags = flags & (MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR);
    if (flags & MF_POPUP)
        i.sub = reinterpret_cast<HMENU>(idOrSub);
    else if (!(flags & MF_SEPARATOR))
        i.id = idOrSub;
    if (text && !(flags & MF_SEPARATOR)) i.text = text;
    return i;
}
}  // namespace

HMENU CreateMenu() {
    return Create();
}
HMENU CreatePopupMenu() {
    return Create();
}

BOOL DestroyMenu(HMENU menu) {
    Lock lock(M().mutex);
    MenuRecord* m = Find(menu);
    if (!m) return FALSE;
    std::vector<HMENU> subs;
    for (const Item& i : m->items)
        if (i.flags & MF_POPUP) subs.push_back(i.sub);
    M().live.erase(reinterpret_cast<uintptr_t>(menu));
    for (HMENU s : subs)
        DestroyMenu(s);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    Lock lock(M().mutex);
    return Find(menu) ? TRUE : FALSE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, uintptr_t idOrSub, const char* text) {
    Lock lock(M().mutex);
    MenuRecord* m = Find(menu);
    if (!m) return FALSE;
    if ((flags & MF_POPUP) &&
        (reinterpret_cast<HMENU>(idOrSub) == menu || !Find(reinterpret_cast<HMENU>(idOrSub))))
        return FALSE;
    m->items.push_back(MakeItem(flags, idOrSub, text));
    return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT item, UINT flags, uintptr_t idOrSub, const char* text) {
    Lock lock(M().mutex);
    Item* i = ItemOf(Find(menu), item, flags);
    if (!i) return FALSE;
    *i = MakeItem(flags, idOrSub, text);
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Lock lock(M().mutex);
    MenuRecord* m = Find(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
    const Item& i = m->items[static_cast<size_t>(position)];
    return (i.flags & MF_POPUP) ? i.sub : nullptr;
}

int GetMenuItemCount(HMENU menu) {
    Lock lock(M().mutex);
    MenuRecord* m = Find(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    Lock lock(M().mutex);
    MenuRecord* m = Find(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return 0xFFFFFFFF;
    const Item& i = m->items[static_cast<size_t>(position)];
    if (i.flags & MF_POPUP) return 0xFFFFFFFF;
    return static_cast<UINT>(i.id);
}

int GetMenuStringA(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
    Lock lock(M().mutex);
    Item* i = ItemOf(Find(menu), item, flags);
    if (!i) {
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    if (!buffer || size <= 0) return static_cast<int>(i->text.size());
    int n = static_cast<int>(std::min<size_t>(i->text.size(), static_cast<size_t>(size - 1)));
    std::memcpy(buffer, i->text.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    Lock lock(M().mutex);
    Item* i = ItemOf(Find(menu), item, flags);
    if (!i) return 0xFFFFFFFF;
    UINT old = i->flags & (MF_GRAYED | MF_DISABLED);
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    Lock lock(M().mutex);
    Item* i = ItemOf(Find(menu), item, flags);
    return i ? i->flags : 0xFFFFFFFF;
}

BOOL DrawMenuBar(HWND) {
    return TRUE;
}
HMENU LoadMenuA(HINSTANCE, const char*) {
    return nullptr;
}
HACCEL LoadAcceleratorsA(HINSTANCE, const char*) {
    return nullptr;
}

}  // namespace os
