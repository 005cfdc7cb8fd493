/*
 * Wraps an OS menu handle and keeps a copy of its items' command numbers, which lookups and
 * EnableCommand use instead of asking the OS. The copy must be renewed with RecordCommands
 * whenever the items change. Indexes count from 1 here, while the OS counts positions from 0.
 */
#include "platform/CP_Menu.h"

#include <cstring>

#include "os/Menu.h"
#include "os/Resources.h"
#include "platform/CP_MenuBar.h"

// For "Edit[HIERARCHICAL012" the bracket is at 4 and the digits start at 17, giving "Edit" and id
// 12. Fewer than three decimal digits fail, text after them is ignored, and on failure both
// outputs stay untouched.
bool ParseHierarchicalTag(const std::string& text, std::string& visible, uint16_t& id) {
    static const char kTag[] = "[HIERARCHICAL";
    size_t open = text.find('[');
    if (open == std::string::npos || text.compare(open, sizeof(kTag) - 1, kTag) != 0) return false;
    size_t digits = open + sizeof(kTag) - 1;
    if (text.size() < digits + 3) return false;
    int value = 0;
    for (size_t i = digits; i < digits + 3; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    visible = text.substr(0, open);
    id = static_cast<uint16_t>(value);
    return true;
}

CP_Menu::CP_Menu(uint16_t id, const char* title, bool makePopup, bool hierarchical)
    : id_(id), hierarchical_(hierarchical ? 1 : 0) {
    SetTitle(title);
    menu_ = os::LoadMenuA(nullptr, os::MAKEINTRESOURCEA(id));
    RecordCommands();
    // Tagged items get their sub-menus here, which can construct further CP_Menu objects and so
    // resolve nested tags.
    if (menu_) CP_MenuBar::ExamineSubMenus(this, true);
    if (makePopup && menu_) {
        os::HMENU popup = os::CreatePopupMenu();
        for (int i = 0; i < CountItems(); ++i) {
            char text[256];
            os::GetMenuStringA(menu_, static_cast<os::UINT>(i), text, sizeof(text), os::MF_BYPOSITION);
            os::AppendMenuA(popup, os::MF_STRING, os::GetMenuItemID(menu_, i), text);
        }
        os::DestroyMenu(menu_);
        menu_ = popup;
        // The handle has changed, so the numbers are read again from the new menu.
        RecordCommands();
    }
}

CP_Menu::CP_Menu(uint16_t id, const char* title, os::HMENU menu, bool hierarchical)
    : menu_(menu), id_(id), hierarchical_(hierarchical ? 1 : 0) {
    SetTitle(title);
    RecordCommands();
}

void CP_Menu::SetTitle(const char* title) {
    if (!title) return;
    // Copies at most 254 characters; strncpy adds no terminator to a longer title, so the next
    // line sets it.
    std::strncpy(title_, title, sizeof(title_) - 1);
    title_[sizeof(title_) - 1] = 0;
}

void CP_Menu::RecordCommands() {
    commands_.clear();
    int count = CountItems();
    for (int i = 0; i < count; ++i)
        commands_.push_back(static_cast<int32_t>(os::GetMenuItemID(menu_, i)));
}

int CP_Menu::CountItems() const {
    int n = menu_ ? os::GetMenuItemCount(menu_) : 0;
    // GetMenuItemCount returns -1 on failure, which becomes 0 so that loops over the items do not
    // run.
    return n < 0 ? 0 : n;
}

int32_t CP_Menu::GetCommand(int index) const {
    // Answers 0 outside the range, the same value UpdateMenus skips as no command.
    if (index < 1 || static_cast<size_t>(index) > commands_.size()) return 0;
    return commands_[static_cast<size_t>(index - 1)];
}

void CP_Menu::GetItemText(int index, char* buffer, int size) const {
    os::GetMenuStringA(menu_, static_cast<os::UINT>(index - 1), buffer, size, os::MF_BYPOSITION);
}

void CP_Menu::EnableItem(int index) {
    os::EnableMenuItem(menu_, static_cast<os::UINT>(index - 1), os::MF_BYPOSITION | os::MF_ENABLED);
}

void CP_Menu::DisableItem(int index) {
    os::EnableMenuItem(menu_, static_cast<os::UINT>(index - 1),
                       os::MF_BYPOSITION | os::MF_DISABLED | os::MF_GRAYED);
}

bool CP_Menu::EnableCommand(int32_t command) {
    bool found = false;
    for (size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i] == command) {
            // Slot 0 of the vector is item 1. The loop goes on after a match because several items
            // may share a command.
            EnableItem(static_cast<int>(i + 1));
            found = true;
        }
    return found;
}

void CP_Menu::DisableAll() {
    int count = CountItems();
    for (int i = 1; i <= count; ++i)
        DisableItem(i);
}
