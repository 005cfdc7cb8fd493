/*
 * Shows message boxes captioned with the application name and reduces the button pressed to a
 * small code. Both functions call the desktop's ActivateWindowBelowForeground before and after the
 * box, a step that is skipped while no desktop exists.
 */
#include "platform/CP_Alerts.h"

#include <string>

#include "os/MessageBox.h"
#include "os/Window.h"
#include "platform/CP_Cursor.h"
#include "platform/CP_Desktop.h"
#include "platform/CP_Utilities.h"

namespace {
void ActivateBelowForeground() {
    if (CP_Desktop* d = CP_Desktop::Get()) d->ActivateWindowBelowForeground();
}
}  // namespace

int32_t AskYesNoCancel(const char* text) {
    CP_Cursor arrow(CP_Cursor::kArrow, true);
    ActivateBelowForeground();
    // A null text leaves the string list item alone as the message.
    std::string message = LoadStringListItem(256, 3) + (text ? text : "");
    std::string caption = GetApplicationName();
    int answer = os::MessageBoxA(os::GetDesktopWindow(), message.c_str(), caption.c_str(),
                                 os::MB_YESNOCANCEL | os::MB_ICONQUESTION);
    ActivateBelowForeground();
    if (answer == os::IDYES) return 1;
    if (answer == os::IDNO) return 2;
    return 3;
}

int32_t ShowAlert(const char* text, os::UINT flags) {
    ActivateBelowForeground();
    std::string caption = GetApplicationName();
    int answer = os::MessageBoxA(nullptr, text ? text : "", caption.c_str(), flags);
    ActivateBelowForeground();
    // Only Cancel is told apart: with flags that offer Yes and No, both give 1.
    return answer == os::IDCANCEL ? 2 : 1;
}
