// The status bar's zoom read-out in the whole program, headless: it shows the zoom the picture was
// fitted at when it opened, follows the zoom keys and the fit and actual-size keys, and an entry of its
// pop-up sets the zoom it then shows.
#include <gtest/gtest.h>

#include <string>

#include "ShellTestSupport.h"
#include "app/docview/VoDocumentView.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/streaming/VoFileStream.h"
#include "document/DocumentTestSupport.h"
#include "document/model/VoDocument.h"
#include "formats/png/VoPngImageFile.h"
#include "os/Files.h"
#include "os/testing_files.h"
#include "ui/menus/VoPopupMenuCluster.h"

namespace {

class ZoomReadoutProgramTest : public shell_test::ShellWindowTest {
protected:
    // A 1600 x 1000 picture: the 906 x 680 document well fits it at 906 / 1600.
    void BeforeStartUp() override {
        VoFileStream out{CP_FileSpec(temp.Internal("wide.png"))};
        out.Create();
        out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        ASSERT_TRUE(VoWritePngImage(out, *Picture(1600, 1000, Rgba(90, 120, 150, 255))));
        out.Close();
        app_.SetStartPicture(temp.Native("wide.png"));
        // The picture itself is shown, not a reduced working copy of it.
        auto* proxy = dynamic_cast<VoBoolPreferenceObj*>(VoGlobals::Get()->FindPreference(FourCC("PrxO")));
        ASSERT_NE(proxy, nullptr);
        proxy->SetValue(false);
    }
    VoPopupMenuCluster* Chooser() const {
        return dynamic_cast<VoPopupMenuCluster*>(window_->FindSubView(FourCC("ZOOM")));
    }
    std::string Readout() const {
        VoPopupMenuCluster* chooser = Chooser();
        return chooser && chooser->GetMenu() ? chooser->GetMenu()->GetText() : std::string("(none)");
    }
    float ZoomNow() const {
        float x = 0, y = 0;
        if (VoDocumentView* view = VoDocumentView::GetActive()) view->GetZoom(x, y);
        return x;
    }
    void CtrlKey(int key) {
        Key(os::VK_CONTROL, true);
        Key(key, true);
        Key(key, false);
        Key(os::VK_CONTROL, false);
        Wait(200);
    }
    os::testing::TempFolder temp;
};

TEST_F(ZoomReadoutProgramTest, TheReadOutShowsTheZoomAfterEveryChange) {
    Wait(300);
    ASSERT_NE(Chooser(), nullptr);
    ASSERT_NE(VoDocumentView::GetActive(), nullptr);
    // Opened, the picture is fitted into the well: the first drawing takes 1 / (1600 / 906 + 0.99).
    EXPECT_NEAR(ZoomNow(), 0.36284f, 0.0005f);
    EXPECT_EQ(Readout(), "Zoom: 36%");
    struct Step {
        const char* what;
        int key;
        float zoom;
        const char* readout;
    };
    // In from 1 / 2.75600: 1 / (2.75600 - 1) = 0.56948; out again to 0.36284; fit: the smaller of
    // 906 / 1600 = 0.56625 and 680 / 1000; actual size.
    const Step steps[] = {
        {"Ctrl+=", os::VK_OEM_PLUS, 0.56948f, "Zoom: 56%"},
        {"Ctrl+-", os::VK_OEM_MINUS, 0.36284f, "Zoom: 36%"},
        {"Ctrl+0", '0', 0.56625f, "Zoom: 56%"},
        {"Ctrl+1", '1', 1.0f, "Zoom: 100%"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        CtrlKey(s.key);
        EXPECT_NEAR(ZoomNow(), s.zoom, 0.0005f);
        EXPECT_EQ(Readout(), s.readout);
    }
    // The pop-up's fourth entry, 200 %, chosen by clicks on the title and the entry.
    VoMenu* menu = Chooser()->GetMenu();
    ASSERT_NE(menu, nullptr);
    ClickView(*menu);
    VoView* list = menu->GetDropDown();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsVisible());
    VoView* entry = shell_test::Find(list, [](VoView& v) {
        auto* item = dynamic_cast<VoCtrl*>(&v);
        return item && item->GetActionID() == 4 && item->GetText() == "200%";
    });
    ASSERT_NE(entry, nullptr);
    ClickView(*entry);
    Wait(200);
    EXPECT_FLOAT_EQ(ZoomNow(), 2.0f);
    EXPECT_EQ(Readout(), "Zoom: 200%");

    // A language switch relabels the pop-up from the string table; it still shows the zoom. The choice is
    // saved into a file of the test's own.
    VoGlobals::Get()->GetFilePath() = temp.Internal("Preferences.iqu");
    VoGlobals::SetSecondary(nullptr);
    VoActionHandler::Get().SendAction(shell_msg::kChooseLanguage, nullptr);
    Wait(200);
    ASSERT_FALSE(window_->ModalWindows().empty());
    VoView* chooser = window_->ModalWindows().front().Get();
    VoView* deutsch = shell_test::Find(chooser, [](VoView& v) {
        auto* box = dynamic_cast<VoCtrl*>(&v);
        return box && box->GetActionType() == FourCC("LANG") && box->GetActionID() == 2002;
    });
    ASSERT_NE(deutsch, nullptr);
    ClickView(*deutsch);
    Wait(200);
    EXPECT_EQ(Menu(FourCC("MB01"))->GetText(), "Datei");
    EXPECT_EQ(Readout(), "Zoom: 200%");
}

// The status bar's information field names the shown document's file while "Show the file name" is on.
TEST_F(ZoomReadoutProgramTest, TheInformationFieldNamesTheFile) {
    Wait(300);
    auto* name = dynamic_cast<VoCtrl*>(window_->FindSubView(FourCC("STFN")));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), "wide.png");
    EXPECT_TRUE(name->IsVisible());
    // Off, the field hides its text when the next document is shown.
    auto* shown = dynamic_cast<VoBoolPreferenceObj*>(VoGlobals::Get()->FindPreference(FourCC("FlPl")));
    ASSERT_NE(shown, nullptr);
    shown->SetValue(false);
    VoSmartPtr<VoDocument> other(new VoDocument());
    other->SetName("Other");
    other->SetPixelSize(VoPoint(10, 10));
    VoDocumentView::GetActive()->AddDocument(other);
    EXPECT_FALSE(name->IsVisible());
}

