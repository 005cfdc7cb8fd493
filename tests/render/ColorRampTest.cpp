// Colour stops and the ramps sampled from them.
#include <gtest/gtest.h>

#include <string>

#include "core/StreamTestSupport.h"
#include "render/color/VoColorPosList.h"

namespace {

constexpr PxRgba64 kBlack{0, 0, 0, 65535};
constexpr PxRgba64 kWhite{65535, 65535, 65535, 65535};
// A colour that no stop in these tests has, so an entry still holding it was not written.
constexpr PxRgba64 kMarker{1, 2, 3, 4};

VoColorPosList Stops(std::initializer_list<std::pair<PxRgba64, float>> stops) {
    VoColorPosList list;
    for (const auto& [color, pos] : stops)
        ColorPosVectorPushBack(list, VoColorPos(color, pos));
    return list;
}

TEST(ColorRamp, BlackToWhiteRisesMonotonically) {
    VoColorPosList list = Stops({{kBlack, 0}, {kWhite, 100}});
    // The two weights add up to 65536. At t = 1 the second is 65536 and gives white exactly; at t
    // = 0 it is 1, which is lost in the shift. Equal channels, such as the alpha here, therefore
    // come through unchanged.
    list.BuildRamp(256, 1.0f);
    ASSERT_EQ(list.Ramp.size(), 256u);
    EXPECT_EQ(list.Ramp[0], PxRgba64(0, 0, 0, 65535));  // weight 1: (65535 x 1) >> 16
    EXPECT_EQ(list.Ramp[255], kWhite);
    // t = 51/255 = 0.2: weight trunc(0.2 x 65535 + 1) = 13108, channel (65535 x 13108) >> 16 = 13107.
    EXPECT_EQ(list.Ramp[51].r, 13107);
    for (size_t i = 1; i < 256; ++i) {
        EXPECT_GE(list.Ramp[i].r, list.Ramp[i - 1].r) << i;
        EXPECT_EQ(list.Ramp[i].a, 65535) << i;
    }
}

TEST(ColorRamp, SharedIndexTakesTheLaterInterval) {
    // The middle stop lands on 255 x 0.5 = 127; the first interval would leave it white, the second
    // mixes by t = 0: (65535 x 65535 + 0 x 1) >> 16 = 65534.
    VoColorPosList list = Stops({{kBlack, 0}, {kWhite, 50}, {kBlack, 100}});
    // Intervals are filled in list order, 0..127 and then 127..255, so the later one overwrites
    // the entry they share.
    list.BuildRamp(256, 1.0f);
    EXPECT_EQ(list.Ramp[127].r, 65534);
    EXPECT_EQ(list.Ramp[126].r, 65018);  // t = 126/127: weight 65019, (65535 x 65019) >> 16
    EXPECT_EQ(list.Ramp[255].r, 0);
}

TEST(ColorRamp, EntriesOutsideTheStopsAreNotWritten) {
    struct Case {
        const char* what;
        VoColorPosList list;
        unsigned n;
        size_t firstWritten;  // entries below it keep the marker
    };
    Case cases[] = {
        {"single stop", Stops({{kBlack, 50}}), 16, 16},
        {"stops at 20 and 100", Stops({{kBlack, 20}, {kWhite, 100}}), 101, 20},
    };
    for (Case& c : cases) {
        c.list.Ramp.assign(4, kMarker);
        // The ramp is resized without being cleared: the first 4 entries keep the marker, and
        // added ones start as a default pixel. A single stop forms no interval, so none of its 16
        // entries is written. With 101 entries, position 20 lands on index 20.
        c.list.BuildRamp(c.n, 1.0f);
        ASSERT_EQ(c.list.Ramp.size(), c.n) << c.what;
        for (size_t i = 0; i < c.firstWritten; ++i)
            EXPECT_EQ(c.list.Ramp[i], i < 4 ? kMarker : PxRgba64()) << c.what << " " << i;
        if (c.firstWritten < c.n) {
            EXPECT_EQ(c.list.Ramp[c.firstWritten].r, 0) << c.what;
            EXPECT_EQ(c.list.Ramp[c.n - 1], kWhite) << c.what;
        }
    }
    // No stops, or no entries: nothing at all changes.
    VoColorPosList none;
    none.Ramp.assign(3, kMarker);
    // With no stops, or with a count of 0, the ramp is not even resized and keeps its 3 entries.
    none.BuildRamp(256, 1.0f);
    EXPECT_EQ(none.Ramp.size(), 3u);
    VoColorPosList two = Stops({{kBlack, 0}, {kWhite, 100}});
    two.Ramp.assign(3, kMarker);
    two.BuildRamp(0, 1.0f);
    EXPECT_EQ(two.Ramp.size(), 3u);
    EXPECT_EQ(two.Ramp[0], kMarker);
}

TEST(ColorRamp, SharpnessZeroSwitchesInTheMiddleSixth) {
    // n = 13 puts the interval on 0..12: t = ((i / 12) - 0.5) x 6 + 0.5.
    VoColorPosList list = Stops({{kBlack, 0}, {kWhite, 100}});
    // The slope of 6 squeezes the change into a sixth of the interval. Entry 5 gives (5/12 - 1/2)
    // x 6 + 1/2 = 0 and entry 7 gives 1; beyond them t is clamped, so entry 6 alone is mixed.
    list.BuildRamp(13, 0.0f);
    for (size_t i = 0; i <= 5; ++i)
        EXPECT_EQ(list.Ramp[i].r, 0) << i;  // t = 0
    EXPECT_EQ(list.Ramp[6].r, 32767);       // t = 0.5: weight 32768, (65535 x 32768) >> 16
    for (size_t i = 7; i <= 12; ++i)
        EXPECT_EQ(list.Ramp[i], kWhite) << i;  // t = 1
}

TEST(ColorRamp, PositionsOutsideTheRampStayInsideIt) {
    struct Case {
        const char* what;
        VoColorPosList list;
        PxRgba64 at0, atLast;
    };
    // Positions are scaled so that the last stop falls on the last entry: with the last at 50,
    // position 100 would be index 38. When the last stop is at 0 or below there is no such scale,
    // and both ends of the ramp take its colour.
    Case cases[] = {
        // 0 -> 0, 100 -> 2 x 19 clamped to 19, then 19..19 back toward black at t = 0.
        {"descending", Stops({{kBlack, 0}, {kWhite, 100}, {kBlack, 50}}), PxRgba64(0, 0, 0, 65535),
         PxRgba64(65534, 65534, 65534, 65535)},
        // -50 -> below 0, clamped; the blend runs over the whole ramp.
        {"negative", Stops({{kWhite, -50}, {kBlack, 100}}), PxRgba64(65534, 65534, 65534, 65535),
         PxRgba64(0, 0, 0, 65535)},
        {"last at 0", Stops({{kBlack, 30}, {kWhite, 0}}), kWhite, kWhite},
        {"last below 0", Stops({{kWhite, 30}, {kBlack, -1}}), kBlack, kBlack},
    };
    for (Case& c : cases) {
        c.list.BuildRamp(20, 1.0f);
        ASSERT_EQ(c.list.Ramp.size(), 20u) << c.what;
        EXPECT_EQ(c.list.Ramp[0], c.at0) << c.what;
        EXPECT_EQ(c.list.Ramp[19], c.atLast) << c.what;
    }
}

struct StopOwner : VoSleekStreaming {
    VO_CLASS_NAME("StopOwner")
    VoColorPosListMember colors{this, "Colors"};
};

TEST(ColorStops, ListRoundTripAndDefaults) {
    VoColorPos plain;
    EXPECT_EQ(plain.GetColor(), kWhite);
    EXPECT_EQ(plain.GetPos(), 0.0f);
    {
        auto s = EmptyTextStream();
        plain.WriteTo(*s);
        // Values at their defaults are left out of the stream, so a reader relies on a new stop
        // being white at position 0.
        EXPECT_EQ(Contents(*s), "{ }");
    }

    StopOwner out;
    EXPECT_EQ(out.colors.Tag(), FourCC("StLi"));
    ColorPosVectorPushBack(out.colors.Get(), VoColorPos());
    ColorPosVectorPushBack(out.colors.Get(), VoColorPos(PxRgba64(65535, 0, 0, 65535), 50));
    ColorPosVectorPushBack(out.colors.Get(), VoColorPos(PxRgba64(0, 0, 65535, 32768), 100));
    auto s = EmptyTextStream();
    out.WriteTo(*s);
    const std::string text = Contents(*s);
    EXPECT_NE(text.find("VoColorPos { }"), std::string::npos) << text;
    EXPECT_NE(text.find("Color(1,0,0,1)"), std::string::npos) << text;

    StopOwner back;
    // The target already has a stop and a ramp. Reading must replace the stops, giving 3 and not
    // 4, and leave the ramp as it was.
    back.colors.Get().Ramp.assign(2, kMarker);
    ColorPosVectorPushBack(back.colors.Get(), VoColorPos(kBlack, 7));
    back.ReadFrom(*TextStream(text));
    const VoColorPosList& stops = back.colors.Get();
    ASSERT_EQ(stops.size(), 3u) << text;
    EXPECT_EQ(stops[0].GetColor(), kWhite);
    EXPECT_EQ(stops[0].GetPos(), 0.0f);
    EXPECT_EQ(stops[1].GetColor(), PxRgba64(65535, 0, 0, 65535));
    EXPECT_EQ(stops[1].GetPos(), 50.0f);
    // An alpha of 32768 is just over a half, 32768 / 65535, so the text must carry enough digits
    // to return to the same 16-bit value.
    EXPECT_EQ(stops[2].GetColor(), PxRgba64(0, 0, 65535, 32768));
    EXPECT_EQ(stops[2].GetPos(), 100.0f);
    EXPECT_EQ(stops.Ramp.size(), 2u) << "the ramp is not streamed";

    // Assign copies the stops and the ramp; a clone keeps the colour and position.
    StopOwner copy;
    copy.colors.Assign(back.colors);
    EXPECT_EQ(copy.colors.Get().size(), 3u);
    EXPECT_EQ(copy.colors.Get().Ramp, stops.Ramp);
    // The name belongs to the member, not to the list, and Assign leaves it in place.
    EXPECT_EQ(copy.colors.Name(), "Colors");
    VoSmartPtr<VoColorPos> clone(stops[1].Clone());
    EXPECT_EQ(clone->GetColor(), stops[1].GetColor());
    EXPECT_EQ(clone->GetPos(), 50.0f);
    // The clone is a separate stop, so moving it must not move the one in the list.
    clone->SetPos(3);
    EXPECT_EQ(stops[1].GetPos(), 50.0f);
}

}  // namespace
