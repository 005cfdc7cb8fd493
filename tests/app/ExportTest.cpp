// Save As by format ('FILE', 55): the extension table, the writers' settings, the TIFF options dialog
// from its shipped file, and the full-size picture written while the image proxy works on a reduced copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "FileCommandsTestSupport.h"

#include "app/files/VoFileWriting.h"
#include "app/files/VoQnSaveAsDialogAction.h"
#include "app/files/VoSaveOptionDialogs.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "document/streamers/VoStreamerPsd.h"
#include "os/MessageQueue.h"
#include "os/WindowMessages.h"
#include "os/testing.h"
#include "os/testing_dialogs.h"
#include "os/testing_wm.h"
#include "support/ActionSpy.h"
#include "ui/dialogs/VoDialogActions.h"
#include "ui/messages/UiMessages.h"

using ui_test::Id;

namespace {

// Ids on the option dialogs' types that name no option of theirs.
constexpr VoMessage kNoTiffOption{tiff_options_msg::kType, 9};
constexpr VoMessage kNoGifOption{gif_options_msg::kType, 3};

// An effect that paints the columns [from, to) of its shape space in one colour; its shapes follow a
// new document size.
class VoExportBarEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoExportBarEffect")
    VoExportBarEffect(double from = 0, double to = 0, PxRgbaBytes colour = PxRgbaBytes(0, 0, 0, 255))
        : from_(from), to_(to), colour_(colour) {}
    VoLayer* Clone() const override {
        auto* copy = new VoExportBarEffect(from_, to_, colour_);
        copy->Assign(*this);
        return copy;
    }
    void ApplyResolutionChange(const VoDPoint2d& size) override {
        VoDPoint2d old;
        GetResolution(old);
        from_ = from_ * size.x / old.x;
        to_ = to_ * size.x / old.x;
    }
    void RenderImage(VoRenderRequest& request) override {
        request.EnsureImage();
        request.PrepareOutputImage(renderedImage_, true, true);
        VoImage* image = renderedImage_.Get();
        image->CopyFrom(request.image.Get());
        for (int32_t y = 0; y < image->GetHeight(); ++y) {
            // As every long render does.
            CheckRenderAbort();
            for (int32_t x = 0; x < image->GetWidth(); ++x) {
                const double at = x + request.compositeOrigin.x;
                if (at >= from_ && at < to_) image->SetPixelRgbaBytes(&colour_, x, y);
            }
        }
    }

private:
    double from_, to_;
    PxRgbaBytes colour_;
};

class ExportTest : public files_test::FileCommandsTest {
protected:
    void SetUp() override {
        FileCommandsTest::SetUp();
        temp.MakeFolder("out");
    }
    void ShowPicture(int32_t w, int32_t h) {
        OpenPicture(*view, *ui_test::Solid(w, h, ui_test::Rgba(20, 40, 60)), "photo.png");
    }
    // A 2000 x 1500 picture opened with the image proxy on: the document works on its 512 wide copy.
    VoDocument* OpenReducedCopy() {
        SetPreference("PrxS", new VoInt32Preference(512));
        WritePng("big.png", *ui_test::Solid(2000, 1500, ui_test::Rgba(20, 40, 60)));
        proxy = VoSmartPtr<VoProxy>(new VoProxy());
        proxy->SetEnabled(true);
        proxy->SetPath(temp.Internal("big.png"));
        view->LoadDocument(temp.Internal("big.png"));
        return view->GetDocument();
    }
    // What SaveByExtension wrote for a name: the first bytes of out/name, "" when nothing.
    std::string SaveAs(const std::string& name, size_t bytes = 4) {
        VoQnSaveAsDialogAction action(view.Get());
        action.SetChosenFile(CP_FileSpec(temp.Internal("out\\" + name)), 0);
        EXPECT_TRUE(action.SaveByExtension());
        return temp.ReadFile("out/" + name).substr(0, bytes);
    }
};

