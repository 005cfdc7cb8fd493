// Effect presets: the manager's two names, the save through a scripted dialog, the quick save, the
// removal, the preview pictures, and names that must not reach outside the presets folder.
#include "PresetTestSupport.h"

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "app/messages/AppMessages.h"
#include "app/presets/VoEffectPresetManager.h"
#include "app/presets/VoEffectPresetMenu.h"
#include "app/presets/VoPresetFiles.h"
#include "app/presets/VoPresetPreview.h"
#include "app/presets/VoSavePresetAsDialogAction.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "image/core/VoTypedImage.h"
#include "os/MessageBox.h"
#include "os/testing.h"
#include "os/testing_writes.h"
#include "ui/windows/VoInterfaceLoading.h"

#include <fstream>
#include <iterator>

using preset_test::PresetTest;
using preset_test::VoPresetGlowEffect;

namespace {

// Runs a preset action against a manager, one message at a time, and checks what it leaves in a
// temporary folder, in the record of shown dialogs and in the notices it sends. The base fixture
// supplies the folder, the effect, the proxy and the answer that names the active layer. Run
// starts a new recorder for each message, so Notices speaks of the latest run alone. Saves take
// the preset name from the manager or the path from a scripted dialog, while removals take folder
// and name from their payload. A second, smaller fixture at the end covers the action that hands a
// chosen path back without writing a file.
class EffectPresets : public PresetTest {
protected:
    // The base comes first because it prepares what the tests work in. The manager must exist
    // before the action, which gets it as its target.
    void SetUp() override {
        PresetTest::SetUp();
        manager = VoSmartPtr<VoEffectPresetManager>(new VoEffectPresetManager());
        action = VoSmartPtr<VoEffectPresetAction>(new VoEffectPresetAction());
        action->SetTarget(manager.Get());
    }
    // Releases in the reverse order of SetUp: the action goes before the manager it was pointed
    // at, and the base's folder and globals go last.
    void TearDown() override {
        recorder.reset();
        action = nullptr;
        manager = nullptr;
        PresetTest::TearDown();
    }
    // Takes over the payload: callers pass a fresh object and the local smart pointer keeps it
    // alive through Execute. The action is called directly, so no wiring between views is
    // involved.
    void Run(const VoMessage& message, VoActionData* data = nullptr) {
        VoSmartPtr<VoActionData> held(data);
        // A new recorder starts from zero. After one good save and one refused save, Notices() is
        // therefore 0 and not 1.
        recorder = std::make_unique<ui_test::ActionRecorder>();
        recorder->Watch(presets_msg::kChanged);
        action->Execute(nullptr, message.type, message.id, data);
    }
    // Gives 0 before the first Run, when there is no recorder yet.
    size_t Notices() const { return recorder ? recorder->Count(presets_msg::kChanged) : 0; }
    // Ends in a slash so that a file name can be appended directly. It is relative to the
    // temporary folder and goes through temp before it reaches the disk.
    static std::string Dir() { return "Data/Effect Presets/Glow/"; }

