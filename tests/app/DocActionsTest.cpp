// The document file actions with scripted file dialogs: a group of layers saved as a picture or a
// brush, the selected layer's image, masks and selections read from and written to files, and the
// palette's keyword and colour-group dialogs and select-all pair.
#include <gtest/gtest.h>

#include "FileCommandsTestSupport.h"
#include "LayerCommandsTestSupport.h"
#include "app/docactions/VoKeyWordsView.h"
#include "app/files/VoFileWriting.h"
#include "app/messages/AppMessages.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/images/VoProxy.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoMaskLayer.h"
#include "document/messages/DocumentMessages.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "os/testing.h"
#include "os/testing_dialogs.h"
#include "os/testing_writes.h"
#include "ui/controls/buttons/VoCheckbox.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VOAppWindow.h"

namespace layercommands_test {
namespace {

using Names = std::vector<std::string>;

constexpr int kW = 24, kH = 16;
// Ids of the file type that no handler of these tests takes: sent, they must show nothing.
constexpr VoMessage kFileIdNothingTakes44{file_msg::kType, 44};
constexpr VoMessage kFileIdNothingTakes50{file_msg::kType, 50};

PxRgbaBytes PixelOf(const VoImage& image, int x, int y) {
    PxRgbaBytes p;
    image.GetPixelRgbaBytes(&p, x, y);
    return p;
}

// A picture whose left half is orange and right half teal, opaque.
VoImagePtr TwoColours() {
    VoImagePtr image = ui_test::Solid(kW, kH, ui_test::Rgba(250, 120, 10));
    image->FillRect(VoRect(kW / 2, 0, kW - 1, kH - 1), PxRgba64(0, 0x8080, 0x8080, 65535), true, false,
                    nullptr);
    return image;
}

class DocActionsTest : public LayerCommandsTest {
protected:
    void SetUp() override {
        LayerCommandsTest::SetUp();
        os::testing::ClearDialogs();
        files_test::DescribeFileKinds(Globals());
        Globals().GetStringTable().Add(FourCC("MskL"), "Mask");
        Globals().GetStringTable().Add(FourCC("TraL"), "Transparency Mask");
        document->SetWidth(kW);
        document->SetHeight(kH);
        MakePalette();
        VoSmartPtr<VoLayer> base(new VoImageLayer());
        base->SetKind(kLayerKindBase);
        base->SetName("bg");
        base->SetSourceImage(TwoColours().Get());
        document->Layers()->AppendSubLayer(base.Get());
        layers["bg"] = base.Get();
        Open();
    }
    void TearDown() override {
        os::testing::ClearDialogs();
        Globals().SetAppWindow(nullptr);
        LayerCommandsTest::TearDown();
    }
    const os::testing::DialogRecord& LastDialog() {
        static const os::testing::DialogRecord none;
        return os::testing::ShownDialogs().empty() ? none : os::testing::ShownDialogs().back();
    }
    // The picture's row is a fixed one: selected through the palette, as a click on its name would.
    void SelectPicture() { palette->SelectRow(palette->FindRowForLayer(layers["bg"]), false, true); }
    std::string Head(const std::string& name, size_t n) { return temp.ReadFile(name).substr(0, n); }
    VoImagePtr ReadBack(const std::string& name) { return LoadImageFile(temp.Internal(name), false, false); }
    // Writes a file whose bytes the tests compare afterwards.
    void Keep(const std::string& name) { temp.WriteFile(name, "kept bytes"); }
};

TEST_F(DocActionsTest, TheVisibleLayersSaveAsJpegOrTiffByTheNamesExtension) {
    os::testing::ScriptFileAnswer({temp.Internal("out.jpg")}, 1);
    Send(file_msg::kSaveVisible);
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(LastDialog().kind, "save");
    EXPECT_EQ(LastDialog().title, "Save Layer As...");
    EXPECT_EQ(LastDialog().initial, temp.Internal("Visible"));
    os::testing::ScriptFileAnswer({temp.Internal("out.tif")}, 1);
    Send(file_msg::kSaveVisible);

    EXPECT_EQ(Head("out.jpg", 3), "\xFF\xD8\xFF");
    const std::string tiff = Head("out.tif", 2);
    EXPECT_TRUE(tiff == "II" || tiff == "MM") << tiff;
    VoImagePtr jpeg = ReadBack("out.jpg"), tif = ReadBack("out.tif");
    ASSERT_TRUE(jpeg && tif);
    ASSERT_EQ(jpeg->GetWidth(), kW);
    ASSERT_EQ(tif->GetWidth(), kW);
    ASSERT_EQ(jpeg->GetHeight(), kH);
    ASSERT_EQ(tif->GetHeight(), kH);
    // The TIFF holds the picture exactly, the JPEG within its loss, away from the colour edge.
    EXPECT_EQ(PixelOf(*tif, 2, 2), PxRgbaBytes(250, 120, 10, 255));
    EXPECT_EQ(PixelOf(*tif, kW - 2, 2), PxRgbaBytes(0, 128, 128, 255));
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{kW - 3, kH - 3}}) {
        const PxRgbaBytes a = PixelOf(*tif, x, y), b = PixelOf(*jpeg, x, y);
        EXPECT_NEAR(a.r, b.r, 12) << x;
        EXPECT_NEAR(a.g, b.g, 12) << x;
        EXPECT_NEAR(a.b, b.b, 12) << x;
    }
}

