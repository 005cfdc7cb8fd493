// The run-time files the dialogs rely on: the five string tables hold the same ids, the shipped
// preferences hold every key the dialogs read, the skins hold the texture and swatch tiles, and the
// preferences dialog binds every id of its container.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "DialogTestSupport.h"
#include "app/dialogs/VoLanguageContainer.h"
#include "app/dialogs/VoPrefsDialogAction.h"
#include "core/catalog/VoCat.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/strings/VoStringTable.h"
#include "os/PathMapping.h"
#include "ui/controls/buttons/VoRadioButtons.h"

namespace {

using dialog_test::DialogFixture;
using dialog_test::Id;
using dialog_test::SourceFile;

// The ids of a string-table file as its lines name them: 'abcd', abcd or a number.
std::vector<VoID> TableIds(const std::string& text) {
    // Each table line yields one id, kept in file order with repeats left in, so the size of the
    // result counts lines rather than distinct ids.
    std::vector<VoID> ids;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the head
    while (std::getline(lines, line)) {
        // getline cuts at the line feed alone. In a file with CR LF endings the carriage return
        // would stay on the line, "Done" would not match and a blank line would not count as
        // empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line == "Done") break;
        const std::string token = line.substr(0, line.find(' '));
        // Three spellings are told apart by length and first character: 'MI06' in quotes has six
        // characters and gives its inner four, a bare MI06 has four and does not start with a
        // digit, and anything else is read as decimal. A four-digit line such as 2001 therefore
        // stays the number 2001.
        if (token.size() == 6 && token.front() == '\'')
            ids.push_back(Id(token.substr(1, 4).c_str()));
        else if (token.size() == 4 && !std::isdigit(static_cast<unsigned char>(token[0])))
            ids.push_back(Id(token.c_str()));
        else
            ids.push_back(static_cast<VoID>(std::strtoul(token.c_str(), nullptr, 10)));
    }
    return ids;
}

// Makes the shipped preferences the primary globals before each test, so the tests read and switch
// the settings that ship rather than made-up ones.
class DialogRuntimeFilesTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The shipped preferences over the source tree's resources, where their relative paths lie.
        settings = VoSmartPtr<VoGlobals>(VoGlobals::ReadFile(os::FromNativePath(ORVELLE_SOURCE_ROOT) +
                                                             "\\resources\\Orvelle\\OrvellePreferences.iqu"));
        ASSERT_TRUE(settings);
        VoGlobals::SetPrimary(settings.Get());
        // This reference comes on top of the one the smart pointer holds, so the member's going
        // away does not by itself use up the count of an object that was set as primary.
        settings->AddRef();
        settings->GetBaseFolder() = os::FromNativePath(ORVELLE_SOURCE_ROOT) + "\\resources\\";
    }
    VoSmartPtr<VoGlobals> settings;
};

// English is the yardstick: each table must have as many entries as English has lines and must
// find each English id, so a missing id and a surplus one both show.
TEST_F(DialogRuntimeFilesTest, EveryLanguageHoldsEveryId) {
    const std::vector<VoID> ids = TableIds(SourceFile("resources/Orvelle/Strings/English.iqs"));
    // Without this floor, an unreadable English file would give an empty list and the lookups
    // below would pass without checking anything.
    ASSERT_GT(ids.size(), 600u);
    auto* language = dynamic_cast<VoInt32Preference*>(settings->FindPreference(Id("LANG")));
    ASSERT_TRUE(language);
    // The French name is split into two literals because a hex escape takes in all hex digits that
    // follow: in one piece, the "a" of "ais" would be read as part of \xe7. The "o" after \xf1 is
    // no hex digit, so the Spanish name needs no split.
    const VoString names[5] = {"English", "Deutsch",
                               "Fran\xe7"
                               "ais",
                               "Espa\xf1ol", "Italiano"};
    const char* choose[5] = {"Choose your language", "W\xe4hlen Sie Ihre Sprache", "Choisissez votre langue",
                             "Elija su idioma", "Scegliete la lingua"};
    for (int32_t index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        // The value has to be set before the load, since the table is loaded for the current
        // language. The same index picks the expected texts, so both arrays must keep the order of
        // the preference's values.
        language->SetValue(index);
        settings->LoadStringTable();
        EXPECT_EQ(settings->GetStringTable().Size(), ids.size());
        VoString text;
        for (VoID id : ids)
            EXPECT_TRUE(settings->GetStringTable().Find(id, text)) << id;
        // This text differs in all five languages, so it shows that the table really changed. The
        // id checks alone would also pass if English were loaded five times.
        EXPECT_EQ(settings->GetString(Id("LGTT")), choose[index]);
        // The languages are named in themselves in every table.
        EXPECT_EQ(settings->GetString(Id("LGFR")), names[2]);
        EXPECT_EQ(settings->GetString(Id("LGES")), names[3]);
    }
    // Relies on the loop having left the last language loaded.
    EXPECT_EQ(settings->GetString(Id("MI06")), "Esci");  // 4: Italian
}