    VoSmartPtr<VoEffectPresetManager> manager;
    VoSmartPtr<VoEffectPresetAction> action;
    std::unique_ptr<ui_test::ActionRecorder> recorder;
};

TEST_F(EffectPresets, IdOneSetsTheEffectNameForEffeAndThePresetNameOtherwise) {
    Run(effects_msg::kAddEffect, new VoStringActionData("Mist"));
    EXPECT_EQ(manager->GetEffectName(), "Mist");
    EXPECT_EQ(manager->GetPresetName(), "");
    // The second message must change the preset name alone; the effect name set by the first one
    // has to survive it.
    Run(presets_msg::kName, new VoStringActionData("Dawn"));
    EXPECT_EQ(manager->GetEffectName(), "Mist");
    EXPECT_EQ(manager->GetPresetName(), "Dawn");
    // Another payload kind, or no manager, changes nothing.
    Run(presets_msg::kName, new VoInt32ActionData(3));
    EXPECT_EQ(manager->GetPresetName(), "Dawn");
    // Run would use the fixture's action, which has a target, so this one is executed by hand with
    // its own held payload.
    VoSmartPtr<VoEffectPresetAction> loose(new VoEffectPresetAction());
    loose->SetTarget(nullptr);
    VoSmartPtr<VoActionData> text(new VoStringActionData("Other"));
    loose->Execute(nullptr, presets_msg::kName.type, presets_msg::kName.id, text.Get());
    EXPECT_EQ(manager->GetPresetName(), "Dawn");
    // The clone carries both names.
    VoSmartPtr<VoView> copy(manager->Clone());
    auto* cloned = dynamic_cast<VoEffectPresetManager*>(copy.Get());
    ASSERT_TRUE(cloned);
    EXPECT_EQ(cloned->GetEffectName(), "Mist");
    EXPECT_EQ(cloned->GetPresetName(), "Dawn");
}

// The Chosen folder is made beforehand because a save does not create the folder picked in the
// dialog.
TEST_F(EffectPresets, SaveThroughTheDialogReplacesTheChosenExtension) {
    temp.MakeFolder("Chosen");
    os::testing::ScriptFileAnswer({temp.Internal("Chosen\\Soft Glow.png")});
    Run(presets_msg::kSaveAs);
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    const os::testing::DialogRecord& shown = os::testing::ShownDialogs()[0];
    // The suggestion uses the effect's name twice, as the folder and as the file: Glow\Glow.iqp.
    EXPECT_EQ(shown.initial, temp.Internal("Data\\Effect Presets\\Glow\\Glow.iqp"));
    EXPECT_EQ(shown.filters, (std::vector<std::string>{"Effect presets", "*.iqp"}));
    // The effect's own folder is made so that the dialog can start there, and it stays even when
    // the user saves elsewhere.
    EXPECT_TRUE(temp.Exists("Data/Effect Presets/Glow"));
    EXPECT_TRUE(temp.Exists("Chosen/Soft Glow.iqp"));
    EXPECT_TRUE(temp.Exists("Chosen/Soft Glow.thm"));
    EXPECT_FALSE(temp.Exists("Chosen/Soft Glow.png"));
    // Nothing but the two files: no temporary file is left.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"Chosen", "Chosen/Soft Glow.iqp", "Chosen/Soft Glow.thm",
                                                "Data", "Data/Effect Presets", "Data/Effect Presets/Glow"}));
    ASSERT_EQ(Notices(), 1u);
    // A save announces itself with the action as sender and an integer 0 as payload. A removal
    // sends neither, so a listener must cope with both forms.
    const ui_test::ActionRecord notice = recorder->Records(presets_msg::kChanged)[0];
    EXPECT_EQ(notice.sender, static_cast<void*>(action.Get()));
    EXPECT_EQ(notice.payload, "VoInt32ActionData");
    EXPECT_EQ(notice.value, "0");
    EXPECT_TRUE(notice.update);
}

TEST_F(EffectPresets, TheSavedPresetReadsBackAsTheSameClassAndRewritesByteEqual) {
    temp.MakeFolder("Chosen");
    os::testing::ScriptFileAnswer({temp.Internal("Chosen\\Soft Glow.iqp")});
    Run(presets_msg::kSaveAs);
    const std::string written = temp.ReadFile("Chosen/Soft Glow.iqp");
    ASSERT_FALSE(written.empty());
    // The opening is 20 characters long: 4 for IQUI, 1 space, 13 for the words and 2 quotation
    // marks.
    EXPECT_EQ(written.substr(0, 20), "IQUI \"Effect Preset\"");
    EXPECT_NE(written.find("VoPresetGlowEffect"), std::string::npos);
    const VoLayerPtr read = ReadEffectPresetFile(temp.Internal("Chosen\\Soft Glow.iqp"));
    auto* glow = dynamic_cast<VoPresetGlowEffect*>(read.Get());
    ASSERT_TRUE(glow);
    // An exact comparison of floats is sound here because 0.75 has an exact binary form, so any
    // difference would come from the writing or the reading.
    EXPECT_EQ(glow->strength.Get(), 0.75f);
    // Writes the object that was read back, without the action or a dialog. Equal bytes then show
    // that reading lost nothing that writing puts out.
    ASSERT_TRUE(WritePresetFile(temp.Internal("Again.iqp"), *glow));
    EXPECT_EQ(temp.ReadFile("Again.iqp"), written);
}

