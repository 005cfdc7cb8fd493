// The link control: the address of each mode as the opener receives it (recorded, nothing started),
// refusals, the two actions, streaming.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "os/Shell.h"
#include "ui/controls/buttons/VoCtrlUrl.h"

using ui_test::Id;

namespace {

// The pair a link takes its address on, and the pair of its open action, in the tests' file.
constexpr VoMessage kAddressPair{FourCC("LINK"), 1};
constexpr VoMessage kOpenPair{FourCC("LINK"), 2};

// Counts every Redraw before passing it on to the link, so a test can compare the count before and
// after an action.
class VoCountingUrl : public VoCtrlUrl {
public:
    void Redraw() override {
        ++redraws;
        VoCtrlUrl::Redraw();
    }
    int redraws = 0;
};

// Drives links with the shell opener switched to recording, so an address that would be opened
// ends up in a list the tests read. SetUp empties that list before recording starts, and TearDown
// stops recording and empties it again, so no test sees another's addresses.
class LinkTest : public ui_test::ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        os::testing::ClearShellOpens();
        os::testing::RecordShellOpens(true);
        Globals().GetBaseFolder() = "C:\\App";
        SetPreference("HELP", new VoPathPreference(".\\Help\\index.html"));
        SetPreference("SITE", new VoPathPreference("https://example.org/guide"));
    }
    void TearDown() override {
        os::testing::RecordShellOpens(false);
        os::testing::ClearShellOpens();
        ButtonFixture::TearDown();
    }
    const std::vector<std::string>& Opened() { return os::testing::ShellOpens(); }
};

TEST_F(LinkTest, EachModeOpensItsAddressOnRelease) {
    struct Case {
        const char* members;
        const char* built;
        const char* opened;
    } cases[] = {
        {"", "http://", "http://"},
        {"URL(\"example.org/a\") ", "http://example.org/a", "http://example.org/a"},
        {"GetUrlFromGlobal(7) URL(\"example.org\") ", "http://example.org", "http://example.org"},
        {"GetUrlFromGlobal(1) GlobalID(HELP) ", "file:///C:/App/Help/index.html",
         "file:///App/Help/index.html"},
        {"GetUrlFromGlobal(2) GlobalID(HELP) ", ".\\Help\\index.html", ".\\Help\\index.html"},
        {"GetUrlFromGlobal(2) GlobalID(SITE) ", "https://example.org/guide", "https://example.org/guide"},
    };
    for (const Case& c : cases) {
        // The previous case's link covers the same rectangle, so it has to go before the next one
        // is clicked.
        host->RemoveAllSubViews();
        os::testing::ClearShellOpens();
        VoSmartPtr<VoCtrlUrl> link =
            Read<VoCtrlUrl>(std::string("{ Pos(10,10) Size(50,20) ") + c.members + "}");
        host->AddSubView(link);
        VoString built;
        ASSERT_TRUE(link->BuildAddress(built)) << c.members;
        EXPECT_EQ(built, c.built);
        // The link spans x 10 to 59 and y 10 to 29, so (20,20) falls inside it for both press and
        // release.
        host->Press(20, 20, true);
        host->Press(20, 20, false);
        ASSERT_EQ(Opened().size(), 1u) << c.members;
        EXPECT_EQ(Opened()[0], c.opened);
        // Keeps the next case's press well apart in time from this release.
        os::testing::AdvanceTickCount(2000);
    }
}

TEST_F(LinkTest, MissingPreferencesAndRefusedAddressesOpenNothing) {
    // NUMB exists but holds a number, not a path, while NONE is never set: a wrong type and a
    // missing preference both make OpenUrl return false.
    SetPreference("NUMB", new VoInt32Preference(3));
    for (const char* members :
         {"GetUrlFromGlobal(1) GlobalID(NONE) ", "GetUrlFromGlobal(2) GlobalID(NUMB) "}) {
        VoSmartPtr<VoCtrlUrl> link = Read<VoCtrlUrl>(std::string("{ ") + members + "}");
        EXPECT_FALSE(link->OpenUrl()) << members;
    }
    VoSmartPtr<VoCtrlUrl> link(new VoCtrlUrl());
    EXPECT_FALSE(link->ShellOpen(""));
    EXPECT_FALSE(link->ShellOpen("-x"));
    // Mode 2 adds no prefix, so the leading dash reaches the opener's check unchanged and is
    // refused like "-x" above.
    SetPreference("DASH", new VoPathPreference("--version"));
    VoSmartPtr<VoCtrlUrl> dash = Read<VoCtrlUrl>("{ GetUrlFromGlobal(2) GlobalID(DASH) }");
    EXPECT_FALSE(dash->OpenUrl());
    EXPECT_TRUE(Opened().empty());
}

