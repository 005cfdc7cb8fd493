/*
 * Places the anchor on its first read, rescales the segment and hands out its components by index,
 * as pointers into the segment itself.
 */
#include "render/geometry/VoTDistanceSegment.h"

VoFPoint2d VoTDistanceSegment::GetAnchor() {
    // The midpoint is stored, so moving the end points later leaves the anchor behind; one at
    // exactly (0, 0) is worked out anew on each read.
    if (anchor.x == 0.0f && anchor.y == 0.0f) anchor = VoFPoint2d::ConstructFromDPoint2d(Midpoint());
    return anchor;
}

void VoTDistanceSegment::Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode,
                                 bool withWidth) {
    char m = static_cast<char>(mode);
    start.ScaleToFit(newSize, oldSize, m);
    end.ScaleToFit(newSize, oldSize, m);
    if (withWidth) {
        VoDPoint2d w(width, 0);
        w.ScaleToFit(newSize, oldSize, m);
        width = w.x;
    }
}

double* VoTDistanceSegment::ComponentAt(uint32_t index) {
    switch (index) {
        case 1:
            return &start.y;
        case 2:
            return &end.x;
        case 3:
            return &end.y;
        case 4:
            return &width;
        default:
            return &start.x;
    }
}