TEST_F(EffectPresets, ThePreviewIs264SquareWithWhiteBandsAboveAndBelowAWidePicture) {
    temp.MakeFolder("Chosen");
    os::testing::ScriptFileAnswer({temp.Internal("Chosen\\Soft Glow.png")});
    Run(presets_msg::kSaveAs);
    const VoImagePtr preview = Decode("Chosen/Soft Glow.thm");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetWidth(), 264);
    EXPECT_EQ(preview->GetHeight(), 264);
    // 160 x 120 at (0, 20) of 160, scaled by 264 / 160: the effect covers rows 33 to 231.
    for (int32_t y : {2, 28, 236, 261})
        EXPECT_TRUE(IsWhite(At(*preview, 132, y))) << y;
    // The band edges lie at 20 * 264 / 160 = 33 and 140 * 264 / 160 = 231. The probes at 28, 38,
    // 226 and 236 stay five rows away from them, where scaling cannot have mixed red and white.
    for (int32_t y : {38, 132, 226})
        EXPECT_TRUE(IsRed(At(*preview, 132, y))) << y;
    // A wide picture fills the frame from side to side, so there must be no bands at the left and
    // right.
    for (int32_t x : {3, 260})
        EXPECT_TRUE(IsRed(At(*preview, x, 132))) << x;
}

TEST_F(EffectPresets, FittedPreviewRectangles) {
    struct Case {
        int32_t w, h;
        VoRect fitted;
    };
    // Rectangles are left, top, right, bottom. For 1000 x 10 the height 1.6 becomes 1 and the
    // offset (160 - 1) / 2 becomes 79, so one row remains, 79 to 80; rounding up would give two. A
    // source without width gives an empty rectangle instead of a division by zero.
    const Case cases[] = {{640, 480, VoRect(0, 20, 160, 140)}, {480, 640, VoRect(20, 0, 140, 160)},
                          {1000, 10, VoRect(0, 79, 160, 80)},  {100, 100, VoRect(0, 0, 160, 160)},
                          {10, 1000, VoRect(79, 0, 80, 160)},  {0, 10, VoRect(0, 0, 0, 0)}};
    for (const Case& c : cases)
        EXPECT_EQ(FittedPreviewRect(c.w, c.h, 160, 160), c.fitted) << c.w << "x" << c.h;
    // The layer preset's frames.
    EXPECT_EQ(FittedPreviewRect(640, 480, 349, 264), VoRect(0, 1, 349, 262));
    EXPECT_EQ(FittedPreviewRect(640, 480, 160, 160), VoRect(0, 20, 160, 140));
}

// A layer preset saved in a document opened from its own file (no picture behind the proxy) gets the
// composite as its preview, fitted: it was a blank white square.
TEST_F(EffectPresets, ALayerPresetWithoutAPictureBehindTheProxyShowsTheComposite) {
    // This local proxy hides the fixture's one. It must have no working image, or the test would
    // not reach the case it is about.
    VoSmartPtr<VoProxy> proxy(new VoProxy());
    ASSERT_FALSE(proxy->GetWorkingImage());
    VoLayerManager root;
    root.SetRenderedImage(ui_test::Solid(40, 20, ui_test::Rgba(255, 0, 0)).Get());
    const VoImagePtr canvas = RenderDocumentPreview(root, 160, 160, 160, 160);
    ASSERT_TRUE(canvas);
    // 40 x 20 fits the 160 frame as 160 x 80, rows 40 to 119.
    EXPECT_TRUE(IsRed(At(*canvas, 80, 80)));
    // The probes sit exactly on the edge: row 40 is the first red one, while 39 and 120 are the
    // first white ones on either side. This canvas has not been enlarged, so the edges are sharp
    // enough for that.
    EXPECT_TRUE(IsRed(At(*canvas, 0, 40)));
    EXPECT_TRUE(IsWhite(At(*canvas, 80, 39)));
    EXPECT_TRUE(IsWhite(At(*canvas, 80, 120)));
}

