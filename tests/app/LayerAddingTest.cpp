// Adding layers through the palette: effects by name and from preset files, filters, new and image
// layers, their placement in the tree, what is announced, and the add-layer and add-image actions.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "LayerCommandsTestSupport.h"
#include "app/layers/VoAddLayerAction.h"
#include "app/messages/AppMessages.h"
#include "core/registry/ClassRegistry.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoFileStream.h"
#include "document/layers/VoAddImageActionData.h"
#include "document/layers/VoAddLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "os/Files.h"

// Drives the layer palette over a small document and checks, after each add, the order of the
// tree, the selection and the ordered list of announced pairs. Lists of names run bottom to top,
// so the last name is the top layer. OpenStandard gives a root of bg, E1, E2 and the group G with
// A and B; Watch then names the pairs to record, and Send hands a message to the palette. The
// effect and the filter registered here both answer to the name "TestFx", so tests tell them apart
// by class name. Preset files name these classes too.
VO_REGISTER_CLASS_AS(layercommands_test::VoTestFxEffect, "VoTestFxEffect")
VO_REGISTER_CLASS_AS(layercommands_test::VoTestFilterLayer, "VoTestFilterLayer")
VO_REGISTER_CLASS_AS(layercommands_test::VoSelfCountingEffect, "VoSelfCountingEffect")

namespace layercommands_test {
namespace {

using Names = std::vector<std::string>;

// The order of the pairs matters as much as their presence: the adding pair comes first, then the
// new active layer, then the recorded step, and the render request last.
TEST_F(LayerCommandsTest, AnEffectByNameGoesDirectlyAboveTheSelectedLayerAndIsAnnouncedInOrder) {
    OpenStandard();
    Select("E1");
    // Watching starts after the selection is made, so the list holds only what the add itself
    // announces.
    Watch({layerview_app_msg::kAddingEffect, activelayer_msg::kChanged, edit_msg::kRecordStep,
           docview_msg::kRenderNow});
    Send(effects_msg::kAddEffect, Text("TestFx").Get());

    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "TestFx", "E2", "G"}));
    EXPECT_EQ(SelectedLayerNames(), (Names{"TestFx"}));
    EXPECT_EQ(SelectedNames(), (Names{"TestFx"}));
    EXPECT_EQ(PairsSeen(), (Names{"SaVe 71", "LAYA 1", "EDIT 30", "DOCV 104"}));
    // The save pair carries the integer 0 with the update flag; the announcement the new layer, flag set.
    const auto& saved = recorder->seen[0];
    auto* zero = dynamic_cast<VoInt32ActionData*>(saved.data.Get());
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->GetValue(), 0);
    EXPECT_TRUE(zero->GetUpdate());
    EXPECT_EQ(saved.sender, palette.Get());
    auto* active = dynamic_cast<VoLayerActiveActionData*>(recorder->seen[1].data.Get());
    ASSERT_TRUE(active);
    // Index 2 is the place directly above E1, since bg is 0 and E1 is 1.
    VoLayer* added = document->Layers()->SubLayers()[2].Get();
    EXPECT_EQ(active->GetLayer().Get(), added);
    EXPECT_TRUE(active->GetRerender());
    EXPECT_EQ(active->GetDocumentView(), docView.Get());
    EXPECT_EQ(recorder->seen[3].sender, palette.Get());

    // A successful add leaves a tag in the root layer's own name, "TSY:" followed by the effect's
    // name; a failed one leaves that name as it was.
    EXPECT_EQ(document->Layers()->GetName(), "TSY:TestFx");
    EXPECT_EQ(added->ClassName(), "VoTestFxEffect");
    VoDPoint2d resolution;
    dynamic_cast<VoEffectLayer*>(added)->GetResolution(resolution);
    EXPECT_EQ(resolution.x, 8.0);
    EXPECT_EQ(resolution.y, 8.0);
}

