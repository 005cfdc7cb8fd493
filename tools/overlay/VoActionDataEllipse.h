// Ellipse payloads of the overlay pairs: the ellipse inscribed in a rectangle of view pixels (sides
// inclusive), laid out like the rectangle payload.
#pragma once

#include <vector>

#include "core/actions/VoActionData.h"
#include "core/geometry/VoRect.h"
#include "core/pixels/PxRgba64.h"

struct VoEllipseItem {
    VoRect Rect{0, 0, 0, 0};
    PxRgba64 Color{32896, 32896, 32896, 0};
    bool Xor = true;
    bool Fill = false;
};

class VoActionDataEllipse : public VoActionData {
public:
    VoActionDataEllipse() = default;
    explicit VoActionDataEllipse(const VoEllipseItem& item) : item_(item) {}
    virtual void SetEllipse(const VoEllipseItem& item) { item_ = item; }
    virtual const VoEllipseItem& GetEllipse() const { return item_; }

private:
    VoEllipseItem item_;
};

// Several ellipses drawn in order.
class VoActionDataEllipses : public VoActionData {
public:
    std::vector<VoEllipseItem> items;
};
