/*
 * Copies a message field by field in both directions; `what` is filled from the message number but
 * not read back, so changing it leaves the outgoing message alone.
 */
#include "platform/CP_Event.h"

void CP_Event::FromMessage(const os::MSG& msg) {
    what = msg.message;
    message = msg.message;
    when = msg.time;
    window = msg.hwnd;
    where = CP_Point(static_cast<int16_t>(msg.pt.x), static_cast<int16_t>(msg.pt.y));
    wParam = msg.wParam;
    lParam = msg.lParam;
}

void CP_Event::ToMessage(os::MSG& msg) const {
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = when;
    msg.pt.x = where.h;
    msg.pt.y = where.v;
}
