// Objects of named members in the binary encoding: every member kind written and read back, the framing
// of a member block byte for byte, members and classes the reader does not know, and damaged data.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "MemberProbes.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoMemoryStream.h"
#include "os/Files.h"
#include "os/testing_files.h"
#include "platform/CP_BaseException.h"
#include "support/ByteStream.h"

namespace {

// A tree of nodes: a value and a list of child nodes.
struct VoProbeNode : VoSleekStreaming {
    // The binary data names the class of each list element, so this string must equal the one
    // RegisterNodes registers, or children could not be created on reading.
    VO_CLASS_NAME("VoProbeNode")
    VoInt32Member v{this, "V", 0};
    // A list of its own type makes the block format recurse, which both the tree test and the deep
    // nesting test rely on.
    VoStreamingObjectList<std::vector<VoSmartPtr<VoProbeNode>>, VoProbeNode> children{this, "Children"};
};

// Writes what an owner of a newer kind would: members the probe owner does not know, and lists that
// hold objects of other classes.
struct VoProbeNewerOwner : VoSleekStreaming {
    VO_CLASS_NAME("VoProbeNewerOwner")
    VoMemberTemplate<VoString> before{this, "Before", ""};
    // Count, Items and Text carry the names under which VoProbeOwner reads them; they are mixed
    // with unknown members so that the reader must find its place again after each one it skips.
    VoMemberTemplate<int32_t> count{this, "Count", 0};
    VoStreamingObjectList<std::vector<VoSmartPtr<VoSleekStreaming>>, VoSleekStreaming> items{this, "Items"};
    VoStreamingNamedStringList unknownPairs{this, "UnknownPairs"};
    VoStreamingSmartPtr<VoSleekStreaming> aux{this, "AuxData"};
    VoStreamingArrayTemplate<VoRect> unknownRect{this, "UnknownRect", VoRect()};
    VoMemberTemplate<VoString> text{this, "Text", ""};
};

struct VoProbeUnregistered : VoSleekStreaming {
    // RegisterNodes adds no factory for this name, so it stands for a class the reader cannot
    // create.
    VO_CLASS_NAME("VoProbeUnregistered")
    VoInt32Member v{this, "V", 0};
};

// Every test calls this first, because reading a list creates its elements through the registry.
// The static flag keeps the node factory from being registered again when several tests run in one
// process.
void RegisterNodes() {
    RegisterProbes();
    static bool done = false;
    if (done) return;
    done = true;
    ClassRegistry::Instance().Register("VoProbeNode", []() -> VoStreamable* { return new VoProbeNode; });
}

std::string BlockBytes(VoMemoryStream& s) {
    // The explicit length matters: the encoding is full of zero bytes, at which a plain C string
    // would end.
    return std::string(reinterpret_cast<const char*>(s.Data()), s.GetLength());
}

// Gives the bare member block in braces. The class name is not part of it; a list writes that in
// front of each element's block.
std::string BinaryOf(VoStreamable& o) {
    VoMemoryStream s;
    s.Open();
    o.WriteTo(s);
    return BlockBytes(s);
}

// Reads the bytes into the object; the result is the number of bytes the read took.
uint32_t ReadBinary(VoStreamable& o, const std::string& bytes) {
    auto s = test_support::StreamOf(bytes);
    o.ReadFrom(*s);
    return s->GetPosition();
}

std::string Str16(const std::string& s) {
    // The braces select the initializer-list constructor and so give exactly two characters;
    // parentheses would mean a count and a fill character. Str16("Items") is 00 05 followed by the
    // five letters. Lengths above 65535 would lose their high bits.
    return std::string{char(s.size() >> 8), char(s.size() & 0xFF)} + s;
}

std::string U32(uint32_t v) {
    return std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

// One member entry of a binary member block: marker, size, then the name and the value.
std::string Entry(const std::string& name, const std::string& value) {
    // The size covers the name with its length prefix and the value, but neither the comma nor the
    // size field itself. Entry("V", U32(1)) has a payload of 3 + 4 = 7 bytes and is 12 bytes long
    // in all.
    const std::string payload = Str16(name) + value;
    return "," + U32(static_cast<uint32_t>(payload.size())) + payload;
}

// The ASSERT macros leave only this helper, not the calling test. They stand before each loop or
// dereference that would otherwise go past the end of the second object's list or through an empty
// pointer.
void ExpectSameMembers(VoProbeOwner& a, VoProbeOwner& b) {
    EXPECT_EQ(a.flag.Get(), b.flag.Get());
    EXPECT_EQ(a.count.Get(), b.count.Get());
    EXPECT_EQ(a.ratio.Get(), b.ratio.Get());
    EXPECT_EQ(a.exact.Get(), b.exact.Get());
    EXPECT_EQ(a.text.Get(), b.text.Get());
    EXPECT_EQ(a.mode.Get(), b.mode.Get());
    EXPECT_EQ(a.pos.Get(), b.pos.Get());
    EXPECT_EQ(a.bounds.Get(), b.bounds.Get());
    EXPECT_EQ(a.center.Get(), b.center.Get());
    // Colours are compared channel by channel through the array traits, so a failure shows the
    // channel value that differs.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(VoArrayTraits<PxRgba64>::At(a.color.Value(), i),
                  VoArrayTraits<PxRgba64>::At(b.color.Value(), i));
        EXPECT_EQ(VoArrayTraits<PxRgba64>::At(a.raw.Value(), i),
                  VoArrayTraits<PxRgba64>::At(b.raw.Value(), i));
    }
    EXPECT_EQ(a.marks.Get(), b.marks.Get());
    EXPECT_EQ(a.codes.Get(), b.codes.Get());
    ASSERT_EQ(a.items.Get().size(), b.items.Get().size());
    for (size_t i = 0; i < a.items.Get().size(); ++i)
        EXPECT_EQ(a.items.Get()[i]->v.Get(), b.items.Get()[i]->v.Get());
    ASSERT_EQ(a.records.Get().size(), b.records.Get().size());
    // Both iterators advance together but only the first is tested against its end; the size check
    // above keeps the second one valid.
    for (auto ra = a.records.Get().begin(), rb = b.records.Get().begin(); ra != a.records.Get().end();
         ++ra, ++rb)
        EXPECT_EQ(ra->v.Get(), rb->v.Get());
    EXPECT_EQ(a.points.Get(), b.points.Get());
    ASSERT_EQ(bool(a.aux.Get()), bool(b.aux.Get()));
    if (a.aux.Get()) {
        EXPECT_EQ(a.aux.Get()->v.Get(), b.aux.Get()->v.Get());
    }
    EXPECT_EQ(a.inner.Get().a.Get(), b.inner.Get().a.Get());
    EXPECT_EQ(a.fields.Get(), b.fields.Get());
    EXPECT_EQ(a.variables.Get(), b.variables.Get());
    EXPECT_EQ(a.serial.Get(), b.serial.Get());
    EXPECT_EQ(a.kind.Get(), b.kind.Get());
}

