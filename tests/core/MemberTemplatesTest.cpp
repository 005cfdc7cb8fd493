/*
 * Checks how an object with one member of every kind is spelled in text and read back. Write
 * returns the text of an object, ReadInto feeds text to one, and the tests compare exact fragments
 * as well as the values that return. Other cases cover odd value tokens, defines, objects of
 * classes a list does not accept and blocks cut off midway. The last two tests leave text aside:
 * one copies an owner, the other passes a single member through a binary stream.
 */
#include <gtest/gtest.h>

#include "MemberProbes.h"
#include "StreamTestSupport.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"

namespace {

std::string Write(VoStreamable& o) {
    auto s = EmptyTextStream();
    o.WriteTo(*s);
    return Contents(*s);
}

// The object is not reset first, so a second read into the same owner works on what the first one
// left.
void ReadInto(VoStreamable& o, const std::string& text) {
    auto s = TextStream(text);
    o.ReadFrom(*s);
}

}  // namespace

TEST(MemberTemplates, EveryKindRoundTripsThroughText) {
    RegisterProbes();
    VoProbeOwner o;
    o.flag = true;
    o.count = -3;
    // Seven digits, one more than the text keeps. It is written as 0.123457, so the value read
    // back is compared with that rounded number and not with this one.
    o.ratio = 0.1234567f;
    o.exact = 1.5;
    o.text = "two words";
    o.mode = Mode::kLetter;
    o.pos = VoPoint(10, 20);
    o.bounds = VoRect(1, 2, 3, 4);
    o.center = VoDPoint2d(1.5, -2);
    o.color = PxRgba64(65535, 0, 32768, 65535);
    o.raw = PxRgba64(1, 2, 3, 4);
    // Replaces the default {1, 2}, so the empty list must appear as Marks() or the reader would
    // fall back to the default.
    o.marks.Set({});
    // One code of capitals and one with small letters and digits, because the writer quotes only
    // the second.
    o.codes.Set({FourCC("DOCV"), FourCC("ab12")});
    o.items.Get() = {Item(1), Item(2)};
    o.records.Get().resize(1);
    o.records.Get().front().v = 9;
    o.points.Get() = {VoDPoint2d(1, 2), VoDPoint2d(3.5, 4)};
    o.aux.Set(Item(5));
    o.inner.Get().a = 6;
    o.fields.Get() = Fields{7, 8};
    o.variables.Get() = {{"A", "1"}, {"B", "two"}};

    const std::string text = Write(o);
    EXPECT_NE(text.find("Ratio(0.123457)"), std::string::npos) << text;
    // Channels are written as parts of 65535: 32768 / 65535 is 0.500008 at six digits, which still
    // reads back as exactly 32768.
    EXPECT_NE(text.find("Color(1,0,0.500008,1)"), std::string::npos) << text;
    EXPECT_NE(text.find("Mode(N)"), std::string::npos) << text;
    EXPECT_NE(text.find("Marks()"), std::string::npos) << text;
    EXPECT_NE(text.find("Codes(DOCV,'ab12')"), std::string::npos) << text;
    EXPECT_NE(text.find("Fields { A(7) B(8) }"), std::string::npos) << text;
    EXPECT_NE(text.find("Variables { A(1) B(two) }"), std::string::npos) << text;
    EXPECT_NE(text.find("\tItems\r\n\t{\r\n\t\tVoProbeItem { V(1) }\r\n\t\tVoProbeItem { V(2) }\r\n\t}\r\n"),
              std::string::npos)
        << text;

    VoProbeOwner back;
    ReadInto(back, text);
    EXPECT_TRUE(back.flag.Get());
    EXPECT_EQ(back.count.Get(), -3);
    EXPECT_EQ(back.ratio.Get(), 0.123457f);
    EXPECT_EQ(back.exact.Get(), 1.5);
    EXPECT_EQ(back.text.Get(), "two words");
    EXPECT_EQ(back.mode.Get(), Mode::kLetter);
    EXPECT_EQ(back.pos.Get(), VoPoint(10, 20));
    EXPECT_EQ(back.bounds.Get(), VoRect(1, 2, 3, 4));
    EXPECT_EQ(back.center.Get(), VoDPoint2d(1.5, -2));
    EXPECT_EQ(back.color.Get().b, 32768);
    EXPECT_EQ(back.color.Get().r, 65535);
    EXPECT_EQ(back.raw.Get().a, 4);
    EXPECT_TRUE(back.marks.Get().empty());
    EXPECT_EQ(back.codes.Get(), (VoIDList{FourCC("DOCV"), FourCC("ab12")}));
    ASSERT_EQ(back.items.Get().size(), 2u);
    EXPECT_EQ(back.items.Get()[1]->v.Get(), 2);
    ASSERT_EQ(back.records.Get().size(), 1u);
    EXPECT_EQ(back.records.Get().front().v.Get(), 9);
    ASSERT_EQ(back.points.Get().size(), 2u);
    EXPECT_EQ(back.points.Get()[1], VoDPoint2d(3.5, 4));
    ASSERT_TRUE(back.aux.Get());
    EXPECT_EQ(back.aux.Get()->v.Get(), 5);
    EXPECT_EQ(back.inner.Get().a.Get(), 6);
    EXPECT_EQ(back.fields.Get(), (Fields{7, 8}));
    EXPECT_EQ(back.variables.Get(), o.variables.Get());

    // Read twice: the object list doubles, the struct list does not.
    ReadInto(back, text);
    EXPECT_EQ(back.items.Get().size(), 4u);
    EXPECT_EQ(back.records.Get().size(), 1u);
}

