/*
 * Holds the tile list a view draws itself with: streams it as ids in braces, draws it, and tints
 * its images in place. Draw takes one of two paths by list length: a single tile covers the whole
 * area, while a longer list has its border widths measured from the images of tiles 1 to 8, and
 * the centre gets what remains. Both paths fetch images through TileImage, which recolours a copy,
 * whereas ApplyInterfaceTint changes the images themselves. Rectangles here include their right
 * and bottom edges, hence the many "- 1" terms.
 */
#include "ui/skins/VoSkinTiles.h"

#include <algorithm>

#include "core/streaming/VoStream.h"
#include "ui/skins/VoInterfaceTint.h"

namespace {

// Reads the next token of a bracket; false when the bracket has closed or the data ended.
bool NextTileInBracket(VoStream& stream, VoString& token) {
    // The close is tested before each token, so an empty pair yields no token at all; empty tokens
    // are skipped and the test is made again.
    while (!stream.ReadClose() && !stream.AtEnd()) {
        token = stream.ReadString();
        if (!token.empty()) return true;
    }
    return false;
}

// The tile's image, recoloured on a copy when an adjustment applies to it.
VoSmartPtr<VoImage> TileImage(VoSkinMember& tile, const VoInterfaceTint* adjust) {
    VoSmartPtr<VoImage> image = tile.GetImage();
    // An entry that is already tinted is returned as it is, since a second pass would recolour it
    // twice.
    if (!image || !adjust || !adjust->present || tile.IsTintedEntry()) return image;
    // The adjustment must go to a clone: applied to the tile's own image, it would build up with
    // each draw.
    VoSmartPtr<VoImage> copy(image->Clone(true));
    adjust->ApplyFull(*copy);
    return copy;
}

}  // namespace

VoSkinTiles VoSkinTiles::ConstructWithID(VoID tileId) {
    VoSkinTiles tiles;
    tiles.PushBack(VoSkinMember(tileId));
    return tiles;
}

// Growing may move the vector's storage, so a reference returned earlier must not be used after a
// call that adds tiles.
VoSkinMember& VoSkinTiles::At(size_t index) {
    while (tiles_.size() <= index)
        tiles_.emplace_back();
    return tiles_[index];
}

void VoSkinTiles::WriteTo(VoStream& stream, const char* name) const {
    stream.WriteOpen(name, '{');
    for (const VoSkinMember& m : tiles_)
        stream.WriteID(m.GetTileID(), nullptr, true);
    stream.WriteClose('}');
}

// With tiles 7 and 8 in the list, "{ 0 9 0 }" gives 7 and 9: the leading 0 becomes 7, the old list
// is cleared, and the closing 0 is popped.
void VoSkinTiles::ReadFrom(VoStream& stream, const char*) {
    VoString ignored;
    if (!stream.ReadOpen(&ignored)) return;
    bool first = true;
    VoString token;
    while (NextTileInBracket(stream, token)) {
        VoID id = VoParser::TokenToID(token);
        // The old list is cleared only once a first id has arrived, which is how an empty pair
        // keeps it. The front id has to be fetched before the clear.
        if (first) {
            // A leading 0 stands for the tile the list already starts with.
            if (id == 0 && !tiles_.empty()) id = tiles_.front().GetTileID();
            tiles_.clear();
            first = false;
        }
        tiles_.emplace_back(id);
    }
    // Once a token has been read the list holds at least one tile, so the test of first also
    // guards back() against an empty list.
    if (!first && tiles_.back().GetTileID() == 0) tiles_.pop_back();
}

