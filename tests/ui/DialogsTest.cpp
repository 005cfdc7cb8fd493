// Dialogs opened by name from the program's dialogs folder and the message box, in an application
// window of 1024 x 768 driven by injected input.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "document/messages/DocumentMessages.h"
#include "os/PathMapping.h"
#include "support/ActionSpy.h"
#include "ui/dialogs/VoDialogActions.h"
#include "ui/dialogs/VoDialogCommands.h"
#include "ui/dialogs/VoMessageBox.h"
#include "ui/dialogs/VoMessageTextView.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VoToolBarWindow.h"

using namespace ui_test;

namespace {

// A pair that names no dialog, the pair of a dialog action read from a file, and the pairs the message
// boxes answer on: OK, Cancel and Help, and the OK of a second box.
constexpr VoMessage kNoDialog{FourCC("EDIT"), 13};
constexpr VoMessage kFileReadPair{FourCC("OPEN"), 1};
constexpr VoMessage kOkAnswer{FourCC("ANSR"), 1};
constexpr VoMessage kCancelAnswer{FourCC("ANSR"), 2};
constexpr VoMessage kHelpAnswer{FourCC("ANSR"), 3};
constexpr VoMessage kSecondBoxOk{FourCC("ANSR"), 4};

class DialogsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The program's own styles: ".\Styles\Dialogs\" is the source tree's styles/Dialogs.
        Globals().GetBaseFolder() = os::FromNativePath(ORVELLE_SOURCE_ROOT) + "\\";
        RegisterDialogCommands(this);
    }
    void TearDown() override {
        UnregisterDialogCommands(this);
        MenuFixture::TearDown();
    }
    VoID FrontID() const { return app->ModalWindows().empty() ? 0 : app->ModalWindows().front()->GetID(); }
    VoMessageBox* FrontBox() const {
        return app->ModalWindows().empty() ? nullptr
                                           : dynamic_cast<VoMessageBox*>(app->ModalWindows().front().Get());
    }
    // A click in the middle of a part of the front window.
    void ClickPart(VoView& window, const char* id) {
        const VoRect r = window.FindSubView(Id(id))->GetRootFrame();
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        Move(*app, x, y);
        Click(*app, x, y);
        os::testing::AdvanceTickCount(1000);
    }
};

TEST_F(DialogsTest, MenuCommandsOpenTheirDialogsWhichTheirButtonsClose) {
    struct Case {
        const char* type;
        int32_t id;
        const char* pane;
        const char* button;
    } cases[] = {
        // The size dialogs' OK is the program's (tests/app): here their Cancel closes them.
        {"FILE", 14, "DL01", "DLOK"}, {"CDOC", 7, "DL02", "DLCA"},  {"EDIT", 11, "DL04", "DLCA"},
        {"EDIT", 12, "DL05", "DLCA"}, {"WINM", 1, "DL06", "DLOK"},
    };
    for (const Case& c : cases) {
        VoActionHandler::Get().SendAction(VoFilePair(Id(c.type), c.id), nullptr);
        ASSERT_EQ(app->ModalWindows().size(), 1u) << c.type << c.id;
        VoSmartPtr<VoView> dialog = app->ModalWindows().front();
        EXPECT_EQ(dialog->GetID(), Id(c.pane));
        EXPECT_TRUE(dialog->IsVisible());
        EXPECT_NE(dynamic_cast<VoModalWin*>(dialog.Get()), nullptr);
        ClickPart(*dialog, c.button);
        EXPECT_TRUE(app->ModalWindows().empty()) << c.pane;
    }
    // Other pairs name no dialog.
    EXPECT_EQ(VoSetUpCreateWinAction::DialogNameFor(kNoDialog.type, kNoDialog.id), "");
    EXPECT_EQ(VoSetUpCreateWinAction::DialogNameFor(file_msg::kCloseWindow.type, file_msg::kCloseWindow.id),
              "");
    // The preferences dialog is the menu bar's own action: one table entry more would open it twice.
    EXPECT_EQ(VoSetUpCreateWinAction::DialogNameFor(file_msg::kPreferences.type, file_msg::kPreferences.id),
              "");
    VoActionHandler::Get().SendAction(kNoDialog, nullptr);
    EXPECT_TRUE(app->ModalWindows().empty());
    // Each send reads a fresh window.
    VoActionHandler::Get().SendAction(dialog_msg::kDocumentDimensions, nullptr);
    VoActionHandler::Get().SendAction(dialog_msg::kDocumentDimensions, nullptr);
    EXPECT_EQ(app->ModalWindows().size(), 2u);
}

