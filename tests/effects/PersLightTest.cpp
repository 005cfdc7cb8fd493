// The perspective light: its placement record, the layer's streaming, copies and counts, its panel and
// placement-tool pairs, and renders of the door texture through placed frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "EffectTestSupport.h"
#include "PanelTypes.h"
#include "PlacementEffectTestSupport.h"
#include "SpotLightTestSupport.h"
#include "core/StreamTestSupport.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/progress/RenderProgress.h"
#include "core/progress/VoAbort.h"
#include "document/loading/VoImageLoading.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/QuadTextureMask.h"
#include "effects/shared/WarpLightMask.h"
#include "effects/surfacelight/VoEffectPersLight.h"
#include "render/placements/VoPlacementActionData.h"
#include "render/placements/VoSegmentsActionData.h"
#include "render/transform/QuadBoundingRect.h"
#include "support/ActionSpy.h"
#include "support/ParallelThreads.h"
#include "support/PayloadReport.h"

namespace {

// The placement effects' fixtures and the spot lights' picture helpers.
using namespace placement_test;
using namespace spot_test;

using PersDocument = SpotDocument<VoEffectPersLight>;

// A new record shows which values count as defaults; the second half relies on the writer leaving
// out members still at them.
TEST(PersLightRecords, DefaultsAndWhatANewRecordWrites) {
    VoSurfaceLightPersData record;
    // The alpha is the default opacity in 16 bits: 0.4 x 65535 = 26214. The colour and the Opacity
    // member below therefore agree, and a change to one default needs the other changed too.
    EXPECT_EQ(record.Color.Get(), PxRgba64(65535, 65535, 65535, 26214));
    EXPECT_FLOAT_EQ(record.Opacity.Get(), 0.4f);
    EXPECT_FLOAT_EQ(record.Softness.Get(), 12.0f);
    const std::string text = StreamedText(record);
    EXPECT_NE(text.find("Perspective"), std::string::npos) << text;
    // None of these keys may appear, since the members are untouched. A key turning up here means
    // that a default moved away from the value the writer compares with, or that the member is now
    // written regardless.
    for (const char* key : {"Color", "Opacity", "Softness", "Invert", "BlurAmount", "LCTexturePath"})
        EXPECT_EQ(text.find(key), std::string::npos) << key << " in " << text;
}

// The same values go in through SetRecord and are compared by ExpectRecord after each round trip,
// so a member added to the record is covered only once both helpers know it.
TEST(PersLightRecords, EveryMemberRoundTripsAndClonesOwnTheirValues) {
    VoSurfaceLightPersData source;
    const RecordValues values{".\\SurfaceLight\\door1.png", "Window", 3.0f};
    SetRecord(source, values);
    // Both stream forms are run, text and the other one, because a member can be lost in one and
    // kept in the other.
    for (bool text : {true, false}) {
        auto read = RoundTrip<VoSurfaceLightPersData>(source, text);
        ASSERT_TRUE(read) << text;
        ExpectRecord(*read, values);
    }
    // The texture is set only after the round trips, so those compare the record without a picture
    // in memory; the clone below is the case that must share it.
    source.TextureImage = White(2, 2);
    VoSmartPtr<VoAuxiliaryData> copy;
    source.Clone(copy);
    auto* clone = dynamic_cast<VoSurfaceLightPersData*>(copy.Get());
    ASSERT_NE(clone, nullptr);
    ExpectCopySharesTheTextureAndOwnsItsValues(source, *clone);
    // Read from the source after the helper has worked on the pair: the source must still hold
    // 0.75.
    EXPECT_FLOAT_EQ(source.Opacity.Get(), 0.75f);
}

TEST(PersLightLayer, WritesReadsCopiesCountsAndRescales) {
    // The guard keeps the start-up from running a second time when another test in the same
    // process has already done it.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoSmartPtr<VoEffectPersLight> effect(new VoEffectPersLight());
    ExpectNewLayer(*effect, FourCC("EsrF"), 504u);

    VoRenderRequest request;
    request.image = VoImagePtr(new VoTypedImageRgbaBytes(600, 10));
    // The qualified call gets the base class's own count, so the differences below are what the
    // effect adds. With no placement that is 4.
    const int32_t base = effect->VoLayer::CountRenderSteps(request);
    EXPECT_EQ(effect->CountRenderSteps(request), base + 4);
    effect->Settings().Invert.Set(true);
    AddPlacement(*effect, VoDPoint2d(100, 50), 40, 20);
    AddPlacement(*effect, VoDPoint2d(10, 10), 4, 2);
    // The list is shortened directly, with no message sent, so the count below has to come from
    // the list as it stands: one light, not the two that were added.
    effect->Placements.Get().resize(1);
    // For a picture 600 wide, 600 / 20 = 30 and 30 x 2 = 60, so one light brings the total to 1 +
    // 4 + 60 = 65 over the base, 61 more than with no light.
    EXPECT_EQ(effect->CountRenderSteps(request), base + 65);  // 1 + 4 + 600 / 20 x 2
    // The second light is put back so that the round trips below have a list of two whose order
    // and records can be checked.
    AddPlacement(*effect, VoDPoint2d(10, 10), 4, 2);
    effect->Init.Set(true);

    // Reading loads the current settings from the first placement.
    for (bool asText : {true, false}) {
        auto read = RoundTrip<VoEffectPersLight>(*effect, asText);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->Placements.Get().size(), 2u);
        EXPECT_TRUE(read->Init.Get());
        EXPECT_TRUE(read->Settings().Invert.Get());
        // The second light must come back with a record of its own, not only the first, from which
        // the current settings are loaded.
        EXPECT_NE(read->RecordOf(1), nullptr);
        EXPECT_DOUBLE_EQ(read->Placements.Get()[0].transform.Center.x, 100.0);
    }
    EXPECT_NE(StreamedText(*effect).find("Init"), std::string::npos);

