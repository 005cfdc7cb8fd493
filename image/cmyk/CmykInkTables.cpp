/*
 * Expands sparse sample points into 256-entry ink tables while compiling, so a lookup at run time
 * is a plain array read. Interpolate fills one table from its points, Build gathers all sixteen
 * into plain arrays in a fixed order, and kAll holds the result. The two public names are
 * references into kAll, not copies.
 */
#include "image/cmyk/CmykInkTables.h"

#include <array>
#include <cstddef>

namespace {

// One sample point of a curve. A list must run in strictly rising index from 0 to 255: entries
// outside its points would stay 0, and a repeated index would divide by zero in Interpolate.
struct Known {
    int index;
    int value;
};

using Table = std::array<uint8_t, 256>;

// Entries between two known ones lie on the straight line between them, rounded half up.
template <size_t N>
constexpr Table Interpolate(const Known (&known)[N]) {
    Table t{};
    for (size_t i = 0; i + 1 < N; ++i) {
        const int i0 = known[i].index, i1 = known[i + 1].index;
        const int d = i1 - i0;
        // Both ends are included, so neighbouring segments write their shared point twice, with
        // the same value: there the sum is value * d, which rounds back to value.
        for (int x = i0; x <= i1; ++x) {
            const int sum = known[i].value * (i1 - x) + known[i + 1].value * (x - i0);
            // Adding half of the divisor before the integer division rounds half up. Between {16,
            // 19} and {32, 36}, x = 24 has sum 440 and d 16, exactly 27.5, and (880 + 16) / 32
            // gives 28.
            t[static_cast<size_t>(x)] = static_cast<uint8_t>((2 * sum + d) / (2 * d));
        }
    }
    return t;
}

// The sixteen-step samples, with the extra known entries: red by cyan starts 0, 1, 4, 5, 6, 8 and is 255
// from 171 on; blue by yellow is 255 from 243 on.
constexpr Known kRedByCyan[] = {{0, 0},     {1, 1},     {2, 4},     {3, 5},     {4, 6},     {5, 8},
                                {16, 19},   {32, 36},   {48, 54},   {64, 70},   {80, 88},   {96, 106},
                                {112, 126}, {128, 147}, {144, 170}, {160, 204}, {171, 255}, {255, 255}};
// Points lie 16 apart except the last, which is at 255 rather than 256 to stay within the table,
// so the final segment is 15 wide.
#define VO_SIXTEEN(v0, v16, v32, v48, v64, v80, v96, v112, v128, v144, v160, v176, v192, v208, v224, v240,   \
                   v255)                                                                                     \
    {                                                                                                        \
        {0, v0}, {16, v16}, {32, v32}, {48, v48}, {64, v64}, {80, v80}, {96, v96}, {112, v112}, {128, v128}, \
            {144, v144}, {160, v160}, {176, v176}, {192, v192}, {208, v208}, {224, v224}, {240, v240}, {     \
            255, v255                                                                                        \
        }                                                                                                    \
    }
constexpr Known kRedByMagenta[] = VO_SIXTEEN(0, 1, 3, 4, 6, 7, 9, 10, 11, 12, 13, 14, 16, 16, 17, 18, 19);
// Two points are enough for a flat line. The all-zero table still has to exist, because it holds
// its place in the order Build sets.
constexpr Known kRedByYellow[] = {{0, 0}, {255, 0}};
// Black ends at 220 here, 224 for green and 223 for blue, so full black reaches 255 in none of the
// absorption tables, unlike in kSubtractBlack.
constexpr Known kRedByBlack[] =
    VO_SIXTEEN(0, 17, 30, 43, 57, 70, 83, 96, 108, 120, 132, 144, 157, 170, 185, 202, 220);
constexpr Known kGreenByCyan[] = VO_SIXTEEN(0, 7, 13, 20, 25, 32, 37, 43, 48, 53, 58, 62, 66, 70, 75, 78, 82);
constexpr Known kGreenByMagenta[] =
    VO_SIXTEEN(0, 14, 27, 39, 52, 65, 77, 90, 102, 113, 125, 138, 153, 169, 187, 211, 255);
