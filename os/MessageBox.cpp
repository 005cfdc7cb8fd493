#include "os/MessageBox.h"

#include <cstdio>
#include <string>

#include "os/Termination.h"
#include "os/TestSeams.h"

namespace os {

namespace {
MessageBoxProvider g_provider = nullptr;

int DefaultButton(UINT flags) {
    switch (flags & MB_TYPEMASK) {
        case MB_YESNOCANCEL:
        case MB_YESNO:
            return IDYES;
        case MB_RETRYCANCEL:
            return IDRETRY;
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        default:
            return IDOK;
    }
}
}  // namespace

std::vector<MessageBoxButton> MessageBoxButtons(UINT flags) {
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_YESNOCANCEL:
            return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO:
            return {{IDYES, "Yes"}, {IDNO, "No"}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
        default:
            return {{IDOK, "OK"}};
    }
}

int EndingAnswer(UINT flags) {
    const std::vector<MessageBoxButton> buttons = MessageBoxButtons(flags);
    for (int wanted : {IDNO, IDCANCEL})
        for (const MessageBoxButton& b : buttons)
            if (b.id == wanted) return wanted;
    return buttons.front().id;
}

void SetMessageBoxProvider(MessageBoxProvider provider) {
    g_provider = provider;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT flags) {
    // Nobody may be there to answer once the desktop ends the program: the box is only logged.
    const bool ending = TerminationRequested();
    if (!ending && seams::messageBox) {
        int answer = 0;
        if (seams::messageBox({owner, text ? text : "", caption ? caption : "", flags}, answer))
            return answer;
    }
    if (!text) text = "";
    if (!caption) caption = "";
    if (!ending && g_provider) return g_provider(owner, text, caption, flags);
    std::string shown = text;
    for (char& c : shown)
        if (c == '\r') c = '\n';
    std::fprintf(stderr, "[%s] %s\n", caption, shown.c_str());
    return ending ? EndingAnswer(flags) : DefaultButton(flags);
}

}  // namespace os
