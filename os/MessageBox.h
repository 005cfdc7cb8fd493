// Message boxes. The presentation back end shows them; headless, an answer scripted by a test (or the
// default button) is returned and the box is logged.
#pragma once

#include <vector>

#include "os/OsTypes.h"

namespace os {

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct MessageBoxButton {
    int id;
    const char* label;
};
// The buttons of the box's type (the low bits of the flags), left to right: the first is the default,
// the last answers Escape.
std::vector<MessageBoxButton> MessageBoxButtons(UINT flags);

// The answer a box gives when the program is being ended (os/Termination.h): No where the box has it
// (nothing more is saved or waited for), else Cancel, else its only or first button.
int EndingAnswer(UINT flags);

// Shows a modal box; returns the ID of the button chosen. Text lines are separated by CR, LF or CR LF.
// Once termination is requested the box is not shown and EndingAnswer is returned.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT flags);

// The presentation back end may take over the showing of boxes. It returns the chosen ID.
using MessageBoxProvider = int (*)(HWND owner, const char* text, const char* caption, UINT flags);
void SetMessageBoxProvider(MessageBoxProvider provider);

}  // namespace os
