#include <gtest/gtest.h>

#include <vector>

#include "StreamTestSupport.h"
#include "platform/CP_BaseException.h"

namespace {

struct Token {
    std::string value;
    std::string name;
    char brace;
    bool operator==(const Token& o) const { return value == o.value && name == o.name && brace == o.brace; }
};

std::ostream& operator<<(std::ostream& os, const Token& t) {
    return os << "[" << t.name << "|" << t.value << "|" << (t.brace ? t.brace : '0') << "]";
}

std::vector<Token> Tokens(const std::string& text, size_t n) {
    auto s = TextStream(text);
    std::vector<Token> out;
    for (size_t i = 0; i < n; ++i) {
        Token t;
        t.brace = s->ReadToken(t.value, &t.name);
        out.push_back(t);
    }
    return out;
}

}  // namespace

TEST(TextTokenizer, Table) {
    struct Case {
        const char* text;
        std::vector<Token> tokens;
    };
    const Case cases[] = {
        {"A(1) B=2 C", {{"1", "A", 0}, {"2", "B", 0}, {"C", "", 0}}},
        {"Pos(10, 20)", {{"10, 20", "Pos", 0}}},
        {"Title(\"Hello (world)\") X", {{"Hello (world)", "Title", 0}, {"X", "", 0}}},
        {"'ab c' next", {{"'ab c'", "", 0}, {"next", "", 0}}},
        {"'a{b' x", {{"'a", "", '{'}, {"b' x", "", 0}}},
        {"Name{ x", {{"Name", "", '{'}, {"x", "", 0}}},
        {"} x", {{"}", "", 0}, {"x", "", 0}}},
        {"  \r\n\tword;other\\third", {{"word", "", 0}, {"other", "", 0}, {"third", "", 0}}},
        {"a // comment\r\nb", {{"a", "", 0}, {"b", "", 0}}},
        {"ab//c\r\nd", {{"ab", "", 0}, {"d", "", 0}}},
        {"\"a\"\"b\" c", {{"ab", "", 0}, {"c", "", 0}}},
        {"X(\"\") Y()", {{"", "X", 0}, {"", "Y", 0}}},
        {"Path(.\\Styles\\x.iqu)", {{".\\Styles\\x.iqu", "Path", 0}}},
        {"", {{"", "", 0}}},
        {",x", {{"", "", 0}, {"x", "", 0}}},
        {"a=b=c", {{"bc", "a", 0}}},
        {"unbalanced \"quote } (", {{"unbalanced", "", 0}, {"quote } (", "", 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text, c.tokens.size()), c.tokens) << c.text;
}

TEST(TextTokenizer, DoubleSlashInsideQuotesIsText) {
    // Text from outside ("http://x") must read back whole, and must not hide what follows.
    EXPECT_EQ(Tokens("Url(\"http://host/a\") Next(1)", 2),
              (std::vector<Token>{{"http://host/a", "Url", 0}, {"1", "Next", 0}}));
    // Outside quotes "//" still starts a comment, to the end of the line (here inside Name(...), where the
    // line end does not end the token).
    EXPECT_EQ(Tokens("Url(x//y) Next(1)\r\nZ) W", 2), (std::vector<Token>{{"x\nZ", "Url", 0}, {"W", "", 0}}));
}

TEST(TextTokenizer, QuoteInsideACommentStaysOpen) {
    // The quote test comes before the comment test: the tokenizer stays inside quotes after the comment.
    auto t = Tokens("a // it\"s\r\nb\" c", 2);
    EXPECT_EQ(t[0].value, "a");
    // The quote from the comment opened a quoted part that the next quote ends.
    EXPECT_EQ(t[1].value, "\nb");
}

TEST(TextTokenizer, ClosingBraceClosesTheInnermostBracket) {
    auto s = TextStream("{ A(1) }");
    ASSERT_TRUE(s->ReadOpen());
    VoString v, n;
    s->ReadToken(v, &n);
    EXPECT_EQ(n, "A");
    EXPECT_FALSE(s->ReadClose());
    s->ReadToken(v, &n);
    EXPECT_EQ(v, "");
    EXPECT_TRUE(s->ReadClose());
    EXPECT_TRUE(s->GetParser()->Brackets().empty());
}

TEST(TextTokenizer, DefinesResolve) {
    auto s = TextStream("#W W(#W) #H");
    s->GetParser()->AddDefine("W", "640");
    VoString v, n;
    s->ReadToken(v, &n);
    EXPECT_EQ(v, "640");
    s->ReadToken(v, &n);
    EXPECT_EQ(v, "640");
    EXPECT_EQ(n, "W");
    s->ReadToken(v, &n);
    EXPECT_EQ(v, "#H");
}

TEST(TextTokenizer, OverlongTokenIsDamagedData) {
    // Cut at the limit and read on, the rest would be taken for values; ended there, a reader looping to
    // the end of the data would never reach it. A token beyond 500,000 characters is a damaged file.
    std::string text(600000, 'a');
    text += " b";
    auto s = TextStream(text);
    VoString v;
    EXPECT_THROW(s->ReadToken(v), CP_RuntimeException);
    // One of exactly 500,000 characters is read whole, and reading goes on after it.
    auto longest = TextStream(std::string(500000, 'a') + " b");
    longest->ReadToken(v);
    EXPECT_EQ(v.size(), 500000u);
    longest->ReadToken(v);
    EXPECT_EQ(v, "b");
}

TEST(TextEncoding, WrittenValues) {
    struct Case {
        const char* what;
        void (*write)(VoStream&);
        const char* text;
    };
    const Case cases[] = {
        {"bool",
         [](VoStream& s) {
             s.WriteBool(true, "V", true);
             s.WriteBool(false);
         },
         "V(Y) N"},
        {"char",
         [](VoStream& s) {
             s.WriteChar('N', "A", true);
             s.WriteChar(2);
             s.WriteChar(-3);
         },
         "A(N) 2 -3"},
        {"uchar", [](VoStream& s) { s.WriteUChar(200, nullptr, false); }, "200"},
        {"ints",
         [](VoStream& s) {
             s.WriteInt32(-3, "X", true);
             s.WriteUInt32(4000000000u);
             s.WriteInt16(-5);
             s.WriteUInt16(65535);
         },
         "X(-3) 4000000000 -5 65535"},
        {"float 2.5", [](VoStream& s) { s.WriteFloat(2.5f, nullptr, false); }, "2.5"},
        {"double 1", [](VoStream& s) { s.WriteDouble(1.0, nullptr, false); }, "1"},
        {"float 1e-7", [](VoStream& s) { s.WriteFloat(1e-7f, nullptr, false); }, "0"},
        {"float -0.25", [](VoStream& s) { s.WriteFloat(-0.25f, nullptr, false); }, "-0.25"},
        {"float rounding", [](VoStream& s) { s.WriteFloat(0.1234567f, nullptr, false); }, "0.123457"},
        {"float 100", [](VoStream& s) { s.WriteFloat(100.0f, nullptr, false); }, "100"},
        {"non-finite", [](VoStream& s) { s.WriteDouble(1.0 / 0.0, nullptr, false); }, "0"},
        {"bare string", [](VoStream& s) { s.WriteString("abc1", nullptr, false); }, "abc1"},
        {"quoted string", [](VoStream& s) { s.WriteString("a b", nullptr, false); }, "\"a b\""},
        {"single-quoted", [](VoStream& s) { s.WriteString("'quoted'", nullptr, false); }, "'quoted'"},
        {"lone single quote", [](VoStream& s) { s.WriteString("'abc", nullptr, false); }, "\"'abc\""},
        {"empty named", [](VoStream& s) { s.WriteString("", "T", false); }, "T()"},
        {"empty bare", [](VoStream& s) { s.WriteString("", nullptr, false); }, "\"\""},
        {"menu text", [](VoStream& s) { s.WriteString("Open Mask...", "T", false); }, "T(\"Open Mask...\")"},
        {"id letters", [](VoStream& s) { s.WriteID(FourCC("FILE"), nullptr, false); }, "FILE"},
        {"id alnum", [](VoStream& s) { s.WriteID(FourCC("ab12"), nullptr, false); }, "'ab12'"},
        {"id zero", [](VoStream& s) { s.WriteID(0, nullptr, false); }, "''"},
        // A lone letter would read back differently through ReadID and through the members: numbers.
        {"id first letter", [](VoStream& s) { s.WriteID(VoID('A') << 24, nullptr, false); }, "1090519040"},
        {"id last letter", [](VoStream& s) { s.WriteID(65, nullptr, false); }, "65"},
        {"id high bit", [](VoStream& s) { s.WriteID(0xA9616263u, nullptr, false); }, "2841731683"},
        {"id all ones", [](VoStream& s) { s.WriteID(0xFFFFFFFFu, nullptr, false); }, "4294967295"},
        {"id other", [](VoStream& s) { s.WriteID(FourCC("GIF "), nullptr, false); }, "1195984416"},
        {"layout",
         [](VoStream& s) {
             s.WriteOpen("P", '(');
             s.WriteInt32(1, nullptr, false);
             s.WriteComma();
             s.WriteInt32(2, nullptr, false);
             s.WriteClose(')');
             s.WriteSpace();
         },
         "P(1,2) "},
    };
    for (const Case& c : cases) {
        auto fresh = EmptyTextStream();
        c.write(*fresh);
        EXPECT_EQ(Contents(*fresh), c.text) << c.what;
    }
}

TEST(TextEncoding, StringsNeverCarryARawDoubleQuote) {
    // A typed name holding '"' and "//" must read back as one value and must not add members.
    auto s = EmptyTextStream();
    s->WriteString("x\") Evil(1) // \"", "Name", true);
    s->WriteInt32(7, "Next", true);
    const std::string text = Contents(*s);
    EXPECT_EQ(text, "Name(\"x') Evil(1) // '\") Next(7)");
    s->SetPosition(0);
    VoString v, n;
    s->ReadToken(v, &n);
    EXPECT_EQ(n, "Name");
    EXPECT_EQ(v, "x') Evil(1) // '");
    s->ReadToken(v, &n);
    EXPECT_EQ(n, "Next");
    EXPECT_EQ(v, "7");
}

TEST(TextEncoding, SeparatorsAndIndentation) {
    auto s = EmptyTextStream();
    s->Indent(2);
    s->WriteInt32(1, "A", true);  // at the start of a line: the indentation
    s->WriteInt32(2, "B", true);  // elsewhere: one blank
    s->NewLine();
    s->WriteClose('}');
    s->Indent(-5);
    s->NewLine();
    s->WriteClose('}');
    EXPECT_EQ(Contents(*s), "\t\tA(1) B(2)\r\n\t\t}\r\n}");
}

TEST(TextEncoding, HexBytes) {
    std::vector<uint8_t> bytes(41);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    auto s = EmptyTextStream();
    EXPECT_EQ(s->WriteBytes(bytes.data(), 41, false), 41u);
    const std::string text = Contents(*s);
    ASSERT_EQ(text.size(), 80u + 2 + 2 + 2);
    EXPECT_EQ(text.substr(0, 6), "00070E");
    EXPECT_EQ(text.substr(80, 2), "\r\n");
    EXPECT_EQ(text.substr(82), "18\r\n");

    s->SetPosition(0);
    std::vector<uint8_t> back(41, 0xEE);
    EXPECT_EQ(s->ReadBytes(back.data(), 41), 41u);
    EXPECT_EQ(back, bytes);

    auto withSep = EmptyTextStream();
    withSep->WriteBytes(bytes.data(), 1, true);
    EXPECT_EQ(Contents(*withSep), "\r\n00\r\n");

    // Truncated: a lone digit is its own value; bytes without digits keep their contents.
    auto cut = TextStream("x1F 7");
    uint8_t out[3] = {0xAA, 0xAA, 0xAA};
    EXPECT_EQ(cut->ReadBytes(out, 3), 2u);
    EXPECT_EQ(out[0], 0x1F);
    EXPECT_EQ(out[1], 7);
    EXPECT_EQ(out[2], 0xAA);
}

// Every code comes back as it was, through ReadID and through a member's token alike; files that wrote
// codes from 2^31 up as negative numbers read back as the codes they meant.
TEST(TextEncoding, CodesRoundTripAndOldNegativeCodesReadBack) {
    for (VoID code : {0xA9616263u, 0xFFFFFFFFu, 0x80000000u, VoID('A') << 24, VoID(65), FourCC("ab-1"),
                      FourCC("GIF "), FourCC("FILE"), FourCC("ab12"), VoID(0), VoID(7)}) {
        auto out = EmptyTextStream();
        out->WriteID(code, nullptr, true);
        out->WriteID(code, "Code", true);
        const std::string text = Contents(*out);
        auto in = TextStream(text);
        EXPECT_EQ(in->ReadID(), code) << text;
        VoString name;
        VoString token;
        in->ReadToken(token, &name);
        EXPECT_EQ(name, "Code") << text;
        EXPECT_EQ(VoParser::TokenToID(token), code) << text;
    }
    struct Old {
        const char* token;
        VoID code;
    } old[] = {{"-1453235613", 0xA9616263u}, {"-1", 0xFFFFFFFFu}, {"-2147483648", 0x80000000u}};
    for (const Old& o : old) {
        EXPECT_EQ(TextStream(o.token)->ReadID(), o.code) << o.token;
        EXPECT_EQ(VoParser::TokenToID(o.token), o.code) << o.token;
    }
}

TEST(TextEncoding, ReadsValues) {
    auto s = TextStream("Y n 'A' A 200 -5 70000 -12 1.5e-2 FILE 'ab' '' 65 \"a b\" A");
    EXPECT_TRUE(s->ReadBool());
    EXPECT_FALSE(s->ReadBool());
    EXPECT_EQ(s->ReadChar(), 0);  // a quote is not a letter: the number parse of 'A' gives 0
    EXPECT_EQ(s->ReadChar(), 'A');
    EXPECT_EQ(s->ReadUChar(), 200);
    EXPECT_EQ(s->ReadInt16(), -5);
    EXPECT_EQ(s->ReadUInt16(), static_cast<uint16_t>(70000));
    EXPECT_EQ(s->ReadUInt32(), 12u);
    EXPECT_FLOAT_EQ(s->ReadFloat(), 0.015f);
    EXPECT_EQ(s->ReadID(), FourCC("FILE"));
    EXPECT_EQ(s->ReadID(), 0x61622700u);  // the closing quote counts as a character
    EXPECT_EQ(s->ReadID(), 0u);
    EXPECT_EQ(s->ReadID(), 65u);
    EXPECT_EQ(s->ReadString(), "a b");
    EXPECT_EQ(s->ReadID(), VoID('A') << 24);
    EXPECT_EQ(s->ReadString(), "");
}

TEST(TextEncoding, ReadOpenCollectsTheTextBeforeTheOpener) {
    auto s = TextStream("  Name ,x ( rest");
    VoString before;
    EXPECT_TRUE(s->ReadOpen(&before));
    EXPECT_EQ(before, "Namex");
    ASSERT_EQ(s->GetParser()->Brackets().size(), 1u);
    EXPECT_EQ(s->GetParser()->Brackets()[0].opener, '(');
    EXPECT_FALSE(s->ReadOpen());
}

TEST(TextEncoding, SwitchingEncodersKeepsDefines) {
    VoMemoryStream s;
    s.GetParser()->AddDefine("A", "1");
    UseTextEncoding(s);
    VoParser* text = s.GetParser();
    EXPECT_TRUE(text->IsTextEncoding());
    UseTextEncoding(s);
    EXPECT_EQ(s.GetParser(), text);
    VoString a = "#A";
    EXPECT_TRUE(text->ResolveDefine(a));
    UseBinaryEncoding(s);
    EXPECT_FALSE(s.GetParser()->IsTextEncoding());
}
