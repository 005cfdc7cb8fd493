// The actions that open dialogs from interface files (preferences by name, About, thanks), the
// define-text dialog, the language chooser and the stream-out action.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "app/dialogs/VoDefineTextAction.h"
#include "app/dialogs/VoLanguageContainer.h"
#include "app/dialogs/VoPrefsDialogAction.h"
#include "app/dialogs/VoQnPrefInfoContainer.h"
#include "app/dialogs/VoStreamOutAction.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/catalog/VoCat.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "document/messages/DocumentMessages.h"
#include "ui/controls/buttons/VoRadioButtons.h"
#include "ui/controls/fields/VoNoWrapEditText.h"

namespace {

using dialog_test::DialogFixture;
using dialog_test::Id;

// The layer name dialog's send pair, as the test's interface text gives it, and an id of the language
// type beside the offer and the choice.
const VoFilePair kNameSendPair(Id("LNAM"), int32_t(Id("SEND")));
constexpr VoMessage kBesideLanguageOffers{shell_msg::kOfferLanguage.type, 3};
// The id after the last language box's (shell_msg::kItalian) on their type.
constexpr VoMessage kPastTheLanguageBoxes{shell_msg::kOfferLanguage.type, 2006};

class DialogActionsTest : public DialogFixture {};

// The preferences file is in place before either action runs, so the zero after the nameless
// action comes from its empty path and not from a missing file. The same call with a path then
// opens one dialog.
TEST_F(DialogActionsTest, PrefsActionOpensTheDialogItsPathNames) {
    CopyDialog("Preferences");
    VoSmartPtr<VoPrefsDialogAction> action = Read<VoPrefsDialogAction>("{ ActionType(FILE) ActionID(11) }");
    // An empty name gives a file of the extension alone: nothing opens.
    action->Execute(nullptr, 0, 0, nullptr);
    EXPECT_EQ(Dialogs(), 0u);
    action = Read<VoPrefsDialogAction>("{ ActionType(FILE) ActionID(11) Path(\"Preferences\") }");
    EXPECT_EQ(action->GetPath(), "Preferences");
    VoSmartPtr<VoActionStreamable> copy(action->Clone());
    // Clone must carry the path over as well as the class, since a copy without it would behave
    // like the nameless action above and open nothing.
    EXPECT_EQ(dynamic_cast<VoPrefsDialogAction*>(copy.Get())->GetPath(), "Preferences");
    action->Execute(nullptr, 0, 0, nullptr);
    ASSERT_EQ(Dialogs(), 1u);
    EXPECT_TRUE(Front()->IsVisible());
    EXPECT_NE(FindIn<VoQnPrefInfoContainer>(Front()), nullptr);
    // Its OK commits and ends the dialog.
    VoActionHandler::Get().SendAction(prefs_msg::kOK, nullptr);
    EXPECT_EQ(Dialogs(), 0u);
}

// The spy tells the two notices apart by type: 'abbx' 401 goes out each time the window opens,
// 'abOX' 101 only while the 'LngA' preference is true. After two openings, the second with 'LngA'
// set, the lists are therefore 401, 401 and a single 101.
TEST_F(DialogActionsTest, AboutSendsEachTimeAndStacksItsWindows) {
    CopyDialog("About");
    SetPath("Abox", ".\\Styles\\Dialogs\\About.iqu");
    ActionSpy spy;
    spy.Watch(about_msg::kOpened);
    spy.Watch(about_msg::kOpenedFlipped);
    VoAboutDialogAction about;
    about.Execute(nullptr, 0, 0, nullptr);
    EXPECT_EQ(spy.Ids(Id("abbx")), std::vector<int32_t>{401});
    EXPECT_TRUE(spy.Ids(Id("abOX")).empty());
    SetBool("LngA", true);
    about.Execute(nullptr, 0, 0, nullptr);
    EXPECT_EQ(spy.Ids(Id("abbx")), (std::vector<int32_t>{401, 401}));
    EXPECT_EQ(spy.Ids(Id("abOX")), std::vector<int32_t>{101});
    // Two independent windows, the second on top.
    ASSERT_EQ(Dialogs(), 2u);
    EXPECT_NE(app->ModalWindows()[0].Get(), app->ModalWindows()[1].Get());
    EXPECT_EQ(Front()->GetID(), Id("ABOX"));
    // Its OK closes one; with one left, its thanks button opens the thanks window named by 'tnKb'.
    VoActionHandler::Get().SendAction(dialog_file_msg::kAboutClose, nullptr);
    EXPECT_EQ(Dialogs(), 0u) << "every open About window closes on its pair";
    // Ending a dialog takes it off the modal list at once, but the window itself is let go only at
    // idle time. Running that here means the next About window is the only one left to answer the
    // thanks action.
    Idle();  // the closed windows go
    about.Execute(nullptr, 0, 0, nullptr);
    CopyDialog("Thanks");
    SetPath("tnKb", ".\\Styles\\Dialogs\\Thanks.iqu");
    VoActionHandler::Get().SendAction(dialog_file_msg::kAboutThanks, nullptr);
    // The About window stays open beneath the thanks window, which gives two dialogs with 'TNKB'
    // in front.
    ASSERT_EQ(Dialogs(), 2u);
    EXPECT_EQ(Front()->GetID(), Id("TNKB"));
}

// Each way of failing is tried in turn: no path preference, a path to a file that does not exist,
// and a file that loads but whose root is a plain VoView. The opened notice belongs to a window
// that is really shown, so the spy must stay empty as well.
TEST_F(DialogActionsTest, MissingWindowsOpenNothing) {
    ActionSpy spy;
    spy.Watch(about_msg::kOpened);
    VoAboutDialogAction about;
    VoThankEggAction thanks;
    about.Execute(nullptr, 0, 0, nullptr);   // no 'Abox'
    thanks.Execute(nullptr, 0, 0, nullptr);  // no 'tnKb'
    SetPath("Abox", ".\\Styles\\Dialogs\\Missing.iqu");
    about.Execute(nullptr, 0, 0, nullptr);
    // A file whose root is no modal window.
    WriteDialog("Plain", "VoView {PaneID(PLAN) Size(10,10)}");
    SetPath("tnKb", ".\\Styles\\Dialogs\\Plain.iqu");
    thanks.Execute(nullptr, 0, 0, nullptr);
    EXPECT_EQ(Dialogs(), 0u);
    EXPECT_TRUE(spy.seen.empty());
}

// The holder of a text: answers the pair with its text and records what is sent to it.
struct TextHolder : VoAction {
    VO_CLASS_NAME("VoTestTextHolder")
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
        // The define-text dialog asks its confirm pair for the current text when it opens, so this
        // string is what the tests expect to find in the field.
        return VoSmartPtr<VoActionData>(new VoStringActionData("Old name"));
    }
    void Execute(void*, VoID, int32_t, VoActionData* data) override {
        auto* s = dynamic_cast<VoStringActionData*>(data);
        // Null data or data of another class is recorded as a visible marker, so a wrong payload
        // fails the comparison with the expected text and is not mistaken for an empty string.
        received.push_back(s ? s->GetString() : "(other)");
    }
    std::vector<std::string> received;
};

