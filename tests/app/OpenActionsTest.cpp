// The open commands of the document view: "Open Image..." for ids 2 and 31 and "Open Document or
// Image..." for 56, through the scripted open dialog, with the transparency mask of an opened picture.
#include <gtest/gtest.h>

#include "FileCommandsTestSupport.h"

#include "app/docview/VoOpenDialogAction.h"
#include "core/actions/VoActionHandler.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoAddLayerActionData.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "image/core/VoTypedImage.h"
#include "os/PathMapping.h"
#include "os/testing.h"
#include "os/testing_dialogs.h"
#include "support/ActionSpy.h"
#include "ui/messages/UiMessages.h"

using ui_test::Id;

namespace {

// Each test follows one path: write a picture or junk file under the temporary folder, script the
// answer of the open dialog, send a command through the action handler, then read the result from
// the view's document, the recorded dialogs and message boxes, or the folder preference.
class OpenActionsTest : public files_test::FileCommandsTest {
protected:
    void SetUp() override {
        FileCommandsTest::SetUp();
        // The texts are set here so that tests can compare them: "Picture" comes back as the name
        // of the layer inside an added group, and "Picture refused: " as the start of the alert,
        // followed by the file's path.
        Globals().GetStringTable().Add(FourCC("ISBL"), "Picture");
        Globals().GetStringTable().Add(FourCC("9254"), "The picture could not be opened.");
        Globals().GetStringTable().Add(FourCC("PicD"), "Picture refused: ");
        temp.MakeFolder("pics");
        // The start folder differs from pics, where the pictures lie, so a test can tell a
        // remembered folder from an untouched one.
        SetPreference("ImPa", new VoPathPreference(temp.Internal("start") + "\\"));
    }
    // 100 x 80 opaque grey, with the transparent rectangle given (inclusive), written as pics/name.
    std::string Picture(const char* name, VoRect hole) {
        VoSmartPtr<VoImage> picture = ui_test::Solid(100, 80, ui_test::Rgba(90, 90, 90));
        const PxRgbaBytes clear(0, 0, 0, 0);
        // Both bounds are included, so VoRect(0, 0, 9, 79) clears 10 columns over the full 80
        // rows. VoRect(0, 0, -1, -1) runs neither loop and leaves the picture fully opaque, which
        // is how tests ask for one without a hole.
        for (int32_t y = hole.top; y <= hole.bottom; ++y)
            for (int32_t x = hole.left; x <= hole.right; ++x)
                picture->SetPixelRgbaBytes(&clear, x, y);
        WritePng(std::string("pics/") + name, *picture);
        return temp.Internal("pics\\" + std::string(name));
    }
    // The answer is scripted before the command is sent because the dialog takes it while the
    // command runs. The path must be in the internal form with backslashes, as Picture returns it.
    void Open(const VoMessage& message, const std::string& path) {
        os::testing::ScriptFileAnswer({path});
        VoActionHandler::Get().SendAction(VoFilePair(message.type, message.id), nullptr);
    }
    // Looks the preference up anew on each call, since both a command and SetPreference may have
    // changed it. The result is dereferenced unchecked, which relies on SetUp having stored ImPa.
    VoString OpenFolder() { return FindPathPreference(&Globals(), Id("ImPa"))->path; }
};

TEST_F(OpenActionsTest, APictureWithAHoleAtAnEdgeGetsAMaskLayerAfterTheBottomLayer) {
    Open(file_msg::kOpenImage,
         Picture("edge.png", VoRect(0, 0, 9, 79)));  // a transparent strip down the left edge
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(os::testing::ShownDialogs()[0].title, "Open Image...");
    EXPECT_EQ(os::testing::ShownDialogs()[0].initial, temp.Internal("start\\*.*"));
    VoDocument* d = view->GetDocument();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetPixelSize(), VoPoint(100, 80));
    EXPECT_EQ(OpenFolder(), temp.Internal("pics") + "\\");
    const VoLayerList& layers = d->Layers()->SubLayers();
    ASSERT_EQ(layers.size(), 2u);
    ASSERT_NE(layers[0]->SourceImageRef(), nullptr);
    // The bottom layer's source is still an RGBA image; the mask is an additional layer and does
    // not replace it.
    EXPECT_NE(dynamic_cast<VoTypedImage<PxRgbaBytes>*>(layers[0]->SourceImageRef().Get()), nullptr);
    auto* mask = dynamic_cast<VoMaskLayer*>(layers[1].Get());
    ASSERT_NE(mask, nullptr);
    VoImage* bytes = mask->GetMaskImage();
    ASSERT_NE(bytes, nullptr);
    PxAlphaByte inHole, outside;
    // Column 5 lies in the cleared strip of columns 0 to 9, so its mask byte is 0; (50, 50) lies
    // in the opaque part and gives 255.
    bytes->GetPixelByte(&inHole, 5, 40);
    bytes->GetPixelByte(&outside, 50, 50);
    EXPECT_EQ(inHole.value, 0);
    EXPECT_EQ(outside.value, 255);
}

