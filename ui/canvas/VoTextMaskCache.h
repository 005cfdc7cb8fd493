// The coverage masks of texts drawn before, by font, style, text and smoothing: a panel's labels are
// drawn again each time it is shown, and rendering one at several times its size and reducing it costs
// far more than filling through a kept mask. The oldest masks go first once the cache is full.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "image/core/VoTypedImage.h"
#include "os/Gdi.h"
#include "ui/canvas/VoTextStyle.h"

class VoTextMaskCache {
public:
    static constexpr size_t kCapacity = 512;
    // Larger masks are rendered afresh each time rather than kept.
    static constexpr int64_t kMaxPixels = 65536;

    struct Mask {
        int32_t width = 0;
        int32_t height = 0;
        std::unique_ptr<VoTypedImageRgbBytes> image;
    };

    // What the mask depends on: the font the style selected (which carries the face and size
    // preferences), the style's flags, size, orientation and scales, the smoothing and the text. The
    // colour is not part of it: a mask serves every colour.
    static std::string Key(os::HFONT font, const VoTextStyle& style, const VoString& text, float antiAlias);

    const Mask* Find(const std::string& key) const;
    // Keeps a copy of the mask's (0, 0) .. (width - 1, height - 1); false when it is not kept (too
    // large, or the mask does not cover it).
    bool Add(const std::string& key, int32_t width, int32_t height, const VoImage& mask);
    void Clear();
    size_t Size() const { return masks_.size(); }

private:
    std::unordered_map<std::string, Mask> masks_;
    std::deque<std::string> order_;
};