// Beside it "Show the picture information" shows the shown document's width and height, in inches or,
// with the preferences' Pixels, in pixels; off, they are hidden.
TEST_F(ZoomReadoutProgramTest, TheInformationFieldShowsThePictureSize) {
    Wait(300);
    auto* width = dynamic_cast<VoCtrl*>(window_->FindSubView(FourCC("STWD")));
    auto* height = dynamic_cast<VoCtrl*>(window_->FindSubView(FourCC("STHT")));
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_TRUE(width->IsVisible());
    EXPECT_EQ(width->GetText().back(), '"') << width->GetText();
    VoGlobals* g = VoGlobals::Get();
    auto* pixels = dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(FourCC("InPI")));
    auto* shown = dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(FourCC("InPl")));
    ASSERT_NE(pixels, nullptr);
    ASSERT_NE(shown, nullptr);
    pixels->SetValue(true);
    VoSmartPtr<VoDocument> other(new VoDocument());
    other->SetName("Other");
    other->SetPixelSize(VoPoint(640, 480));
    other->SetPixelWidthValue(640);
    other->SetPixelHeightValue(480);
    VoDocumentView::GetActive()->AddDocument(other);
    EXPECT_EQ(width->GetText(), "W:  640");
    EXPECT_EQ(height->GetText(), "H:  480");
    EXPECT_TRUE(height->IsVisible());
    shown->SetValue(false);
    VoSmartPtr<VoDocument> third(new VoDocument());
    third->SetPixelSize(VoPoint(10, 10));
    VoDocumentView::GetActive()->AddDocument(third);
    EXPECT_FALSE(width->IsVisible());
    EXPECT_FALSE(height->IsVisible());
}

}  // namespace

namespace {

// The same picture through the image proxy at its 512 x 384 working size: the document holds a
// 512 x 319 copy (512 x 999 / 1599), 0.32 of the picture's width, a scale no float holds exactly.
class ZoomReadoutProxyTest : public ZoomReadoutProgramTest {
protected:
    void BeforeStartUp() override {
        ZoomReadoutProgramTest::BeforeStartUp();
        dynamic_cast<VoBoolPreferenceObj*>(VoGlobals::Get()->FindPreference(FourCC("PrxO")))->SetValue(true);
        auto* size = dynamic_cast<VoInt32PreferenceObj*>(VoGlobals::Get()->FindPreference(FourCC("PrxS")));
        ASSERT_NE(size, nullptr);
        size->SetValue(512);
    }
    std::string Text(VoID pane) const {
        auto* ctrl = dynamic_cast<VoCtrl*>(window_->FindSubView(pane));
        return ctrl ? ctrl->GetText() : std::string("(none)");
    }
};

}  // namespace

TEST_F(ZoomReadoutProxyTest, SizesAndZoomSpeakOfThePicturesOwnPixels) {
    Wait(300);
    VoDocumentView* view = VoDocumentView::GetActive();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetDocument(), nullptr);
    ASSERT_EQ(view->GetDocument()->GetPixelSize(), VoPoint(512, 319));
    // The copy fits the well at 1:1, which shows the picture at 32 %; 1600 / 72 inches wide.
    EXPECT_NEAR(ZoomNow(), 1.0f, 0.0005f);
    EXPECT_EQ(Readout(), "Zoom: 32%");
    EXPECT_EQ(Text(FourCC("STWD")), "W:  22.222\"");
    EXPECT_EQ(Text(FourCC("STHT")), "H:  13.888\"");
    // Actual size: one screen pixel per picture pixel, the copy shown at 1 / 0.32.
    CtrlKey('1');
    EXPECT_NEAR(ZoomNow(), 3.125f, 0.0005f);
    EXPECT_EQ(Readout(), "Zoom: 100%");
    // 200 % of the picture's pixels from the pop-up's action.
    view->ZoomToPicturePercent(200.0f);
    EXPECT_NEAR(ZoomNow(), 6.25f, 0.001f);
    EXPECT_EQ(Readout(), "Zoom: 200%");
}