TEST_F(DialogsTest, AFileReadActionOpensItsOwnNameAndNamesLeavingTheFolderAreRefused) {
    VoSmartPtr<VoCreateDialogAction> read =
        Read<VoCreateDialogAction>("{ ActionType(OPEN) ActionID(1) DialogName(\"CanvasDimensions\") }");
    EXPECT_TRUE(read->WasRead());
    VoSmartPtr<VoCreateDialogActionData> other(new VoCreateDialogActionData("Preferences"));
    read->Execute(nullptr, kFileReadPair.type, kFileReadPair.id, other.Get());
    EXPECT_EQ(FrontID(), Id("DL05"));
    app->ReleaseModalWindow(app->ModalWindows().front());

    VoCreateDialogAction code(false);
    code.Execute(nullptr, 0, 0, nullptr);  // no name without a payload
    VoSmartPtr<VoStringActionData> wrongKind(new VoStringActionData("Preferences"));
    code.Execute(nullptr, 0, 0, wrongKind.Get());
    for (const char* name :
         {"..\\Panels\\Flare", "Dialogs/../Preferences", "..", "C:Preferences", "NoSuchDialog"}) {
        VoSmartPtr<VoCreateDialogActionData> bad(new VoCreateDialogActionData(name));
        code.Execute(nullptr, 0, 0, bad.Get());
    }
    EXPECT_TRUE(app->ModalWindows().empty());
    // A floating window by name; hide and remove act on their target.
    VoCreateToolBarAction toolBar;
    VoSmartPtr<VoCreateDialogActionData> info(new VoCreateDialogActionData("DocumentInfo"));
    toolBar.Execute(nullptr, 0, 0, info.Get());
    ASSERT_EQ(app->FloatingWindows().size(), 1u);
    EXPECT_TRUE(app->FloatingWindows().front()->IsVisible());
    VoSmartPtr<VoCreateDialogActionData> dims(new VoCreateDialogActionData("documentDimensionsBar"));
    code.Execute(nullptr, 0, 0, dims.Get());
    VoSmartPtr<VoView> dialog = app->ModalWindows().front();
    VoHideDialogAction hide;
    hide.SetTarget(dialog.Get());
    hide.Execute(nullptr, 0, 0, nullptr);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(app->ModalWindows().size(), 1u);
    VoRemoveDialogAction remove;
    remove.Execute(nullptr, 0, 0, nullptr);  // no target
    remove.SetTarget(dialog.Get());
    remove.Execute(nullptr, 0, 0, nullptr);
    EXPECT_TRUE(app->ModalWindows().empty());
}