TEST_F(EffectPresets, AThinPictureGivesOneRowOfEffectOnTheCanvas) {
    ShowPicture(1000, 10);
    // This is the 160 x 160 canvas itself, before it is enlarged to the 264 of the saved preview,
    // so single rows can be checked.
    const VoImagePtr canvas = RenderEffectPreview(*effect);
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->GetWidth(), 160);
    EXPECT_EQ(canvas->GetHeight(), 160);
    for (int32_t x : {0, 80, 159})
        EXPECT_TRUE(IsRed(At(*canvas, x, 79))) << x;
    // Rows 78 and 80 are the direct neighbours of the one red row, so an effect two rows high
    // would fail here.
    for (int32_t y : {0, 78, 80, 159})
        EXPECT_TRUE(IsWhite(At(*canvas, 80, y))) << y;
    // The effect kept its own resolution: the preview rendered a copy.
    VoDPoint2d resolution;
    effect->GetResolution(resolution);
    EXPECT_EQ(resolution.x, 640.0);
}

TEST_F(EffectPresets, ARescaleOffEffectRendersItsPreviewWithItsStoredResolution) {
    effect->SetRescale(false);
    // 320 x 200 differs from the 640 the effect starts with and from the canvas's 160, so a value
    // overwritten during rendering would show up below.
    effect->SetResolution(VoDPoint2d(320, 200));
    const VoImagePtr canvas = RenderEffectPreview(*effect);
    ASSERT_TRUE(canvas);
    VoDPoint2d resolution;
    effect->GetResolution(resolution);
    EXPECT_EQ(resolution.x, 320.0);
    EXPECT_EQ(resolution.y, 200.0);
}

TEST_F(EffectPresets, ACancelledOrUnwritableSaveWritesAndSendsNothing) {
    // The Glow folder is expected even after a cancel, because it is made before the dialog opens.
    // Only files and other folders would count as a trace of the save.
    const std::vector<std::string> before = {"Data", "Data/Effect Presets", "Data/Effect Presets/Glow"};
    os::testing::ScriptDialogCancel();
    Run(presets_msg::kSaveAs);
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(Notices(), 0u);
    // A chosen folder that does not exist: no file, no stray folder, no notice.
    os::testing::ScriptFileAnswer({temp.Internal("Missing\\Soft Glow.png")});
    Run(presets_msg::kSaveAs);
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(Notices(), 0u);
}

TEST_F(EffectPresets, SavesNeedAnActiveEffectLayerAndTheDialogSaveNeedsEfpr) {
    // The layer in this answer is what the action takes as the active one. With none, both kinds
    // of save must stop before any dialog.
    answer->layer = nullptr;
    Run(presets_msg::kSaveAs);
    Run(presets_msg::kSave);
    EXPECT_TRUE(os::testing::ShownDialogs().empty());
    // A plain layer is present but is not an effect, so it has to be refused just like no layer at
    // all.
    answer->layer = VoLayerPtr(new VoLayer());
    Run(presets_msg::kSaveAs);
    Run(presets_msg::kSave);
    EXPECT_TRUE(os::testing::ShownDialogs().empty());
    // The effect is active again, which leaves the missing preference as the only reason for the
    // next save to stop.
    answer->layer = effect.Get();
    Globals().SetPreference(ui_test::Id("EFPR"), nullptr);
    Run(presets_msg::kSaveAs);
    EXPECT_TRUE(os::testing::ShownDialogs().empty());
    // There is no Glow folder in the tree: the checks come before the folder is made, unlike in
    // the cancelled save.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"Data", "Data/Effect Presets"}));
}