TEST_F(DialogRuntimeFilesTest, ThePreferencesHoldEveryKeyTheDialogsRead) {
    for (const char* key :
         {"Abox", "tnKb", "verS", "PrTi", "REND", "Flav", "PrxS", "ToTp", "Warn", "InPI", "InPl", "FlPl",
          "TinP", "PRET", "MSKN", "LngA", "LANG", "STRS", "STR1", "STR2", "STR3", "STR4", "SKN1"})
        EXPECT_NE(settings->FindPreference(Id(key)), nullptr) << key;
    // The About and thanks windows they name are there.
    for (const char* key : {"Abox", "tnKb"}) {
        auto* path = FindPathPreference(settings, Id(key));
        ASSERT_TRUE(path) << key;
        VoString full = path->path;
        ToForwardSlashes(full);
        // Turns the stored path into one of the source tree, whose folder is in lower case:
        // ".\Styles\Dialogs\X" becomes "./Styles/Dialogs/X", loses its first three characters and
        // gets an "s" in front, giving "styles/Dialogs/X". A path that does not start with a dot,
        // a slash and one more letter for that "s" would come out wrong.
        EXPECT_FALSE(SourceFile("s" + full.substr(3)).empty()) << full;
    }
    // 'SK2L' is a listed main skin.
    auto* skins = dynamic_cast<VoSkinPreference*>(settings->FindPreference(Id("SKN1")));
    ASSERT_TRUE(skins);
    bool listed = false;
    for (const auto& [file, id] : skins->GetEntries())
        listed = listed || id == Id("SK2L");
    EXPECT_TRUE(listed);
}

TEST_F(DialogRuntimeFilesTest, TheSkinsHoldTheTexturesAndSwatches) {
    const std::string skin = SourceFile("styles/Skins/Default.iqk");
    const std::string slate = SourceFile("styles/Skins/Slate.iqk");
    // The list comes to 42 codes: this one, 14 each of Tc and FS, and 13 of TE, which stops one
    // number earlier. The numbers are padded to two digits, as in Tc01.
    std::vector<std::string> tiles = {"QNDc"};
    for (int n = 1; n <= 14; ++n) {
        char code[8];
        std::snprintf(code, sizeof(code), "Tc%02d", n);
        tiles.push_back(code);
        std::snprintf(code, sizeof(code), "FS%02d", n);
        tiles.push_back(code);
        if (n <= 13) {
            std::snprintf(code, sizeof(code), "TE%02d", n);
            tiles.push_back(code);
        }
    }
    // A code of letters alone is written unquoted.
    auto listed = [](const std::string& file, const std::string& t) {
        // The line feed before and the space after make the code match as the whole first word of
        // a line, not as part of a longer word or a file name.
        return file.find("\n'" + t + "' ") != std::string::npos ||
               file.find("\n" + t + " ") != std::string::npos;
    };
    for (const std::string& t : tiles) {
        EXPECT_TRUE(listed(skin, t)) << t;
        EXPECT_TRUE(listed(slate, t)) << t;
    }
    // The second skin lists every tile of the first, each once.
    size_t lines = 0;
    // Line feeds are counted, so a last line without one is left out; the two files must agree in
    // that too.
    for (char c : skin)
        lines += c == '\n';
    size_t slateLines = 0;
    for (char c : slate)
        slateLines += c == '\n';
    EXPECT_EQ(slateLines, lines);
}

class ShippedDialogsTest : public DialogFixture {};

TEST_F(ShippedDialogsTest, ThePreferencesDialogBindsEveryIdOfItsContainer) {
    CopyDialog("Preferences");
    VoSmartPtr<VoModalWin> window(dynamic_cast<VoModalWin*>(LoadInterfaceRoot(
        ".\\Styles\\Dialogs\\Preferences.iqu",
        [](const VoStreamable& o) { return dynamic_cast<const VoModalWin*>(&o) != nullptr; })));
    ASSERT_TRUE(window);
    VoView* container = window->FindSubView(Id("PRFC"));
    ASSERT_TRUE(container);
    // Ids bound more than once fall together here. The check runs one way: an id that is bound but
    // not in the list below does not fail the test.
    std::set<int32_t> bound;
    for (const auto& a : container->Actions())
        bound.insert(a->GetActionID());
    std::vector<int32_t> ids = {2,   3,   5,   6,   7,   9,   11,  12,  21,  401, 709, 710, 720, 721, 2001,
                                205, 230, 250, 260, 275, 305, 330, 340, 350, 375, 378, 379, 380, 1111};
    for (int32_t i = 101; i <= 106; ++i)
        ids.push_back(i);
    for (int32_t i = 9001; i <= 9006; ++i)
        ids.push_back(i);
    // Two parallel runs, 501 to 514 and 601 to 614.
    for (int32_t i = 501; i <= 514; ++i) {
        ids.push_back(i);
        ids.push_back(i + 100);
    }
    for (int32_t id : ids)
        EXPECT_TRUE(bound.count(id)) << id;
}

