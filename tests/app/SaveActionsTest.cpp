// The save commands of the document view: Save ('FILE', 6), Save As (13), Save a Copy As (7) and Save
// Layer As (14), through the scripted save dialog, with files replaced only by complete writes.
#include <gtest/gtest.h>

#include "FileCommandsTestSupport.h"

#include <filesystem>
#include "app/files/VoSaveActions.h"

#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoUpdateStringActionData.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "os/CommonDialogs.h"
#include "os/MessageBox.h"
#include "os/testing.h"
#include "os/testing_dialogs.h"
#include "os/testing_files.h"
#include "os/testing_writes.h"
#include "support/ActionSpy.h"
#include "ui/messages/UiMessages.h"

using ui_test::Id;

namespace {

class SaveActionsTest : public files_test::FileCommandsTest {
protected:
    void SetUp() override {
        FileCommandsTest::SetUp();
        SetPreference("ImSa", new VoPathPreference(temp.Internal() + "\\"));
    }
    void TearDown() override {
        os::testing::FailWritesAfter(-1);
        FileCommandsTest::TearDown();
    }
    // A 12 x 8 picture of (200, 100, 50) shown as a never-saved document.
    VoDocument& ShowUntitled(const char* title = "Untitled-1") {
        OpenPicture(*view, *ui_test::Solid(12, 8, ui_test::Rgba(200, 100, 50)), "Shown.png");
        VoDocument* d = view->GetDocument();
        d->ClearFileName();
        d->SetName(title);
        return *d;
    }
    void Send(const VoMessage& message, VoActionData* data = nullptr) {
        VoActionHandler::Get().SendAction(VoFilePair(message.type, message.id), data);
    }
    std::string Head(const std::string& relative, size_t n = 4) {
        return temp.ReadFile(relative).substr(0, n);
    }
    const os::testing::DialogRecord& LastDialog() { return os::testing::ShownDialogs().back(); }
};

TEST_F(SaveActionsTest, TheFirstSaveWritesTextAsUntitledEvoAndTheNextBinaryWhichReopensAlike) {
    VoDocument& d = ShowUntitled();
    // The dialog proposes Untitled in the remembered folder; confirmed as it is, with the document type.
    os::testing::ScriptFileAnswer({temp.Internal("Untitled")}, 1);
    Send(file_msg::kSave);
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(LastDialog().initial, temp.Internal("Untitled"));
    // Only the document format is offered.
    ASSERT_EQ(LastDialog().filters.size(), 2u);
    EXPECT_EQ(LastDialog().filters[1], "*.evo");
    EXPECT_EQ(Head("Untitled.evo"), "RVOT");
    EXPECT_EQ(d.FileNameRef(), "Untitled.evo");
    EXPECT_EQ(d.FilePathRef(), temp.Internal("Untitled.evo"));
    EXPECT_EQ(d.NameRef(), "Untitled");

    Send(file_msg::kSave);
    EXPECT_EQ(os::testing::ShownDialogs().size(), 1u) << "the second save asks nothing";
    EXPECT_EQ(Head("Untitled.evo"), "RVOP");

    // Opened again through "Open Document or Image...": the same layers, the same picture. The saved
    // document gives way to it; kept here to compare.
    VoSmartPtr<VoDocument> kept;
    kept = &d;
    os::testing::ScriptFileAnswer({temp.Internal("Untitled.evo")});
    Send(file_msg::kOpenDocument);
    VoDocument* reopened = view->GetDocument();
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, &d);
    EXPECT_EQ(reopened->FilePathRef(), temp.Internal("Untitled.evo"));
    const VoLayerList& before = d.Layers()->SubLayers();
    const VoLayerList& after = reopened->Layers()->SubLayers();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i]->ClassName(), before[i]->ClassName());
        EXPECT_EQ(after[i]->NameRef(), before[i]->NameRef());
    }
    ASSERT_NE(after[0]->SourceImageRef(), nullptr);
    EXPECT_EQ(ui_test::At(*after[0]->SourceImageRef(), 5, 5), ui_test::Rgba(200, 100, 50));
    EXPECT_EQ(reopened->GetPixelSize(), VoPoint(12, 8));
}

