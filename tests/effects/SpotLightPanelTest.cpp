// The surface light's panel links and actions, through a recording recipient and an action spy.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "PanelTypes.h"
#include "SpotLightTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/catalog/VoCat.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "effects/surfacelight/VoEffectSurfaceLight.h"
#include "os/PathMapping.h"
#include "render/brush/VoBrush.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "render/placements/VoSegmentsActionData.h"
#include "support/ActionSpy.h"

namespace {

using spot_test::AddVector;
using spot_test::FlatPicture;
using spot_test::Px;

using effect_test::kDoub;

// Records every action its links hand over, then handles it as the surface light does.
class RecordingLight : public VoEffectSurfaceLight {
public:
    // Recording comes first, so an action shows up in the list even when the light answers that it
    // did not handle it.
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override {
        received.emplace_back(type, id);
        return VoEffectSurfaceLight::ReceiveAction(type, id, data);
    }
    std::vector<std::pair<VoID, int32_t>> received;
};

// The pairs the light is expected to link, in a fixed order that the tests send and compare. The
// list is built once, on the first call. It holds 9 + 1 + 29 pairs written here plus the lighting
// rows, so the expected total of 56 leaves 17 for those rows.
const std::vector<std::pair<VoID, int32_t>>& AllPairs() {
    static const std::vector<std::pair<VoID, int32_t>> pairs = [] {
        std::vector<std::pair<VoID, int32_t>> p;
        for (int32_t id : {310, 311, 1232, 1037, 303, 306, 304, 305, 307})
            p.emplace_back(kDoub, id);
        p.emplace_back(vector_msg::kTriVectorChanged.type, vector_msg::kTriVectorChanged.id);
        for (int32_t id :
             {700,  702, 701, 500,  501,  502,  503,  504,  505, 506,  507,  4001, 4002, 4003, 4004,
              4005, 83,  84,  3113, 3114, 1119, 1120, 1301, 201, 1233, 9122, 6006, 2260, 7001})
            p.emplace_back(kDoub, id);
        // Read from the shading table itself, so a row added there changes the total and has to be
        // matched by the count in the test.
        for (const VoPanelLink& row : VoShading::LightingLinks().Rows())
            p.emplace_back(row.type, row.id);
        return p;
    }();
    return pairs;
}

// Gives each test a new light and a spy on render requests, undo records and the texture name
// text. Controls are not linked here: a test that uses Send has to call BuildControls first, while
// the others call the light's methods directly.
struct SpotPanel : ::testing::Test {
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        effect = VoSmartPtr<RecordingLight>(new RecordingLight());
        for (int32_t id : {102})
            spy.Watch(FourCC("DOCV"), id);
        spy.Watch(edit_msg::kRecordStep);
        spy.Watch(kDoub, 4005);
    }
    // The action handler is shared by the whole program, so links left behind would outlive the
    // test. This also runs for tests that never built the controls or have already disconnected
    // them.
    void TearDown() override { effect->DisconnectControls(); }
    // Sends an action from elsewhere (not from the effect) so its link passes it on.
    void Send(int32_t id, VoActionData* data = nullptr) {
        VoActionHandler::Get().SendAction(VoFilePair(kDoub, id), data);
    }

    VoSmartPtr<RecordingLight> effect;
    ActionSpy spy;
};

// One comparison of the whole list covers missing pairs, doubled pairs and pairs arriving out of
// order. All payloads are null, so each handler also has to cope with an action that carries no
// data.
TEST_F(SpotPanel, BuildLinksFiftySixPairsOnceEachAndDisconnectRemovesThemAll) {
    effect->BuildControls(nullptr, effect.Get());
    for (const auto& [type, id] : AllPairs())
        VoActionHandler::Get().SendAction(VoFilePair(type, id), nullptr);
    EXPECT_EQ(AllPairs().size(), 56u);
    EXPECT_EQ(effect->received, AllPairs());
    effect->DisconnectControls();
    // Disconnecting does not empty the recorder, so the first round is dropped before the second
    // one is sent.
    effect->received.clear();
    for (const auto& [type, id] : AllPairs())
        VoActionHandler::Get().SendAction(VoFilePair(type, id), nullptr);
    EXPECT_TRUE(effect->received.empty());
}