// Five lines of 15 pixels grow the body from 92 to 124 and the box from 170 to 214; the box stays
// centred on its 420 x 170: x = 1023 / 2 - 210 = 301, y = 767 / 2 - 85 = 298.
TEST_F(DialogsTest, TheMessageBoxGrowsForItsMessageAndOKClosesItBeforeItsPair) {
    ActionSpy spy;
    spy.Watch(kOkAnswer);
    spy.Watch(kHelpAnswer);
    spy.Watch(docview_msg::kDialogShown);
    bool openWhenAnswered = true;
    struct Probe : VoAction {
        VO_CLASS_NAME("Probe")
        VOAppWindow* app;
        bool* open;
        void Execute(void*, VoID, int32_t, VoActionData*) override { *open = !app->ModalWindows().empty(); }
    };
    auto* probe = new Probe();
    probe->app = app.Get();
    probe->open = &openWhenAnswered;
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(probe), this, kOkAnswer);
    spies.emplace_back(kOkAnswer.type, kOkAnswer.id);
    Bindings({{"K", "KEYT", 1, "", ""}});
    constexpr VoMessage kKeyBindingPair{FourCC("KEYT"), 1};
    VoSmartPtr<CountingAction> key = Spy(kKeyBindingPair);

    VoMessageBox::Show("one\ntwo\nthree\nfour\nfive", "second", 0, 1, kOkAnswer.type, kOkAnswer.id, true,
                       kCancelAnswer.type, kCancelAnswer.id, false, 0, 0, true, kHelpAnswer.type,
                       kHelpAnswer.id);
    VoMessageBox* box = FrontBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetInitialBodyHeight(), 92);
    EXPECT_EQ(box->GetNameGap(), 21);
    EXPECT_EQ(box->GetPosition(), VoPoint(301, 298));
    EXPECT_EQ(box->GetHeight(), 214);
    EXPECT_EQ(box->FindSubView(Id("EWIN"))->GetHeight(), 124);
    EXPECT_EQ(box->FindSubView(Id("MESG"))->GetHeight(), 75);
    EXPECT_EQ(box->FindSubView(Id("NAME"))->GetPosition().y, 96);
    EXPECT_EQ(dynamic_cast<VoCtrl*>(box->FindSubView(Id("NAME")))->GetText(), "second");
    EXPECT_EQ(box->GetIconKind(), 1);
    EXPECT_EQ(box->FindSubView(Id("WARN"))->GetSkinTiles().Size(), 1u);
    EXPECT_TRUE(box->FindSubView(Id("CANC"))->IsShownFlag());
    EXPECT_FALSE(box->FindSubView(Id("NASK"))->IsShownFlag());
    EXPECT_FALSE(box->FindSubView(Id("NATX"))->IsShownFlag());
    EXPECT_EQ(spy.Ids(Id("DOCV")), (std::vector<int32_t>{25}));
    // Keys do not reach the bindings while it is open.
    Type('K');
    EXPECT_EQ(key->count, 0);
    // Help answers and leaves the box open; OK closes it, then answers.
    ClickPart(*box, "HELP");
    EXPECT_EQ(spy.Ids(Id("ANSR")), (std::vector<int32_t>{3}));
    EXPECT_EQ(FrontBox(), box);
    ClickPart(*box, "MBOK");
    EXPECT_EQ(spy.Ids(Id("ANSR")), (std::vector<int32_t>{3, 1}));
    EXPECT_FALSE(openWhenAnswered);
    EXPECT_TRUE(app->ModalWindows().empty());
    Type('K');
    EXPECT_EQ(key->count, 1);
}

TEST_F(DialogsTest, AShortMessageKeepsTheLayoutAndTwoBoxesCloseOneAtATime) {
    VoMessageBox::Show("Fits on one line", "", 0, 3, kOkAnswer.type, kOkAnswer.id, false, kCancelAnswer.type,
                       kCancelAnswer.id, false, 0, 0, false, 0, 0);
    VoMessageBox* first = FrontBox();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetHeight(), 170);
    EXPECT_EQ(first->FindSubView(Id("NAME"))->GetPosition().y, 36);
    // Kind 3 leaves the file's icon; Cancel hidden keeps the file's action.
    EXPECT_EQ(first->FindSubView(Id("WARN"))->GetSkinTiles().Size(), 1u);
    EXPECT_FALSE(first->FindSubView(Id("CANC"))->IsShownFlag());
    EXPECT_EQ(first->FindSubView(Id("CANC"))->GetActionType(), 0u);
    VoMessageBox::Show("The second", "", 0, 0, kSecondBoxOk.type, kSecondBoxOk.id, false, 0, 0, false, 0, 0,
                       false, 0, 0);
    VoMessageBox* second = FrontBox();
    ASSERT_NE(second, first);
    ClickPart(*second, "MBOK");
    EXPECT_EQ(FrontBox(), first);
    ClickPart(*first, "MBOK");
    EXPECT_TRUE(app->ModalWindows().empty());
}

TEST_F(DialogsTest, ABoxWithoutItsPartsStillReadsAndRoundTrips) {
    VoSmartPtr<VoMessageBox> bare = Read<VoMessageBox>(
        "{ Size(200,100) } InsetL(1) InsetT(2) InsetR(3) InsetB(4) "
        "MaxWidth(300) MinHeight(90) { ICIN } { } { ICER }");
    EXPECT_EQ(bare->GetInitialBodyHeight(), 0);
    EXPECT_EQ(bare->GetNameGap(), 0);
    bare->SetMessage("nothing to show it in");
    bare->SetNameText("none");
    bare->SetIcon(0, 2);
    bare->SetOKButtonAction(kOkAnswer.type, kOkAnswer.id);
    bare->ShowCancelButton(true);
    VoSmartPtr<VoMessageBox> again = Read<VoMessageBox>(Written(*bare));
    EXPECT_EQ(again->GetBottomInset(), 4);
    EXPECT_EQ(again->GetMinHeight(), 90);
    EXPECT_EQ(again->GetIconTiles(0).Size(), 1u);
    EXPECT_TRUE(again->GetIconTiles(1).Empty());
    EXPECT_EQ(again->GetIconTiles(2).Size(), 1u);
    VoSmartPtr<VoMessageBox> copy(dynamic_cast<VoMessageBox*>(again->Clone()));
    EXPECT_EQ(copy->GetMinHeight(), 90);
    EXPECT_EQ(copy->GetIconTiles(2).Size(), 1u);
}

