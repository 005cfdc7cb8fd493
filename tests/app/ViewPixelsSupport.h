// The document view's offscreen pixels as bytes, and the pixels that changed since such a copy: what
// the overlay tests compare their outlines with.
#pragma once

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "app/docview/VoDocumentView.h"
#include "effects/EffectDocument.h"

namespace docview_test {

using Pixel = std::pair<int32_t, int32_t>;

inline std::vector<uint8_t> ShownBytes(const VoDocumentView& view) {
    return effect_test::BytesOf(*view.GetOffscreen());
}

inline std::set<Pixel> ChangedPixels(const VoDocumentView& view, const std::vector<uint8_t>& before) {
    const std::vector<uint8_t> now = ShownBytes(view);
    const int32_t w = view.GetOffscreen()->GetWidth();
    std::set<Pixel> out;
    for (size_t i = 0; i + 4 <= now.size() && i + 4 <= before.size(); i += 4)
        if (std::memcmp(&now[i], &before[i], 4) != 0)
            out.insert({static_cast<int32_t>(i / 4) % w, static_cast<int32_t>(i / 4) / w});
    return out;
}

}  // namespace docview_test