    // Clones own their records.
    VoSmartPtr<VoLayer> copy(effect->Clone());
    auto* twin = dynamic_cast<VoEffectPersLight*>(copy.Get());
    ASSERT_NE(twin, nullptr);
    ASSERT_NE(twin->RecordOf(0), nullptr);
    // Different addresses are what is asked here: with one shared record, an edit to the copy's
    // light would change the original's as well.
    EXPECT_NE(twin->RecordOf(0), effect->RecordOf(0));
    EXPECT_TRUE(twin->Settings().Invert.Get());

    // Rescaling doubles the frames, keeps the records and drops the masks.
    ExpectRescaleDoublesTheFirstFrame(*effect);
    EXPECT_TRUE(effect->RecordOf(0)->Invert.Get());
}

// ---- panel

using PersPanel = Panel<VoEffectPersLight>;

// Both totals are pinned, so adding or dropping a link means changing the numbers here. The pairs
// in all, 58, are more than the 39 rows of the direct table. The first check is an ASSERT because
// a wrong set of pairs would make the connection check meaningless.
TEST_F(PersPanel, FiftyEightLinksOnceEachAndNoneAfterDisconnect) {
    ASSERT_EQ(AllPairs().size(), 58u);
    EXPECT_EQ(VoEffectPersLight::DirectLinks().Rows().size(), 39u);
    ExpectEveryPairOnceAndNoneAfterDisconnect();
}

