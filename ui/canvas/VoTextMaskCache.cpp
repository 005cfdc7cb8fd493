/*
 * Keeps finished text masks in a map, beside a queue of the same keys in the order they were
 * added. Finding a mask does not move its key in the queue, so a full cache drops the mask added
 * first, even if it was just used.
 */
#include "ui/canvas/VoTextMaskCache.h"

#include <cstring>

namespace {

template <class T>
void Append(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

}  // namespace

std::string VoTextMaskCache::Key(os::HFONT font, const VoTextStyle& style, const VoString& text,
                                 float antiAlias) {
    std::string key;
    key.reserve(40 + text.size());
    // The fixed-size fields go in first as raw bytes, so the text can follow last without a length
    // or separator.
    Append(key, font);
    Append(key, style.faceFlags);
    Append(key, style.size);
    Append(key, style.orientation);
    Append(key, style.horizontalScale);
    Append(key, style.verticalScale);
    Append(key, antiAlias);
    key += text;
    return key;
}

const VoTextMaskCache::Mask* VoTextMaskCache::Find(const std::string& key) const {
    const auto it = masks_.find(key);
    return it == masks_.end() ? nullptr : &it->second;
}

bool VoTextMaskCache::Add(const std::string& key, int32_t width, int32_t height, const VoImage& mask) {
    // The product is taken in 64 bits because 65536 by 65536 would not fit in 32. A mask of 256 by
    // 256 is just small enough to keep.
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxPixels) return false;
    if (width > mask.GetWidth() || height > mask.GetHeight()) return false;
    // Queuing a key twice would break the one-to-one match between queue and map.
    if (masks_.count(key)) return true;
    Mask kept;
    kept.width = width;
    kept.height = height;
    kept.image = std::make_unique<VoTypedImageRgbBytes>(width, height);
    kept.image->CopyRectFrom(&mask, VoRect(0, 0, width - 1, height - 1), VoPoint(0, 0));
    if (masks_.size() >= kCapacity) {
        // This ends the life of any pointer Find returned for the dropped mask; pointers to the
        // others stay valid.
        masks_.erase(order_.front());
        order_.pop_front();
    }
    masks_.emplace(key, std::move(kept));
    order_.push_back(key);
    return true;
}

void VoTextMaskCache::Clear() {
    masks_.clear();
    order_.clear();
}
