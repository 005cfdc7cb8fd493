// The palette's forwarded actions, one case per row: 'EDIT' by id, every other type by id alone.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>

#include "LayerUndoTestSupport.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/catalog/VoCat.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "ui/controls/fields/VoNoWrapEditText.h"
#include "ui/windows/VoWin.h"

using layerundo_test::LayerUndoTest;

namespace {

// The layer name's id on the undo steps' type, which the palette does not answer.
constexpr VoMessage kLayerNameIdOnEditType{edit_msg::kType, layerview_msg::kLayerName.id};
// A type nothing uses: the palette's forwarded ids must act, or not, whatever the type.
constexpr VoID kOtherType = FourCC("XXXX");
// On 'EDIT' the id 31 forgets the history. On this type it must still toggle a layer, which shows
// that only 'EDIT' is told apart.
constexpr VoMessage kToggleIdOnOtherType{kOtherType, layerview_msg::kToggleVisibility.id};

using Names = std::vector<std::string>;

// Declared ahead because the two types need each other: a case's function takes the fixture by
// reference, and the fixture's members return lists of cases.
class LayerHandlerTest;
struct HandlerCase {
    const char* what;
    // The fixture comes in as an argument because the cases are built before any fixture exists; a
    // lambda here cannot capture one.
    std::function<void(LayerHandlerTest&)> run;
};

// The cases reach protected members of the base fixture as well. C++ allows that only through a
// reference to this class, so a case must take LayerHandlerTest& and not the base type.
class LayerHandlerTest : public LayerUndoTest {
public:
    // The table's rows: made in a member so that they reach the fixture's parts.
    static std::vector<HandlerCase> Cases();
    // The history's pairs; deleting and renaming layers; the preference flip and the effects added.
    static std::vector<HandlerCase> HistoryCases();
    static std::vector<HandlerCase> DeleteAndRenameCases();
    static std::vector<HandlerCase> PreferenceAndEffectCases();

protected:
    // bg, mask, E1, E2 shown, two steps recorded (the one taken when the document was shown and one
    // more), nothing selected.
    void Standard() {
        // The cases count from here: an undo depth of 2 and a redo depth of 0, with four layers in
        // the root. A case that records one step expects 3, one that adds an effect expects 5.
        Add("bg", nullptr, kLayerKindBase);
        Add("mask", nullptr, kLayerKindMask);
        Fx("E1");
        Fx("E2");
        Open();
        Record();
    }
    // Calls the handler directly, so a case tests what the palette does with a pair and not
    // whether the pair is forwarded to it; the last test of this file covers that with Send. The
    // result is the handler's own answer.
    bool Apply(const VoMessage& message, VoActionData* data = nullptr) {
        // Holds a reference for the length of the call; a null payload is allowed.
        VoSmartPtr<VoActionData> held;
        held = data;
        return palette->ApplyActionData(message.type, message.id, data);
    }
    VoSmartPtr<VoActionData> LayerData(const char* name) {
        return VoSmartPtr<VoActionData>(new VoLayerActionData(layers.at(name)));
    }
    static VoSmartPtr<VoActionData> TextData(const char* text) {
        return VoSmartPtr<VoActionData>(new VoStringActionData(text));
    }
    // Asks the object made during setup. Undo and redo put new layer objects in the tree, so the
    // cases that use this do not undo first.
    bool Visible(const char* name) const { return layers.at(name)->IsVisible(); }
};

// A class of its own, so that the plain TEST_F tests can use LayerHandlerTest without taking a
// parameter.
class LayerHandlerCases : public LayerHandlerTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(LayerHandlerCases, Row) {
    // Each case gets a fresh fixture and the same starting stack, so the order of the table does
    // not matter.
    Standard();
    GetParam().run(*this);
}

std::vector<HandlerCase> LayerHandlerTest::HistoryCases() {
    return {
        {"EDIT 31 forgets the history",
         [](LayerHandlerTest& t) {
             // Both stacks are emptied while the layers on show stay as they are.
             t.Apply(edit_msg::kForgetHistory);
             EXPECT_EQ(t.UndoDepth(), 0u);
             EXPECT_EQ(t.RedoDepth(), 0u);
             EXPECT_TRUE(t.Visible("E1"));
         }},
        {"id 31 of another type toggles the payload's layer",
         [](LayerHandlerTest& t) {
             t.Apply(layerview_msg::kToggleVisibility, t.LayerData("E1").Get());
             EXPECT_FALSE(t.Visible("E1"));
             EXPECT_TRUE(t.Visible("E2"));
             // Toggling records no step of its own, so the depth is still the 2 from setup.
             EXPECT_EQ(t.UndoDepth(), 2u);
             // The second toggle turns E1 back on, which proves that the handler acted on the
             // foreign type too.
             t.Apply(kToggleIdOnOtherType, t.LayerData("E1").Get());
             EXPECT_TRUE(t.Visible("E1")) << "the type is not looked at";
         }},
        {"id 31 without a layer payload does nothing",
         [](LayerHandlerTest& t) {
             // Two ways to lack a layer: no payload at all, and a payload of another class that
             // happens to carry a layer's name.
             t.Apply(layerview_msg::kToggleVisibility);
             t.Apply(layerview_msg::kToggleVisibility, t.TextData("E1").Get());
             EXPECT_TRUE(t.Visible("E1"));
             EXPECT_TRUE(t.Visible("E2"));
         }},
        {"ids 1, 2 and 30 of another type do nothing",
         [](LayerHandlerTest& t) {
             // Here the type does matter: on 'EDIT' the ids 1 and 30 undo and record, but on
             // another type they must be turned down and leave history and layers alone.
             for (int32_t id : {1, 2, 30})
                 EXPECT_FALSE(t.Apply(VoMessage{kOtherType, id})) << id;
             EXPECT_EQ(t.UndoDepth(), 2u);
             EXPECT_EQ(t.RedoDepth(), 0u);
             EXPECT_EQ(t.RootNames(), (Names{"bg", "mask", "E1", "E2"}));
         }},
        {"EDIT 30 records and EDIT 1 undoes through the handler",
         [](LayerHandlerTest& t) {
             t.Fx("E3");
             // The step is recorded after the change, so the newest step is the present state.
             // Undo therefore goes back to the step before it, the four layers of setup, and redo
             // brings E3 back.
             t.Apply(edit_msg::kRecordStep);
             EXPECT_EQ(t.UndoDepth(), 3u);
             t.Apply(edit_msg::kUndo);
             EXPECT_EQ(t.RootNames(), (Names{"bg", "mask", "E1", "E2"}));
             t.Apply(edit_msg::kRedo);
             EXPECT_EQ(t.RootNames(), (Names{"bg", "mask", "E1", "E2", "E3"}));
             EXPECT_FALSE(t.Apply(edit_msg::kAskForgetHistory));
         }},
    };
}

std::vector<HandlerCase> LayerHandlerTest::DeleteAndRenameCases() {
    return {
        {"delete with only the background and the mask selected removes nothing",
         [](LayerHandlerTest& t) {
             t.layers.at("bg")->SetSelected(true);
             t.layers.at("mask")->SetSelected(true);
             // SetSelected marks only the layers. SyncSelection carries the marks over to the
             // rows, and the next line makes sure that both arrived before the delete is tried.
             t.palette->SyncSelection(false);
             ASSERT_EQ(t.palette->GetSelectedRows().size(), 2u);
             // Watching starts after the selection is made, so the pairs below belong to the
             // delete alone.
             t.Watch({activelayer_msg::kChanged, docview_msg::kNeedsRender, docview_msg::kRenderNow,
                      edit_msg::kRecordStep});
             t.Apply(layerview_msg::kDeleteSelected);
             EXPECT_EQ(t.RootNames(), (Names{"bg", "mask", "E1", "E2"}));
             // Although neither layer may go, the selection still moves to the top layer, E2, in
             // the layers and in the rows alike.
             EXPECT_EQ(t.SelectedLayerNames(), Names{"E2"});
             EXPECT_EQ(t.SelectedNames(), Names{"E2"});
             // The whole sequence runs with nothing removed: two changes of the active layer, both
             // render requests, then the step that takes the depth from 2 to 3.
             EXPECT_EQ(t.PairsSeen(), (Names{"LAYA 1", "LAYA 1", "DOCV 103", "DOCV 104", "EDIT 30"}));
             EXPECT_EQ(t.UndoDepth(), 3u) << "a step was recorded";
         }},
        {"delete takes out the selected top-level layers and selects the new top",
         [](LayerHandlerTest& t) {
             t.layers.at("E2")->SetSelected(true);
             t.palette->SyncSelection(false);
             t.Apply(layerview_msg::kDeleteSelected);
             EXPECT_EQ(t.RootNames(), (Names{"bg", "mask", "E1"}));
             EXPECT_EQ(t.SelectedLayerNames(), Names{"E1"});
             // One undo is enough to bring E2 back, so the delete must have recorded its own step
             // after taking the layer out.
             t.Send(edit_msg::kUndo);
             EXPECT_EQ(t.RootNames(), (Names{"bg", "mask", "E1", "E2"})) << "the delete is undone";
         }},
        {"the pending name with nothing selected renames the top layer",
         [](LayerHandlerTest& t) {
             // Renaming takes two messages: the first only stores the pending name, the second
             // applies it. With nothing selected the target is the top layer, E2.
             t.Apply(layerview_msg::kLayerName, t.TextData("Glow").Get());
             EXPECT_EQ(t.palette->GetPendingLayerName(), "Glow");
             t.Apply(layerview_msg::kApplyLayerName);
             EXPECT_EQ(t.RootNames(), (Names{"bg", "mask", "E1", "Glow"}));
             EXPECT_EQ(t.Row("E2")->GetLayerName(), "Glow") << "the rows were rebuilt";
             EXPECT_EQ(t.palette->GetPendingLayerName(), "Glow") << "applying keeps the name";
             EXPECT_EQ(t.UndoDepth(), 3u) << "the rename is a step of its own";
             // The pending name is still Glow and so is the layer's, so this apply changes nothing
             // and must not add a step that undo would seem to ignore.
             t.Apply(layerview_msg::kApplyLayerName);
             EXPECT_EQ(t.UndoDepth(), 3u) << "the same name again is no step";
         }},
        {"an empty pending name renames nothing",
         [](LayerHandlerTest& t) {
             // Opening the dialog empties the pending name even though no dialog path is set here,
             // so the apply that follows has no name to give.
             t.Apply(layerview_app_msg::kDoubleClicked);
             t.Apply(layerview_msg::kApplyLayerName);
             EXPECT_EQ(t.RootNames(), (Names{"bg", "mask", "E1", "E2"}));
         }},
        {"the dialog's field starts from the name of the layer it would rename",
         [](LayerHandlerTest& t) {
             // MakeActionData is the asking side of the same pair: the field asks for its first
             // text with the pair that later sends the typed one. With nothing selected the answer
             // is the top layer's name, E2.
             VoSmartPtr<VoActionData> answer = t.palette->MakeActionData(
                 nullptr, layerview_msg::kLayerName.type, layerview_msg::kLayerName.id);
             auto* text = dynamic_cast<VoStringActionData*>(answer.Get());
             ASSERT_NE(text, nullptr);
             EXPECT_EQ(text->GetString(), "E2");
             // No SyncSelection follows, and the answer still changes to E1: it is read from the
             // layers' own marks, not from the rows.
             t.layers.at("E1")->SetSelected(true);
             answer = t.palette->MakeActionData(nullptr, layerview_msg::kLayerName.type,
                                                layerview_msg::kLayerName.id);
             EXPECT_EQ(dynamic_cast<VoStringActionData*>(answer.Get())->GetString(), "E1");
             // Asking looks at the type as well as the id, unlike the forwarded ids. The name's id
             // on 'EDIT' gets nothing, nor does the apply pair, which has no value to show.
             EXPECT_FALSE(
                 t.palette->MakeActionData(nullptr, kLayerNameIdOnEditType.type, kLayerNameIdOnEditType.id));
             EXPECT_FALSE(t.palette->MakeActionData(nullptr, layerview_msg::kApplyLayerName.type,
                                                    layerview_msg::kApplyLayerName.id));
         }},
        {"the pending name goes to the first selected layer",
         [](LayerHandlerTest& t) {
             // E2 is the top layer, but a selected layer goes before it, so the name must land on
             // E1.
             t.layers.at("E1")->SetSelected(true);
             t.Apply(layerview_msg::kLayerName, t.TextData("Haze").Get());
             t.Apply(layerview_msg::kApplyLayerName);
             EXPECT_EQ(t.RootNames(), (Names{"bg", "mask", "Haze", "E2"}));
             // A name message without text must leave Haze in place instead of emptying it.
             t.Apply(layerview_msg::kLayerName);
             EXPECT_EQ(t.palette->GetPendingLayerName(), "Haze") << "no text, no change";
         }},
        {"opening the dialog empties the pending name each time",
         [](LayerHandlerTest& t) {
             // The smallest file that loads as a dialog: a modal window with no fields. It has to
             // be written before the preference that names it is used.
             t.temp.WriteFile("Styles/Dialogs/LayerName.iqu",
                              "IQUI \"Automatically streamed interface layout\" Version(1.31)\n"
                              "VoModalWin {PaneID(LNDL) Pos(0,0) Size(100,40)}\nEND\n");
             t.SetPreference("layN", new VoPathPreference(".\\Styles\\Dialogs\\LayerName.iqu"));
             t.Apply(layerview_msg::kLayerName, t.TextData("first").Get());
             t.Apply(layerview_app_msg::kDoubleClicked);
             EXPECT_EQ(t.palette->GetPendingLayerName(), "");
             // The second round shows that the name is emptied at each opening, not just when the
             // dialog is first loaded.
             t.Apply(layerview_msg::kLayerName, t.TextData("second").Get());
             t.Apply(layerview_app_msg::kDoubleClicked);
             EXPECT_EQ(t.palette->GetPendingLayerName(), "");
         }},
        {"without the dialog's path the dialog opens nothing",
         [](LayerHandlerTest& t) {
             t.Apply(layerview_msg::kLayerName, t.TextData("kept?").Get());
             t.Apply(layerview_app_msg::kDoubleClicked);
             // The name is emptied even when no dialog can be opened, so a stale name cannot be
             // applied afterwards.
             EXPECT_EQ(t.palette->GetPendingLayerName(), "");
             // Next, a path that is set but names no file.
             t.SetPreference("layN", new VoPathPreference(".\\Styles\\Dialogs\\Missing.iqu"));
             t.Apply(layerview_app_msg::kDoubleClicked);
             // Last, a file that loads but whose root is a plain VoView and not a modal window, so
             // it cannot be run as a dialog.
             t.temp.WriteFile("Styles/Dialogs/NotADialog.iqu",
                              "IQUI \"Automatically streamed interface layout\" Version(1.31)\n"
                              "VoView {PaneID(LNDL) Pos(0,0) Size(100,40)}\nEND\n");
             t.SetPreference("layN", new VoPathPreference(".\\Styles\\Dialogs\\NotADialog.iqu"));
             t.Apply(layerview_app_msg::kDoubleClicked);
             EXPECT_EQ(t.RootNames(), (Names{"bg", "mask", "E1", "E2"}));
         }},
    };
}

std::vector<HandlerCase> LayerHandlerTest::PreferenceAndEffectCases() {
    return {
        {"id 491 flips 'LngA' and does nothing without it",
         [](LayerHandlerTest& t) {
             // The first call runs while 'LngA' does not exist. The preference is then made as
             // false, and the two flips after it give true and false again.
             t.Apply(layerview_msg::kFlipLanguageFlag);
             t.SetBool("LngA", false);
             t.Apply(layerview_msg::kFlipLanguageFlag);
             EXPECT_TRUE(
                 dynamic_cast<VoBoolPreferenceObj*>(t.Globals().FindPreference(FourCC("LngA")))->GetValue());
             t.Apply(layerview_msg::kFlipLanguageFlag);
             EXPECT_FALSE(
                 dynamic_cast<VoBoolPreferenceObj*>(t.Globals().FindPreference(FourCC("LngA")))->GetValue());
         }},
        {"id 492 sends ('TegG', 8991) with the number 0",
         [](LayerHandlerTest& t) {
             t.Watch({layerview_app_msg::kCommand492Notice});
             t.Apply(layerview_msg::kCommand492);
             const auto records = t.recorder->Records();
             ASSERT_EQ(records.size(), 1u);
             // Records() gives each payload's value as text, hence the string "0".
             EXPECT_EQ(records[0].value, "0");
             EXPECT_FALSE(records[0].update);
         }},
        {"id 61 adds the effect named by 'SelL'",
         [](LayerHandlerTest& t) {
             // The effect to add is not in the message: the handler looks up 'SelL' in the string
             // table, so the entry must be there first.
             t.Globals().GetStringTable().Add(FourCC("SelL"), "TestFx");
             t.Apply(layerview_msg::kAddSelectionLayer);
             ASSERT_EQ(t.document->Layers()->SubLayers().size(), 5u);
             // The two names differ: TestFx is what the effect is asked for by and what the new
             // layer is called, VoTestFxEffect is its class.
             EXPECT_EQ(t.TopOfRoot()->ClassName(), "VoTestFxEffect");
             EXPECT_EQ(t.SelectedLayerNames(), Names{"TestFx"});
         }},
        {"id 64 adds an effect named by a string pair only",
         [](LayerHandlerTest& t) {
             // A single string with a valid effect name is still the wrong kind of payload, so the
             // count stays at 4. The pair's first string then names the effect and makes it 5.
             t.Apply(layerview_msg::kAddEffectFromPreset, t.TextData("TestFx").Get());
             EXPECT_EQ(t.document->Layers()->SubLayers().size(), 4u);
             VoSmartPtr<VoActionData> pair(new VoStringPairActionData("TestFx", ""));
             t.Apply(layerview_msg::kAddEffectFromPreset, pair.Get());
             EXPECT_EQ(t.document->Layers()->SubLayers().size(), 5u);
             EXPECT_EQ(t.TopOfRoot()->ClassName(), "VoTestFxEffect");
         }},
    };
}

std::vector<HandlerCase> LayerHandlerTest::Cases() {
    std::vector<HandlerCase> cases = HistoryCases();
    // Joins the groups in a fixed order after the history cases. A new group has to be added to
    // this list, or its cases never run.
    for (auto group : {DeleteAndRenameCases(), PreferenceAndEffectCases()})
        cases.insert(cases.end(), group.begin(), group.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Handler, LayerHandlerCases, ::testing::ValuesIn(LayerHandlerTest::Cases()),
                         [](const ::testing::TestParamInfo<HandlerCase>& info) {
                             // gtest accepts only letters, digits and underscores in a parameter's
                             // name, and each name must be unique. "EDIT 31 forgets the history"
                             // becomes EDIT31forgetsthehistory, so two descriptions that differ
                             // only in spaces or punctuation would clash.
                             std::string name;
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// The shipped rename dialog: a modal window whose field asks for and sends id 965 and whose OK sends 964,
// which also closes it.
TEST_F(LayerHandlerTest, TheAuthoredRenameDialogSendsThePendingNameAndApplies) {
    // Read as binary so that the copy in the temporary folder has the same bytes, line ends
    // included.
    std::ifstream source(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Dialogs/LayerName.iqu",
                         std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    // A file that could not be opened reads as empty text, so this stops the test before an empty
    // dialog is written.
    ASSERT_FALSE(text.empty());
    temp.WriteFile("Styles/Dialogs/LayerName.iqu", text);
    // The loader takes the root only if the test passed in accepts it, here a modal window. The
    // cast to VoView then gives access to the controls inside.
    VoSmartPtr<VoView> dialog(dynamic_cast<VoView*>(LoadInterfaceRoot(
        ".\\Styles\\Dialogs\\LayerName.iqu",
        [](const VoStreamable& o) { return dynamic_cast<const VoModalWin*>(&o) != nullptr; })));
    ASSERT_TRUE(dialog);
    auto* field = dynamic_cast<VoNoWrapEditText*>(dialog->FindSubView(FourCC("LNAM")));
    ASSERT_NE(field, nullptr);
    // The same pair is set twice: as the field's own action, with which it asks for the first
    // text, and as the one sent when the text changes. If they differed, the field would show one
    // name and store another.
    EXPECT_EQ(field->GetActionType(), FourCC("LAYV"));
    EXPECT_EQ(field->GetActionID(), 965);
    EXPECT_EQ(field->GetTextChangedActionType(), FourCC("LAYV"));
    EXPECT_EQ(field->GetTextChangedActionID(), 965);
    VoView* ok = dialog->FindSubView(FourCC("DLOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetActionType(), FourCC("LAYV"));
    EXPECT_EQ(ok->GetActionID(), 964);
    // The preferences name the file.
    std::ifstream prefs(std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/OrvellePreferences.iqu");
    const std::string shipped((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    // An exact search of the text: once the escapes are read, the path has single backslashes, and
    // any change of spacing in the preferences breaks the match.
    EXPECT_NE(shipped.find("layN VoPathPreference Path(\".\\Styles\\Dialogs\\LayerName.iqu\")"),
              std::string::npos);
}

TEST_F(LayerHandlerTest, ThePaletteFileForwardsTheHistoryPairs) {
    Add("bg", nullptr, kLayerKindBase);
    Fx("E1");
    Open();
    EXPECT_EQ(UndoDepth(), 1u) << "the document shown is the first step";
    Fx("E2");
    // The layer was added straight to the document, so the rows must be rebuilt by hand before the
    // step is recorded.
    palette->RebuildRows();
    Send(edit_msg::kRecordStep);
    EXPECT_EQ(UndoDepth(), 2u);
    Send(edit_msg::kUndo);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1"}));
    Send(edit_msg::kRedo);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2"}));
    // The restores put new layer objects in the tree.
    VoLayer* e1 = document->Layers()->SubLayers()[1].Get();
    ASSERT_EQ(e1->GetName(), "E1");
    VoSmartPtr<VoActionData> layer(new VoLayerActionData(e1));
    // The payload carries the layer object itself, so it has to be the one now in the tree; the E1
    // made at the start would no longer be on show.
    Send(layerview_msg::kToggleVisibility, layer.Get());
    EXPECT_FALSE(e1->IsVisible());
    Send(edit_msg::kForgetHistory);
    EXPECT_EQ(UndoDepth(), 0u);
}

}  // namespace