constexpr Known kGreenByYellow[] = VO_SIXTEEN(0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 13, 12, 13);
constexpr Known kGreenByBlack[] =
    VO_SIXTEEN(0, 16, 29, 41, 55, 68, 81, 94, 106, 118, 130, 142, 156, 170, 185, 203, 224);
constexpr Known kBlueByCyan[] = VO_SIXTEEN(0, 1, 2, 4, 4, 6, 6, 8, 9, 10, 11, 12, 12, 13, 14, 15, 16);
constexpr Known kBlueByMagenta[] =
    VO_SIXTEEN(0, 9, 17, 24, 32, 40, 47, 55, 62, 69, 75, 82, 89, 96, 103, 109, 115);
// The extra point at 243 keeps the steep end: a straight line from {240, 241} to {255, 255} would
// give only 244 there instead of 255.
constexpr Known kBlueByYellow[] = {{0, 0},     {16, 15},   {32, 27},   {48, 39},   {64, 51},   {80, 64},
                                   {96, 77},   {112, 90},  {128, 102}, {144, 115}, {160, 128}, {176, 143},
                                   {192, 160}, {208, 180}, {224, 204}, {240, 241}, {243, 255}, {255, 255}};
constexpr Known kBlueByBlack[] =
    VO_SIXTEEN(0, 16, 28, 40, 53, 66, 79, 91, 104, 116, 127, 140, 154, 168, 183, 202, 223);

constexpr Known kSubtractCyan[] =
    VO_SIXTEEN(0, 16, 33, 48, 63, 79, 94, 104, 115, 123, 132, 140, 148, 154, 160, 161, 163);
constexpr Known kSubtractMagenta[] =
    VO_SIXTEEN(0, 11, 23, 34, 46, 57, 69, 78, 86, 94, 102, 111, 120, 126, 132, 133, 135);
constexpr Known kSubtractYellow[] =
    VO_SIXTEEN(0, 11, 22, 34, 45, 56, 67, 76, 84, 91, 99, 108, 116, 123, 130, 131, 132);
// Black stays low for long, 28 at 128 where cyan already has 115, then climbs to 255, while the
// three colours end at 163, 135 and 132.
constexpr Known kSubtractBlack[] =
    VO_SIXTEEN(0, 1, 2, 3, 5, 10, 15, 21, 28, 42, 57, 82, 108, 144, 180, 219, 255);
#undef VO_SIXTEEN

// Plain arrays instead of Table, because the public references have array types that a std::array
// cannot bind to.
struct AllTables {
    uint8_t absorption[12][256];
    uint8_t subtraction[4][256];
};

// The order is the index callers rely on: 4 * channel + ink, with channels red, green, blue and
// inks cyan, magenta, yellow, black. Blue by magenta is 4 * 2 + 1 = 9. Subtraction tables go by
// ink alone.
constexpr AllTables Build() {
    const Table absorption[12] = {
        Interpolate(kRedByCyan),     Interpolate(kRedByMagenta), Interpolate(kRedByYellow),
        Interpolate(kRedByBlack),    Interpolate(kGreenByCyan),  Interpolate(kGreenByMagenta),
        Interpolate(kGreenByYellow), Interpolate(kGreenByBlack), Interpolate(kBlueByCyan),
        Interpolate(kBlueByMagenta), Interpolate(kBlueByYellow), Interpolate(kBlueByBlack)};
    const Table subtraction[4] = {Interpolate(kSubtractCyan), Interpolate(kSubtractMagenta),
                                  Interpolate(kSubtractYellow), Interpolate(kSubtractBlack)};
    AllTables all{};
    for (int t = 0; t < 12; ++t)
        for (int i = 0; i < 256; ++i)
            all.absorption[t][i] = absorption[t][static_cast<size_t>(i)];
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 256; ++i)
            all.subtraction[t][i] = subtraction[t][static_cast<size_t>(i)];
    return all;
}

// Being constexpr, this makes a point list that divides by zero fail the build rather than the
// running program.
constexpr AllTables kAll = Build();

}  // namespace

// Constant-initialised, so usable from any static initialiser.
const uint8_t (&CmykAbsorptionTables)[12][256] = kAll.absorption;
const uint8_t (&InkSubtractionTables)[4][256] = kAll.subtraction;
