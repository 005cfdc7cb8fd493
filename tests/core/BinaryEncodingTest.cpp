/*
 * Pins the binary stream encoding to exact bytes, and the token conversions of VoParser to exact
 * results. The stream tests write into a VoMemoryStream and either compare its buffer with literal
 * bytes or rewind with SetPosition(0) and read the values back in the order they were written,
 * since nothing in the data marks a value's type. Other streams are laid directly over hand-made
 * arrays to show how short or oddly shaped input reads. The TokenConversions tests mostly call
 * static functions and need no stream. Together they fix the file format, so a changed expectation
 * here means that existing data would read differently.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/streaming/VoMemoryStream.h"

namespace {
std::vector<uint8_t> Bytes(VoMemoryStream& s) {
    return std::vector<uint8_t>(s.Data(), s.Data() + s.GetLength());
}
}  // namespace

// Integers and codes come out high byte first by default, while floats and doubles come out low
// byte first: 1.0f is 0x3F800000 and is stored as 00 00 80 3F. Strings carry a two-byte length and
// no terminator. Names passed to a write, new lines and spaces leave no bytes, but brackets and
// commas do.
TEST(BinaryEncoding, GoldenBytes) {
    struct Case {
        const char* what;
        void (*write)(VoStream&);
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"int32 1", [](VoStream& s) { s.WriteInt32(1); }, {0, 0, 0, 1}},
        {"int32 -2", [](VoStream& s) { s.WriteInt32(-2); }, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"uint16", [](VoStream& s) { s.WriteUInt16(0x1234); }, {0x12, 0x34}},
        {"int16", [](VoStream& s) { s.WriteInt16(-1); }, {0xFF, 0xFF}},
        {"code", [](VoStream& s) { s.WriteID(FourCC("FILE")); }, {0x46, 0x49, 0x4C, 0x45}},
        {"float 1", [](VoStream& s) { s.WriteFloat(1.0f); }, {0, 0, 0x80, 0x3F}},
        {"double 1", [](VoStream& s) { s.WriteDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"string", [](VoStream& s) { s.WriteString("ab"); }, {0, 2, 'a', 'b'}},
        {"bool",
         [](VoStream& s) {
             s.WriteBool(true);
             s.WriteBool(false);
         },
         {1, 0}},
        {"chars",
         [](VoStream& s) {
             s.WriteChar(-1);
             s.WriteUChar(200);
         },
         {0xFF, 200}},
        {"names ignored", [](VoStream& s) { s.WriteInt32(2, "Name", true); }, {0, 0, 0, 2}},
        {"brackets",
         [](VoStream& s) {
             s.WriteOpen("X", '{');
             s.WriteComma();
             s.WriteClose('}');
             s.NewLine();
             s.WriteSpace();
         },
         {'{', ',', '}'}},
    };
    for (const Case& c : cases) {
        VoMemoryStream s;
        c.write(s);
        EXPECT_EQ(Bytes(s), c.bytes) << c.what;
    }
}

TEST(BinaryEncoding, LittleEndianFileOrderOnLittleEndianHost) {
    VoMemoryStream s;
    // The expected bytes hold only on a host of byte order 1, so the test stops here on any other.
    ASSERT_EQ(s.GetParser()->GetHostByteOrder(), 1);
    s.SetByteOrder(1);
    s.WriteInt32(1);
    s.WriteID(FourCC("FILE"));
    s.WriteFloat(1.0f);
    // Order 1 reverses the integer and the code ("FILE" becomes 45 4C 49 46), yet the float keeps
    // the same four bytes as in the default order.
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{1, 0, 0, 0, 0x45, 0x4C, 0x49, 0x46, 0, 0, 0x80, 0x3F}));
    s.SetPosition(0);
    EXPECT_EQ(s.ReadInt32(), 1);
    EXPECT_EQ(s.ReadID(), FourCC("FILE"));
}

// The values sit where a wrong width or sign would show: 60000 does not fit a signed 16-bit
// integer, -70000 needs more than 16 bits, and 4000000000 is above the signed 32-bit maximum.
TEST(BinaryEncoding, ValuesReadBack) {
    VoMemoryStream s;
    s.WriteBool(true);
    s.WriteChar(-5);
    s.WriteUChar(250);
    s.WriteInt16(-300);
    s.WriteUInt16(60000);
    s.WriteInt32(-70000);
    s.WriteUInt32(4000000000u);
    s.WriteFloat(0.25f);
    s.WriteDouble(-1.5e100);
    s.WriteString("hello");
    s.WriteID(FourCC("GIF "));
    const uint8_t raw[3] = {9, 8, 7};
    EXPECT_EQ(s.WriteBytes(raw, 3), 3u);
    s.SetPosition(0);
    EXPECT_TRUE(s.ReadBool());
    EXPECT_EQ(s.ReadChar(), -5);
    EXPECT_EQ(s.ReadUChar(), 250);
    EXPECT_EQ(s.ReadInt16(), -300);
    EXPECT_EQ(s.ReadUInt16(), 60000);
    EXPECT_EQ(s.ReadInt32(), -70000);
    EXPECT_EQ(s.ReadUInt32(), 4000000000u);
    EXPECT_EQ(s.ReadFloat(), 0.25f);
    EXPECT_EQ(s.ReadDouble(), -1.5e100);
    EXPECT_EQ(s.ReadString(), "hello");
    EXPECT_EQ(s.ReadID(), FourCC("GIF "));
    uint8_t back[5] = {};
    // Asking for five bytes with three left gives a short count, not a failure.
    EXPECT_EQ(s.ReadBytes(back, 5), 3u);
    EXPECT_EQ(back[2], 7);
}

// The length prefix has 16 bits. Wrapped, 65536 would be stored as 0 and 70000 as 4464, leaving
// stray characters to be read as the next value; clamping cuts the text to 65535 characters so
// that prefix and data agree.
TEST(BinaryEncoding, LongStringIsClampedNotWrapped) {
    for (size_t n : {size_t(65535), size_t(65536), size_t(70000)}) {
        VoMemoryStream s;
        s.WriteString(VoString(n, 'x'));
        EXPECT_EQ(s.GetLength(), 2u + 65535u) << n;
        s.SetPosition(0);
        EXPECT_EQ(s.ReadString().size(), 65535u) << n;
    }
}

TEST(BinaryEncoding, StringEndsAtZeroAndAtEndOfData) {
    uint8_t zero[] = {0, 4, 'a', 0, 'b', 'c'};
    VoMemoryStream s(zero, sizeof zero, false);
    // The prefix promises four characters, but the text ends at the zero byte after the first.
    EXPECT_EQ(s.ReadString(), "a");
    uint8_t cut[] = {0, 9, 'a', 'b'};
    VoMemoryStream t(cut, sizeof cut, false);
    // The prefix says nine and two remain, so the string is what is there.
    EXPECT_EQ(t.ReadString(), "ab");
    VoMemoryStream empty;
    EXPECT_EQ(empty.ReadString(), "");
    EXPECT_EQ(empty.ReadInt32(), 0);
}

TEST(BinaryEncoding, TokenAndBrackets) {
    VoMemoryStream s;
    s.WriteString("Name{");
    s.WriteString("Plain");
    s.SetPosition(0);
    VoString token;
    // A bracket at the end of the stored string is split off and returned; 0 means that the token
    // had none.
    EXPECT_EQ(s.ReadToken(token), '{');
    EXPECT_EQ(token, "Name");
    EXPECT_EQ(s.ReadToken(token), 0);
    EXPECT_EQ(token, "Plain");

    uint8_t brackets[] = {'{', 'x', '}', '('};
    VoMemoryStream b(brackets, sizeof brackets, false);
    EXPECT_TRUE(b.ReadOpen());
    EXPECT_FALSE(b.ReadClose());  // 'x' is not the closer: it stays for the element it begins
    EXPECT_EQ(b.GetPosition(), 1u);
    EXPECT_EQ(b.ReadUChar(), 'x');
    // With 'x' consumed, the '}' matches the open '{' and empties the bracket stack. The next
    // ReadClose then takes the '(', which leaves ReadOpen at the end of the data.
    EXPECT_TRUE(b.ReadClose());
    EXPECT_TRUE(b.GetParser()->Brackets().empty());
    EXPECT_TRUE(b.ReadClose());  // nothing open: any byte will do
    EXPECT_FALSE(b.ReadOpen());  // end of the data
}

TEST(TokenConversions, Table) {
    struct IntCase {
        const char* token;
        int32_t value;
    };
    // Only a lower-case "0x" starts a hex number. Otherwise characters that are not digits are
    // skipped and a minus anywhere negates, so "0X1F" gives 01 and "1-2" gives -12. Overflow
    // wraps: 4294967297 is 2^32 + 1 and gives 1.
    for (const IntCase& c :
         {IntCase{"0x1F", 31}, IntCase{"0X1F", 1}, IntCase{"-12", -12}, IntCase{"1-2", -12}, IntCase{"", 0},
          IntCase{"0xffffffff", -1}, IntCase{"4294967297", 1}, IntCase{"+7", 7}})
        EXPECT_EQ(VoParser::TokenToInt32(c.token), c.value) << c.token;
    // The unsigned conversion drops the minus instead of wrapping to a large number.
    EXPECT_EQ(VoParser::TokenToUInt32("-12"), 12u);
    EXPECT_EQ(VoParser::TokenToInt16("70000"), static_cast<int16_t>(70000 & 0xFFFF));
    EXPECT_EQ(VoParser::TokenToChar("A"), 'A');
    EXPECT_EQ(VoParser::TokenToChar("-3"), -3);
    // Narrow types keep the low bits: 300 - 256 = 44.
    EXPECT_EQ(VoParser::TokenToUChar("300"), 44);

    struct DecCase {
        const char* token;
        double value;
    };
    // A comma is skipped, not taken as a decimal point, so "1,5" is 15.
    for (const DecCase& c : {DecCase{"1.5e-2", 0.015}, DecCase{"-.5", -0.5}, DecCase{"1,5", 15},
                             DecCase{"2.25", 2.25}, DecCase{"3e2", 300}, DecCase{"", 0}})
        EXPECT_DOUBLE_EQ(VoParser::TokenToDouble(c.token), c.value) << c.token;
    EXPECT_EQ(VoParser::TokenToFloat("0.1"), 0.1f);

    struct BoolCase {
        const char* token;
        bool value;
    };
    // An empty token counts as true: a flag given without a value is set.
    for (const BoolCase& c : {BoolCase{"", true}, BoolCase{"Y", true}, BoolCase{"N", false},
                              BoolCase{"no", false}, BoolCase{"0", false}, BoolCase{"1", true},
                              BoolCase{"False", false}, BoolCase{"f", false}, BoolCase{"true", true}})
        EXPECT_EQ(VoParser::TokenToBool(c.token), c.value) << c.token;

    struct IdCase {
        const char* token;
        VoID value;
    };
    // Quotes are stripped and up to four characters packed high byte first, so 'ab' is 0x6162, but
    // a lone quote stands for itself. Numeric tokens are taken as numbers: 1195984416 is
    // 0x47494620, the code "GIF ".
    for (const IdCase& c : {IdCase{"'ab'", 0x6162}, IdCase{"FILE", FourCC("FILE")}, IdCase{"A", 65},
                            IdCase{"''", 0}, IdCase{"'", 39}, IdCase{"1195984416", FourCC("GIF ")},
                            IdCase{"FILEX", FourCC("FILE")}, IdCase{"-12", 0xFFFFFFF4u}, IdCase{"", 0}})
        EXPECT_EQ(VoParser::TokenToID(c.token), c.value) << c.token;
}

TEST(TokenConversions, FieldsAndDefines) {
    EXPECT_EQ(VoParser::CountFields("1,2,3"), 3u);
    EXPECT_EQ(VoParser::CountFields(""), 0u);
    // The count is one more than the commas, except that an empty string has no fields.
    EXPECT_EQ(VoParser::CountFields(","), 2u);
    EXPECT_EQ(VoParser::GetField("1,2,3", 5), "");
    EXPECT_EQ(VoParser::GetField("1,2,3", 1), "2");
    EXPECT_EQ(VoParser::GetField("1,2,3", 2), "3");

    VoParser p;
    p.AddDefine("W", "640");
    // The first definition of a name wins; the second is ignored.
    p.AddDefine("W", "999");
    VoString t = "#W";
    // The token is replaced in place, with or without the leading '#'. An unknown name returns
    // false and leaves the token as it was.
    EXPECT_TRUE(p.ResolveDefine(t));
    EXPECT_EQ(t, "640");
    VoString field = VoParser::GetField("W,480", 0);
    EXPECT_TRUE(p.ResolveDefine(field));
    EXPECT_EQ(field, "640");
    VoString none = "#H";
    EXPECT_FALSE(p.ResolveDefine(none));
    EXPECT_EQ(none, "#H");

    VoMemoryStream s;
    s.GetParser()->AddDefine("K", "1");
    // Defines added before the switch to the binary encoding must still resolve after it.
    UseBinaryEncoding(s);
    VoString k = "K";
    EXPECT_TRUE(s.GetParser()->ResolveDefine(k));
}

TEST(TokenConversions, Closers) {
    EXPECT_EQ(VoParser::CloserOf('('), ')');
    EXPECT_EQ(VoParser::CloserOf('['), ']');
    EXPECT_EQ(VoParser::CloserOf('{'), '}');
    // A quote is its own closer.
    EXPECT_EQ(VoParser::CloserOf('\''), '\'');
}