TEST_F(PersPanel, OpacityInvertAndPlacementListAnswers) {
    // A light has to exist before the messages are sent, because the invert check below looks for
    // the value in the light's record as well as in the current settings.
    AddPlacement(*effect, VoDPoint2d(10, 10), 20, 20);
    // The panel speaks in percent and the layer keeps a fraction: 40 sent is stored as 0.4, and
    // the answer turns it back into 40.
    VoSmartPtr<VoActionData> forty(new VoFloatActionData(40.0f));
    Send(pers_light::kOpacity, forty.Get());
    EXPECT_FLOAT_EQ(effect->Settings().Opacity.Get(), 0.4f);
    auto answer = Answer(pers_light::kOpacity);
    // The cast is tested first because the next line uses static_cast, which would not notice an
    // answer of another type or a null one.
    ASSERT_TRUE(dynamic_cast<VoFloatActionData*>(answer.Get()));
    EXPECT_FLOAT_EQ(static_cast<VoFloatActionData*>(answer.Get())->GetValue(), 40.0f);

    VoSmartPtr<VoActionData> yes(new VoBoolActionData(true));
    Send(pers_light::kInvert, yes.Get());
    EXPECT_TRUE(effect->Settings().Invert.Get());
    // The value must reach the light's own record too; the render tests below change what is drawn
    // through that record.
    EXPECT_TRUE(effect->RecordOf(0)->Invert.Get());
    answer = Answer(pers_light::kInvert);
    ASSERT_TRUE(dynamic_cast<VoBoolActionData*>(answer.Get()));
    EXPECT_TRUE(static_cast<VoBoolActionData*>(answer.Get())->GetBool());

    for (VoMessage asked : {placement_msg::kList, placement_msg::kEdited, placement_msg::kListAgain,
                            placement_msg::kChangedInPlace}) {
        auto list = Answer(asked);
        auto* placements = dynamic_cast<VoPhotoPlacementsActionData*>(list.Get());
        ASSERT_NE(placements, nullptr) << asked.id;
        // The address is compared, not the contents: each of the four questions must hand out the
        // layer's own list, so that a change made through the answer is a change to the layer.
        EXPECT_EQ(placements->GetList(), &effect->Placements.Get()) << asked.id;
    }
    // The light vectors' add and list change nothing and ask for nothing.
    spy.seen.clear();
    // Neither message carries data, so both handlers are also run here without a payload.
    Send(light_vector_msg::kAdd);
    Send(light_vector_msg::kList);
    EXPECT_FALSE(spy.AskedForRender());
}

TEST_F(PersPanel, ToolSelectionOutsideTheListSelectsTheFirstWithoutARender) {
    // The opacity is set before each add because a new light takes the settings current at that
    // moment. The opacity also gives the position: 0.1f x 100 and 0.2f x 100 round to exactly 10
    // and 20 in float, which the EXPECT_DOUBLE_EQ checks below depend on.
    for (float opacity : {0.1f, 0.2f, 0.3f}) {
        effect->Settings().Opacity.Set(opacity);
        AddPlacement(*effect, VoDPoint2d(opacity * 100, 5), 10, 10);
    }
    ExpectASelectionOutsideTheListSelectsTheFirst();
    EXPECT_FLOAT_EQ(effect->Settings().Opacity.Get(), 0.1f);
    // The fallback to the first light must move both things a selection can move: the settings,
    // now 0.1, and the current placement, now at x 10.
    EXPECT_DOUBLE_EQ(effect->CurrentPlacement().transform.Center.x, 10.0);

    // The panel's selection asks for a render but leaves the current placement alone.
    VoSmartPtr<VoActionData> one(new VoInt32ActionData(1));
    Send(light_vector_msg::kSelect, one.Get());
    EXPECT_TRUE(effect->Placements.Get()[1].Selected);
    // From here on the settings and the current placement belong to different lights: the settings
    // to index 1 with 0.2, the placement still to index 0 at x 10. The add below uses one of each.
    EXPECT_FLOAT_EQ(effect->Settings().Opacity.Get(), 0.2f);
    EXPECT_DOUBLE_EQ(effect->CurrentPlacement().transform.Center.x, 10.0);
    EXPECT_TRUE(spy.AskedForRender());

    // An add without a point adds a copy of the current placement at (0, 0) with the current settings.
    spy.seen.clear();
    Send(placement_msg::kAdd);
    ASSERT_EQ(effect->Placements.Get().size(), 4u);
    EXPECT_DOUBLE_EQ(effect->Placements.Get()[3].transform.Center.x, 0.0);
    // The scale comes from the current placement and only the centre is reset to (0, 0), while the
    // opacity on the next line comes from the settings of the light the panel selected.
    EXPECT_DOUBLE_EQ(effect->Placements.Get()[3].transform.Scale.x, 10.0);
    EXPECT_FLOAT_EQ(effect->RecordOf(3)->Opacity.Get(), 0.2f);
    // The new light goes to the end, index 3, and does not take the selection, so a caller that
    // wants it selected has to say so.
    EXPECT_TRUE(effect->Placements.Get()[1].Selected);
    EXPECT_FALSE(spy.AskedForRender());

    // An edit with the update flag clear is the placement tool's deletion: the current placement stays, and
    // the lights left are drawn again.
    spy.seen.clear();
    // The two sends differ only in the flag. Index 1 with the flag clear leaves the current
    // placement at x 10; the same index with the flag set moves it to x 20.
    VoSmartPtr<VoActionData> moved(new VoPlacementActionData(1, false));
    Send(placement_msg::kEdited, moved.Get());
    EXPECT_DOUBLE_EQ(effect->CurrentPlacement().transform.Center.x, 10.0);
    EXPECT_TRUE(spy.AskedForRender());
    moved = VoSmartPtr<VoActionData>(new VoPlacementActionData(1, true));
    Send(placement_msg::kEdited, moved.Get());
    EXPECT_DOUBLE_EQ(effect->CurrentPlacement().transform.Center.x, 20.0);
    EXPECT_TRUE(spy.AskedForRender());
}

