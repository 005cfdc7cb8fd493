// Replaying recorded selection strokes into 32 x 32 masks.
#include <gtest/gtest.h>

#include <cmath>

#include "SpecialLayerTestSupport.h"
#include "effects/special/PaintSelectionStrokes.h"
#include "effects/special/VoAuxiliaryBrushSetting.h"
#include "effects/special/VoAuxiliaryColorSetting.h"
#include "effects/special/VoAuxiliaryToleranceSetting.h"
#include "support/ParallelThreads.h"

namespace {

using special_test::ByteAt;
using special_test::FlatPicture;
using special_test::Mask;
using special_test::Px;

// Checks how PaintSelectionStrokes turns a list of recorded strokes into changes of a byte mask.
// The helpers build a stroke from a kind, its points and a setting object, and make small masks to
// replay it on. The tests then compare mask bytes with values worked out by hand, with the mask
// before the replay, or between thread counts. Strokes in one list act in order on the same mask,
// so what a stroke finds there depends on those before it. The picture is passed where a wand
// needs colours to compare, and tests without a wand may pass null.
constexpr int32_t kSide = 32;
const PxRgba64 kFull(65535, 65535, 65535, 65535);

// The ID carries the stroke kind and picks the tool. The raw setting goes straight into a smart
// pointer, so pass a newly made object that nothing else owns, or null for a stroke without a
// setting.
VoStreamablePenStroke Stroke(int32_t id, std::vector<VoPoint> points, VoAuxiliaryData* setting) {
    VoStreamablePenStroke s;
    s.SetPoints(points);
    s.ID.Set(id);
    s.AuxData.Set(VoSmartPtr<VoAuxiliaryData>(setting));
    return s;
}

// The colour's alpha acts as the opacity of a lasso or wand stroke, so the default marks at full
// strength.
VoAuxiliaryToleranceSetting* Tolerance(float tolerance, PxRgba64 colour = kFull) {
    auto* s = new VoAuxiliaryToleranceSetting();
    s->SetColor(colour);
    s->SetTolerance(tolerance);
    return s;
}

VoAuxiliaryColorSetting* Colour(PxRgba64 colour) {
    auto* s = new VoAuxiliaryColorSetting();
    s->SetColor(colour);
    return s;
}

// For an ordinary brush the colour sets the direction: white adds and black erases. For grow and
// shrink the sign of the strength does.
VoAuxiliaryBrushSetting* Brush(float diameter, float strength, PxRgba64 colour = kFull) {
    auto* s = new VoAuxiliaryBrushSetting();
    s->Diameter.Set(diameter);
    s->Softness.Set(0.5f);
    s->Strength.Set(strength);
    s->SetColor(colour);
    return s;
}

// Bytes are row by row without padding, so pixel (x, y) is at y * width + x. The grow and shrink
// test indexes its copy this way.
std::vector<uint8_t> MaskBytes(const VoImage& mask) {
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < mask.GetHeight(); ++y)
        for (int32_t x = 0; x < mask.GetWidth(); ++x)
            out.push_back(ByteAt(mask, x, y));
    return out;
}

// A square of 255 from (8, 8) to (23, 23).
VoImagePtr SquareMask() {
    VoImagePtr mask = Mask(kSide, kSide, 0);
    // The right and bottom corners are part of the fill, so the square is 16 pixels wide: x = 23
    // holds 255 and x = 24 holds 0.
    mask->FillRect(VoRect(8, 8, 23, 23), kFull, true, false, nullptr);
    return mask;
}

