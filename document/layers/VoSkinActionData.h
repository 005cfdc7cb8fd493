// The payload of ('EFFE', 2): the skin tiles an effect's panel is drawn with. It carries the tile ids
// until the view toolkit's tile list takes their place.
#pragma once

#include <vector>

#include "core/actions/VoActionData.h"

using VoSkinTiles = std::vector<VoID>;

class VoSkinActionData : public VoActionData {
public:
    explicit VoSkinActionData(VoSkinTiles tiles = VoSkinTiles()) : tiles_(std::move(tiles)) {}
    virtual VoSkinTiles GetSkinTiles() const { return tiles_; }

private:
    VoSkinTiles tiles_;
};
