// The light caster's panel: its links, the values written through to the selected vector, adding and
// selecting shapes, textures, protect strokes and what each edit sends.
#include <gtest/gtest.h>

#include <set>

#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "effects/EffectTestSupport.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "effects/messages/EffectMessages.h"
#include "os/testing_dialogs.h"
#include "render/brush/VoBrush.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "render/brush/VoStrokeActionData.h"
#include "render/color/VoColorPosListActionData.h"
#include "render/placements/VoSegmentsActionData.h"
#include "support/ActionSpy.h"

namespace {

using effect_test::EffectSettings;
using effect_test::SetPath;

// The type half of nearly every (type, id) pair in these tests. A test reaches the caster either
// through Send, which passes through the handler and the links BuildControls made, or by calling
// ReceiveAction directly when the returned bool matters.
constexpr VoID kD = FourCC("DOUB");

// Records what its links pass on, without acting on it.
class RecordingCaster : public VoEffectLightCaster {
public:
    // Keeps the pair in a set and also counts the call. The set alone would hide a link that fires
    // twice, and the count alone would hide a wrong pair, so the links test compares both.
    bool ReceiveAction(VoID type, int32_t id, VoActionData*) override {
        received.emplace(type, id);
        ++count;
        return false;
    }
    std::set<std::pair<VoID, int32_t>> received;
    int count = 0;
};

// Settings whose Alt key the test holds.
class AltSettings : public VoGlobals {
public:
    bool IsAltDown() const override { return alt; }
    bool alt = false;
};

// Fixture with a caster whose controls are linked and a spy on what it sends. Apart from the
// render and record messages, the watched ids are controls the caster refreshes: 4005 receives the
// texture's name, while 55, 1002 and 90 show up in spy.refreshed. A new test that checks another
// id must watch it first.
struct CasterPanel : EffectSettings {
    void SetUp() override {
        EffectSettings::SetUp();
        caster = VoSmartPtr<VoEffectLightCaster>(new VoEffectLightCaster());
        caster->BuildControls(nullptr, caster.Get());
        spy.Watch(docview_msg::kRenderAgain);
        spy.Watch(edit_msg::kRecordStep);
        spy.Watch(kD, 4005);
        spy.Watch(kD, 55);
        spy.Watch(kD, 1002);
        spy.Watch(kD, 90);
    }
    // The links come out while the base fixture's settings still stand. The caster itself is
    // released later, when the fixture object is destroyed.
    void TearDown() override {
        caster->DisconnectControls();
        EffectSettings::TearDown();
    }
    // Sent from elsewhere, as a control sends it; the effect's own sends never reach its links.
    void Send(int32_t id, VoActionData* data = nullptr, VoID type = kD) {
        VoActionHandler::Get().SendAction(VoFilePair(type, id), data);
    }
    // An update of true stands for a finished edit and false for a value still being dragged. The
    // smart pointer keeps the payload alive until Send returns.
    void SendFloat(int32_t id, float value, bool update = true) {
        VoSmartPtr<VoActionData> v(new VoFloatActionData(value, update));
        Send(id, v.Get());
    }
    // The answer to a data request, held until the next one.
    VoActionData* Ask(int32_t id) {
        // The member holds the reference, so the raw pointer returned is good only until the next
        // Ask replaces it. An id that answers nothing, such as the button 501, gives null, so
        // callers check their cast before use.
        answer = VoActionHandler::Get().RequestData(VoFilePair(kD, id));
        return answer.Get();
    }
    // Fills in the document size and resolution by hand, since no render has run here, then adds n
    // vectors without a payload. The newest is left selected: after AddVectors(1), edits reach
    // Vector(0) without a select action.
    void AddVectors(int n) {
        caster->lastDocumentSize = VoPoint(300, 200);
        caster->lastResolution = 200;
        for (int i = 0; i < n; ++i)
            caster->AddLightVector(nullptr);
    }
    // Gives the caster's own record, not a copy, so a test can change a vector without the panel
    // knowing. The index must be in range and the segment must carry light cast data, because the
    // cast's result is dereferenced unchecked.
    VoLightCastVectorData& Vector(size_t i) {
        return *dynamic_cast<VoLightCastVectorData*>(caster->LightVectors.Get()[i].GetAuxData());
    }
    // Keeps only the render and record messages, in the order sent, and drops the control texts.
    // {102, 30} therefore means a render was asked for and then a step recorded, while an empty
    // list means neither happened.
    std::vector<int32_t> RenderSends() const {
        std::vector<int32_t> ids;
        for (const Sent& s : spy.seen)
            if (s.type == FourCC("DOCV") || s.type == FourCC("EDIT")) ids.push_back(s.id);
        return ids;
    }