// Each case rebuilds the three lights, selects one, changes the list behind the effect's back as
// the tool does, and then sends the single message that has to bring settings and current
// placement back in line with the list.
TEST_F(PersPanel, AReorderOrDeletionToldByItsIndexShowsTheLightSelectedThen) {
    // Lights of opacity 0.1, 0.2, 0.3 at x 10, 20, 30. The placement tool changes the list, then tells
    // the index selected now as a bare integer on the edit pair.
    struct Case {
        const char* what;
        int32_t selectedBefore;
        // A plain function pointer is enough because the lambdas in the table capture nothing; one
        // that captures would not convert to it.
        void (*change)(VoPlacements&);
        // An index into the list after the change. It is used three times below: to mark the
        // selection, as the number told to the effect, and to look up the expected x in order.
        int32_t selectedAfter;
        std::vector<double> order;  // the lights' x after the change
        float opacity;              // the panel's, of the light selected after
    };
    // In the case names the end of the list is the front. Moving the first light to the front
    // turns 10, 20, 30 into 20, 30, 10, and index 2 is then the light at x 10 with opacity 0.1.
    // After the first is deleted, 20, 30 are left and index 1 is the light at x 30 with opacity
    // 0.3.
    const Case cases[] = {
        {"the first deleted", 0, [](VoPlacements& l) { l.erase(l.begin()); }, 1, {20, 30}, 0.3f},
        {"the first to the front",
         0,
         [](VoPlacements& l) {
             // The copy is made before the erase, which destroys the element l[0] refers to.
             VoPlacement moved(l[0]);
             l.erase(l.begin());
             l.push_back(moved);
         },
         2,
         {20, 30, 10},
         0.1f},
        {"the last to the back",
         2,
         [](VoPlacements& l) {
             // Copied before pop_back for the same reason; inserting at the beginning then gives
             // 30, 10, 20 with the moved light at index 0.
             VoPlacement moved(l[2]);
             l.pop_back();
             l.insert(l.begin(), moved);
         },
         0,
         {30, 10, 20},
         0.3f},
    };
    for (const Case& c : cases) {
        // One effect serves all the cases, so the lights left by the case before have to go first.
        effect->Placements.Get().clear();
        // Only the first element names its type; the braces after it are then read as the same
        // pair.
        for (auto [opacity, x] : {std::pair{0.1f, 10.0}, {0.2f, 20.0}, {0.3f, 30.0}}) {
            effect->Settings().Opacity.Set(opacity);
            AddPlacement(*effect, VoDPoint2d(x, 5), 10, 10);
        }
        VoSmartPtr<VoActionData> before(new VoInt32ActionData(c.selectedBefore));
        // Selecting before the change loads the settings of the old light. In the first case that
        // is 0.1, so the 0.3 expected afterwards can come only from the message sent later.
        Send(placement_msg::kSelect, before.Get());
        c.change(effect->Placements.Get());
        // The selection marks are set in the list itself before the effect hears of it, in the
        // order the tool uses: change, select, tell.
        effect->Placements.Get().SelectOnly(c.selectedAfter);
        spy.seen.clear();
        // Standard error is captured around this one send, so that a complaint about the payload's
        // type, had the edit pair not taken a bare integer, fails the case by name.
        testing::internal::CaptureStderr();
        VoSmartPtr<VoActionData> told(new VoInt32ActionData(c.selectedAfter, true));
        Send(placement_msg::kEdited, told.Get());
        EXPECT_EQ(PayloadReport(testing::internal::GetCapturedStderr()), "") << c.what;
        std::vector<double> order;
        for (const VoPlacement& p : effect->Placements.Get())
            order.push_back(p.transform.Center.x);
        // Exact comparison of doubles is fine here: the centres are whole numbers that are moved
        // about and never computed with.
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_FLOAT_EQ(effect->Settings().Opacity.Get(), c.opacity) << c.what;
        EXPECT_DOUBLE_EQ(effect->CurrentPlacement().transform.Center.x, c.order[c.selectedAfter]) << c.what;
        EXPECT_TRUE(spy.AskedForRender()) << c.what;
    }
}

