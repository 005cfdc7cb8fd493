/*
 * Rescales every record of a light vector list together with that record's own data, so that
 * neither is left at the old size, and forwards a counted insert to the wide list.
 */
#include "render/placements/VoSegmentPlacements.h"

void VoSegmentPlacements::RescaleAll(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode) {
    for (VoSegmentPlace& r : *this) {
        r.GetSegment().Rescale(newSize, oldSize, mode);
        if (VoAuxiliaryData* data = r.GetAuxData()) data->Rescale(newSize, oldSize, mode);
    }
}

void VoSegmentTriPlacements::RescaleAll(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode,
                                        bool withWidth) {
    for (VoSegmentTriPlace& r : *this) {
        r.GetSegment().Rescale(newSize, oldSize, mode, withWidth);
        if (VoAuxiliaryData* data = r.GetAuxData()) data->Rescale(newSize, oldSize, mode);
    }
}

void SegmentTriPlaceVectorInsert(VoSegmentTriPlacements& list, size_t position, size_t count,
                                 const VoSegmentTriPlace& record) {
    // Insert clamps a position past the end, so such a call appends.
    list.Insert(position, count, record);
}