TEST_F(DialogsTest, TheMessageViewBreaksLinesAndFollowsTheirCount) {
    VoSmartPtr<VoMessageTextView> view = Read<VoMessageTextView>("{ Size(120,15) LineHeight(15) }");
    view->SetMessageText("a\n\nb", false);
    EXPECT_EQ(view->Lines(), (std::vector<VoString>{"a", "", "b"}));
    EXPECT_EQ(view->GetHeight(), 45);
    // Words wrap at the width; the first word of a line always stays.
    const std::string longText = "word word word word word word word word word word word word";
    view->SetMessageText(longText, false);
    EXPECT_GT(view->Lines().size(), 1u);
    std::string joined;
    for (const VoString& l : view->Lines())
        joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, longText);
    view->ClearMessage();
    EXPECT_EQ(view->GetHeight(), 15);
}

// The About and thanks windows name their texts by id: read, the view holds the text's lines.
TEST_F(DialogsTest, TheMessageViewLaysOutTheTextItsIdNames) {
    Globals().GetStringTable().Add(Id("MSAB"), "one\ntwo");
    VoSmartPtr<VoMessageTextView> view =
        Read<VoMessageTextView>("{ Size(120,15) LineHeight(15) TextID(MSAB) }");
    EXPECT_EQ(view->Lines(), (std::vector<VoString>{"one", "two"}));
    EXPECT_EQ(view->GetHeight(), 30);
    VoSmartPtr<VoMessageTextView> none = Read<VoMessageTextView>("{ Size(120,15) LineHeight(15) }");
    EXPECT_TRUE(none->Lines().empty());
    EXPECT_EQ(none->GetHeight(), 15);
}

// Tool bars by name from the tool-bar folder, as the layers palette opens them for the effect panel: each
// becomes one floating window, shown, whatever its root; names that leave the folder open nothing; every
// bar closes itself on ('CATB', 1).
TEST_F(DialogsTest, ToolBarsOpenByNameAsFloatingWindowsAndCloseOnTheCloseAllPair) {
    VoCreateToolBarAction open;
    for (const char* name : {"FairyDust", "LightCaster"}) {
        VoSmartPtr<VoStringActionData> bar(new VoStringActionData(name));
        open.Execute(nullptr, 0, 0, bar.Get());
    }
    ASSERT_EQ(app->FloatingWindows().size(), 2u);
    EXPECT_EQ(app->FloatingWindows().front()->GetID(), Id("LCTB"));
    EXPECT_EQ(app->FloatingWindows().back()->GetID(), Id("FDTB"));
    for (const auto& w : app->FloatingWindows())
        EXPECT_TRUE(w->IsVisible());
    for (const char* name :
         {"..\\Dialogs\\Preferences", "Panels/Flare", "C:FairyDust", "..", "NoSuchBar", ""}) {
        VoSmartPtr<VoStringActionData> bad(new VoStringActionData(name));
        open.Execute(nullptr, 0, 0, bad.Get());
    }
    EXPECT_EQ(app->FloatingWindows().size(), 2u) << "no name outside the folder opens anything";

    // A plain view is made a floating window once, however often it is shown.
    VoSmartPtr<VoView> plain(new VoView());
    ShowAsFloatingWindow(plain);
    ShowAsFloatingWindow(plain);
    EXPECT_EQ(app->FloatingWindows().size(), 3u);
    EXPECT_EQ(app->FloatingWindows().front().Get(), plain.Get());
    EXPECT_TRUE(plain->IsVisible());
    app->ReleaseFloatingWindow(plain);

    VoSmartPtr<VoInt32ActionData> all(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendAction(toolbar_msg::kCloseAll, all.Get());
    EXPECT_TRUE(app->FloatingWindows().empty()) << "each bar's VoCloseToolBarAction closed it";
}

}  // namespace