TEST(MemberTemplates, DefaultsAndEmptyBlocksWriteNothing) {
    VoProbeOwner o;
    // Each member is at its default and each list or object is empty, so only the braces and a
    // blank line remain.
    EXPECT_EQ(Write(o), "\r\n{\r\n\r\n}");
}

TEST(MemberTemplates, ValueTokenEdgeCases) {
    struct Case {
        const char* text;
        void (*check)(VoProbeOwner&);
    };
    // Surplus values are not ignored. In Pos and Bounds they land in the last slot, so Pos(1,2,3)
    // gives (1, 3), while Raw starts over and its fifth value replaces r. A missing value leaves
    // its slot as it was, a lone # gives an empty list, and a bool named without a value is true.
    const Case cases[] = {
        {"{ Pos(1,2,3) }", [](VoProbeOwner& o) { EXPECT_EQ(o.pos.Get(), VoPoint(1, 3)); }},
        {"{ Pos(,7) }", [](VoProbeOwner& o) { EXPECT_EQ(o.pos.Get(), VoPoint(0, 7)); }},
        {"{ Raw(1,2,3,4,5) }", [](VoProbeOwner& o) { EXPECT_EQ(o.raw.Get().r, 5); }},
        {"{ Bounds(1,2,3,4,5,6) }", [](VoProbeOwner& o) { EXPECT_EQ(o.bounds.Get(), VoRect(1, 2, 3, 6)); }},
        {"{ Marks(#) }", [](VoProbeOwner& o) { EXPECT_TRUE(o.marks.Get().empty()); }},
        {"{ Marks(5,,7) }",
         [](VoProbeOwner& o) {
             // The gap keeps the default element at its own index, the 2 of {1, 2}.
             EXPECT_EQ(o.marks.Get(), (std::vector<int32_t>{5, 2, 7}));
         }},
        {"{ Mode(2) }", [](VoProbeOwner& o) { EXPECT_EQ(o.mode.Get(), Mode::kTwo); }},
        {"{ Flag }", [](VoProbeOwner& o) { EXPECT_TRUE(o.flag.Get()); }},
        {"{ Color(2,-1,nan,0.5) }",
         [](VoProbeOwner& o) {
             EXPECT_EQ(o.color.Get().r, 65534);  // low 16 bits of 131070
             // 0.5 * 65535 is 32767.5, which is rounded up.
             EXPECT_EQ(o.color.Get().a, 32768);
         }},
    };
    for (const Case& c : cases) {
        VoProbeOwner o;
        ReadInto(o, c.text);
        // The checks are lambdas without names, so this puts the text of the case into the message
        // of a failing one.
        SCOPED_TRACE(c.text);
        c.check(o);
    }
}

