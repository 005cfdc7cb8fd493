/*
 * Checks how a placement's centre, rotation and scale are written to streams and read back, both
 * directly through WriteMembers and ReadMembers and as a named member of a small streamable
 * object. Text and binary round trips must give an equal transform, and a member still at its
 * default must not appear in the text. Reading goes by position, so names inside the block do not
 * matter and omitted numbers get a marker value. A stream that was just written has to be rewound
 * before it is read.
 */
#include <gtest/gtest.h>

#include "core/StreamTestSupport.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "render/transform/VoSimpleTransform.h"

namespace {

// The encoding is chosen before the stream is handed out, so nothing is written to it in another
// form.
VoSmartPtr<VoMemoryStream> BinaryStream() {
    VoSmartPtr<VoMemoryStream> s(new VoMemoryStream());
    UseBinaryEncoding(*s);
    return s;
}

// Minimal owner for a transform, so that the tests can go through WriteTo and ReadFrom with a
// named member block.
struct VoPlacedThing : VoSleekStreaming {
    VO_CLASS_NAME("VoPlacedThing")
    VoStreamingStruct<VoSimpleTransform> place{this, "ImagePlace"};
};

}  // namespace

TEST(VoSimpleTransformStreaming, WritesAllThreeInOrderAndReadsBack) {
    auto s = EmptyTextStream();
    VoSimpleTransform t;
    t.WriteMembers(*s);
    std::string text = Contents(*s);
    size_t c = text.find("Center(0,0)"), r = text.find("Rotation(0)"), k = text.find("Scale(100,100)");
    // These checks must stop the test: npos is the largest size_t, so a missing later entry would
    // still satisfy the order comparisons below.
    ASSERT_NE(c, std::string::npos) << text;
    ASSERT_NE(r, std::string::npos) << text;
    ASSERT_NE(k, std::string::npos) << text;
    EXPECT_LT(c, r);
    EXPECT_LT(r, k);

    VoPlacedThing thing;
    thing.place.Get().Center = {12.5, -3};
    thing.place.Get().Rotation = 0.25;
    thing.place.Get().Scale = {-40, 30};
    auto out = EmptyTextStream();
    thing.WriteTo(*out);
    // Writing leaves the position at the end, so reading has to start again from the front.
    out->SetPosition(0);
    VoPlacedThing back;
    back.ReadFrom(*out);
    EXPECT_TRUE(back.place.Get() == thing.place.Get()) << Contents(*out);

    auto binary = BinaryStream();  // the binary form is positional
    thing.place.Get().WriteMembers(*binary);
    binary->SetPosition(0);
    VoSimpleTransform fromBinary;
    fromBinary.ReadMembers(*binary);
    EXPECT_TRUE(fromBinary == thing.place.Get());
    VoPlacedThing untouched;  // at its default the member is left out
    auto plain = EmptyTextStream();
    untouched.WriteTo(*plain);
    EXPECT_EQ(Contents(*plain).find("ImagePlace"), std::string::npos);
}

TEST(VoSimpleTransformStreaming, ReadsByPositionAndKeepsTheUnsetValue) {
    struct Case {
        const char* text;
        VoDPoint2d center;
        double rotation;
        VoDPoint2d scale;
    } cases[] = {
        {"{ ImagePlace { A(1,2) B(0.5) C(3,4) } }", {1, 2}, 0.5, {3, 4}},  // names are not looked at
        {"{ ImagePlace { Center(,7) Rotation(1) Scale(5) } }", {-99999, 7}, 1, {5, -99999}},
    };
    for (const Case& c : cases) {
        VoPlacedThing thing;
        // The text carries no aspect, so this value has to survive the read.
        thing.place.Get().Aspect = 2;
        thing.ReadFrom(*TextStream(c.text));
        const VoSimpleTransform& t = thing.place.Get();
        EXPECT_EQ(t.Center.x, c.center.x) << c.text;
        EXPECT_EQ(t.Center.y, c.center.y) << c.text;
        EXPECT_EQ(t.Rotation, c.rotation) << c.text;
        EXPECT_EQ(t.Scale.x, c.scale.x) << c.text;
        EXPECT_EQ(t.Scale.y, c.scale.y) << c.text;
        EXPECT_EQ(t.Aspect, 2);
    }
}