TEST_F(PersPanel, BrowserSendsItsWindowTitleAndStartItem) {
    spy.Watch(browser_msg::kWindow);
    spy.Watch(panel_msg::kBrowserTitle);
    spy.Watch(browser_msg::kOpenStartItem);
    spy.seen.clear();
    Send(light_mask::kBrowseTextures);
    // An ASSERT, since the checks below index the three entries. Their order matters too: the
    // window first, then its title, then the start item.
    ASSERT_EQ(spy.seen.size(), 3u);
    EXPECT_EQ(spy.seen[0].type, FourCC("KeSw"));
    EXPECT_EQ(spy.seen[1].id, panel_msg::kBrowserTitle.id);
    auto* start = dynamic_cast<VoKelTreeStartItemActionData*>(spy.seen[2].data.Get());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->FolderPreference(), FourCC("SuFp"));
}

// ---- render

using PersRender = DoorResources;

TEST_F(PersRender, FirstRenderPlacesTheDoorOverTheWholePicture) {
    PersDocument doc(FlatPicture(200, 100, Px(128, 128, 128)), new VoEffectPersLight());
    doc.Render();
    VoEffectPersLight& e = *doc.effect;
    // The centre is that of the pixel grid, (200 - 1) / 2 = 99.5 and (100 - 1) / 2 = 49.5. Of the
    // four limits, 199 and 99 are the sides less one, 170 and 85 are 0.85 of the sides; the
    // smallest, 85, wins.
    ExpectTheDoorFrame(e, VoDPoint2d(99.5, 49.5), 85.0);  // min(199, 99, 170, 85) wide
    // Deleted, none comes back.
    e.Placements.Get().clear();
    doc.Render();
    EXPECT_TRUE(e.Placements.Get().empty());
}

