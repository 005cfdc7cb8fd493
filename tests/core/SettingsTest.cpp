/*
 * Tests the two-level settings store and the preference objects in it, from text records through
 * lookup and actions to saving. The Settings fixture writes a primary and a secondary file to a
 * temporary folder and installs both as the process-wide settings, so tests reach them through
 * VoGlobals::Get() and TearDown must take them out again. The PreferenceObjects and
 * SettingsRecords tests read records straight from text streams instead. Preferences and controls
 * meet in the shared VoActionHandler under a type and id pair, so a recipient a test adds there
 * has to go before its owner does.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "StreamTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPrefActions.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "os/Input.h"
#include "os/testing_files.h"

namespace {

// The pairs the preference texts below give: the CATS switch's, and one per kind of preference.
constexpr VoMessage kCatsPair{FourCC("Ts01"), 1};
// These ids have to match the numbers in the record texts: "TsPr 2 Value(4)" puts its preference
// on this pair, and a message sent on another id would not reach it.
constexpr VoMessage kIntPrefPair{FourCC("TsPr"), 2};
constexpr VoMessage kFloatPrefPair{FourCC("TsPr"), 3};
constexpr VoMessage kPathPrefPair{FourCC("TsPr"), 4};

// Ties a class name, as it stands in a record, to a factory that makes an empty object; the
// record's remaining fields are then read into it. The lambda captures nothing, so the type comes
// from the template argument alone.
template <class T>
void RegisterSetting(const char* name) {
    ClassRegistry::Instance().Register(name, []() -> VoStreamable* { return new T; });
}

// Has to run before a settings text is read, since a record's object is made from its class name.
// The fixture calls it for every test, so the same names are registered repeatedly in one process.
void RegisterKinds() {
    RegisterSetting<VoBoolPreferenceObj>("VoBoolPreferenceObj");
    RegisterSetting<VoInt32PreferenceObj>("VoInt32PreferenceObj");
    RegisterSetting<VoFloatPreferenceObj>("VoFloatPreferenceObj");
    RegisterSetting<VoPathPreferenceObj>("VoPathPreferenceObj");
    RegisterSetting<VoColorPreferenceObj>("VoColorPreferenceObj");
    RegisterSetting<VoPathPreference>("VoPathPreference");
    RegisterSetting<VoInt32Preference>("VoInt32Preference");
    RegisterSetting<VoWindowLocation>("VoWindowLocation");
    RegisterSetting<VoIDPreferenceObj>("VoIDPreferenceObj");
}

// SECU leads to the second file. BOTH stands in both files with different values, 1 here and 2
// there, so a lookup shows which file answered. STRS and TEXI name files that do not exist until a
// test writes them.
const char kPrimary[] =
    "IQPR Preferences Version(1.31)\r\n"
    "Items\r\n"
    "\tSECU VoPathPreference Path(\"Second.iqu\")\r\n"
    "\tCATS VoBoolPreferenceObj 'Ts01' 1 BoolValue(1)\r\n"
    "\tBOTH VoInt32Preference Value(1)\r\n"
    "\tSTRS VoPathPreference Path(\"Strings\\English.iqs\")\r\n"
    "\tTEXI VoPathPreference Path(\"Strings\\Links.iqc\")\r\n"
    "\tADCV VoInt32Preference Value(9)\r\n"
    "\tDone\r\n"
    "END";
// ONLY is absent from the primary, which makes it the probe for the fallback to the secondary.
const char kSecondary[] =
    "IQPR Preferences Version(1.31)\r\n"
    "Items\r\n"
    "\tBOTH VoInt32Preference Value(2)\r\n"
    "\tONLY VoInt32Preference Value(3)\r\n"
    "\tDone\r\n"
    "END";

// Gives each test a fresh pair of settings files and the globals read from them. The base path
// ends in a backslash because the tests append relative names to it directly.
class Settings : public ::testing::Test {
protected:
    // Follows the order of a start-up: the primary is read first, because its SECU entry says
    // where the secondary lies. That relative path is made full against the base folder before
    // reading.
    void SetUp() override {
        RegisterKinds();
        temp.WriteFile("App/Orvelle/OrvellePreferences.iqu", kPrimary);
        temp.WriteFile("App/Second.iqu", kSecondary);
        base = temp.Internal("App") + "\\";
        // ReadFile hands over a raw pointer that the caller owns; SetPrimary then takes that
        // ownership, so it is not deleted here.
        VoGlobals* primary = VoGlobals::ReadFile(base + "Orvelle\\OrvellePreferences.iqu");
        VoGlobals::SetPrimary(primary);
        primary->GetBaseFolder() = base;
        auto* secu = dynamic_cast<VoPathPreference*>(primary->FindLocalPreference(FourCC("SECU")));
        ASSERT_NE(secu, nullptr);
        VoString path = secu->path;
        MakeFullPath(path, base);
        VoGlobals* secondary = VoGlobals::ReadFile(path);
        // The secondary keeps the relative path, not the full one it was read from. Saving
        // therefore has to find the file through the base folder set on the primary.
        secondary->GetFilePath() = secu->path;
        VoGlobals::SetSecondary(secondary);
    }
    // Both are process-wide, so leaving them would carry one test's settings into the next. It
    // also runs after tests that have already cleared them, where setting null again is expected
    // to do nothing.
    void TearDown() override {
        VoGlobals::SetSecondary(nullptr);
        VoGlobals::SetPrimary(nullptr);
    }
    // Gives -999 for a null pointer or a preference of another kind, so a failed lookup shows as a
    // wrong number instead of a crash. The value must stay apart from real ones such as the font
    // size -1.
    static int32_t IntOf(VoStreamable* s) {
        auto* p = dynamic_cast<VoInt32Preference*>(s);
        return p ? p->GetValue() : -999;
    }

    os::testing::TempFolder temp;
    VoString base;
};

}  // namespace

TEST_F(Settings, LookupPrefersThePrimary) {
    VoGlobals* g = VoGlobals::Get();
    EXPECT_EQ(IntOf(g->FindPreference(FourCC("BOTH"))), 1);
    EXPECT_EQ(IntOf(g->FindPreference(FourCC("ONLY"))), 3);
    EXPECT_EQ(g->FindPreference(FourCC("NONE")), nullptr);
    EXPECT_FALSE(g->IsDirty());

    // One object is used for all three calls. The settings keep the pointer itself and not a copy,
    // which the comparison with seven.Get() below relies on.
    VoSmartPtr<VoStreamable> seven(new VoInt32Preference(7));
    g->SetPreference(FourCC("ONLY"), seven.Get());  // known only to the secondary: nothing changes
    EXPECT_EQ(IntOf(g->FindPreference(FourCC("ONLY"))), 3);
    EXPECT_EQ(g->FindLocalPreference(FourCC("ONLY")), nullptr);
    EXPECT_FALSE(g->IsDirty());
    g->SetPreference(FourCC("BOTH"), seven.Get());  // a primary code is replaced
    EXPECT_EQ(IntOf(g->FindPreference(FourCC("BOTH"))), 7);
    // Replacing a value under a known code does not mark the settings dirty; of these three calls
    // only the one that adds a code does.
    EXPECT_FALSE(g->IsDirty());
    g->SetPreference(FourCC("NEWC"), seven.Get());  // a new code goes to the primary
    EXPECT_EQ(g->FindLocalPreference(FourCC("NEWC")), seven.Get());
    EXPECT_EQ(VoGlobals::GetSecondary()->FindLocalPreference(FourCC("NEWC")), nullptr);
    EXPECT_TRUE(g->IsDirty());
}

// A path preference is found by its code; a missing one, one of another kind and no settings at all give
// none, and an empty path.
TEST_F(Settings, PathPreferenceLookup) {
    // When found is false, path must be empty, because PreferencePath gives an empty string and
    // not an error.
    struct Case {
        VoID code;
        bool found;
        const char* path;
    };
    const Case cases[] = {
        {FourCC("STRS"), true, "Strings\\English.iqs"},  // a path preference of the primary
        {FourCC("SECU"), true, "Second.iqu"},
        {FourCC("BOTH"), false, ""},  // an Int32 preference
        {FourCC("ONLY"), false, ""},  // an Int32 preference of the secondary
        {FourCC("NONE"), false, ""},  // no preference of that code
    };
    for (const Case& c : cases) {
        const VoString name = FourCCString(c.code);
        // The overload without settings must return the very object that the explicit one finds,
        // so the pointers are compared and not just the paths.
        VoPathPreference* explicitly = FindPathPreference(VoGlobals::Get(), c.code);
        EXPECT_EQ(explicitly != nullptr, c.found) << name;
        EXPECT_EQ(FindPathPreference(c.code), explicitly) << name;
        EXPECT_EQ(PreferencePath(c.code), c.path) << name;
    }
    EXPECT_EQ(FindPathPreference(nullptr, FourCC("STRS")), nullptr);
    // With no settings installed, the short forms have to cope with a null VoGlobals::Get().
    VoGlobals::SetSecondary(nullptr);
    VoGlobals::SetPrimary(nullptr);
    EXPECT_EQ(FindPathPreference(FourCC("STRS")), nullptr);
    EXPECT_EQ(PreferencePath(FourCC("STRS")), "");
}

// Ensuring a path preference keeps one that is there, refuses a code of another kind and makes a missing
// one, empty, in the primary.
TEST_F(Settings, PathPreferenceEnsured) {
    VoGlobals* g = VoGlobals::Get();
    EXPECT_EQ(EnsurePathPreference(g, FourCC("STRS")), FindPathPreference(FourCC("STRS")));
    EXPECT_EQ(EnsurePathPreference(g, FourCC("BOTH")), nullptr);
    EXPECT_EQ(EnsurePathPreference(nullptr, FourCC("NEWP")), nullptr);
    // Neither the kept preference nor the two refusals may mark the settings as changed; the check
    // has to stand before the creation below, which does.
    EXPECT_FALSE(g->IsDirty());
    // Asked of the secondary, yet the new preference is found in the primary: creation does not
    // depend on which of the two is called.
    VoPathPreference* made = EnsurePathPreference(VoGlobals::GetSecondary(), FourCC("NEWP"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->path, "");
    EXPECT_EQ(g->FindLocalPreference(FourCC("NEWP")), made);
    EXPECT_TRUE(g->IsDirty());
    EXPECT_EQ(EnsurePathPreference(g, FourCC("NEWP")), made);
}

// The second and third calls return the object the first one made, whichever settings they are
// called on. A class name without a factory gives null.
TEST_F(Settings, EnsureCreatesInThePrimary) {
    VoGlobals* g = VoGlobals::Get();
    VoStreamable* made = g->EnsurePreference(FourCC("WLOC"), "VoWindowLocation");
    ASSERT_NE(dynamic_cast<VoWindowLocation*>(made), nullptr);
    EXPECT_TRUE(g->IsDirty());
    EXPECT_EQ(g->EnsurePreference(FourCC("WLOC"), "VoWindowLocation"), made);
    EXPECT_EQ(VoGlobals::GetSecondary()->EnsurePreference(FourCC("WLOC"), "VoWindowLocation"), made);
    EXPECT_EQ(g->CreatePreference(FourCC("XXXX"), "VoNoSuchClass"), nullptr);
}

TEST_F(Settings, SaveWritesOnlyWhenDirtyAndBothFiles) {
    VoGlobals* g = VoGlobals::Get();
    g->GetFilePath() = base + "Orvelle\\OrvellePreferences.iqu";
    // Overwrites the file behind the settings' back, so that any write by Save would show as this
    // text being replaced.
    temp.WriteFile("App/Second.iqu", "changed on disk");
    EXPECT_TRUE(g->Save());
    EXPECT_EQ(temp.ReadFile("App/Second.iqu"), "changed on disk");  // nothing dirty: nothing written

    // Only the primary is marked, but Save then writes the secondary as well, which replaces the
    // text put there above.
    g->SetDirty();
    ASSERT_TRUE(g->Save());
    const std::string primary = temp.ReadFile("App/Orvelle/OrvellePreferences.iqu");
    // The ADCV record of the input is missing here: it is read but not written back. The others
    // keep their order, and a blank line now follows the header.
    EXPECT_EQ(primary,
              "IQPR Preferences Version(1.31)\r\n\r\nItems\r\n"
              "\tSECU VoPathPreference Path(\"Second.iqu\")\r\n"
              "\tCATS VoBoolPreferenceObj 'Ts01' 1 BoolValue(1)\r\n"
              "\tBOTH VoInt32Preference Value(1)\r\n"
              "\tSTRS VoPathPreference Path(\"Strings\\English.iqs\")\r\n"
              "\tTEXI VoPathPreference Path(\"Strings\\Links.iqc\")\r\n"
              "\tDone\r\nEND");
    EXPECT_EQ(temp.ReadFile("App/Second.iqu"),
              "IQPR Preferences Version(1.31)\r\n\r\nItems\r\n\tBOTH VoInt32Preference Value(2)\r\n"
              "\tONLY VoInt32Preference Value(3)\r\n\tDone\r\nEND");
    // The name with .tmp added must not be left beside the saved file.
    EXPECT_FALSE(temp.Exists("App/Second.iqu.tmp"));

    // Writing into a folder that is gone fails and says so.
    g->GetFilePath() = base + "Gone\\OrvellePreferences.iqu";
    // The settings are marked dirty again or not, the result must be false once the primary's
    // folder does not exist.
    EXPECT_FALSE(g->Save());
}

// Reading the CATS record in SetUp is what put the preference on its pair; nothing is registered
// here. The data names the preference as its owner, and sending false changes the preference
// itself, unlike the Int32 kind, whose action keeps a separate value.
TEST_F(Settings, BoolPreferenceRegistersItsAction) {
    VoActionHandler& h = VoActionHandler::Get();
    VoSmartPtr<VoActionData> data = h.RequestData(kCatsPair);
    auto* b = dynamic_cast<VoBoolActionData*>(data.Get());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->GetBool());
    auto* cats = dynamic_cast<VoBoolPreferenceObj*>(VoGlobals::Get()->FindPreference(FourCC("CATS")));
    ASSERT_NE(cats, nullptr);
    EXPECT_EQ(data->GetOwner(), cats);
    VoBoolStringActionData off(false, 7, "x");
    h.SendAction(kCatsPair, &off);
    EXPECT_FALSE(cats->GetValue());
}

// A missing file is no error: the result is an empty registry that still remembers the path asked
// for. It was never installed as primary or secondary, so the test deletes it itself.
TEST_F(Settings, MissingFilesGiveEmptySettingsAndResourcesAreSkipped) {
    VoGlobals* missing = VoGlobals::ReadFile(temp.Internal("nothing.iqu"));
    EXPECT_TRUE(missing->Registry().empty());
    EXPECT_EQ(missing->GetFilePath(), temp.Internal("nothing.iqu"));
    delete missing;

    VoGlobals* g = VoGlobals::Get();
    g->LoadResources();  // no skin, string-table or text-link file: all skipped
    // Loading creates the missing language preference with value 0, and this addition is what
    // makes the settings dirty.
    EXPECT_EQ(IntOf(g->FindPreference(FourCC("LANG"))), 0);  // created
    EXPECT_TRUE(g->IsDirty());
    EXPECT_EQ(g->GetString(FourCC("IQST")), "");
}

// The primary has STRS from the start; STR1 is added here for the second table. A text link holds
// two codes, so VIEW yields TITL first and IQST second, looked up in the current table as
// "Orvelle" and "Strings".
TEST_F(Settings, LanguagePicksTheStringTable) {
    temp.WriteFile(
        "App/Strings/English.iqs",
        "IQST \"String Table\" Version(1.31)\r\n\r\nIQST \"Strings\"\r\nTITL Orvelle\r\nDone\r\nEND");
    temp.WriteFile("App/Strings/Other.iqs",
                   "IQST \"String Table\" Version(1.31)\r\n\r\nTITL Andere\r\nDone\r\nEND");
    temp.WriteFile(
        "App/Strings/Links.iqc",
        "IQCS \"Text Links\" Version(1.31)\r\n\r\nVIEW TITL IQST '' \r\nLOST NONE TITL ''\r\nDone\r\nEND");
    VoGlobals* g = VoGlobals::Get();
    VoSmartPtr<VoStreamable> str1(new VoPathPreference("Strings\\Other.iqs"));
    g->SetPreference(FourCC("STR1"), str1.Get());
    // Starts at 5, which no language gives, so that the 0 after loading proves the font size was
    // set by the language.
    VoSmartPtr<VoStreamable> fsiz(new VoInt32Preference(5));
    g->SetPreference(FourCC("FSIZ"), fsiz.Get());
    g->LoadResources();
    EXPECT_EQ(g->GetString(FourCC("TITL")), "Orvelle");
    EXPECT_EQ(IntOf(g->FindPreference(FourCC("FSIZ"))), 0);
    VoString text;
    EXPECT_TRUE(g->GetFirstLinkedString(FourCC("VIEW"), text));
    EXPECT_EQ(text, "Orvelle");
    EXPECT_TRUE(g->GetSecondLinkedString(FourCC("VIEW"), text));
    EXPECT_EQ(text, "Strings");
    text = "kept";
    // LOST points at NONE, a code the table lacks; the call then returns false and leaves the
    // caller's string as it was.
    EXPECT_FALSE(g->GetFirstLinkedString(FourCC("LOST"), text));
    EXPECT_EQ(text, "kept");

    struct Case {
        int32_t lang;
        const char* title;
        int32_t fontSize;
    };
    // Language 3 takes the STR1 table and font size -1. Language 9 has no table of its own and
    // falls back to the English one with size 0, just as 0 does.
    for (const Case& c : {Case{3, "Andere", -1}, Case{0, "Orvelle", 0}, Case{9, "Orvelle", 0}}) {
        // The cast is used unchecked because LoadResources above has already created LANG.
        dynamic_cast<VoInt32Preference*>(g->FindPreference(FourCC("LANG")))->SetValue(c.lang);
        g->LoadStringTable();
        EXPECT_EQ(g->GetString(FourCC("TITL")), c.title) << c.lang;
        EXPECT_EQ(IntOf(g->FindPreference(FourCC("FSIZ"))), c.fontSize) << c.lang;
    }
}

// The text form does not keep every 16-bit value: 1 comes back as 0 and 255 as 254, while 2, 100
// and 65534 are unchanged and the full 65535 stays full.
TEST(PreferenceObjects, ColourChannelsThroughText) {
    struct Case {
        uint16_t in;
        uint16_t out;
    };
    for (const Case& c : {Case{65535, 65535}, Case{32768, 32768}, Case{0, 0}, Case{2, 2}, Case{100, 100},
                          Case{65534, 65534}, Case{1, 0}, Case{255, 254}}) {
        VoColorPreferenceObj p;
        p.SetColor(PxRgba64(c.in, c.in, c.in, c.in));
        auto s = EmptyTextStream();
        p.WriteTo(*s);
        s->SetPosition(0);
        VoColorPreferenceObj back;
        back.ReadFrom(*s);
        EXPECT_EQ(back.GetColor().r, c.out) << c.in;
        EXPECT_EQ(back.GetColor().a, c.out) << c.in;
    }
}

TEST(PreferenceObjects, ValuesAndActions) {
    VoActionHandler& h = VoActionHandler::Get();
    {
        // A flag of 2 is read as false here, whereas the window location's Shown(2) further down
        // counts as true.
        auto bad = TextStream("TsPr 1 BoolValue(2)");
        VoBoolPreferenceObj b;
        b.ReadFrom(*bad);
        EXPECT_FALSE(b.GetValue());
    }
    {
        VoInt32PreferenceObj i;
        auto s = TextStream("TsPr 2 Value(4)");
        i.ReadFrom(*s);
        VoInt32ActionData five(5);
        h.SendAction(kIntPrefPair, &five);
        EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(h.RequestData(kIntPrefPair).Get())->GetValue(), 5);
        EXPECT_EQ(i.GetValue(), 4);  // the action keeps its own copy
    }
    // The preference went out of scope at the brace above, so nothing may answer on its pair now.
    // Without that removal the handler would keep an action for a dead object.
    EXPECT_EQ(h.RequestData(kIntPrefPair).Get(), nullptr);  // the destructor removed the registration

    {
        // A float preference read after its control takes the control's value.
        struct Control : VoAction {
            VO_CLASS_NAME("VoTestControl")
            void Execute(void*, VoID, int32_t, VoActionData*) override {}
            VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
                return VoSmartPtr<VoActionData>(new VoFloatActionData(0.75f));
            }
        };
        int controlOwner = 0;
        // The control has to be registered before the preference is read. Reading asks the pair
        // for its current value, so the control's 0.75 wins over the 0.25 in the text.
        h.AddRecipient(VoSmartPtr<VoAction>(new Control), &controlOwner, kFloatPrefPair);
        VoFloatPreferenceObj f;
        auto s = TextStream("TsPr 3 Value(0.25)");
        f.ReadFrom(*s);
        EXPECT_EQ(f.GetValue(), 0.75f);
        // A clone shares the value cell with its source: writing 0.5 through the clone changes
        // what f reports.
        VoSmartPtr<VoPreferenceObj> clone(f.Clone());
        *static_cast<VoFloatPreferenceObj*>(clone.Get())->Cell() = 0.5f;
        EXPECT_EQ(f.GetValue(), 0.5f);
        // The address of a local variable identifies the recipient, so the registration must end
        // before that variable does.
        h.RemoveRecipient(&controlOwner, kFloatPrefPair);
    }
    {
        // Two path preferences on one pair echo once, and a listener still hears the value.
        VoPathPreferenceObj a;
        VoPathPreferenceObj b;
        auto sa = TextStream("TsPr 4 Path(x)");
        auto sb = TextStream("TsPr 4 Path(y)");
        // Each read registers its preference on the same pair, so one message reaches both a and
        // b. Echoing the value makes them hear each other as well, and the test would not finish
        // if every echo caused another.
        a.ReadFrom(*sa);
        b.ReadFrom(*sb);
        struct Listener : VoAction {
            VO_CLASS_NAME("VoTestListener")
            void Execute(void*, VoID, int32_t, VoActionData* d) override {
                if (auto* s = dynamic_cast<VoStringActionData*>(d)) heard.push_back(s->GetString());
            }
            std::vector<VoString> heard;
        };
        // The smart pointer passed below takes the object over; the raw pointer is kept to read
        // what was heard and is not used after the removal.
        auto* listener = new Listener;
        int owner = 0;
        h.AddRecipient(VoSmartPtr<VoAction>(listener), &owner, kPathPrefPair);
        VoStringActionData path("C:\\new");
        h.SendAction(kPathPrefPair, &path);
        VoString pa, pb;
        a.GetPath(pa);
        b.GetPath(pb);
        EXPECT_EQ(pa, "C:\\new");
        EXPECT_EQ(pb, "C:\\new");
        EXPECT_FALSE(listener->heard.empty());
        VoInt32ActionData other(1);
        listener->heard.clear();
        h.SendAction(kPathPrefPair, &other);  // another kind: the path stays and is still sent on
        a.GetPath(pa);
        EXPECT_EQ(pa, "C:\\new");
        EXPECT_FALSE(listener->heard.empty());
        listener->heard.clear();
        // None asks to hear the path again: each of the two echoes it once.
        h.SendAction(kPathPrefPair, nullptr);
        EXPECT_EQ(listener->heard, (std::vector<VoString>{"C:\\new", "C:\\new"}));
        h.RemoveRecipient(&owner, kPathPrefPair);
    }
}

// A frame is given by its edges but stored as position and size: edges 10, 20, 110, 220 become
// W(100) H(200) and have to come back as the same edges.
TEST(SettingsRecords, WindowLocationAndLists) {
    VoWindowLocation fresh;
    EXPECT_TRUE(fresh.IsShown());
    EXPECT_EQ(fresh.GetFrame(), VoRect(100, 100, 200, 200));
    VoWindowLocation w(VoRect(10, 20, 110, 220), false);
    auto s = EmptyTextStream();
    w.WriteTo(*s);
    EXPECT_EQ(Contents(*s), "XPos(10) YPos(20) W(100) H(200) Shown(0)");
    s->SetPosition(0);
    VoWindowLocation back;
    back.ReadFrom(*s);
    EXPECT_EQ(back.GetFrame(), VoRect(10, 20, 110, 220));
    EXPECT_FALSE(back.IsShown());
    auto two = TextStream("XPos(1) YPos(1) W(1) H(1) Shown(2)");
    back.ReadFrom(*two);
    EXPECT_TRUE(back.IsShown());

    // The count is followed by pairs of file name and code, and quotes let a name hold a space.
    // Reading must stop right after two pairs, so that "next" is still there for the following
    // reader.
    auto skins = TextStream("TotalFiles(2) a.iqk SKNA \"b c.iqk\" SKNB next");
    VoSkinPreference list;
    list.ReadFrom(*skins);
    ASSERT_EQ(list.GetEntries().size(), 2u);
    EXPECT_EQ(list.GetEntries()[1].first, "b c.iqk");
    EXPECT_EQ(skins->ReadString(), "next");
    // The count in the text is not to be believed beyond the data present; afterwards the stored
    // count must equal the number of entries actually held.
    auto huge = TextStream("TotalFiles(2000000000) a SKNA");
    VoSkinPreference cut;
    cut.ReadFrom(*huge);  // stops at the end of the data
    EXPECT_EQ(cut.GetCount(), static_cast<int32_t>(cut.GetEntries().size()));
}

TEST(Globals, BusyCursorOwnerRules) {
    VoGlobals g;
    os::HCURSOR arrow = os::LoadCursorA(nullptr, os::IDC_ARROW);
    os::HCURSOR wait = os::LoadCursorA(nullptr, os::IDC_WAIT);
    os::SetCursor(arrow);
    // While the busy cursor is disabled, a request leaves the arrow in place.
    g.EnableBusyCursor(false);
    g.SetBusyCursor(1, 0);
    EXPECT_EQ(os::GetCursor(), arrow);
    g.EnableBusyCursor(true);
    g.SetBusyCursor(1, 7);
    EXPECT_EQ(os::GetCursor(), wait);
    g.SetBusyCursor(0, 0);
    EXPECT_EQ(os::GetCursor(), wait);  // an unowned release does not end an owned wait
    // Owner 9 ends the wait that owner 7 began: a release needs some owner other than 0, but not
    // the same one.
    g.SetBusyCursor(0, 9);
    EXPECT_EQ(os::GetCursor(), arrow);
    EXPECT_EQ(g.GetUntitledCount(), 1);
    g.DecrementUntitledCount();
    EXPECT_EQ(g.GetUntitledCount(), 1);
    EXPECT_FALSE(IsNonNtWindows());
}

// A path under the preference's folder has that full prefix replaced by the folder as the
// preference spells it. In the pair form, the second code's folder is put in front of the first
// for comparing but left out of the result: Data\Textures\x.png under the base becomes
// Textures\x.png.
TEST_F(Settings, RelativizePathsAgainstPathPreferences) {
    VoGlobals* g = VoGlobals::Get();
    VoSmartPtr<VoStreamable> tex(new VoPathPreference(".\\Textures\\"));
    VoSmartPtr<VoStreamable> root(new VoPathPreference("Data\\"));
    VoSmartPtr<VoStreamable> sub(new VoPathPreference("Textures\\"));
    g->SetPreference(FourCC("TEX2"), sub.Get());
    g->SetPreference(FourCC("TEXT"), tex.Get());
    g->SetPreference(FourCC("ROOT"), root.Get());
    struct Case {
        VoString in;
        bool pair;
        VoString out;
    };
    // Folders are compared without regard to case. The result takes the folder's spelling from the
    // preference, while the file name keeps the spelling of the input, as in Wood.png.
    const VoString upperBase = [&] {
        VoString b = base;
        for (char& c : b)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return b;
    }();
    for (const Case& c : {Case{base + "Textures\\wood.png", false, ".\\Textures\\wood.png"},
                          Case{upperBase + "TEXTURES\\Wood.png", false, ".\\Textures\\Wood.png"},
                          Case{base + "Other\\wood.png", false, base + "Other\\wood.png"},
                          Case{base + "Data\\Textures\\x.png", true, "Textures\\x.png"},
                          Case{base + "Textures\\x.png", true, base + "Textures\\x.png"}}) {
        VoString path = c.in;
        const VoString result = c.pair ? RelativizePathToFolderPair(path, FourCC("TEX2"), FourCC("ROOT"))
                                       : RelativizePathToFolder(path, FourCC("TEXT"));
        EXPECT_EQ(result, c.out) << c.in;
        // The path is changed in place as well as returned, so both are checked. A path outside
        // the folder comes through unchanged in both.
        EXPECT_EQ(path, c.out) << c.in;
    }
    VoString untouched = "x";
    EXPECT_EQ(RelativizePathToFolder(untouched, FourCC("NONE")), "x");
}

// A preference no control shows ('' 0) hears nothing: a flag sent on the pair of no message, as a
// sender without a pair of its own sends it, turned every such preference off at once.
TEST(PreferenceObjects, APreferenceWithoutAPairHearsNothing) {
    VoActionHandler& h = VoActionHandler::Get();
    const VoFilePair none(0, 0);
    VoBoolPreferenceObj tipsAndWarnings[2];
    for (VoBoolPreferenceObj& flag : tipsAndWarnings)
        flag.ReadFrom(*TextStream("'' 0 BoolValue(1)"));
    VoBoolActionData off(false);
    h.SendAction(none, &off);
    for (const VoBoolPreferenceObj& flag : tipsAndWarnings)
        EXPECT_TRUE(flag.GetValue());
    // Reading a record without a pair registers no action at all, so there is nobody to supply
    // data either.
    EXPECT_EQ(h.RequestData(none).Get(), nullptr);
}

TEST(PreferenceObjects, CodePreferenceRoundTripAndClone) {
    VoIDPreferenceObj fresh;
    // Starts at 1 so that the 0 afterwards shows the call really wrote to it.
    VoID type = 1;
    fresh.GetActionType(type);
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(fresh.GetActionID(), 0);
    EXPECT_EQ(fresh.GetID(), 0u);

    auto in = TextStream("'ABCD' 7 PrefID(WXYZ)");
    VoIDPreferenceObj p;
    p.ReadFrom(*in);
    auto out = EmptyTextStream();
    p.WriteTo(*out);
    // The type is read in quotes but written without them; the second read shows that the bare
    // form is understood too.
    EXPECT_EQ(Contents(*out), "ABCD 7 PrefID(WXYZ)");
    out->SetPosition(0);
    VoIDPreferenceObj back;
    back.ReadFrom(*out);
    back.GetActionType(type);
    EXPECT_EQ(type, FourCC("ABCD"));
    EXPECT_EQ(back.GetActionID(), 7);
    EXPECT_EQ(back.GetID(), FourCC("WXYZ"));

    VoSmartPtr<VoPreferenceObj> clone(back.Clone());
    auto* code = dynamic_cast<VoIDPreferenceObj*>(clone.Get());
    ASSERT_NE(code, nullptr);
    // The clone keeps the action pair but has its own code, unlike the float preference's clone,
    // which shares its value.
    code->SetID(FourCC("Zz01"));
    EXPECT_EQ(back.GetID(), FourCC("WXYZ"));
    EXPECT_EQ(code->GetID(), FourCC("Zz01"));
    code->GetActionType(type);
    EXPECT_EQ(type, FourCC("ABCD"));
    EXPECT_EQ(code->GetActionID(), 7);
}

// Depends on the class names the fixture registered. The text starts at Items with no header line,
// since ReadFrom is called on the stream directly and not through a file reader.
TEST_F(Settings, CodePreferenceIsMadeByClassName) {
    auto file = TextStream("Items\r\n\tPICK VoIDPreferenceObj 'Ab12' 3 PrefID(Xy34)\r\n\tDone\r\nEND");
    VoSmartPtr<VoGlobals> settings(new VoGlobals());
    settings->ReadFrom(*file);
    auto* pick = dynamic_cast<VoIDPreferenceObj*>(settings->FindLocalPreference(FourCC("PICK")));
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->GetID(), FourCC("Xy34"));
    EXPECT_EQ(pick->GetActionID(), 3);
}

// A holder's counted handle, taken and given up, leaves the process's reference alone.
TEST_F(Settings, ACountedHandleReleasedKeepsTheSettings) {
    VoGlobals* primary = VoGlobals::Get();
    ASSERT_NE(primary, nullptr);
    // The count is compared with this starting value and not with a fixed number, so the test does
    // not depend on how many references the process holds.
    const uint32_t held = primary->GetRefCount();
    {
        VoSmartPtr<VoGlobals> handle;
        handle = primary;  // adds a reference
        EXPECT_EQ(primary->GetRefCount(), held + 1);
    }
    EXPECT_EQ(VoGlobals::Get(), primary);
    EXPECT_EQ(primary->GetRefCount(), held);
    EXPECT_EQ(primary->GetBaseFolder(), base);
}

// A holder that outlives the process's reference keeps the settings alive until it lets go.
TEST_F(Settings, AHolderOutlivesTheProcessReference) {
    VoSmartPtr<VoGlobals> handle;
    handle = VoGlobals::Get();
    VoGlobals::SetPrimary(nullptr);
    EXPECT_EQ(VoGlobals::Get(), nullptr);
    // One reference is left, the handle's own: SetPrimary gave up exactly the one it had, and the
    // settings end with the handle.
    EXPECT_EQ(handle->GetRefCount(), 1u);
    EXPECT_EQ(handle->GetBaseFolder(), base);
}