    VoSmartPtr<VoEffectLightCaster> caster;
    VoSmartPtr<VoActionData> answer;
    ActionSpy spy;
};

TEST(CasterPanelLinks, BuildOwnsNinetyFivePlusSeventeenLinksAndDisconnectLeavesNone) {
    // This test stands outside the fixture, so it starts the modules itself, and only if no
    // earlier test in the process has done so.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoSmartPtr<RecordingCaster> caster(new RecordingCaster());
    const auto rows = VoEffectLightCaster::PanelLinks().Rows();
    EXPECT_EQ(rows.size(), 95u);
    // Both link tables go into one set, which swallows duplicates. The size reaches 95 + 17 = 112
    // only if no pair repeats within a table or between the two.
    std::set<std::pair<VoID, int32_t>> pairs;
    for (const VoPanelLink& row : rows)
        pairs.emplace(row.type, row.id);
    for (const VoPanelLink& row : VoShading::LightingLinks().Rows())
        pairs.emplace(row.type, row.id);
    ASSERT_EQ(pairs.size(), 95u + 17u);  // every pair once

    caster->BuildControls(nullptr, caster.Get());
    for (const auto& [type, id] : pairs)
        VoActionHandler::Get().SendAction(VoFilePair(type, id), nullptr);
    // Equal sets show that no link is missing and that no foreign pair arrived. The count of 112
    // adds that none was delivered twice.
    EXPECT_EQ(caster->received, pairs);
    EXPECT_EQ(caster->count, 95 + 17);
    caster->DisconnectControls();
    // Cleared after disconnecting, so whatever the second round of sends leaves in the set could
    // only come through a link still in place.
    caster->received.clear();
    for (const auto& [type, id] : pairs)
        VoActionHandler::Get().SendAction(VoFilePair(type, id), nullptr);
    EXPECT_TRUE(caster->received.empty());
}

TEST_F(CasterPanel, DistanceGoesToThePanelAndTheSelectedVectorAndAsksForARender) {
    AddVectors(2);
    // The payload is a zero-based index, so 1 picks the second vector. Clearing the spy afterwards
    // leaves only what the distance edit sends.
    Send(306, VoSmartPtr<VoActionData>(new VoInt32ActionData(1)).Get());
    spy.seen.clear();
    SendFloat(50, 77.0f);
    EXPECT_EQ(caster->panelVector.Distance.Get(), 77.0f);
    EXPECT_EQ(Vector(1).Distance.Get(), 77.0f);
    // The vector that isn't selected keeps its default of 150, so the edit went to one vector and
    // not to the whole list.
    EXPECT_EQ(Vector(0).Distance.Get(), 150.0f);
    EXPECT_EQ(RenderSends(), (std::vector<int32_t>{102, 30}));
    auto* shown = dynamic_cast<VoFloatActionData*>(Ask(50));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetValue(), 77.0f);
    EXPECT_TRUE(shown->GetUpdate());