// The quantisation tables of a JPEG file: every value 1 at quality 100.
std::vector<int> QuantisationValues(const std::string& jpeg) {
    std::vector<int> values;
    for (size_t i = 2; i + 4 < jpeg.size();) {
        if (static_cast<uint8_t>(jpeg[i]) != 0xFF) break;
        const uint8_t marker = static_cast<uint8_t>(jpeg[i + 1]);
        const size_t length = (static_cast<uint8_t>(jpeg[i + 2]) << 8) | static_cast<uint8_t>(jpeg[i + 3]);
        if (marker == 0xDB)
            for (size_t t = i + 4; t + 65 <= i + 2 + length; t += 65)
                for (size_t k = 1; k <= 64; ++k)
                    values.push_back(static_cast<uint8_t>(jpeg[t + k]));
        if (marker == 0xDA) break;
        i += 2 + length;
    }
    return values;
}

// The before/after view shows the picture alone; the file gets the picture with its layers all the same.
TEST_F(ExportTest, WhileTheOriginalIsShownTheExportHoldsTheLayers) {
    ShowPicture(12, 8);
    VoDocument* d = view->GetDocument();
    ASSERT_NE(d, nullptr);
    VoSmartPtr<VoImageLayer> top(new VoImageLayer());
    top->SetSourceImage(ui_test::Solid(12, 8, ui_test::Rgba(200, 100, 0)).Get());
    d->Layers()->AppendSubLayer(top.Get());
    top->SetDirty(true, true);
    d->Layers()->SetShowUnprocessed(true);
    VoRenderRequest shown;
    shown.documentSize = d->GetPixelSize();
    shown.documentBounds = VoRect(0, 0, 11, 7);
    shown.documentRect = shown.documentBounds;
    shown.areaToRender = shown.documentBounds;
    EXPECT_EQ(ui_test::At(*d->RenderComposite(shown), 5, 5), ui_test::Rgba(20, 40, 60));
    const VoImagePtr exported = ExportPicture(*d);
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(ui_test::At(*exported, 5, 5), ui_test::Rgba(200, 100, 0));
    // The view goes on showing the original.
    EXPECT_TRUE(d->Layers()->ShowsUnprocessed());
}

TEST_F(ExportTest, TheLastThreeCharactersChooseTheWriterExactly) {
    ShowPicture(12, 8);
    struct Case {
        const char* name;
        const char* head;  // the file's first bytes; "" for no file
    };
    const Case cases[] = {
        {"a.jpg", "\xFF\xD8\xFF"},
        {"b.JPG", "\xFF\xD8\xFF"},
        {"c.Jpg", ""},
        {"d.JPEG", ""},
        {"e.tiff", ""},
        {"f.png", "\x89PNG"},
        {"g.BMP", "BM"},
        {"h.psd", "8BPS"},
        {"dune.gif", "GIF8"},
        {"i.tif", ""},  // the options dialog writes it, and only on its Save
        {"jj", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveAs(c.name, std::string(c.head).size()), c.head);
        if (!*c.head) EXPECT_FALSE(temp.Exists(std::string("out/") + c.name));
    }
    // JPEG at quality 100: every quantisation value is 1.
    const std::vector<int> q = QuantisationValues(temp.ReadFile("out/a.jpg"));
    ASSERT_FALSE(q.empty());
    for (int v : q)
        EXPECT_EQ(v, 1);
    // The folder moved with every choice, the last one included.
    auto* folder = FindPathPreference(&Globals(), Id("ImSa"));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->path, temp.Internal("out") + "\\");
}

TEST_F(ExportTest, ThePsdHoldsOneLayerNamedAfterTheRootGroup) {
    ShowPicture(12, 8);
    view->GetDocument()->Layers()->SetName("Sunset");
    ASSERT_EQ(SaveAs("p.psd"), "8BPS");
    VoSmartPtr<VoLayer> read =
        ReadLayerFile(CP_FileSpec(temp.Internal("out\\p.psd")), VoEmptyStreamingInfo());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->SubLayers().size(), 1u);
    EXPECT_EQ(read->SubLayers()[0]->NameRef(), "Sunset");
}