TEST_F(DocActionsTest, TheBrushSaveOffersOnlyPngAndWritesPng) {
    SetPreference("BLOC", new VoPathPreference(".\\Brushes"));
    os::testing::ScriptFileAnswer({temp.Internal("Brushes\\soft.png")}, 1);
    temp.MakeFolder("Brushes");
    Send(file_msg::kSaveVisibleAsBrush);
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(LastDialog().title, "Save Layer As Brush...");
    EXPECT_EQ(LastDialog().filters, (Names{"Kind PiNG", "*.PNG"}));
    EXPECT_EQ(LastDialog().initial, temp.Internal("Brushes\\Visible"));
    EXPECT_EQ(Head("Brushes/soft.png", 4), "\x89PNG");
}

// The default names of the groups, with and without a brush folder.
TEST_F(DocActionsTest, TheDefaultNamesFollowTheGroup) {
    layers["bg"]->SetColorLabel(PxRgba64(1, 2, 3, 4));
    layers["bg"]->SetNote("Sky");
    palette->RebuildRows();
    SelectPicture();
    VoSmartPtr<VoActionData> colour(new VoColorActionData(PxRgba64(1, 2, 3, 4)));
    VoSmartPtr<VoActionData> keyword(new VoStringActionData("Sky"));
    const struct {
        VoMessage message;
        VoActionData* data;
        std::string initial;
    } cases[] = {
        {file_msg::kSaveColourGroup, colour.Get(), "ColorGroup"},
        {file_msg::kSaveKeywordGroup, keyword.Get(), "KeyWordGroup"},
        {file_msg::kSaveVisible, nullptr, "Visible"},
        {file_msg::kSaveSelectedLayers, nullptr, "SelectedLayer"},
        {file_msg::kSaveColourGroupAsBrush, colour.Get(), "\\ColorGroup"},
        {file_msg::kSaveKeywordGroupAsBrush, keyword.Get(), "\\KeyWordGroup"},
        {file_msg::kSaveVisibleAsBrush, nullptr, "\\Visible"},
        {file_msg::kSaveSelectedAsBrush, nullptr, "\\SelectedLayer"},
    };
    for (const auto& c : cases) {
        os::testing::ClearDialogs();
        os::testing::ScriptDialogCancel();
        Send(c.message, c.data);
        ASSERT_EQ(os::testing::ShownDialogs().size(), 1u) << c.message.id;
        // Without 'BLOC' the brush folder is the base folder itself.
        EXPECT_EQ(LastDialog().initial, temp.Internal() + (c.message.id > 50 ? "" : "\\") + c.initial)
            << c.message.id;
    }
}

TEST_F(DocActionsTest, GroupsWithoutLayersAndForeignPairsShowNoDialog) {
    VoSmartPtr<VoActionData> colour(new VoColorActionData(PxRgba64(9, 9, 9, 9)));
    VoSmartPtr<VoActionData> text(new VoStringActionData("x"));
    Send(file_msg::kSaveSelectedLayers);             // nothing selected
    Send(file_msg::kSaveColourGroup, colour.Get());  // no layer of that colour
    Send(file_msg::kSaveColourGroup, text.Get());    // not a colour
    Send(kFileIdNothingTakes44);
    Send(kFileIdNothingTakes50);
    EXPECT_TRUE(os::testing::ShownDialogs().empty());
}