    // While dragging (update flag clear) the value is stored and nothing is sent.
    spy.seen.clear();
    SendFloat(50, 60.0f, false);
    EXPECT_EQ(Vector(1).Distance.Get(), 60.0f);
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(CasterPanel, PanelOnlyAndVectorOnlyValuesWithoutVectors) {
    // Distance changes the panel settings alone and still renders; smoke needs a vector.
    EXPECT_TRUE(caster->ReceiveAction(kD, 50, VoSmartPtr<VoActionData>(new VoFloatActionData(40.0f)).Get()));
    EXPECT_EQ(caster->panelVector.Distance.Get(), 40.0f);
    EXPECT_EQ(RenderSends(), (std::vector<int32_t>{102, 30}));
    spy.seen.clear();
    // Unlike distance, smoke without a vector is refused outright: the call returns false, the
    // panel keeps its default of 50 and nothing is sent.
    EXPECT_FALSE(caster->ReceiveAction(kD, 70, VoSmartPtr<VoActionData>(new VoFloatActionData(10.0f)).Get()));
    EXPECT_EQ(caster->panelVector.SmokeDensity.Get(), 50.0f);
    EXPECT_TRUE(spy.seen.empty());
    // A fade value needs a fade segment.
    EXPECT_FALSE(caster->ReceiveAction(kD, 90, VoSmartPtr<VoActionData>(new VoFloatActionData(10.0f)).Get()));
    EXPECT_EQ(caster->panelFade.Fade.Get(), 50.0f);
}

TEST_F(CasterPanel, RadioGroupsStoreTheButtonAndAnswerIt) {
    AddVectors(1);
    // A radio button sends no payload; its own id is the value stored, here 252 in both the panel
    // and the selected vector. Which colour control is refreshed depends on the button: 252
    // refreshes 1002 and 253 refreshes 55.
    Send(252);
    EXPECT_EQ(caster->panelVector.ColorMixType.Get(), 252u);
    EXPECT_EQ(Vector(0).ColorMixType.Get(), 252u);
    EXPECT_EQ(spy.refreshed, (std::vector<std::pair<VoID, int32_t>>{{kD, 1002}}));
    spy.refreshed.clear();
    Send(253);
    EXPECT_EQ(spy.refreshed, (std::vector<std::pair<VoID, int32_t>>{{kD, 55}}));
    Send(504);
    Send(81);
    Send(1118);
    EXPECT_EQ(caster->ComposeType.Get(), 504u);
    EXPECT_EQ(Vector(0).SmokeStyle.Get(), 81u);
    EXPECT_EQ(caster->DarkenType.Get(), 1118u);
    // Each pair is the id that asks for a group's choice and the button it should name. Group 250
    // answers 253 because that press replaced the earlier 252.
    for (auto [query, chosen] : {std::pair{250, 253}, {500, 504}, {63, 81}, {1300, 1118}}) {
        auto* choice = dynamic_cast<VoActionIDActionData*>(Ask(query));
        ASSERT_TRUE(choice) << query;
        VoID type = 0;
        int32_t id = 0;
        choice->Get(type, id);
        EXPECT_EQ(id, chosen) << query;
        EXPECT_EQ(type, kD) << query;
    }
    // Buttons answer nothing.
    EXPECT_FALSE(Ask(501));
}

TEST_F(CasterPanel, SelectingCopiesTheVectorAndLaterEditsReachOnlyIt) {
    AddVectors(2);
    // Set on the record directly, so the panel still holds another distance. It can show 33 only
    // if selecting copies the vector's values into it.
    Vector(1).Distance.Set(33.0f);
    Send(306, VoSmartPtr<VoActionData>(new VoInt32ActionData(1)).Get());
    EXPECT_EQ(caster->panelVector.Distance.Get(), 33.0f);
    EXPECT_TRUE(caster->LightVectors.Get()[1].IsSelected());
    EXPECT_FALSE(caster->LightVectors.Get()[0].IsSelected());
    EXPECT_EQ(spy.Texts(kD, 4005).size(), 1u);  // the panel refreshed
    SendFloat(51, 70.0f);
    EXPECT_EQ(Vector(1).Spread.Get(), 70.0f);
    EXPECT_EQ(Vector(0).Spread.Get(), 20.0f);
    // An index beyond the list selects nothing but still refreshes; a negative one does nothing.
    Send(306, VoSmartPtr<VoActionData>(new VoInt32ActionData(5)).Get());
    // Index 5 in a list of two leaves the earlier selection alone: vector 1 stays selected, and
    // the second text sent to 4005 shows that the panel was refreshed all the same.
    EXPECT_TRUE(caster->LightVectors.Get()[1].IsSelected());
    EXPECT_EQ(spy.Texts(kD, 4005).size(), 2u);
    Send(306, VoSmartPtr<VoActionData>(new VoInt32ActionData(-1)).Get());
    EXPECT_EQ(spy.Texts(kD, 4005).size(), 2u);
}

TEST_F(CasterPanel, AddingCentresACopyOfTheLastShapeSelectsItAndDoesNotRender) {
    // The odd size puts the centre on a whole pixel: (150, 100) has 150 columns and 100 rows on
    // either side.
    caster->lastDocumentSize = VoPoint(301, 201);
    caster->lastResolution = 100;
    Send(304);  // the default vector: 0.6 x 100 long, 150 wide, centred on (150, 100)
    ASSERT_EQ(caster->LightVectors.Get().size(), 1u);
    const VoTDistanceSegment& first = caster->LightVectors.Get()[0].GetSegment();
    // The length of 60 is split around the centre: 150 + 30 = 180 for the start and 150 - 30 = 120
    // for the end, so a default vector points left.
    EXPECT_NEAR(first.start.x, 180.0, 0.02);
    EXPECT_NEAR(first.end.x, 120.0, 0.02);
    EXPECT_NEAR((first.start.y + first.end.y) / 2, 100.0, 0.01);
    EXPECT_EQ(first.width, 150.0);
    // Width and spread are changed in different places on purpose. The width of 90 exists only in
    // the last segment and the spread of 44 only in the panel, so the next vector shows which of
    // the two each value is copied from.
    caster->LightVectors.Get()[0].GetSegment().width = 90.0;
    caster->panelVector.Spread.Set(44.0f);
    spy.seen.clear();

    Send(304);
    ASSERT_EQ(caster->LightVectors.Get().size(), 2u);
    const VoTDistanceSegment& second = caster->LightVectors.Get()[1].GetSegment();
    EXPECT_EQ(second.width, 90.0);  // the last one's length, direction and width
    EXPECT_NEAR(second.start.x - second.end.x, 60.0, 0.02);
    EXPECT_NEAR((second.start.x + second.end.x) / 2, 150.0, 1e-9);
    EXPECT_EQ(Vector(1).Spread.Get(), 44.0f);  // a copy of the panel settings
    EXPECT_TRUE(caster->LightVectors.Get()[1].IsSelected());
    EXPECT_FALSE(caster->LightVectors.Get()[0].IsSelected());
    EXPECT_TRUE(RenderSends().empty());

    // A point payload is the centre; the list payload is the effect's own list.
    Send(304, VoSmartPtr<VoActionData>(new VoPointActionData(VoPoint(10, 20))).Get());
    const VoTDistanceSegment& third = caster->LightVectors.Get()[2].GetSegment();
    // The midpoint moves to the payload's x of 10 instead of the document's centre at 150.
    EXPECT_NEAR((third.start.x + third.end.x) / 2, 10.0, 1e-9);
    auto* list = dynamic_cast<VoTriSegmentsActionData*>(Ask(305));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetList(), &caster->LightVectors.Get());
}