TEST(MemberTemplates, DefinesResolveInFields) {
    VoProbeOwner o;
    auto s = TextStream("{ Pos(W,#H) Marks(W,1) }");
    // Defines have to be in the parser before ReadFrom, since fields resolve them while being
    // read. W is used bare and H with a leading #, and both must work.
    s->GetParser()->AddDefine("W", "640");
    s->GetParser()->AddDefine("H", "480");
    o.ReadFrom(*s);
    EXPECT_EQ(o.pos.Get(), VoPoint(640, 480));
    EXPECT_EQ(o.marks.Get(), (std::vector<int32_t>{640, 1}));
}

TEST(MemberTemplates, ObjectsOfAnotherClassAreDestroyedUnread) {
    RegisterProbes();
    // The counters are static and may hold reads from earlier tests.
    VoProbeStranger::reads = 0;
    VoProbeItem::reads = 0;
    VoProbeOwner o;
    // The items with 66 and 77 sit inside a stranger and inside an unregistered class. They would
    // show up in the list or in the read count if a skipped body were parsed after all.
    ReadInto(
        o,
        "{\r\n\tItems\r\n\t{\r\n\t\tVoProbeStranger { Items { VoProbeItem { V(66) } } }\r\n"
        "\t\tVoNoSuchClass { VoProbeItem { V(77) } }\r\n\t\tVoProbeItem { V(1) }\r\n\t}\r\n"
        "\tAuxData\r\n\t{\r\n\t\tVoProbeItem { V(2) }\r\n\t\tVoProbeItem { V(3) }\r\n\t}\r\n\tCount(4)\r\n}");
    EXPECT_EQ(VoProbeStranger::reads, 0);
    ASSERT_EQ(o.items.Get().size(), 1u);
    EXPECT_EQ(o.items.Get()[0]->v.Get(), 1);
    ASSERT_TRUE(o.aux.Get());
    EXPECT_EQ(o.aux.Get()->v.Get(), 3);  // the last one read wins
    // Count follows both blocks, so its value shows that skipping stopped at the right closing
    // brace.
    EXPECT_EQ(o.count.Get(), 4);
    // One item from the list and two from AuxData; the one AuxData replaces was still read.
    EXPECT_EQ(VoProbeItem::reads, 3);
}

TEST(MemberTemplates, NamedStringListForms) {
    VoProbeOwner o;
    o.variables.Get() = {{"A", "1"}, {"B", "2"}, {"C", "3"}};
    EXPECT_NE(Write(o).find("\tVariables { A(1) B(2) C(3) }"), std::string::npos) << Write(o);
    // Three entries fit on one line; the fourth switches the writer to the block form.
    o.variables.Get().push_back({"D", "4"});
    EXPECT_NE(Write(o).find("\r\n\tVariables\r\n\t{\r\n\t\tA(1) B(2) C(3) D(4)\r\n\t}\r\n"),
              std::string::npos)
        << Write(o);
}

TEST(MemberTemplates, TruncatedBlocksEndAtTheEndOfTheData) {
    RegisterProbes();
    // Each text breaks off inside a different kind of block. Values are not compared: the test
    // passes when every read returns.
    for (const char* text : {"{ Items { VoProbeItem { V(1)", "{ Variables { A(1) B", "{ Points { (1,2), (3",
                             "{ Records { VoProbeItem {", "{ AuxData {", "{ Fields { A(1)"}) {
        VoProbeOwner o;
        ReadInto(o, text);
        SUCCEED() << text;
    }
}

TEST(MemberTemplates, CopiesKeepValuesInTheirOwnMemberList) {
    VoProbeOwner o;
    o.count = 5;
    o.items.Get().push_back(Item(1));
    // The list holds pointers to members, so the copy must build its own. Pointers taken over from
    // o would make reads and writes of c touch o.
    VoProbeOwner c(o);
    ASSERT_EQ(c.Members().size(), o.Members().size());
    EXPECT_EQ(c.Members()[1], &c.count);
    EXPECT_EQ(c.count.Get(), 5);
    EXPECT_EQ(c.items.Get().size(), 1u);
}

TEST(MemberTemplates, ArrayMembersReadPositionallyInBinary) {
    VoProbeOwner o;
    o.bounds = VoRect(5, 6, 7, 8);
    VoMemoryStream bin;
    // Only the member is written, without its owner, so the four numbers are matched by position
    // alone.
    o.bounds.Write(bin);
    bin.SetPosition(0);
    VoProbeOwner back;
    back.bounds.Read(bin);
    EXPECT_EQ(back.bounds.Get(), VoRect(5, 6, 7, 8));
}
