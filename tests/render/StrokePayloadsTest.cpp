// The finished-outline and stroke payloads that the lasso, brush and push tools send.
#include <gtest/gtest.h>

#include "core/actions/VoPointListWithModifiersActionData.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "render/brush/VoStrokeActionData.h"

namespace {

// The colour is filler: the tests below read back points, keys and brush, but not the colour.
VoPointList ListOf(std::vector<VoPoint> points) {
    VoPointList list;
    list.points = std::move(points);
    list.colour = PxRgba64(1, 2, 3, 4);
    return list;
}

TEST(PointListPayloadTest, TakesThePointsAndTheKeysOfTheGestureStart) {
    struct Case {
        std::vector<VoPoint> points;
        bool alt, shift, control, update;
    };
    // The rows cover no points at all, a single point, and a repeated point followed by a negative
    // coordinate, so neither merging duplicates nor dropping an empty list would pass.
    const Case cases[] = {
        {{}, false, false, false, true},
        {{VoPoint(3, 4)}, true, false, false, true},
        {{VoPoint(0, 0), VoPoint(0, 0), VoPoint(-5, 7)}, false, true, true, false},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoPointListWithModifiersActionData> data(
            new VoPointListWithModifiersActionData(ListOf(c.points), c.alt, c.shift, c.control, c.update));
        EXPECT_EQ(data->GetPoints(), c.points);
        EXPECT_EQ(data->GetAltKey(), c.alt);
        EXPECT_EQ(data->GetShiftKey(), c.shift);
        EXPECT_EQ(data->GetControlKey(), c.control);
        EXPECT_EQ(data->GetUpdate(), c.update);
        // The smart pointer made from the raw new is the sole owner, so building the payload and
        // reading it must leave no extra reference behind.
        EXPECT_EQ(data->GetRefCount(), 1u);
    }
}

TEST(PointListPayloadTest, SettingItsOwnPointsKeepsThemAndOtherPointsReplaceThem) {
    VoPointListWithModifiersActionData data(ListOf({VoPoint(1, 2), VoPoint(3, 4)}), false, false, false,
                                            true);
    // The argument comes from the payload itself. If the getter hands out the stored list, a
    // setter that cleared it before reading the argument would lose both points.
    data.SetPoints(data.GetPoints());
    EXPECT_EQ(data.GetPoints(), (std::vector<VoPoint>{VoPoint(1, 2), VoPoint(3, 4)}));
    data.SetPoints({VoPoint(9, 9)});
    EXPECT_EQ(data.GetPoints(), (std::vector<VoPoint>{VoPoint(9, 9)}));
}

TEST(PointListPayloadTest, BrushPayloadIsCompleteAndHoldsExactlyOneBrushReference) {
    VoSmartPtr<VoBrush> brush(new VoBrush(12.0f, 0.5f, 1.0f, 0.25f, nullptr));
    // Counts are compared with this starting value, so the test does not depend on what a new
    // brush's count is.
    const uint32_t before = brush->GetRefCount();
    {
        VoPointListWithBrushActionData data(ListOf({VoPoint(5, 6)}), true, false, true);
        data.SetBrush(brush.Get());
        data.SetMode(FourCC("PshL"));
        EXPECT_TRUE(data.GetUpdate());
        // No pressure is set above, so 1 is the value the payload starts with.
        EXPECT_FLOAT_EQ(data.GetPressure(), 1.0f);
        EXPECT_EQ(data.GetMode(), FourCC("PshL"));
        EXPECT_EQ(brush->GetRefCount(), before + 1u);
        {
            // Holding the result adds one reference for this inner block; the count falling back
            // afterwards shows that the getter leaks none.
            VoSmartPtr<VoBrush> held = data.GetBrush();
            EXPECT_EQ(held.Get(), brush.Get());
            EXPECT_EQ(brush->GetRefCount(), before + 2u);
        }
        EXPECT_EQ(brush->GetRefCount(), before + 1u);
    }
    // The payload has gone out of scope here and must have given back the reference it took in
    // SetBrush.
    EXPECT_EQ(brush->GetRefCount(), before);
}

TEST(StrokePayloadTest, SegmentLengthIsTheDistanceOfItsEndsAndTheBrushReferenceGoesWithIt) {
    VoSmartPtr<VoBrush> brush(new VoBrush(8.0f, 0.0f, 1.0f, 0.25f, nullptr));
    const uint32_t before = brush->GetRefCount();
    struct Case {
        VoDPoint2d from, to;
        // Straight-line distance between the ends: (1,2) to (4,6) differs by 3 and 4, giving 5,
        // and (-3,0) to (2,-12) differs by 5 and -12, giving 13.
        float length;
    };
    // A first segment (at the press) starts where it ends.
    const Case cases[] = {{{4, 4}, {4, 4}, 0.0f}, {{1, 2}, {4, 6}, 5.0f}, {{-3, 0}, {2, -12}, 13.0f}};
    for (const Case& c : cases) {
        {
            VoStrokeActionData segment(c.from, c.to, brush.Get(), 1.0f, FourCC("StrM"), false);
            // 2.5 equals none of the expected segment lengths, so a mix-up of the two lengths
            // would show.
            segment.SetPreviousLength(2.5f);
            EXPECT_FLOAT_EQ(segment.GetSegmentLength(), c.length);
            EXPECT_FLOAT_EQ(segment.GetPreviousLength(), 2.5f);
            EXPECT_FALSE(segment.GetUpdate());
            EXPECT_FALSE(segment.GetFlag());
            EXPECT_EQ(segment.GetBrush(), brush.Get());
            EXPECT_EQ(brush->GetRefCount(), before + 1u);
        }
        // Checked after each segment is destroyed, so a reference leaked by one row fails there
        // and does not shift the next row's count.
        EXPECT_EQ(brush->GetRefCount(), before);
    }
}

}  // namespace
