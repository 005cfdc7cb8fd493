/*
 * Pins the text and binary form of objects whose named members enlist themselves with their owner.
 * Small probe classes are written to memory streams and the bytes compared, or text is read back
 * and the members checked. ReadObject takes a class name from the stream and makes the object
 * through ClassRegistry, so a probe must be registered before it is read that way; ReadFrom fills
 * an existing object and starts at its opening brace. The member list holds pointers into its own
 * object, which is why copying has tests of its own.
 */
#include <gtest/gtest.h>

#include "StreamTestSupport.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoSleekStreaming.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "platform/CP_BaseException.h"

namespace {

// Fourteen simple members A..N, all defaulting to 0.
struct VoProbeMany : VoSleekStreaming {
    VO_CLASS_NAME("VoProbeMany")
    VoInt32Member a{this, "A", 0}, b{this, "B", 0}, c{this, "C", 0}, d{this, "D", 0}, e{this, "E", 0},
        f{this, "F", 0}, g{this, "G", 0}, h{this, "H", 0}, i{this, "I", 0}, j{this, "J", 0}, k{this, "K", 0},
        l{this, "L", 0}, m{this, "M", 0}, n{this, "N", 0};
    VoInt32Member* All() { return &a; }
};

struct VoProbeAction : VoSleekStreaming {
    VO_CLASS_NAME("VoProbeAction")
    VoIDMember type{MakeIdMember(this, "ActionType", 0)};
    // Declaration order is list order: the tests rely on type being Members()[0] and id being
    // Members()[1].
    VoUInt32Member id{this, "ActionID", 0};
};

// A block member (tag 'ObLi') that writes and reads nothing: keeps its owner on several lines.
struct EmptyBlock : VoStreamingMember {
    using VoStreamingMember::VoStreamingMember;
    void Write(VoStream&) override {}
    // Reports itself as default, yet its owner still spreads over several lines, so the layout
    // depends on having a block member and not on that member having something to write.
    bool IsDefault() const override { return true; }
};

struct VoProbeWithBlock : VoSleekStreaming {
    VO_CLASS_NAME("VoProbeWithBlock")
    VoInt32Member x{this, "X", 5};
    EmptyBlock list{this, "List", FourCC("ObLi")};
};

std::string Written(VoStreamable& object) {
    auto s = EmptyTextStream();
    s->WriteObject(object);
    return Contents(*s);
}

// Several tests call this, one of them inside a loop, so registering a name again has to be
// harmless.
void RegisterProbes() {
    ClassRegistry::Instance().Register("VoProbeAction", []() -> VoStreamable* { return new VoProbeAction; });
    ClassRegistry::Instance().Register("VoProbeMany", []() -> VoStreamable* { return new VoProbeMany; });
}

}  // namespace

TEST(SleekStreaming, FourteenMembersTakeLinesOfSixSevenAndOne) {
    VoProbeMany o;
    // Values go in as text, "1" to "14", through the members' own parsing. The temporary stream
    // lives until the end of the full statement, so its parser is still valid during the call.
    for (int i = 0; i < 14; ++i)
        o.Members()[i]->ParseToken(*EmptyTextStream()->GetParser(), std::to_string(i + 1));
    EXPECT_EQ(Written(o),
              "VoProbeMany\r\n"
              "{\r\n"
              "\tA(1) B(2) C(3) D(4) E(5) F(6)\r\n"
              "\tG(7) H(8) I(9) J(10) K(11) L(12) M(13)\r\n"
              "\tN(14)\r\n"
              "}\r\n");
}

TEST(SleekStreaming, ShortObjectsTakeOneLine) {
    VoProbeAction a;
    a.type = FourCC("DOCV");
    a.id = 102;
    EXPECT_EQ(Written(a), "VoProbeAction { ActionType(DOCV) ActionID(102) }\r\n");
    // Members at their default are left out, so nothing but a space stands between the braces.
    VoProbeAction d;
    EXPECT_EQ(Written(d), "VoProbeAction { }\r\n");
    // A member set to be written regardless shows an id of 0 as ''; the untouched ActionID is
    // still left out.
    d.type.SetAlwaysWrite(true);
    EXPECT_EQ(Written(d), "VoProbeAction { ActionType('') }\r\n");
}

TEST(SleekStreaming, BlockMemberOrManyMembersForceSeveralLines) {
    VoProbeWithBlock o;
    // X is at its default of 5 and the block writes nothing, which leaves one empty line between
    // the braces.
    EXPECT_EQ(Written(o), "VoProbeWithBlock\r\n{\r\n\r\n}\r\n");
    VoProbeMany m;
    // One value out of fourteen is written and the object still takes several lines: the members a
    // class has count here, not those written.
    m.c = 3;
    EXPECT_EQ(Written(m), "VoProbeMany\r\n{\r\n\tC(3)\r\n}\r\n");
}

