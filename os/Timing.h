// The millisecond tick count (monotonic; tests may freeze and advance it) and sleeping.
#pragma once

#include "os/OsTypes.h"

namespace os {

DWORD GetTickCount();
uint64_t GetTickCount64();
void Sleep(DWORD milliseconds);
UINT GetDoubleClickTime();

}  // namespace os
