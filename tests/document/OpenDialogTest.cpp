/*
 * Drives the open dialog through scripted answers and reads back what it showed. File kinds that
 * can read nothing are added to the registry to see which of them turn up in the filters, and
 * other tests cover the caller's own filters, the chosen files and the initial path. An answer has
 * to be scripted before the dialog is shown, and the newest entry of the shown dialogs then holds
 * its title, filters and flags. The registry, the text source and the dialog script are shared by
 * the process, so the fixture adds its kinds once and resets the other two around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/dialogs/VoOpenDialog.h"
#include "os/testing_dialogs.h"

namespace {

// A file kind that recognises nothing: it only has to appear (or not) in the dialog's filters.
class ListedKind : public VoStreamer {
public:
    ListedKind(VoID extension, VoString kind) : extension_(extension), kind_(std::move(kind)) {}
    // All instances share this type code; they differ only in extension and delivered kind.
    VoID TypeCode() const override { return FourCC("LsTd"); }
    VoID ExtensionCode() const override { return extension_; }
    bool CanRead(VoStream&, VoString&) override { return false; }
    bool DeliversKind(const VoString& kind) const override { return kind == kind_; }
    void Read(VoStream&, VoSmartPtr<VoStreamable>&, const VoSmartPtr<VoStreamingInfo>&, int32_t) override {}
    bool Write(VoStream&, VoStreamable*, const VoSmartPtr<VoStreamingInfo>&, int32_t) override {
        return false;
    }

private:
    VoID extension_;
    VoString kind_;
};

constexpr VoID Code(char a, char b, char c) {
    // The characters fill the upper three bytes and the lowest stays 0: Code('G', 'I', 'F') is
    // 0x47494600. Going through uint8_t keeps a negative char from spreading its sign into the
    // higher bytes.
    return (VoID(uint8_t(a)) << 24) | (VoID(uint8_t(b)) << 16) | (VoID(uint8_t(c)) << 8);
}

// Every kind has a description, so only the dialog's own choice keeps one out.
VoString DescribeEveryKind(VoID code) {
    return "Kind " + FourCCString(code);
}

struct OpenDialog : ::testing::Test {
    static void SetUpTestSuite() {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        // When the tests are repeated in one process this function runs again while the registry
        // still holds the kinds. The flag keeps them from being listed twice.
        static bool added = false;
        if (added) return;
        added = true;
        // All five deliver VoImage, so where TSY, JVO and evo are missing from the filters, it is
        // their extension that kept them out and not their class.
        for (VoID code : {Code('G', 'I', 'F'), Code('T', 'S', 'Y'), Code('J', 'V', 'O'), Code('e', 'v', 'o'),
                          Code('Q', 'Q', 'Q')})
            AddStreamer(VoSmartPtr<VoStreamer>(new ListedKind(code, "VoImage")));
        AddStreamer(VoSmartPtr<VoStreamer>(new ListedKind(Code('O', 'T', 'H'), "VoOther")));
    }
    void SetUp() override {
        // The source is kept so that TearDown can put it back; left in place, the test's
        // descriptions would show up in later tests.
        savedSource = VoStreamer::GetTextSource();
        VoStreamer::SetTextSource(&DescribeEveryKind);
        os::testing::ClearDialogs();
    }
    void TearDown() override {
        VoStreamer::SetTextSource(savedSource);
        os::testing::ClearDialogs();
    }
    // Shows the dialog once (cancelled) and answers the patterns it offered.
    static std::vector<VoString> OfferedPatterns(VoOpenDialog& dialog) {
        // A cancelled dialog still leaves a record of its filters, and nothing else is needed
        // here.
        os::testing::ScriptDialogCancel();
        EXPECT_FALSE(dialog.Show(nullptr, 0, 0, false, nullptr));
        std::vector<VoString> patterns;
        const std::vector<std::string>& filters = os::testing::ShownDialogs().back().filters;
        EXPECT_EQ(filters.size() % 2, 0u);
        // The list alternates description and pattern, so the patterns sit at the odd indexes.
        for (size_t i = 1; i < filters.size(); i += 2)
            patterns.push_back(filters[i]);
        return patterns;
    }
    VoStreamer::TextSource savedSource = nullptr;
};

bool Offers(const std::vector<VoString>& patterns, const char* pattern) {
    return std::find(patterns.begin(), patterns.end(), pattern) != patterns.end();
}

TEST_F(OpenDialog, FiltersComeFromTheFileKindsOfTheWantedClasses) {
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        std::vector<const char*> offered, notOffered;
    };
    // OTH delivers VoOther, so it must be absent in the first case and appear once that is the
    // second class. An empty second class adds nothing.
    const Case cases[] = {
        {"images", "VoImage", "", {"*.PNG", "*.JPG", "*.QQQ", "*.GIF"}, {"*.TSY", "*.JVO", "*.evo", "*.OTH"}},
        {"images and a second class", "VoImage", "VoOther", {"*.PNG", "*.QQQ", "*.OTH", "*.GIF"}, {"*.TSY"}},
        {"a class no kind delivers", "VoNothing", "", {}, {"*.PNG", "*.GIF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoOpenDialog dialog;
        dialog.SetObjectClass(c.first);
        dialog.SetSecondObjectClass(c.second);
        EXPECT_EQ(dialog.ObjectClassRef(), c.first);
        EXPECT_EQ(dialog.SecondObjectClassRef(), c.second);
        const std::vector<VoString> patterns = OfferedPatterns(dialog);
        for (const char* p : c.offered)
            EXPECT_TRUE(Offers(patterns, p)) << p;
        for (const char* p : c.notOffered)
            EXPECT_FALSE(Offers(patterns, p)) << p;
    }
    // The descriptions are the kinds' own, in registration order, each before its pattern.
    VoOpenDialog dialog;
    dialog.SetObjectClass("VoImage");
    // The patterns returned are not needed; the call is made for the record it leaves, whose full
    // list is read next.
    OfferedPatterns(dialog);
    const std::vector<std::string>& filters = os::testing::ShownDialogs().back().filters;
    auto png = std::find(filters.begin(), filters.end(), "*.PNG");
    // The test must stop if the pattern is missing, since png - 1 would then name the last entry
    // of the list. A pattern that is found has its description in front of it, so stepping back
    // one stays inside.
    ASSERT_NE(png, filters.end());
    EXPECT_EQ(*(png - 1), "Kind PiNG");
}

TEST_F(OpenDialog, AllPicturesComesFirstWithEveryOfferedPattern) {
    VoOpenDialog dialog;
    dialog.SetObjectClass("VoImage");
    OfferedPatterns(dialog);
    const std::vector<std::string>& filters = os::testing::ShownDialogs().back().filters;
    // Six strings are the summary pair and at least two single kinds, so the joined pattern below
    // has something to join.
    ASSERT_GE(filters.size(), 6u);
    EXPECT_EQ(filters[0], "All pictures");
    // Builds the expected summary from the single entries. Indexes 0 and 1 are the summary itself,
    // so the first single pattern is at 3, and a semicolon goes before each one but the first.
    std::string each;
    for (size_t i = 3; i < filters.size(); i += 2)
        each += (each.empty() ? "" : ";") + filters[i];
    EXPECT_EQ(filters[1], each);
    for (const char* p : {"*.PNG", "*.GIF", "*.QQQ"})
        EXPECT_NE(filters[1].find(p), std::string::npos) << p;
    for (const char* p : {"*.TSY", "*.JVO", "*.evo"})
        EXPECT_EQ(filters[1].find(p), std::string::npos) << p;
}

TEST_F(OpenDialog, OwnFiltersReplaceTheFileKinds) {
    VoOpenDialog dialog;
    EXPECT_TRUE(dialog.UsesStreamerFilters());
    dialog.SetObjectClass("VoImage");
    const std::vector<VoString> own = {"Presets", "*.iqp", "Pictures", "*.png"};
    dialog.SetFilterStrings(own);
    // Handing the dialog its own list must leave it unchanged, also if the setter is given a
    // reference to the very vector it fills.
    dialog.SetFilterStrings(dialog.FilterStrings());
    EXPECT_EQ(dialog.FilterStrings(), own);
    // The own list has only the lower-case "*.png", so finding "*.PNG" shows that the file kinds
    // are still in use. Setting own filters is not enough; the switch below has to be turned off
    // as well.
    EXPECT_TRUE(Offers(OfferedPatterns(dialog), "*.PNG"));
    dialog.SetUsesStreamerFilters(false);
    OfferedPatterns(dialog);
    EXPECT_EQ(os::testing::ShownDialogs().back().filters, std::vector<std::string>(own.begin(), own.end()));
}

TEST_F(OpenDialog, ChosenFilesComeBackAsSpecsOfOneFolder) {
    struct Case {
        const char* what;
        bool multiple;
        std::vector<std::string> answer;  // empty: cancelled
        std::vector<std::string> names;
        std::string folder;
    };
    const Case cases[] = {
        {"three in one folder",
         true,
         {"C:\\pics\\b.png", "C:\\pics\\a.jpg", "C:\\pics\\c.png"},
         {"b.png", "a.jpg", "c.png"},
         "C:\\pics"},
        {"one with several allowed", true, {"C:\\pics\\one.png"}, {"one.png"}, "C:\\pics"},
        {"one", false, {"C:\\pics\\deep\\only.png"}, {"only.png"}, "C:\\pics\\deep"},
        {"cancelled", true, {}, {}, ""},
        {"cancelled, single", false, {}, {}, ""},
    };
    // One dialog serves all cases on purpose, so that files left over from an earlier run would be
    // noticed.
    VoOpenDialog dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each run starts from an empty list, whatever the previous one chose.
        os::testing::ScriptFileAnswer({"C:\\before\\x.png"});
        ASSERT_TRUE(dialog.Show(nullptr, 0, 0, false, nullptr));
        if (c.answer.empty())
            os::testing::ScriptDialogCancel();
        else
            os::testing::ScriptFileAnswer(c.answer);
        const VoString title = "Pick";
        EXPECT_EQ(dialog.Show(&title, 0, 0, c.multiple, nullptr), !c.answer.empty());
        EXPECT_EQ(os::testing::ShownDialogs().back().multiple, c.multiple);
        EXPECT_EQ(os::testing::ShownDialogs().back().title, "Pick");
        // In the cancelled cases the count must fall from the one file chosen just before to 0. A
        // wrong count ends the test here, before the loop asks for files that are not there.
        ASSERT_EQ(dialog.CountFiles(), static_cast<int>(c.names.size()));
        for (size_t i = 0; i < c.names.size(); ++i) {
            // Files are numbered from 1, so name i is file i + 1. Numbers 0 and count + 1 must
            // give null.
            const CP_FileSpec* spec = dialog.GetFile(static_cast<int>(i) + 1);
            ASSERT_TRUE(spec);
            EXPECT_EQ(spec->GetName(), c.names[i]);
            EXPECT_EQ(spec->GetFolder(), c.folder);
            EXPECT_FALSE(spec->IsFolder());
        }
        EXPECT_FALSE(dialog.GetFile(0));
        EXPECT_FALSE(dialog.GetFile(dialog.CountFiles() + 1));
    }
}

TEST_F(OpenDialog, TheNameFieldStartsWithTheInitialPathOfASingleChoice) {
    const VoString initial = "C:\\pics\\*.*", empty;
    struct Case {
        bool multiple;
        const VoString* title;
        const VoString* initial;
        const char* shownTitle;
        const char* shownInitial;
    };
    // A null title and an empty one both show as an empty text. With several files allowed, the
    // initial path is dropped even though one is passed.
    const Case cases[] = {
        {false, &empty, &initial, "", "C:\\pics\\*.*"},
        {false, nullptr, nullptr, "", ""},
        {true, nullptr, &initial, "", ""},
    };
    for (const Case& c : cases) {
        VoOpenDialog dialog;
        os::testing::ScriptDialogCancel();
        dialog.Show(c.title, 0, 0, c.multiple, c.initial);
        EXPECT_EQ(os::testing::ShownDialogs().back().title, c.shownTitle);
        EXPECT_EQ(os::testing::ShownDialogs().back().initial, c.shownInitial);
    }
}

TEST(JoinFilterStrings, EachStringEndsInANulAndTheListInAnother) {
    // An empty list still has its closing NUL.
    EXPECT_EQ(JoinFilterStrings({}), std::string(1, '\0'));
    // The length is given because a string built from the bare literal would end at the first NUL,
    // after "PNG". It is 3 + 1 for the description, 5 + 1 for the pattern and 1 for the end of the
    // list, 11 in all.
    EXPECT_EQ(JoinFilterStrings({"PNG", "*.PNG"}), std::string("PNG\0*.PNG\0\0", 11));
    // Lists longer than a 16-bit count are joined whole.
    const std::vector<VoString> long_list(3, VoString(30000, 'x'));
    // Three strings of 30000 characters with a NUL each, plus the last one, make 90004 bytes, more
    // than the 65535 that 16 bits can count.
    EXPECT_EQ(JoinFilterStrings(long_list).size(), 3u * 30001 + 1);
}

}  // namespace
