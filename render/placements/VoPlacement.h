// A rectangle placed on the document by centre, rotation and size, with its own settings, and the
// counted list of them that layers stream under "Placements".
#pragma once

#include <cstdint>
#include <vector>

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/VoStreamingMember.h"
#include "render/placements/VoListSelection.h"
#include "render/transform/VoSimpleTransform.h"

class VoStream;

class VoPlacement {
public:
    VoSimpleTransform transform;
    VoSmartPtr<VoAuxiliaryData> auxData;
    bool Selected = false;

    VoPlacement() = default;
    // Copies never share settings: the copy gets a clone.
    VoPlacement(const VoPlacement& other);
    // Keeps its own settings when the source has none, and its own Selected.
    VoPlacement& operator=(const VoPlacement& other);
    VoPlacement(VoPlacement&&) = default;
    VoPlacement& operator=(VoPlacement&&) = default;

    void WriteTo(VoStream& stream) const;
    void ReadFrom(VoStream& stream);
    void GetAuxData(VoSmartPtr<VoAuxiliaryData>& out) const { out = auxData; }
    // One more reference to the settings, or null.
    VoSmartPtr<VoAuxiliaryData> GetAuxData() const { return auxData; }
};

class VoPlacements : public CP_M_ReferenceCounted, public std::vector<VoPlacement> {
public:
    // Indexes are 16-bit: a list holds at most this many.
    static constexpr size_t kMaxPlacements = kMaxListedShapes;

    VoPlacements() = default;
    VoPlacements(const VoPlacements& other) : CP_M_ReferenceCounted(), std::vector<VoPlacement>(other) {}
    VoPlacements& operator=(const VoPlacements& other) {
        std::vector<VoPlacement>::operator=(other);
        return *this;
    }
    virtual ~VoPlacements();

    // The first selected; when none is, the first becomes selected. 0 for an empty list.
    int16_t SelectedIndex();
    // Exactly the placement at the index selected; none for an index out of range.
    void SelectOnly(int32_t index);
    // The placement at SelectedIndex, or null for an empty list.
    VoPlacement* SelectedPlacement();
    void RescaleAll(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode, bool uniformSize);
};

// The "Placements" member: each placement written under the name "VoPlacement". Reading stops at the
// end of the data and ignores placements beyond the 16-bit index range.
class VoPlacementsMember : public VoStreamingMember {
public:
    VoPlacementsMember(VoSleekStreaming* owner, const char* name);
    VoPlacementsMember(const VoPlacementsMember&) = default;
    VoPlacementsMember& operator=(const VoPlacementsMember&) = default;

    void Write(VoStream& stream) override;
    void Read(VoStream& stream) override;
    bool IsDefault() const override { return list_.empty(); }
    VoPlacements& Get() { return list_; }
    const VoPlacements& Get() const { return list_; }

private:
    VoPlacements list_;
};