// The chosen name decides the writer first: without one, or without a picture, a file already there
// keeps its bytes.
TEST_F(DocActionsTest, UnknownEndingsAndLayersWithoutAPictureLeaveAnExistingFileAlone) {
    SelectPicture();
    for (const char* name : {"out.xyz", "OUT.PNG", "ab"}) {
        Keep(name);
        os::testing::ScriptFileAnswer({temp.Internal(name)});
        Send(layers_msg::kSaveSelected);
        EXPECT_EQ(temp.ReadFile(name), "kept bytes") << name;
    }
    EXPECT_EQ(LastDialog().title, "bmp/0");
    EXPECT_EQ(LastDialog().initial, "test1");
    // A plain layer has no picture.
    Add("Empty");
    palette->RebuildRows();
    Select("Empty");
    Keep("empty.png");
    os::testing::ScriptFileAnswer({temp.Internal("empty.png")});
    Send(layers_msg::kSaveSelected);
    EXPECT_EQ(temp.ReadFile("empty.png"), "kept bytes");
}

TEST_F(DocActionsTest, TheSelectedLayersImageIsWrittenInTheFormatOfItsLowerCaseEnding) {
    SelectPicture();
    const struct {
        const char* name;
        std::string head;
    } cases[] = {{"a.png", "\x89PNG"}, {"a.jpg", "\xFF\xD8\xFF"}, {"a.bmp", "BM"}};
    for (const auto& c : cases) {
        os::testing::ScriptFileAnswer({temp.Internal(c.name)});
        Send(layers_msg::kSaveSelected);
        EXPECT_EQ(Head(c.name, c.head.size()), c.head) << c.name;
    }
    os::testing::ScriptFileAnswer({temp.Internal("a.tif")});
    Send(layers_msg::kSaveSelected);
    VoImagePtr tif = ReadBack("a.tif");
    ASSERT_TRUE(tif);
    EXPECT_EQ(PixelOf(*tif, 1, 1), PxRgbaBytes(250, 120, 10, 255));
}

// The disk fills up in the middle of the write: the old file keeps its bytes and one alert names the
// path, for the selected layer's image (LAYE 7) and for the visible layers saved as a picture (FILE 43).
TEST_F(DocActionsTest, ALayerImageSaveOntoAFullDiskKeepsTheOldFileAndSaysSo) {
    SelectPicture();
    const struct {
        VoMessage message;
        const char* name;
    } cases[] = {{layers_msg::kSaveSelected, "full.png"}, {file_msg::kSaveVisible, "full.tif"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Keep(c.name);
        os::testing::ClearMessageBoxes();
        os::testing::RecordMessageBoxes(true);
        os::testing::ScriptFileAnswer({temp.Internal(c.name)}, 1);
        os::testing::FailWritesAfter(40);
        Send(c.message);
        os::testing::FailWritesAfter(-1);
        os::testing::RecordMessageBoxes(false);
        EXPECT_EQ(temp.ReadFile(c.name), "kept bytes");
        ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
        EXPECT_NE(os::testing::ShownMessageBoxes()[0].text.find(c.name), std::string::npos);
    }
}

// --- masks and selections

class MaskActionsTest : public DocActionsTest {
protected:
    // The masks need an active layer.
    void SetUp() override {
        DocActionsTest::SetUp();
        document->Layers()->SetActiveFlag(layers["bg"], true);
    }
    VoImagePtr Picture() const { return ui_test::Solid(kW, kH, ui_test::Rgba(200, 100, 30)); }
    void WriteJpeg(const std::string& name) {
        VoSmartPtr<VoStreamerJpeg> jpeg(new VoStreamerJpeg());
        ASSERT_TRUE(
            WriteObjectFile(*jpeg, Picture().Get(), temp.Internal(name), false, VoEmptyStreamingInfo()));
    }
    void OpenSelection(const std::string& name) {
        os::testing::ScriptFileAnswer({temp.Internal(name)});
        Send(layerdoc_msg::kOpenSelection);
    }
    std::vector<VoMaskLayer*> Masks() const {
        std::vector<VoMaskLayer*> out;
        for (const auto& layer : document->Layers()->SubLayers())
            if (auto* m = dynamic_cast<VoMaskLayer*>(layer.Get())) out.push_back(m);
        return out;
    }
};

TEST_F(MaskActionsTest, ASelectionFromAJpegIsItsGreyLevelAndEachOpenAddsALayer) {
    WriteJpeg("pic.jpg");
    VoImagePtr decoded = ReadBack("pic.jpg");
    ASSERT_TRUE(decoded);
    OpenSelection("pic.jpg");
    OpenSelection("pic.jpg");

    ASSERT_EQ(Masks().size(), 2u);
    EXPECT_EQ(Masks()[0]->GetName(), "Mask");
    VoImage* mask = Masks()[0]->GetSourceImage();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetWidth(), kW);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kW - 1, kH - 1}, std::pair{7, 5}}) {
        const PxRgbaBytes p = PixelOf(*decoded, x, y);
        PxAlphaByte grey;
        mask->GetPixelByte(&grey, x, y);
        EXPECT_EQ(grey.value, (p.r + p.g + p.b) / 3) << x << "," << y;
    }
    // The next dialog starts in the folder of the file chosen last.
    EXPECT_EQ(LastDialog().initial, temp.Internal() + "\\*.*");
    EXPECT_EQ(LastDialog().title, "Open Selection...");
}

