// The View menu and the Layers menu's layer commands in the whole program, headless: each item chosen
// with injected clicks (or its key) changes the document view or the palette as the user means it; the
// palette's opacity slider follows the first selected layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ShellTestSupport.h"
#include "app/dialogs/VoDocumentSizeView.h"
#include "app/docactions/VoKeyWordsView.h"
#include "app/docview/VoDocumentView.h"
#include "app/docview/VoGlobalTransparency.h"
#include "app/files/VoFullResolution.h"
#include "app/layers/VoLayerView.h"
#include "app/menus/VoDocumentsMenu.h"
#include "app/shell/VoShell.h"
#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/DocumentTestSupport.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "effects/special/PaintSelectionStrokes.h"
#include "effects/special/VoSelectionLayer.h"
#include "formats/png/VoPngImageFile.h"
#include "os/DisplayInput.h"
#include "os/Files.h"
#include "os/testing_dialogs.h"
#include "os/testing_files.h"
#include "os/testing_wm.h"
#include "platform/CP_Platform.h"
#include "ui/controls/buttons/VoCheckbox.h"
#include "ui/controls/chips/VoColorChip.h"
#include "ui/controls/colour/VoColorPalette.h"
#include "ui/controls/fields/VoNoWrapEditText.h"
#include "ui/controls/sliders/VoCtrlSlider.h"
#include "ui/menus/VoMenu.h"
#include "ui/menus/VoMenuItem.h"
#include "ui/skins/VoSkin.h"
#include "ui/windows/VOAppWindow.h"

namespace {

using shell_test::Rgb;

class ViewMenuProgramTest : public shell_test::ShellWindowTest {
protected:
    // A 300 x 200 picture, larger than a quarter of the view, with a haze above it.
    void BeforeStartUp() override {
        ASSERT_TRUE(
            shell_test::WritePngFile(temp.Internal("start.png"), *Picture(300, 200, Rgba(90, 90, 90, 255))));
        temp.WriteFile("haze.iqu",
                       "IQUI \"Automatically streamed interface layout\" Version(1.31)\nVoEffectHaze "
                       "{Name(Haze)}\nEND\n");
        app_.SetStartPicture(temp.Native("start.png"));
        app_.AddStartLayerFile(temp.Native("haze.iqu"));
    }
    VoDocumentView* View() const {
        return dynamic_cast<VoDocumentView*>(window_->FindSubView(FourCC("DOCA")));
    }
    void Choose(VoID menu, VoID item) {
        VoMenu* m = Menu(menu);
        ASSERT_TRUE(m);
        ClickView(*m);
        ASSERT_TRUE(m->GetDropDown() && m->GetDropDown()->IsVisible());
        VoView* row = m->GetDropDown()->FindSubView(item);
        ASSERT_TRUE(row) << item;
        ClickView(*row);
        EXPECT_FALSE(m->GetDropDown()->IsVisible());
    }
    void ChooseView(const char (&item)[5]) { Choose(FourCC("MB08"), FourCC(item)); }
    void Keys(std::initializer_list<int> held, int key) {
        for (int k : held)
            Key(k, true);
        Key(key, true);
        Key(key, false);
        for (int k : held)
            Key(k, false);
    }
    float Zoom() const {
        float x = 0, y = 0;
        View()->GetZoom(x, y);
        return x;
    }
    std::vector<VoLayer*> Layers() const {
        std::vector<VoLayer*> layers;
        VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
        if (document && document->Layers())
            for (const auto& layer : document->Layers()->SubLayers())
                layers.push_back(layer.Get());
        return layers;
    }
    // A click on the layer's row selects it alone (and takes the keys from the panel's text field).
    void ClickRow(VoLayer* layer) {
        VoLayerViewItemPtr row = VoLayerView::GetRegistered()->FindRowForLayer(layer);
        ASSERT_TRUE(row);
        ClickView(*row);
        ASSERT_TRUE(layer->IsSelected());
    }
    std::string ShortcutOf(const char (&menu)[5], const char (&item)[5]) const {
        auto* row = dynamic_cast<VoMenuItem*>(Menu(FourCC(menu))->GetDropDown()->FindSubView(FourCC(item)));
        return row ? row->GetShortcutText() : "(none)";
    }

