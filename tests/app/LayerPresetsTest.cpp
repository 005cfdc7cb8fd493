// Layer presets through the palette's commands: saving with the dialog and under the set name, loading
// in replace and add mode, classes that are not installed, the missing-effects window, the memory
// entries, a file that is not there, names that leave the presets folder, and revert.
#include "LayerCommandsTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/layers/VoMemoryDot.h"
#include "app/messages/AppMessages.h"
#include "core/registry/ClassRegistry.h"
#include "document/loading/VoImageLoading.h"
#include "document/messages/DocumentMessages.h"
#include "document/undo/VoLayerSetStream.h"
#include "os/testing_dialogs.h"
#include "ui/controls/buttons/VoCtrlUrl.h"
#include "ui/windows/VOAppWindow.h"

using layercommands_test::VoSelfCountingEffect;
using layercommands_test::VoTestFxEffect;

namespace {

// The smallest layout that serves the missing-effects window here: a modal window with a single
// URL control, pane mUrl. The test that writes it to disk looks that pane up by its ID, so the ID
// must stay the same in both places.
const std::string kModal =
    "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\n"
    "VoModalWin {PaneID(misW) Size(300,200) SubViews { VoCtrlUrl {PaneID(mUrl) "
    "Pos(10,150) Size(200,20)} } }\r\nEND\r\n";

// Each test starts from an open 8 by 8 document holding bg, Dawn, Noon and Dusk, with a 640 by 480
// picture in the view. The tests drive the palette by sending messages and then compare layer
// names, serialised text, messages and files under the temporary folder.
class LayerPresets : public layercommands_test::LayerCommandsTest {
protected:
    void SetUp() override {
        LayerCommandsTest::SetUp();
        // Preset text names its layer classes, so the class has to be registered under the same
        // name that stands in the files, or its records could not become layers.
        ClassRegistry::Instance().Register("VoTestFxEffect",
                                           []() -> VoStreamable* { return new VoTestFxEffect(); });
        // Registered on purpose although no preset may create it: the test with mixed records
        // expects its record to add no layer and its construction count to stay 0. Being in the
        // registry is therefore not enough for a class to be loaded.
        ClassRegistry::Instance().Register("VoSelfCountingEffect",
                                           []() -> VoStreamable* { return new VoSelfCountingEffect(); });
        // Both paths are relative and resolve below the temporary folder, which is where the tests
        // look for the saved files. Clearing 'EFPR' later makes a load read nothing.
        SetPreference("ApFl", new VoPathPreference(".\\Data"));
        SetPreference("EFPR", new VoPathPreference(".\\Data\\Effect Presets"));
        // The expected texts below repeat these strings: "Effect presets" is the dialog's filter
        // name, and the three B2 entries are the heading, the explanation and the advice of the
        // missing-effects window.
        auto& strings = Globals().GetStringTable();
        strings.Add(FourCC("9263"), "Layers");
        strings.Add(FourCC("1448"), "Effect presets");
        strings.Add(FourCC("B209"), "Missing effects");
        strings.Add(FourCC("B210"), "This preset needs:");
        strings.Add(FourCC("B211"), "More:");
        temp.MakeFolder("Data/Effect Presets");
        os::testing::ClearDialogs();
        MakePalette();
        Add("bg", nullptr, kLayerKindBase);
        for (const char* name : {"Dawn", "Noon", "Dusk"})
            AddEffect(name);
        Open();
        // Comes last because it renders through the document view, which needs the document opened
        // above. The preview saved with a preset is checked against fixed sizes, so a picture has
        // to be there.
        ShowPicture();
    }
    void TearDown() override {
        // The scripted dialogs and the shared memory entries outlive the fixture. Without clearing
        // them, an unused answer or a step left in entry 3 would reach the next test.
        os::testing::ClearDialogs();
        VoMemoryDot::Shared().ClearAll();
        LayerCommandsTest::TearDown();
    }
    // Appends straight to the document's root group, so the layer lands on top and the palette is
    // not told. A test that calls this after Open() rebuilds the rows itself, as the revert test
    // does.
    void AddEffect(const char* name) {
        VoSmartPtr<VoTestFxEffect> layer(new VoTestFxEffect());
        layer->SetName(name);
        // Made for this document: an effect of another size is rescaled when it joins it.
        layer->SetResolution(VoDPoint2d(8, 8));
        document->Layers()->AppendSubLayer(layer.Get());
    }
    // The picture being edited, 640 x 480, and a render so the root group holds its composite.
    void ShowPicture() {
        // Dropping the old proxy first lets go of it before the new one is constructed. A single
        // assignment would build the new proxy while the old one was still held.
        proxy = nullptr;
        proxy = VoSmartPtr<VoProxy>(new VoProxy());
        proxy->SetFullImage(ui_test::Solid(640, 480, ui_test::Rgba(40, 40, 40)).Get());
        VoImagePtr shown;
        docView->RenderDocument(shown, docView->GetLocalBounds());
    }
    // The document's effects in the form a preset file has, so a saved file and a document can be
    // compared byte for byte. The length is passed explicitly because the stream's data need not
    // end in a null.
    std::string SetText() const {
        VoSmartPtr<VoMemoryStream> stream = WriteLayerSetStream(*document->Layers());
        return std::string(reinterpret_cast<const char*>(stream->Data()), stream->GetLength());
    }
    // Sends a full path together with the "Layers" category, which makes the palette treat the
    // file as a whole layer set. Another category with a bare name adds a single effect preset
    // instead, as a later test shows.
    void Load(const std::string& path) {
        Send(effects_msg::kChoosePreset,
             VoSmartPtr<VoActionData>(new VoStringPairActionData("Layers", path)));
    }
    // A fresh document holding only its background, shown in the view.
    void FreshDocument() {
        // The palette, its add mode and the files on disk carry over; the document alone is
        // replaced. Its 8 by 8 size matches the resolution AddEffect() gives its layers, and it
        // holds no effects, so whatever appears after a load came from the file.
        document = VoSmartPtr<VoDocument>(new VoDocument());
        document->SetWidth(8);
        document->SetHeight(8);
        Add("bg", nullptr, kLayerKindBase);
        Open();
    }
    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        // The search resumes one character after each hit, so overlapping matches count too: "aa"
        // occurs twice in "aaa".
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // The answer has to be scripted before the command is sent, since the command asks for the
    // file while it runs. The scripted name ends in .txt and the returned path in .iqp, because
    // the save is expected to replace the extension. Callers get a path they can pass to Load().
    std::string SaveThroughDialog() {
        temp.MakeFolder("Chosen");
        os::testing::ScriptFileAnswer({temp.Internal("Chosen\\Sunset.txt")});
        Send(effects_msg::kSaveLayerPreset);
        return temp.Internal("Chosen\\Sunset.iqp");
    }
};

TEST_F(LayerPresets, SaveWithTheDialogWritesTheSetAndA349By264Preview) {
    const std::string before = SetText();
    SaveThroughDialog();
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(os::testing::ShownDialogs()[0].initial,
              temp.Internal("Data\\Effect Presets\\Layers\\Layers.iqp"));
    EXPECT_EQ(os::testing::ShownDialogs()[0].filters, (std::vector<std::string>{"Effect presets", "*.iqp"}));
    const std::string file = temp.ReadFile("Chosen/Sunset.iqp");
    // The file begins with the number of layers. It is 3, not 4, because the background is not
    // part of the set.
    EXPECT_EQ(file.substr(0, 1), "3");
    EXPECT_EQ(Count(file, "IQUI \"Effect Preset\""), 3u);
    EXPECT_EQ(Count(file, "VoTestFxEffect"), 3u);
    EXPECT_EQ(file, before);
    // The extension typed in the dialog is replaced, not kept beside the new one, so no file
    // exists under the name that was answered.
    EXPECT_FALSE(temp.Exists("Chosen/Sunset.txt"));
    VoImagePtr preview;
    // The preview lies next to the preset under the same base name, with the extension .thm. The
    // dialog save makes it 349 by 264, while the named save makes a 264 by 264 one from the same
    // picture.
    LoadImageFromPath(preview, temp.Internal("Chosen\\Sunset.thm"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetWidth(), 349);
    EXPECT_EQ(preview->GetHeight(), 264);
    // Saving changes nothing in the document.
    EXPECT_EQ(SetText(), before);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg", "Dawn", "Noon", "Dusk"}));
}

TEST_F(LayerPresets, ReplaceModeLoadsTheSameSetIntoAFreshDocument) {
    const std::string path = SaveThroughDialog();
    const std::string saved = temp.ReadFile("Chosen/Sunset.iqp");
    FreshDocument();
    // Watching starts after the fresh document is open, so the messages sent by opening it do not
    // mix with those of the load.
    Watch({edit_msg::kRecordStep, docview_msg::kNeedsRender, docview_msg::kRenderNow,
           layers_msg::kMemoriesCleared, layerview_msg::kRemoveEffects});
    Load(path);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg", "Dawn", "Noon", "Dusk"}));
    EXPECT_EQ(SetText(), saved);
    // The last layer of the file, which is the topmost, ends up as the single selected one.
    EXPECT_EQ(SelectedLayerNames(), (std::vector<std::string>{"Dusk"}));
    // The order is part of the check: the old effects are removed first, then the step is
    // recorded, so the step holds the loaded set, and the request 'DOCV' 103 closes the load.
    EXPECT_EQ(PairsSeen(),
              (std::vector<std::string>{"LAYV 42", "EDIT 30", "DOCV 104", "LAYE 110", "DOCV 103"}));
    // Loading again replaces what the first load put there.
    Load(path);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg", "Dawn", "Noon", "Dusk"}));
}

TEST_F(LayerPresets, AddModeKeepsTheEffectsAndAddsTheFilesInOrder) {
    const std::string path = SaveThroughDialog();
    // Renaming the document's own Noon marks it, so the lists below can tell the layers that were
    // there from those the file brings under the same names.
    for (auto& layer : document->Layers()->SubLayers())
        if (layer->GetName() == "Noon") layer->SetName("Kept");
    palette->SetAddMode(true);
    Load(path);
    const std::vector<std::string> names = RootNames();
    // Four layers were there, bg included, and the file adds three on top of them: 4 + 3 = 7.
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"bg", "Dawn", "Kept", "Dusk"}));
    EXPECT_EQ(std::vector<std::string>(names.begin() + 4, names.end()),
              (std::vector<std::string>{"Dawn", "Noon", "Dusk"}));
    // Add mode lasts for one load. The load switches it off, so the next one replaces again.
    EXPECT_FALSE(palette->GetAddMode());
}