TEST_F(CasterPanel, FadeSegmentsAddSelectAndTakeTheirFade) {
    caster->panelFade.Fade.Set(30.0f);
    Send(404);
    Send(404);
    ASSERT_EQ(caster->FadeList.Get().size(), 2u);
    auto fadeOf = [&](size_t i) {
        return dynamic_cast<VoLightCastVectorFadeData*>(caster->FadeList.Get()[i].GetAuxData());
    };
    ASSERT_TRUE(fadeOf(0));
    EXPECT_EQ(fadeOf(0)->Fade.Get(), 30.0f);
    // Changed behind the panel's back, so both hold different values: the panel 30, the first
    // segment 80. Selecting must bring the 80 over, and must not write the panel's 30 into the
    // segment.
    fadeOf(0)->Fade.Set(80.0f);
    spy.seen.clear();
    // Selecting a fade segment refreshes its control but changes nothing in the picture, so the
    // action returns false and neither a render nor a record step is sent.
    EXPECT_FALSE(caster->ReceiveAction(kD, 406, VoSmartPtr<VoActionData>(new VoInt32ActionData(0)).Get()));
    EXPECT_EQ(caster->panelFade.Fade.Get(), 80.0f);
    EXPECT_TRUE(caster->FadeList.Get()[0].IsSelected());
    EXPECT_EQ(spy.refreshed, (std::vector<std::pair<VoID, int32_t>>{{kD, 90}}));
    EXPECT_TRUE(RenderSends().empty());
    SendFloat(90, 12.0f);
    EXPECT_EQ(fadeOf(0)->Fade.Get(), 12.0f);
    EXPECT_EQ(fadeOf(1)->Fade.Get(), 30.0f);
    auto* list = dynamic_cast<VoSegmentsActionData*>(Ask(405));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetList(), &caster->FadeList.Get());
}