    os::testing::TempFolder temp;
};

TEST_F(ViewMenuProgramTest, TheZoomItemsAndTheirKeys) {
    ASSERT_TRUE(View() && View()->GetDocument());
    EXPECT_EQ(ShortcutOf("MB08", "MV01"), "Ctrl+0");
    EXPECT_EQ(ShortcutOf("MB08", "MV02"), "Ctrl+1");
    EXPECT_EQ(ShortcutOf("MB08", "MV03"), "Ctrl+=");
    EXPECT_EQ(ShortcutOf("MB08", "MV04"), "Ctrl+-");
    ChooseView("MV02");
    EXPECT_FLOAT_EQ(Zoom(), 1.0f);
    ChooseView("MV03");
    EXPECT_FLOAT_EQ(Zoom(), 2.0f);
    ChooseView("MV04");
    ChooseView("MV04");
    EXPECT_NEAR(Zoom(), 2.0f / 3.0f, 1e-5);
    // Ctrl++ as a keyboard gives it: the = key with Shift, or the keypad's plus.
    Keys({os::VK_CONTROL, os::VK_SHIFT}, os::VK_OEM_PLUS);
    EXPECT_FLOAT_EQ(Zoom(), 1.0f);
    Keys({os::VK_CONTROL}, os::VK_ADD);
    EXPECT_FLOAT_EQ(Zoom(), 2.0f);
    Keys({os::VK_CONTROL}, os::VK_SUBTRACT);
    EXPECT_FLOAT_EQ(Zoom(), 1.0f);
    // Fit: the 300 x 200 picture fills the view's narrower side.
    ChooseView("MV01");
    const VoRect frame = View()->GetFrame();
    const float width = float(frame.right - frame.left + 1), height = float(frame.bottom - frame.top + 1);
    EXPECT_NEAR(Zoom(), std::min(width / 300.0f, height / 200.0f), 0.02f);
    Keys({os::VK_CONTROL}, '1');
    EXPECT_FLOAT_EQ(Zoom(), 1.0f);
    // A guide (and the rulers) follow a zoom set outright as they follow a step: fitted, the guide added
    // at 100 % leaves its view row.
    View()->AddHorzGuide(150);
    ChooseView("MV01");
    ASSERT_EQ(View()->HorzGuidesView().size(), 1u);
    EXPECT_NE(View()->HorzGuidesView()[0], 150);
}

TEST_F(ViewMenuProgramTest, TheWindowMenuListsTheOpenDocumentsAndShowsTheChosenOne) {
    ASSERT_TRUE(View() && View()->GetDocument());
    auto* menu = dynamic_cast<VoDocumentsMenu*>(Menu(FourCC("MB03")));
    ASSERT_TRUE(menu);
    VoSmartPtr<VoDocument> second(new VoDocument());
    second->SetName("second");
    second->SetPixelSize(VoPoint(40, 30));
    View()->AddDocument(second);
    ASSERT_EQ(View()->GetDocument(), second.Get());
    // Opening the menu lists both, in opening order, below the menu's own three items.
    auto open = [&] {
        ClickView(*menu);
        EXPECT_TRUE(menu->GetDropDown()->IsVisible());
        std::vector<std::string> names;
        for (const VoSmartPtr<VoView>& row : menu->Rows())
            names.push_back(dynamic_cast<VoMenuItem&>(*row).GetText());
        return names;
    };
    struct Step {
        size_t row;
        const char* shown;
        float zoomBefore, zoomAfter;  // another document comes at 100 %; the shown one keeps its zoom
    };
    const Step steps[] = {{0, "start", 2.0f, 1.0f}, {0, "start", 2.0f, 2.0f}, {1, "second", 2.0f, 1.0f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        View()->SetZoom(step.zoomBefore, step.zoomBefore);
        const std::vector<std::string> names = open();
        ASSERT_EQ(names, (std::vector<std::string>{"start", "second"}));
        const VoRect column = menu->GetDropDown()->SubViews().front()->GetFrame();
        const VoRect last = menu->Rows().back()->GetFrame();
        // Own items 4..64, the separator's 9, two rows of 20, the inset of 4: 4 + 60 + 9 + 40 + 4.
        EXPECT_EQ(column.bottom - column.top + 1, 117);
        EXPECT_EQ(last.top - column.top, 93);
        ClickView(*menu->Rows()[step.row]);
        EXPECT_FALSE(menu->GetDropDown()->IsVisible());
        ASSERT_TRUE(View()->GetDocument());
        EXPECT_EQ(View()->GetDocument()->NameRef(), step.shown);
        EXPECT_FLOAT_EQ(Zoom(), step.zoomAfter);
    }
    // A closed document leaves the list.
    View()->CloseShownDocument();
    EXPECT_EQ(open(), (std::vector<std::string>{"start"}));
}

// Window > Document Info shows the shown document: the 300 x 200 start picture at 72 pixels per inch
// (4.17 x 2.78 inches), its picture and the haze at the top, 300 * 200 * 4 bytes = 234.4 KB.
TEST_F(ViewMenuProgramTest, DocumentInfoShowsTheShownDocument) {
    Choose(FourCC("MB03"), FourCC("MI14"));
    ASSERT_EQ(window_->ModalWindows().size(), 1u);
    VoView* dialog = window_->ModalWindows().front().Get();
    struct Row {
        VoID id;
        const char* text;
    };
    const Row rows[] = {{FourCC("INAM"), "start"},       {FourCC("IFIL"), "start.png"},
                        {FourCC("IPIX"), "300 x 200"},   {FourCC("IRES"), "72"},
                        {FourCC("IPRT"), "4.17 x 2.78"}, {FourCC("ILAY"), "2"},
                        {FourCC("IMEM"), "234.4 KB"}};
    for (const Row& row : rows) {
        auto* label = dynamic_cast<VoCtrl*>(dialog->FindSubView(row.id));
        ASSERT_TRUE(label) << row.text;
        EXPECT_EQ(label->GetText(), row.text);
    }
    ClickView(*dialog->FindSubView(FourCC("DLOK")));
    EXPECT_TRUE(window_->ModalWindows().empty());
}

// File > Save As Layer... offers the Layers menu's layer saves; a choice closes the dialog and asks for
// the file (answered with a cancel here).
TEST_F(ViewMenuProgramTest, SaveAsLayerOffersTheLayerSavesAndClosesOnAChoice) {
    for (VoID choice : {FourCC("SL01"), FourCC("SL02"), FourCC("SL03")}) {
        SCOPED_TRACE(choice);
        Choose(FourCC("MB01"), FourCC("MI04"));
        ASSERT_EQ(window_->ModalWindows().size(), 1u);
        VoView* dialog = window_->ModalWindows().front().Get();
        ASSERT_EQ(dialog->GetID(), FourCC("DL01"));
        VoView* button = dialog->FindSubView(choice);
        ASSERT_TRUE(button);
        os::testing::ScriptFileAnswer({});
        ClickView(*button);
        for (const auto& open : window_->ModalWindows())
            EXPECT_NE(open->GetID(), FourCC("DL01"));
    }
}

TEST_F(ViewMenuProgramTest, TheBorderChoicesSwitchTheThreeFlagsTogether) {
    VoDocumentView* view = View();
    ASSERT_TRUE(view);
    ChooseView("MV09");
    EXPECT_TRUE(view->GetShowBevelBorder());
    EXPECT_FALSE(view->GetShowLineBorder());
    EXPECT_FALSE(view->GetHideDocBorder());
    ChooseView("MV08");
    EXPECT_FALSE(view->GetShowBevelBorder());
    EXPECT_TRUE(view->GetShowLineBorder());
    ChooseView("MV07");
    EXPECT_TRUE(view->GetHideDocBorder());
    // Its key chooses the line border, the bevel switched off and the border shown again.
    ChooseView("MV09");
    ChooseView("MV07");
    Keys({os::VK_CONTROL, os::VK_SHIFT}, 'L');
    EXPECT_FALSE(view->GetHideDocBorder());
    EXPECT_FALSE(view->GetShowBevelBorder());
    EXPECT_TRUE(view->GetShowLineBorder());
    EXPECT_EQ(ShortcutOf("MB08", "MV08"), "Ctrl+Shift+L");
    // The colour item opens the colour palette; nothing is chosen by opening it.
    const PxRgba64 before = view->GetDocLineColor();
    ChooseView("MV10");
    EXPECT_EQ(view->GetDocLineColor().r, before.r);
}

// The backdrop in the user colour (red 204 until one is chosen), then Backdrop Colour... opens the colour
// palette on the mask colour's pair; the chosen colour becomes the backdrop's.
TEST_F(ViewMenuProgramTest, TheColourBackdropAndItsColour) {
    VoGlobalTransparency* settings = VoGlobalTransparency::Find();
    ASSERT_TRUE(settings);
    ChooseView("MV27");
    EXPECT_EQ(settings->backMode, 'K');
    EXPECT_EQ(settings->maskColor.r, 204);
    EXPECT_EQ(settings->maskColor.g, 0);
    const size_t before = window_->ModalWindows().size();
    ChooseView("MV28");
    ASSERT_EQ(window_->ModalWindows().size(), before + 1);
    auto* palette = dynamic_cast<VoColorPalette*>(window_->ModalWindows().back().Get());
    ASSERT_TRUE(palette);
    // The palette answers on the mask colour's pair: 0x1234 >> 8 = 18, 0xABCD >> 8 = 171.
    // Its opacity left at 0 still gives an opaque backdrop.
    VoSmartPtr<VoColorActionData> chosen(new VoColorActionData(PxRgba64(0x1234, 0xABCD, 0x00FF, 0)));
    VoActionHandler::Get().SendAction(VoFilePair(palette->GetTargetType(), palette->GetTargetID()),
                                      chosen.Get());
    EXPECT_EQ(settings->maskColor.r, 18);
    EXPECT_EQ(settings->maskColor.g, 171);
    EXPECT_EQ(settings->maskColor.b, 0);
    EXPECT_EQ(settings->maskColor.a, 255);
    EXPECT_EQ(settings->backMode, 'K');
}

TEST_F(ViewMenuProgramTest, TheGuideItems) {
    VoDocumentView* view = View();
    ASSERT_TRUE(view);
    ChooseView("MV02");
    view->AddHorzGuide(150);
    view->AddVertGuide(40);
    ChooseView("MV16");
    EXPECT_EQ(view->GetRulerZeroType(), 1u);
    ChooseView("MV15");
    EXPECT_EQ(view->GetRulerZeroType(), 0u);
    ChooseView("MV12");
    EXPECT_TRUE(view->HorzGuidesView().empty());
    EXPECT_EQ(view->VertGuidesView().size(), 1u);
    ChooseView("MV13");
    EXPECT_TRUE(view->VertGuidesView().empty());
    ChooseView("MV11");
    EXPECT_TRUE(view->GetSnapGrid());
}

TEST_F(ViewMenuProgramTest, LayerCommandsFromTheMenusTheKeysAndThePalette) {
    ASSERT_EQ(Layers().size(), 2u);
    VoLayer* haze = Layers()[1];
    ClickRow(haze);
    // Ctrl+J duplicates the selected haze; the copy comes above it, selected.
    EXPECT_EQ(ShortcutOf("MB06", "ML29"), "Ctrl+J");
    Keys({os::VK_CONTROL}, 'J');
    ASSERT_EQ(Layers().size(), 3u);
    EXPECT_EQ(Layers()[1], haze);
    EXPECT_EQ(Layers()[2]->ClassName(), "VoEffectHaze");
    EXPECT_TRUE(Layers()[2]->IsSelected());
    // Shift+Delete (Layers > Delete Layers in Groups Too) removes the selected copy, as the palette's
    // Duplicate button brings it back.
    EXPECT_EQ(ShortcutOf("MB06", "ML35"), "Shift+Delete");
    Key(os::VK_SHIFT, true);
    os::input::Key(os::VK_DELETE, true, true);  // the extended key, as the keyboard sends it
    os::input::Key(os::VK_DELETE, false, true);
    Key(os::VK_SHIFT, false);
    ASSERT_EQ(Layers().size(), 2u);
    ClickRow(haze);
    Keys({os::VK_CONTROL}, 'J');
    ASSERT_EQ(Layers().size(), 3u);
    // The palette's Duplicate button does it again.
    VoView* button = window_->FindSubView(FourCC("LYDU"));
    ASSERT_TRUE(button);
    ClickView(*button);
    EXPECT_EQ(Layers().size(), 4u);
    // Layers > New Layer adds an empty picture layer; Add Selection Layer a selection layer.
    Choose(FourCC("MB06"), FourCC("ML28"));
    EXPECT_EQ(Layers().size(), 5u);
    Choose(FourCC("MB06"), FourCC("ML30"));
    ASSERT_EQ(Layers().size(), 6u);
    const auto layers = Layers();
    EXPECT_TRUE(std::any_of(layers.begin(), layers.end(),
                            [](VoLayer* l) { return l->ClassName() == "VoSelectionLayer"; }));
    // Sorting by name and back to the document's order; the tree keeps its order.
    auto* palette = VoLayerView::GetRegistered();
    ASSERT_TRUE(palette);
    ChooseView("MV22");
    EXPECT_EQ(palette->GetSortOrder(), 3);
    ChooseView("MV20");
    EXPECT_EQ(palette->GetSortOrder(), 1);
    ChooseView("MV24");
    EXPECT_TRUE(palette->ShowsPreviews());
}

TEST_F(ViewMenuProgramTest, TheOpacitySliderFollowsTheFirstSelectedLayer) {
    auto* slider = dynamic_cast<VoCtrlSlider*>(window_->FindSubView(FourCC("LYOP")));
    ASSERT_TRUE(slider);
    ASSERT_EQ(Layers().size(), 2u);
    VoLayer* haze = Layers()[1];
    ClickRow(haze);
    // Dragged to the track's left end, the haze goes transparent.
    const VoRect track = slider->GetRootFrame();
    Drag(track.right - 4, (track.top + track.bottom) / 2, track.left - 20, (track.top + track.bottom) / 2);
    EXPECT_NEAR(haze->GetOpacity(), 0.0f, 0.01f);
    // A duplicate keeps the opacity and the slider shows it; a new layer at full opacity moves it back.
    Keys({os::VK_CONTROL}, 'J');
    EXPECT_NEAR(slider->GetValue(), 0.0f, 0.5f);
    haze->SetOpacity(0.4f);
    Choose(FourCC("MB06"), FourCC("ML18"));  // Deselect All: no row, full opacity
    EXPECT_NEAR(slider->GetValue(), 100.0f, 0.5f);
    ClickRow(haze);
    EXPECT_NEAR(slider->GetValue(), 40.0f, 0.5f);
    Choose(FourCC("MB06"), FourCC("ML17"));  // Select All: the first selected row is the picture's
    EXPECT_NEAR(slider->GetValue(), 100.0f, 0.5f);
}

// The colour groups dialog lists the rows' labels; a click chooses a row and its buttons act on that
// colour's layers: Select Layers selects them alone, Remove Layers takes them out.
TEST_F(ViewMenuProgramTest, TheColourGroupButtonsActOnTheChosenRowsColour) {
    VoLayerView* palette = VoLayerView::GetRegistered();
    VoLayer* haze = Layers()[1];
    ClickRow(haze);
    Keys({os::VK_CONTROL}, 'J');
    ASSERT_EQ(Layers().size(), 3u);
    VoLayer* copy = Layers()[2];
    const PxRgba64 red(60000, 0, 0, 0), blue(0, 0, 60000, 0);  // the colour palette gives labels no alpha
    palette->FindRowForLayer(haze)->SetColorLabel(red, true);
    palette->FindRowForLayer(copy)->SetColorLabel(blue, true);
    Choose(FourCC("MB06"), FourCC("ML16"));
    ASSERT_EQ(window_->ModalWindows().size(), 1u);
    VoView* dialog = window_->ModalWindows().front().Get();
    auto* list = dynamic_cast<VoShowColorGroupView*>(dialog->FindSubView(FourCC("CGLV")));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->CountRows(), 2u);
    // The rows from the bottom layer up: red, then blue, each with its swatch.
    std::vector<PxRgba64> swatches;
    for (const auto& child : list->SubViews())
        if (auto* chip = dynamic_cast<VoColorChip*>(child.Get()); chip && child->GetID() == FourCC("KROW"))
            swatches.push_back(chip->GetColor());
    ASSERT_EQ(swatches.size(), 2u);
    EXPECT_EQ(swatches[0].r, 60000);
    EXPECT_EQ(swatches[1].b, 60000);
    // The blue row chosen by a click beside its swatch; Select Layers selects the copy alone.
    const VoRect second = list->RowBox(1)->GetRootFrame();
    Click(second.left + 120, (second.top + second.bottom) / 2);
    size_t chosen = 9;
    ASSERT_TRUE(list->GetChosenRow(chosen));
    EXPECT_EQ(chosen, 1u);
    ClickView(*dialog->FindSubView(FourCC("GRB1")));
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_FALSE(haze->IsSelected());
    // Remove Layers takes the blue layer out; the list then shows the red group alone.
    ClickView(*dialog->FindSubView(FourCC("GRB3")));
    ASSERT_EQ(Layers().size(), 2u);
    EXPECT_EQ(Layers()[1], haze);
}

// The keyword dialog edits the keyword list: Add takes the field's text, Tag Selected Layers gives the
// selected layers the chosen keyword, a tick hides them, Show All shows every keyword again and Remove
// Keyword leaves the keyword out, which clears it from its layers.
TEST_F(ViewMenuProgramTest, TheKeywordDialogAddsTagsShowsAndRemovesKeywords) {
    VoLayerView* palette = VoLayerView::GetRegistered();
    VoLayer* haze = Layers()[1];
    ClickRow(haze);
    Choose(FourCC("MB06"), FourCC("ML15"));
    ASSERT_EQ(window_->ModalWindows().size(), 1u);
    VoView* dialog = window_->ModalWindows().front().Get();
    auto* list = dynamic_cast<VoKeyWordsView*>(dialog->FindSubView(FourCC("KWLV")));
    auto* field = dynamic_cast<VoNoWrapEditText*>(dialog->FindSubView(FourCC("NEWK")));
    ASSERT_TRUE(list && field);
    auto labels = [&] {
        std::vector<std::string> texts;
        for (const auto& child : list->SubViews())
            if (auto* c = dynamic_cast<VoCtrl*>(child.Get());
                c && child->GetID() == FourCC("KROW") && !dynamic_cast<VoCheckbox*>(c))
                texts.push_back(c->GetText());
        return texts;
    };
    for (const char* word : {"sky", "water", "sky", ""}) {  // a listed or empty text adds nothing
        field->SetText(word);
        ClickView(*dialog->FindSubView(FourCC("KWAD")));
    }
    EXPECT_EQ(labels(), (std::vector<std::string>{"sky", "water"}));
    ASSERT_EQ(palette->GetKeyWords().size(), 2u);
    EXPECT_EQ(palette->GetKeyWords()[1].text, "water");
    EXPECT_TRUE(field->GetText().empty());

    // The first row is chosen: the selected haze takes "sky".
    ClickView(*dialog->FindSubView(FourCC("GRB6")));
    EXPECT_EQ(haze->NoteRef(), "sky");
    // Its tick off hides the haze's row; Show All brings it back.
    ClickView(*list->RowBox(0));
    EXPECT_FALSE(palette->GetKeyWords()[0].shown);
    EXPECT_EQ(palette->FindRowForLayer(haze), nullptr);
    ClickView(*dialog->FindSubView(FourCC("GRB8")));
    EXPECT_TRUE(palette->GetKeyWords()[0].shown);
    EXPECT_TRUE(list->RowBox(0)->GetValue());
    EXPECT_NE(palette->FindRowForLayer(haze), nullptr);
    // Remove Keyword: "sky" leaves the list and the haze.
    ClickView(*dialog->FindSubView(FourCC("GRB7")));
    EXPECT_EQ(labels(), (std::vector<std::string>{"water"}));
    EXPECT_EQ(haze->NoteRef(), "");
}

// Layers > Add Selection Layer brings the selection layer's bar: its lasso, dragged over the picture,
// records a lasso outline; its ellipse a lasso outline of the ellipse; its Invert button an inversion.
TEST_F(ViewMenuProgramTest, TheSelectionLayersBarDrawsTheSelection) {
    Choose(FourCC("MB06"), FourCC("ML30"));
    VoSelectionLayer* selection = nullptr;
    for (VoLayer* layer : Layers())
        if (auto* s = dynamic_cast<VoSelectionLayer*>(layer)) selection = s;
    ASSERT_TRUE(selection);
    VoSmartPtr<VoView> bar = window_->FindFloatingWindow(FourCC("SETB"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->IsVisible());
    const VoRect doc = View()->GetRootFrame();
    const int x = (doc.left + doc.right) / 2, y = (doc.top + doc.bottom) / 2;
    const struct {
        const char* tool;
        int32_t kind;
    } cases[] = {{"SELA", kSelectionLasso}, {"SESE", kSelectionLasso}, {"SESR", kSelectionRectangle}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        VoView* tool = bar->FindSubView((VoID(uint8_t(c.tool[0])) << 24) | (VoID(uint8_t(c.tool[1])) << 16) |
                                        (VoID(uint8_t(c.tool[2])) << 8) | uint8_t(c.tool[3]));
        ASSERT_TRUE(tool);
        ClickView(*tool);  // the bar floats within the main window
        const size_t before = selection->Strokes().size();
        Drag(x - 40, y - 30, x + 40, y + 30, 8);
        ASSERT_EQ(selection->Strokes().size(), before + 1);
        EXPECT_EQ(selection->Strokes().back().ID.Get(), c.kind);
    }
    VoView* invert = bar->FindSubView(FourCC("SEIV"));
    ASSERT_TRUE(invert);
    ClickView(*invert);
    EXPECT_EQ(selection->Strokes().back().ID.Get(), kSelectionInvert);
}

// The drag icons, as the shipped skin draws them: each kind's tile, and nothing for what has none.
TEST_F(ViewMenuProgramTest, TheDragIconOfEachKindComesFromTheSkin) {
    ASSERT_TRUE(View());
    auto* skin = dynamic_cast<VoSkin*>(VoGlobals::Get()->GetSkinRegistry());
    ASSERT_TRUE(skin);
    VoImageLayer imageLayer;
    VoEffectLayer effectLayer;
    VoLayer group;
    VoImagePtr picture = Picture(4, 3, Rgba(1, 2, 3, 255));
    struct Case {
        const char* what;
        VoStreamable* object;
        VoID tile;  // 0: no icon
        int x, y;   // a pixel of the tile
        Rgb colour;
    };
    // The frame of the image layer's card, the effect card's blue rim, the picture's hill.
    const Case cases[] = {
        {"image layer", &imageLayer, FourCC("CIIL"), 2, 15, {214, 217, 222}},
        {"effect layer", &effectLayer, FourCC("CIEL"), 2, 15, {86, 148, 214}},
        {"picture", picture.Get(), FourCC("CIII"), 2, 27, {74, 128, 82}},
        {"group", &group, 0, 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        VoSmartPtr<CP_M_ReferenceCounted> stream;
        stream = VoDocumentView::MakeDragStream(*c.object);
        VoSmartPtr<VoImage> icon = View()->GetDragIcon(stream);
        if (!c.tile) {
            EXPECT_FALSE(icon) << c.what;
            continue;
        }
        ASSERT_TRUE(icon) << c.what;
        EXPECT_EQ(icon.Get(), skin->Find(c.tile)->GetImage().Get()) << c.what;
        ASSERT_EQ(icon->GetWidth(), 32) << c.what;
        PxRgbaBytes px;
        icon->GetPixelRgbaBytes(&px, c.x, c.y);
        EXPECT_EQ((Rgb{px.r, px.g, px.b}), c.colour) << c.what;
        EXPECT_EQ(px.a, 255) << c.what;
        icon->GetPixelRgbaBytes(&px, 0, 0);
        EXPECT_EQ(px.a, 0) << c.what;  // the corners stay clear
    }
}

TEST_F(ViewMenuProgramTest, ADragStreamThatIsNoLayerOrPictureGivesNoIcon) {
    ASSERT_TRUE(View());
    auto bytes = [](const std::string& text) {
        VoSmartPtr<VoMemoryStream> stream(new VoMemoryStream());
        stream->Open();
        stream->WriteRaw(text.data(), static_cast<uint32_t>(text.size()));
        stream->Close();
        VoSmartPtr<CP_M_ReferenceCounted> held;
        held = stream;
        return held;
    };
    const std::string head = "IQUI \"Automatically streamed interface layout\" Version(1.31)\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"garbage", "\x01\x02 not a stream at all {{{"},
        {"a view, not built", head + "VoDocumentView {PaneID(DOCA)}\nEND\n"},
        {"an unknown class", head + "VoNoSuchLayer {Name(x)}\nEND\n"},
        {"cut short", head + "VoImageLayer {Name(x"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(View()->GetDragIcon(bytes(c.text))) << c.what;
    // A payload that is no memory stream, and none at all.
    VoSmartPtr<CP_M_ReferenceCounted> layer(new VoImageLayer());
    EXPECT_FALSE(View()->GetDragIcon(layer));
    EXPECT_FALSE(View()->GetDragIcon(nullptr));
}

// A layer's row dragged in the palette: past the palette's 3-pixel threshold the window carries the
// drag with the effect layer's icon held by its middle under the pointer, drawn at half opacity; the
// release still drops the row where the palette says.
TEST_F(ViewMenuProgramTest, DraggingALayerRowShowsItsIconUnderThePointer) {
    std::vector<VoLayer*> layers = Layers();
    ASSERT_EQ(layers.size(), 2u);
    VoLayer* haze = layers[1];
    ClickRow(haze);
    VoLayerView* palette = VoLayerView::GetRegistered();
    const VoRect row = palette->FindRowForLayer(haze)->GetRootFrame();
    const int x = (row.left + row.right) / 2, y = (row.top + row.bottom) / 2;
    // The icon's pixel (26, 8) is the effect card's plain ground (58, 62, 70); held by (16, 16), it
    // lies 10 right of and 8 above the pointer.
    const int px = x, py = y + 40;
    const Rgb ground = At(px + 10, py - 8);
    os::testing::AdvanceTickCount(1000);
    Move(x, y);
    Press(x, y, true);
    Move(x, y + 2);
    EXPECT_FALSE(window_->IsDragging());  // within the threshold the palette keeps it
    Move(x, y + 6);
    EXPECT_TRUE(window_->IsDragging());
    EXPECT_TRUE(palette->IsWindowDragging());
    Move(px, py);
    const Rgb shown = At(px + 10, py - 8);
    EXPECT_NEAR(shown.r, (58 + ground.r) / 2.0, 1.0) << ground;
    EXPECT_NEAR(shown.g, (62 + ground.g) / 2.0, 1.0) << ground;
    EXPECT_NEAR(shown.b, (70 + ground.b) / 2.0, 1.0) << ground;
    // Back over the haze's own row (the picture's fixed row takes no drop) the palette's insertion line
    // is drawn over the window's image, black, along the row's lower edge.
    Move(x, y - 3);
    const CP_Point insertion = palette->GetInsertionPoint();
    const VoRect frame = palette->GetRootFrame();
    EXPECT_EQ(insertion.v, row.bottom - frame.top + 1);
    EXPECT_EQ(At(frame.left + 4, frame.top + insertion.v), (Rgb{0, 0, 0}));
    Move(px, py);
    Press(px, py, false);
    EXPECT_FALSE(window_->IsDragging());
    EXPECT_FALSE(palette->IsWindowDragging());
    EXPECT_EQ(At(px + 10, py - 8), ground);  // the icon goes with the release
}

// The size dialogs as a user fills them: the dialog opens on the shown document's sizes, the fields are
// typed over, OK does what the dialog is for and closes it.
class SizeDialogsTest : public ViewMenuProgramTest {
protected:
    VoView* Open(VoID menu, VoID item, VoID id) {
        Choose(menu, item);
        if (window_->ModalWindows().size() != 1u) return nullptr;
        VoView* dialog = window_->ModalWindows().front().Get();
        return dialog->GetID() == id ? dialog : nullptr;
    }
    static VoNoWrapEditText* Field(VoView& dialog, VoID id) {
        return dynamic_cast<VoNoWrapEditText*>(dialog.FindSubView(id));
    }
    void Fill(VoView& dialog, const char* width, const char* height, const char* resolution) {
        for (VoID id :
             {VoDocumentSizeView::kWidth, VoDocumentSizeView::kHeight, VoDocumentSizeView::kResolution})
            ASSERT_TRUE(Field(dialog, id)) << id;
        Field(dialog, VoDocumentSizeView::kWidth)->SetText(width);
        Field(dialog, VoDocumentSizeView::kHeight)->SetText(height);
        Field(dialog, VoDocumentSizeView::kResolution)->SetText(resolution);
    }
    static PxRgbaBytes BasePixel(VoDocument& d, int x, int y) {
        PxRgbaBytes px;
        d.Layers()->SubLayers().front()->SourceImageRef()->GetPixelRgbaBytes(&px, x, y);
        return px;
    }
    static VoDPoint2d HazeResolution(VoDocument& d) {
        VoDPoint2d r;
        for (const VoLayerPtr& layer : d.Layers()->SubLayers())
            if (auto* effect = dynamic_cast<VoEffectLayer*>(layer.Get())) effect->GetResolution(r);
        return r;
    }
};

TEST_F(SizeDialogsTest, NewDocumentMakesAPictureOfTheTypedSize) {
    VoView* dialog = Open(FourCC("MB01"), FourCC("MI01"), FourCC("DL02"));
    ASSERT_TRUE(dialog);
    // It starts from the shown picture's sizes.
    EXPECT_EQ(Field(*dialog, VoDocumentSizeView::kWidth)->GetText(), "300");
    EXPECT_EQ(Field(*dialog, VoDocumentSizeView::kHeight)->GetText(), "200");
    EXPECT_EQ(Field(*dialog, VoDocumentSizeView::kResolution)->GetText(), "72");
    Fill(*dialog, "320", "240", "150");
    ClickView(*dialog->FindSubView(FourCC("DLOK")));
    EXPECT_TRUE(window_->ModalWindows().empty());
    VoDocument* made = View()->GetDocument();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->NameRef(), "Untitled");
    EXPECT_EQ(made->GetPixelSize(), VoPoint(320, 240));
    EXPECT_FLOAT_EQ(made->GetResolution(), 150.0f);
    ASSERT_EQ(made->Layers()->SubLayers().size(), 1u);
    const PxRgbaBytes white = BasePixel(*made, 319, 239);
    EXPECT_EQ((Rgb{white.r, white.g, white.b}), (Rgb{255, 255, 255}));
    EXPECT_EQ(white.a, 255);
    // Again with the clear ground ticked.
    dialog = Open(FourCC("MB01"), FourCC("MI01"), FourCC("DL02"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Field(*dialog, VoDocumentSizeView::kWidth)->GetText(), "320");
    ClickView(*dialog->FindSubView(VoDocumentSizeView::kClear));
    ClickView(*dialog->FindSubView(FourCC("DLOK")));
    ASSERT_TRUE(View()->GetDocument() && View()->GetDocument() != made);
    EXPECT_EQ(BasePixel(*View()->GetDocument(), 0, 0).a, 0);
}

TEST_F(SizeDialogsTest, ValuesThatDoNotReadKeepTheDialogOpenWithItsErrorLine) {
    VoView* dialog = Open(FourCC("MB01"), FourCC("MI01"), FourCC("DL02"));
    ASSERT_TRUE(dialog);
    VoDocument* shown = View()->GetDocument();
    const struct {
        const char *width, *height, *resolution;
    } cases[] = {{"0", "200", "72"},      {"30001", "200", "72"},  {"12.5", "200", "72"},
                 {"abc", "200", "72"},    {"", "200", "72"},       {"300", "-4", "72"},
                 {"300", "200", "0"},     {"300", "200", "10001"}, {"300", "200", "7x"},
                 {"20000", "20000", "72"}};  // the last: more pixels than a picture holds
    for (const auto& c : cases) {
        Fill(*dialog, c.width, c.height, c.resolution);
        ClickView(*dialog->FindSubView(FourCC("DLOK")));
        EXPECT_EQ(window_->ModalWindows().size(), 1u) << c.width << " " << c.height << " " << c.resolution;
        EXPECT_TRUE(dialog->FindSubView(VoDocumentSizeView::kError)->IsVisible()) << c.width;
        EXPECT_EQ(View()->GetDocument(), shown);
    }
    // Cancel closes it, making nothing.
    ClickView(*dialog->FindSubView(FourCC("DLCA")));
    EXPECT_TRUE(window_->ModalWindows().empty());
    EXPECT_EQ(View()->GetDocument(), shown);
}

TEST_F(SizeDialogsTest, DocumentSizeResamplesThePictureAndTheEffectsFollow) {
    VoDocument* d = View()->GetDocument();
    ASSERT_TRUE(d);
    VoView* dialog = Open(FourCC("MB02"), FourCC("MI12"), FourCC("DL04"));
    ASSERT_TRUE(dialog);
    Fill(*dialog, "150", "100", "144");
    ClickView(*dialog->FindSubView(FourCC("DLOK")));
    EXPECT_TRUE(window_->ModalWindows().empty());
    ASSERT_EQ(View()->GetDocument(), d);
    EXPECT_EQ(d->GetPixelSize(), VoPoint(150, 100));
    EXPECT_FLOAT_EQ(d->GetResolution(), 144.0f);
    const VoImage* base = d->Layers()->SubLayers().front()->SourceImageRef().Get();
    ASSERT_TRUE(base);
    EXPECT_EQ(base->GetWidth(), 150);
    EXPECT_EQ(base->GetHeight(), 100);
    // A flat grey stays that grey when resampled.
    const PxRgbaBytes px = BasePixel(*d, 75, 50);
    EXPECT_EQ((Rgb{px.r, px.g, px.b}), (Rgb{90, 90, 90}));
    const VoDPoint2d haze = HazeResolution(*d);
    EXPECT_DOUBLE_EQ(haze.x, 150.0);
    EXPECT_DOUBLE_EQ(haze.y, 100.0);
    // The history starts at the new size: Ctrl+Z brings no layer of the old size back.
    EXPECT_EQ(VoLayerView::GetRegistered()->UndoRef().UndoStack().size(), 1u);
    Keys({os::VK_CONTROL}, 'Z');
    EXPECT_EQ(d->Layers()->SubLayers().front()->SourceImageRef()->GetWidth(), 150);
}

// A document shown as a reduced working copy whose full picture cannot be had (no image proxy holds
// it) keeps its size, and the dialog says why rather than blaming the values.
TEST_F(SizeDialogsTest, AReducedCopyKeepsItsSizeAndTheDialogSaysWhy) {
    VoDocument* d = View()->GetDocument();
    ASSERT_TRUE(d);
    d->SetPictureScale(0.5f);
    for (VoID item : {FourCC("MI12"), FourCC("MI13")}) {
        VoView* dialog = Open(FourCC("MB02"), item, item == FourCC("MI12") ? FourCC("DL04") : FourCC("DL05"));
        ASSERT_TRUE(dialog) << item;
        Fill(*dialog, "150", "100", "72");
        ClickView(*dialog->FindSubView(FourCC("DLOK")));
        ASSERT_EQ(window_->ModalWindows().size(), 1u) << item;
        EXPECT_TRUE(dialog->FindSubView(VoDocumentSizeView::kReducedCopyError)->IsVisible()) << item;
        EXPECT_FALSE(dialog->FindSubView(VoDocumentSizeView::kError)->IsVisible()) << item;
        EXPECT_EQ(d->GetPixelSize(), VoPoint(300, 200)) << item;
        // A value that does not read shows the other line instead.
        Fill(*dialog, "x", "100", "72");
        ClickView(*dialog->FindSubView(FourCC("DLOK")));
        EXPECT_TRUE(dialog->FindSubView(VoDocumentSizeView::kError)->IsVisible()) << item;
        EXPECT_FALSE(dialog->FindSubView(VoDocumentSizeView::kReducedCopyError)->IsVisible()) << item;
        ClickView(*dialog->FindSubView(FourCC("DLCA")));
        EXPECT_TRUE(window_->ModalWindows().empty()) << item;
    }
}

TEST_F(SizeDialogsTest, CanvasSizeWidensAndCutsAtTheRightAndBottom) {
    VoDocument* d = View()->GetDocument();
    ASSERT_TRUE(d);
    VoView* dialog = Open(FourCC("MB02"), FourCC("MI13"), FourCC("DL05"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Field(*dialog, VoDocumentSizeView::kWidth)->GetText(), "300");
    Fill(*dialog, "400", "150", "72");
    ClickView(*dialog->FindSubView(FourCC("DLOK")));
    EXPECT_TRUE(window_->ModalWindows().empty());
    EXPECT_EQ(d->GetPixelSize(), VoPoint(400, 150));
    const VoImage* base = d->Layers()->SubLayers().front()->SourceImageRef().Get();
    ASSERT_TRUE(base);
    EXPECT_EQ(base->GetWidth(), 400);
    EXPECT_EQ(base->GetHeight(), 150);
    // The old pixels keep their places; the widened strip is clear.
    const PxRgbaBytes kept = BasePixel(*d, 299, 149), added = BasePixel(*d, 300, 0);
    EXPECT_EQ((Rgb{kept.r, kept.g, kept.b}), (Rgb{90, 90, 90}));
    EXPECT_EQ(kept.a, 255);
    EXPECT_EQ(added.a, 0);
    const VoDPoint2d haze = HazeResolution(*d);
    EXPECT_DOUBLE_EQ(haze.x, 400.0);
    EXPECT_DOUBLE_EQ(haze.y, 150.0);
}

// The shipped way of working on a photo: a 1600 x 1000 picture shown as its 512 x 319 reduced copy
// (512 * 999 / 1599) with the proxy's limit at 512.
class ReducedCopySizeDialogsTest : public SizeDialogsTest {
protected:
    void BeforeStartUp() override {
        ASSERT_TRUE(shell_test::WritePngFile(temp.Internal("photo.png"),
                                             *Picture(1600, 1000, Rgba(90, 120, 150, 255))));
        app_.SetStartPicture(temp.Native("photo.png"));
        auto* on = dynamic_cast<VoBoolPreferenceObj*>(VoGlobals::Get()->FindPreference(FourCC("PrxO")));
        auto* size = dynamic_cast<VoInt32PreferenceObj*>(VoGlobals::Get()->FindPreference(FourCC("PrxS")));
        ASSERT_TRUE(on && size);
        on->SetValue(true);
        size->SetValue(512);
    }
};

// Both dialogs show and take the picture's own size; the working copy follows, reduced again, and the
// file would hold the new size.
TEST_F(ReducedCopySizeDialogsTest, TheSizeDialogsChangeThePictureBehindTheWorkingCopy) {
    VoDocument* d = View()->GetDocument();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->GetPixelSize(), VoPoint(512, 319));
    const struct {
        VoID item, dialog;
        const char *shownWidth, *shownHeight, *width, *height;
        VoPoint working, stored;
        // A pixel of the stored picture: the photo's colour, or clear where the canvas is new.
        int32_t x, y;
        bool clear;
    } steps[] = {
        // Document Size to 800 x 500: 512 * 499 / 799 = 319.
        {FourCC("MI12"), FourCC("DL04"), "1600", "1000", "800", "500", VoPoint(512, 319), VoPoint(800, 500),
         400, 250, false},
        // Canvas Size to 1000 x 600 from there: 512 * 599 / 999 = 306; below row 500 it is new.
        {FourCC("MI13"), FourCC("DL05"), "800", "500", "1000", "600", VoPoint(512, 306), VoPoint(1000, 600),
         900, 550, true},
        // Document Size to 400 x 240: it fits the limit and is its own full size again.
        {FourCC("MI12"), FourCC("DL04"), "1000", "600", "400", "240", VoPoint(400, 240), VoPoint(400, 240),
         100, 100, false},
    };
    for (const auto& s : steps) {
        VoView* dialog = Open(FourCC("MB02"), s.item, s.dialog);
        ASSERT_TRUE(dialog) << s.width;
        EXPECT_EQ(Field(*dialog, VoDocumentSizeView::kWidth)->GetText(), s.shownWidth);
        EXPECT_EQ(Field(*dialog, VoDocumentSizeView::kHeight)->GetText(), s.shownHeight);
        Fill(*dialog, s.width, s.height, "72");
        ClickView(*dialog->FindSubView(FourCC("DLOK")));
        ASSERT_TRUE(window_->ModalWindows().empty()) << s.width;
        ASSERT_EQ(View()->GetDocument(), d) << s.width;
        EXPECT_EQ(d->GetPixelSize(), s.working) << s.width;
        EXPECT_EQ(BasePixel(*d, 0, 0).a, 255) << s.width;
        VoSmartPtr<VoDocument> stored = DocumentToStore(*d);
        ASSERT_TRUE(stored) << s.width;
        EXPECT_EQ(stored->GetPixelSize(), s.stored) << s.width;
        const VoImage* base = stored->Layers()->SubLayers().front()->SourceImageRef().Get();
        ASSERT_TRUE(base) << s.width;
        EXPECT_EQ(VoPoint(base->GetWidth(), base->GetHeight()), s.stored) << s.width;
        const PxRgbaBytes px = BasePixel(*stored, s.x, s.y);
        if (s.clear) {
            EXPECT_EQ(px.a, 0) << s.width;
        } else {
            EXPECT_EQ((Rgb{px.r, px.g, px.b}), (Rgb{90, 120, 150})) << s.width;
        }
        // The history starts at the new size.
        EXPECT_EQ(VoLayerView::GetRegistered()->UndoRef().UndoStack().size(), 1u) << s.width;
    }
}

}  // namespace
