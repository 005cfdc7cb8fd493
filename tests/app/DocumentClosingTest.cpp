// Closing documents in the document view: who is asked, in which order, what a cancel stops, where a
// yes writes the document (the save dialog for untitled documents and documents opened from a picture,
// the stored path otherwise) and which document is shown after a close.
#include <gtest/gtest.h>

#include "DocumentViewTestSupport.h"

#include "app/docview/VoDocumentView.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoUpdateStringActionData.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoStreamerRvo.h"
#include "core/streaming/VoFileStream.h"
#include "os/Files.h"
#include "os/MessageBox.h"
#include "os/testing.h"
#include "os/testing_dialogs.h"
#include "support/ActionSpy.h"
#include "ui/messages/UiMessages.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

// Runs closes against a live view while message boxes and file dialogs take their answers from
// queues filled beforehand. A test adds documents, scripts the answers in the order the questions
// will come, closes, and then checks what was asked or alerted, which documents are left, and what
// reached the disk by reading the saved file back. An answer scripted in the wrong order would go
// to another document's question, so the scripts also pin the order of asking.
class DocumentClosingTest : public DocumentViewTest {
protected:
    // The queues are emptied before recording starts, so boxes or answers left by an earlier test
    // cannot count in this one.
    void SetUp() override {
        DocumentViewTest::SetUp();
        os::testing::ClearMessageBoxes();
        os::testing::ClearDialogs();
        os::testing::RecordMessageBoxes(true);
        view = AttachedView(200, 200);
    }
    void TearDown() override {
        os::testing::RecordMessageBoxes(false);
        os::testing::ClearMessageBoxes();
        os::testing::ClearDialogs();
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    // The returned pointer owns nothing. The local smart pointer ends with the call, so the
    // document lives on through the view's list, and the pointer must not be used once the
    // document has been closed.
    VoDocument* Add(const char* name, bool modified) {
        VoSmartPtr<VoDocument> d(new VoDocument());
        d->SetName(name);
        d->SetPixelSize(VoPoint(8, 8));
        d->SetModified(modified);
        view->AddDocument(d);
        return d.Get();
    }
    // Picks the boxes by their button set alone, so the icon bits do not matter, and keeps them in
    // the order they were shown.
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const auto& box : os::testing::ShownMessageBoxes())
            if ((box.flags & os::MB_TYPEMASK) == os::MB_YESNOCANCEL) texts.push_back(box.text);
        return texts;
    }
    // A stop icon on a yes/no/cancel box still makes a question, so no box is counted both here
    // and in Questions().
    size_t Alerts() const {
        size_t n = 0;
        for (const auto& box : os::testing::ShownMessageBoxes())
            n += (box.flags & os::MB_ICONSTOP) == os::MB_ICONSTOP &&
                 (box.flags & os::MB_TYPEMASK) != os::MB_YESNOCANCEL;
        return n;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& d : view->Documents())
            names.push_back(d->NameRef());
        return names;
    }
    // The document the file holds, read back, and the tag it starts with.
    VoSmartPtr<VoDocument> ReadBack(const std::string& relative, std::string& tag) {
        tag = temp.ReadFile(relative).substr(0, 4);
        VoFileStream stream{CP_FileSpec(temp.Internal(relative))};
        stream.Open(os::GENERIC_READ);
        VoSmartPtr<VoDocument> read(new VoDocument());
        // A second reference to the same document, typed as the streamer takes it. The caller gets
        // the first one, so this works because the streamer fills the object it is handed.
        VoSmartPtr<VoStreamable> result(read);
        VoStreamerRvo().Read(stream, result, VoEmptyStreamingInfo(), 0);
        return read;
    }
    VoSmartPtr<VoDocumentView> view;
};