TEST_F(SaveActionsTest, AFailedWriteKeepsTheOldFileAndTheNamesAndShowsOneAlert) {
    VoDocument& d = ShowUntitled("photo");
    temp.WriteFile("photo.evo", "the old document");
    d.SetFileName("photo.evo");
    d.SetFilePath(temp.Internal("photo.evo"));
    struct Case {
        const char* name;
        VoMessage command;
        const char* typed;  // the answer of the dialog, when it asks
        const char* target;
    };
    for (const Case& c : {Case{"save", file_msg::kSave, nullptr, "photo.evo"},
                          Case{"save as", file_msg::kSaveAs, "photo.evo", "photo.evo"},
                          Case{"save as, new name", file_msg::kSaveAs, "renamed.evo", "renamed.evo"}}) {
        SCOPED_TRACE(c.name);
        os::testing::ClearMessageBoxes();
        if (c.typed) os::testing::ScriptFileAnswer({temp.Internal(c.typed)}, 1);
        os::testing::FailWritesAfter(100);  // the disk fills up in the middle of the document
        Send(c.command);
        os::testing::FailWritesAfter(-1);
        EXPECT_EQ(temp.ReadFile("photo.evo"), "the old document");
        EXPECT_FALSE(temp.Exists("renamed.evo"));
        EXPECT_EQ(d.NameRef(), "photo");
        EXPECT_EQ(d.FileNameRef(), "photo.evo");
        EXPECT_EQ(d.FilePathRef(), temp.Internal("photo.evo"));
        ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
        // The message names the file as this system does, never in the program's internal form.
        const std::string& text = os::testing::ShownMessageBoxes()[0].text;
        EXPECT_NE(text.find(temp.Native(c.target)), std::string::npos) << text;
        EXPECT_EQ(text.find("C:\\"), std::string::npos) << text;
    }
    // A missing folder fails the same way.
    os::testing::ClearMessageBoxes();
    os::testing::ScriptFileAnswer({temp.Internal("gone\\photo.evo")}, 1);
    Send(file_msg::kSaveAs);
    EXPECT_EQ(d.FilePathRef(), temp.Internal("photo.evo"));
    EXPECT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
}

TEST_F(SaveActionsTest, SaveAsNamesTheDocumentAndAnnouncesItsFirstName) {
    VoDocument& d = ShowUntitled();
    Globals().IncrementUntitledCount();  // Untitled-1 took the first number: the counter is at 2
    ActionSpy spy;
    spy.Watch(file_msg::kName);
    spy.Watch(doclist_msg::kRenamed);
    os::testing::ScriptFileAnswer({temp.Internal("photo")}, 1);
    Send(file_msg::kSaveAs);
    // The document format comes first among all formats.
    ASSERT_GE(LastDialog().filters.size(), 4u);
    EXPECT_EQ(LastDialog().filters[1], "*.evo");
    EXPECT_EQ(LastDialog().initial, temp.Internal("Untitled-1"));
    EXPECT_EQ(Head("photo.evo"), "RVOP");
    EXPECT_EQ(d.NameRef(), "photo");
    EXPECT_EQ(d.FilePathRef(), temp.Internal("photo.evo"));
    EXPECT_EQ(Globals().GetUntitledCount(), 1);
    ASSERT_EQ(spy.seen.size(), 3u);
    EXPECT_EQ(spy.seen[0].type, Id("FILE"));
    EXPECT_EQ(spy.seen[0].Text(), "photo");
    auto* rename = dynamic_cast<VoUpdateStringActionData*>(spy.seen[1].data.Get());
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->FirstString(), "Untitled-1");
    EXPECT_EQ(rename->SecondString(), "photo");
    EXPECT_EQ(spy.seen[2].Text(), "photo");
    // Named already: one ('FILE', 26), no rename, and the counter never goes below 1.
    spy.seen.clear();
    os::testing::ScriptFileAnswer({temp.Internal("second.evo")}, 1);
    Send(file_msg::kSaveAs);
    EXPECT_EQ(spy.Ids(Id("FILE")), std::vector<int32_t>{26});
    EXPECT_TRUE(spy.Ids(Id("DOCL")).empty());
    EXPECT_EQ(Globals().GetUntitledCount(), 1);
}

