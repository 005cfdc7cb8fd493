/*
 * Carries a layer tree from one document size to another in two passes. Apply first moves the
 * sub-layers to places worked out from the old tree, then ScaleLayer walks down again for
 * croppings, pictures and offsets and drops the rendered images, so that the next render builds
 * them anew. Coordinate and Length do the rounding for one axis and keep full-size edges exact.
 * When enlarging, ScaleImage prefers a given original to stretched pixels, so the originals have
 * to be set before Apply runs.
 */
#include "document/layers/VoLayerScaling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayer.h"
#include "document/layers/VoTypeLayer.h"
#include "image/core/VoImage.h"

int32_t VoLayerScaling::Coordinate(int32_t value, int32_t from, int32_t to) {
    if (from <= 0 || from == to) return value;
    if (value == from) return to;
    // From 1000 to 250, pixel 999 gives 249.75 by ratio and would round to 250, one past the last
    // pixel; here it becomes 249.
    if (value == from - 1) return to - 1;
    return static_cast<int32_t>(std::lround(static_cast<double>(value) * to / from));
}

int32_t VoLayerScaling::Length(int32_t value, int32_t from, int32_t to) {
    if (from <= 0 || from == to) return value;
    if (value == from) return to;
    // A mask 1001 wide in a document of 1000 becomes 4001 at 4000, where the ratio alone would
    // give 4004.
    if (value == from + 1) return to + 1;
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(static_cast<double>(value) * to / from)));
}

VoPoint VoLayerScaling::ScalePoint(const VoPoint& p) const {
    return VoPoint(Coordinate(p.x, from_.x, to_.x), Coordinate(p.y, from_.y, to_.y));
}

// Right and bottom are inclusive, so the last-pixel rule of Coordinate keeps a full rectangle
// full: 0 to 999 becomes 0 to 249.
VoRect VoLayerScaling::ScaleRect(const VoRect& r) const {
    return VoRect(Coordinate(r.left, from_.x, to_.x), Coordinate(r.top, from_.y, to_.y),
                  Coordinate(r.right, from_.x, to_.x), Coordinate(r.bottom, from_.y, to_.y));
}

bool VoLayerScaling::SamePixels(const VoImage& a, const VoImage& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    if (a.GetStreamClassName() != b.GetStreamClassName()) return false;
    const int32_t w = a.GetWidth();
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(a.GetBytesPerPixel());
    std::unique_ptr<uint8_t[]> rowA = a.AllocateDibBuffer(w), rowB = b.AllocateDibBuffer(w);
    if (!rowA || !rowB) return false;
    for (int32_t y = 0; y < a.GetHeight(); ++y) {
        a.GetRow32(rowA.get(), 0, y, w);
        b.GetRow32(rowB.get(), 0, y, w);
        if (std::memcmp(rowA.get(), rowB.get(), bytes) != 0) return false;
    }
    return true;
}

// ScaleImage recognises an original only if this repeats the proxy's own resize, so a change of
// mode here makes every comparison of resized pictures unreliable.
VoImagePtr VoLayerScaling::Reduced(const VoImage& picture, int32_t width, int32_t height) {
    VoImagePtr copy(picture.Clone(true));
    copy->Resize(width, height, true, VoResampleMode(picture.GetChannelCount() == 1 ? 2 : 1), nullptr);
    return copy;
}

VoImagePtr VoLayerScaling::ScaleImage(const VoImage& image) const {
    const int32_t w = Length(image.GetWidth(), from_.x, to_.x);
    const int32_t h = Length(image.GetHeight(), from_.y, to_.y);
    if (Enlarging()) {
        for (const VoImagePtr& original : originals_) {
            if (!original || original->GetWidth() < image.GetWidth() ||
                original->GetHeight() < image.GetHeight())
                continue;
            // Reducing the original to the layer picture's size shows whether the layer still
            // holds it untouched; an edited picture fails the test and is enlarged itself.
            const VoImagePtr reduced = Reduced(*original, image.GetWidth(), image.GetHeight());
            if (!SamePixels(*reduced, image)) continue;
            // A mask the proxy reduced may be a pixel wider than the picture's copy; a picture added to
            // the document was fitted on its own and comes from its original at the document's ratio.
            if (std::abs(original->GetWidth() - w) <= 2 && std::abs(original->GetHeight() - h) <= 2)
                return VoImagePtr(original->Clone(true));
            // A picture 6000 wide, fitted to 500 in a proxy of 1000, comes out 2000 wide in a
            // document of 4000, reduced from the original instead of enlarged from 500.
            VoImagePtr copy(original->Clone(true));
            copy->Resize(w, h, true, VoResampleMode(2), nullptr);
            return copy;
        }
        VoImagePtr copy(image.Clone(true));
        copy->Resize(w, h, true, VoResampleMode(2), nullptr);
        return copy;
    }
    return Reduced(image, w, h);
}

// Leaves the position alone, since Apply has already set it for the whole tree.
void VoLayerScaling::ScaleLayer(VoLayer& layer) const {
    VoRect crop;
    const bool changed = layer.GetCropping(crop);
    layer.SetCropping(ScaleRect(crop), changed);
    if (auto* effect = dynamic_cast<VoEffectLayer*>(&layer)) {
        // Its pictures are renders of the old size; its shapes follow by the effect's own rule.
        effect->ClearImages();
        effect->FollowDocumentSize(VoDPoint2d(to_.x, to_.y));
    } else if (!dynamic_cast<VoTypeLayer*>(&layer)) {
        // A text layer's picture is its text view's; every other layer's own picture is document content.
        if (VoImagePtr& source = layer.SourceImageRef()) source = ScaleImage(*source);
    }
    layer.SetOffset(ScalePoint(layer.GetOffset()));
    for (const VoLayerPtr& sub : layer.SubLayers())
        if (sub) ScaleLayer(*sub);
    layer.SetRenderedImage(nullptr);
    layer.SetDirty(true, true);
}

void VoLayerScaling::Apply(VoLayer& root) const {
    // A layer's move carries its sub-layers along: every new place is worked out from the old ones
    // first, then set parents before children.
    std::vector<std::pair<VoLayer*, VoPoint>> places;
    const std::function<void(VoLayer&)> collect = [&](VoLayer& layer) {
        for (const VoLayerPtr& sub : layer.SubLayers()) {
            if (!sub) continue;
            VoPoint position;
            sub->GetPosition(position);
            // With a parent at 100 and its child at 140, going from 4000 to 1000 gives 25 and 35.
            // Scaling the child after its parent's move had carried it to 65 would give 16.
            places.emplace_back(sub.Get(), ScalePoint(position));
            collect(*sub);
        }
    };
    collect(root);
    for (const auto& [layer, place] : places) {
        VoPoint now;
        // The place is read again because a parent's move may have shifted this layer since it was
        // collected.
        if (layer->GetPosition(now) != place) layer->SetPosition(place);
    }
    VoRect crop;
    const bool changed = root.GetCropping(crop);
    root.SetCropping(ScaleRect(crop), changed);
    for (const VoLayerPtr& sub : root.SubLayers())
        if (sub) ScaleLayer(*sub);
    root.SetRenderedImage(nullptr);
    root.SetDirty(true, true);
}
