// The canvas's module-wide state, kept for the program's life: the memory context that fonts are
// selected into for measuring, the font cache, the current font, the private-font flag and the two text
// buffers (the reduction image and the coverage bitmap that text is rendered into) and the masks of
// texts drawn before.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "image/core/VoTypedImage.h"
#include "os/Gdi.h"
#include "ui/canvas/VoTextMaskCache.h"
#include "ui/canvas/VoTextStyle.h"

namespace vo_canvas {

// The buffers start at this size and grow to the largest working extent asked for, up to the limits.
inline constexpr int32_t kBufferSize = 500;
inline constexpr int32_t kMaxBufferWidth = 16384;
inline constexpr int32_t kMaxBufferHeight = 1024;

struct State {
    os::HDC memoryDC = nullptr;
    std::unique_ptr<VoTypedImageRgbBytes> reduction;
    // The coverage bitmap and an image over its pixels; null until the first anti-aliased text.
    os::HBITMAP coverageBitmap = nullptr;
    os::HDC coverageDC = nullptr;
    std::unique_ptr<VoTypedImageRgbBytes> coverage;
    os::HFONT currentFont = nullptr;
    std::vector<std::pair<VoTextStyle, os::HFONT>> fontCache;
    bool privateFontAdded = false;
    VoTextMaskCache textMasks;
};

State& Get();

// The coverage bitmap (made on first use) and the reduction image at least of the given sizes, within
// the limits; false when they cannot be made.
bool EnsureBuffers(int32_t coverageWidth, int32_t coverageHeight, int32_t reductionWidth,
                   int32_t reductionHeight);

// Resets the state as at start-up (the fonts stay with the platform): for tests.
void ResetForTesting();

}  // namespace vo_canvas

// Module start: the memory context and the reduction buffer.
void CanvasStartUp();