void VoSkinTiles::Draw(VoImage* target, const VoRect* area, float opacity, uint8_t operation,
                       const VoRect* clip, const VoInterfaceTint* adjust) {
    if (area && clip && !area->Intersects(*clip)) return;
    if (tiles_.empty() || !target) return;
    const VoRect a = area ? *area : target->GetBounds();
    const int32_t W = a.Width(), H = a.Height();
    const VoPoint origin = a.TopLeft();

    if (tiles_.size() == 1) {
        VoSkinMember& tile = tiles_[0];
        const PxRgbaBytes color = tile.GetColor();
        // The tile's colour is laid under its image. A plain copy would then replace the fill
        // wherever the image is transparent, so copying turns into blending.
        if (color.a != 0) {
            VoRect fill = a;
            if (!clip || fill.SetToIntersection(a, *clip))
                target->FillRect(fill, color.ToRgba64(), true, false, nullptr);
            if (operation == kCopy) operation = kBlend;
        }
        if (VoSmartPtr<VoImage> image = TileImage(tile, adjust))
            target->DrawTiled(*image, tile.GetHorizontalFit(), tile.GetVerticalFit(), 0, &a, opacity,
                              operation, clip);
        return;
    }

    // Entry 0 of images stays null, as the centre is fetched on its own below; the cap of 8 keeps
    // later tiles out of the fixed array.
    const size_t last = std::min<size_t>(8, tiles_.size() - 1);
    VoSmartPtr<VoImage> images[9];
    for (size_t i = 1; i <= last; ++i)
        images[i] = TileImage(tiles_[i], adjust);
    // A tile that is absent or has no image counts as 0 wide, so it takes no room from the centre.
    auto width = [&](size_t i) { return i <= last && images[i] ? images[i]->GetWidth() : 0; };
    auto height = [&](size_t i) { return i <= last && images[i] ? images[i]->GetHeight() : 0; };
    // Each border is as wide as the widest of its three tiles. With W = 100, L = 10 and R = 12, CW
    // is 78: the centre spans 10 to 87 and the right column, from X2 = 88, spans 88 to 99.
    const int32_t L = std::max({width(3), width(5), width(7)});
    const int32_t R = std::max({width(4), width(6), width(8)});
    const int32_t T = std::max({height(1), height(5), height(6)});
    const int32_t B = std::max({height(2), height(7), height(8)});
    const int32_t CW = W - L - R, CH = H - T - B;

    VoSkinMember& centre = tiles_[0];
    if (VoSmartPtr<VoImage> image = TileImage(centre, adjust)) {
        // An area no larger than its borders leaves no room for a centre, and only the frame is
        // drawn.
        if (CW > 0 && CH > 0) {
            const VoRect r = VoRect(L, T, L + CW - 1, T + CH - 1) + origin;
            target->DrawTiled(*image, centre.GetHorizontalFit(), centre.GetVerticalFit(), 0, &r, opacity,
                              operation, clip);
        }
    }
    // A centre spread over the whole target is blended over by the frame.
    if (operation == kCopy && (centre.GetHorizontalFit() == 'E' || centre.GetVerticalFit() == 'E'))
        operation = kBlend;

    const int32_t X2 = L + CW, Y2 = T + CH;
    const VoRect frames[9] = {
        VoRect(),
        VoRect(L, 0, X2 - 1, T - 1),   // top
        VoRect(L, Y2, X2 - 1, H - 1),  // bottom
        VoRect(0, T, L - 1, Y2 - 1),   // left
        VoRect(X2, T, W - 1, Y2 - 1),  // right
        VoRect(0, 0, L - 1, T - 1),    // top-left
        VoRect(X2, 0, W - 1, T - 1),   // top-right
        VoRect(0, Y2, L - 1, H - 1),   // bottom-left
        VoRect(X2, Y2, W - 1, H - 1),  // bottom-right
    };
    for (size_t i = 1; i <= last; ++i) {
        // A frame tile without an image is passed over entirely, its colour fill included.
        if (!images[i]) continue;
        VoSkinMember& tile = tiles_[i];
        const VoRect r = frames[i] + origin;
        // A copy for this tile only, so that one coloured tile does not switch the following ones
        // to blending.
        uint8_t op = operation;
        const PxRgbaBytes color = tile.GetColor();
        if (color.a != 0) {
            target->FillRect(r, color.ToRgba64(), true, false, nullptr);
            if (op == kCopy) op = kBlend;
        }
        target->DrawTiled(*images[i], tile.GetHorizontalFit(), tile.GetVerticalFit(), 0, &r, opacity, op,
                          clip);
    }
}

void VoSkinTiles::ApplyInterfaceTint(const VoRect* area) {
    const VoInterfaceTint tint = VoInterfaceTint::FromPreferences();
    if (!tint.present) return;
    auto apply = [&](VoSkinMember& m) {
        // Works on the image GetImage returns, not on a clone, so the tint stays in it after the
        // call.
        if (VoSmartPtr<VoImage> image = m.GetImage()) tint.ApplyKeyed(*image, area);
    };
    if (tiles_.size() == 1) {
        apply(tiles_[0]);
        return;
    }
    // The empty list is handled apart because size() - 1 would wrap to a huge number. The loop
    // starts at 1, leaving the centre of a framed list untinted.
    const size_t last = std::min<size_t>(8, tiles_.empty() ? 0 : tiles_.size() - 1);
    for (size_t i = 1; i <= last; ++i)
        apply(tiles_[i]);
}
