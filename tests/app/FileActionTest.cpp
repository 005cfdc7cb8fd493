// The document view's file commands: registered for the view's nineteen 'FILE' ids, a picture opened
// as the document's one mask layer, and the shown picture saved as a numbered brush.
#include <gtest/gtest.h>

#include "DocumentViewTestSupport.h"

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoFileAction.h"
#include "core/actions/VoActionHandler.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/messages/DocumentMessages.h"
#include "image/core/VoTypedImage.h"
#include "os/testing_dialogs.h"
#include "support/ActionSpy.h"
#include "tools/rect/VoRectTool.h"
#include "ui/messages/UiMessages.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

// An id of the file type the document view does not take.
constexpr VoMessage kFileIdTheViewLeaves{file_msg::kType, 1};

class FileActionTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        os::testing::ClearDialogs();
        view = AttachedView(100, 100);
    }
    void TearDown() override {
        os::testing::ClearDialogs();
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    void ShowPicture() {
        VoSmartPtr<VoImage> picture = ui_test::Solid(12, 8, ui_test::Rgba(200, 100, 50));
        OpenPicture(*view, *picture, "Shown.png");
        VoImagePtr rendered;
        view->RenderDocument(rendered, view->GetLocalBounds());
    }
    size_t MaskLayers() const {
        size_t n = 0;
        for (const auto& layer : view->GetDocument()->Layers()->SubLayers())
            n += dynamic_cast<VoMaskLayer*>(layer.Get()) != nullptr;
        return n;
    }
    void Send(const VoMessage& message) {
        VoActionHandler::Get().SendAction(VoFilePair(message.type, message.id), nullptr);
    }
    VoSmartPtr<VoDocumentView> view;
};

TEST_F(FileActionTest, OnlyTheMaskAndBrushIdsDoAnythingAndNothingIsHeardAfterUnregistering) {
    // No document: the mask command asks for nothing.
    Send(file_msg::kOpenMask);
    EXPECT_TRUE(os::testing::ShownDialogs().empty());
    ShowPicture();
    Send(kFileIdTheViewLeaves);
    EXPECT_TRUE(os::testing::ShownDialogs().empty());
    os::testing::ScriptDialogCancel();
    Send(file_msg::kOpenMask);
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(os::testing::ShownDialogs()[0].title, "Open Mask...");
    EXPECT_EQ(MaskLayers(), 0u);
    view->UnregisterActions();
    Send(file_msg::kOpenMask);
    EXPECT_EQ(os::testing::ShownDialogs().size(), 1u);
}

TEST_F(FileActionTest, APictureBecomesTheOneMaskLayerAboveTheBase) {
    ShowPicture();
    // Grey levels of a picture without alpha: (30 + 60 + 90) / 3 = 60; an alpha picture as it is.
    VoSmartPtr<VoImage> rgb(new VoTypedImage<PxRgbBytes>(4, 3));
    const PxRgbBytes colour(30, 60, 90);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x)
            rgb->SetPixelRgbBytes(&colour, x, y);
    VoSmartPtr<VoImage> alpha(new VoTypedImage<PxAlphaByte>(4, 3));
    const PxAlphaByte a(77);
    alpha->SetPixelByte(&a, 1, 1);
    struct Case {
        const char* name;
        VoImage* picture;
        int expected11;
    };
    for (const Case& c : {Case{"grey levels", rgb.Get(), 60}, Case{"alpha", alpha.Get(), 77}}) {
        SCOPED_TRACE(c.name);
        VoImagePtr mask = VoFileAction::MaskFromPicture(VoImagePtr(c.picture->Clone(true)));
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->GetPixelTag(), Id("AlpB"));
        PxAlphaByte b;
        mask->GetPixelByte(&b, 1, 1);
        EXPECT_EQ(b.value, c.expected11);
    }
    // Opened twice through the dialog: one mask layer, right after the base layer. The current tool
    // lets go of the layers meanwhile and is the view's tool again after, its count as it was.
    WritePng("Mask.png", *rgb);
    VoSmartPtr<VoRectTool> tool(new VoRectTool());
    view->SetCurrentTool(tool.Get(), true);
    const uint32_t toolCount = tool->GetRefCount();
    ActionSpy spy;
    spy.Watch(docview_msg::kRenderAgain);
    for (int i = 0; i < 2; ++i) {
        os::testing::ScriptFileAnswer({temp.Internal("Mask.png")});
        Send(file_msg::kOpenMask);
    }
    EXPECT_EQ(view->GetCurrentTool(), tool.Get());
    EXPECT_EQ(tool->GetRefCount(), toolCount);
    view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    EXPECT_EQ(MaskLayers(), 1u);
    const VoLayerList& layers = view->GetDocument()->Layers()->SubLayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_NE(dynamic_cast<VoMaskLayer*>(layers[1].Get()), nullptr);
    EXPECT_EQ(layers[1]->GetMaskImage()->GetWidth(), 4);
    EXPECT_EQ(spy.seen.size(), 2u);
    EXPECT_TRUE(view->NeedsRender());
}

