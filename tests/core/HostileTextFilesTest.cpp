// Text files from outside that are damaged on purpose: an endless token, a reader that moves back, a
// table of very many entries. Each gives a clear failure or the right table, never a hang.
#include <gtest/gtest.h>

#include <string>

#include "StreamTestSupport.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "core/strings/VoStringTable.h"
#include "core/strings/VoTextLinks.h"
#include "platform/CP_BaseException.h"

namespace {

// Reads a whole file text with the streamer into a new object of its kind.
VoSmartPtr<VoStreamable> ReadFile(VoStreamer& streamer, const std::string& text) {
    VoSmartPtr<VoMemoryStream> stream = TextStream(text);
    VoSmartPtr<VoStreamable> result;
    streamer.Read(*stream, result, VoEmptyStreamingInfo(), 0);
    return result;
}

const std::string kTableHead = "IQST \"String Table\" Version(1.31)\r\n";
const std::string kLinksHead = "IQCS \"Text Links\" Version(1.31)\r\n";

}  // namespace

TEST(HostileTextFiles, ATokenLongerThanAnyValueIsADamagedFile) {
    const std::string endless(500001, 'x');
    struct Case {
        const char* name;
        std::string head;
        std::string body;
    };
    const Case cases[] = {
        {"a bare word", kTableHead, "'abcd' " + endless + "\r\nDone\r\nEND\r\n"},
        {"a quoted text", kTableHead, "'abcd' \"" + endless + "\"\r\nDone\r\nEND\r\n"},
        {"a quote never closed", kTableHead, "'abcd' \"" + endless},
        {"an id", kLinksHead, endless + " 'a' 'b' 'c'\r\nDone\r\nEND\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoStreamerStrings strings;
        VoStreamerTextLinks links;
        VoStreamer& streamer = c.head == kTableHead ? static_cast<VoStreamer&>(strings) : links;
        EXPECT_THROW(ReadFile(streamer, c.head + c.body), CP_RuntimeException);
    }
    // The longest token still read is a value of 500,000 characters.
    VoStreamerStrings strings;
    const VoSmartPtr<VoStreamable> read =
        ReadFile(strings, kTableHead + "'abcd' " + std::string(499999, 'y') + "z\r\nDone\r\nEND\r\n");
    const auto* table = dynamic_cast<VoStringTable*>(read.Get());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Lookup(FourCC("abcd")).size(), 500000u);
    EXPECT_EQ(table->Lookup(FourCC("abcd")).back(), 'z');
}

TEST(HostileTextFiles, TheEndOfInputIsWhereTheStreamIs) {
    // A reader that met the end and moved back reads on from where it moved to.
    VoSmartPtr<VoMemoryStream> stream = TextStream("one two");
    VoString token;
    stream->ReadToken(token);
    stream->ReadToken(token);
    stream->ReadToken(token);
    EXPECT_TRUE(token.empty());
    EXPECT_TRUE(stream->AtEnd());
    stream->SetPosition(4);
    stream->ReadToken(token);
    EXPECT_EQ(token, "two");
}

TEST(HostileTextFiles, TablesOfVeryManyEntriesLoadInOrder) {
    // 200,000 entries stored from the highest id down: the order that made each insertion scan the whole
    // table. Entry n has the id 1,000,000 + n and the text "t" n.
    constexpr int kEntries = 200000;
    std::string table = kTableHead;
    std::string links = kLinksHead;
    for (int n = kEntries - 1; n >= 0; --n) {
        const std::string id = std::to_string(1000000 + n);
        table += id + " t" + std::to_string(n) + "\r\n";
        links += id + " " + std::to_string(n) + " 7 " + std::to_string(2 * n) + "\r\n";
    }
    // Equal ids keep the order of the file.
    table += "1000005 again\r\nDone\r\nEND\r\n";
    links += "Done\r\nEND\r\n";

    VoStreamerStrings stringStreamer;
    const VoSmartPtr<VoStreamable> readTable = ReadFile(stringStreamer, table);
    const auto* strings = dynamic_cast<VoStringTable*>(readTable.Get());
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->Size(), size_t{kEntries} + 1);
    struct Lookup {
        VoID id;
        const char* text;
    };
    for (const Lookup& l : {Lookup{1000000, "t0"}, Lookup{1000001, "t1"}, Lookup{1123456, "t123456"},
                            Lookup{1199999, "t199999"}, Lookup{1200000, ""}, Lookup{999999, ""}})
        EXPECT_EQ(strings->Lookup(l.id), l.text) << l.id;

    VoStreamerTextLinks linkStreamer;
    const VoSmartPtr<VoStreamable> readLinks = ReadFile(linkStreamer, links);
    const auto* textLinks = dynamic_cast<VoTextLinks*>(readLinks.Get());
    ASSERT_TRUE(textLinks);
    EXPECT_EQ(textLinks->Size(), size_t{kEntries});
    VoID first = 0, second = 0, third = 0;
    ASSERT_TRUE(textLinks->Find(1150000, first, second, third));
    EXPECT_EQ(first, 150000u);
    EXPECT_EQ(second, 7u);
    EXPECT_EQ(third, 300000u);
    EXPECT_FALSE(textLinks->Find(1200000, first, second, third));
}

TEST(HostileTextFiles, EqualIdsKeepTheOrderOfTheFile) {
    VoStreamerStrings streamer;
    const VoSmartPtr<VoStreamable> read =
        ReadFile(streamer, kTableHead + "'bbbb' first\r\n'aaaa' a\r\n'bbbb' second\r\nDone\r\nEND\r\n");
    auto* table = dynamic_cast<VoStringTable*>(read.Get());
    ASSERT_TRUE(table);
    // Written back, the entries stand by id, the two under one id in the order they were read.
    VoMemoryStream out;
    out.Open();
    UseTextEncoding(out);
    table->WriteTo(out);
    EXPECT_EQ(Contents(out), "\r\naaaa a\r\nbbbb first\r\nbbbb second\r\nDone\r\n");
}