TEST_F(SpotPanel, OpacityInPercentGoesToTheCurrentAndSelectedVector) {
    effect->BuildControls(nullptr, effect.Get());
    AddVector(*effect, VoDPoint2d(0, 0), VoDPoint2d(10, 0), 5);
    VoSmartPtr<VoActionData> v(new VoFloatActionData(50.0f));
    // The panel speaks in percent and the settings in fractions: 50 is stored as 0.5, both in the
    // current settings and in the record of vector 0, and the request below turns it back into 50.
    Send(311, v.Get());
    EXPECT_FLOAT_EQ(effect->Settings().Opacity.Get(), 0.5f);
    ASSERT_TRUE(effect->RecordOf(0));
    EXPECT_FLOAT_EQ(effect->RecordOf(0)->Opacity.Get(), 0.5f);
    auto answer = VoActionHandler::Get().RequestData(surface_light::kOpacity);
    auto* f = dynamic_cast<VoFloatActionData*>(answer.Get());
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->GetValue(), 50.0f);
    // Comparing with a list of one id also fails when the render is asked for twice. The same
    // holds for the undo record on the next line.
    EXPECT_EQ(spy.Ids(FourCC("DOCV")), std::vector<int32_t>{102});
    EXPECT_EQ(spy.Ids(FourCC("EDIT")), std::vector<int32_t>{30});

    // A value sent with its update flag clear is stored, but asks for no render.
    spy.seen.clear();
    VoSmartPtr<VoActionData> quiet(new VoFloatActionData(20.0f, false));
    Send(1232, quiet.Get());
    EXPECT_FLOAT_EQ(effect->Settings().Radius.Get(), 20.0f);
    EXPECT_TRUE(spy.seen.empty());
}