TEST_F(ExportTest, TheDialogOffersPsdFirstAndEveryTypedExtensionWritesItsOwnFormat) {
    ShowPicture(12, 8);
    view->GetDocument()->SetFileName("tree.png");
    // The dialog starts in the picture's folder (once in the program's, with no 'ImSa' yet).
    os::testing::ScriptFileAnswer({temp.Internal("out\\tree")}, 1);
    VoActionHandler::Get().SendAction(file_msg::kSaveFlatAs, nullptr);
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    const os::testing::DialogRecord shown = os::testing::ShownDialogs()[0];
    EXPECT_EQ(shown.initial, temp.Internal("tree"));
    ASSERT_GE(shown.filters.size(), 10u);
    EXPECT_EQ(shown.filters[1], "*.PSD");
    EXPECT_NE(std::find(shown.filters.begin(), shown.filters.end(), "*.GIF"), shown.filters.end());
    EXPECT_EQ(std::find(shown.filters.begin(), shown.filters.end(), "*.evo"), shown.filters.end());
    // PSD was the chosen type: tree.PSD written.
    EXPECT_EQ(temp.ReadFile("out/tree.PSD").substr(0, 4), "8BPS");
    // A name typed with another type's extension keeps it while PSD stays chosen, and that format is
    // written (dune.gif once became dune.gif.PSD).
    const struct {
        const char* name;
        const char* head;
    } typed[] = {{"dune.gif", "GIF8"}, {"dune.jpg", "\xFF\xD8\xFF"}, {"dune.png", "\x89PNG"},
                 {"dune.bmp", "BM"}, {"dune.psd", "8BPS"}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.name);
        os::testing::ScriptFileAnswer({temp.Internal(std::string("out\\") + t.name)}, 1);
        VoActionHandler::Get().SendAction(file_msg::kSaveFlatAs, nullptr);
        EXPECT_EQ(temp.ReadFile(std::string("out/") + t.name).substr(0, std::string(t.head).size()), t.head);
        EXPECT_FALSE(temp.Exists(std::string("out/") + t.name + ".PSD"));
    }
    // Still the picture's folder after exports elsewhere; a document from no file starts in the folder
    // last saved to.
    os::testing::ScriptDialogCancel();
    VoActionHandler::Get().SendAction(file_msg::kSaveFlatAs, nullptr);
    EXPECT_EQ(os::testing::ShownDialogs().back().initial, temp.Internal("tree"));
    view->GetDocument()->SetFolder(VoString());
    os::testing::ScriptDialogCancel();
    VoActionHandler::Get().SendAction(file_msg::kSaveFlatAs, nullptr);
    EXPECT_EQ(os::testing::ShownDialogs().back().initial, temp.Internal("out") + "\\tree");
}