TEST_F(CasterPanel, ColoursFirstStopAndRamp) {
    const PxRgba64 blue(0, 0, 65535, 65535);
    // Without a vector: the panel's first stop changes, no refresh of the ramp control.
    Send(55, VoSmartPtr<VoActionData>(new VoColorActionData(blue)).Get());
    EXPECT_EQ(caster->panelVector.Colors.Get()[0].Color.Get(), blue);
    EXPECT_TRUE(spy.refreshed.empty());
    AddVectors(1);
    const PxRgba64 green(0, 65535, 0, 65535);
    Send(55, VoSmartPtr<VoActionData>(new VoColorActionData(green)).Get());
    EXPECT_EQ(Vector(0).Colors.Get()[0].Color.Get(), green);
    // With a vector selected, a new first stop also refreshes the ramp control 1002, which didn't
    // happen above while the list was empty.
    EXPECT_EQ(spy.refreshed, (std::vector<std::pair<VoID, int32_t>>{{kD, 1002}}));
    auto* shown = dynamic_cast<VoColorActionData*>(Ask(55));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetColor(), green);

    // 1002 in the single-colour mix takes a colour; in the others a ramp, stops and table together.
    const PxRgba64 red(65535, 0, 0, 65535);
    Send(1002, VoSmartPtr<VoActionData>(new VoColorActionData(red)).Get());
    EXPECT_EQ(Vector(0).Colors.Get()[0].Color.Get(), red);
    Send(251);
    VoColorPosList ramp;
    ramp.push_back(VoColorPos(blue, 0));
    ramp.push_back(VoColorPos(red, 100));
    // The table is filled with green although the stops are blue and red. It can match afterwards
    // only if it was stored as given and not worked out again from the stops.
    ramp.Ramp.assign(4, green);
    Send(1002, VoSmartPtr<VoActionData>(new VoColorPosListActionData(ramp)).Get());
    ASSERT_EQ(Vector(0).Colors.Get().size(), 2u);
    EXPECT_EQ(Vector(0).Colors.Get()[1].Color.Get(), red);
    EXPECT_EQ(Vector(0).Colors.Get().Ramp.size(), 4u);
    EXPECT_EQ(caster->panelVector.Colors.Get().Ramp, ramp.Ramp);
    auto* shownRamp = dynamic_cast<VoColorPosListActionData*>(Ask(1002));
    ASSERT_TRUE(shownRamp);
    EXPECT_EQ(shownRamp->GetColorPosList().size(), 2u);
    // A colour is the wrong payload for the ramp: nothing changes.
    EXPECT_FALSE(
        caster->ReceiveAction(kD, 1002, VoSmartPtr<VoActionData>(new VoColorActionData(green)).Get()));
    // Blue is the first stop of the ramp sent before, so the refused green left the ramp as it
    // was.
    EXPECT_EQ(Vector(0).Colors.Get()[0].Color.Get(), blue);
}

TEST_F(CasterPanel, TexturesFromTheDialogTheBrowserAndNone) {
    // The picture is 8 pixels wide so that the width check below can tell that this very file was
    // loaded.
    const std::string picture = WriteResourcePng("LightCasts\\Rays.png", 8, 2);
    // Refresh with no texture shows the no-texture text.
    Globals().GetStringTable().Add(FourCC("B082"), "No texture");
    caster->RefreshControls();
    EXPECT_EQ(spy.Texts(kD, 4005), std::vector<std::string>{"No texture"});

    AddVectors(1);
    spy.seen.clear();
    // Queues the answer before the action is sent, since the dialog opens while Send is running.
    // The file chosen there is stored with the path exactly as the dialog gave it.
    os::testing::ScriptFileAnswer({picture});
    Send(5002);
    EXPECT_EQ(caster->panelVector.LCTexturePath.Get(), picture);
    EXPECT_EQ(Vector(0).LCTexturePath.Get(), picture);
    ASSERT_TRUE(Vector(0).texture);
    EXPECT_EQ(Vector(0).texture->GetWidth(), 8);
    EXPECT_EQ(spy.Texts(kD, 4005), std::vector<std::string>{"Rays.png"});  // with its extension
    EXPECT_EQ(RenderSends(), (std::vector<int32_t>{102, 30}));
    caster->RefreshControls();
    EXPECT_EQ(spy.Texts(kD, 4005).back(), "Rays");  // without

    // A cancelled dialog changes nothing and records nothing.
    spy.seen.clear();
    os::testing::ScriptDialogCancel();
    Send(5002);
    EXPECT_EQ(Vector(0).LCTexturePath.Get(), picture);
    EXPECT_TRUE(spy.seen.empty());

    // None: both records lose path and picture.
    Send(5003);
    EXPECT_TRUE(Vector(0).LCTexturePath.Get().empty());
    EXPECT_FALSE(Vector(0).texture);
    EXPECT_FALSE(caster->panelVector.texture);
    EXPECT_EQ(spy.Texts(kD, 4005).back(), "No texture");

    // The browser's file below the texture folder is stored below the resource folder.
    SetPath(Globals(), FourCC("LiCp"), "LightCasts\\");
    spy.seen.clear();
    Send(5001, VoSmartPtr<VoActionData>(new VoSpecActionData(CP_FileSpec(picture))).Get());
    // The same file came from the dialog with its full path. Arriving from the browser, it is
    // stored relative to the resource folder, and the name is shown without its extension.
    EXPECT_EQ(Vector(0).LCTexturePath.Get(), ".\\LightCasts\\Rays.png");
    EXPECT_TRUE(Vector(0).texture);
    EXPECT_EQ(spy.Texts(kD, 4005), std::vector<std::string>{"Rays"});
}