// The holder stands at both ends of the dialog's work: it supplies the text on opening and
// receives the edited text on confirmation. The spy watches ('DOCV', 25), which the dialog sends
// once as it opens and once as it closes, so a count of one means open and two means opened and
// closed.
class DefineTextTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        holder = VoSmartPtr<TextHolder>(new TextHolder());
        // The fixture's own address is the key of this registration. TearDown must remove it with
        // the same address and pair, before the base fixture is taken down, or the handler would
        // keep an entry for a test that has ended.
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(holder), this, kNameSendPair);
        spy.Watch(docview_msg::kDialogShown);
    }
    void TearDown() override {
        VoActionHandler::Get().RemoveRecipient(this, kNameSendPair);
        DialogFixture::TearDown();
    }
    // Opens the dialog as an interface file would, from an action read from text; extra adds
    // fields inside its braces. The result is null when nothing opened or when the front dialog is
    // of another class. It looks only at the front window, so a test that expects a failure must
    // start with no define-text dialog open.
    VoDefineTextDialog* Open(const std::string& extra = "") {
        VoSmartPtr<VoDefineTextAction> open = Read<VoDefineTextAction>(
            "{ ActionType(DTXT) ActionID(1) OkType(LNAM) OkID(SEND) " + extra + " }");
        open->Execute(nullptr, 0, 0, nullptr);
        return dynamic_cast<VoDefineTextDialog*>(Front());
    }
    VoNoWrapEditText* Field(VoDefineTextDialog* d) {
        return dynamic_cast<VoNoWrapEditText*>(d->FindSubView(Id("TXTB")));
    }
    VoSmartPtr<TextHolder> holder;
    ActionSpy spy;
};

