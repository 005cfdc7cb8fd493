/*
 * Saves the current cursor before showing the requested one, so the destructor can bring it back
 * when asked.
 */
#include "platform/CP_Cursor.h"

#include "os/Input.h"

CP_Cursor::CP_Cursor(uint16_t cursorId, bool restore)
    : cursor_(os::LoadCursorA(nullptr, reinterpret_cast<const char*>(static_cast<uintptr_t>(cursorId)))),
      previous_(os::GetCursor()),
      restore_(restore) {
    os::SetCursor(cursor_);
}

CP_Cursor::~CP_Cursor() {
    if (restore_) os::SetCursor(previous_);
}