TEST_F(OpenActionsTest, OpaqueToAllFourEdgesGivesNoMaskEvenWithAHoleInside) {
    // The hole spans columns 40 to 50 and rows 30 to 40, clear of the edges at 0, 99 and 79.
    // Transparent pixels alone therefore don't bring a mask layer; they have to touch an edge.
    Open(file_msg::kOpenImage, Picture("inner.png", VoRect(40, 30, 50, 40)));
    ASSERT_NE(view->GetDocument(), nullptr);
    EXPECT_EQ(view->GetDocument()->Layers()->SubLayers().size(), 1u);
}

TEST_F(OpenActionsTest, AnUnreadableFileAlertsAndTheFolderIsRememberedAnyway) {
    // The bytes begin with a genuine PNG signature, so neither the name nor the first bytes give
    // the file away; only what follows is unreadable.
    temp.WriteFile("pics/broken.png", "\x89PNG\r\n\x1a\n not a picture");
    Open(file_msg::kOpenImage, temp.Internal("pics\\broken.png"));
    EXPECT_EQ(view->GetDocument(), nullptr);
    // The message names the file as the system does.
    ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    std::string native;
    ASSERT_TRUE(os::ToNativePath(temp.Internal("pics\\broken.png"), native));
    // "/pics/broken.png" is 16 characters long. Checking the tail proves the path has forward
    // slashes without depending on where the temporary folder lies.
    EXPECT_EQ(native.substr(native.size() - 16), "/pics/broken.png");
    EXPECT_EQ(os::testing::ShownMessageBoxes()[0].text, "Picture refused: " + native);
    EXPECT_EQ(OpenFolder(), temp.Internal("pics") + "\\");
    // A cancel changes nothing.
    SetPreference("ImPa", new VoPathPreference(temp.Internal("start") + "\\"));
    // Sent directly, not through Open, which would script a file as the answer. The folder was set
    // back to start just before, so a cancel that stored anything else would show.
    os::testing::ScriptDialogCancel();
    VoActionHandler::Get().SendAction(file_msg::kOpenImage, nullptr);
    EXPECT_EQ(OpenFolder(), temp.Internal("start") + "\\");
}

// A refused picture leaves the shown document as it was: still shown, with its layers, and the proxy
// still reading its picture (once it was closed first and the window stayed empty).
TEST_F(OpenActionsTest, ARefusedPictureLeavesTheShownDocumentShown) {
    temp.WriteFile("pics/broken.jpg", "\xFF\xD8\xFF\xE0 not a picture");
    const std::string flower = Picture("flower.png", VoRect(0, 0, -1, -1));
    // Made before any document is open and never told of one, so the path it reports below must
    // come from its following the shown document.
    VoSmartPtr<VoProxy> proxy(new VoProxy());
    for (const VoMessage& command : {file_msg::kOpenImage, file_msg::kOpenImageAsLayers}) {
        SCOPED_TRACE(command.id);
        Open(file_msg::kOpenImage, flower);
        VoDocument* shown = view->GetDocument();
        ASSERT_NE(shown, nullptr);
        // Counted inside the loop, after the good picture is opened, because the second pass opens
        // it again and only the refused command must leave the numbers alone.
        const size_t documents = view->Documents().size();
        const size_t layers = shown->Layers()->SubLayers().size();
        // Without this the second pass would also count the alert of the first.
        os::testing::ClearMessageBoxes();
        Open(command, temp.Internal("pics\\broken.jpg"));
        EXPECT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
        EXPECT_EQ(view->GetDocument(), shown);
        EXPECT_EQ(view->Documents().size(), documents);
        EXPECT_EQ(shown->Layers()->SubLayers().size(), layers);
        EXPECT_EQ(proxy->GetPath(), flower);
        VoImagePtr picture = proxy->GetFullImage();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetWidth(), 100);
    }
}