// A choice is sent as its own id without a payload, and that id becomes the stored value. Asking
// for the group id then returns the chosen id as an action pair, which is how 500 answers 503
// after Send(503).
TEST_F(SpotPanel, ChoicesStoreTheirIdsAndGroupsAnswerThem) {
    effect->BuildControls(nullptr, effect.Get());
    Send(503);
    Send(701);
    Send(1120);
    EXPECT_EQ(effect->ComposeType.Get(), 503u);
    EXPECT_EQ(effect->Settings().LightStyle.Get(), 701u);
    for (auto [group, value] : {std::pair{500, 503}, {700, 701}, {1301, 1120}}) {
        auto answer = VoActionHandler::Get().RequestData(VoFilePair(kDoub, group));
        auto* choice = dynamic_cast<VoActionIDActionData*>(answer.Get());
        ASSERT_TRUE(choice) << group;
        VoID type;
        int32_t id;
        choice->Get(type, id);
        EXPECT_EQ(type, kDoub);
        EXPECT_EQ(id, value) << group;
    }
    // Only the group is asked for its value; a request for this single choice finds no data.
    EXPECT_FALSE(VoActionHandler::Get().RequestData(light_mask::kComposeTypeNormal));
    spy.seen.clear();
    Send(303);
    // Without a payload, 303 asks for no render and records no undo step.
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(SpotPanel, AddedVectorLiesAcrossTheLastRendersCentre) {
    // The centre of a 640 by 480 render is (320, 240). The ends expected below, 512 and 128, lie
    // 192 to either side, so the new segment is 384 long, or 0.6 of 640.
    effect->SetLastRender(VoPoint(640, 480), 640.0);
    // Without a point in the payload the vector is placed at the centre of the last render.
    EXPECT_TRUE(effect->ReceiveAction(kDoub, 304, nullptr));
    ASSERT_EQ(effect->LightVectors.Get().size(), 1u);
    const VoSegmentTriPlace& v = effect->LightVectors.Get()[0];
    // The segment's update nudges one end of a level segment by 0.01.
    EXPECT_NEAR(v.GetSegment().start.x, 512, 0.01);
    EXPECT_NEAR(v.GetSegment().start.y, 240, 0.01);
    EXPECT_NEAR(v.GetSegment().end.x, 128, 0.01);
    EXPECT_NEAR(v.GetSegment().end.y, 240, 0.01);
    EXPECT_EQ(v.GetSegment().width, 150.0);
    EXPECT_TRUE(v.IsSelected());
    EXPECT_TRUE(spy.AskedForRender());  // the new light shows at once

    // A second one copies the last segment, centred on the point given.
    VoSmartPtr<VoActionData> at(new VoPointActionData(VoPoint(10, 20)));
    effect->ReceiveAction(kDoub, 304, at.Get());
    const VoSegmentTriPlace& w = effect->LightVectors.Get()[1];
    EXPECT_EQ(w.GetSegment().Midpoint(), VoDPoint2d(10, 20));
    EXPECT_EQ(w.GetSegment().width, 150.0);
    // The newly added vector takes over the selection.
    EXPECT_FALSE(effect->LightVectors.Get()[0].IsSelected());

    // Selecting the first loads its settings; an index past the list only refreshes.
    effect->RecordOf(0)->Radius.Set(44.0f);
    VoSmartPtr<VoActionData> first(new VoInt32ActionData(0));
    effect->ReceiveAction(kDoub, 306, first.Get());
    // The 44 was written only to the record of vector 0, so finding it in the current settings
    // shows that selecting copied the record over.
    EXPECT_EQ(effect->Settings().Radius.Get(), 44.0f);
    EXPECT_TRUE(effect->LightVectors.Get()[0].IsSelected());

    auto list = effect->MakeActionData(nullptr, kDoub, 305);
    auto* vectors = dynamic_cast<VoTriSegmentsActionData*>(list.Get());
    ASSERT_TRUE(vectors);
    // The addresses are compared: the payload points at the light's own list and not at a copy, so
    // it must not be used after the light is gone.
    EXPECT_EQ(vectors->GetList(), &effect->LightVectors.Get());
}

// The light sends the texture's name as 4005, a pair it is also linked to. Its own sends must not
// come back through that link, although the same pair sent from elsewhere does arrive.
TEST_F(SpotPanel, TextureNamesGoToThePanelButNeverBackToTheEffect) {
    effect->BuildControls(nullptr, effect.Get());
    effect->Settings().LCTexturePath.Set("C:\\Tex\\Wood.old.jpg");
    effect->RefreshControls();
    // The folder is dropped and the name is cut at its first dot; cutting at the last one would
    // give "Wood.old".
    EXPECT_EQ(spy.Texts(kDoub, 4005), std::vector<std::string>{"Wood"});
    for (const auto& r : effect->received)
        EXPECT_NE(r.second, 4005);
    spy.seen.clear();
    effect->Settings().LCTexturePath.Set("C:\\Tex\\");
    effect->RefreshControls();
    // A path that ends in a backslash has no file name. An empty text is still sent, which
    // replaces the name shown before.
    EXPECT_EQ(spy.Texts(kDoub, 4005), std::vector<std::string>{""});

    // No texture clears the path in the settings and the selected vector, and asks for a render.
    AddVector(*effect, VoDPoint2d(0, 0), VoDPoint2d(10, 0), 5);
    effect->RecordOf(0)->LCTexturePath.Set("x.png");
    spy.seen.clear();
    Send(4003);
    EXPECT_TRUE(effect->Settings().LCTexturePath.Get().empty());
    EXPECT_TRUE(effect->RecordOf(0)->LCTexturePath.Get().empty());
    // Clearing the texture also sends the panel one new name text.
    EXPECT_EQ(spy.Texts(kDoub, 4005).size(), 1u);
    EXPECT_TRUE(spy.AskedForRender());
}

// With the flag clear a stroke changes the mask and asks for a render but is not kept in the list;
// with it set the stroke is stored as well. The id picks the list and the stroke type: 84 goes to
// ProtectStrokes as "UnDe", 3113 to LightenProtectStrokes as "Dept".
TEST_F(SpotPanel, ProtectStrokesAreRecordedOnlyWithTheUpdateFlag) {
    VoSmartPtr<VoBrush> brush(new VoBrush());
    effect->AddProtectStroke(83, {VoPoint(1, 2), VoPoint(3, 4)}, *brush, 50.0f, false);
    EXPECT_TRUE(effect->ProtectStrokes.Get().empty());
    // The mask exists although no stroke was stored, so it cannot be derived from the list alone
    // at this point.
    ASSERT_TRUE(effect->GetProtectMask());
    EXPECT_EQ(spy.Ids(FourCC("DOCV")), std::vector<int32_t>{102});
    effect->AddProtectStroke(84, {VoPoint(1, 2)}, *brush, 30.0f, true);
    ASSERT_EQ(effect->ProtectStrokes.Get().size(), 1u);
    EXPECT_EQ(effect->ProtectStrokes.Get()[0].Type.Get(), FourCC("UnDe"));
    EXPECT_EQ(effect->ProtectStrokes.Get()[0].Level.Get(), 30.0f);
    effect->AddProtectStroke(3113, {VoPoint(1, 2)}, *brush, 30.0f, true);
    ASSERT_EQ(effect->LightenProtectStrokes.Get().size(), 1u);
    EXPECT_EQ(effect->LightenProtectStrokes.Get()[0].Type.Get(), FourCC("Dept"));
}

TEST_F(SpotPanel, StrokeRowsRecordThePayloadsStrokeAndCountAsNotHandled) {
    effect->BuildControls(nullptr, effect.Get());
    VoSmartPtr<VoBrush> brush(new VoBrush());
    VoSmartPtr<VoActionData> stroke(
        new VoPointListWithBrushActionData({VoPoint(5, 6), VoPoint(7, 8)}, brush.Get(), 0.75f));
    // The false answer does not mean that nothing happened: the stroke is stored and a render
    // requested all the same. Callers cannot use the result to tell whether a stroke was taken.
    EXPECT_FALSE(effect->ReceiveAction(kDoub, 3114, stroke.Get()));
    ASSERT_EQ(effect->LightenProtectStrokes.Get().size(), 1u);
    EXPECT_EQ(effect->LightenProtectStrokes.Get()[0].Type.Get(), FourCC("UnDe"));
    // The payload's third value becomes the level unchanged, with no scaling to percent.
    EXPECT_EQ(effect->LightenProtectStrokes.Get()[0].Level.Get(), 0.75f);
    EXPECT_EQ(spy.Ids(FourCC("DOCV")), std::vector<int32_t>{102});
    // Without the payload nothing is recorded and nothing asked.
    spy.seen.clear();
    EXPECT_FALSE(effect->ReceiveAction(kDoub, 83, nullptr));
    EXPECT_TRUE(effect->ProtectStrokes.Get().empty());
    EXPECT_FALSE(spy.AskedForRender());
}

TEST_F(SpotPanel, BrowserStartsOnTheTextureFolderAtTheLastTexture) {
    spy.Watch(browser_msg::kWindow);
    spy.Watch(browser_msg::kOpenStartItem);
    // Watched although nothing should send it, so that a stray 7777 would raise the count of two
    // expected below.
    spy.Watch(kDoub, 7777);
    effect->BuildControls(nullptr, effect.Get());
    effect->Settings().LastTexture.Set("Bars");
    Send(4004);
    // The window action has to come before the start item. The check also ends the test before the
    // two entries are indexed.
    ASSERT_EQ(spy.seen.size(), 2u);  // no title text for the spot lights, and no render
    EXPECT_EQ(spy.seen[0].type, FourCC("KeSw"));
    EXPECT_NE(dynamic_cast<VoAppWinData*>(spy.seen[0].data.Get()), nullptr);
    auto* start = dynamic_cast<VoKelTreeStartItemActionData*>(spy.seen[1].data.Get());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->FolderPreference(), FourCC("SiCp"));
    EXPECT_EQ(start->SecondFolderPreference(), FourCC("ApFl"));
    EXPECT_EQ(start->StartItem(), "Bars");
    // These pairs tell the browser what to send back for each kind of pick. Each of them is among
    // the light's links, so the answers reach it as ordinary panel actions.
    EXPECT_EQ(start->SpecListAction(), (VoActionPair{kDoub, 4001}));
    EXPECT_EQ(start->NoneAction(), (VoActionPair{kDoub, 4003}));
    EXPECT_EQ(start->CustomAction(), (VoActionPair{kDoub, 4002}));
    EXPECT_EQ(start->TextAction(), (VoActionPair{kDoub, 4005}));
    EXPECT_EQ(start->LastItemAction(), (VoActionPair{kDoub, 6006}));
    EXPECT_EQ(spy.seen[1].sender, effect->LinkOwner());
}