// The document is written out and read back as a new object, which shows that the new layer's
// place is part of the saved tree and not just of the palette's rows.
TEST_F(LayerCommandsTest, TheAddedEffectKeepsItsPlaceThroughAFile) {
    OpenStandard();
    Select("E1");
    Send(effects_msg::kAddEffect, Text("TestFx").Get());

    const std::string path = temp.Internal() + "\\saved.iqu";
    {
        VoFileStream out{CP_FileSpec(path)};
        out.Create();
        out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        VoStreamerUI writer;
        ASSERT_TRUE(writer.Write(out, document.Get(), VoEmptyStreamingInfo(), 0));
        // The writer is closed before the same path is opened again for reading.
        out.Close();
    }
    VoFileStream in{CP_FileSpec(path)};
    in.Open(os::GENERIC_READ);
    VoStreamerUI reader;
    VoSmartPtr<VoStreamable> read;
    reader.Read(in, read, VoEmptyStreamingInfo(), 0);
    auto* back = dynamic_cast<VoDocument*>(read.Get());
    ASSERT_TRUE(back);
    EXPECT_EQ(NamesOf(*back->Layers()), (Names{"bg", "E1", "TestFx", "E2", "G"}));
    // The name alone would not do here, because the filter carries the same one; the class name
    // shows that the effect came back.
    EXPECT_EQ(back->Layers()->SubLayers()[2]->ClassName(), "VoTestFxEffect");
}

// An empty path as the last argument means that no preset file is read and the layer is looked up
// by name.
TEST_F(LayerCommandsTest, ANameOfBothAnEffectAndAFilterComesFromTheEffects) {
    OpenStandard();
    VoLayerPtr layer = palette->AddEffectLayer("TestFx", true, "");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->ClassName(), "VoTestFxEffect");
    EXPECT_EQ(layer->GetName(), "TestFx");
}

// Both failures are told by what is absent: the adding pair and the render request still go out,
// but no EDIT 30 lies between them, so no step is recorded for an add that did nothing.
TEST_F(LayerCommandsTest, AnUnknownNameOrNoDocumentAddsNothingButStillAsksForARender) {
    MakePalette();
    Watch({layerview_app_msg::kAddingEffect, docview_msg::kRenderNow, edit_msg::kRecordStep});
    EXPECT_FALSE(palette->AddEffectLayer("TestFx", true, ""));
    EXPECT_EQ(PairsSeen(), (Names{"SaVe 71", "DOCV 104"}));
    BuildStandardDocument();
    Open();
    // Cleared so that the second failure is counted from nothing and not on top of the first.
    recorder->Clear();
    EXPECT_FALSE(palette->AddEffectLayer("NoSuchEffect", true, ""));
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G"}));
    EXPECT_EQ(PairsSeen(), (Names{"SaVe 71", "DOCV 104"}));
    EXPECT_EQ(document->Layers()->GetName(), "");
}

