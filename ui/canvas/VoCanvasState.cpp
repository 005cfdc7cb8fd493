/*
 * Holds the one State that text drawing shares and sizes its two working images. The start-up hook
 * makes the memory context and a 500 by 500 reduction image, while the coverage bitmap waits for
 * the first EnsureBuffers call. A later call replaces a buffer only when it is too small, so
 * pointers to the buffers must be fetched again after each call.
 */
#include "ui/canvas/VoCanvasState.h"

#include <algorithm>
#include <new>

#include "core/init/ModuleInit.h"
#include "image/core/VoDibSection.h"
#include "os/GdiBitmaps.h"

namespace vo_canvas {

namespace {
void StartStop(bool start) {
    if (start) CanvasStartUp();
}
const ModuleInit::AddToMain kStart(&StartStop);
}  // namespace

State& Get() {
    static State state;
    return state;
}

// Sizes are clamped first, so true does not promise the full request: a width of 20000 is cut to
// 16384, and the caller must keep within the buffer's real size.
bool EnsureBuffers(int32_t coverageWidth, int32_t coverageHeight, int32_t reductionWidth,
                   int32_t reductionHeight) {
    State& s = Get();
    const int32_t w = std::clamp(coverageWidth, kBufferSize, kMaxBufferWidth);
    const int32_t h = std::clamp(coverageHeight, kBufferSize, kMaxBufferHeight);
    const int32_t w2 = std::clamp(reductionWidth, kBufferSize, kMaxBufferWidth);
    const int32_t h2 = std::clamp(reductionHeight, kBufferSize, kMaxBufferHeight);
    try {
        if (!s.reduction || s.reduction->GetWidth() < w2 || s.reduction->GetHeight() < h2) {
            // Taking the larger of old and new in each direction keeps one from shrinking while
            // the other grows: 2000 by 500 asked for 600 by 900 becomes 2000 by 900. The old
            // pixels are not carried over.
            const int32_t rw = std::max(w2, s.reduction ? s.reduction->GetWidth() : 0);
            const int32_t rh = std::max(h2, s.reduction ? s.reduction->GetHeight() : 0);
            s.reduction = std::make_unique<VoTypedImageRgbBytes>(rw, rh);
        }
        if (!s.coverage || s.coverage->GetWidth() < w || s.coverage->GetHeight() < h) {
            const int32_t cw = std::max(w, s.coverage ? s.coverage->GetWidth() : 0);
            const int32_t ch = std::max(h, s.coverage ? s.coverage->GetHeight() : 0);
            os::HBITMAP bitmap = nullptr;
            os::HDC dc = nullptr;
            // The text layer draws into the bitmap; our image reads the same rows.
            void* bits = CreateDibSection(cw, ch, 24, &bitmap, &dc, nullptr);
            if (!bits) return false;
            auto image = std::make_unique<VoTypedImageRgbBytes>(
                cw, ch, static_cast<int32_t>(VoImage::DefaultRowBytes(cw, 24)), static_cast<uint8_t*>(bits));
            // The old pair goes only once the new bitmap and image both exist, so a failure above
            // leaves it usable. The image goes first because it points into the bitmap's pixels.
            s.coverage.reset();
            if (s.coverageBitmap) DestroyDibSection(s.coverageBitmap, s.coverageDC);
            s.coverage = std::move(image);
            s.coverageBitmap = bitmap;
            s.coverageDC = dc;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void ResetForTesting() {
    State& s = Get();
    s.coverage.reset();
    if (s.coverageBitmap) DestroyDibSection(s.coverageBitmap, s.coverageDC);
    // Masks go together with the fonts because their keys contain font handles.
    s.fontCache.clear();
    s.textMasks.Clear();
    s.currentFont = nullptr;
    s.privateFontAdded = false;
    s.reduction = std::make_unique<VoTypedImageRgbBytes>(kBufferSize, kBufferSize);
}

}  // namespace vo_canvas

void CanvasStartUp() {
    vo_canvas::State& s = vo_canvas::Get();
    if (!s.memoryDC) {
        os::HDC screen = os::GetDC(nullptr);
        s.memoryDC = os::CreateCompatibleDC(screen);
        os::ReleaseDC(nullptr, screen);
    }
    if (!s.reduction)
        s.reduction = std::make_unique<VoTypedImageRgbBytes>(vo_canvas::kBufferSize, vo_canvas::kBufferSize);
}
