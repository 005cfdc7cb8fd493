// Internal: key and button state. The synchronous state follows the messages as they are taken from the
// queue (GetKeyState), the asynchronous state follows input as it arrives (GetAsyncKeyState).
#pragma once

#include "os/MessageQueue.h"

namespace os::keys {

void SetAsync(int virtualKey, bool down);
bool IsAsyncDown(int virtualKey);
// Updates the synchronous state from a key or button message being taken from the queue.
void ApplyMessage(const MSG& msg);
bool IsDown(int virtualKey);
// Clears both states (tests).
void Reset();

}  // namespace os::keys
