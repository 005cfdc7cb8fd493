/*
 * Reduces a picture to one palette index per pixel and fills palette_ with the colours those
 * indices mean. Quantize sizes the palette and the index buffer, prepares a fixed, given or
 * adaptive palette, and runs one error-diffusing or ordered dither over the rows. Given and
 * adaptive palettes are searched through two shared structures: a coarse table of colour cells
 * with their nearest entry, and an index of exact colours. PrepareCellTables has to reset both
 * before AddColour and NearestIndex are used. The returned pointer leads into indexBuffer_ and
 * dies with the next Quantize call.
 */
#include "formats/palette/VoColorTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "formats/common/VoImageBridge.h"

namespace {

constexpr int32_t kCells = 64 * 64 * 64;
// Marks a free place in the exact index; palette indices end at 255 and cannot be mistaken for it.
constexpr uint16_t kNone = 0xFFFF;

int32_t CellOf(int32_t red, int32_t green, int32_t blue) {
    // Drops the two low bits of a channel and packs three 6-bit values: (255, 0, 4) gives 63 x
    // 4096 + 0 + 1 = 258049.
    return (red >> 2) << 12 | (green >> 2) << 6 | (blue >> 2);
}

int32_t Channel(const VoBgra& p, int c) {
    return c == 0 ? p.r : (c == 1 ? p.g : p.b);
}

// Rounded Euclidean distance, halves going up.
int32_t RoundedRoot(int64_t squared) {
    return static_cast<int32_t>(std::floor(std::sqrt(static_cast<double>(squared)) + 0.5));
}

// The share of each channel in a fixed-cube index, already multiplied by its place: red 0 to 6
// times 32, green 0 to 7 times 4, blue 0 to 3. The highest sum is 192 + 28 + 3 = 223. The addends
// move the switch to the next level below where plain truncation has it: red 25 gives (25 + 18) x
// 6 / 255 = 1.
struct CubeTables {
    std::array<uint8_t, 256> r{}, g{}, b{};
    CubeTables() {
        for (int v = 0; v < 256; ++v) {
            r[v] = static_cast<uint8_t>(32 * ((v + 18) * 6 / 255));
            g[v] = static_cast<uint8_t>(4 * ((v + 16) * 7 / 255));
            b[v] = static_cast<uint8_t>((v + 32) * 3 / 255);
        }
    }
};
const CubeTables kCube;

// The weights 85, 105 and 65 add up to 255, so white gives exactly 255 and no sum can leave the
// byte range.
struct LumTables {
    std::array<int32_t, 256> r{}, g{}, b{};
    LumTables() {
        for (int v = 0; v < 256; ++v) {
            r[v] = v * 85 / 255;
            g[v] = v * 105 / 255;
            b[v] = v * 65 / 255;
        }
    }
    int32_t Of(const VoBgra& p) const { return r[p.r] + g[p.g] + b[p.b]; }
};
const LumTables kLum;

constexpr std::array<std::array<uint8_t, 3>, 16> kSixteen = {{{0, 0, 0},
                                                              {128, 0, 0},
                                                              {0, 128, 0},
                                                              {128, 128, 0},
                                                              {0, 0, 128},
                                                              {128, 0, 128},
                                                              {0, 128, 128},
                                                              {192, 192, 192},
                                                              {128, 128, 128},
                                                              {255, 0, 0},
                                                              {0, 255, 0},
                                                              {255, 255, 0},
                                                              {0, 0, 255},
                                                              {255, 0, 255},
                                                              {0, 255, 255},
                                                              {255, 255, 255}}};

// The sixteen-colour lookup by 3-bit cells of red, green and blue: the nearest of the sixteen colours to
// the cell's level c x 255 / 7, the first of equals winning.
struct SixteenLookup {
    std::array<uint8_t, 512> index{};
    SixteenLookup() {
        for (int cr = 0; cr < 8; ++cr)
            for (int cg = 0; cg < 8; ++cg)
                for (int cb = 0; cb < 8; ++cb) {
                    // Cell (4, 4, 4) stands for level 145 in each channel; its squared distance is
                    // 867 to grey 128 and 6627 to grey 192, so it gets index 8.
                    const int v[3] = {cr * 255 / 7, cg * 255 / 7, cb * 255 / 7};
                    int64_t best = INT64_MAX;
                    uint8_t bestIndex = 0;
                    for (uint8_t i = 0; i < 16; ++i) {
                        int64_t d = 0;
                        for (int c = 0; c < 3; ++c)
                            d += int64_t{v[c] - kSixteen[i][c]} * (v[c] - kSixteen[i][c]);
                        if (d < best) best = d, bestIndex = i;
                    }
                    index[cr * 64 + cg * 8 + cb] = bestIndex;
                }
    }
};
// kSixteen is constexpr and thus ready before this constructor runs.
const SixteenLookup kSixteenLookup;

constexpr int32_t kThresholds[16] = {0, 13, 4, 8, 12, 5, 1, 9, 6, 14, 10, 3, 7, 11, 2, 15};
constexpr uint8_t kMR[3][7] = {
    {16, 18, 7, 12, 3, 9, 2}, {17, 5, 13, 10, 4, 11, 19}, {8, 14, 20, 3, 16, 6, 1}};
constexpr uint8_t kMG[6][3] = {{7, 12, 3}, {18, 9, 2}, {5, 13, 17}, {10, 4, 11}, {8, 14, 3}, {16, 6, 1}};
constexpr uint8_t kMB[7][6] = {{23, 12, 22, 9, 19, 17}, {29, 13, 31, 4, 11, 21}, {14, 17, 34, 40, 6, 16},
                               {35, 7, 28, 37, 3, 20},  {32, 2, 25, 41, 5, 30},  {38, 10, 24, 27, 39, 8},
                               {26, 33, 3, 18, 1, 36}};

int32_t FixedColourIndex(int32_t r, int32_t g, int32_t b) {
    // Colours whose channels agree in their top three bits go to the grey ramp, which is finer
    // than the cube's own greys.
    if ((r & 0xE0) == (g & 0xE0) && (g & 0xE0) == (b & 0xE0)) {
        // The divisor 767 keeps white at k = 20, entry 244, the last of the ramp. Mid grey 128
        // gives 384 x 21 / 767 = 10, entry 234. The darkest greys, k below 3, share the cube's
        // black at entry 0.
        const int32_t k = (r + g + b) * 21 / 767;
        return k < 3 ? 0 : 224 + k;
    }
    return kCube.r[r] + kCube.g[g] + kCube.b[b];
}

// One ordered-dither level step: the level rises or falls by one toward the pixel's value when the
// matrix entry is below half the difference.
int32_t DitherLevel(int32_t value, int32_t level, int32_t maxLevel, int32_t entry) {
    // Red 60 at level 1 of 6 shows as 42; half the difference is 9, so matrix entries below 9 lift
    // it to level 2.
    const int32_t shown = level * 255 / maxLevel;
    if (shown < value && entry < (value - shown) / 2 && level < maxLevel) return level + 1;
    if (value < shown && entry < (shown - value) / 2 && level > 0) return level - 1;
    return level;
}

}  // namespace