TEST_F(OpenActionsTest, Id31AddsAGroupToTheShownDocumentAndOpensANewOneOtherwise) {
    ActionSpy spy;
    spy.Watch(layerview_msg::kAddLayer);
    // Nothing shown: a new document, exactly like id 2.
    Open(file_msg::kOpenImageAsLayers, Picture("a.b.jpg.png", VoRect(0, 0, -1, -1)));
    VoDocument* first = view->GetDocument();
    ASSERT_NE(first, nullptr);
    // The name ends at the first dot, not the last: "a.b.jpg.png" gives "a", while the file name
    // is kept whole.
    EXPECT_EQ(first->NameRef(), "a");
    EXPECT_EQ(first->FileNameRef(), "a.b.jpg.png");
    EXPECT_EQ(first->Layers()->SubLayers()[0]->NameRef(), "a");
    EXPECT_TRUE(spy.seen.empty());

    Open(file_msg::kOpenImageAsLayers, Picture("sky.png", VoRect(0, 0, -1, -1)));
    EXPECT_EQ(view->GetDocument(), first) << "no second document";
    // The first open sent no add-layer message, so this single one belongs to the second command.
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* added = dynamic_cast<VoAddLayerActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(added, nullptr);
    VoLayer* group = added->GetLayer();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetKind(), Id("GRUP"));
    // The group is named after the file, the layer inside it from the string table's ISBL entry.
    EXPECT_EQ(group->NameRef(), "sky");
    ASSERT_EQ(group->SubLayers().size(), 1u);
    VoLayer* inner = group->SubLayers()[0].Get();
    EXPECT_EQ(inner->GetKind(), Id("BASE"));
    EXPECT_EQ(inner->NameRef(), "Picture");
    EXPECT_NE(dynamic_cast<VoImageLayer*>(inner), nullptr);
    // Option bytes 0, 0, 0, 1.
    EXPECT_FALSE(added->GetFlag(0));
    EXPECT_FALSE(added->GetFlag(2));
    EXPECT_TRUE(added->GetFlag(3));
}

TEST_F(OpenActionsTest, OpenDocumentOrImageOpensPicturesAndRefusesWhatNoReaderTakes) {
    temp.WriteFile("pics/notes.txt", "plain words");
    Open(file_msg::kOpenDocument, temp.Internal("pics\\notes.txt"));
    EXPECT_EQ(view->GetDocument(), nullptr);
    ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    // The prefix is 17 characters with its trailing space; the path after it varies with the
    // temporary folder and is searched separately.
    EXPECT_EQ(os::testing::ShownMessageBoxes()[0].text.substr(0, 17), "Picture refused: ");
    EXPECT_NE(os::testing::ShownMessageBoxes()[0].text.find("/pics/notes.txt"), std::string::npos);
    EXPECT_EQ(os::testing::ShownDialogs()[0].title, "Open Document or Image...");
    Open(file_msg::kOpenDocument, Picture("tree.png", VoRect(0, 0, -1, -1)));
    ASSERT_NE(view->GetDocument(), nullptr);
    EXPECT_EQ(view->GetDocument()->NameRef(), "tree");
}

TEST_F(OpenActionsTest, TheOpenDialogOffersAllPicturesFirstAndGifButNeverTheDocumentOrThumbnailFormats) {
    // A cancel is enough here, as the filters are recorded when the dialog is shown.
    os::testing::ScriptDialogCancel();
    VoActionHandler::Get().SendAction(file_msg::kOpenImage, nullptr);
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    const std::vector<std::string>& filters = os::testing::ShownDialogs()[0].filters;
    // Labels and patterns alternate in one flat list: entry 0 is the first label and entry 1 its
    // pattern, so four entries mean at least two choices.
    ASSERT_GE(filters.size(), 4u);
    EXPECT_EQ(filters[0], "All pictures");
    for (const std::string& f : filters) {
        for (const char* never : {"*.evo", "*.TSY", "*.JVO", "*.tsy", "*.jvo"})
            EXPECT_EQ(f.find(never), std::string::npos) << f;
    }
    for (const char* offered : {"*.PNG", "*.GIF", "*.BMP", "*.JPG"})
        EXPECT_NE(filters[1].find(offered), std::string::npos) << offered;
    // This compares whole entries, so the combined pattern in entry 1 doesn't satisfy it: GIF
    // needs a choice of its own as well.
    EXPECT_NE(std::find(filters.begin(), filters.end(), "*.GIF"), filters.end());
}

}  // namespace