TEST_F(ExportTest, TheShippedTiffDialogKeepsItsOptionWritesOnSaveAndAlwaysCloses) {
    ShowPicture(12, 8);
    std::ifstream source(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Dialogs/SaveTiffOptions.iqu",
                         std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    temp.WriteFile("Styles/Dialogs/SaveTiffOptions.iqu", text);
    VoSmartPtr<VoView> window = ReadDialogWindow("SaveTiffOptions", true);
    auto* dialog = dynamic_cast<VoSaveTifDialog*>(window.Get());
    ASSERT_NE(dialog, nullptr);
    // The check box asks for and sends ('QnSt', 3); Cancel sends the close notice.
    VoView* box = dialog->FindSubView(Id("KEEP"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetActionType(), Id("QnSt"));
    EXPECT_EQ(box->GetActionID(), 3);
    EXPECT_EQ(dialog->FindSubView(Id("DLCA"))->GetActionID(), 2);
    EXPECT_EQ(dialog->FindSubView(Id("DLSV"))->GetActionID(), 1);

    auto asked = dialog->MakeActionData(nullptr, tiff_options_msg::kKeepTransparency.type,
                                        tiff_options_msg::kKeepTransparency.id);
    auto* value = dynamic_cast<VoBoolActionData*>(asked.Get());
    ASSERT_NE(value, nullptr);
    EXPECT_FALSE(value->GetBool());
    EXPECT_EQ(dialog->MakeActionData(nullptr, tiff_options_msg::kSave.type, tiff_options_msg::kSave.id),
              nullptr);
    VoSmartPtr<VoBoolActionData> on(new VoBoolActionData(true));
    EXPECT_TRUE(dialog->ApplyActionData(tiff_options_msg::kKeepTransparency.type,
                                        tiff_options_msg::kKeepTransparency.id, on.Get()));
    EXPECT_TRUE(dialog->Option3());
    EXPECT_TRUE(
        dialog->ApplyActionData(tiff_options_msg::kClosed.type, tiff_options_msg::kClosed.id, nullptr));
    EXPECT_TRUE(dialog->ApplyActionData(jpeg_options_msg::kSave.type, jpeg_options_msg::kSave.id, nullptr));
    EXPECT_TRUE(dialog->ApplyActionData(kNoTiffOption.type, kNoTiffOption.id, nullptr));
    EXPECT_FALSE(temp.Exists("out/t.tif")) << "nothing before Save";

    ActionSpy spy;
    spy.Watch(tiff_options_msg::kClosed);
    dialog->SetDestination(CP_FileSpec(temp.Internal("out\\t.tif")));
    EXPECT_TRUE(dialog->ApplyActionData(tiff_options_msg::kSave.type, tiff_options_msg::kSave.id, nullptr));
    EXPECT_EQ(temp.ReadFile("out/t.tif").substr(0, 2), "II");
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].sender, static_cast<void*>(dialog));
    // A destination that cannot be written: one alert, and the notice all the same.
    dialog->SetDestination(CP_FileSpec(temp.Internal("gone\\t.tif")));
    dialog->Save();
    EXPECT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    // Its clone keeps the destination and the option.
    VoSmartPtr<VoView> copy(dialog->Clone());
    auto* cloned = dynamic_cast<VoSaveTifDialog*>(copy.Get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_TRUE(cloned->Option3());
    EXPECT_EQ(cloned->GetDestination().GetFullPath(), temp.Internal("gone\\t.tif"));
}

TEST_F(ExportTest, TheOtherDialogsStoreTheirOptionsAndOnlyJpegCancelsByAnId) {
    ActionSpy spy;
    spy.Watch(jpeg_options_msg::kClosed);
    spy.Watch(gif_options_msg::kClosed);
    VoSaveJpegDialog jpeg;
    EXPECT_FLOAT_EQ(jpeg.Option4(), 1.0f);
    EXPECT_TRUE(jpeg.Option7());
    EXPECT_FALSE(jpeg.Option8());
    VoSmartPtr<VoFloatActionData> half(new VoFloatActionData(0.5f));
    VoSmartPtr<VoBoolActionData> yes(new VoBoolActionData(true));
    jpeg.ApplyActionData(jpeg_options_msg::kOption5.type, jpeg_options_msg::kOption5.id, half.Get());
    jpeg.ApplyActionData(jpeg_options_msg::kOption8.type, jpeg_options_msg::kOption8.id, yes.Get());
    EXPECT_FLOAT_EQ(jpeg.Option5(), 0.5f);
    EXPECT_TRUE(jpeg.Option8());
    jpeg.ApplyActionData(jpeg_options_msg::kCancel.type, jpeg_options_msg::kCancel.id,
                         nullptr);  // Cancel: the notice, without a sender
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].sender, nullptr);
    VoSaveGifDialog gif;
    VoSmartPtr<VoStringActionData> word(new VoStringActionData("web"));
    gif.ApplyActionData(gif_options_msg::kOption7.type, gif_options_msg::kOption7.id, word.Get());
    gif.ApplyActionData(kNoGifOption.type, kNoGifOption.id, nullptr);  // no Cancel by id here
    EXPECT_EQ(gif.Option7(), "web");
    EXPECT_EQ(spy.seen.size(), 1u);
    gif.Cancel();  // from itself
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(spy.seen[1].sender, static_cast<void*>(&gif));
    VoSavePngDialog png;
    VoSmartPtr<VoStringActionData> mode(new VoStringActionData("fast"));
    png.ApplyActionData(png_options_msg::kOption3.type, png_options_msg::kOption3.id, mode.Get());
    png.ApplyActionData(png_options_msg::kOption4.type, png_options_msg::kOption4.id, half.Get());
    EXPECT_EQ(png.Option3(), "fast");
    EXPECT_FLOAT_EQ(png.Option4(), 0.5f);
    // Without the preference or the file nothing opens.
    EXPECT_EQ(OpenSaveOptionDialog(Id("DitI"), CP_FileSpec(temp.Internal("x.tif")), 0), nullptr);
}