TEST_F(MaskActionsTest, APictureWithAlphaIsTakenAsItIsAndADamagedFileAddsNothing) {
    VoImagePtr rgba = ui_test::Solid(kW, kH, PxRgbaBytes(10, 20, 30, 77));
    WritePng("alpha.png", *rgba);
    OpenSelection("alpha.png");
    ASSERT_EQ(Masks().size(), 1u);
    ASSERT_TRUE(Masks()[0]->GetSourceImage());
    EXPECT_EQ(PixelOf(*Masks()[0]->GetSourceImage(), 3, 3), PxRgbaBytes(10, 20, 30, 77));

    const std::string png = temp.ReadFile("alpha.png");
    for (size_t cut : {size_t(8), size_t(33), png.size() / 2, png.size() - 12}) {
        temp.WriteFile("cut.png", png.substr(0, cut));
        OpenSelection("cut.png");
        EXPECT_EQ(Masks().size(), 1u) << cut;
    }
    // The folder was remembered all the same, and the program runs on.
    auto* folder = FindPathPreference(&Globals(), FourCC("ImPa"));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->path, temp.Internal() + "\\");
}

TEST_F(MaskActionsTest, TheLayerMaskOpensAsATransparencyMaskLayer) {
    WritePng("m.png", *Picture());
    os::testing::ScriptFileAnswer({temp.Internal("m.png")});
    Send(layerdoc_msg::kOpenLayerMask);
    VoLayer* top = TopOfRoot();
    EXPECT_EQ(top->ClassName(), "VoTransparencyLayer");
    EXPECT_EQ(top->GetName(), "Transparency Mask");
    ASSERT_TRUE(top->GetSourceImage());
    EXPECT_EQ(LastDialog().title, "Open Layer Mask...");
}

TEST_F(MaskActionsTest, TheMaskInForceIsWrittenAndReadsBackEqual) {
    WritePng("alpha.png", *Picture());
    OpenSelection("alpha.png");
    ASSERT_EQ(Masks().size(), 1u);
    document->Layers()->SetActiveFlag(Masks()[0], true);
    VoImage* mask = document->Layers()->GetMaskImageUpToActive();
    ASSERT_TRUE(mask);
    os::testing::ScriptFileAnswer({temp.Internal("saved.png")}, 1);
    Send(layerdoc_msg::kSaveLayerMask);
    EXPECT_EQ(LastDialog().title, "Save Layer Mask...");
    // The active layer's name is proposed.
    EXPECT_EQ(LastDialog().initial, temp.Internal("Mask"));
    VoImagePtr back = ReadBack("saved.png");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetWidth(), mask->GetWidth());
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kW - 1, kH - 1}}) {
        // The mask's bytes come back as the picture's grey.
        PxAlphaByte want;
        mask->GetPixelByte(&want, x, y);
        const PxRgbaBytes got = PixelOf(*back, x, y);
        EXPECT_EQ(got.r, want.value);
        EXPECT_EQ(got.g, want.value);
        EXPECT_EQ(got.b, want.value);
    }
}

TEST_F(MaskActionsTest, WithoutAMaskInForceNothingIsAsked) {
    Send(layerdoc_msg::kSaveLayerMask);
    Send(layerdoc_msg::kSaveSelection);
    EXPECT_TRUE(os::testing::ShownDialogs().empty());
}

// --- the palette's dialogs and lists