TEST(SleekStreaming, NestedObjectsIndent) {
    struct VoProbeOuter : VoSleekStreaming {
        VO_CLASS_NAME("VoProbeOuter")
        VoInt32Member x{this, "X", 0}, y{this, "Y", 0}, z{this, "Z", 0}, w{this, "W", 0};
    } outer;
    outer.x = 1;
    auto s = EmptyTextStream();
    // Starting one level deep puts the class name and braces behind one tab and the members behind
    // two.
    s->Indent(1);
    s->WriteObject(outer);
    EXPECT_EQ(Contents(*s), "\tVoProbeOuter\r\n\t{\r\n\t\tX(1)\r\n\t}\r\n");
}

TEST(SleekStreaming, ReadsBackInAnyOrderSkippingUnknownNames) {
    RegisterProbes();
    // Junk is skipped along with its value, the members come in reverse order, and ActionID comes
    // twice: 7 is overwritten by 9, so the last one stands.
    auto s = TextStream("VoProbeAction { Junk(3) ActionID(7) ActionType('ab12') ActionID(9) }\r\n");
    VoSmartPtr<VoStreamable> read(s->ReadObject());
    auto* a = dynamic_cast<VoProbeAction*>(read.Get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->type.Get(), FourCC("ab12"));
    EXPECT_EQ(a->id.Get(), 9u);
}

TEST(SleekStreaming, BracedBlockOfAnUnknownMemberIsSkipped) {
    RegisterProbes();
    // The unknown block holds an object with braces of its own, so skipping has to follow the
    // nesting. Stopping at the first closing brace would end the block too early and put
    // ActionType at risk. The second object shows that the stream is left exactly behind the
    // first.
    auto s = TextStream(
        "VoProbeAction\r\n{\r\n\tActionID(1)\r\n\tUnknown\r\n\t{\r\n\t\tVoX { Q(1) "
        "}\r\n\t}\r\n\tActionType(FILE)\r\n}\r\n"
        "VoProbeAction { ActionID(2) }\r\n");
    VoSmartPtr<VoStreamable> first(s->ReadObject());
    auto* a = dynamic_cast<VoProbeAction*>(first.Get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id.Get(), 1u);
    EXPECT_EQ(a->type.Get(), FourCC("FILE"));
    VoSmartPtr<VoStreamable> second(s->ReadObject());
    auto* b = dynamic_cast<VoProbeAction*>(second.Get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->id.Get(), 2u);
}

TEST(SleekStreaming, RoundTripAndLeftOutMembersKeepTheirValues) {
    RegisterProbes();
    VoProbeMany o;
    o.b = -4;
    o.n = 77;
    auto s = EmptyTextStream();
    s->WriteObject(o);
    s->SetPosition(0);
    VoSmartPtr<VoStreamable> back(s->ReadObject());
    auto* m = dynamic_cast<VoProbeMany*>(back.Get());
    ASSERT_NE(m, nullptr);
    // Only B and N were written; the other twelve come back as the 0 their constructor gave them.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(static_cast<VoInt32Member*>(m->Members()[i])->Get(),
                  static_cast<VoInt32Member*>(o.Members()[i])->Get());

    VoProbeAction kept;
    kept.id = 5;
    // The text does not name ActionID, so reading leaves the 5 already in the object alone instead
    // of resetting it.
    auto t = TextStream("{ ActionType(DOCV) }");
    kept.ReadFrom(*t);
    EXPECT_EQ(kept.id.Get(), 5u);
    EXPECT_EQ(kept.type.Get(), FourCC("DOCV"));
}

TEST(SleekStreaming, BareNameGivesAnEmptyValue) {
    VoProbeAction a;
    a.id = 5;
    // A name without parentheses counts as given but empty, so 5 becomes 0, whereas a name left
    // out altogether would keep the 5.
    auto t = TextStream("{ ActionID }");
    a.ReadFrom(*t);
    EXPECT_EQ(a.id.Get(), 0u);
}

TEST(SleekStreaming, OldVersionsAndTruncatedInputReadSafely) {
    VoProbeAction a;
    auto old = TextStream("{ ActionID(3) }");
    // With the stream marked as version 0.9 the ActionID(3) in it is not taken, and the id stays
    // at 0.
    old->SetVersion(0.9f);
    a.ReadFrom(*old);
    EXPECT_EQ(a.id.Get(), 0u);

    // Each text breaks off or closes at an odd place; the loop asks only that ReadFrom returns,
    // not which values it leaves.
    for (const char* text :
         {"{ ActionID(3)", "{ ActionID(3) Unknown { { {", "{", "", "}}}}", "{ Unknown\r\n{ ActionID(4)"}) {
        VoProbeAction b;
        auto s = TextStream(text);
        b.ReadFrom(*s);  // ends at the end of the data
        SUCCEED() << text;
    }
    // Binary: data that is no member block is reported, never read past its end.
    VoMemoryStream bin;
    bin.WriteString("x");
    bin.SetPosition(0);
    VoProbeAction c;
    EXPECT_THROW(c.ReadFrom(bin), CP_RuntimeException);
}