TEST_F(DefineTextTest, ConfirmSendsTheEditedTextWithTheNamedPair) {
    CopyDialog("DefineTextDialog");
    VoDefineTextDialog* dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetOkType(), Id("LNAM"));
    EXPECT_EQ(dialog->GetOkID(), int32_t(Id("SEND")));
    ASSERT_TRUE(Field(dialog));
    EXPECT_EQ(Field(dialog)->GetText(), "Old name");
    // 255 is the limit when the action names none; the cancel test passes MaxChars(12) and finds
    // 12 in the field.
    EXPECT_EQ(Field(dialog)->GetMaxChars(), 255);
    EXPECT_EQ(spy.seen.size(), 1u);  // ('DOCV', 25) as it opens
    Field(dialog)->SetText("New name");
    // The dialog's own confirm action (id 2) closes it.
    VoActionHandler::Get().SendAction(dialog_file_msg::kDefineTextOk, nullptr);
    EXPECT_EQ(holder->received, std::vector<std::string>{"New name"});
    EXPECT_EQ(Dialogs(), 0u);
    EXPECT_EQ(spy.seen.size(), 2u);
}

TEST_F(DefineTextTest, CancelSendsOnlyTheCloseNotice) {
    CopyDialog("DefineTextDialog");
    VoDefineTextDialog* dialog = Open("MaxChars(12)");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Field(dialog)->GetMaxChars(), 12);
    VoActionHandler::Get().SendAction(dialog_file_msg::kDefineTextCancel, nullptr);
    EXPECT_TRUE(holder->received.empty());
    EXPECT_EQ(Dialogs(), 0u);
    EXPECT_EQ(spy.Ids(Id("DOCV")), (std::vector<int32_t>{25, 25}));
}

TEST_F(DefineTextTest, TheDialogIsCentredOnTheApplicationWindow) {
    // Bounds 0..801 across and 0..600 down (inclusive), a dialog of 301 x 101: (400 - 150, 300 - 50).
    UseAppWindow(802, 601);
    WriteDialog("DefineTextDialog",
                "VoDefineTextDialog {PaneID(DTXD) Pos(7,9) Size(301,101) SubViews { VoNoWrapEditText "
                "{PaneID(TXTB) Pos(10,40) Size(200,20)} }}");
    VoDefineTextDialog* dialog = Open();
    ASSERT_TRUE(dialog);
    // The centre is taken from the inclusive bounds, not from the sizes: 801 / 2 gives 400, less
    // 300 / 2, makes 250. Halving the width 802 would give 401 and a left edge of 251. The file's
    // own Pos(7,9) is overridden.
    EXPECT_EQ(dialog->GetPosition(), VoPoint(250, 250));
}

TEST_F(DefineTextTest, WhatOpensNothingAndWhatIsIgnored) {
    // No file, a file without the dialog class, a dialog without its field.
    EXPECT_EQ(Open(), nullptr);
    WriteDialog("DefineTextDialog", "VoModalWin {PaneID(DTXD) Size(301,101)}");
    EXPECT_EQ(Open(), nullptr);
    WriteDialog("DefineTextDialog", "VoDefineTextDialog {PaneID(DTXD) Size(301,101)}");
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(Dialogs(), 0u);
    // A refused opening must not announce itself, so no notice has been sent after the three
    // attempts.
    EXPECT_TRUE(spy.seen.empty());
    // Confirm and cancel without a dialog as target, and other ids, do nothing.
    for (int32_t id : {2, 3, 4, 11}) {
        VoDefineTextAction action;
        action.SetActionID(id);
        action.Execute(nullptr, 0, 0, nullptr);
    }
    EXPECT_TRUE(spy.seen.empty());
    // A confirmation without the field sends nothing and still closes.
    VoSmartPtr<VoDefineTextDialog> bare(new VoDefineTextDialog());
    bare->SetOkAction(Id("LNAM"), int32_t(Id("SEND")));
    // The dialog is built by hand, so it has a confirm pair but no 'TXTB' field. It has to be on
    // the application window's modal list for the count below to show that Confirm took it off.
    app->AddModalWindow(VoSmartPtr<VoView>(bare), true);
    bare->Confirm();
    EXPECT_TRUE(holder->received.empty());
    EXPECT_EQ(Dialogs(), 0u);
}