TEST_F(EffectPresets, QuickSaveWritesUnderTheEffectsFolder) {
    manager->SetPresetName("Evening");
    // No dialog is scripted. The file name comes from the manager and the folder from the effect.
    Run(presets_msg::kSave);
    EXPECT_TRUE(temp.Exists(Dir() + "Evening.iqp"));
    EXPECT_TRUE(temp.Exists(Dir() + "Evening.thm"));
    EXPECT_EQ(Notices(), 1u);
    const VoImagePtr preview = Decode(Dir() + "Evening.thm");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetWidth(), 264);
    // Saving again under the same name replaces both files.
    effect->strength.Set(0.25f);
    Run(presets_msg::kSave);
    const VoLayerPtr read = ReadEffectPresetFile(temp.Internal("Data\\Effect Presets\\Glow\\Evening.iqp"));
    auto* glow = dynamic_cast<VoPresetGlowEffect*>(read.Get());
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->strength.Get(), 0.25f);
    // The five entries are Data, Effect Presets, Glow and the two Evening files. A sixth would be
    // a leftover temporary file or a second copy.
    EXPECT_EQ(Tree().size(), 5u);
    // An empty or blank name is refused with a message (it made a hidden ".iqp" and ".thm").
    os::testing::RecordMessageBoxes(true);
    // The blank name has a length above zero, so a check for emptiness alone would let it through.
    for (const char* name : {"", "   "}) {
        // Cleared in each round, so that the count of one below belongs to this name and not to
        // the one before it.
        os::testing::ClearMessageBoxes();
        manager->SetPresetName(name);
        Run(presets_msg::kSave);
        EXPECT_EQ(Tree().size(), 5u) << '"' << name << '"';
        EXPECT_EQ(os::testing::ShownMessageBoxes().size(), 1u) << '"' << name << '"';
        EXPECT_EQ(Notices(), 0u) << '"' << name << '"';
    }
    os::testing::RecordMessageBoxes(false);
}

// A document opened from its own file has no picture file behind the proxy: the preview is made of the
// document's own picture (such a preset once got no preview at all).
TEST_F(EffectPresets, APresetSavedWithoutAPictureBehindTheProxyPreviewsTheDocumentsPicture) {
    // Dropping the old proxy first matters: a plain assignment would construct the new one while
    // this pointer still held the old one.
    proxy = nullptr;
    proxy = VoSmartPtr<VoProxy>(new VoProxy());
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "{ PaneID(DOCA) Size(100,100) DrawType(2) } END", 1.31f);
    VoSmartPtr<VoDocumentView> view(new VoDocumentView());
    view->ReadFrom(stream);  // the active view
    VoSmartPtr<VoDocument> document(new VoDocument());
    VoSmartPtr<VoImageLayer> base(new VoImageLayer());
    VoImagePtr picture(new VoTypedImageRgbaBytes(640, 480));
    // Opaque blue, so that neither the red in the middle nor the white in the bands can come from
    // the picture itself.
    picture->Fill(PxRgba64(0, 0, 65535, 65535));
    base->SetSourceImage(picture.Get());
    document->Layers()->AddBaseLayer(base.Get(), nullptr);
    view->AddDocument(document);
    // The save reaches the picture through the active document, so the rest would prove nothing if
    // another document, or none, were active.
    ASSERT_EQ(VoDocumentView::GetActiveDocumentOfView(), document.Get());
    manager->SetPresetName("Night");
    Run(presets_msg::kSave);
    EXPECT_TRUE(temp.Exists(Dir() + "Night.iqp"));
    const VoImagePtr preview = Decode(Dir() + "Night.thm");
    ASSERT_TRUE(preview);
    // The effect rendered over the document's 4:3 picture, white bands above and below it.
    EXPECT_TRUE(IsRed(At(*preview, preview->GetWidth() / 2, preview->GetHeight() / 2)));
    // A 4:3 picture leaves a band of 33 rows in a 264 preview, so row 2 is well inside it.
    EXPECT_TRUE(IsWhite(At(*preview, preview->GetWidth() / 2, 2)));
    EXPECT_EQ(picture->GetWidth(), 640) << "the document's picture is left as it was";
    // The document is closed while the view is still alive, before the local pointers let go of
    // either.
    view->CloseShownDocument();
}