TEST_F(FileActionTest, TheShownPictureIsSavedAsTheNextNumberedBrush) {
    ShowPicture();
    // Without 'BLOC' nothing is written.
    EXPECT_EQ(view->GetFileAction()->SaveBrush(), "");
    SetPreference("BLOC", new VoPathPreference(".\\Brushes\\"));
    SetPreference("BCAT", new VoPathPreference("Soft\\"));
    temp.WriteFile("Brushes/Soft/0brush.png", "x");
    temp.WriteFile("Brushes/Soft/1brush.png", "x");
    temp.MakeFolder("Brushes/Soft/folder");
    // No picture: no empty file is left in the folder.
    EXPECT_EQ(view->GetFileAction()->SaveBrush(nullptr), "");
    EXPECT_FALSE(temp.Exists("Brushes/Soft/2brush.png"));
    Send(file_msg::kSaveBrush);
    ASSERT_TRUE(temp.Exists("Brushes/Soft/2brush.png"));
    VoImagePtr saved = LoadImageFile(temp.Internal("Brushes\\Soft\\2brush.png"), false, false);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetWidth(), 12);
    EXPECT_EQ(ui_test::At(*saved, 3, 3), ui_test::Rgba(200, 100, 50));
}

}  // namespace

namespace {

// ('FILE', 2): the picture chosen in "Open Image..." becomes a new document of its size; a cancel, a
// damaged file and the view's own send open nothing.
TEST_F(FileActionTest, OpenImageMakesADocumentOfTheChosenPicture) {
    WritePng("Opened.png", *ui_test::Solid(12, 8, ui_test::Rgba(200, 100, 50)));
    temp.WriteFile("Damaged.png", "\x89PNG\r\n\x1a\n not a picture");
    os::testing::ScriptDialogCancel();
    Send(file_msg::kOpenImage);
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(os::testing::ShownDialogs()[0].title, "Open Image...");
    EXPECT_EQ(view->GetDocument(), nullptr);
    os::testing::ScriptFileAnswer({temp.Internal("Damaged.png")});
    Send(file_msg::kOpenImage);
    EXPECT_EQ(view->GetDocument(), nullptr);
    os::testing::ScriptFileAnswer({temp.Internal("Opened.png")});
    VoActionHandler::Get().SendActionFrom(view.Get(), file_msg::kOpenImage, nullptr);
    EXPECT_EQ(os::testing::ShownDialogs().size(), 2u) << "the view's own send is ignored";
    Send(file_msg::kOpenImage);
    ASSERT_NE(view->GetDocument(), nullptr);
    EXPECT_EQ(view->GetDocument()->GetPixelSize(), VoPoint(12, 8));
}

}  // namespace