// Where AddLayer puts a new layer, with the rows expanded or not and into group asked or not.
TEST_F(LayerCommandsTest, TheNewLayersPlaceFollowsTheSelection) {
    // One row of the placement table: the state before the add, then the expected children of the
    // root and of G, bottom to top. With A selected in an expanded G, for example, N goes to index
    // 1 of the group and the root stays as it was.
    struct Case {
        const char* what;
        const char* selected;  // "" none
        bool expanded;         // G's row shows A and B
        bool intoGroup;
        Names root;
        Names group;
    };
    const Case cases[] = {
        {"none selected: on top of the root", "", false, false, {"bg", "E1", "E2", "G", "N"}, {"A", "B"}},
        {"none selected, into group: still above the top group",
         "",
         false,
         true,
         {"bg", "E1", "E2", "G", "N"},
         {"A", "B"}},
        {"one selected: directly above it", "E1", false, false, {"bg", "E1", "N", "E2", "G"}, {"A", "B"}},
        {"a child selected: above it in its group",
         "A",
         true,
         false,
         {"bg", "E1", "E2", "G"},
         {"A", "N", "B"}},
        {"a group with into group: at its top", "G", false, true, {"bg", "E1", "E2", "G"}, {"A", "B", "N"}},
        {"a group without into group: above it", "G", false, false, {"bg", "E1", "E2", "G", "N"}, {"A", "B"}},
        {"an expanded first row: into it anyway", "G", true, false, {"bg", "E1", "E2", "G"}, {"A", "B", "N"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case uses the fixture the test framework has already set up; each later one
        // takes it down and builds it again, so that no layer N or selection carries over.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        OpenStandard();
        // The expanded flag sits on the layer, so the rows are rebuilt after it changes and before
        // the selection is made in them.
        layers["G"]->SetExpanded(c.expanded);
        palette->RebuildRows();
        if (*c.selected) Select(c.selected);
        VoLayerPtr layer(new VoLayer());
        layer->SetName("N");
        palette->AddLayer(layer.Get(), c.intoGroup, true, false, false, true, true);
        EXPECT_EQ(RootNames(), c.root);
        EXPECT_EQ(NamesOf(*layers["G"]), c.group);
        EXPECT_EQ(SelectedLayerNames(), (Names{"N"}));
    }
}

// The palette is opened without building the standard tree, so there is neither a row to select
// nor a layer to stand above.
TEST_F(LayerCommandsTest, AnEmptyDocumentTakesTheLayerAtTheTopOfTheRoot) {
    MakePalette();
    Open();
    VoLayerPtr layer = palette->AddEffectLayer("TestFx", true, "");
    ASSERT_TRUE(layer);
    EXPECT_EQ(RootNames(), (Names{"TestFx"}));
    EXPECT_EQ(SelectedNames(), (Names{"TestFx"}));
}

// The into-group argument is false, yet the layer lands at the top of G, as in the expanded case
// of the table above. As it is not selected, LAYA 1 is missing and only the recorded step is
// announced.
TEST_F(LayerCommandsTest, AnExpandedGroupRowAnnouncesOnlyWhenSelecting) {
    OpenStandard();
    Select("G");
    Watch({activelayer_msg::kChanged, edit_msg::kRecordStep});
    VoLayerPtr quiet(new VoLayer());
    quiet->SetName("quiet");
    palette->AddLayer(quiet.Get(), false, false, false, true, true, true);
    EXPECT_EQ(NamesOf(*layers["G"]), (Names{"A", "B", "quiet"}));
    EXPECT_EQ(PairsSeen(), (Names{"EDIT 30"}));
}

// Unlike the other ways of adding, this one selects nothing and announces nothing. The size is set
// on the document before the layers are made, because their images must match it.
TEST_F(LayerCommandsTest, TwoNewLayersAreTransparentBackgroundsOfTheDocumentsSizeWithConsecutiveNumbers) {
    document->SetWidth(640);
    document->SetHeight(480);
    MakePalette();
    VoSmartPtr<VoImageLayer> bg(new VoImageLayer());
    bg->SetName("bg");
    bg->SetKind(kLayerKindBase);
    bg->SetSourceImage(ui_test::Solid(640, 480, ui_test::Rgba(90, 90, 90)).Get());
    document->Layers()->AppendSubLayer(bg.Get());
    Open();
    Watch({activelayer_msg::kChanged, edit_msg::kRecordStep});
    VoLayerPtr first = palette->AddNewLayer();
    VoLayerPtr second = palette->AddNewLayer();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetName(), "New layer 1");
    EXPECT_EQ(second->GetName(), "New layer 2");
    for (const VoLayerPtr& layer : {first, second}) {
        EXPECT_EQ(layer->GetKind(), kLayerKindBase);
        VoImage* image = layer->GetSourceImage();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetWidth(), 640);
        EXPECT_EQ(image->GetHeight(), 480);
        ASSERT_TRUE(dynamic_cast<VoTypedImageRgbaBytes*>(image));
        // Three corners and the centre are sampled; 639 and 479 are the last valid column and row
        // of a 640 by 480 image.
        for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {320, 240}, {639, 479}}) {
            PxRgbaBytes px;
            image->GetPixelRgbaBytes(&px, x, y);
            EXPECT_EQ(px, PxRgbaBytes(0, 0, 0, 0)) << x << "," << y;
        }
        EXPECT_FALSE(layer->IsSelected());
    }
    EXPECT_TRUE(recorder->seen.empty());
    // The background and the two new layers make three rows, so the palette follows the tree even
    // though no pair was sent.
    EXPECT_EQ(palette->Rows().size(), 3u);
}

