// One native menu and the command numbers of its items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/OsTypes.h"
#include "platform/CP_M_ReferenceCounted.h"

class CP_Menu : public CP_M_ReferenceCounted {
public:
    // From the menu resource of that id (none ships: the menu is then empty). Items carrying the
    // sub-menu tag get their sub-menus; with makePopup the items move into a new pop-up menu.
    CP_Menu(uint16_t id, const char* title, bool makePopup, bool hierarchical);
    // Around an existing OS menu: records the item commands.
    CP_Menu(uint16_t id, const char* title, os::HMENU menu, bool hierarchical);
    ~CP_Menu() override = default;

    int CountItems() const;
    // Index from 1; 0 outside.
    int32_t GetCommand(int index) const;
    void GetItemText(int index, char* buffer, int size) const;
    void EnableItem(int index);
    void DisableItem(int index);
    // Enables every item with the command; true when there was one.
    bool EnableCommand(int32_t command);
    void DisableAll();
    // Re-reads the command numbers from the OS menu.
    void RecordCommands();

    os::HMENU GetMenuHandle() const { return menu_; }
    uint16_t GetId() const { return id_; }
    const char* GetTitle() const { return title_; }
    bool IsHierarchical() const { return hierarchical_ != 0; }

private:
    void SetTitle(const char* title);

    os::HMENU menu_ = nullptr;
    uint16_t id_;
    char title_[255] = {};
    uint8_t flag_ = 0;
    uint8_t hierarchical_;
    std::vector<int32_t> commands_;
};

// The sub-menu tag: "[HIERARCHICAL" followed by three characters giving a menu id, searched at the
// first "[" of an item's text. Gives the visible text (before the "[") and the id; false without a tag.
bool ParseHierarchicalTag(const std::string& text, std::string& visible, uint16_t& id);
