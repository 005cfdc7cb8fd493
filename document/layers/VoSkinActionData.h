// The payload of effects_msg::kPanelSkin: the skin tiles an effect's panel is drawn with. It carries the tile
// ids; the view toolkit builds its tile list from them.
#pragma once

#include <vector>

#include "core/actions/VoActionData.h"

using VoSkinTileIds = std::vector<VoID>;

class VoSkinActionData : public VoActionData {
public:
    explicit VoSkinActionData(VoSkinTileIds tiles = VoSkinTileIds()) : tiles_(std::move(tiles)) {}
    virtual VoSkinTileIds GetSkinTiles() const { return tiles_; }

private:
    VoSkinTileIds tiles_;
};
