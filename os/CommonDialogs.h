// Common dialogs: the colour chooser (and, with the display issue, file dialogs). Headless they answer
// from a script (os/testing_dialogs.h), else a display back end's provider shows them; without either
// the dialog is cancelled.
#pragma once

#include "os/OsTypes.h"

namespace os {

using LPCCHOOKPROC = uintptr_t (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_ENABLEHOOK = 0x00000010;
inline constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLORA {
    DWORD lStructSize = sizeof(CHOOSECOLORA);
    HWND hwndOwner = nullptr;
    HWND hInstance = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;  // 16 entries
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr;
    const char* lpTemplateName = nullptr;
};

// TRUE with rgbResult set when the user chose a colour.
BOOL ChooseColorA(CHOOSECOLORA* choose);

// A display back end's colour chooser: answers whether a colour was chosen.
using ColorDialogProvider = bool (*)(HWND owner, COLORREF initial, COLORREF& chosen);
void SetColorDialogProvider(ColorDialogProvider provider);

}  // namespace os
