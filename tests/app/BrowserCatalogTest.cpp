// The catalogue of recent paths: additions under a limit, its stream form written and read back, a
// stream cut short, and catalogue files that hold something else.
#include <gtest/gtest.h>

#include "BrowserTestSupport.h"
#include "app/browser/VoCatalogHistory.h"
#include "core/streaming/VoMemoryStream.h"
#include "ui/StreamTestSupport.h"

using browser_test::BrowserFixture;

namespace {

using Paths = std::vector<VoString>;

// Counts down with both ends included, so Numbered(2, 21) starts at p21 and ends at p2, the order
// in which Paths() returns entries.
Paths Numbered(int from, int to) {
    Paths out;
    for (int i = to; i >= from; --i)  // newest first
        out.push_back("C:\\P\\p" + std::to_string(i) + ".png");
    return out;
}

// A catalogue holding the paths, newest first, read as a file holds them.
VoSmartPtr<VoCatalogHistory> Holding(const Paths& paths) {
    // Builds the text by hand: the count, an id10 with a quoted path per entry, then Done. The
    // list B, C becomes 2 id10 "B" id10 "C" Done. Backslashes go in single, as the reader takes
    // them as they stand.
    std::string body = std::to_string(paths.size());
    for (const VoString& p : paths)
        body += " id10 \"" + p + "\"";
    return ui_test::ReadObject<VoCatalogHistory>(body + " Done");
}

}  // namespace

TEST(BrowserCatalog, AddingUnderALimit) {
    const Paths twenty = Numbered(1, 20);
    const Paths thirty = Numbered(1, 30);
    // Each start list is read from text and not added path by path, so it can be longer than the
    // limit it is tested under.
    struct Case {
        const char* name;
        Paths start;
        std::vector<VoString> added;
        uint32_t limit;
        Paths expected;
    } cases[] = {
        {"a repeated path moves to the front", {}, {"A", "B", "A"}, 20, {"A", "B"}},
        {"the 21st path drops the oldest", twenty, {"C:\\P\\p21.png"}, 20, Numbered(2, 21)},
        {"a path already in a full list moves without a drop",
         twenty,
         {"C:\\P\\p5.png"},
         20,
         [] {
             Paths p = Numbered(1, 20);
             // The list runs from p20 down to p1, so index 15 holds p5, the path being moved.
             p.erase(p.begin() + 15);
             p.insert(p.begin(), "C:\\P\\p5.png");
             return p;
         }()},
        {"thirty read, one added under 20: still thirty",
         thirty,
         {"new"},
         20,
         [] {
             // Numbered(2, 30) has 29 paths, p1 being gone. With the new one that makes thirty: an
             // addition to an overlong list drops one path and does not trim down to the limit.
             Paths p = Numbered(2, 30);
             p.insert(p.begin(), "new");
             return p;
         }()},
        {"limit 0 on an empty list keeps it empty", {}, {"A"}, 0, {}},
        {"limit 0 on a list keeps its length", {"B", "C"}, {"A"}, 0, {"A", "B"}},
        {"letter case makes two entries",
         {},
         {"C:\\P\\Oak.jpg", "C:\\P\\oak.jpg"},
         20,
         {"C:\\P\\oak.jpg", "C:\\P\\Oak.jpg"}},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoCatalogHistory> catalogue = Holding(c.start);
        // A start list that was misread would make the result below meaningless, so the test ends
        // here.
        ASSERT_EQ(catalogue->Paths(), c.start) << c.name;
        for (const VoString& p : c.added)
            catalogue->AddPath(p, c.limit);
        EXPECT_EQ(catalogue->Paths(), c.expected) << c.name;
    }
}

TEST(BrowserCatalog, StreamFormReadsBackAndStopsAtTheEnd) {
    VoSmartPtr<VoCatalogHistory> written(new VoCatalogHistory());
    for (const char* p : {"C:\\P\\Wood\\Elm.jpg", "C:\\P\\Wood\\Oak.jpg", "C:\\P\\Grey stone.png"})
        written->AddPath(p, 20);
    const std::string text = ui_test::WrittenText(*written);
    EXPECT_NE(text.find("3"), std::string::npos);
    EXPECT_NE(text.find("id10"), std::string::npos);
    EXPECT_NE(text.find("Done"), std::string::npos);
    // The round trip compares order as well as content: Grey stone was added last and has to come
    // back first.
    VoSmartPtr<VoCatalogHistory> read = ui_test::ReadObject<VoCatalogHistory>(text);
    EXPECT_EQ(read->Paths(), written->Paths());

    // Cut after the second path, inside the third, and inside the count: the paths read so far.
    struct Cut {
        std::string text;
        Paths expected;
    } cuts[] = {
        {"3 id10 \"C:\\a.png\" id10 \"C:\\b.png\"", {"C:\\a.png", "C:\\b.png"}},
        {"3 id10 \"C:\\a.png\" id10", {"C:\\a.png"}},
        {"3", {}},
        {"", {}},
        {"7 id10 \"C:\\a.png\" Done id10 \"C:\\b.png\"", {"C:\\a.png"}},
    };
    // The count does not force that many entries. In the last text Done ends the reading after one
    // path although the count says 7, and an id10 with no path after it adds no blank entry.
    for (const Cut& c : cuts) {
        VoSmartPtr<VoCatalogHistory> cut = ui_test::ReadObject<VoCatalogHistory>(c.text);
        EXPECT_EQ(cut->Paths(), c.expected) << c.text;
    }
}

// Needs a suite name of its own, because gtest does not let TEST and TEST_F share one.
class BrowserCatalogFiles : public BrowserFixture {};

TEST_F(BrowserCatalogFiles, OnlyACatalogueIsTakenFromAFile) {
    VoSmartPtr<VoCatalogHistory> written(new VoCatalogHistory());
    written->AddPath("C:\\P\\Wood\\Oak.jpg", 20);
    ASSERT_TRUE(WriteCatalogFile(Internal("History.iqu"), *written));
    VoSmartPtr<VoCatalogHistory> read = ReadCatalogFile(Internal("History.iqu"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Paths(), Paths({"C:\\P\\Wood\\Oak.jpg"}));

    temp.WriteFile(
        "Other.iqu",
        "IQUI \"x\" Version(1.31)\nVoKelImageList {Pos(0,0) Size(10,10) ImageItemPath(\"x\")}\nEND\n");
    // The count promises two paths, but the text stops after the second id10, with neither Done
    // nor END.
    temp.WriteFile("Cut.iqu", "IQUI \"x\" Version(1.31)\nVoCatalogHistory\n2 id10 \"C:\\a.png\" id10");
    // The explicit length keeps the two zero bytes at the end, which a plain C string would lose.
    temp.WriteFile("Garbage.iqu", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    // Missing.iqu is not written above, so an absent file and one of the wrong content are held to
    // the same result: null.
    for (const char* name : {"Other.iqu", "Missing.iqu", "Garbage.iqu"})
        EXPECT_FALSE(ReadCatalogFile(Internal(name))) << name;
    // A catalogue cut short still counts as one, and the path read before the cut is kept.
    VoSmartPtr<VoCatalogHistory> cut = ReadCatalogFile(Internal("Cut.iqu"));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Paths(), Paths({"C:\\a.png"}));
}
