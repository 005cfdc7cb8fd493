/*
 * Remembers the newest dispatcher and feeds events back through the normal Windows message path.
 */
#include "platform/CP_M_EventDispatcher.h"

namespace {
CP_M_EventDispatcher* g_current = nullptr;
}

CP_M_EventDispatcher::CP_M_EventDispatcher() {
    g_current = this;
}

CP_M_EventDispatcher::~CP_M_EventDispatcher() {
    // A newer dispatcher may have taken over; its registration must stay.
    if (g_current == this) g_current = nullptr;
}

void CP_M_EventDispatcher::DispatchEvent(CP_Event& event) {
    os::MSG msg;
    event.ToMessage(msg);
    os::TranslateMessage(&msg);
    os::DispatchMessageA(&msg);
}

CP_M_EventDispatcher* CP_M_EventDispatcher::GetCurrent() {
    return g_current;
}