// The size check comes first because the subtraction would wrap for a text shorter than the
// ending. Comparing only the end pins the document's name without fixing the wording before it.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(DocumentClosingTest, ClosingAllAsksFromTheLastAndACancelStops) {
    Add("First", true);
    Add("Second", true);
    // One answer for two modified documents: the cancel meets the last one added, so "First" is
    // never asked about and both stay.
    os::testing::ScriptMessageBoxAnswer(os::IDCANCEL);
    EXPECT_FALSE(view->CloseAllDocuments());
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_TRUE(EndsWith(Questions()[0], "Second?")) << Questions()[0];
    EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(DocumentClosingTest, AYesOnAnUntitledDocumentSavesItThroughTheDialogAsText) {
    // The pointer is kept after the preference is set because the last check reads the chosen
    // folder back from this same object.
    auto* folder = new VoPathPreference(".\\Saves");
    SetPreference("ImSa", folder);
    temp.MakeFolder("Saves");
    Add("Untitled 1", true);
    Add("Second", true);
    ActionSpy spy;
    spy.Watch(doclist_msg::kRemoved);
    // "No" to the last, "yes" to the first, which has no file.
    os::testing::ScriptMessageBoxAnswer(os::IDNO);
    os::testing::ScriptMessageBoxAnswer(os::IDYES);
    os::testing::ScriptFileAnswer({temp.Internal("Saves\\Evening.evo")});
    EXPECT_TRUE(view->CloseAllDocuments());
    ASSERT_EQ(Questions().size(), 2u);
    EXPECT_TRUE(EndsWith(Questions()[0], "Second?"));
    EXPECT_TRUE(EndsWith(Questions()[1], "Untitled 1?"));
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    // The proposed name drops the number of "Untitled 1" and is joined to the preference's folder.
    EXPECT_EQ(os::testing::ShownDialogs()[0].initial, temp.Internal("Saves\\Untitled"));
    EXPECT_TRUE(view->Documents().empty());
    EXPECT_EQ(view->GetDocument(), nullptr);
    // The second removal already says "Evening": the document takes its file's name before it
    // leaves the list.
    EXPECT_EQ(spy.Texts(doclist_msg::kRemoved), (std::vector<std::string>{"Second", "Evening"}));
    std::string tag;
    VoSmartPtr<VoDocument> back = ReadBack("Saves/Evening.evo", tag);
    EXPECT_EQ(tag, "RVOT");
    EXPECT_EQ(back->NameRef(), "Evening");
    EXPECT_EQ(back->GetPixelSize(), VoPoint(8, 8));
    // The chosen folder is proposed next time.
    EXPECT_EQ(folder->path, temp.Internal("Saves"));
}

TEST_F(DocumentClosingTest, ADocumentFromAPictureIsNeverWrittenOverThePicture) {
    VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(6, 4));
    OpenPicture(*view, *picture, "Beach.png");
    const std::string pictureBytes = temp.ReadFile("Beach.png");
    VoDocument* d = view->GetDocument();
    ASSERT_NE(d, nullptr);
    // Marked as changed by hand, since an unchanged document would close without a question.
    d->SetModified(true);

    // A cancelled dialog cancels the close.
    os::testing::ScriptMessageBoxAnswer(os::IDYES);
    os::testing::ScriptDialogCancel();
    view->CloseCurrentDocument();
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(os::testing::ShownDialogs()[0].initial, "Beach");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Beach"});

    // A file that cannot be made: an alert, the document open and named as before.
    os::testing::ScriptMessageBoxAnswer(os::IDYES);
    // The folder "missing" is never made, so the file cannot be created although the dialog was
    // answered.
    os::testing::ScriptFileAnswer({temp.Internal("missing\\Beach.evo")});
    view->CloseCurrentDocument();
    // The boxes are not cleared between the two attempts, so a single alert also shows that the
    // cancelled dialog raised none.
    EXPECT_EQ(Alerts(), 1u);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Beach"});
    EXPECT_EQ(d->FileNameRef(), "Beach.png");
    EXPECT_TRUE(d->FilePathRef().empty());
    EXPECT_EQ(temp.ReadFile("Beach.png"), pictureBytes);
}

