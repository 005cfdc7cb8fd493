// A user's unsaved work on the whole program, headless through injected input: an edited document asks
// whether to save before the program quits (its key, its menu entry, the window's close box) or before
// another picture takes its place, and each answer does what it says; the layers palette's delete and
// rename are reached from the Layers menu, the Delete key and the rename dialog.
#include <gtest/gtest.h>

#include "WalkTestSupport.h"
#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewItem.h"
#include "app/messages/AppMessages.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "formats/psd/VoPsdImageFile.h"
#include "os/MessageBox.h"
#include "os/testing.h"
#include "support/ActionSpy.h"

namespace {

using walk_test::Rgb;
using walk_test::WalkTest;

class UnsavedWorkWalkTest : public WalkTest {
protected:
    void SetUp() override {
        WalkTest::SetUp();
        os::testing::RecordMessageBoxes(true);
    }
    void TearDown() override {
        os::testing::RecordMessageBoxes(false);
        WalkTest::TearDown();
        if (!saved_.empty()) std::filesystem::remove(saved_);
    }
    // A native path beside the tests for a saved document, removed afterwards; its internal path.
    std::string SavedPath() {
        saved_ = std::filesystem::absolute("unsaved_" + std::to_string(::getpid()) + ".evo").string();
        std::filesystem::remove(saved_);
        return os::FromNativePath(saved_);
    }
    void ChooseMenu(VoID menu, VoID item) {
        VoMenu* m = Menu(menu);
        ASSERT_NE(m, nullptr);
        ClickView(*m);
        VoView* row = m->GetDropDown()->FindSubView(item);
        ASSERT_NE(row, nullptr);
        ClickView(*row);
        Wait(300);
    }
    void CtrlKey(int key) {
        Key(os::VK_CONTROL, true);
        Key(key, true);
        Key(key, false);
        Key(os::VK_CONTROL, false);
    }
    // The questions asked since the last call.
    std::vector<std::string> Questions() {
        std::vector<std::string> texts;
        for (const auto& box : os::testing::ShownMessageBoxes())
            texts.push_back(box.text);
        os::testing::ClearMessageBoxes();
        return texts;
    }
    VoDocument* Shown() const {
        VoDocumentView* view = VoDocumentView::GetActive();
        return view ? view->GetDocument() : nullptr;
    }
    bool PanelShown() const {
        VoView* panel = app_.GetEffectPanel();
        return panel && panel->IsVisible();
    }
    std::string saved_;
};

enum class Quit { kKey, kMenu, kCloseBox };

struct QuitCase {
    const char* name;
    Quit how;
    int answer;
    bool quits;
    bool saves;
};

class QuitWalkTest : public UnsavedWorkWalkTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitWalkTest, QuittingAnEditedDocumentAsksAndTheAnswerDoesWhatItSays) {
    const QuitCase& c = GetParam();
    VoDocument* document = OpenThroughTheFileMenu();
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->IsModified()) << "just opened";
    ChooseEffect("Mist", "Mist");
    ASSERT_EQ(document->Layers()->SubLayers().size(), 2u);
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(PanelShown());
    Questions();

    os::testing::ScriptMessageBoxAnswer(c.answer);
    if (c.saves) os::testing::ScriptFileAnswer({SavedPath()});
    switch (c.how) {
        case Quit::kKey:
            CtrlKey('Q');
            break;
        case Quit::kMenu:
            ChooseMenu(FourCC("MB01"), FourCC("MI06"));
            break;
        case Quit::kCloseBox:
            os::input::CloseRequest(window_->GetFrameWindow());
            os::testing::PumpMessages();
            break;
    }
    Wait(200);
    const std::string name = "walk_" + std::to_string(::getpid());
    EXPECT_EQ(Questions(), std::vector<std::string>{"Save the changes to " + name + "?"})
        << "one question, naming the document";
    EXPECT_EQ(app_.IsQuitting(), c.quits);
    if (!c.quits) {
        // Everything as it was: the document, its two layers, its changed flag and its panel.
        EXPECT_EQ(Shown(), document);
        EXPECT_EQ(document->Layers()->SubLayers().size(), 2u);
        EXPECT_TRUE(document->IsModified());
        EXPECT_TRUE(PanelShown());
    }
    if (!c.saves) return;
    // The layered document, both layers in it.
    VoFileStream in{CP_FileSpec(os::FromNativePath(saved_))};
    ASSERT_TRUE(in.Exists());
    in.Open(os::GENERIC_READ);
    VoStreamer* reader = FindStreamer(in, "VoDocument");
    ASSERT_NE(reader, nullptr);
    in.SetPosition(0);
    VoSmartPtr<VoStreamable> object;
    reader->Read(in, object, VoEmptyStreamingInfo(), 0);
    auto* read = dynamic_cast<VoDocument*>(object.Get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Layers()->SubLayers().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    EachWayAndAnswer, QuitWalkTest,
    ::testing::Values(QuitCase{"KeyCancel", Quit::kKey, os::IDCANCEL, false, false},
                      QuitCase{"MenuCancel", Quit::kMenu, os::IDCANCEL, false, false},
                      QuitCase{"CloseBoxCancel", Quit::kCloseBox, os::IDCANCEL, false, false},
                      QuitCase{"KeyDontSave", Quit::kKey, os::IDNO, true, false},
                      QuitCase{"MenuDontSave", Quit::kMenu, os::IDNO, true, false},
                      QuitCase{"CloseBoxDontSave", Quit::kCloseBox, os::IDNO, true, false},
                      QuitCase{"KeySave", Quit::kKey, os::IDYES, true, true},
                      QuitCase{"CloseBoxSave", Quit::kCloseBox, os::IDYES, true, true}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST_F(UnsavedWorkWalkTest, AnUnchangedDocumentQuitsWithoutAQuestion) {
    VoDocument* document = OpenThroughTheFileMenu();
    ASSERT_NE(document, nullptr);
    // Looking is no edit: a zoom step changes nothing a save writes.
    ChooseTool(FourCC("TB05"));
    EXPECT_FALSE(document->IsModified());
    CtrlKey('Q');
    Wait(200);
    EXPECT_TRUE(Questions().empty());
    EXPECT_TRUE(app_.IsQuitting());
}

TEST_F(UnsavedWorkWalkTest, OpeningAPictureOverAnEditedDocumentAsksFirst) {
    VoDocument* document = OpenThroughTheFileMenu();
    ASSERT_NE(document, nullptr);
    ChooseEffect("Mist", "Mist");
    ASSERT_TRUE(PanelShown());
    Questions();

    // Cancel: the old document stays, layers, panel and all.
    os::testing::ScriptMessageBoxAnswer(os::IDCANCEL);
    EXPECT_EQ(OpenThroughTheFileMenu(), document);
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_EQ(document->Layers()->SubLayers().size(), 2u);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(VoDocumentView::GetActive()->Documents().size(), 1u);

    // Don't save: the new picture alone, and the old document's panel gone with it.
    os::testing::ScriptMessageBoxAnswer(os::IDNO);
    VoDocument* fresh = OpenThroughTheFileMenu();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_EQ(fresh->Layers()->SubLayers().size(), 1u);
    EXPECT_FALSE(fresh->IsModified());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(VoDocumentView::GetActive()->Documents().size(), 1u);

    // Unchanged, it gives way without a question.
    ASSERT_NE(OpenThroughTheFileMenu(), nullptr);
    EXPECT_TRUE(Questions().empty());
}

TEST_F(UnsavedWorkWalkTest, LayersAreDeletedFromTheMenuAndTheDeleteKeyAndRenamedThroughTheDialog) {
    VoDocument* document = OpenThroughTheFileMenu();
    ASSERT_NE(document, nullptr);
    ChooseEffect("Mist", "Mist");
    ChooseEffect("Backgrounds", "Mottled Background");
    ASSERT_EQ(document->Layers()->SubLayers().size(), 3u);
    document->SetModified(false);

    // Layers > Delete Layer takes the selected (new) layer; the flag follows; Edit > Undo brings it back.
    ChooseMenu(FourCC("MB06"), FourCC("ML26"));
    ASSERT_EQ(document->Layers()->SubLayers().size(), 2u);
    EXPECT_NE(dynamic_cast<VoEffectMist*>(document->Layers()->SubLayers().back().Get()), nullptr);
    EXPECT_TRUE(document->IsModified());
    ChooseEdit(FourCC("MI07"));
    ASSERT_EQ(document->Layers()->SubLayers().size(), 3u);
    EXPECT_NE(dynamic_cast<VoEffectMottledBackground*>(document->Layers()->SubLayers().back().Get()),
              nullptr);

    // The Delete key (of the editing block, as the display reports it) on the palette does the same, also
    // while a panel's text field had the keys before the row was clicked.
    document->SetModified(false);
    VoLayerView* palette = dynamic_cast<VoLayerView*>(window_->FindSubView(FourCC("LAYV")));
    ASSERT_NE(palette, nullptr);
    // The effect panel's preset name field, clicked, has the keys until the row is clicked.
    VoView* presetName = window_->FindSubView(FourCC("PRNM"));
    ASSERT_NE(presetName, nullptr);
    ClickView(*presetName);
    ASSERT_EQ(window_->GetFocusView(), presetName);
    VoLayerViewItemPtr top = palette->FindRowForLayer(document->Layers()->SubLayers().back().Get());
    ASSERT_TRUE(top);
    ClickView(*top);
    os::input::Key(os::VK_DELETE, true, true);
    os::input::Key(os::VK_DELETE, false, true);
    os::testing::PumpMessages();
    Wait(200);
    ASSERT_EQ(document->Layers()->SubLayers().size(), 2u);
    EXPECT_TRUE(document->IsModified());

    // Layers > Rename Layer...: the dialog, the name retyped, OK.
    document->SetModified(false);
    ChooseMenu(FourCC("MB06"), FourCC("ML27"));
    ASSERT_EQ(window_->ModalWindows().size(), 1u);
    VoView* dialog = window_->ModalWindows().front().Get();
    VoView* field = dialog->FindSubView(FourCC("LNAM"));
    VoView* ok = dialog->FindSubView(FourCC("DLOK"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(ok, nullptr);
    ClickView(*field);
    // The field holds the layer's name, the caret after it: four backspaces take "Mist" away.
    for (int i = 0; i < 4; ++i)
        os::testing::TypeKey(os::VK_BACK);
    os::testing::TypeKey('H', true);
    for (char c : std::string("AZE"))
        os::testing::TypeKey(c);
    os::testing::PumpMessages();
    ClickView(*ok);
    Wait(200);
    EXPECT_TRUE(window_->ModalWindows().empty());
    EXPECT_EQ(document->Layers()->SubLayers().back()->NameRef(), "Haze");
    EXPECT_TRUE(document->IsModified());
}

// A three-layer PSD of 40 x 30 written by the test: a red background, a green layer of 10 x 10 at (5, 4)
// and a blue one of 8 x 6 at (20, 12); its internal path.
std::string WriteThreeLayerPsd(const std::string& native) {
    VoImagePtr red = Picture(40, 30, Rgba(200, 0, 0, 255));
    VoImagePtr green = Picture(10, 10, Rgba(0, 200, 0, 255));
    VoImagePtr blue = Picture(8, 6, Rgba(0, 0, 200, 255));
    VoFileStream out{CP_FileSpec(os::FromNativePath(native))};
    out.Create();
    out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
    EXPECT_TRUE(VoWritePsdStream(
        out, *red, {{"Back", red.Get(), 0, 0}, {"Green", green.Get(), 5, 4}, {"Blue", blue.Get(), 20, 12}},
        false, false));
    return os::FromNativePath(native);
}

void ExpectThreeLayers(VoDocument* document) {
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPixelSize(), VoPoint(40, 30));
    const VoLayerList& layers = document->Layers()->SubLayers();
    ASSERT_EQ(layers.size(), 3u) << "no merged copy, no mask: the file's own layers";
    const char* names[] = {"Back", "Green", "Blue"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(layers[i]->NameRef(), names[i]);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(UnsavedWorkWalkTest, OpenDocumentKeepsTheLayersOfALayeredPicture) {
    const std::string native =
        std::filesystem::absolute("layers_" + std::to_string(::getpid()) + ".psd").string();
    os::testing::ScriptFileAnswer({WriteThreeLayerPsd(native)});
    ActionSpy rulers;
    rulers.Watch(ruler_msg::kOriginInWindow);
    rulers.Watch(ruler_msg::kOriginInView);
    ChooseMenu(FourCC("MB01"), FourCC("MI22"));
    Wait(500);
    ExpectThreeLayers(Shown());
    // The rulers are told where the new document starts: in the window, then in the view.
    EXPECT_EQ(rulers.Ids(FourCC("RULS")), (std::vector<int32_t>{1, 3}));
    // Shown as composed: green over red at (8, 6), blue at (22, 14), red elsewhere.
    EXPECT_EQ(ShownAt(8, 6), (Rgb{0, 200, 0}));
    EXPECT_EQ(ShownAt(22, 14), (Rgb{0, 0, 200}));
    EXPECT_EQ(ShownAt(35, 3), (Rgb{200, 0, 0}));
    std::filesystem::remove(native);
}

class LayeredStartTest : public UnsavedWorkWalkTest {
protected:
    void BeforeStartUp() override {
        native_ = std::filesystem::absolute("start_" + std::to_string(::getpid()) + ".psd").string();
        WriteThreeLayerPsd(native_);
        app_.SetStartPicture(native_);
    }
    void TearDown() override {
        UnsavedWorkWalkTest::TearDown();
        std::filesystem::remove(native_);
    }
    std::string native_;
};

TEST_F(LayeredStartTest, ALayeredPictureNamedOnTheCommandLineKeepsItsLayers) {
    Wait(500);
    ExpectThreeLayers(Shown());
    EXPECT_EQ(ShownAt(22, 14), (Rgb{0, 0, 200}));
}

// Ctrl+Z reaches the program's undo while a panel's text field has the caret: the field takes typed
// characters, not the shortcut.
TEST_F(UnsavedWorkWalkTest, CtrlZUndoesWhileAPanelsTextFieldHasTheCaret) {
    VoDocument* document = OpenThroughTheFileMenu();
    ASSERT_NE(document, nullptr);
    ChooseEffect("Mist", "Mist");
    ASSERT_EQ(document->Layers()->SubLayers().size(), 2u);
    // No field takes the keys by itself as a panel opens (the tool letters need them): this one is clicked.
    EXPECT_EQ(window_->GetFocusView(), nullptr);
    VoView* field = window_->FindSubView(FourCC("PRNM"));
    ASSERT_NE(field, nullptr) << "the panel's preset name field";
    ClickView(*field);
    ASSERT_EQ(window_->GetFocusView(), field) << "the clicked field has the keys";
    CtrlKey('Z');
    Wait(200);
    EXPECT_EQ(document->Layers()->SubLayers().size(), 1u);
}

}  // namespace
