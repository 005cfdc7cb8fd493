// Menus as an in-memory model: items with command ids, texts, sub-menus and enabled state. Nothing is
// drawn; the program ships no menu or accelerator resources, so loading them finds nothing.
#pragma once

#include "os/OsTypes.h"

namespace os {

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its sub-menus.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// With MF_POPUP, idOrSubMenu is the sub-menu handle.
BOOL AppendMenuA(HMENU menu, UINT flags, uintptr_t idOrSubMenu, const char* text);
BOOL ModifyMenuA(HMENU menu, UINT item, UINT flags, uintptr_t idOrSubMenu, const char* text);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// 0 for a separator, 0xFFFFFFFF for a sub-menu item or a missing position.
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuStringA(HMENU menu, UINT item, char* buffer, int size, UINT flags);
// Returns the previous state (MF_GRAYED | MF_DISABLED bits), or 0xFFFFFFFF when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
BOOL DrawMenuBar(HWND window);
HMENU LoadMenuA(HINSTANCE module, const char* name);
HACCEL LoadAcceleratorsA(HINSTANCE module, const char* name);

}  // namespace os