TEST_F(CasterPanel, BrowserIsStartedOnTheLastTexture) {
    // A spy of its own keeps the browser's messages apart from the fixture's, so seen[1] below is
    // sure to be the second message, the one that carries the start item.
    ActionSpy browser;
    browser.Watch(browser_msg::kOpenFolder);
    browser.Watch(browser_msg::kOpenStartItem);
    AddVectors(1);
    VoSmartPtr<VoActionData> item(new VoStringActionData("Noise1.jpg"));
    Send(6006, item.Get());
    EXPECT_EQ(Vector(0).LastTexture.Get(), "Noise1.jpg");
    Send(4002);
    Send(5004);
    ASSERT_EQ(browser.Ids(FourCC("KeTr")), (std::vector<int32_t>{6, 8}));
    auto* start = dynamic_cast<VoKelTreeStartItemActionData*>(browser.seen[1].data.Get());
    ASSERT_TRUE(start);
    EXPECT_EQ(start->StartItem(), "Noise1.jpg");
    // These pairs tell the browser what to send back: 5001 with the chosen file, 5003 for no
    // texture and 6006 with the last item's name. They must stay the ids the caster handles, as
    // the texture test and the 6006 send above use them.
    EXPECT_EQ(start->SpecListAction(), (VoActionPair{kD, 5001}));
    EXPECT_EQ(start->NoneAction(), (VoActionPair{kD, 5003}));
    EXPECT_EQ(start->LastItemAction(), (VoActionPair{kD, 6006}));
    EXPECT_EQ(start->FolderPreference(), FourCC("LiCp"));
    EXPECT_EQ(start->SecondFolderPreference(), FourCC("ApFl"));
    EXPECT_TRUE(RenderSends().empty());
}