TEST(SelectionReplay, WandOfToleranceZeroMarksTheFourConnectedSeedColour) {
    const PxRgbaBytes a = Px(200, 40, 40), b = Px(20, 90, 160);
    VoImagePtr picture = FlatPicture(kSide, kSide, b);
    for (int32_t y = 4; y <= 11; ++y)
        for (int32_t x = 4; x <= 11; ++x)
            picture->SetPixelRgbaBytes(&a, x, y);
    picture->SetPixelRgbaBytes(&a, 12, 12);  // touches the square only at a corner
    // The same colour with no connection to the seed. Matching by colour alone over the whole
    // picture would mark it.
    picture->SetPixelRgbaBytes(&a, 25, 25);
    const PxRgbaBytes near = Px(201, 40, 40);
    picture->SetPixelRgbaBytes(&near, 4, 12);  // one step off the colour, next to the square

    VoImagePtr mask = Mask(kSide, kSide, 0);
    const PxAlphaByte full(255);
    // A pixel already selected inside the region shows that the wand blends over the mask: (255 x
    // 1 + 255 x 255) >> 8 = 255, where an empty pixel gets 254.
    mask->SetPixelByte(&full, 5, 5);
    VoStreamablePenStrokes strokes{Stroke(kSelectionWand, {VoPoint(6, 6)}, Tolerance(0))};
    PaintSelectionStrokes(strokes, *mask, picture.Get(), 1.0f);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const bool inside = x >= 4 && x <= 11 && y >= 4 && y <= 11;
            // (0 x 1 + 255 x 255) >> 8: full opacity reaches 254; 255 stays 255.
            const uint8_t expected = (x == 5 && y == 5) ? 255 : (inside ? 254 : 0);
            ASSERT_EQ(ByteAt(*mask, x, y), expected) << x << "," << y;
        }

    // A tolerance of 1 takes the neighbour one step off the colour as well.
    VoImagePtr wider = Mask(kSide, kSide, 0);
    VoStreamablePenStrokes looser{Stroke(kSelectionWand, {VoPoint(6, 6)}, Tolerance(1.9f))};
    PaintSelectionStrokes(looser, *wider, picture.Get(), 1.0f);
    EXPECT_EQ(ByteAt(*wider, 4, 12), 254);
    // The corner pixel has exactly the seed's colour, yet stays out: a looser tolerance does not
    // loosen the four-way connection.
    EXPECT_EQ(ByteAt(*wider, 12, 12), 0);
}