TEST_F(LayerPresets, ClassesThatAreNotInstalledAddNothingAndAreNamedInTheWindow) {
    temp.WriteFile("Styles/Missing.iqu", kModal);
    SetPreference("misL", new VoPathPreference(".\\Styles\\Missing.iqu"));
    SetPreference("misP", new VoPathPreference("https://example.org/effects"));
    // Builds a well-formed file of eight records, the count on the first line, whose classes C1 to
    // C8 are registered nowhere.
    std::string file = "8\n";
    for (int i = 1; i <= 8; ++i)
        file += "IQUI \"Effect Preset\" Version(1.31)\nC" + std::to_string(i) + " {Name(\"x\")}\nEND\n";
    const std::string path = WritePreset("Unknown.iqp", file);
    // The missing-effects window opens as a modal window of the application window, so one must be
    // in place before the load.
    VoSmartPtr<VOAppWindow> app(new VOAppWindow());
    Globals().SetAppWindow(app.Get());
    Watch({missing_effects_msg::kHeading, missing_effects_msg::kExplanation, missing_effects_msg::kAdvice,
           missing_effects_msg::kFirstNames, missing_effects_msg::kMoreNames});
    Load(path);
    // Dawn, Noon and Dusk are gone although nothing took their place: the file could be read, so
    // replace mode removed the old effects, and then no record gave a layer.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg"}));
    std::vector<std::string> texts;
    for (const Sent& s : recorder->seen)
        texts.push_back(s.Text());
    // The names are split after six: C1 to C6 go into the first text and C7 and C8 into the
    // second, with a space before every name.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Missing effects", "This preset needs:", "More:", " C1 C2 C3 C4 C5 C6", " C7 C8"}));
    VoSmartPtr<VoView> window = app->GetTopModalWindow();
    ASSERT_TRUE(window);
    auto* link = dynamic_cast<VoCtrlUrl*>(window->FindSubView(FourCC("mUrl")));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetUrl(), "https://example.org/effects");
    // The window is closed and the global pointer reset while app still exists, so the tests that
    // follow do not find an application window that has gone.
    app->RemoveModalWindow(window.Get());
    Globals().SetAppWindow(nullptr);
}