TEST_F(PersRender, WhiteFrameLightsItsInsideAndInvertLightsNothing) {
    VoEffectPersLight* effect = new VoEffectPersLight();
    PersDocument doc(FlatPicture(120, 80, Px(100, 100, 100)), effect);
    // With Init already set the render does not add its own door light, so the only light is the
    // one placed below.
    effect->Init.Set(true);
    effect->ComposeType.Set(501);
    effect->Settings().Opacity.Set(1.0f);
    effect->Settings().Softness.Set(0.0f);
    effect->Settings().Color.Set(PxRgba64(65535, 65535, 65535, 65535));
    // The texture and the values above are set before AddPlacement, which gives them to the new
    // light's record. Later changes in this test go to the record instead.
    effect->Settings().TextureImage = White(8, 8);
    // The frame spans x 40 to 80 and y 30 to 50. Of the points read below, (60, 40) and (45, 35)
    // lie inside, (10, 10) and (60, 60) outside. With softness 0 the edge does not spread to them.
    AddPlacement(*effect, VoDPoint2d(60, 40), 40, 20);
    const VoImage& lit = doc.Render();
    EXPECT_EQ(RgbaAt(lit, 60, 40).r, 255);
    EXPECT_EQ(RgbaAt(lit, 45, 35).r, 255);
    EXPECT_EQ(RgbaAt(lit, 10, 10).r, 100);
    EXPECT_EQ(RgbaAt(lit, 60, 60).r, 100);

    // Half the opacity, half the light.
    effect->RecordOf(0)->Opacity.Set(0.5f);
    // Halfway from the picture's 100 to the full light's 255 is 100 + 155 / 2 = 177.5; the
    // tolerance of 2 leaves room for rounding in the mask and the blend.
    EXPECT_NEAR(RgbaAt(doc.Render(), 60, 40).r, 177, 2);

    effect->RecordOf(0)->Opacity.Set(1.0f);
    effect->RecordOf(0)->Invert.Set(true);
    // Two renders in a row must agree: if the render inverted the record's texture in place, the
    // second would turn it back and light the frame.
    const std::vector<uint8_t> once = BytesOf(doc.Render());
    EXPECT_EQ(once, BytesOf(doc.Render()));  // the kept texture is not inverted by the render
    EXPECT_EQ(RgbaAt(doc.Render(), 60, 40).r, 100);
    // The white texture must still be white after the inverted renders, since the inversion
    // belongs on a working copy.
    EXPECT_EQ(ByteAt(*effect->RecordOf(0)->TextureImage, 0, 0), 255);
}

TEST_F(PersRender, FramesFarBeyondThePictureAreCutAndRepeatAtEveryThreadCount) {
    VoEffectPersLight* effect = new VoEffectPersLight();
    PersDocument doc(FlatPicture(120, 80, Px(100, 100, 100)), effect);
    effect->Init.Set(true);
    effect->ComposeType.Set(501);
    effect->Settings().Opacity.Set(1.0f);
    effect->Settings().Softness.Set(2.0f);
    // This frame is 800 x 400, from x -340 to 460 and y -160 to 240 around a picture of 120 x 80,
    // so nearly all of it lies outside and has to be cut.
    AddPlacement(*effect, VoDPoint2d(60, 40), 40 * 20, 20 * 20);
    AddPlacement(*effect, VoDPoint2d(30, 20), 30, 20);
    // Only the second light gets a moved corner, so one render covers both a plain frame and a
    // warped one.
    effect->RecordOf(1)->Perspective.Get().SetTopLeft(VoDPoint2d(0.25, 0));
    EXPECT_EQ(RgbaAt(doc.Render(), 60, 40).r, 255);  // a plain frame without a texture lights all of it
    // The lambda renders afresh at each thread count and the bytes must match the stored digest,
    // so any change to the rendered bytes, even a rounding, needs a new value here.
    ExpectReferenceRenderAtEveryThreadCount("perspective light", 0x59e61d59e718a125ull, 120,
                                            [&] { return BytesOf(doc.Render()); });
}

// The same texture is drawn twice through a 900 x 700 frame, once whole and once cut to the
// picture, and warped; the bytes inside the picture must not differ.
TEST(QuadTexture, CuttingAHugeFrameToThePictureKeepsWhatTheWarpGives) {
    const int32_t w = 41, h = 30;  // odd on purpose: the warp then samples between pixels
    VoSimpleTransform frame;
    frame.Center = VoDPoint2d(20, 15);
    frame.Rotation = 0.3;
    frame.Scale = VoDPoint2d(900, 700);
    VoRect bounds;
    QuadBoundingRect(bounds, nullptr, frame);
    frame.Update();
    VoSmartPtr<VoImage> texture(new VoTypedImageAlphaByte(16, 16));
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            // Each texel has its own value, from 0 up to 15 x 16 + 15 = 255, so a sample taken
            // from the wrong place shows as a wrong byte.
            PxAlphaByte v(static_cast<uint8_t>((x * 16 + y) & 0xff));
            texture->SetPixelByte(&v, x, y);
        }
    std::vector<uint8_t> results[2];
    for (int cut = 0; cut < 2; ++cut) {
        VoSmartPtr<VoImage> light(new VoTypedImageAlphaByte(2 * w, 2 * h));
        light->Clear();
        // The cut leaves one pixel around the picture on each side, -1 to 42 across for a width of
        // 41, because the warp samples between pixels and reads neighbours just past the edge.
        const VoRect picture(-1, -1, w + 1, h + 1);
        DrawTextureThroughQuad(*light, texture.Get(), frame, bounds, 0.8f, w, h, cut ? &picture : nullptr);
        WarpLightMask(light, VoPerspectivePoints(),
                      VoRect(0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top), w, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                results[cut].push_back(ByteAt(*light, x, y));
    }
    EXPECT_EQ(results[0], results[1]);
    // Guards against an empty pass: two masks that are dark everywhere would be equal as well.
    EXPECT_NE(std::count(results[0].begin(), results[0].end(), 0), static_cast<long>(results[0].size()));
}

