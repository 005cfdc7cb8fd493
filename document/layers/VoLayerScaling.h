// Carries a layer tree made for a document of one size over to a document of another size: the working
// copy the image proxy edits and the full-size picture behind it. Places, croppings and pictures follow
// the ratio of the sizes, effects rescale their shapes by their own rule, and a reduced picture that still
// shows one of the given full-size originals unchanged takes that original back instead of being enlarged.
#pragma once

#include <vector>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "document/render/VoRenderRequest.h"

class VoLayer;

class VoLayerScaling {
public:
    VoLayerScaling(const VoPoint& from, const VoPoint& to) : from_(from), to_(to) {}

    // Full-size pictures a reduced layer picture may stand for: the proxy's copy of one is the original
    // resized to the layer picture's size (nearest pixel for colour, bilinear for masks).
    void SetOriginals(std::vector<VoImagePtr> originals) { originals_ = std::move(originals); }

    // The root's sub-layers at every depth, and the root's own cropping.
    void Apply(VoLayer& root) const;

    // A coordinate along an axis of from pixels on one of to: the last pixel and the side stay the last
    // pixel and the side, everything else the nearest whole pixel.
    static int32_t Coordinate(int32_t value, int32_t from, int32_t to);
    // A length: the whole side (and one more, as masks have) stays so; at least one pixel.
    static int32_t Length(int32_t value, int32_t from, int32_t to);
    VoPoint ScalePoint(const VoPoint& p) const;
    VoRect ScaleRect(const VoRect& r) const;
    // A copy of the picture at this scaling: a matching original, or the picture resized.
    VoImagePtr ScaleImage(const VoImage& image) const;

    // Whether two pictures hold the same pixels in the same form.
    static bool SamePixels(const VoImage& a, const VoImage& b);
    // The copy the proxy makes of a picture for a size: nearest pixel for colour, bilinear for masks.
    static VoImagePtr Reduced(const VoImage& picture, int32_t width, int32_t height);

private:
    void ScaleLayer(VoLayer& layer) const;
    bool Enlarging() const { return int64_t{to_.x} * to_.y > int64_t{from_.x} * from_.y; }

    VoPoint from_;
    VoPoint to_;
    std::vector<VoImagePtr> originals_;
};