// The first filter meets an empty selection and takes it; the second finds E1 selected, goes in
// above it and leaves E1 selected. This differs from effects, which take over the selection.
TEST_F(LayerCommandsTest, AFilterIsSelectedOnlyWhenNothingWasSelected) {
    OpenStandard();
    Send(layers_msg::kAddFilter, Text("TestFx").Get());
    EXPECT_EQ(TopOfRoot()->ClassName(), "VoTestFilterLayer");
    EXPECT_EQ(SelectedLayerNames(), (Names{"TestFx"}));

    Select("E1");
    Send(layers_msg::kAddFilter, Text("TestFx").Get());
    // The filter at index 2 is the second one; the one at the end is the first, added on top of
    // the root when nothing was selected.
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "TestFx", "E2", "G", "TestFx"}));
    EXPECT_EQ(SelectedLayerNames(), (Names{"E1"}));
    EXPECT_EQ(document->Layers()->SubLayers()[2]->ClassName(), "VoTestFilterLayer");
    // No filter of that name: nothing.
    filter->displayName = "Other";
    // The effect is still called "TestFx" at this point, so the unchanged count of six also shows
    // that a filter request does not fall back on the effects.
    Send(layers_msg::kAddFilter, Text("TestFx").Get());
    EXPECT_EQ(RootNames().size(), 6u);
}

// --- preset files

class LayerPresetFileTest : public LayerCommandsTest {
protected:
    // Preset files are read only while the EFPR preference is there, so it is set for every test
    // of this class. E1 is selected so that an added layer is expected at index 2.
    void SetUp() override {
        LayerCommandsTest::SetUp();
        SetBool("EFPR", true);
        OpenStandard();
        Select("E1");
    }
    // The payload of a preset choice: the category, which is the effect's name, and the path of
    // the file.
    VoSmartPtr<VoActionData> Choice(const char* category, const std::string& path) {
        return VoSmartPtr<VoActionData>(new VoStringPairActionData(category, path));
    }
};

// The name "From preset" and the opacity of 0.25 can come only from the file, which shows that the
// layer was read and not made by name. The root's tag still takes the category, "TestFx", and not
// the layer's own name.
TEST_F(LayerPresetFileTest, AnEffectPresetAddsOneLayerFromTheFileAndClearsTheAddMode) {
    const std::string path = WritePreset("fx.iqp", PresetText("VoTestFxEffect"));
    palette->SetAddMode(true);
    Send(effects_msg::kChoosePreset, Choice("TestFx", path).Get());
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "From preset", "E2", "G"}));
    EXPECT_FLOAT_EQ(document->Layers()->SubLayers()[2]->GetOpacity(), 0.25f);
    EXPECT_EQ(SelectedLayerNames(), (Names{"From preset"}));
    EXPECT_EQ(document->Layers()->GetName(), "TSY:TestFx");
    EXPECT_FALSE(palette->GetAddMode());
}