using Setter = std::function<void(VoProbeOwner&)>;

// Each row changes one member of a fresh owner, and the rows are also applied together by
// SetEveryKind. A new member kind needs a row here and a comparison in ExpectSameMembers, or its
// loss would go unnoticed.
const struct {
    const char* what;
    Setter set;
} kKinds[] = {
    {"bool", [](VoProbeOwner& o) { o.flag = true; }},
    {"negative integer", [](VoProbeOwner& o) { o.count = -3; }},
    {"float with all its digits", [](VoProbeOwner& o) { o.ratio = 0.1234567f; }},
    {"double", [](VoProbeOwner& o) { o.exact = 1.0 / 3.0; }},
    {"string with blanks, quotes and slashes", [](VoProbeOwner& o) { o.text = "a \"b\" // c"; }},
    {"letter enumeration", [](VoProbeOwner& o) { o.mode = Mode::kLetter; }},
    {"number enumeration", [](VoProbeOwner& o) { o.mode = Mode::kTwo; }},
    {"point", [](VoProbeOwner& o) { o.pos = VoPoint(-10, 20); }},
    {"rectangle", [](VoProbeOwner& o) { o.bounds = VoRect(1, -2, 3, 4); }},
    {"double point", [](VoProbeOwner& o) { o.center = VoDPoint2d(1.5, -1.0 / 7.0); }},
    {"colour of odd channels", [](VoProbeOwner& o) { o.color = PxRgba64(65535, 1, 32768, 12345); }},
    {"raw channels", [](VoProbeOwner& o) { o.raw = PxRgba64(1, 2, 3, 65535); }},
    {"vector emptied", [](VoProbeOwner& o) { o.marks.Set({}); }},
    {"vector whose first byte is a closer",
     [](VoProbeOwner& o) {
         // Stored high byte first, 0x29000000 begins with 0x29, which is ')'. A reader that looked
         // for a closing bracket before each element would take the vector as already ended.
         o.marks.Set({0x29000000, -1, 7});
     }},
    {"codes",
     [](VoProbeOwner& o) {
         // The same trap for codes: the first one begins and ends with ')'.
         o.codes.Set({FourCC(")ab)"), FourCC("DOCV")});
     }},
    {"object list",
     [](VoProbeOwner& o) {
         o.items.Get() = {Item(1), Item(-2)};
     }},
    {"struct list",
     [](VoProbeOwner& o) {
         o.records.Get().resize(2);
         o.records.Get().front().v = 9;
         o.records.Get().back().v = 10;
     }},
    {"field list over a line",
     [](VoProbeOwner& o) {
         for (int i = 0; i < 9; ++i)
             o.points.Get().push_back(VoDPoint2d(i + 0.25, -i));
     }},
    {"pointer", [](VoProbeOwner& o) { o.aux.Set(Item(5)); }},
    {"embedded object", [](VoProbeOwner& o) { o.inner.Get().a = 6; }},
    {"record",
     [](VoProbeOwner& o) {
         o.fields.Get() = Fields{7, -8};
     }},
    {"named strings",
     [](VoProbeOwner& o) {
         // Covers a value without a name, a name without a value, and a blank inside a value; the
         // empty parts must come back as empty entries and not be dropped.
         o.variables.Get() = {{"A", "1"}, {"", "bare"}, {"C", ""}, {"D", "x y"}};
     }},
    {"unsigned", [](VoProbeOwner& o) { o.serial = 0xFFFFFFFFu; }},
    {"code", [](VoProbeOwner& o) { o.kind = FourCC("GIF "); }},
};

