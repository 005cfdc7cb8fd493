// The ordered tile references a view, control, menu or window draws itself with. Tile 0 is the centre (or
// the only tile); 1 to 8 frame it: 1 top, 2 bottom, 3 left, 4 right, 5 top-left, 6 top-right,
// 7 bottom-left, 8 bottom-right. Tiles past 8 are kept and streamed but never drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/geometry/VoRect.h"
#include "ui/skins/VoSkinMember.h"

class VoStream;
struct VoInterfaceTint;

class VoSkinTiles {
public:
    // Draw operations: copy the tile's pixels, composite them at the opacity, or write them into the
    // target's alpha.
    static constexpr uint8_t kCopy = 0;
    static constexpr uint8_t kBlend = 1;
    static constexpr uint8_t kAlpha = 2;

    VoSkinTiles() = default;
    static VoSkinTiles ConstructWithID(VoID tileId);

    void PushBack(const VoSkinMember& member) { tiles_.push_back(member); }
    // Grows the list with empty references until the index exists.
    VoSkinMember& At(size_t index);
    size_t Size() const { return tiles_.size(); }
    bool Empty() const { return tiles_.empty(); }
    void Clear() { tiles_.clear(); }
    const VoSkinMember& operator[](size_t index) const { return tiles_[index]; }
    VoSkinMember& operator[](size_t index) { return tiles_[index]; }
    std::vector<VoSkinMember>& Members() { return tiles_; }
    const std::vector<VoSkinMember>& Members() const { return tiles_; }
    bool operator==(const VoSkinTiles& other) const { return tiles_ == other.tiles_; }

    // The bracket form: "name{ id id ... }". A leading 0 keeps the current first tile, a trailing 0 is
    // dropped and an empty pair keeps the list.
    void WriteTo(VoStream& stream, const char* name) const;
    void ReadFrom(VoStream& stream, const char* name = nullptr);

    // Draws the list into the area (null: the whole target), one tile placed by its fit modes or a
    // nine-slice frame around a centre; the clip (may be null) limits what is written. An adjustment
    // recolours, in the full form, the images of tiles whose entries did not take the tint as they loaded.
    void Draw(VoImage* target, const VoRect* area, float opacity, uint8_t operation, const VoRect* clip,
              const VoInterfaceTint* adjust = nullptr);
    // The keyed interface tint of the frame tiles' images (the only tile's, for one tile), in place,
    // limited to the area (null: whole images).
    void ApplyInterfaceTint(const VoRect* area);

private:
    std::vector<VoSkinMember> tiles_;
};