// The path given with "Layers" is that of a valid preset, so only the category stops the add. The
// comparison is exact: "layers" in lower case passes as an effect's name and brings the root to
// five layers.
TEST_F(LayerPresetFileTest, TheLayersCategoryAndOtherPayloadsAddNothingButClearTheAddMode) {
    const std::string path = WritePreset("fx.iqp", PresetText("VoTestFxEffect"));
    struct Case {
        const char* what;
        VoSmartPtr<VoActionData> payload;
    };
    const Case cases[] = {
        {"exactly Layers", Choice("Layers", path)},
        {"a single text", Text("TestFx")},
        {"no payload", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        palette->SetAddMode(true);
        Send(effects_msg::kChoosePreset, c.payload.Get());
        EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G"}));
        EXPECT_FALSE(palette->GetAddMode());
    }
    // Any other spelling is an effect's name.
    Send(effects_msg::kChoosePreset, Choice("layers", path).Get());
    EXPECT_EQ(RootNames().size(), 5u);
}

// Refusing a file is not enough: an effect that is registered but absent from the prototype lists
// must be turned down before an object of it is made, which the class's own count of constructions
// shows.
TEST_F(LayerPresetFileTest, FilesThatAreNotAWholeEffectPresetAddNothingAndConstructNothing) {
    const std::string whole = PresetText("VoTestFxEffect");
    struct Case {
        const char* what;
        std::string text;
    };
    // The cut cases need the words "LayerOpacity" and "END" in the preset text; if one were
    // missing, find would return npos and substr would yield the whole valid file. The bytes case
    // passes its length because the text begins with a zero byte, where a plain C string would
    // end.
    const Case cases[] = {
        {"a layer that is no effect", PresetText("VoLayer")},
        {"an effect outside the prototype lists", PresetText("VoSelfCountingEffect")},
        {"an unknown class", PresetText("VoNoSuchClass")},
        {"cut inside the object", whole.substr(0, whole.find("LayerOpacity"))},
        {"cut before END", whole.substr(0, whole.find("END"))},
        {"only the first line", whole.substr(0, whole.find('\n') + 1)},
        {"empty", ""},
        {"bytes", std::string("\x00\xff\x7f{{{((", 9)},
        {"a skin file", "IQSK \"Automatically streamed interface skin\" Version(1.31)\nEND\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WritePreset("bad.iqp", c.text);
        // Each text is tried twice, through the palette and by the reader directly, so a refusal
        // is seen at both levels.
        EXPECT_FALSE(palette->AddEffectLayer("TestFx", true, path));
        EXPECT_FALSE(ReadEffectPresetFile(path));
        EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G"}));
        EXPECT_EQ(VoSelfCountingEffect::Constructed(), 0);
    }
    // The palette goes on working after them.
    Send(effects_msg::kChoosePreset, Choice("TestFx", WritePreset("fx.iqp", whole)).Get());
    // The uncut text adds its layer, so the failures above come from the changes made to it and
    // not from the preset itself.
    EXPECT_EQ(RootNames().size(), 5u);
}

TEST_F(LayerPresetFileTest, WithoutThePresetFolderPreferenceOrAFileNothingIsRead) {
    const std::string path = WritePreset("fx.iqp", PresetText("VoTestFxEffect"));
    // The missing file is tried while the preference still stands, and the existing file only
    // after the preference is gone, so each refusal has a single cause.
    EXPECT_FALSE(palette->AddEffectLayer("TestFx", true, temp.Internal() + "\\missing.iqp"));
    Globals().SetPreference(FourCC("EFPR"), nullptr);
    EXPECT_FALSE(palette->AddEffectLayer("TestFx", true, path));
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G"}));
}

// --- the add actions

class LayerAddActionsTest : public LayerCommandsTest {
protected:
    // Both actions get the palette as their target, since the tests execute them directly and not
    // through a message. Watching comes last to keep the set-up out of the record.
    void SetUp() override {
        LayerCommandsTest::SetUp();
        OpenStandard();
        Select("E1");
        adder = VoSmartPtr<VoActionStreamable>(new VoAddLayerAction());
        before = VoSmartPtr<VoActionStreamable>(new VoAddLayerBeforeAction());
        for (auto* a : {adder.Get(), before.Get()})
            a->SetTarget(palette.Get());
        Watch({edit_msg::kRecordStep, activelayer_msg::kChanged});
    }
    // The local pointer ends with this function, so from then on the payload is what carries the
    // layer. The flags keep the order in which the payload takes them.
    VoSmartPtr<VoActionData> NewLayerPayload(const char* name, bool f1, bool f2, bool f3, bool f4) {
        VoLayerPtr layer(new VoLayer());
        layer->SetName(name);
        return VoSmartPtr<VoActionData>(new VoAddLayerActionData(layer.Get(), f1, f2, f3, f4));
    }
    VoSmartPtr<VoActionStreamable> adder;
    VoSmartPtr<VoActionStreamable> before;
};

// The two payloads differ in the third and fourth flags: with only the fourth set, E1 stays
// selected and just the step is recorded; with only the third, the new layer is selected and LAYA
// 1 comes before the step.
TEST_F(LayerAddActionsTest, TheAddLayerActionFollowsThePayloadsFlagsAndMarksTheEdit) {
    adder->Execute(nullptr, layerview_msg::kAddLayer.type, layerview_msg::kAddLayer.id,
                   NewLayerPayload("opened", false, false, false, true).Get());
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "opened", "E2", "G"}));
    EXPECT_EQ(SelectedLayerNames(), (Names{"E1"}));
    EXPECT_EQ(PairsSeen(), (Names{"EDIT 30"}));

    recorder->Clear();
    adder->Execute(nullptr, layerview_msg::kAddLayer.type, layerview_msg::kAddLayer.id,
                   NewLayerPayload("chosen", false, false, true, false).Get());
    EXPECT_EQ(SelectedLayerNames(), (Names{"chosen"}));
    EXPECT_EQ(PairsSeen(), (Names{"LAYA 1", "EDIT 30"}));
}