TEST_F(DocumentClosingTest, ADocumentWithAFileIsWrittenThereInBinary) {
    VoDocument* d = Add("Untitled 2", true);
    // The name still looks untitled, but the stored path decides: the yes writes there and no
    // dialog appears.
    d->SetFileName("Shot.evo");
    d->SetFilePath(temp.Internal("Shot.evo"));
    Globals().IncrementUntitledCount();
    Globals().IncrementUntitledCount();
    ActionSpy spy;
    spy.Watch(file_msg::kName);
    spy.Watch(doclist_msg::kRenamed);
    os::testing::ScriptMessageBoxAnswer(os::IDYES);
    view->CloseCurrentDocument();
    EXPECT_TRUE(os::testing::ShownDialogs().empty());
    EXPECT_TRUE(view->Documents().empty());
    std::string tag;
    // ReadBack() fills the tag as it runs, so the tag can only be checked in a later statement.
    EXPECT_EQ(ReadBack("Shot.evo", tag)->NameRef(), "Shot");
    EXPECT_EQ(tag, "RVOP");
    // Named after its file now: the list entry is renamed and one untitled number is given back.
    EXPECT_EQ(spy.Texts(file_msg::kName), std::vector<std::string>{"Shot"});
    // Both watched messages land in one list in order of arrival: the new name first, the list's
    // rename second.
    ASSERT_EQ(spy.seen.size(), 2u);
    auto* rename = dynamic_cast<VoUpdateStringActionData*>(spy.seen[1].data.Get());
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->FirstString(), "Untitled 2");
    EXPECT_EQ(rename->SecondString(), "Shot");
    EXPECT_EQ(Globals().GetUntitledCount(), 2);
}

TEST_F(DocumentClosingTest, ClosingTheShownDocumentShowsItsNeighbour) {
    struct Case {
        int close;  // index of the document shown and closed
        std::vector<std::string> left;
        const char* shown;
    };
    // The document before the closed one is shown, or the new first one if there is none before:
    // closing index 1 shows A, closing index 0 shows B, closing index 2 shows B.
    const Case cases[] = {
        {1, {"A", "C"}, "A"},
        {0, {"B", "C"}, "B"},
        {2, {"A", "B"}, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.close);
        // Each case gets a fresh view, so the documents of the case before do not count in
        // Shown().
        view = AttachedView(200, 200);
        Add("A", false);
        Add("B", false);
        Add("C", false);
        view->SetDocument(view->Documents()[c.close].Get());
        view->CloseCurrentDocument();
        EXPECT_EQ(Shown(), c.left);
        ASSERT_NE(view->GetDocument(), nullptr);
        EXPECT_EQ(view->GetDocument()->NameRef(), c.shown);
    }
    // Unchanged documents close without a question; the last one closed says so.
    EXPECT_TRUE(Questions().empty());
    // Goes on with the last case's view, which still holds A and B. The first close leaves A and
    // sends nothing; the second empties the view and sends the message once.
    ActionSpy spy;
    spy.Watch(file_msg::kAllClosed);
    view->CloseCurrentDocument();
    EXPECT_TRUE(spy.seen.empty());
    view->CloseCurrentDocument();
    EXPECT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(view->GetDocument(), nullptr);
}

TEST_F(DocumentClosingTest, CancellingInTheMiddleLeavesTheEarlierDocumentsOpen) {
    Add("A", true);
    Add("B", true);
    Add("C", true);
    // The no closes C unsaved, the cancel on B ends the run and A is never asked about. C is not
    // brought back, so a false result does not mean that nothing was closed.
    os::testing::ScriptMessageBoxAnswer(os::IDNO);
    os::testing::ScriptMessageBoxAnswer(os::IDCANCEL);
    EXPECT_FALSE(view->CloseAllDocuments());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
