// The lists of placed light vectors that effects keep and stream as one member each
// (VoSegmentPlacementsMember, VoSegmentTriPlacementsMember under keys such as "LightVectors").
#pragma once

#include <vector>

#include "core/geometry/VoDPoint2d.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "render/placements/VoListSelection.h"
#include "render/placements/VoSegmentPlace.h"

// Records are held by value, copied by their copy constructor and moved by assignment, so each keeps
// its own data.
template <class R>
class VoPlacedVectorList : public CP_M_ReferenceCounted, public std::vector<R> {
public:
    // A list read stops taking records here.
    static constexpr size_t kMaxRecords = kMaxListedShapes;

    VoPlacedVectorList() = default;
    VoPlacedVectorList(const VoPlacedVectorList& other) : CP_M_ReferenceCounted(), std::vector<R>(other) {}
    VoPlacedVectorList& operator=(const VoPlacedVectorList& other) {
        std::vector<R>::operator=(other);
        return *this;
    }

    // The first selected record; with none selected the first one becomes selected. 0 when empty.
    int16_t GetSelectedIndex() {
        return FirstSelectedIndex(
            *this, [](const R& r) { return r.IsSelected(); }, [](R& r, bool on) { r.SetSelected(on); });
    }
    // Exactly the record at index selected; any other index leaves none selected.
    void SelectOnly(int32_t index) {
        SelectOnlyIndex(*this, index, [](R& r, bool on) { r.SetSelected(on); });
    }
    // count copies of record before position (the end when past it).
    void Insert(size_t position, size_t count, const R& record) {
        if (position > this->size()) position = this->size();
        this->insert(this->begin() + static_cast<std::ptrdiff_t>(position), count, record);
    }
    // The record at the index; an index at or beyond the count throws std::out_of_range.
    R& At(size_t index) { return this->at(index); }
    const R& At(size_t index) const { return this->at(index); }
    // Removes the record at position; nothing for a position out of range.
    void Erase(size_t position) {
        if (position < this->size()) this->erase(this->begin() + static_cast<std::ptrdiff_t>(position));
    }
};

class VoSegmentPlacements : public VoPlacedVectorList<VoSegmentPlace> {
public:
    // Both end points of every record by the scaling mode, then the record's data; the default segments
    // and the derived values stay as they were.
    void RescaleAll(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode);
};

class VoSegmentTriPlacements : public VoPlacedVectorList<VoSegmentTriPlace> {
public:
    // As above; the widths follow only with withWidth, which the records' data never sees.
    void RescaleAll(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode, bool withWidth);
};

using VoSegmentPlacementsMember = VoStreamingStructList<VoSegmentPlacements, VoSegmentPlace>;
using VoSegmentTriPlacementsMember = VoStreamingStructList<VoSegmentTriPlacements, VoSegmentTriPlace>;

// count copies of record into a wide list before position.
void SegmentTriPlaceVectorInsert(VoSegmentTriPlacements& list, size_t position, size_t count,
                                 const VoSegmentTriPlace& record);
