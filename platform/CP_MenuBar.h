// The native menu bar: the menus built from the menu-bar resource, served to the command chain's
// enabling protocol. The program ships no menu resources, so the bar is built empty.
#pragma once

#include <cstdint>
#include <vector>

#include "os/OsTypes.h"
#include "platform/CP_Menu.h"

class CP_MenuBar {
public:
    // Becomes the process-wide menu bar.
    CP_MenuBar();
    CP_MenuBar(const CP_MenuBar&) = delete;
    CP_MenuBar& operator=(const CP_MenuBar&) = delete;
    virtual ~CP_MenuBar();

    void Build(int16_t barId);
    // Holds a reference; appends to the bar's OS menu as a pop-up (AppendBarMenu) or only lists it.
    void AppendBarMenu(CP_Menu* menu);
    void AddBarMenu(CP_Menu* menu);
    // The item count of the bar's OS menu.
    int CountMenus() const;
    // The number of menus held (bar menus and sub-menus).
    int GetMenuListCount() const { return static_cast<int>(menus_.size()); }
    // Index from 1; null outside.
    CP_Menu* GetMenuAt(int index) const;
    // The first menu that has the command enables it.
    void EnableCommand(int32_t command);
    // Every menu but 128, 501 and 502.
    void DisableAllMenus();
    void Redraw();
    void SetWindow(os::HWND window) { window_ = window; }

    static CP_MenuBar* Get();
    static os::HMENU GetBarMenuHandle();
    // Gives the items of `menu` that carry the sub-menu tag their visible text and a sub-menu, which is
    // appended to the bar (append) or only listed.
    static void ExamineSubMenus(CP_Menu* menu, bool append);

private:
    bool Holds(CP_Menu* menu) const;

    std::vector<CP_Menu*> menus_;
    os::HWND window_ = nullptr;
    os::HACCEL accelerators_ = nullptr;
};