// All four flags are set, the strongest case for a selection or an announcement, and still E1
// stays selected and nothing is recorded.
TEST_F(LayerAddActionsTest, TheAddBeforeActionInsertsUnselectedWhateverTheFlags) {
    before->Execute(nullptr, layerview_msg::kInsertLayer.type, layerview_msg::kInsertLayer.id,
                    NewLayerPayload("announced", true, true, true, true).Get());
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "announced", "E2", "G"}));
    EXPECT_EQ(SelectedLayerNames(), (Names{"E1"}));
    EXPECT_TRUE(recorder->seen.empty());
}

// Three payloads that carry no layer: one of another type, one of the right type holding null, and
// none at all. The image message gets the same three, as none of them holds an image either.
TEST_F(LayerAddActionsTest, OtherPayloadsChangeNothing) {
    VoSmartPtr<VoActionData> flag(new VoBoolActionData(true));
    VoSmartPtr<VoActionData> empty(new VoAddLayerActionData(nullptr, true, true, true, true));
    // The cast gives all three entries one type, without which the braced list could not be
    // deduced.
    for (VoActionData* data : {flag.Get(), empty.Get(), static_cast<VoActionData*>(nullptr)}) {
        adder->Execute(nullptr, layerview_msg::kAddLayer.type, layerview_msg::kAddLayer.id, data);
        before->Execute(nullptr, layerview_msg::kInsertLayer.type, layerview_msg::kInsertLayer.id, data);
        Send(layers_msg::kAddImage, data);
    }
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G"}));
    EXPECT_TRUE(recorder->seen.empty());
}

TEST_F(LayerAddActionsTest, AnImageSentToThePaletteBecomesAnImageLayer) {
    VoSmartPtr<VoImage> image = ui_test::Solid(4, 3, ui_test::Rgba(10, 20, 30));
    VoSmartPtr<VoActionData> payload(new VoAddImageActionData(image.Get()));
    Send(layers_msg::kAddImage, payload.Get());
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "ImageLayer", "E2", "G"}));
    VoLayer* added = document->Layers()->SubLayers()[2].Get();
    EXPECT_TRUE(dynamic_cast<VoImageLayer*>(added));
    // The pointers are compared, not the pixels: the layer holds the very image that was sent, not
    // a copy.
    EXPECT_EQ(added->GetSourceImage(), image.Get());
    EXPECT_EQ(SelectedLayerNames(), (Names{"E1"}));
    EXPECT_EQ(PairsSeen(), (Names{"EDIT 30"}));
}

// This reads the palette's real interface file from the source tree, so a binding lost or changed
// there fails here. The text is first copied to the test's own folder, where the streamer opens
// it.
TEST_F(LayerAddActionsTest, ThePalettesFileBindsTheAddActionsToTheirPairs) {
    std::ifstream source(std::string(ORVELLE_SOURCE_ROOT) + "/styles/LayerView/LayerView.iqu");
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    VoFileStream in{CP_FileSpec(WritePreset("LayerView.iqu", text))};
    in.Open(os::GENERIC_READ);
    VoStreamerUI reader;
    VoSmartPtr<VoStreamable> read;
    reader.Read(in, read, VoEmptyStreamingInfo(), 0);
    auto* file = dynamic_cast<VoLayerView*>(read.Get());
    ASSERT_TRUE(file);
    std::vector<std::string> bound;
    for (const auto& a : file->Actions())
        if (a && (a->GetActionType() == FourCC("LAYV") && (a->GetActionID() == 5 || a->GetActionID() == 6)))
            bound.push_back(a->ClassName() + " " + std::to_string(a->GetActionID()));
    // The whole list is compared, so a missing action, a doubled one or a swapped pair of ids
    // fails, and so does a change in their order.
    EXPECT_EQ(bound, (Names{"VoAddLayerAction 5", "VoAddLayerBeforeAction 6"}));
}

}  // namespace
}  // namespace layercommands_test
