// Every text of the shipped string tables is in its table's language. A text of the Deutsch, Francais,
// Espanol or Italiano table that is word for word the English table's stands only when each of its words
// is written so in that language too, or names a thing by its own name; a text without a word of two
// letters (a number, a size, a channel's letter) is the same everywhere.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StreamTestSupport.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/strings/VoStringTable.h"

namespace {

VoSmartPtr<VoStringTable> ReadShippedTable(const std::string& language) {
    const std::filesystem::path path = std::filesystem::path(ORVELLE_SOURCE_ROOT) / "resources" / "Orvelle" /
                                       "Strings" / (language + ".iqs");
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    VoSmartPtr<VoMemoryStream> stream = TextStream(bytes.str());
    VoStreamerStrings streamer;
    VoSmartPtr<VoStreamable> read;
    streamer.Read(*stream, read, VoEmptyStreamingInfo(), 0);
    VoSmartPtr<VoStringTable> table;
    table = dynamic_cast<VoStringTable*>(read.Get());
    return table;
}

// Words every language writes as English does.
const std::set<std::string> kEverywhere = {
    "Orvelle",  // the program's name
    "Deutsch",
    "English",
    "Espa\xf1ol",
    "Fran\xe7"
    "ais",
    "Italiano",  // each language names itself
    "OK",
    "Zoom",
    "Persp",  // the short form of the perspective tool's name
};

struct Language {
    const char* table;
    std::set<std::string> same;  // words of the language spelt as the English ones
};

const Language kLanguages[] = {
    {"Deutsch",
     {"Ellipse", "Gold", "Lasso", "Normal", "Plug-in", "Polygon", "Radius", "Ring", "Satin", "Spot",
      "Variation", "Version"}},
    {"Francais",
     {"Actions", "Angle", "Composition", "Distance", "Ellipse", "Lasso", "Modes", "Normal", "Page", "Photo",
      "Pixels", "Saturation", "Source", "Spot", "Surface", "Texture", "Type", "Variation", "Version"}},
    {"Espanol", {"General", "Normal"}},
    {"Italiano", {"File", "Plug-in", "Preset", "Spot", "Texture"}},
};

// The words of a text: runs of Latin-1 letters and hyphens, two characters or more.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    auto letter = [](unsigned char c) {
        return std::isalpha(c) || c == '-' || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    };
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && letter(static_cast<unsigned char>(text[i]))) {
            word += text[i];
            continue;
        }
        if (word.size() >= 2) words.push_back(word);
        word.clear();
    }
    return words;
}

}  // namespace

TEST(ShippedTranslations, NoTextOfAnotherLanguageIsLeftInEnglish) {
    VoSmartPtr<VoStringTable> english = ReadShippedTable("English");
    ASSERT_TRUE(english);
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.table);
        VoSmartPtr<VoStringTable> table = ReadShippedTable(language.table);
        ASSERT_TRUE(table);
        for (VoID id : english->Ids()) {
            const VoString& text = english->Lookup(id);
            VoString translated;
            ASSERT_TRUE(table->Find(id, translated)) << "no text for " << id;
            if (translated != text) continue;
            std::string english;
            for (const std::string& word : Words(text))
                if (!kEverywhere.count(word) && !language.same.count(word)) english += " " + word;
            const char code[5] = {char(id >> 24), char(id >> 16), char(id >> 8), char(id), 0};
            EXPECT_EQ(english, "") << "\"" << text << "\" (" << code << ") is left in English";
        }
    }
}

TEST(ShippedTranslations, TheWordsOfATextAreItsLettersRunsOfTwoOrMore) {
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"Zoom: 100%", {"Zoom"}},
        {"1024 x 768", {}},
        {"Plug-in Effects...", {"Plug-in", "Effects"}},
        {"Fran\xe7"
         "ais",
         {"Fran\xe7"
          "ais"}},
        {"R", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Words(c.text), c.words) << c.text;
}
