// One platform message as the event loop passes it on.
#pragma once

#include <cstdint>

#include "os/MessageQueue.h"
#include "platform/CP_Point.h"

class CP_Event {
public:
    CP_Event() = default;
    explicit CP_Event(const os::MSG& msg) { FromMessage(msg); }
    virtual ~CP_Event() = default;

    void FromMessage(const os::MSG& msg);
    // Copies every field back; the message number comes from `message`, the position x = h, y = v.
    void ToMessage(os::MSG& msg) const;

    uint32_t what = 0;
    uint32_t message = 0;
    uint32_t when = 0;
    os::HWND window = nullptr;
    CP_Point where;
    os::WPARAM wParam = 0;
    os::LPARAM lParam = 0;
};
