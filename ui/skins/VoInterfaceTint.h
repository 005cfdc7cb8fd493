// The interface tint ('TinP'): a hue turn, a saturation and a lightness change applied to skin images in
// HSL, computed in floats and rounded once to bytes, so that shades a level apart stay a level apart.
#pragma once

#include <cstdint>

#include "core/geometry/VoRect.h"
#include "image/core/VoImage.h"

struct VoInterfaceTint {
    bool present = false;
    float hue = 0;         // 0..1 of a full turn
    float saturation = 0;  // full form: a factor; keyed form: an offset of 0..1
    float lightness = 0;   // an offset, 0..1 of the full range
    float key[3] = {0, 0, 0};

    // The tint the 'TinP' preference holds; not present without it.
    static VoInterfaceTint FromPreferences();

    // Every pixel of the image recoloured: the skin entries' form.
    void ApplyFull(VoImage& image) const;
    // Only the pixels whose colour above their grey floor reaches the key: the document window's form.
    // The area (null: the whole image) is inclusive.
    void ApplyKeyed(VoImage& image, const VoRect* area) const;

    // One band of rows of the full form on an RGBA byte image; bands are independent.
    void ApplyFullRows(VoImage& image, int32_t firstRow, int32_t endRow) const;
};