TEST_F(CasterPanel, ProtectStrokesAreRecordedAndTheMaskEnsured) {
    auto* alt = new AltSettings();
    // The caster sees the Alt key through the primary settings. The raw pointer is kept so that
    // the test can press and release the key between strokes.
    VoGlobals::SetPrimary(alt);
    // Stands in for the size a render would have left behind; the mask is created with exactly
    // these 40 x 30 pixels.
    caster->lastOutputSize = VoPoint(40, 30);
    VoSmartPtr<VoBrush> brush(new VoBrush());
    auto stroke = [&](int32_t id, bool update) {
        VoSmartPtr<VoPointListWithBrushActionData> data(
            new VoPointListWithBrushActionData({VoPoint(1, 2), VoPoint(5, 6)}, brush.Get(), 0.5f));
        data->SetUpdate(update);
        return caster->ReceiveAction(kD, id, data.Get());
    };
    // Not recorded while the update flag is clear: the mask is ensured and an empty area sent.
    EXPECT_FALSE(stroke(83, false));
    EXPECT_TRUE(caster->ProtectStrokes.Get().empty());
    ASSERT_TRUE(caster->ProtectMask());
    EXPECT_EQ(caster->ProtectMask().Get()->GetWidth(), 40);
    EXPECT_EQ(caster->ProtectMask().Get()->GetHeight(), 30);
    ASSERT_EQ(RenderSends(), (std::vector<int32_t>{102, 30}));
    auto* area = dynamic_cast<VoActionDataRect*>(spy.seen[0].data.Get());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->GetRect(), VoRect(0, 0, 0, 0));

    EXPECT_FALSE(stroke(83, true));
    // The same action 83 is sent again with only the key changed. The first stroke is stored as
    // Dept and this one as UnDe, so Alt reverses the stroke's type.
    alt->alt = true;
    EXPECT_FALSE(stroke(83, true));
    EXPECT_FALSE(stroke(84, true));
    alt->alt = false;
    EXPECT_FALSE(stroke(3113, true));
    // Four strokes carried the update flag: three land here and one in the lighten list, which has
    // a mask of its own.
    ASSERT_EQ(caster->ProtectStrokes.Get().size(), 3u);
    EXPECT_EQ(caster->ProtectStrokes.Get()[0].Type.Get(), FourCC("Dept"));
    EXPECT_EQ(caster->ProtectStrokes.Get()[1].Type.Get(), FourCC("UnDe"));  // Alt held
    EXPECT_EQ(caster->ProtectStrokes.Get()[2].Type.Get(), FourCC("UnDe"));
    EXPECT_EQ(caster->ProtectStrokes.Get()[0].Level.Get(), 0.5f);
    ASSERT_EQ(caster->LightenProtectStrokes.Get().size(), 1u);
    EXPECT_EQ(caster->LightenProtectStrokes.Get()[0].Type.Get(), FourCC("Dept"));
    EXPECT_TRUE(caster->LightenProtectMask());
}

TEST_F(CasterPanel, LivePaintingBeforeTheFirstRenderPaintsNothing) {
    VoSmartPtr<VoBrush> brush(new VoBrush());
    // With no mask to paint on, the call still asks for a render, but of an empty rectangle, and
    // it records no step.
    caster->PaintLiveSegment(VoDPoint2d(1, 1), VoDPoint2d(9, 9), *brush, 1.0f, false);
    EXPECT_FALSE(caster->ProtectMask());
    ASSERT_EQ(spy.Ids(FourCC("DOCV")), std::vector<int32_t>{102});
    EXPECT_TRUE(spy.Ids(FourCC("EDIT")).empty());
    auto* area = dynamic_cast<VoActionDataRect*>(spy.seen[0].data.Get());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->GetRect(), VoRect(0, 0, 0, 0));

    caster->EnsureProtectMask(20, 20);
    // The diameter comes before BuildTip, so that the tip is made for the 4 pixels set here.
    brush->SetDiameter(4.0f);
    brush->BuildTip();
    caster->PaintLiveSegment(VoDPoint2d(2, 10), VoDPoint2d(18, 10), *brush, 1.0f, false);
    PxAlphaByte painted;
    // The segment runs along y = 10 from x = 2 to x = 18, so (10, 10) lies at its middle and must
    // be covered. The rectangle sent with the render request has to contain that point too.
    caster->ProtectMask().Get()->GetPixelByte(&painted, 10, 10);
    EXPECT_GT(painted.value, 0);
    auto* grown = dynamic_cast<VoActionDataRect*>(spy.seen.back().data.Get());
    ASSERT_TRUE(grown);
    EXPECT_TRUE(grown->GetRect().Contains(VoPoint(10, 10)));
}

TEST_F(CasterPanel, TheVectorToolsWidthBecomesTheDistance) {
    EXPECT_FALSE(
        caster->ReceiveAction(vector_msg::kTriVectorChanged.type, vector_msg::kTriVectorChanged.id, nullptr));
    AddVectors(1);
    // Changes the segment's width directly, as the tool would, and then sends only the notice. The
    // action carries no payload, so the caster has to read the 64 from its own list.
    caster->LightVectors.Get()[0].GetSegment().width = 64.0;
    spy.seen.clear();
    EXPECT_TRUE(
        caster->ReceiveAction(vector_msg::kTriVectorChanged.type, vector_msg::kTriVectorChanged.id, nullptr));
    EXPECT_EQ(Vector(0).Distance.Get(), 64.0f);
    EXPECT_EQ(caster->panelVector.Distance.Get(), 64.0f);
    EXPECT_EQ(RenderSends(), (std::vector<int32_t>{102, 30}));
}