// Sets up two string tables that differ only in the dialog title, so a change of language shows in
// one string. The preference file path points into the temporary folder because a choice of
// language saves the preferences.
class LanguageTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        CopyDialog("ChooseLanguageDialog");
        temp.WriteFile("Strings/en.iqs", Table("Choose your language"));
        temp.WriteFile("Strings/fr.iqs", Table("Choisissez votre langue"));
        SetPath("STRS", ".\\Strings\\en.iqs");
        SetPath("STR4", ".\\Strings\\fr.iqs");
        Globals().GetFilePath() = temp.Internal("Prefs.iqu");
        // The table is read from the path preferences, so those must be set first. No 'LANG' is
        // stored yet, and the table from 'STRS', the English one, is loaded.
        Globals().LoadStringTable();
    }
    static std::string Table(const std::string& title) {
        return "IQST \"String Table\" Version(1.31)\r\n\r\nLGTT \"" + title + "\"\r\nDone\r\nEND\r\n";
    }
    VoLanguageContainer* Container() { return FindIn<VoLanguageContainer>(Front()); }
};

// 'LAND' records that the offer was made. The first offer opens the chooser and sets it, the
// second finds it set and does nothing, while an explicit choice opens a further window whatever
// it holds. The neighbouring id opens none.
TEST_F(LanguageTest, TheChooserIsOfferedOnceUnlessAskedFor) {
    EXPECT_EQ(Globals().FindPreference(Id("LAND")), nullptr);
    VoActionHandler::Get().SendAction(shell_msg::kOfferLanguage, nullptr);
    ASSERT_EQ(Dialogs(), 1u);
    EXPECT_EQ(Front()->GetID(), Id("LNGD"));
    EXPECT_TRUE(Bool("LAND"));
    VoActionHandler::Get().SendAction(shell_msg::kOfferLanguage, nullptr);
    EXPECT_EQ(Dialogs(), 1u);
    VoActionHandler::Get().SendAction(shell_msg::kChooseLanguage, nullptr);
    EXPECT_EQ(Dialogs(), 2u);
    VoActionHandler::Get().SendAction(kBesideLanguageOffers, nullptr);
    EXPECT_EQ(Dialogs(), 2u);
    // Stored as false: offered once more.
    SetBool("LAND", false);
    // The stored false lets this call open a window and sets the flag again, so the next call
    // returns false. With the two windows still open from before, the total is three.
    EXPECT_TRUE(ShowLanguageDialog(false));
    EXPECT_FALSE(ShowLanguageDialog(false));
    EXPECT_EQ(Dialogs(), 3u);
}

TEST_F(LanguageTest, AChoiceIsStoredSavedLoadedAndShownAtOnce) {
    SetInt("LANG", 0);
    ASSERT_TRUE(ShowLanguageDialog(true));
    VoLanguageContainer* box = Container();
    ASSERT_TRUE(box);
    // The selected id is 2001 plus the value of 'LANG': 0 gives 2001, and the French choice below,
    // 2003, stores 2.
    EXPECT_EQ(box->GetSelected(), 2001);
    auto* title = dynamic_cast<VoCtrl*>(Front()->FindSubView(Id("TITL")));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetText(), "Choose your language");
    // The third choice is 'LANG' 2, whose table is 'STR4'.
    box->ApplyActionData(shell_msg::kFrench.type, shell_msg::kFrench.id, nullptr);
    EXPECT_EQ(Int("LANG"), 2);
    EXPECT_EQ(Globals().GetString(Id("LGTT")), "Choisissez votre langue");
    // The title was fetched before the choice, so the same control in the open dialog shows the
    // new language without the window being opened again.
    EXPECT_EQ(title->GetText(), "Choisissez votre langue");
    const std::string saved = temp.ReadFile("Prefs.iqu");
    EXPECT_NE(saved.find("LANG VoInt32Preference Value(2)"), std::string::npos) << saved;
    // The group names the chosen member.
    VoSmartPtr<VoActionData> answer = box->MakeActionData(nullptr, 0, 2000);
    auto* choice = dynamic_cast<VoActionIDActionData*>(answer.Get());
    ASSERT_TRUE(choice);
    VoID type = 0;
    int32_t id = 0;
    choice->Get(type, id);
    EXPECT_EQ(type, Id("LANG"));
    EXPECT_EQ(id, 2003);
    // 2006 lies one past the five boxes, 2001 to 2005. The container reports it as not handled and
    // leaves the stored language at 2.
    EXPECT_FALSE(box->ApplyActionData(kPastTheLanguageBoxes.type, kPastTheLanguageBoxes.id, nullptr));
    EXPECT_EQ(Int("LANG"), 2);
}