const uint8_t* VoColorTable::Quantize(const VoImage& image, uint8_t kind, uint8_t method, bool ordered,
                                      int16_t strength, int16_t count) {
    return Quantize(VoImageToRaster(image), kind, method, ordered, strength, count);
}

void VoColorTable::EnsureEntries(int32_t count) {
    // The palette only grows and keeps its entries, which a given palette relies on;
    // palette_.size() can therefore exceed colourCount_.
    if (static_cast<int32_t>(palette_.size()) < count) palette_.resize(static_cast<size_t>(count), VoBgra{});
}

const uint8_t* VoColorTable::Quantize(const VoRgbaRaster& image, uint8_t kind, uint8_t method, bool ordered,
                                      int16_t strength, int16_t requested) {
    // At least 2 for the black and white entries, at most 256 so that an index fits a byte.
    const int32_t count = std::clamp<int32_t>(requested, 2, 256);
    EnsureEntries(count);
    // The old buffer is let go before the new one is allocated, so two need not exist at once. A
    // pointer from an earlier call is invalid from here on, even when this call answers null.
    indexBuffer_.clear();
    indexBuffer_.shrink_to_fit();
    if (image.IsEmpty()) return nullptr;
    width_ = image.Width();
    try {
        // Rows are written width_ bytes apart, so the extra bytes gather at the end of the buffer
        // and are no padding between rows.
        indexBuffer_.assign(static_cast<size_t>(image.Width() + 4) * static_cast<size_t>(image.Height()), 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }

    switch (kind) {
        case kColour:
            // The fixed palette needs no preparation here, since QuantizeColour fills it in. A
            // given one is taken from what palette_ already holds.
            if (method != kFixed && method != kGiven) {
                if (BuildAdaptivePalette(image, count, true) != 0) return nullptr;
            } else if (method == kGiven) {
                if (PrepareGivenPalette(count) != 0) return nullptr;
            }
            QuantizeColour(image, method, ordered, strength, count);
            break;
        case kGrey256: {
            for (int32_t i = 0; i < count; ++i) {
                const auto v = static_cast<uint8_t>(i);
                palette_[i].r = palette_[i].g = palette_[i].b = v;
            }
            // Grey levels past the palette size take its last entry.
            for (int32_t y = 0; y < image.Height(); ++y) {
                const VoBgra* row = image.Row(y);
                uint8_t* out = indexBuffer_.data() + static_cast<size_t>(y) * width_;
                for (int32_t x = 0; x < image.Width(); ++x)
                    out[x] = static_cast<uint8_t>(std::min(kLum.Of(row[x]), count - 1));
            }
            colourCount_ = count;
            break;
        }
        case kSixteenColours:
            if (method == kFixed) {
                // All sixteen entries are needed even when fewer were asked for, because the
                // lookup can answer any of them.
                EnsureEntries(16);
                for (size_t i = 0; i < 16; ++i)
                    palette_[i] = VoBgra{kSixteen[i][2], kSixteen[i][1], kSixteen[i][0], 255};
                colourCount_ = std::max(count, 16);
                Diffuse(image, strength, [](int32_t r, int32_t g, int32_t b) {
                    return kSixteenLookup.index[(r >> 5) * 64 + (g >> 5) * 8 + (b >> 5)];
                });
            } else {
                if (method == kGiven) {
                    if (PrepareGivenPalette(count) != 0) return nullptr;
                } else if (BuildAdaptivePalette(image, count, false) != 0) {
                    return nullptr;
                }
                // Diffuse clamps the values to 0..255 first, so the casts lose nothing.
                Diffuse(image, strength, [this](int32_t r, int32_t g, int32_t b) {
                    return NearestIndex(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                        static_cast<uint8_t>(b));
                });
            }
            break;
        case kSixteenGreys:
            for (int32_t i = 0; i < count; ++i) {
                // Steps of 17 spread indices 0 to 15 over 0 to 255. DiffuseLuminance derives its
                // index from lum >> 4, so it picks no entry past 15.
                const auto v = static_cast<uint8_t>(17 * i);
                palette_[i].r = palette_[i].g = palette_[i].b = v;
            }
            colourCount_ = count;
            DiffuseLuminance(image, strength, false, count);
            break;
        case kBlackWhite:
            palette_[0] = VoBgra{0, 0, 0, 255};
            palette_[1] = VoBgra{255, 255, 255, 255};
            colourCount_ = count;
            DiffuseLuminance(image, strength, true, count);
            break;
        default:
            return nullptr;
    }
    return indexBuffer_.data();
}

// Error diffusion with two sources: the pixel just done in this row and the one above in the same
// column. Their errors are averaged, so an error of 10 with none from above moves the next pixel
// by 5. The error is kept per channel, and choose maps the corrected colour to a palette index.
template <typename Choose>
void VoColorTable::Diffuse(const VoRgbaRaster& image, int16_t strength, Choose choose) {
    const int32_t width = image.Width();
    Errors rowError;
    for (auto& e : rowError)
        e.assign(static_cast<size_t>(width), 0);
    for (int32_t y = 0; y < image.Height(); ++y) {
        const VoBgra* row = image.Row(y);
        uint8_t* out = indexBuffer_.data() + static_cast<size_t>(y) * width_;
        // The error along the row starts afresh with each row; only rowError links one row to the
        // next.
        int32_t carried[3] = {0, 0, 0};
        for (int32_t n = 0; n < width; ++n) {
            // Serpentine: odd rows run right to left.
            const int32_t x = (y % 2 == 0) ? n : width - 1 - n;
            int32_t value[3];
            for (int c = 0; c < 3; ++c) {
                // rowError[c][x] still holds the error of the row above here; it is overwritten
                // once this pixel is done.
                int32_t e = (carried[c] + rowError[c][x]) / 2;
                if (strength != 100) e = e * strength / 100;
                // Clamping also bounds the error passed on to -255..255, which fits the 16-bit
                // rowError.
                value[c] = std::clamp(Channel(row[x], c) + e, 0, 255);
            }
            // Keeps the palette read below in range whatever choose returns.
            const int32_t index = std::clamp<int32_t>(choose(value[0], value[1], value[2]), 0,
                                                      static_cast<int32_t>(palette_.size()) - 1);
            out[x] = static_cast<uint8_t>(index);
            for (int c = 0; c < 3; ++c) {
                carried[c] = value[c] - Channel(palette_[index], c);
                rowError[c][x] = static_cast<int16_t>(carried[c]);
            }
        }
    }
}

// The same serpentine scheme as Diffuse, on one luminance value instead of three channels.
void VoColorTable::DiffuseLuminance(const VoRgbaRaster& image, int16_t strength, bool blackWhite,
                                    int32_t count) {
    const int32_t width = image.Width();
    std::vector<int16_t> rowError(static_cast<size_t>(width), 0);
    for (int32_t y = 0; y < image.Height(); ++y) {
        const VoBgra* row = image.Row(y);
        uint8_t* out = indexBuffer_.data() + static_cast<size_t>(y) * width_;
        int32_t carried = 0;
        for (int32_t n = 0; n < width; ++n) {
            const int32_t x = (y % 2 == 0) ? n : width - 1 - n;
            int32_t e = (carried + rowError[x]) / 2;
            if (strength != 100) e = e * strength / 100;
            const int32_t lum = std::clamp(kLum.Of(row[x]) + e, 0, 255);
            int32_t index, shown;
            if (blackWhite) {
                index = lum >= 128 ? 1 : 0;
                shown = index ? 255 : 0;
            } else {
                // Luminance 100 gives index 6, shown as 102, and carries -2 onward. With fewer
                // than 16 greys the brighter levels share the last entry.
                index = std::min(lum >> 4, count - 1);
                shown = 17 * index;
            }
            out[x] = static_cast<uint8_t>(index);
            carried = lum - shown;
            rowError[x] = static_cast<int16_t>(carried);
        }
    }
}

void VoColorTable::QuantizeColour(const VoRgbaRaster& image, uint8_t method, bool ordered, int16_t strength,
                                  int32_t count) {
    if (method == kFixed) {
        // The cube and the grey ramp reach entry 244 whatever the count: the palette holds them all.
        EnsureEntries(std::max(count, 245));
        // Entry order r x 32 + g x 4 + b has to match CubeTables and OrderedFixed, which compute
        // indices without looking at the palette.
        for (int32_t r = 0; r < 7; ++r)
            for (int32_t g = 0; g < 8; ++g)
                for (int32_t b = 0; b < 4; ++b) {
                    VoBgra& e = palette_[r * 32 + g * 4 + b];
                    e.r = static_cast<uint8_t>(r * 255 / 6);
                    e.g = static_cast<uint8_t>(g * 255 / 7);
                    e.b = static_cast<uint8_t>(b * 255 / 3);
                }
        // The 21 greys sit behind the 224 cube entries; the last, 244, is 20 x 255 / 21 = 242 and
        // not full white.
        for (int32_t i = 224; i < 245; ++i) {
            VoBgra& e = palette_[i];
            e.r = e.g = e.b = static_cast<uint8_t>((i - 224) * 255 / 21);
        }
        for (int32_t i = 245; i < count; ++i)
            palette_[i].r = palette_[i].g = palette_[i].b = 255;
        colourCount_ = std::max(count, 245);
        if (ordered)
            OrderedFixed(image);
        else
            Diffuse(image, strength, FixedColourIndex);
        return;
    }
    // BuildAdaptivePalette has set colourCount_ to the colours it found; a given palette counts as
    // asked.
    if (method == kGiven) colourCount_ = count;
    if (ordered)
        OrderedColour(image, strength, count);
    else
        Diffuse(image, strength, [this](int32_t r, int32_t g, int32_t b) {
            return NearestIndex(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
        });
}

void VoColorTable::OrderedColour(const VoRgbaRaster& image, int16_t strength, int32_t count) {
    // Per channel the neighbouring entry up and down that channel's axis.
    std::array<std::array<uint8_t, 256>, 6> neighbour{};
    for (int32_t i = 0; i < count; ++i) {
        const VoBgra entry = palette_[i];
        for (int c = 0; c < 3; ++c) {
            for (int dir = 0; dir < 2; ++dir) {
                int32_t found = i;
                const int32_t start = Channel(entry, c);
                // Walks from the entry along one channel until another entry becomes the nearest.
                // When the end of the range comes first, found is still i and the entry is its own
                // neighbour.
                for (int32_t v = start;; v += dir == 0 ? 1 : -1) {
                    int32_t rgb[3] = {entry.r, entry.g, entry.b};
                    rgb[c] = v;
                    found = NearestIndex(static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]),
                                         static_cast<uint8_t>(rgb[2]));
                    if (found != i || v == (dir == 0 ? 255 : 0)) break;
                }
                // Even rows of the table hold the upward neighbour of a channel, odd rows the
                // downward one.
                neighbour[c * 2 + dir][i] = static_cast<uint8_t>(std::clamp(found, 0, count - 1));
            }
        }
    }
    // Full strength gives 16, to match thresholds of 0 to 15; strength 0 makes q zero and so turns
    // the dither off.
    const int32_t scale = strength * 16 / 100;
    for (int32_t y = 0; y < image.Height(); ++y) {
        const VoBgra* row = image.Row(y);
        uint8_t* out = indexBuffer_.data() + static_cast<size_t>(y) * width_;
        for (int32_t x = 0; x < image.Width(); ++x) {
            const VoBgra p = row[x];
            int32_t i = std::clamp(NearestIndex(p.r, p.g, p.b), 0, count - 1);
            // Three different walks through the 4 x 4 matrix, so that the channels do not all
            // switch at the same pixels.
            const int32_t positions[3] = {(x % 4) + 4 * (y % 4), ((x + y + 1) % 4) + 4 * ((y + 3) % 4),
                                          ((x + 2) % 4) + 4 * ((x + y) % 4)};
            for (int c = 0; c < 3; ++c) {
                // Measured from the current i, which an earlier channel may already have moved to
                // its neighbour.
                const int32_t d = Channel(p, c) - Channel(palette_[i], c);
                if (d == 0) continue;
                const int32_t next = neighbour[c * 2 + (d >= 1 ? 0 : 1)][i];
                int32_t span = Channel(palette_[next], c) - Channel(palette_[i], c);
                // A neighbour can have the same value in this channel, above all when it is the
                // entry itself; 1 avoids dividing by zero.
                if (span == 0) span = 1;
                // The distance toward the neighbour in sixteenths: d = 10 of a span of 40 gives 4
                // at full strength, so the neighbour is taken where the threshold is 0 to 3, a
                // quarter of the matrix.
                const int32_t q = std::abs(d * scale / span);
                if (q > kThresholds[positions[c]]) i = next;
            }
            out[x] = static_cast<uint8_t>(i);
        }
    }
}