// The save dialogs start in the folder the picture came from (once in the program's), then in the one the
// document was saved to; after Save As the information bar names the new file and the close question
// the new document.
TEST_F(SaveActionsTest, SaveAsStartsInThePicturesFolderAndTheWindowNamesTheNewDocument) {
    temp.MakeFolder("pics");
    temp.MakeFolder("out");
    WritePng("pics/flower.png", *ui_test::Solid(12, 8, ui_test::Rgba(200, 100, 50)));
    proxy = VoSmartPtr<VoProxy>(new VoProxy());
    proxy->SetPath(temp.Internal("pics\\flower.png"));
    view->LoadDocument(temp.Internal("pics\\flower.png"));
    VoDocument* d = view->GetDocument();
    ASSERT_NE(d, nullptr);
    ActionSpy spy;
    spy.Watch(infobar_msg::kFileName);
    os::testing::ScriptFileAnswer({temp.Internal("out\\walk.evo")}, 1);
    Send(file_msg::kSaveAs);
    EXPECT_EQ(LastDialog().initial, temp.Internal("pics\\flower.png"));
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].Text(), "walk.evo");
    EXPECT_EQ(d->NameRef(), "walk");
    os::testing::ScriptDialogCancel();
    Send(file_msg::kSaveAs);
    EXPECT_EQ(LastDialog().initial, temp.Internal("out\\walk.evo"));
    // The close question names the document as it is now called.
    d->SetModified(true);
    os::testing::ScriptMessageBoxAnswer(os::IDCANCEL);
    EXPECT_EQ(view->AskSaveChanges(d), 3);
    ASSERT_FALSE(os::testing::ShownMessageBoxes().empty());
    EXPECT_NE(os::testing::ShownMessageBoxes().back().text.find("walk?"), std::string::npos)
        << os::testing::ShownMessageBoxes().back().text;
}

TEST_F(SaveActionsTest, SaveAsAPictureWritesTheShownPictureAndTheNextSaveAsksAgain) {
    VoDocument& d = ShowUntitled("photo");
    os::testing::ScriptFileAnswer({temp.Internal("photo.png")}, 1);
    Send(file_msg::kSaveAs);
    VoImagePtr written = LoadImageFile(temp.Internal("photo.png"), false, false);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetWidth(), 12);
    EXPECT_EQ(written->GetHeight(), 8);
    EXPECT_EQ(ui_test::At(*written, 6, 4), ui_test::Rgba(200, 100, 50));
    EXPECT_EQ(d.FileNameRef(), "photo.png");
    // The picture is no layered document: Save asks for a file instead of writing over it.
    os::testing::ScriptDialogCancel();
    const std::string png = temp.ReadFile("photo.png");
    Send(file_msg::kSave);
    EXPECT_EQ(LastDialog().kind, "save");
    EXPECT_EQ(temp.ReadFile("photo.png"), png);

    // An extension no streamer has writes nothing, not even an empty file.
    os::testing::ScriptFileAnswer({temp.Internal("photo.xyz")}, 1);
    Send(file_msg::kSaveAs);
    EXPECT_FALSE(temp.Exists("photo.xyz"));
}