TEST_F(LanguageTest, AnUnknownLanguageSelectsNoButton) {
    SetInt("LANG", 7);
    ASSERT_TRUE(ShowLanguageDialog(true));
    ASSERT_TRUE(Container());
    // The stored value is not clamped: 2001 + 7 gives 2008, which matches none of the five boxes,
    // so none is switched on.
    EXPECT_EQ(Container()->GetSelected(), 2008);
    int on = 0, boxes = 0;
    // The lambda calls itself to walk the whole tree, so it needs a named std::function that it
    // can capture by reference.
    std::function<void(VoView*)> count = [&](VoView* v) {
        if (auto* radio = dynamic_cast<VoRadioCheckbox*>(v)) {
            ++boxes;
            on += radio->GetValue();
        }
        for (const auto& c : v->SubViews())
            count(c.Get());
    };
    count(Front());
    EXPECT_EQ(boxes, 5);
    EXPECT_EQ(on, 0);
}

// Uses the plain dialog fixture, without the language tables. Constructing the container is enough
// to store the default 'LANG' 0.
TEST_F(DialogActionsTest, WithoutALanguageTheFirstIsSelectedAndStored) {
    ASSERT_EQ(Globals().FindPreference(Id("LANG")), nullptr);
    VoSmartPtr<VoLanguageContainer> fresh(new VoLanguageContainer());
    EXPECT_EQ(fresh->GetSelected(), 2001);
    EXPECT_EQ(Int("LANG"), 0);
    // Choosing the language already selected still saves the preference files.
    Globals().GetFilePath() = temp.Internal("Prefs.iqu");
    // The default was stored before the file path was set, so the value found in the file comes
    // from this call, although the choice changes nothing.
    fresh->ApplyActionData(0, 2001, nullptr);
    EXPECT_NE(temp.ReadFile("Prefs.iqu").find("LANG VoInt32Preference Value(0)"), std::string::npos);
}

class StreamOutTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The view is written one level above the base folder. Making the base a subfolder of the
        // temporary folder keeps the written file inside it.
        Globals().GetBaseFolder() = temp.Internal("Program") + "\\";
        temp.MakeFolder("Program");
    }
    static std::string Text(VoView& view) { return Written(view); }
};

TEST_F(StreamOutTest, TheViewIsWrittenAboveTheBaseFolderAndReadsBackEqual) {
    EXPECT_EQ(VoStreamOutAction::TargetPath(), temp.Internal("SavedView.iqu"));
    VoSmartPtr<VoView> view = ReadWindow<VoView>(
        "{ PaneID(ROOT) Pos(5,6) Size(300,200) SubViews { VoCtrl {PaneID(LABL) Pos(10,10) Size(80,16) "
        "TextID(BTOK)} VoView {PaneID(SUBV) Pos(0,40) Size(100,50) DrawType(2)} } }");
    VoSmartPtr<VoStreamOutAction> action(new VoStreamOutAction());
    action->SetTarget(view.Get());
    action->Execute(nullptr, 0, 0, nullptr);
    ASSERT_TRUE(action->LastWriteSucceeded());
    const std::string file = temp.ReadFile("SavedView.iqu");
    EXPECT_EQ(file.rfind("IQUI", 0), 0u) << file;
    // The path is relative to the base folder, hence the step up to reach the saved file. The
    // predicate accepts a root only if it is a view.
    VoStreamable* root = LoadInterfaceRoot("..\\SavedView.iqu", [](const VoStreamable& o) {
        return dynamic_cast<const VoView*>(&o) != nullptr;
    });
    VoSmartPtr<VoView> back(dynamic_cast<VoView*>(root));
    ASSERT_TRUE(back);
    // Comparing the written text of both views covers what streaming keeps, including the
    // subviews, without checking field by field.
    EXPECT_EQ(Text(*back), Text(*view));
    // Again: the file is replaced by the view's state at that moment.
    view->SetPosition(VoPoint(50, 60), false);
    action->Execute(nullptr, 0, 0, nullptr);
    EXPECT_NE(temp.ReadFile("SavedView.iqu"), file);
}

TEST_F(StreamOutTest, AFailedWriteLeavesTheProgramRunning) {
    // The target cannot be replaced: a folder stands at its name.
    temp.MakeFolder("SavedView.iqu");
    VoSmartPtr<VoView> view = ReadWindow<VoView>("{ PaneID(ROOT) Size(30,20) }");
    VoStreamOutAction action;
    action.SetTarget(view.Get());
    EXPECT_NO_THROW(action.Execute(nullptr, 0, 0, nullptr));
    EXPECT_FALSE(action.LastWriteSucceeded());
    // The failed write must also leave what stood at the target name in place.
    EXPECT_TRUE(temp.Exists("SavedView.iqu"));
    // Without a target nothing is written.
    VoStreamOutAction untargeted;
    untargeted.Execute(nullptr, 0, 0, nullptr);
    EXPECT_FALSE(untargeted.LastWriteSucceeded());
}

}  // namespace