TEST_F(LayerPresets, KnownAndUnknownRecordsMixAndNothingUnregisteredIsConstructed) {
    const std::string head = "IQUI \"Effect Preset\" Version(1.31)\n";
    // Four records are announced. The second names a class that may not be loaded, and the fourth
    // breaks off before its closing brace and END. Both are left out, and neither stops One and
    // Three from being added.
    const std::string path = WritePreset(
        "Mixed.iqp", "4\n" + head + "VoTestFxEffect {Name(\"One\")}\nEND\n" + head +
                         "VoSelfCountingEffect {Name(\"Two\")}\nEND\n" + head +
                         "VoTestFxEffect {Name(\"Three\")}\nEND\n" + head + "VoTestFxEffect {Name(\"Cut\")");
    Load(path);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg", "One", "Three"}));
    EXPECT_EQ(VoSelfCountingEffect::Constructed(), 0);
}

TEST_F(LayerPresets, AfterAnyLoadTheMemoryIsEmptyAndLaye110TrueWasSent) {
    const std::string path = SaveThroughDialog();
    // Runs once with a good file and once with a missing one, because a failed load has to empty
    // the memory too. Entry 3 is filled again in each round, since the previous load cleared it.
    for (const std::string& p : {path, temp.Internal("Chosen\\Missing.iqp")}) {
        VoUndoStep step;
        step.Snapshot = WriteLayerSetStream(*document->Layers());
        ASSERT_TRUE(VoMemoryDot::Shared().Store(3, step));
        Watch({layers_msg::kMemoriesCleared});
        Load(p);
        EXPECT_FALSE(VoMemoryDot::Shared().IsFilled(3)) << p;
        ASSERT_EQ(recorder->seen.size(), 1u) << p;
        auto* flag = dynamic_cast<VoBoolActionData*>(recorder->seen[0].data.Get());
        ASSERT_TRUE(flag);
        EXPECT_TRUE(flag->GetBool());
    }
}