TEST_F(ShippedDialogsTest, ADelayClickedInThePreferencesIsTheOneOkStores) {
    CopyDialog("Preferences");
    // Both settings start at 1, so the 4 found in each at the end can come only from the click and
    // OK.
    SetInt("REND", 1);
    SetIntObj("PrTi", 1);
    VoPrefsDialogAction open;
    open.SetPath("Preferences");
    open.Execute(nullptr, 0, 0, nullptr);
    ASSERT_EQ(Dialogs(), 1u);
    // The group shows the stored delay; a click on "4 seconds" turns the others off, which report false.
    VoRadioCheckbox* four = nullptr;
    VoRadioCheckbox* one = nullptr;
    // The lambda calls itself to walk the whole view tree, which needs a named std::function
    // captured by reference; an auto lambda could not refer to itself here.
    std::function<void(VoView*)> find = [&](VoView* v) {
        if (auto* box = dynamic_cast<VoRadioCheckbox*>(v)) {
            // The action ids do not follow the seconds: 103 is the box for 4 seconds and 106 the
            // one for 1.
            if (box->GetActionID() == 103) four = box;
            if (box->GetActionID() == 106) one = box;
        }
        for (const auto& c : v->SubViews())
            find(c.Get());
    };
    find(Front());
    ASSERT_TRUE(four && one);
    EXPECT_TRUE(one->GetValue());
    const VoRect r = four->GetRootFrame();
    // The pointer is moved to the point before the click, a few pixels inside the box's corner in
    // root coordinates.
    Move(*app, r.left + 4, r.top + 4);
    Click(*app, r.left + 4, r.top + 4);
    EXPECT_TRUE(four->GetValue());
    EXPECT_FALSE(one->GetValue());
    const VoRect ok = Front()->FindSubView(Id("DLOK"))->GetRootFrame();
    Move(*app, ok.left + 10, ok.top + 10);
    Click(*app, ok.left + 10, ok.top + 10);
    // The values are read once the dialog has gone, so they are what OK left in the settings and
    // not the state of the boxes.
    EXPECT_EQ(Dialogs(), 0u);
    EXPECT_EQ(Int("REND"), 4);
    EXPECT_EQ(Int("PrTi"), 4);
}

TEST_F(ShippedDialogsTest, TheChooserOffersFiveLanguagesInOneGroup) {
    CopyDialog("ChooseLanguageDialog");
    ASSERT_TRUE(ShowLanguageDialog(true));
    auto* group = FindIn<VoRadioButtons>(Front());
    ASSERT_TRUE(group);
    // The group carries a single action for all its boxes. Its id, 2000, lies just below theirs,
    // and the stored language is the box's place counted from zero: 2003 is the third box and
    // stores 2.
    ASSERT_EQ(group->Actions().size(), 1u);
    EXPECT_EQ(group->Actions()[0]->GetActionType(), Id("LANG"));
    EXPECT_EQ(group->Actions()[0]->GetActionID(), 2000);
    std::vector<int32_t> choices;
    for (const auto& c : group->SubViews())
        if (auto* box = dynamic_cast<VoRadioCheckbox*>(c.Get())) choices.push_back(box->GetActionID());
    EXPECT_EQ(choices, (std::vector<int32_t>{2001, 2002, 2003, 2004, 2005}));
    // A click on the third chooses it: the group shows it alone as selected.
    SetInt("LANG", 0);
    // Counts all children of the group, while the loop above skips those that are not boxes. The
    // cast gives the third choice only as long as nothing else stands before it.
    auto* third = dynamic_cast<VoRadioCheckbox*>(std::next(group->SubViews().begin(), 2)->Get());
    const VoRect r = third->GetRootFrame();
    Move(*app, r.left + 4, r.top + 4);
    Click(*app, r.left + 4, r.top + 4);
    EXPECT_EQ(Int("LANG"), 2);
    EXPECT_TRUE(third->GetValue());
}

}  // namespace