TEST(SelectionReplay, StrokeTable) {
    struct Case {
        const char* what;
        VoStreamablePenStroke stroke;
        // The value filling the mask before the replay. It must differ from what a wrongly applied
        // stroke would leave, or a case that expects no change proves nothing.
        uint8_t start;
        // Expected (x, y, value) samples.
        std::vector<std::tuple<int32_t, int32_t, uint8_t>> samples;
    };
    const PxRgba64 clear(65535, 65535, 65535, 0), half(65535, 65535, 65535, 32768);
    const std::vector<VoPoint> square{VoPoint(4, 4), VoPoint(20, 4), VoPoint(20, 20), VoPoint(4, 20)};
    std::vector<Case> cases;
    cases.push_back({"full lasso over an empty mask",
                     Stroke(kSelectionLasso, square, Tolerance(0)),
                     0,
                     {{10, 10, 254}, {19, 19, 254}, {25, 25, 0}, {2, 10, 0}}});
    cases.push_back({"full lasso over a full mask",
                     Stroke(kSelectionLasso, square, Tolerance(0)),
                     255,
                     {{10, 10, 255}, {25, 25, 255}}});
    // (0 x 128 + 128 x 255) >> 8 = 127 where the fill is 255.
    cases.push_back({"half lasso", Stroke(kSelectionLasso, square, Tolerance(0, half)), 0, {{10, 10, 127}}});
    // Both samples lie on the line between the points, so not even the line itself may be drawn.
    cases.push_back({"two-point lasso",
                     Stroke(kSelectionLasso, {VoPoint(1, 1), VoPoint(30, 30)}, Tolerance(0)),
                     0,
                     {{10, 10, 0}, {15, 15, 0}}});
    // Alpha 0 can clear only because a rectangle replaces the mask's values; blended like the
    // lasso, it would leave 255. The last three samples lie one pixel beyond the right, bottom and
    // left sides.
    cases.push_back({"alpha-0 rectangle clears, sides included",
                     Stroke(kSelectionRectangle, {VoPoint(2, 3), VoPoint(5, 7)}, Colour(clear)),
                     255,
                     {{2, 3, 0}, {5, 7, 0}, {3, 5, 0}, {6, 7, 255}, {2, 8, 255}, {1, 3, 255}}});
    // The stored value is the alpha itself, 32768 >> 8 = 128, not the 127 that the blending lasso
    // gives for the same colour.
    cases.push_back({"rectangle of kind 4",
                     Stroke(kSelectionRectangleNoRender, {VoPoint(2, 3), VoPoint(5, 7)}, Colour(half)),
                     0,
                     {{2, 3, 128}, {5, 7, 128}, {6, 7, 0}}});
    cases.push_back({"rectangle with one point",
                     Stroke(kSelectionRectangle, {VoPoint(2, 3)}, Colour(clear)),
                     255,
                     {{2, 3, 255}}});
    // The picture is one flat colour, so a wand that ran would flood the whole mask. The 0 shows
    // that a setting of the wrong class skips the stroke.
    cases.push_back({"wand with a colour setting",
                     Stroke(kSelectionWand, {VoPoint(6, 6)}, Colour(kFull)),
                     0,
                     {{6, 6, 0}}});
    // The colour has alpha 0, so a rectangle that accepted this setting would have cleared (3, 5).
    cases.push_back({"rectangle with a tolerance setting",
                     Stroke(kSelectionRectangle, {VoPoint(2, 3), VoPoint(5, 7)}, Tolerance(0, clear)),
                     255,
                     {{3, 5, 255}}});
    cases.push_back({"brush without points", Stroke(kSelectionBrush, {}, Brush(10, 1)), 0, {{0, 0, 0}}});
    cases.push_back(
        {"brush without a setting", Stroke(kSelectionBrush, {VoPoint(16, 16)}, nullptr), 0, {{16, 16, 0}}});
    cases.push_back({"unknown kind", Stroke(9, {VoPoint(16, 16)}, Brush(10, 1)), 77, {{16, 16, 77}}});
    // 255 - 55 = 200 at opposite corners: the whole mask is inverted, wherever the stroke's point
    // lies.
    cases.push_back({"invert",
                     Stroke(kSelectionInvert, {VoPoint(0, 0)}, VoGenericAuxData::NewInstance()),
                     55,
                     {{0, 0, 200}, {31, 31, 200}}});
    // The centre reaches the full 255, unlike the lasso's 254. The sample at (30, 16) is 14 pixels
    // away, well beyond the radius of 5.
    cases.push_back({"white brush adds at its centre",
                     Stroke(kSelectionBrush, {VoPoint(16, 16)}, Brush(10, 1)),
                     0,
                     {{16, 16, 255}, {0, 0, 0}, {30, 16, 0}}});
    cases.push_back({"black brush erases at its centre",
                     Stroke(kSelectionBrush, {VoPoint(16, 16)}, Brush(10, 1, PxRgba64(0, 0, 0, 65535))),
                     255,
                     {{16, 16, 0}, {0, 0, 255}, {30, 16, 255}}});
    VoImagePtr picture = FlatPicture(kSide, kSide, Px(10, 10, 10));
    for (Case& c : cases) {
        // A new mask for each case keeps one stroke's result out of the next.
        VoImagePtr mask = Mask(kSide, kSide, c.start);
        PaintSelectionStrokes(VoStreamablePenStrokes{c.stroke}, *mask, picture.Get(), 1.0f);
        for (const auto& [x, y, v] : c.samples)
            EXPECT_EQ(ByteAt(*mask, x, y), v) << c.what << " at " << x << "," << y;
    }
}