// The texture drawn into only the part of the 2w x 2h mask its frame covers (with a border of 0) warps
// to the bytes the whole mask gives, for both senses, corners whose mapping has a pole over the picture,
// frames partly off the mask and odd sides; and nothing is written outside the rectangle answered.
TEST(QuadTexture, APartOfTheMaskWarpsAsTheWholeMask) {
    const struct Case {
        int32_t w, h;
        VoDPoint2d centre, size;
        double turn;
        // Corners are given as fractions of the frame, so (0, 0), (1, 0) and (0, 1) are the plain
        // ones. The bottom right corner is never set and stays as constructed.
        VoDPoint2d topLeft, topRight, bottomLeft;
    } cases[] = {
        {80, 60, {40, 30}, {50, 40}, 0.0, {0.2, 0.1}, {0.85, 0.0}, {0, 1}},     // tilted doors
        {81, 61, {20, 50}, {70, 30}, 0.4, {0.0, 0.0}, {1.0, 0.0}, {0, 1}},      // turned, odd, plain corners
        {80, 60, {75, 10}, {90, 90}, 0.2, {0.3, 0.0}, {0.7, 0.2}, {0.1, 0.9}},  // off the picture's corner
        {80, 60, {40, 30}, {30, 20}, 0.0, {-3.0, 0.0}, {4.0, 0.0}, {0, 1}},     // the mapping's pole crosses
        {80, 60, {-28, 30}, {20, 20}, 0.0, {0.2, 0.1}, {0.85, 0.0}, {0, 1}},    // drawn beyond the picture
    };
    VoSmartPtr<VoImage> texture(new VoTypedImageAlphaByte(16, 16));
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            // The values run from 40 to 239 and are never 0, so a 0 in the result comes from
            // outside the texture or from the border, not from a dark texel.
            PxAlphaByte v(static_cast<uint8_t>(40 + (x * 13 + y * 7) % 200));
            texture->SetPixelByte(&v, x, y);
        }
    for (const Case& c : cases)
        for (VoMaskWarp sense : {VoMaskWarp::kIntoCorners, VoMaskWarp::kOutOfCorners}) {
            const int32_t w = c.w, h = c.h;
            VoSimpleTransform frame;
            frame.Center = c.centre;
            frame.Scale = c.size;
            frame.Rotation = c.turn;
            VoRect bounds;
            QuadBoundingRect(bounds, nullptr, frame);
            frame.Update();
            VoPerspectivePoints corners;
            corners.SetTopLeft(c.topLeft);
            corners.SetTopRight(c.topRight);
            corners.SetBottomLeft(c.bottomLeft);
            // The reference: the texture is drawn into the full mask, twice the picture on each
            // side, and warped there. The smaller mask below has to give the same bytes.
            VoSmartPtr<VoImage> whole(new VoTypedImageAlphaByte(2 * w, 2 * h));
            whole->Clear();
            DrawTextureThroughQuad(*whole, texture.Get(), frame, bounds, 0.9f, w, h);
            WarpLightMask(whole, corners, bounds, w, h, sense);

            VoRect part = TextureQuadPixels(bounds, w, h, nullptr, false);
            ASSERT_FALSE(part.IsEmpty());
            // One pixel is added on each side. The small mask is cleared before drawing, so this
            // ring stays 0 and the warp fades to dark at the edge as it does in the whole mask.
            part = VoRect(part.left - 1, part.top - 1, part.right + 1, part.bottom + 1);
            // The right and bottom of this rectangle are inclusive, hence the - 1 here and the + 1
            // in the image size below: for a picture of 80 x 60 the mask's pixels run from 0 to
            // 159 and 0 to 119.
            part.IntersectWith(VoRect(0, 0, 2 * w - 1, 2 * h - 1));
            VoSmartPtr<VoImage> drawn(
                new VoTypedImageAlphaByte(part.right - part.left + 1, part.bottom - part.top + 1));
            drawn->Clear();
            // The last argument says where the small mask's first pixel lies in the whole one. The
            // warp below must be given the same corner, or the light would be shifted.
            DrawTextureThroughQuad(*drawn, texture.Get(), frame, bounds, 0.9f, w, h, nullptr, false,
                                   part.TopLeft());
            VoTypedImageAlphaByte out(w, h);
            out.Clear();
            const VoRect written =
                WarpLightMaskInto(out, *drawn, part.TopLeft(), corners, bounds, w, h, sense);
            // Differences are counted over the picture and checked once per case, which gives one
            // message with the case's centre in place of thousands. The output was cleared first,
            // so any lit pixel outside the answered rectangle was written by the warp.
            int32_t wrong = 0, lit = 0, outside = 0;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    const uint8_t v = ByteAt(out, x, y);
                    wrong += v != ByteAt(*whole, x, y);
                    lit += v != 0;
                    outside += v != 0 && !written.Contains(VoPoint(x, y));
                }
            const int kind = static_cast<int>(sense);
            EXPECT_EQ(wrong, 0) << c.centre.x << "," << c.centre.y << " sense " << kind;
            EXPECT_EQ(outside, 0) << c.centre.x << "," << c.centre.y << " sense " << kind;
            // The last case is left out: its frame spans x -38 to -18, inside the double-size mask
            // but left of the picture, so it may light nothing.
            if (c.centre.x > 0) EXPECT_GT(lit, 0) << c.centre.x << "," << c.centre.y << " sense " << kind;
        }
}

