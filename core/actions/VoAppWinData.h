// Hands a window read from an interface file over to be shown, with a flag byte. The window is held as
// the counted object the interface file gave.
#pragma once

#include <cstdint>

#include "core/actions/VoActionData.h"
#include "core/streaming/VoStreamable.h"
#include "platform/VoSmartPtr.h"

class VoAppWinData : public VoActionData {
public:
    // Adds a reference to the window (may be null).
    VoAppWinData(VoStreamable* window, uint8_t flag, bool update = true) : VoActionData(update), flag_(flag) {
        window_ = window;
    }
    virtual VoStreamable* GetWindow() const { return window_.Get(); }
    virtual uint8_t GetFlag() const { return flag_; }

private:
    VoSmartPtr<VoStreamable> window_;
    uint8_t flag_;
};