TEST_F(DocActionsTest, TheKeywordDialogListsThePalettesKeywordsAndATickComesBack) {
    temp.WriteFile(
        "Styles/Dialogs/KeyWords.iqu",
        "IQUI \"Automatically streamed interface layout\" Version(1.31)\n"
        "VoModalWin {PaneID(KWDL) Size(200,200) DrawType(0) SubViews {\n"
        " VoKeyWordsView {PaneID(KWLV) Pos(10,10) Size(180,180) DrawType(0) ListType(LDOC) ListID(7)\n"
        "  SubViews { VoCheckbox {PaneID('ROW ') Pos(0,2) Size(16,16) DrawType(0)}\n"
        "   VoCtrl {PaneID(TEXT) Pos(20,2) Size(100,16) DrawType(0)} } }\n"
        "} }\nEND\n");
    VoSmartPtr<VOAppWindow> app(new VOAppWindow());
    Globals().SetAppWindow(app.Get());
    palette->SetKeyWords({{"Sky", true}, {"Sea", false}});
    Send(layerdoc_msg::kOpenKeywords);
    VoSmartPtr<VoView> window = app->GetTopModalWindow();
    ASSERT_TRUE(window);
    auto* list = dynamic_cast<VoKeyWordsView*>(window->FindSubView(FourCC("KWLV")));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->CountRows(), 2u);
    EXPECT_TRUE(list->RowBox(0)->GetValue());
    EXPECT_FALSE(list->RowBox(1)->GetValue());
    EXPECT_EQ(list->RowBox(1)->GetPosition().y, 18);

    // Ticking "Sea" hands the edited list back to the palette.
    list->RowBox(1)->OnMouseUp(CP_Point(2, 2));
    ASSERT_EQ(palette->GetKeyWords().size(), 2u);
    EXPECT_TRUE(palette->GetKeyWords()[1].shown);
    VoKeywordList stored;
    document->GetKeywords(stored);
    EXPECT_EQ(stored, palette->GetKeyWords());
    app->RemoveModalWindow(window.Get());
}

TEST_F(DocActionsTest, AKeywordDialogWithoutTheListViewStillOpens) {
    temp.WriteFile("Styles/Dialogs/KeyWords.iqu",
                   "IQUI \"Automatically streamed interface layout\" Version(1.31)\n"
                   "VoModalWin {PaneID(KWDL) Size(200,200) DrawType(0)}\nEND\n");
    VoSmartPtr<VOAppWindow> app(new VOAppWindow());
    Globals().SetAppWindow(app.Get());
    Send(layerdoc_msg::kOpenKeywords);
    VoSmartPtr<VoView> window = app->GetTopModalWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsShownFlag());
    app->RemoveModalWindow(window.Get());
}

TEST_F(DocActionsTest, SelectAllAndDeselectAllReachEveryRow) {
    Add("E1");
    Add("E2");
    palette->RebuildRows();
    Watch({edit_msg::kSelectionChanged, edit_msg::kDeselected});
    Send(layerdoc_msg::kSelectAll);
    EXPECT_EQ(SelectedLayerNames(), (Names{"bg", "E1", "E2"}));
    Send(layerdoc_msg::kDeselectAll);
    EXPECT_TRUE(palette->GetSelectedRows().empty());
    EXPECT_EQ(PairsSeen(), (Names{"EDIT 18", "EDIT 19"}));
}

// The preferences hold the save folder they were given; the one made for a first save had a second
// reference from its maker, so it outlived the preferences.
TEST_F(DocActionsTest, TheSaveFolderMadeForAFirstSaveIsHeldByThePreferencesAlone) {
    ASSERT_EQ(Globals().FindPreference(FourCC("ImSa")), nullptr);
    EnsureSaveFolderPreference();
    VoStreamable* made = Globals().FindPreference(FourCC("ImSa"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRefCount(), 1u);
    EnsureSaveFolderPreference();
    EXPECT_EQ(Globals().FindPreference(FourCC("ImSa")), made);
    EXPECT_EQ(made->GetRefCount(), 1u);
}

// A document edited on the proxy's working copy (here a quarter of a 96 x 64 picture) takes a selection
// made for the full picture at its own size, and saves the mask in force at the full size.
TEST_F(MaskActionsTest, OnAWorkingCopyASelectionIsReducedAndTheMaskSavedAtFullSize) {
    VoSmartPtr<VoProxy> proxy(new VoProxy());
    proxy->SetReducedDocument(document.Get(), VoPoint(4 * kW, 4 * kH),
                              {ui_test::Solid(4 * kW, 4 * kH, ui_test::Rgba(1, 2, 3))});
    WritePng("big.png", *ui_test::Solid(4 * kW, 4 * kH, PxRgbaBytes(10, 20, 30, 77)));
    OpenSelection("big.png");
    ASSERT_EQ(Masks().size(), 1u);
    ASSERT_TRUE(Masks()[0]->GetSourceImage());
    EXPECT_EQ(Masks()[0]->GetSourceImage()->GetWidth(), kW);
    EXPECT_EQ(Masks()[0]->GetSourceImage()->GetHeight(), kH);
    document->Layers()->SetActiveFlag(Masks()[0], true);
    os::testing::ScriptFileAnswer({temp.Internal("saved.png")}, 1);
    Send(layerdoc_msg::kSaveLayerMask);
    VoImagePtr back = ReadBack("saved.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetWidth(), 4 * kW);
    EXPECT_EQ(back->GetHeight(), 4 * kH);
}

}  // namespace
}  // namespace layercommands_test