TEST_F(LayerPresets, AMissingFileOrNoEfprRemovesNothing) {
    // Add mode is on to show that a load which fails to open its file still switches it off.
    palette->SetAddMode(true);
    Watch({edit_msg::kRecordStep, docview_msg::kNeedsRender, docview_msg::kRenderNow,
           layerview_msg::kRemoveEffects});
    Load(temp.Internal("Chosen\\NotThere.iqp"));
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg", "Dawn", "Noon", "Dusk"}));
    // No effects are removed and no step is recorded, so a failed load leaves nothing to undo. The
    // closing render request is sent all the same.
    EXPECT_EQ(PairsSeen(), (std::vector<std::string>{"DOCV 103"}));
    EXPECT_FALSE(palette->GetAddMode());
    // A file that opens but holds no count.
    const std::string path = WritePreset("Broken.iqp", "no number here");
    // Add mode is off by now, so this load runs in replace mode. The layers survive because the
    // missing count is noticed before anything is removed.
    Load(path);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg", "Dawn", "Noon", "Dusk"}));
    // Without 'EFPR' nothing is read, even a good file.
    const std::string good = SaveThroughDialog();
    // The preset was saved while the preference was still set, so the file is good and the missing
    // preference alone keeps it from being read.
    Globals().SetPreference(ui_test::Id("EFPR"), nullptr);
    FreshDocument();
    Load(good);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg"}));
}