TEST_F(PersRender, CancelRaisesAbort) {
    PersDocument doc(FlatPicture(120, 80, Px(100, 100, 100)), new VoEffectPersLight());
    // The same document is cancelled early, a little later and well into the work, so that a
    // render stopped at one point also has to recover from the one stopped before it.
    ExpectAbortAfterEachCount(doc, {0, 3, 60});
    const std::vector<uint8_t> after = BytesOf(doc.Render());
    // The door light placed on a first render must be there once, however many renders were begun
    // before one finished.
    EXPECT_EQ(doc.effect->Placements.Get().size(), 1u);
    // Nothing half made is kept from the cancelled renders: a second layer from the same settings,
    // never cancelled, gives the same bytes.
    PersDocument again(FlatPicture(120, 80, Px(100, 100, 100)),
                       static_cast<VoEffectPersLight*>(doc.effect->Clone()));
    EXPECT_EQ(BytesOf(again.Render()), after);
}

// The default render over the effects' test picture, for a person to look at.
TEST_F(PersRender, DefaultOverTheTestPictureForViewing) {
    VoSmartPtr<VoImage> picture = ScriptTestPicture();
    if (!picture) GTEST_SKIP() << "no test picture";
    VoEffectPersLight* effect = new VoEffectPersLight();
    PersDocument doc(picture, effect);
    effect->ComposeType.Set(506);
    SaveForViewing(doc.Render(), "perspective_light_default");
    // The first render above is what creates placement 0, so the tilt can be set only after it.
    effect->Placements.Get()[0].transform.Rotation = 0.3;
    effect->RecordOf(0)->Perspective.Get().SetTopLeft(VoDPoint2d(0.2, 0.1));
    effect->RecordOf(0)->Perspective.Get().SetTopRight(VoDPoint2d(0.8, 0.1));
    effect->ComposeType.Set(504);
    SaveForViewing(doc.Render(), "perspective_light_tilted");
    // The second render must use the tilted light and not add another.
    EXPECT_EQ(effect->Placements.Get().size(), 1u);
}

}  // namespace
