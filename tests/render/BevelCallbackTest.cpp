/*
 * Checks three bevel profiles at the same distances through base-class pointers, so the differing
 * results also depend on virtual dispatch.
 */
#include <gtest/gtest.h>

#include "render/mask/VoBevelCallback.h"

TEST(VoBevelCallback, Profiles) {
    VoBevelCallback base;
    VoBevelCCurve curve;
    VoBevelStraight straight;
    const VoBevelCallback* asBase[] = {&base, &curve, &straight};
    struct Case {
        // Neither base nor curve clamps past 1: d = 2 gives 2 and 2 x 2 = 4, while straight stays
        // 0 at 0.999 and is 1 from d = 1.
        float d, base, curve, straight;
    } cases[] = {{0, 0, 0, 0},
                 {0.5f, 0.5f, 0.25f, 0},
                 {0.999f, 0.999f, 0.999f * 0.999f, 0},
                 {1, 1, 1, 1},
                 {2, 2, 4, 1}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(asBase[0]->Profile(c.d, 3, 4, 1), c.base);
        EXPECT_FLOAT_EQ(asBase[1]->Profile(c.d, 3, 4, 1), c.curve);
        EXPECT_FLOAT_EQ(asBase[2]->Profile(c.d, 3, 4, 1), c.straight);
    }
}