// The cases run in order on the same light and build on each other. The last one, 'T', expects the
// path and picture that the third one left, although its own payload names "C:\\c.png".
TEST_F(SpotPanel, SourceRowTakesTheLayersPictureByKind) {
    effect->BuildControls(nullptr, effect.Get());
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    VoSmartPtr<VoImage> picture = FlatPicture(4, 4, Px(1, 2, 3));
    layer->SetSourceImage(picture.Get());
    struct Case {
        char kind;
        const char* path;
        const char* image;  // "Image" afterwards
        bool ownPicture;    // the source picture is the layer's own (else its rendered one, none yet)
    };
    // 'U' empties the path, 'L' takes the payload's; another kind leaves path and picture as they were.
    for (const Case& c :
         {Case{'L', "C:\\a.png", "C:\\a.png", true}, Case{'U', "C:\\b.png", "", false},
          Case{'L', "C:\\a.png", "C:\\a.png", true}, Case{'T', "C:\\c.png", "C:\\a.png", true}}) {
        VoSmartPtr<VoActionData> choice(new VoLayerActionData(layer.Get(), c.kind, c.path));
        Send(9122, choice.Get());
        EXPECT_EQ(static_cast<char>(effect->SourceType.Get()), c.kind);
        EXPECT_EQ(effect->Image.Get(), c.image) << c.kind;
        EXPECT_EQ(effect->SourceLayer.GetLayer(), layer.Get());
        // In the 'U' case the layer has not been rendered yet, so there is no rendered picture and
        // null is expected. Otherwise the very object given to SetSourceImage is expected, not a
        // copy.
        EXPECT_EQ(effect->GetSourcePicture(), c.ownPicture ? picture.Get() : nullptr) << c.kind;
    }
    auto answer = effect->MakeActionData(nullptr, kDoub, 307);
    auto* self = dynamic_cast<VoLayerActionData*>(answer.Get());
    ASSERT_NE(self, nullptr);
    // Asked for 307, the light offers itself as the layer, with an empty path.
    EXPECT_EQ(self->GetLayer(), effect.Get());
    EXPECT_TRUE(self->GetPath().empty());
}

}  // namespace