void VoColorTable::OrderedFixed(const VoRgbaRaster& image) {
    for (int32_t y = 0; y < image.Height(); ++y) {
        const VoBgra* row = image.Row(y);
        uint8_t* out = indexBuffer_.data() + static_cast<size_t>(y) * width_;
        for (int32_t x = 0; x < image.Width(); ++x) {
            const int32_t R = row[x].r, G = row[x].g, B = row[x].b;
            // Near greys, equal in their top six bits, use the ramp and are judged by green alone.
            if ((R & 0xFC) == (G & 0xFC) && (G & 0xFC) == (B & 0xFC)) {
                // Runs from 0 to 4 x 3 = 12.
                const int32_t t = ((x / 4 + y) % 5) * ((x + y / 4) % 4);
                out[x] = static_cast<uint8_t>(224 + DitherLevel(G, G * 20 / 255, 20, t));
                continue;
            }
            // The remainders have to match the dimensions of the matrices. The divided coordinates
            // shift the pattern from block to block, and each channel has its own period.
            const int32_t rl = DitherLevel(R, R * 6 / 255, 6, kMR[(x / 3 + y) % 3][(x + y / 2) % 7]);
            const int32_t gl = DitherLevel(G, G * 7 / 255, 7, kMG[(x / 2 + y) % 6][(x + y / 3) % 3]);
            const int32_t bl = DitherLevel(B, B * 3 / 255, 3, kMB[(x / 5 + y) % 7][(x + y / 4) % 6]);
            out[x] = static_cast<uint8_t>(rl * 32 + gl * 4 + bl);
        }
    }
}