TEST(SelectionReplay, TwoInvertsCancel) {
    VoImagePtr mask = SquareMask();
    // A value between the extremes shows that the inversion is exact: 91 becomes 164 and then 91
    // again.
    const PxAlphaByte odd(91);
    mask->SetPixelByte(&odd, 3, 29);
    const std::vector<uint8_t> before = MaskBytes(*mask);
    VoStreamablePenStrokes strokes{
        Stroke(kSelectionInvert, {VoPoint(0, 0)}, VoGenericAuxData::NewInstance()),
        Stroke(kSelectionInvert, {VoPoint(0, 0)}, VoGenericAuxData::NewInstance())};
    PaintSelectionStrokes(strokes, *mask, nullptr, 1.0f);
    EXPECT_EQ(MaskBytes(*mask), before);
}

TEST(SelectionReplay, GrowAndShrinkChangeTheMaskOnlyUnderTheBrush) {
    // A brush of diameter 8 on the square's left edge at (8, 16); its dabs reach no farther than 5
    // pixels from the path.
    const VoPoint at(8, 16);
    for (float strength : {3.0f, -3.0f}) {
        VoImagePtr mask = SquareMask();
        const std::vector<uint8_t> before = MaskBytes(*mask);
        VoStreamablePenStrokes strokes{
            Stroke(kSelectionGrowShrink, {at, VoPoint(8, 17)}, Brush(8, strength))};
        PaintSelectionStrokes(strokes, *mask, nullptr, 1.0f);
        int changed = 0;
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x) {
                const uint8_t now = ByteAt(*mask, x, y), was = before[y * kSide + x];
                if (now == was) continue;
                ++changed;
                // Distance is taken from the first point only, while the path runs one pixel
                // further down. The reach of 5 plus that pixel gives the limit of 6.
                EXPECT_LE(std::hypot(x - at.x, y - at.y), 6.0) << strength << " changed " << x << "," << y;
                // Growing only adds and shrinking only removes.
                if (strength > 0)
                    EXPECT_GT(now, was) << x << "," << y;
                else
                    EXPECT_LT(now, was) << x << "," << y;
            }
        // Without this, a stroke that did nothing would pass, as the loop skips unchanged pixels.
        EXPECT_GT(changed, 0) << strength;
        // Outside the brush the square's far edge keeps its hard step.
        EXPECT_EQ(ByteAt(*mask, 23, 16), 255);
        EXPECT_EQ(ByteAt(*mask, 24, 16), 0);
    }
    // The grow reaches across the edge, the shrink into the square.
    VoImagePtr grown = SquareMask(), shrunk = SquareMask();
    // A single point must work as well as a path.
    PaintSelectionStrokes(VoStreamablePenStrokes{Stroke(kSelectionGrowShrink, {at}, Brush(8, 3))}, *grown,
                          nullptr, 1.0f);
    PaintSelectionStrokes(VoStreamablePenStrokes{Stroke(kSelectionGrowShrink, {at}, Brush(8, -3))}, *shrunk,
                          nullptr, 1.0f);
    // x = 7 is the first column outside the square and started at 0; x = 8 is the first inside and
    // started at 255.
    EXPECT_GT(ByteAt(*grown, 7, 16), 0);
    EXPECT_LT(ByteAt(*shrunk, 8, 16), 255);
}

TEST(SelectionReplay, SameBytesAtEveryThreadCount) {
    VoImagePtr picture = FlatPicture(301, 203, Px(10, 200, 10));
    ExpectReferenceRenderAtEveryThreadCount("replay", 0xe19871173ecdbd61ull, 301, [&] {
        // The mask and strokes are made inside the callback, so each run starts from an empty mask
        // and not from an earlier result.
        VoImagePtr mask = Mask(301, 203, 0);
        VoStreamablePenStrokes strokes{
            Stroke(kSelectionLasso, {VoPoint(10, 10), VoPoint(290, 30), VoPoint(150, 190)}, Tolerance(4)),
            Stroke(kSelectionWand, {VoPoint(200, 150)}, Tolerance(0, PxRgba64(65535, 65535, 65535, 40000))),
            Stroke(kSelectionGrowShrink, {VoPoint(100, 50), VoPoint(200, 60)}, Brush(30, 4))};
        PaintSelectionStrokes(strokes, *mask, picture.Get(), 1.5f);
        return MaskBytes(*mask);
    });
}

}  // namespace