TEST_F(ExportTest, WithTheProxyOnThePictureIsWrittenAtFullSizeGroupedEffectsIncluded) {
    VoDocument* d = OpenReducedCopy();
    ASSERT_NE(d, nullptr);
    // 512 * 1499 / 1999 = 383.
    ASSERT_EQ(d->GetPixelSize(), VoPoint(512, 383));
    ASSERT_TRUE(proxy->IsProxyMode());
    VoSmartPtr<VoExportBarEffect> top(new VoExportBarEffect(128, 256, PxRgbaBytes(255, 0, 0, 255)));
    top->SetResolution(VoDPoint2d(512, 383));
    d->Layers()->AppendSubLayer(top.Get());
    VoSmartPtr<VoLayer> group(new VoLayer());
    group->SetKind(kLayerKindGroup);
    VoSmartPtr<VoExportBarEffect> inner(new VoExportBarEffect(300, 384, PxRgbaBytes(0, 0, 255, 255)));
    inner->SetResolution(VoDPoint2d(512, 383));
    group->AppendSubLayer(inner.Get());
    d->Layers()->AppendSubLayer(group.Get());

    ASSERT_EQ(SaveAs("full.png"), "\x89PNG");
    VoImagePtr written = LoadImageFile(temp.Internal("out\\full.png"), false, false);
    ASSERT_NE(written, nullptr);
    ASSERT_EQ(written->GetWidth(), 2000);
    ASSERT_EQ(written->GetHeight(), 1500);
    // The bars scaled by 2000 / 512: [500, 1000) and [1171.875, 1500).
    struct Column {
        int32_t x;
        PxRgbaBytes colour;
    };
    const PxRgbaBytes picture = ui_test::Rgba(20, 40, 60), red(255, 0, 0, 255), blue(0, 0, 255, 255);
    for (const Column& c :
         {Column{499, picture}, Column{500, red}, Column{999, red}, Column{1000, picture},
          Column{1171, picture}, Column{1172, blue}, Column{1499, blue}, Column{1500, picture}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ui_test::At(*written, c.x, 700), c.colour);
        EXPECT_EQ(ui_test::At(*written, c.x, 0), c.colour);
    }
    // The shown document still works on the reduced copy.
    EXPECT_EQ(d->GetPixelSize(), VoPoint(512, 383));
}

// The file's render runs to its end whatever the user does meanwhile: a click or an Escape waiting in the
// queue neither cancels it nor leaves part of a picture in the file, and both are handled afterwards.
TEST_F(ExportTest, AClickOrEscapeDuringTheFullSizeRenderNeitherCancelsNorCutsTheFile) {
    VoDocument* d = OpenReducedCopy();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(proxy->IsProxyMode());
    // The bar's columns [0, 512) scaled by 2000 / 512 cover the whole picture.
    VoSmartPtr<VoExportBarEffect> bar(new VoExportBarEffect(0, 512, PxRgbaBytes(255, 0, 0, 255)));
    bar->SetResolution(VoDPoint2d(512, 383));
    d->Layers()->AppendSubLayer(bar.Get());
    const struct {
        const char* what;
        os::UINT message;
        os::WPARAM key;
    } inputs[] = {{"click", os::WM_LBUTTONDOWN, 0}, {"escape", os::WM_KEYDOWN, os::VK_ESCAPE}};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.what);
        os::testing::ResetWindowManager();
        os::PostMessageA(nullptr, input.message, input.key, 0);
        const std::string name = std::string(input.what) + ".png";
        ASSERT_EQ(SaveAs(name), "\x89PNG");
        VoImagePtr written = LoadImageFile(temp.Internal("out\\" + name), false, false);
        ASSERT_NE(written, nullptr);
        ASSERT_EQ(written->GetWidth(), 2000);
        ASSERT_EQ(written->GetHeight(), 1500);
        // The last row too: the render was not cut short.
        EXPECT_EQ(ui_test::At(*written, 1999, 1499), PxRgbaBytes(255, 0, 0, 255));
        EXPECT_TRUE(RenderAbortEnabled);
        const auto queued = os::testing::QueuedMessages();
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].message, input.message);
    }
    os::testing::ResetWindowManager();
}

}  // namespace