bool VoColorTable::PrepareCellTables(int32_t count) {
    // State 1 makes the next FindExactColour rebuild the exact index. Until then exactLive_ = 0
    // keeps AddColour and NearestIndex away from the entries of an earlier palette.
    exactState_ = 1;
    exactLive_ = 0;
    for (int32_t i = 0; i < 64; ++i) {
        // Spreads 64 cell steps over 0 to 255. BuildOffsetDistances reads square_, so this comes
        // first; its table does not depend on the palette and is built once.
        level_[i] = i * 255 / 63;
        square_[i] = level_[i] * level_[i];
    }
    if (offsetDistance_.empty() && !BuildOffsetDistances()) return false;
    try {
        // 255 means that no entry has reached the cell yet.
        cellDistance_.assign(kCells, 255);
        cellNearest_.assign(kCells, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Fewer colours are spaced wider: t0 is 12 from 60 colours up and 24 for 16.
    // BuildAdaptivePalette starts at 4 x t0, a cell being about 4 levels wide, so a reach of t0 +
    // 4 cells covers that distance with some margin.
    const int32_t t0 = count >= 60 ? 12 : 12 + (60 - count) * 12 / 44;
    reach_ = std::min(t0 + 4, 30);
    return true;
}

// Collects colours from the picture itself, taking a pixel when it lies farther than threshold
// from the entries so far. The whole picture is gone through again with a smaller threshold until
// the palette is full or the threshold runs out. Large differences thus get their entries first.
// Answers -1 when the tables cannot be allocated.
int VoColorTable::BuildAdaptivePalette(const VoRgbaRaster& image, int32_t count, bool reserveBlack) {
    if (!PrepareCellTables(count)) return -1;
    int32_t threshold = 4 * (count >= 60 ? 12 : 12 + (60 - count) * 12 / 44);
    int32_t i = 0;
    if (reserveBlack) {
        AddColour(0, 0, 0, 0);
        i = 1;
        lastIndex_ = 1;
    }
    const int32_t width = image.Width(), height = image.Height();
    bool done = i >= count;
    while (!done) {
        // Starts at the first power of two not below the longer side and halves it, so samples are
        // spread over the whole picture before fine detail can use up the entries.
        int64_t step = 1;
        while (step < std::max(width, height))
            step *= 2;
        bool first = true;
        for (; step > 0 && !done; step /= 2) {
            for (int64_t r = 0; r <= height / step && !done; ++r) {
                const int64_t y = r * step;
                if (y >= height) break;
                for (int64_t c = 0; c <= width / step && !done; ++c) {
                    // Points with both coordinates even were visited at the doubled step; first
                    // lets the corner (0, 0) in once per round.
                    if (!(c % 2 == 1 || r % 2 == 1 || first)) continue;
                    first = false;
                    const int64_t x = c * step;
                    if (x >= width) break;
                    const VoBgra p = image.Row(static_cast<int32_t>(y))[x];
                    // Fully transparent pixels get no entry.
                    if (p.a == 0) continue;
                    bool add;
                    // An entry's own cell is recorded at distance 9, see AddColour. With a
                    // threshold below 9 it would pass the test and add its colour again, so the
                    // exact index decides there; its answer -2, no index, adds nothing.
                    if (threshold >= 9)
                        add = threshold < cellDistance_[CellOf(p.r, p.g, p.b)];
                    else
                        add = FindExactColour(p.r, p.g, p.b) == -1;
                    if (!add) continue;
                    AddColour(p.r, p.g, p.b, i);
                    // AddColour leaves lastIndex_ at the entry just written; here it becomes the
                    // number of entries, which RebuildExactIndex and NearestIndex use as their
                    // end.
                    lastIndex_ = ++i;
                    done = i >= count;
                }
            }
        }
        // From 48 it runs 38, 30, 24, 19, 15, 12, 9, 7, 5, 4, 3 and stops at 2, so a picture with
        // few colours ends the loop with a partly filled palette.
        threshold = threshold < 5 ? threshold - 1 : threshold * 4 / 5;
        if (threshold < 3) done = true;
    }
    colourCount_ = lastIndex_ = i;
    return 0;
}

int VoColorTable::PrepareGivenPalette(int32_t count) {
    if (!PrepareCellTables(count)) return -1;
    // Zero, so that the first FindExactColour builds an empty index and the entries enter it
    // through AddColour.
    lastIndex_ = 0;
    for (int32_t i = 0; i < count; ++i) {
        const VoBgra e = palette_[i];
        // Called for its effect, not its answer: it makes the exact index live. If that cannot be
        // allocated, the cell table alone serves.
        FindExactColour(e.r, e.g, e.b);
        AddColour(e.r, e.g, e.b, i);
    }
    lastIndex_ = count;
    return 0;
}

// Writes an entry and spreads it over the surrounding cells, taking over those to which it is
// nearer than the entries before.
void VoColorTable::AddColour(uint8_t red, uint8_t green, uint8_t blue, int32_t index) {
    VoBgra& e = palette_[static_cast<size_t>(index)];
    e.r = red;
    e.g = green;
    e.b = blue;
    lastIndex_ = index;
    if (exactLive_) AddExactColour(red, green, blue, index);
    const int32_t r6 = red >> 2, g6 = green >> 2, b6 = blue >> 2;
    // The biased offsets run past the table's 32 steps for the widest reach: they stay on its edge.
    auto axis = [](int32_t offset) { return std::min(offset, 31); };
    for (int32_t r = std::max(0, r6 - reach_); r < std::min(64, r6 + reach_ + 1); ++r)
        for (int32_t g = std::max(0, g6 - reach_); g < std::min(64, g6 + reach_ + 1); ++g) {
            // Red counts one step and green two steps too far, so even the entry's own cell gets
            // the root of 4 x 4 + 8 x 8, rounded to 9.
            const int32_t base = axis(std::abs(r - r6) + 1) * 1024 + axis(std::abs(g - g6) + 2) * 32;
            for (int32_t b = std::max(0, b6 - reach_); b < std::min(64, b6 + reach_ + 1); ++b) {
                const uint8_t d = offsetDistance_[base + axis(std::abs(b - b6))];
                const int32_t cell = r << 12 | g << 6 | b;
                // On equal distance the earlier entry keeps the cell, so duplicates resolve to the
                // first index, as in the exact index.
                if (d < cellDistance_[cell]) {
                    cellDistance_[cell] = d;
                    cellNearest_[cell] = static_cast<uint8_t>(index);
                }
            }
        }
}

bool VoColorTable::BuildOffsetDistances() {
    try {
        offsetDistance_.assign(32 * 32 * 32, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The largest value, at three offsets of 31, is 217, so a stored distance cannot be confused
    // with the marks 254 and 255.
    for (int32_t a = 0; a < 32; ++a)
        for (int32_t b = 0; b < 32; ++b)
            for (int32_t c = 0; c < 32; ++c)
                offsetDistance_[a * 1024 + b * 32 + c] = static_cast<uint8_t>(
                    std::min(255, RoundedRoot(int64_t{square_[a]} + square_[b] + square_[c])));
    return true;
}

// Tries the exact index, then the cell table, and searches the palette only for a cell no entry
// has reached.
int32_t VoColorTable::NearestIndex(uint8_t red, uint8_t green, uint8_t blue) {
    if (exactLive_) {
        const int32_t found = LookupExactColour(red, green, blue);
        if (found >= 0) return found;
    }
    const int32_t cell = CellOf(red, green, blue);
    if (cellDistance_[cell] != 255) return cellNearest_[cell];
    int32_t best = 99999, bestIndex = 0;
    for (int32_t i = 0; i < lastIndex_ && best > 0; ++i) {
        const VoBgra& e = palette_[i];
        const int32_t dr = red - e.r, dg = green - e.g, db = blue - e.b;
        const int32_t d = RoundedRoot(int64_t{dr} * dr + int64_t{dg} * dg + int64_t{db} * db);
        if (d < best) best = d, bestIndex = i;
    }
    // The answer is kept for the whole cell, so later colours in it share the result of the first
    // one asked for. The mark 254 counts as known, yet any distance from AddColour still beats it.
    cellNearest_[cell] = static_cast<uint8_t>(bestIndex);
    cellDistance_[cell] = 254;
    return bestIndex;
}

// Answers the index of the colour, -1 when the palette lacks it, or -2 when there is no index.
int32_t VoColorTable::FindExactColour(uint8_t red, uint8_t green, uint8_t blue) {
    // State 1 is out of date, 0 is built, -1 is a failed allocation, which is not tried again
    // until the state is reset to 1.
    if (exactState_ == 1) {
        if (!exact_ && !AllocateExactIndex()) {
            exactState_ = -1;
            return -2;
        }
        RebuildExactIndex();
    }
    if (exactState_ == -1) return -2;
    return LookupExactColour(red, green, blue);
}

bool VoColorTable::AllocateExactIndex() {
    try {
        // Filled in a local first, so a failed allocation leaves exact_ null rather than half
        // built.
        auto index = std::make_unique<ExactIndex>();
        index->redPresent.assign(256, kNone);
        index->pairBlock.assign(256 * 256, kNone);
        index->blocks.assign(256 * 256, kNone);
        exact_ = std::move(index);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void VoColorTable::RebuildExactIndex() {
    std::fill(exact_->redPresent.begin(), exact_->redPresent.end(), kNone);
    std::fill(exact_->pairBlock.begin(), exact_->pairBlock.end(), kNone);
    std::fill(exact_->blocks.begin(), exact_->blocks.end(), kNone);
    exact_->nextBlock = 0;
    for (int32_t i = 0; i < lastIndex_; ++i)
        AddExactColour(palette_[i].r, palette_[i].g, palette_[i].b, i);
    // From here on AddColour enters new colours itself, so no further rebuild is needed for this
    // palette.
    exactLive_ = 1;
    exactState_ = 0;
}

void VoColorTable::AddExactColour(uint8_t red, uint8_t green, uint8_t blue, int32_t index) {
    if (!exact_) return;
    exact_->redPresent[red] = 1;
    // A red-green pair gets a block of 256 blue slots when first seen. One entry opens at most one
    // block, so 256 blocks are enough for a full palette.
    uint16_t& block = exact_->pairBlock[red * 256 + green];
    if (block == kNone) {
        if (exact_->nextBlock >= 256) return;
        block = static_cast<uint16_t>(exact_->nextBlock++);
    }
    uint16_t& slot = exact_->blocks[block * 256 + blue];
    // A repeated colour keeps its first index.
    if (slot == kNone) slot = static_cast<uint16_t>(index);
}

int32_t VoColorTable::LookupExactColour(uint8_t red, uint8_t green, uint8_t blue) const {
    // Red alone already rules out many colours without touching the larger tables.
    if (!exact_ || exact_->redPresent[red] == kNone) return -1;
    const uint16_t block = exact_->pairBlock[red * 256 + green];
    if (block == kNone) return -1;
    const uint16_t slot = exact_->blocks[block * 256 + blue];
    return slot == kNone ? -1 : slot;
}

void VoColorTable::FreeExactIndex() {
    exact_.reset();
    exactLive_ = 0;
    // The next FindExactColour allocates and fills it again; until then NearestIndex works from
    // the cells.
    exactState_ = 1;
}