TEST_F(SaveActionsTest, SaveACopyAsProposesACopyAndLeavesTheDocumentAlone) {
    VoDocument& d = ShowUntitled("photo");
    d.SetFileName("photo.evo");
    d.SetFilePath(temp.Internal("photo.evo"));
    ActionSpy spy;
    spy.Watch(file_msg::kName);
    spy.Watch(doclist_msg::kRenamed);
    // Confirmed unchanged with the document type: "photo.evo Copy.evo".
    os::testing::ScriptFileAnswer({temp.Internal("photo.evo Copy")}, 1);
    Send(file_msg::kSaveCopyAs);
    EXPECT_EQ(LastDialog().title, "Save a Copy As...");
    EXPECT_EQ(LastDialog().initial, temp.Internal("photo.evo Copy"));
    EXPECT_EQ(Head("photo.evo Copy.evo"), "RVOP");
    EXPECT_EQ(d.NameRef(), "photo");
    EXPECT_EQ(d.FilePathRef(), temp.Internal("photo.evo"));
    EXPECT_TRUE(spy.seen.empty());
}

// Every save command asks before it replaces a file: a name typed whole is asked about by the dialog
// (its replace question requested), one the chosen type completes by the program with the same words;
// a "no" shows the dialog again and the file keeps its bytes.
TEST_F(SaveActionsTest, EverySaveAsksBeforeReplacingAFileAndANoKeepsIt) {
    struct Case {
        VoMessage command;
        int answer;
        const char* head;  // of Mine.evo afterwards
    };
    const Case cases[] = {
        {file_msg::kSave, os::IDNO, "kept"},  // the first save of a document made from a picture
        {file_msg::kSave, os::IDYES, "RVOT"},
        {file_msg::kSaveAs, os::IDNO, "kept"},
        {file_msg::kSaveCopyAs, os::IDNO, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command.id << " " << c.answer);
        ShowUntitled();
        temp.WriteFile("Mine.evo", "kept");
        os::testing::ClearDialogs();
        os::testing::ClearMessageBoxes();
        os::testing::ScriptFileAnswer({temp.Internal("Mine")}, 1);  // the document type
        if (c.answer == os::IDNO) os::testing::ScriptDialogCancel();
        os::testing::ScriptMessageBoxAnswer(c.answer);
        VoActionHandler::Get().SendAction(c.command, nullptr);
        ASSERT_GE(os::testing::ShownDialogs().size(), 1u);
        EXPECT_TRUE(os::testing::ShownDialogs()[0].flags & os::OFN_OVERWRITEPROMPT);
        ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
        EXPECT_EQ(os::testing::ShownMessageBoxes()[0].text,
                  "Mine.evo already exists.\rDo you want to replace it?");
        EXPECT_EQ(os::testing::ShownMessageBoxes()[0].caption, "Confirm Save As");
        EXPECT_EQ(os::testing::ShownDialogs().size(), c.answer == os::IDNO ? 2u : 1u);
        EXPECT_EQ(Head("Mine.evo"), c.head);
    }
    // A new name is not asked about.
    ShowUntitled();
    os::testing::ClearMessageBoxes();
    os::testing::ScriptFileAnswer({temp.Internal("Fresh")}, 1);
    VoActionHandler::Get().SendAction(file_msg::kSave, nullptr);
    EXPECT_TRUE(os::testing::ShownMessageBoxes().empty());
    EXPECT_EQ(Head("Fresh.evo"), "RVOT");
}

TEST_F(SaveActionsTest, NothingWithoutADocumentAndSaveLayerAsWritesNothing) {
    Send(file_msg::kSave);
    Send(file_msg::kSaveAs);
    Send(file_msg::kSaveCopyAs);
    EXPECT_TRUE(os::testing::ShownDialogs().empty());
    ShowUntitled("photo");
    for (const char* command : {"Save Selected Layers", "Save Layer Group", "Save Keywords",
                                "Save Visible Layers", "Save Current Layer", "Other"}) {
        VoSmartPtr<VoStringActionData> text(new VoStringActionData(command));
        Send(file_msg::kSaveLayerAs, text.Get());
    }
    EXPECT_EQ(VoSaveLayerAsAction::CommandOf("Save Layer Group"), 2);
    EXPECT_EQ(VoSaveLayerAsAction::CommandOf("Other"), 0);
    EXPECT_TRUE(os::testing::ShownDialogs().empty());
    EXPECT_EQ(view->GetDocument()->NameRef(), "photo");
    // The folder holds the opened picture only.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(temp.Native()))
        entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
}

}  // namespace
