/*
 * Builds the bar from resources and keeps a counted list of its menus and their sub-menus, which
 * UpdateMenus walks to disable and enable items. The bar object and its OS menu are process-wide;
 * constructing a bar makes it current and hooks UpdateMenus into CP_BaseException. Tagged items
 * are resolved by ExamineSubMenus, which CP_Menu's resource constructor also calls, so the two
 * classes recurse into each other.
 */
#include "platform/CP_MenuBar.h"

#include <algorithm>
#include <cstring>

#include "os/Menu.h"
#include "os/Resources.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_M_Commander.h"
#include "platform/CP_Platform.h"

namespace {
CP_MenuBar* g_bar = nullptr;
os::HMENU g_barMenu = nullptr;

bool IsExempt(uint16_t id) {
    return id == 128 || id == 501 || id == 502;
}
}  // namespace

CP_MenuBar::CP_MenuBar() {
    g_bar = this;
    CP_BaseException::SetMenuUpdateHook(&CP_M_Commander::UpdateMenus);
}

CP_MenuBar::~CP_MenuBar() {
    for (CP_Menu* m : menus_)
        m->Release();
    menus_.clear();
    // Only the current bar may clear the shared state, or destroying an older one would unhook its
    // successor.
    if (g_bar == this) {
        g_bar = nullptr;
        CP_BaseException::SetMenuUpdateHook(nullptr);
        if (g_barMenu) os::DestroyMenu(g_barMenu);
        g_barMenu = nullptr;
    }
}

CP_MenuBar* CP_MenuBar::Get() {
    return g_bar;
}
os::HMENU CP_MenuBar::GetBarMenuHandle() {
    return g_barMenu;
}

bool CP_MenuBar::Holds(CP_Menu* menu) const {
    return std::find(menus_.begin(), menus_.end(), menu) != menus_.end();
}

void CP_MenuBar::Build(int16_t barId) {
    // Menu ids of the top-level positions, from the "CPMB" table: entry 0 is the count.
    std::vector<int16_t> ids;
    if (os::HRSRC res = os::FindResourceA(nullptr, os::MAKEINTRESOURCEA(barId), "CPMB")) {
        os::DWORD size = os::SizeofResource(nullptr, res);
        if (const auto* data =
                static_cast<const uint8_t*>(os::LockResource(os::LoadResource(nullptr, res)))) {
            // Entries are two bytes wide and an odd last byte is dropped: 7 bytes give 3 entries.
            size_t entries = size / 2;
            for (size_t i = 0; i < entries; ++i) {
                int16_t v;
                std::memcpy(&v, data + 2 * i, 2);
                ids.push_back(v);
            }
        }
    }
    if (!CP_Platform::IsStarted()) return;
    os::HMENU bar = os::LoadMenuA(nullptr, os::MAKEINTRESOURCEA(barId));
    if (bar) {
        if (g_barMenu) os::DestroyMenu(g_barMenu);
        g_barMenu = bar;
        int count = os::GetMenuItemCount(bar);
        int listed = ids.empty() ? 0 : std::max<int>(0, ids[0]);
        for (int i = 0; i < count; ++i) {
            char title[257] = {};
            os::GetMenuStringA(bar, static_cast<os::UINT>(i), title, sizeof(title), os::MF_BYPOSITION);
            // Entry 0 is the count, so position i takes entry i + 1. A table of 2, 10, 20 on a bar
            // of three items gives ids 10, 20 and 0; a short table also yields 0.
            uint16_t id = (i < listed && static_cast<size_t>(i + 1) < ids.size())
                              ? static_cast<uint16_t>(ids[i + 1])
                              : 0;
            auto* menu = new CP_Menu(id, title, os::GetSubMenu(bar, i), false);
            // No AddRef here: the list takes over the reference the new menu was created with.
            if (!Holds(menu)) menus_.push_back(menu);
            ExamineSubMenus(menu, false);
        }
    }
    accelerators_ = os::LoadAcceleratorsA(nullptr, os::MAKEINTRESOURCEA(barId));
}

void CP_MenuBar::ExamineSubMenus(CP_Menu* menu, bool append) {
    CP_MenuBar* bar = g_bar;
    int count = menu->CountItems();
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        os::GetMenuStringA(menu->GetMenuHandle(), static_cast<os::UINT>(i), text, sizeof(text),
                           os::MF_BYPOSITION);
        std::string visible;
        uint16_t id;
        if (!ParseHierarchicalTag(text, visible, id)) continue;
        // The constructor examines the new menu's own items before returning, so nested tags are
        // resolved first. Menus must not name each other in a circle, or this would not end.
        auto* sub = new CP_Menu(id, visible.c_str(), false, true);
        if (!sub->GetMenuHandle()) {
            // The named menu does not exist: the item keeps only its visible text.
            sub->Release();
            os::ModifyMenuA(menu->GetMenuHandle(), static_cast<os::UINT>(i),
                            os::MF_BYPOSITION | os::MF_STRING, os::GetMenuItemID(menu->GetMenuHandle(), i),
                            visible.c_str());
            continue;
        }
        // With MF_POPUP the id argument carries the sub-menu's handle, hence the cast.
        os::ModifyMenuA(menu->GetMenuHandle(), static_cast<os::UINT>(i), os::MF_BYPOSITION | os::MF_POPUP,
                        reinterpret_cast<uintptr_t>(sub->GetMenuHandle()), visible.c_str());
        if (bar) {
            if (append)
                bar->AppendBarMenu(sub);
            else
                bar->AddBarMenu(sub);
        }
        // Drops the creator's reference. A listed sub-menu lives on through the bar's; without a
        // bar the object goes, but its OS menu stays attached to the item because CP_Menu's
        // destructor does not destroy the handle.
        sub->Release();
    }
    // Items that now open a sub-menu no longer report their old command number, so the copy is
    // renewed.
    menu->RecordCommands();
}

void CP_MenuBar::AppendBarMenu(CP_Menu* menu) {
    if (!menu) return;
    // The reference is taken only on first listing, to match the single Release in the destructor.
    // The OS item below is appended either way.
    if (!Holds(menu)) {
        menu->AddRef();
        menus_.push_back(menu);
    }
    if (!g_barMenu) g_barMenu = os::CreateMenu();
    os::AppendMenuA(g_barMenu, os::MF_POPUP, reinterpret_cast<uintptr_t>(menu->GetMenuHandle()),
                    menu->GetTitle());
    Redraw();
}

void CP_MenuBar::AddBarMenu(CP_Menu* menu) {
    if (!menu || Holds(menu)) return;
    menu->AddRef();
    menus_.push_back(menu);
}

int CP_MenuBar::CountMenus() const {
    int n = g_barMenu ? os::GetMenuItemCount(g_barMenu) : 0;
    return n < 0 ? 0 : n;
}

CP_Menu* CP_MenuBar::GetMenuAt(int index) const {
    if (index < 1 || static_cast<size_t>(index) > menus_.size()) return nullptr;
    return menus_[static_cast<size_t>(index - 1)];
}

void CP_MenuBar::EnableCommand(int32_t command) {
    // Stops at the first menu in list order that has the command; the same command in later menus
    // is left as it was.
    for (CP_Menu* m : menus_)
        if (m->EnableCommand(command)) return;
}

void CP_MenuBar::DisableAllMenus() {
    for (CP_Menu* m : menus_)
        if (!IsExempt(m->GetId())) m->DisableAll();
}

void CP_MenuBar::Redraw() {
    // Windows does not show changes to a bar until it is redrawn. Without a window set this does
    // nothing.
    if (window_) os::DrawMenuBar(window_);
}