TEST(SleekStreaming, CopiesFillTheirOwnMemberList) {
    VoProbeAction a;
    a.id = 3;
    // A member list copied pointer by pointer would still point into a, and reading into b would
    // then change a. The copy must list its own members while taking over the values.
    VoProbeAction b(a);
    ASSERT_EQ(b.Members().size(), 2u);
    EXPECT_EQ(b.Members()[0], &b.type);
    EXPECT_EQ(b.Members()[1], &b.id);
    EXPECT_EQ(b.id.Get(), 3u);
    EXPECT_EQ(a.Members()[1], &a.id);
}

TEST(ObjectFraming, UnknownOrEmptyClassNameGivesNull) {
    auto s = TextStream("VoNobodyKnowsMe { A(1) }");
    EXPECT_EQ(s->ReadObject(), nullptr);
    // The comma comes before any name, so the class name read is empty; the binary counterpart is
    // a length of 0.
    auto e = TextStream(",VoProbeAction { }");
    EXPECT_EQ(e->ReadObject(), nullptr);
    VoMemoryStream bin;
    bin.WriteUInt16(0);
    bin.SetPosition(0);
    EXPECT_EQ(bin.ReadObject(), nullptr);
}

TEST(ObjectFraming, BinaryFrameIsTheLengthPrefixedClassName) {
    VoProbeAction a;
    VoMemoryStream bin;
    bin.WriteObject(a);
    // Two length bytes and the 13 letters of the name make 15, so the accesses below stay inside
    // the data. The length is stored high byte first: 0, then 13.
    ASSERT_GE(bin.GetLength(), 15u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bin.Data()) + 2, 13), "VoProbeAction");
    EXPECT_EQ(bin.Data()[0], 0);
    EXPECT_EQ(bin.Data()[1], 13);
}

TEST(SleekStreaming, AMemberCopiedOnItsOwnBelongsToNoObject) {
    VoProbeAction a;
    a.id = 4;
    // A lone copy takes the value 4 but no owner, and it must not enlist with a, whose list stays
    // at two members.
    VoUInt32Member loose(a.id);
    EXPECT_EQ(loose.Owner(), nullptr);
    EXPECT_EQ(loose.Get(), 4u);
    EXPECT_EQ(a.Members().size(), 2u);
    // Copies of copies keep their own lists.
    VoProbeAction b(a);
    VoProbeAction c(b);
    EXPECT_EQ(c.Members()[1], &c.id);
    EXPECT_EQ(b.Members()[1], &b.id);
    EXPECT_EQ(c.id.Owner(), &c);
}

TEST(SleekStreaming, ABraceTouchingANameOpensThatNamesBlock) {
    // Hand-written files put the brace straight after a class or member name as often as after a space.
    struct VoProbeNamed : VoSleekStreaming {
        VO_CLASS_NAME("VoProbeNamed")
        VoInt32Member x{this, "X", 0};
        VoStreamingNamedStringList pairs{this, "Pairs"};
    };
    ClassRegistry::Instance().Register("VoProbeNamed", []() -> VoStreamable* { return new VoProbeNamed; });
    for (const char* text :
         {"VoProbeNamed { Pairs { A(1) B(2) } X(3) }", "VoProbeNamed{ Pairs{ A(1) B(2) } X(3) }",
          "VoProbeNamed{Pairs{A(1) B(2)}X(3)}", "VoProbeNamed\r\n{\r\n\tPairs{ A(1) B(2) }\r\n\tX(3)\r\n}"}) {
        // The object appended here shows that the first read stops right behind its own closing
        // brace, whichever spacing was used.
        auto s = TextStream(std::string(text) + "\r\nVoProbeAction{ ActionID(4) }");
        VoSmartPtr<VoStreamable> read(s->ReadObject());
        auto* o = dynamic_cast<VoProbeNamed*>(read.Get());
        ASSERT_NE(o, nullptr) << text;
        EXPECT_EQ(o->x.Get(), 3) << text;
        // The list keeps each value as text, "1" and not 1, in the order of the file.
        const std::vector<VoStreamingNamedStringList::Pair> expected{{"A", "1"}, {"B", "2"}};
        EXPECT_EQ(o->pairs.Get(), expected) << text;
        RegisterProbes();
        VoSmartPtr<VoStreamable> next(s->ReadObject());
        auto* a = dynamic_cast<VoProbeAction*>(next.Get());
        ASSERT_NE(a, nullptr) << text;
        EXPECT_EQ(a->id.Get(), 4u) << text;
    }
}
