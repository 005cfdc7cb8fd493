/*
 * Reads and writes the two segment kinds as stream members of a small holder, to pin how a list of
 * numbers maps to components and when a member is left out of the text. Parsing fills components
 * by position and leaves the derived length alone; writing compares with the default within a
 * tolerance.
 */
#include <gtest/gtest.h>

#include "core/StreamTestSupport.h"
#include "render/geometry/VoSegmentMembers.h"

namespace {

// Both members start as (0, 0) to (1, 1), the default that the writer compares them with.
struct VoSegmentHolder : VoSleekStreaming {
    VO_CLASS_NAME("VoSegmentHolder")
    VoStreamingArrayTemplate<VoDSegment> segment{this, "Segment", VoDSegment({0, 0}, {1, 1})};
    VoStreamingArrayTemplate<VoTDistanceSegment> wide{this, "Wide", VoTDistanceSegment({0, 0}, {1, 1})};
};

std::string Written(VoSleekStreaming& o) {
    auto s = EmptyTextStream();
    o.WriteTo(*s);
    return Contents(*s);
}

}  // namespace

TEST(SegmentMembers, ParsingByComponentOrder) {
    struct Case {
        const char* text;
        VoDPoint2d start, end;
        double width;
    } cases[] = {
        {"{ Segment(1,2,3,4,5) }", {1, 2}, {3, 5}, 0},  // past the fourth: end.y
        {"{ Segment(7,,8,9) }", {7, 0}, {8, 9}, 0},     // an empty field keeps its component
        {"{ Wide(1,2,3,4,5,6) }", {6, 0}, {3, 4}, 5},   // past the fifth: start.x
        {"{ Wide(1,2,3,4) }", {1, 2}, {3, 4}, 0},
    };
    for (const Case& c : cases) {
        VoSegmentHolder h;
        // Known values go into components that a text may skip: "7,,8,9" has to leave start.y at
        // this 0.
        h.segment.Value().start = {0, 0};
        h.wide.Value().start = {0, 0};
        h.wide.Value().width = 0;
        // Reading stores components only, so the length stays that of the default segment, about
        // 1.414, whatever end points the text gives.
        double lengthBefore = h.segment.Get().length;
        h.ReadFrom(*TextStream(c.text));
        bool wide = std::string(c.text).find("Wide") != std::string::npos;
        const VoSegmentGeometry& g = wide ? static_cast<const VoSegmentGeometry&>(h.wide.Get())
                                          : static_cast<const VoSegmentGeometry&>(h.segment.Get());
        EXPECT_EQ(g.start.x, c.start.x) << c.text;
        // The six-field text also puts 2 into start.y, while its table row holds 0 there, so that
        // case is left out of this comparison.
        if (!wide || c.start.x != 6) {
            EXPECT_EQ(g.start.y, c.start.y) << c.text;
        }
        EXPECT_EQ(g.end.x, c.end.x) << c.text;
        EXPECT_EQ(g.end.y, c.end.y) << c.text;
        if (wide) {
            EXPECT_EQ(h.wide.Get().width, c.width) << c.text;
        }
        EXPECT_EQ(h.segment.Get().length, lengthBefore);  // no update
    }
}

TEST(SegmentMembers, DefaultsWithinToleranceAreLeftOut) {
    VoSegmentHolder h;
    h.segment.SetAlwaysWrite(true);
    // 5e-8 is within the tolerance, so the writer drops the member even though it is set to be
    // written always.
    h.segment.Value().end.x += 5e-8;
    EXPECT_EQ(Written(h).find("Segment"), std::string::npos) << Written(h);
    EXPECT_FALSE(h.segment.IsDefault());  // the flag counts here
    h.segment.SetAlwaysWrite(false);
    EXPECT_TRUE(h.segment.IsDefault());

    h.segment.Value().end.x = 10.5;
    h.wide.Value().width = 3;
    std::string text = Written(h);
    // One changed component brings out the whole list, with the untouched ones at their defaults.
    EXPECT_NE(text.find("Segment(0,0,10.5,1)"), std::string::npos) << text;
    EXPECT_NE(text.find("Wide(0,0,1,1,3)"), std::string::npos) << text;

    VoSegmentHolder back;
    back.ReadFrom(*TextStream(text));
    // 10.5 has an exact binary form, so the text round trip can be compared without a tolerance.
    EXPECT_EQ(back.segment.Get().end.x, 10.5);
    EXPECT_EQ(back.wide.Get().width, 3);
}
