// Shows a standard cursor for the length of a scope; with restore, the cursor that was current when it
// was built comes back at the end.
#pragma once

#include <cstdint>

#include "os/OsTypes.h"

class CP_Cursor {
public:
    static constexpr uint16_t kArrow = 32512;
    static constexpr uint16_t kWait = 32514;

    CP_Cursor(uint16_t cursorId, bool restore);
    ~CP_Cursor();
    CP_Cursor(const CP_Cursor&) = delete;
    CP_Cursor& operator=(const CP_Cursor&) = delete;

    os::HCURSOR GetHandle() const { return cursor_; }

private:
    os::HCURSOR cursor_;
    os::HCURSOR previous_;
    bool restore_;
};