TEST_F(LayerPresets, NamedSaveWritesUnderTheCategoryAndRefusesPathNames) {
    // The name travels in a message of its own and has to arrive before the save command, which
    // carries no data.
    Send(effects_msg::kLayerPresetName, VoSmartPtr<VoActionData>(new VoStringActionData("Evening")));
    Send(effects_msg::kSaveLayerPresetNamed);
    EXPECT_TRUE(temp.Exists("Data/Effect Presets/Layers/Evening.iqp"));
    VoImagePtr preview;
    LoadImageFromPath(preview, temp.Internal("Data\\Effect Presets\\Layers\\Evening.thm"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetWidth(), 264);
    EXPECT_EQ(preview->GetHeight(), 264);
    temp.WriteFile("Data/victim.iqp", "keep");
    // The listing is taken after the good save and after victim.iqp is written, so every later
    // difference comes from one of the refused names.
    std::vector<std::string> before;
    for (const auto& e : std::filesystem::recursive_directory_iterator(temp.Native("Data")))
        before.push_back(e.path().string());
    // Covers both separators, a bare parent folder, a colon and a subfolder. If "..\victim" were
    // accepted from the Layers folder, it would create victim.iqp one level up, in Effect Presets,
    // and the new path would show in the listing.
    for (const char* name : {"..\\victim", "../victim", "..", "a:b", "sub\\x"}) {
        Send(effects_msg::kLayerPresetName, VoSmartPtr<VoActionData>(new VoStringActionData(name)));
        Send(effects_msg::kSaveLayerPresetNamed);
        std::vector<std::string> after;
        for (const auto& e : std::filesystem::recursive_directory_iterator(temp.Native("Data")))
            after.push_back(e.path().string());
        EXPECT_EQ(after, before) << name;
    }
    EXPECT_EQ(temp.ReadFile("Data/victim.iqp"), "keep");
}

TEST_F(LayerPresets, RevertLoadsTheLayerPresetAgainInReplaceMode) {
    const std::string path = SaveThroughDialog();
    const std::string saved = temp.ReadFile("Chosen/Sunset.iqp");
    Load(path);
    // Makes the document differ from the file. Reverting must take Extra away again, which adding
    // the preset on top of the present layers would not do.
    AddEffect("Extra");
    palette->RebuildRows();
    Send(effects_msg::kAddAgain);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg", "Dawn", "Noon", "Dusk"}));
    EXPECT_EQ(SetText(), saved);
}

TEST_F(LayerPresets, APresetRowsBareNameAddsFromTheEffectsFolder) {
    temp.WriteFile("Data/Effect Presets/TestFx/Warm.iqp",
                   layercommands_test::PresetText("VoTestFxEffect", "Warm one"));
    // The pair holds a folder below Effect Presets and a name without path or extension, from
    // which the palette finds TestFx/Warm.iqp. The effect is added on top, hence the check on the
    // last name.
    Send(effects_msg::kChoosePreset, VoSmartPtr<VoActionData>(new VoStringPairActionData("TestFx", "Warm")));
    EXPECT_EQ(RootNames().back(), "Warm one");
}

}  // namespace

namespace {

// The shipped window file: its controls take the texts, and OK closes it.
TEST_F(LayerPresets, TheShippedMissingEffectsWindowShowsTheTexts) {
    // Reads the window's layout from the source tree and copies it unchanged into the temporary
    // folder, so this test fails when the real layout loses a pane or renames it.
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Dialogs/MissingEffects.iqu",
                     std::ios::binary);
    ASSERT_TRUE(in);
    temp.WriteFile("Styles/Dialogs/MissingEffects.iqu",
                   std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    SetPreference("misL", new VoPathPreference(".\\Styles\\Dialogs\\MissingEffects.iqu"));
    // Seven names are one more than the first text holds, so the second name field must receive
    // exactly one.
    std::string file = "7\n";
    for (int i = 1; i <= 7; ++i)
        file += "IQUI \"Effect Preset\" Version(1.31)\nVoGone" + std::to_string(i) + " {Name(\"x\")}\nEND\n";
    VoSmartPtr<VOAppWindow> app(new VOAppWindow());
    Globals().SetAppWindow(app.Get());
    Load(WritePreset("Gone.iqp", file));
    VoSmartPtr<VoView> window = app->GetTopModalWindow();
    ASSERT_TRUE(window);
    // Returns "(none)" when the pane is absent or is no control, so a failure tells a missing
    // control from one with an empty text.
    auto text = [&](const char* pane) {
        auto* control = dynamic_cast<VoCtrl*>(window->FindSubView(ui_test::Id(pane)));
        return control ? std::string(control->GetText()) : std::string("(none)");
    };
    EXPECT_EQ(text("TITL"), "Missing effects");
    EXPECT_EQ(text("MTX1"), "This preset needs:");
    EXPECT_EQ(text("MNM1"), " VoGone1 VoGone2 VoGone3 VoGone4 VoGone5 VoGone6");
    EXPECT_EQ(text("MNM2"), " VoGone7");
    EXPECT_EQ(text("MTX2"), "More:");
    Send(missing_effects_msg::kClose);
    EXPECT_FALSE(app->GetTopModalWindow());
    Globals().SetAppWindow(nullptr);
}

}  // namespace
