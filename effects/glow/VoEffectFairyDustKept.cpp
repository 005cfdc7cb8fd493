// The pixels kept of a curve for later renders: in tiles of its area, a tile whose every pixel is
// transparent left out and one no item reaches held as its glow levels, or for the spare curve whole.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "effects/glow/FairyDustRenderSteps.h"
#include "image/core/VoTypedImage.h"
#include "render/blend/ByteOver.h"

namespace dust_steps {

// The side of a kept curve's tiles: a reached piece's, so a tile no item reaches is told by the pieces.
constexpr int32_t kKeptTile = ReachedPieces::kSide;

// What a tile's memory holds: nothing for a clear one, one glow level a pixel for a glow one, four
// bytes a pixel for the last. Glow tiles get their colour only when laid, by looking the level up
// in the curve's glowPixels.
enum KeptTileKind : uint8_t { kTileClear, kTileGlow, kTilePixels };

// Tiles cut by the right or bottom edge are charged at full size too, so the rows in a tile are
// always kKeptTile pixels apart and no reader needs the cut width to find a row.
size_t KeptTileBytes(uint8_t kind) {
    return kind == kTilePixels ? size_t(kKeptTile) * kKeptTile * 4
           : kind == kTileGlow ? size_t(kKeptTile) * kKeptTile
                               : 0;
}

// The old content is given up when the block must grow, so it is neither copied nor held beside
// the new block. Callers must write every byte they later read. A smaller n keeps the larger
// block, which RoomFor counts by its capacity.
void ResizeKeptBytes(std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>>& bytes, size_t n) {
    if (bytes.capacity() < n) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    bytes.resize(n);
}

// The kinds of the tiles of a curve's w x h area, kindOf(x0, x1, y0, y1, u) that of the tile of pixels
// x0..x1 - 1 and rows y0..y1 - 1 in column u, on all cores.
template <class KindOf>
void TellTileKinds(KeptCurve& curve, int32_t w, int32_t h, KindOf&& kindOf) {
    // Rounded up: a width one pixel over a whole number of tiles gets a last column one pixel
    // wide.
    const int32_t across = (w + kKeptTile - 1) / kKeptTile, down = (h + kKeptTile - 1) / kKeptTile;
    curve.tileKinds.assign(static_cast<size_t>(across) * down, kTileClear);
    // Each band writes only the kinds of its own tile rows, so no lock is needed; kindOf runs on
    // several threads at once and must only read what they share.
    ParallelBands(0, down, 1, [&](int32_t t0, int32_t t1) {
        for (int32_t t = t0; t < t1; ++t)
            for (int32_t u = 0; u < across; ++u) {
                const int32_t x0 = u * kKeptTile, y0 = t * kKeptTile;
                curve.tileKinds[static_cast<size_t>(t) * across + u] =
                    kindOf(x0, std::min(x0 + kKeptTile, w), y0, std::min(y0 + kKeptTile, h), u);
            }
    });
}

// Where each of the curve's tiles starts in its memory, by their kinds, and that memory, when the tiles
// take at most `room` bytes (else its tiles' memory goes). Returns whether they fit.
bool PlaceCurveTiles(KeptCurve& curve, int64_t room) {
    curve.tileAt.resize(curve.tileKinds.size());
    size_t at = 0;
    for (size_t i = 0; i < curve.tileKinds.size(); ++i) {
        // A clear tile gets the offset of the tile after it, so its kind must be tested before its
        // offset is used. With S pixels a tile, the kinds glow, clear, pixels start at 0, S and S,
        // and take 5 x S bytes.
        curve.tileAt[i] = at;
        at += KeptTileBytes(curve.tileKinds[i]);
    }
    // A room of 0 still takes a curve whose tiles are all clear, while a negative one refuses even
    // that. After a refusal the kinds and offsets stay filled in but point at no memory.
    if (static_cast<int64_t>(at) > room) {
        curve.tiles.clear();
        curve.tiles.shrink_to_fit();
        return false;
    }
    ResizeKeptBytes(curve.tiles, at);
    return true;
}

// Tells the kinds from the glow levels and the reached pieces alone, without looking at painted
// pixels, so that LayGlowIntoTiles can write straight into the tiles. A reached tile therefore
// counts as pixels even if what was painted there is transparent.
bool PlanCurveTiles(KeptCurve& curve, const VoTypedImageAlphaByte& glow, const ReachedPieces& pieces,
                    const GlowPixels& glowPixel, int64_t room) {
    // A level other than 0 can still give an alpha of 0 under a faint glow colour, so it is the
    // alpha of the looked-up pixel that decides, worked out once for each level.
    std::array<bool, 256> shows{};
    for (size_t v = 0; v < 256; ++v)
        shows[v] = reinterpret_cast<const uint8_t*>(&glowPixel[v])[3] != 0;
    TellTileKinds(curve, glow.GetWidth(), glow.GetHeight(),
                  [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t u) {
                      for (int32_t y = y0; y < y1; ++y)
                          if (pieces.At(y, u)) return kTilePixels;
                      for (int32_t y = y0; y < y1; ++y) {
                          const uint8_t* levels = glow.Row(y);
                          for (int32_t x = x0; x < x1; ++x)
                              if (shows[levels[x]]) return kTileGlow;
                      }
                      return kTileClear;
                  });
    return PlaceCurveTiles(curve, room);
}

// Needs the kinds and offsets that PlanCurveTiles made for this same glow. Each row goes into the
// tiles and, where there is an out row, over the work image in the same pass.
void LayGlowIntoTiles(VoTypedImageRgbaBytes* work, const VoPoint& at, VoTypedImageRgbaBytes& part,
                      const VoTypedImageAlphaByte& glow, const GlowPixels& glowPixel,
                      const ReachedPieces& reached, KeptCurve& curve) {
    const int32_t w = part.GetWidth();
    const int32_t across = (w + kKeptTile - 1) / kKeptTile;
    EachGlowRow(work, at, part, glow, glowPixel,
                [&](int32_t y, const uint8_t* g, const uint8_t* glowBytes, uint8_t* out, uint8_t* row) {
                    const int32_t t = y / kKeptTile, ty = y % kKeptTile;
                    for (int32_t u = 0; u < across; ++u) {
                        const size_t i = static_cast<size_t>(t) * across + u;
                        const uint8_t kind = curve.tileKinds[i];
                        // The plan found no item and no visible glow level here, so there is
                        // nothing to keep or to lay.
                        if (kind == kTileClear) continue;
                        const int32_t x0 = u * kKeptTile, n = std::min(x0 + kKeptTile, w) - x0;
                        const size_t at4 = static_cast<size_t>(x0) * 4;
                        uint8_t* tile = curve.tiles.data() + curve.tileAt[i];
                        if (kind == kTileGlow) {
                            // The raw levels are kept, not the coloured bytes, at a quarter of the
                            // memory; no item lies here, so the levels alone give the pixels back.
                            std::memcpy(tile + static_cast<size_t>(ty) * kKeptTile, g + x0,
                                        static_cast<size_t>(n));
                            if (out) BlendBytesOver(out + at4, glowBytes + at4, n);
                            continue;
                        }
                        uint8_t* into = tile + static_cast<size_t>(ty) * kKeptTile * 4;
                        if (reached.At(y, u)) {
                            BlendBytesOverInto(into, row + at4, glowBytes + at4, n);
                            // Only after the blend has read them are the painted pixels zeroed;
                            // stretches no item reached are left untouched.
                            std::memset(row + at4, 0, static_cast<size_t>(n) * 4);
                        } else {
                            // A pixel tile can have rows no item reached. They must be written all
                            // the same, since the tile's memory is not zeroed beforehand.
                            std::memcpy(into, glowBytes + at4, static_cast<size_t>(n) * 4);
                        }
                        if (out) BlendBytesOver(out + at4, into, n);
                    }
                });
}

// Keeps a curve from its finished pixels, so unlike PlanCurveTiles it can leave out a tile that
// items reached but left transparent. When the tiles don't fit it returns false before copying
// anything.
bool KeepCurveTiles(KeptCurve& curve, const VoTypedImageRgbaBytes& part, const VoTypedImageAlphaByte& glow,
                    const ReachedPieces& pieces, const PxRgba64& colour, int64_t room) {
    const int32_t w = part.GetWidth(), h = part.GetHeight();
    const int32_t across = (w + kKeptTile - 1) / kKeptTile, down = (h + kKeptTile - 1) / kKeptTile;
    TellTileKinds(curve, w, h, [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t u) {
        bool reached = false, shown = false;
        // The rows are walked to the end even once a visible pixel is found, because an item may
        // reach only a later row; taking such a tile for glow would lose the item's pixels.
        for (int32_t y = y0; y < y1; ++y) {
            reached = reached || pieces.At(y, u);
            const uint8_t* row = part.Row(y);
            for (int32_t x = x0; x < x1 && !shown; ++x)
                shown = row[static_cast<size_t>(x) * 4 + 3] != 0;
        }
        return !shown ? kTileClear : reached ? kTilePixels : kTileGlow;
    });
    if (!PlaceCurveTiles(curve, room)) return false;
    ParallelBands(0, down, 1, [&](int32_t t0, int32_t t1) {
        for (int32_t t = t0; t < t1; ++t)
            for (int32_t u = 0; u < across; ++u) {
                const size_t i = static_cast<size_t>(t) * across + u;
                const uint8_t kind = curve.tileKinds[i];
                if (kind == kTileClear) continue;
                const int32_t x0 = u * kKeptTile, n = std::min(x0 + kKeptTile, w) - x0;
                const size_t pixel = kind == kTilePixels ? 4 : 1;
                for (int32_t y = t * kKeptTile; y < std::min((t + 1) * kKeptTile, h); ++y) {
                    const uint8_t* from =
                        kind == kTilePixels ? part.Row(y) + static_cast<size_t>(x0) * 4 : glow.Row(y) + x0;
                    std::memcpy(curve.tiles.data() + curve.tileAt[i] +
                                    static_cast<size_t>(y - t * kKeptTile) * kKeptTile * pixel,
                                from, static_cast<size_t>(n) * pixel);
                }
            }
    });
    curve.glowPixels = GlowPixelsOf(colour);
    return true;
}

// The rectangle must lie within the curve's area, as offsets are taken from the area's top left
// corner and not checked. Right and bottom edges are inclusive, hence the + 1 in the loops and
// widths.
void LayKeptTiles(VoTypedImageRgbaBytes& work, const KeptCurve& curve, const VoRect& rect) {
    const VoRect& area = curve.area;
    const int32_t across = (area.Width() + kKeptTile - 1) / kKeptTile;
    ParallelRows(rect.top, rect.bottom + 1, rect.Width(), [&](int32_t y0, int32_t y1) {
        uint32_t glowRow[kKeptTile];
        for (int32_t y = y0; y < y1; ++y) {
            const int32_t ly = y - area.top, t = ly / kKeptTile, ty = ly % kKeptTile;
            // Only the columns the rectangle touches are visited. Were the side 64, offsets 70 to
            // 130 would touch columns 1 and 2, laying 58 pixels of the first and 3 of the second.
            for (int32_t u = (rect.left - area.left) / kKeptTile; u <= (rect.right - area.left) / kKeptTile;
                 ++u) {
                const size_t i = static_cast<size_t>(t) * across + u;
                const uint8_t kind = curve.tileKinds[i];
                if (kind == kTileClear) continue;
                const int32_t tileLeft = area.left + u * kKeptTile;
                const int32_t x0 = std::max(tileLeft, rect.left);
                const int32_t n = std::min({tileLeft + kKeptTile, area.right + 1, rect.right + 1}) - x0;
                const uint8_t* tile = curve.tiles.data() + curve.tileAt[i];
                uint8_t* out = work.Row(y) + static_cast<size_t>(x0) * 4;
                if (kind == kTilePixels) {
                    BlendBytesOver(out, tile + (static_cast<size_t>(ty) * kKeptTile + (x0 - tileLeft)) * 4,
                                   n);
                } else {
                    const uint8_t* levels = tile + static_cast<size_t>(ty) * kKeptTile + (x0 - tileLeft);
                    // Levels are turned into pixels in the band's own row buffer, so glow tiles go
                    // through the same blend as pixel tiles; n never exceeds a tile's side, which
                    // is the buffer's length.
                    for (int32_t x = 0; x < n; ++x)
                        glowRow[x] = curve.glowPixels[levels[x]];
                    BlendBytesOver(out, reinterpret_cast<const uint8_t*>(glowRow), n);
                }
            }
        }
    });
}

// Lays a curve held whole, its rows packed at the area's width. For an area at (10, 5) 100 wide, a
// rectangle at (12, 7) starts at pixel 2 x 100 + 2 = 202, byte 808. The rectangle must lie within
// the area.
void LayKeptCurve(VoTypedImageRgbaBytes& work, const KeptCurve& curve, const VoRect& rect) {
    const size_t areaWidth = static_cast<size_t>(curve.area.Width());
    const int32_t n = rect.Width();
    ParallelRows(rect.top, rect.bottom + 1, n, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            BlendBytesOver(work.Row(y) + static_cast<size_t>(rect.left) * 4,
                           curve.pixels.data() + (static_cast<size_t>(y - curve.area.top) * areaWidth +
                                                  static_cast<size_t>(rect.left - curve.area.left)) *
                                                     4,
                           n);
    });
}

}  // namespace dust_steps