// The two enumeration rows set the same member, so one is left out, by its label, to keep the
// letter value. Renaming that row without changing this string would let the number overwrite the
// letter.
void SetEveryKind(VoProbeOwner& o) {
    for (const auto& k : kKinds)
        if (std::string(k.what) != "number enumeration") k.set(o);
}

}  // namespace

TEST(BinaryMemberBlocks, EveryKindRoundTrips) {
    RegisterNodes();
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.what);
        VoProbeOwner o;
        k.set(o);
        const std::string bytes = BinaryOf(o);
        VoProbeOwner back;
        // Comparing the position with the full size shows that the reader stopped exactly behind
        // the closing brace, a drift that equal member values alone would not reveal.
        EXPECT_EQ(ReadBinary(back, bytes), bytes.size());
        ExpectSameMembers(o, back);
    }
    VoProbeOwner all;
    SetEveryKind(all);
    const std::string bytes = BinaryOf(all);
    VoProbeOwner back;
    EXPECT_EQ(ReadBinary(back, bytes), bytes.size());
    ExpectSameMembers(all, back);

    // Read twice: the object list doubles, the struct list does not (as in text).
    ReadBinary(back, bytes);
    // The table puts two items and two records into the owner. The second read appends two more
    // items, 2 + 2 = 4, while the records are replaced.
    EXPECT_EQ(back.items.Get().size(), 4u);
    EXPECT_EQ(back.records.Get().size(), 2u);
}

TEST(BinaryMemberBlocks, FramingBytes) {
    RegisterNodes();
    VoProbeItem item;
    EXPECT_EQ(BinaryOf(item), "{}");  // members at their defaults: the bare braces
    item.v = 1;
    // This block is 14 bytes long: two braces around the 12 bytes of the entry. The sizes below
    // build on it.
    const std::string itemBytes = "{" + Entry("V", U32(1)) + "}";
    EXPECT_EQ(BinaryOf(item), itemBytes);

    // A block member writes its own name, then its block of elements, each a class name and a body.
    VoProbeOwner o;
    o.items.Get() = {Item(1)};
    // The size 36 is 7 for the member name, 1 for the opening brace, 13 for the class name, 14 for
    // the item's block and 1 for the closing brace.
    EXPECT_EQ(BinaryOf(o), "{," + U32(36) + Str16("Items") + "{" + Str16("VoProbeItem") + itemBytes + "}}");

    // A named-string pair keeps its name.
    VoProbeOwner v;
    v.variables.Get() = {{"A", "1"}};
    // A pair starts with a comma but has no size field, unlike a member entry. The size 20 is 11
    // for the name, 2 for the braces, 1 for the comma and 3 for each of the two strings.
    EXPECT_EQ(BinaryOf(v), "{," + U32(20) + Str16("Variables") + "{," + Str16("A") + Str16("1") + "}}");
}