// The installed preferences name one panel folder, and the panel files of these effects lie in it.
TEST(PanelFolder, InstalledPreferencesNameTheFolderThePanelFilesLieIn) {
    // Loads the installed preferences as the primary globals, takes the panel folder from them and
    // opens each effect's panel file there. The start-up lists have to run first, since the
    // effects are created by class name further down.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    // The run-time files are copied beside the programs, which the tests run in.
    const VoString base = os::FromNativePath(std::filesystem::current_path().string()) + "\\";
    VoString preferences = ".\\Orvelle\\OrvellePreferences.iqu";
    // The path starts with ".\\" and is completed in place against the folder the tests run in, so
    // the variable holds the full path from here on.
    MakeFullPath(preferences, base);
    VoGlobals::SetPrimary(VoGlobals::ReadFile(preferences));
    ASSERT_NE(VoGlobals::Get(), nullptr);
    // Set after loading, because SetPrimary has just put a new globals object in place.
    VoGlobals::Get()->GetBaseFolder() = base;
    auto* folder = FindPathPreference(FourCC("EPAT"));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->path, ".\\Styles\\Panels\\");
    for (const char* name : {"VoEffectSurfaceLight", "VoEffectShader", "VoEffectRainbow", "VoEffectFlare"}) {
        VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create(name));
        auto* effect = dynamic_cast<VoEffectLayer*>(made.Get());
        // Null when the class name is not registered or when the object made is not an effect
        // layer.
        ASSERT_NE(effect, nullptr) << name;
        // The folder already ends in a backslash, so the file name can be appended directly.
        VoString path = folder->path + effect->PanelFileNameRef();
        MakeFullPath(path, base);
        EXPECT_TRUE(OpenInterfaceStream(path)) << name << ": " << path;
    }
    // Removes the installed preferences again, so tests that run later do not pick them up.
    VoGlobals::SetPrimary(nullptr);
}