TEST_F(EffectPresets, AQuickSaveOntoAFullDiskKeepsTheOldPresetAndSaysSo) {
    manager->SetPresetName("Evening");
    // This save succeeds and provides the old file that the failing save must not damage.
    Run(presets_msg::kSave);
    ASSERT_TRUE(temp.Exists(Dir() + "Evening.iqp"));
    std::ifstream in(temp.Native(Dir() + "Evening.iqp"), std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the next save, since an open handle can keep a file from being replaced on
    // Windows.
    in.close();
    // The new content has to differ from the old. Otherwise equal bytes at the end would not tell
    // a kept file from a rewritten one.
    effect->strength.Set(0.25f);
    os::testing::RecordMessageBoxes(true);
    os::testing::ClearMessageBoxes();
    // The limit holds for the one save that follows, and -1 lifts it again, so that later writes
    // are not hit by it.
    os::testing::FailWritesAfter(40);
    Run(presets_msg::kSave);
    os::testing::FailWritesAfter(-1);
    std::ifstream again(temp.Native(Dir() + "Evening.iqp"), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    // The old bytes survive only if the save does not write over the existing file before the new
    // content is complete.
    EXPECT_EQ(after, before);
    ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    // The path as this system names it.
    EXPECT_NE(os::testing::ShownMessageBoxes()[0].text.find(temp.Native(Dir() + "Evening.iqp")),
              std::string::npos)
        << os::testing::ShownMessageBoxes()[0].text;
    os::testing::RecordMessageBoxes(false);
    EXPECT_EQ(Notices(), 0u);
}

TEST_F(EffectPresets, QuickSaveMakesTheFoldersOfAFreshDataFolder) {
    // Leaves an empty Data folder, so the quick save has to make both Effect Presets and Glow by
    // itself.
    std::filesystem::remove_all(temp.Native("Data"));
    temp.MakeFolder("Data");
    manager->SetPresetName("First");
    Run(presets_msg::kSave);
    EXPECT_TRUE(temp.Exists(Dir() + "First.iqp"));
}

TEST_F(EffectPresets, NamesThatLeaveTheirFolderChangeNothingOnDisk) {
    // These files stand where an escaping name would land. From Glow, ..\victim leads to Effect
    // Presets/victim.iqp and ..\..\victim to Data/victim.iqp.
    temp.WriteFile("Data/victim.iqp", "keep");
    temp.WriteFile("Data/Effect Presets/victim.iqp", "keep");
    temp.WriteFile("Data/Effect Presets/Glow/Kept.iqp", "keep");
    const std::vector<std::string> before = Tree();
    os::testing::RecordMessageBoxes(true);
    // Covers both kinds of separator, the two dot names, a colon inside a name and a full drive
    // path. A save that got out would also leave a .thm file, which the comparison of the trees
    // would show.
    for (const char* name : {"..\\victim", "../victim", "..", ".", "sub\\name", "a/b", "c:d", "C:\\x"}) {
        os::testing::ClearMessageBoxes();
        manager->SetPresetName(name);
        Run(presets_msg::kSave);
        EXPECT_EQ(Tree(), before) << name;
        EXPECT_EQ(os::testing::ShownMessageBoxes().size(), 1u) << name << ": a refused name is said";
        EXPECT_EQ(Notices(), 0u) << name;
    }
    os::testing::RecordMessageBoxes(false);
    // Here the folder comes from the payload too, so either half can lead outside. An empty folder
    // or "." would reach Effect Presets/victim.iqp, and ".." would reach Data/victim.iqp.
    const std::pair<const char*, const char*> removals[] = {
        {"..", "victim"}, {"Glow", "..\\..\\victim"}, {"Glow", "../victim"}, {"Glow\\..", "victim"},
        {"", "victim"},   {"Glow:x", "Kept"},         {".", "victim"},       {"Glow", "C:\\Kept"}};
    for (const auto& [folder, name] : removals) {
        Run(presets_msg::kRemove, new VoStringPairActionData(folder, name));
        EXPECT_EQ(Tree(), before) << folder << " | " << name;
        EXPECT_EQ(Notices(), 0u) << folder << " | " << name;
    }
    // An effect whose display name is ".." has no folder to save into.
    effect->displayName = "..";
    // The preset name is a good one, so it can only be the folder name that stops this save.
    manager->SetPresetName("Fine");
    Run(presets_msg::kSave);
    EXPECT_EQ(Tree(), before);
    // One whose name holds separators saves into a folder with them made '-'.
    effect->displayName = "Light/Shadow";
    // The slash is replaced rather than refused, so Light/Shadow becomes the single folder
    // Light-Shadow and not a Shadow folder inside Light.
    Run(presets_msg::kSave);
    EXPECT_TRUE(temp.Exists("Data/Effect Presets/Light-Shadow/Fine.iqp"));
}

TEST_F(EffectPresets, RemoveDeletesBothFilesAReadOnlyOneTooAndAnnounces) {
    temp.WriteFile(Dir() + "Dusk.iqp", "preset");
    temp.WriteFile(Dir() + "Dusk.thm", "preview");
    // Noon has no preview file. It shows first that removing Dusk leaves its neighbours alone, and
    // later that a missing preview does not stop a removal.
    temp.WriteFile(Dir() + "Noon.iqp", "preset");
    // Leaves only the owner's right to read. On Windows this makes the file read-only, which
    // blocks deleting it until the mark is taken off.
    std::filesystem::permissions(temp.Native(Dir() + "Dusk.iqp"), std::filesystem::perms::owner_read);
    // It asks first: Cancel keeps both files and tells nobody.
    os::testing::ClearMessageBoxes();
    os::testing::ScriptMessageBoxAnswer(os::IDCANCEL);
    Run(presets_msg::kRemove, new VoStringPairActionData("Glow", "Dusk"));
    EXPECT_TRUE(temp.Exists(Dir() + "Dusk.iqp"));
    EXPECT_TRUE(temp.Exists(Dir() + "Dusk.thm"));
    EXPECT_EQ(Notices(), 0u);
    ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(os::testing::ShownMessageBoxes()[0].text.find("\"Dusk\""), std::string::npos);
    os::testing::ScriptMessageBoxAnswer(os::IDOK);
    Run(presets_msg::kRemove, new VoStringPairActionData("Glow", "Dusk"));
    EXPECT_FALSE(temp.Exists(Dir() + "Dusk.iqp"));
    EXPECT_FALSE(temp.Exists(Dir() + "Dusk.thm"));
    EXPECT_TRUE(temp.Exists(Dir() + "Noon.iqp"));
    ASSERT_EQ(Notices(), 1u);
    const ui_test::ActionRecord notice = recorder->Records(presets_msg::kChanged)[0];
    // With no sender and no payload, the notice says only that something changed; a listener has
    // to look at the folder to learn what.
    EXPECT_EQ(notice.sender, nullptr);
    EXPECT_EQ(notice.payload, "");
    // Without a preview the preset still goes, and the notice still comes.
    Run(presets_msg::kRemove, new VoStringPairActionData("Glow", "Noon"));
    EXPECT_FALSE(temp.Exists(Dir() + "Noon.iqp"));
    EXPECT_EQ(Notices(), 1u);
    // A plain text, or no 'EFPR', removes nothing.
    temp.WriteFile(Dir() + "Late.iqp", "preset");
    // A single text cannot name both folder and preset, so the payload is ignored even though Glow
    // exists.
    Run(presets_msg::kRemove, new VoStringActionData("Glow"));
    Globals().SetPreference(ui_test::Id("EFPR"), nullptr);
    Run(presets_msg::kRemove, new VoStringPairActionData("Glow", "Late"));
    EXPECT_TRUE(temp.Exists(Dir() + "Late.iqp"));
    EXPECT_EQ(Notices(), 0u);
}

// The shipped preset panel: its manager hears the effect and the typed name, its buttons save, and its
// drop-down lists what was saved.
TEST_F(EffectPresets, TheShippedPanelWiresTheManagerAndTheMenu) {
    // Copies the two interface files from the source tree into the temporary folder, because the
    // panel is loaded by a path relative to the installed program.
    for (const char* file : {"styles/Panels/EffectPresets.iqu", "styles/Menus/EffectPresetMenuRow.iqu"}) {
        std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/" + file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string installed = file;
        installed[0] = 'S';  // the build installs styles/ as Styles/
        temp.WriteFile(installed, text);
    }
    VoSmartPtr<VoView> panel(LoadInterfaceView(".\\Styles\\Panels\\EffectPresets.iqu"));
    ASSERT_TRUE(panel);
    // These come from the loaded panel; the fixture's own manager and action play no part in this
    // test.
    auto* shipped = dynamic_cast<VoEffectPresetManager*>(panel->FindSubView(ui_test::Id("PRMG")));
    auto* menu = dynamic_cast<VoEffectPresetMenu*>(panel->FindSubView(ui_test::Id("PRMN")));
    ASSERT_TRUE(shipped && menu);
    // Sends through the global handler, unlike Run, because the subject here is whether the panel
    // registered its parts for these messages. The payload is held for the length of the call and
    // may be null.
    auto send = [](const VoMessage& message, VoActionData* data) {
        VoSmartPtr<VoActionData> held(data);
        VoActionHandler::Get().SendAction(VoFilePair(message.type, message.id), data);
    };
    send(effects_msg::kAddEffect, new VoStringActionData("Glow"));
    EXPECT_EQ(shipped->GetEffectName(), "Glow");
    // The menu follows the same message as the manager and turns the effect's name into the folder
    // it lists.
    EXPECT_EQ(menu->GetFolder(), temp.Internal("Data\\Effect Presets\\Glow"));
    send(presets_msg::kName, new VoStringActionData("Dusk"));
    EXPECT_EQ(shipped->GetPresetName(), "Dusk");
    send(presets_msg::kSave, nullptr);
    EXPECT_TRUE(temp.Exists(Dir() + "Dusk.iqp"));
    // Nothing asks the menu to reload between the save and this check, so it must have followed
    // the change by itself. Its entries carry neither folder nor extension.
    EXPECT_EQ(menu->GetEntries(), (std::vector<std::string>{"Dusk"}));
    send(presets_msg::kRemove, new VoStringPairActionData("Glow", "Dusk"));
    EXPECT_FALSE(temp.Exists(Dir() + "Dusk.iqp"));
    EXPECT_TRUE(menu->GetEntries().empty());
    // Lets the panel go while the fixture is still set up. The shipped and menu pointers are not
    // owners and must not be used after this.
    panel = nullptr;
}

}  // namespace

namespace {

// The action tested here only fills in a path. It needs no manager, and the caller does the
// writing.
class SavePresetAs : public preset_test::PresetTest {
protected:
    VoSmartPtr<VoSavePresetAsDialogAction> action{new VoSavePresetAsDialogAction()};
};

TEST_F(SavePresetAs, TheChosenPathComesBackInAStringPayload) {
    struct Case {
        const char* typed;
        const char* back;
    };
    // The extension is added only where there is none: Mine becomes Mine.iqp, but Mine.txt stays.
    // This differs from the effect save, which replaces whatever extension was chosen.
    const Case cases[] = {{"Exports\\Mine", "Exports\\Mine.iqp"},
                          {"Exports\\Mine.iqp", "Exports\\Mine.iqp"},
                          {"Exports\\Mine.txt", "Exports\\Mine.txt"}};
    for (const Case& c : cases) {
        os::testing::ScriptFileAnswer({temp.Internal(c.typed)});
        // A new, empty payload in each round, so a path left from the round before cannot pass for
        // this one's answer.
        VoSmartPtr<VoStringActionData> payload(new VoStringActionData(""));
        action->Execute(nullptr, effects_msg::kAskDestination.type, effects_msg::kAskDestination.id,
                        payload.Get());
        EXPECT_EQ(payload->GetString(), temp.Internal(c.back)) << c.typed;
    }
    // The records pile up over the loop, so the last one belongs to the third case.
    const os::testing::DialogRecord& shown = os::testing::ShownDialogs().back();
    EXPECT_EQ(shown.kind, "save");
    EXPECT_EQ(shown.filters, (std::vector<std::string>{"Presets", "*.iqp"}));
    // The path is returned without its folder being created, even though Exports does not exist.
    EXPECT_FALSE(temp.Exists("Exports"));
}

TEST_F(SavePresetAs, ACancelOrAnotherPayloadLeavesThingsAsTheyWere) {
    os::testing::ScriptDialogCancel();
    // The text is not empty, so a cancel that cleared the payload would be told apart from one
    // that left it alone.
    VoSmartPtr<VoStringActionData> payload(new VoStringActionData("before"));
    action->Execute(nullptr, effects_msg::kAskDestination.type, effects_msg::kAskDestination.id,
                    payload.Get());
    EXPECT_EQ(payload->GetString(), "before");
    // An integer payload still shows the dialog, but the path goes nowhere.
    os::testing::ScriptFileAnswer({temp.Internal("Mine")});
    VoSmartPtr<VoInt32ActionData> number(new VoInt32ActionData(4));
    action->Execute(nullptr, effects_msg::kAskDestination.type, effects_msg::kAskDestination.id,
                    number.Get());
    // Two dialogs: the cancelled one above and this one. The payload's kind is therefore no
    // condition for asking.
    EXPECT_EQ(os::testing::ShownDialogs().size(), 2u);
    EXPECT_EQ(number->GetValue(), 4);
}

}  // namespace