TEST(BinaryMemberBlocks, NestedListsRoundTripThroughAFile) {
    RegisterNodes();
    // A tree three levels deep with several children at each level.
    VoProbeNode root;
    root.v = 1;
    for (int i = 0; i < 3; ++i) {
        VoSmartPtr<VoProbeNode> child(new VoProbeNode);
        child->v = 10 + i;
        // Child i gets i leaves, so the first has none and the last has two, with the values 300
        // and 301. Differing counts and values expose children attached to the wrong parent.
        for (int j = 0; j < i; ++j) {
            VoSmartPtr<VoProbeNode> leaf(new VoProbeNode);
            leaf->v = 100 * (i + 1) + j;
            child->children.Get().push_back(leaf);
        }
        root.children.Get().push_back(child);
    }
    os::testing::TempFolder temp;
    const CP_FileSpec spec(temp.Internal("tree.bin"));
    {
        // The inner scope destroys the writing stream before the same file is opened for reading.
        VoFileStream out(spec);
        out.Create();
        out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        out.WriteObject(root);
        // A string right behind the object shows that ReadObject takes the object's bytes and no
        // more.
        out.WriteString("END");
    }
    VoFileStream in(spec);
    in.Open(os::GENERIC_READ);
    VoSmartPtr<VoStreamable> read(in.ReadObject());
    // The smart pointer keeps the object alive; this raw pointer only borrows it and is valid as
    // long as the smart pointer is.
    auto* back = dynamic_cast<VoProbeNode*>(read.Get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(in.ReadString(), "END");
    EXPECT_EQ(back->v.Get(), 1);
    ASSERT_EQ(back->children.Get().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const VoProbeNode& child = *back->children.Get()[i];
        EXPECT_EQ(child.v.Get(), 10 + i);
        ASSERT_EQ(child.children.Get().size(), size_t(i));
        for (int j = 0; j < i; ++j)
            EXPECT_EQ(child.children.Get()[j]->v.Get(), 100 * (i + 1) + j);
    }
}

TEST(BinaryMemberBlocks, UnknownMembersAndClassesAreSteppedOver) {
    RegisterNodes();
    // The counter is static and outlives a test, so it is cleared before it is checked below.
    VoProbeStranger::reads = 0;
    VoProbeNewerOwner newer;
    newer.before = "first";
    newer.count = 4;
    // The registered item after the stranger is there to be lost: it shows that reading of this
    // list ends at the stranger, while the members after the list still arrive.
    newer.items.Get() = {VoSmartPtr<VoSleekStreaming>(Item(1)),
                         VoSmartPtr<VoSleekStreaming>(new VoProbeStranger),
                         VoSmartPtr<VoSleekStreaming>(Item(3))};
    newer.unknownPairs.Get() = {{"K", "v"}};
    newer.aux.Set(VoSmartPtr<VoSleekStreaming>(new VoProbeUnregistered));
    newer.unknownRect = VoRect(1, 2, 3, 4);
    newer.text = "last";
    const std::string bytes = BinaryOf(newer);

    VoProbeOwner o;
    // Entry sizes let the reader jump over what it does not know, so it must still end at the last
    // byte.
    EXPECT_EQ(ReadBinary(o, bytes), bytes.size());
    EXPECT_EQ(o.count.Get(), 4);
    EXPECT_EQ(o.text.Get(), "last");
    // The stranger is destroyed unread; nothing tells where its body ends, so the rest of its list goes.
    ASSERT_EQ(o.items.Get().size(), 1u);
    EXPECT_EQ(o.items.Get()[0]->v.Get(), 1);
    EXPECT_EQ(VoProbeStranger::reads, 0);
    // The object behind this pointer could not be created, which leaves the pointer empty and does
    // not stop the read.
    EXPECT_FALSE(o.aux.Get());
}

TEST(BinaryMemberBlocks, DamagedDataFailsCleanly) {
    RegisterNodes();
    VoProbeOwner all;
    SetEveryKind(all);
    const std::string bytes = BinaryOf(all);

    // Every truncation is reported; none reads past the data.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        // Cuts start at 1 because data of no length is accepted, as the last row of the table
        // below shows. Every other cut loses at least the final brace. A fresh owner keeps one
        // partial read from affecting the next.
        VoProbeOwner o;
        EXPECT_THROW(ReadBinary(o, bytes.substr(0, cut)), CP_RuntimeException) << cut;
    }
    // No byte changed to another value crashes or allocates without bound.
    for (size_t at = 0; at < bytes.size(); ++at) {
        // In the high byte of a four-byte size, 0x7F claims about 2 GiB and 0xFF about 4 GiB,
        // while zero shortens sizes and ends strings early.
        for (char c : {'\0', '\x7F', '\xFF'}) {
            std::string bad = bytes;
            bad[at] = c;
            VoProbeOwner o;
            // Reading may succeed or throw CP_RuntimeException; any other exception, such as one
            // from a huge allocation, fails the test.
            try {
                ReadBinary(o, bad);
            } catch (const CP_RuntimeException&) {
            }
        }
    }

    const struct {
        const char* what;
        std::string bytes;
        // True where the framing is broken: a wrong brace or marker, an entry size past the data,
        // or a block left open, even one nested in an entry. False where the damage stays within
        // an entry of valid size, since the reader can go on from that entry's end. The 4 GiB row
        // matters because adding such a size to a 32-bit position would wrap to a small number.
        bool fails;
    } cases[] = {
        {"no opening brace", "[" + Entry("Count", U32(1)) + "}", true},
        {"marker other than a comma", "{;" + U32(9) + Str16("Count") + U32(1) + "}", true},
        {"size beyond the data", "{," + U32(1000) + Str16("Count") + U32(1) + "}", true},
        {"size of 4 GiB", "{," + U32(0xFFFFFFFFu) + Str16("Count") + U32(1) + "}", true},
        {"closing brace missing", "{" + Entry("Count", U32(1)), true},
        {"name longer than its entry", "{," + U32(2) + "\xFF\xFF" + Entry("Count", U32(1)) + "}", false},
        {"value shorter than its kind", "{" + Entry("Count", "\x01") + Entry("Flag", "\x01") + "}", false},
        {"string length beyond its entry", "{" + Entry("Text", "\xFF\xFFxy") + "}", false},
        {"list of elements without end", "{" + Entry("Items", "{" + Str16("VoProbeItem") + "{") + "}", true},
        {"empty data", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VoProbeOwner o;
        if (c.fails) {
            EXPECT_THROW(ReadBinary(o, c.bytes), CP_RuntimeException);
        } else {
            EXPECT_NO_THROW(ReadBinary(o, c.bytes));
        }
    }
    // Members whose entries are damaged keep what they can; the next entry still reads.
    VoProbeOwner o;
    // Count gets one byte instead of four. The missing bytes must not be taken from the Flag entry
    // that follows.
    ReadBinary(o, "{" + Entry("Count", "\x01") + Entry("Flag", "\x01") + "}");
    EXPECT_TRUE(o.flag.Get());
    VoProbeOwner t;
    // The string claims 65535 characters, but its entry holds only two after the prefix. The read
    // is limited to the entry, not to the whole data, so Count stays intact.
    ReadBinary(t, "{" + Entry("Text", "\xFF\xFFxy") + Entry("Count", U32(5)) + "}");
    EXPECT_EQ(t.text.Get(), "xy");
    EXPECT_EQ(t.count.Get(), 5);
}

TEST(BinaryMemberBlocks, DeepNestingIsRefusedNotRecursedWithoutEnd) {
    RegisterNodes();
    // Nodes nested far deeper than any file of the system holds, built from the inside out.
    std::string node = "{}";
    // Each round wraps the block in 32 more bytes, giving 96002 bytes in the end. All sizes and
    // braces are valid, so depth alone is the reason for refusal.
    for (int depth = 0; depth < 3000; ++depth)
        node = "{" + Entry("Children", "{" + Str16("VoProbeNode") + node + "}") + "}";
    VoProbeNode root;
    // The reader has to stop by itself at some depth: an exhausted call stack would end the
    // process and could not be caught here.
    EXPECT_THROW(ReadBinary(root, node), CP_RuntimeException);
}