TEST_F(LinkTest, SetUrlActionChangesTheAddressWithoutRedrawing) {
    VoSmartPtr<VoCountingUrl> link = Read<VoCountingUrl>(
        "{ Pos(10,10) Size(50,20) URL(\"old.example\") "
        "Actions { VoSetUrlAction { ActionType(LINK) ActionID(1) } "
        "VoOpenUrlAction { ActionType(LINK) ActionID(2) } } }");
    host->AddSubView(link);
    // Taken after attaching, so redraws from reading and adding the link are left out; the
    // comparison also comes before the click, which may redraw.
    const int before = link->redraws;
    VoSmartPtr<VoStringActionData> text(new VoStringActionData("new.example/page"));
    VoActionHandler::Get().SendAction(kAddressPair, text.Get());
    VoSmartPtr<VoInt32ActionData> number(new VoInt32ActionData(4));
    VoActionHandler::Get().SendAction(kAddressPair, number.Get());  // not a string: ignored
    EXPECT_EQ(link->GetUrl(), "new.example/page");
    EXPECT_EQ(link->redraws, before);
    EXPECT_TRUE(Opened().empty());
    host->Click(20, 20);
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], "http://new.example/page");
    // The open action needs no payload: null data still opens the current address.
    VoActionHandler::Get().SendAction(kOpenPair, nullptr);
    ASSERT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Opened()[1], "http://new.example/page");
}

TEST_F(LinkTest, MembersRoundTripByKeyAndAsTheLegacyUrl) {
    VoSmartPtr<VoCtrlUrl> link =
        Read<VoCtrlUrl>("{ Size(50,20) URL(\"example.org/x\") GetUrlFromGlobal(1) GlobalID(HELP) }");
    VoSmartPtr<VoCtrlUrl> back = RoundTrip(*link);
    EXPECT_EQ(back->GetUrl(), "example.org/x");
    EXPECT_EQ(back->GetUrlMode(), 1);
    EXPECT_EQ(back->GetGlobalID(), Id("HELP"));
    const std::string legacy = Written(*link, 0.9f);
    EXPECT_NE(legacy.find("Url"), std::string::npos) << legacy;
    // Version 0.9 writes the key as Url, directly after YIn, where the current text has URL.
    EXPECT_NE(legacy.find("YIn(0)\r\nUrl(\"example.org/x\")"), std::string::npos) << legacy;
    EXPECT_EQ(Read<VoCtrlUrl>(legacy, 0.9f)->GetUrl(), "example.org/x");
    // Version 0.95 text is read by position, without member keys: the view's values, then the
    // control's, then the address. A value added or dropped here would shift all that follow, so
    // the check on "Help" also shows that the control's part lined up.
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true LINK 0 0 40 20 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 ";
    const std::string control = "Over{ } Down{ } \"Help\" 1.0 0.5 0.0 1.0 1 2 3 4 \"Courier\" 12 1 0.5 ";
    VoSmartPtr<VoCtrlUrl> old = Read<VoCtrlUrl>(view + control + "\"example.org/old\" END", 0.95f);
    EXPECT_EQ(old->GetText(), "Help");
    EXPECT_EQ(old->GetUrl(), "example.org/old");
    VoSmartPtr<VoView> copy(link->Clone());
    auto* c = dynamic_cast<VoCtrlUrl*>(copy.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetUrl(), "example.org/x");
    EXPECT_EQ(c->GetGlobalID(), Id("HELP"));
}

}  // namespace
