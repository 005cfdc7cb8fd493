// Every tip that a shipped interface file names has its text: the text links hold the view's "TableID",
// and the string ids the link names first and second are there, not empty, in each of the five languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "StreamTestSupport.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/strings/VoStringTable.h"
#include "core/strings/VoTextLinks.h"

namespace {

std::string ReadNative(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class T>
VoSmartPtr<T> ReadTable(VoStreamer& streamer, const std::filesystem::path& path) {
    VoSmartPtr<VoMemoryStream> stream = TextStream(ReadNative(path));
    VoSmartPtr<VoStreamable> read;
    streamer.Read(*stream, read, VoEmptyStreamingInfo(), 0);
    VoSmartPtr<T> typed;
    typed = dynamic_cast<T*>(read.Get());
    return typed;
}

// A four-character code as the interface files write it: bare or between single quotes.
VoID Code(const std::string& text) {
    VoID code = 0;
    for (char c : text)
        code = (code << 8) | static_cast<uint8_t>(c);
    return code;
}

}  // namespace

TEST(ToolTipTexts, EveryTipOfTheShippedInterfaceHasItsTextInEveryLanguage) {
    const std::filesystem::path root(ORVELLE_SOURCE_ROOT);
    const std::regex tableId(R"(TableID\('?([^)']{4})'?\))");
    std::set<std::string> tips;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "styles")) {
        if (entry.path().extension() != ".iqu") continue;
        const std::string text = ReadNative(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), tableId), end; it != end; ++it)
            tips.insert((*it)[1].str());
    }
    // The tool strip and every bar's tools at least.
    EXPECT_GE(tips.size(), 28u);

    const std::filesystem::path strings = root / "resources" / "Orvelle" / "Strings";
    VoStreamerTextLinks linkStreamer;
    VoSmartPtr<VoTextLinks> links = ReadTable<VoTextLinks>(linkStreamer, strings / "TextLinks.iqc");
    ASSERT_TRUE(links);
    for (const char* language : {"English", "Deutsch", "Francais", "Espanol", "Italiano"}) {
        SCOPED_TRACE(language);
        VoStreamerStrings tableStreamer;
        VoSmartPtr<VoStringTable> table =
            ReadTable<VoStringTable>(tableStreamer, strings / (std::string(language) + ".iqs"));
        ASSERT_TRUE(table);
        for (const std::string& tip : tips) {
            VoID first = 0, second = 0, third = 0;
            ASSERT_TRUE(links->Find(Code(tip), first, second, third)) << tip << " has no text link";
            EXPECT_FALSE(table->Lookup(first).empty()) << tip << " has no tip text";
            // The longer hover adds the second text: named, it is there too.
            if (second != 0) EXPECT_FALSE(table->Lookup(second).empty()) << tip << " has no second tip text";
        }
    }
}
