// Hands a window read from an interface file over to be shown, with a flag byte. The window is held as
// the counted object the interface file gave.
#pragma once

#include <cstdint>

#include "core/actions/VoActionData.h"
#include "core/streaming/VoStreamable.h"
#include "platform/VoSmartPtr.h"

class VoAppWinData : public VoActionData {
public:
    // Add a reference to the window (may be null); the flag is 0 in the first form.
    explicit VoAppWinData(VoStreamable* window = nullptr, bool update = true) : VoActionData(update) {
        window_ = window;
    }
    VoAppWinData(VoStreamable* window, uint8_t flag, bool update) : VoActionData(update), flag_(flag) {
        window_ = window;
    }
    // Adds the new reference before releasing the old one, so the window it holds stays alive.
    virtual void SetWindow(VoStreamable* window) { window_ = window; }
    virtual VoSmartPtr<VoStreamable> GetWindow() const { return window_; }
    virtual uint8_t GetFlag() const { return flag_; }

private:
    VoSmartPtr<VoStreamable> window_;
    uint8_t flag_ = 0;
};