TEST_F(CasterPanel, TheSourceIsALayersRenderOrItsOwnPicture) {
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    // The layer's own picture and its rendered one are two separate images, so the pointer
    // comparisons below tell which of them the caster took. With kFile it is the layer's source
    // picture and the path is kept; with kLayer it is the render and the path is dropped.
    VoSmartPtr<VoImage> own(new VoTypedImage<PxRgbaBytes>(4, 3));
    layer->SetSourceImage(own.Get());
    VoSmartPtr<VoImage> rendered(new VoTypedImage<PxRgbaBytes>(5, 5));
    layer->RenderedImageRef() = rendered;
    caster->SetSource(VoImageSourceType::kFile, layer.Get(), "C:\\pictures\\own.png");
    EXPECT_EQ(caster->SourceType.Get(), VoImageSourceType::kFile);
    EXPECT_EQ(caster->sourceImage.Get(), own.Get());
    EXPECT_EQ(caster->Image.Get(), "C:\\pictures\\own.png");
    EXPECT_EQ(caster->SourceLayer.GetLayer(), layer.Get());
    caster->SetSource(VoImageSourceType::kLayer, layer.Get(), "ignored");
    EXPECT_EQ(caster->sourceImage.Get(), rendered.Get());
    EXPECT_TRUE(caster->Image.Get().empty());
    // Without a layer the source picture goes.
    caster->SetSource(VoImageSourceType::kLayer, nullptr, VoString());
    EXPECT_FALSE(caster->sourceImage);
    EXPECT_EQ(caster->SourceLayer.GetLayer(), nullptr);
    // Through the link: the chosen layer's own picture, and the action counts as not handled.
    spy.seen.clear();
    VoSmartPtr<VoActionData> chosen(
        new VoLayerActionData(layer.Get(), static_cast<char>(VoImageSourceType::kFile), "C:\\own.png"));
    EXPECT_FALSE(caster->ReceiveAction(kD, 9122, chosen.Get()));
    EXPECT_EQ(caster->sourceImage.Get(), own.Get());
    EXPECT_EQ(caster->Image.Get(), "C:\\own.png");
    EXPECT_EQ(caster->SourceLayer.GetLayer(), layer.Get());
    EXPECT_TRUE(RenderSends().empty());
    EXPECT_FALSE(caster->ReceiveAction(kD, 9122, nullptr));
    EXPECT_EQ(caster->sourceImage.Get(), own.Get()) << "another payload changes nothing";
}

TEST_F(CasterPanel, LiveSegmentsArriveThroughTheLinkAndTheLayerAnswersAsItself) {
    caster->EnsureProtectMask(20, 20);
    VoSmartPtr<VoBrush> brush(new VoBrush());
    brush->SetDiameter(4.0f);
    brush->BuildTip();
    // The same stroke as in the direct painting test, now packed as a payload for action 1000, so
    // the same pixel (10, 10) shows whether it was unpacked correctly.
    VoSmartPtr<VoActionData> segment(
        new VoStrokeActionData(VoDPoint2d(2, 10), VoDPoint2d(18, 10), brush.Get(), 1.0f));
    EXPECT_FALSE(caster->ReceiveAction(kD, 1000, segment.Get()));
    PxAlphaByte painted;
    caster->ProtectMask().Get()->GetPixelByte(&painted, 10, 10);
    EXPECT_GT(painted.value, 0);
    EXPECT_EQ(spy.Ids(FourCC("DOCV")), std::vector<int32_t>{102});
    // A live segment asks for a render but records no step.
    EXPECT_TRUE(spy.Ids(FourCC("EDIT")).empty());

    // For both ids the caster hands itself over as the layer, with an empty path. The answer is
    // held in a local that hides the fixture's member, so each one lives for a single pass of the
    // loop.
    for (int32_t id : {307, 407}) {
        VoSmartPtr<VoActionData> answer = caster->MakeActionData(nullptr, kD, id);
        auto* self = dynamic_cast<VoLayerActionData*>(answer.Get());
        ASSERT_NE(self, nullptr) << id;
        EXPECT_EQ(self->GetLayer(), caster.Get()) << id;
        EXPECT_TRUE(self->GetPath().empty()) << id;
    }
}

}  // namespace
