// The radial light caster's panel: its links, the write-through of values, the radio groups, the
// ellipse records, fade segments, protect strokes, textures and the source choice.
#include "PanelTypes.h"
#include "RadialCasterTestSupport.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "effects/radialcaster/RadialLightCasterParameters.h"
#include "render/brush/VoMultiBrush.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "render/brush/VoStrokeActionData.h"
#include "render/color/VoColorPosListActionData.h"
#include "render/placements/VoEllipsesActionData.h"
#include "render/placements/VoSegmentsActionData.h"

namespace {

using radial_test::AddEllipse;
using radial_test::EffectSettings;
using radial_test::FlatPicture;
using radial_test::NewCaster;
using radial_test::RecordOf;
using radial_test::SetPath;

// The type code used for most messages here. The id-only Receive, Choice and FloatAnswer below all
// use it, so those helpers cannot reach pairs of another type such as kFocu.
constexpr VoID kD = FourCC("DOUB");
// A smoke style's id (78), listed by the panel, on a type not the panel's.
constexpr VoFilePair kListedIdOfAnotherType(FourCC("XXXX"), 78);
using effect_test::kFocu;

// Records every action that reaches it through its links, handling none itself.
class RecordingCaster : public VoEffectRadialLightCaster {
public:
    // Answers handled without calling the base class, so the caster's own values stay untouched
    // and the log holds exactly what the links delivered.
    bool ReceiveAction(VoID type, int32_t id, VoActionData*) override {
        received.emplace_back(type, id);
        return true;
    }
    // Pairs in order of arrival. The links test compares them index by index with the table, so
    // the order counts as well as the content.
    std::vector<std::pair<VoID, int32_t>> received;
};

// Settings whose Alt key is held while `alt` is set.
class HeldKeys : public VoGlobals {
public:
    // Reads the flag at each call, so a test can press or release Alt after these settings have
    // been installed.
    bool IsAltDown() const override { return alt; }
    bool alt = false;
};

// The update flag marks a final value. With true the caster stores the value and asks for a
// render; with false, as during a drag, it stores the value and sends nothing.
VoSmartPtr<VoActionData> Float(float v, bool update = true) {
    return VoSmartPtr<VoActionData>(new VoFloatActionData(v, update));
}

// Gives each test a fresh caster and calls ReceiveAction and MakeActionData directly, so no links
// need to be built unless the test is about the links themselves. The shared spy watches just the
// render request and the edit step. Tests interested in other messages set up a spy of their own,
// and this one's list can then be checked for being empty.
struct RadialPanel : EffectSettings {
    void SetUp() override {
        EffectSettings::SetUp();
        caster = NewCaster();
        spy.Watch(docview_msg::kRenderAgain);
        spy.Watch(edit_msg::kRecordStep);
    }
    // The result says whether the message was handled, not whether a value changed. Several tests
    // rely on that difference: a message can be handled with nothing stored, or do its work and
    // still return false.
    bool Receive(VoID type, int32_t id, VoActionData* data) { return caster->ReceiveAction(type, id, data); }
    bool Receive(int32_t id, const VoSmartPtr<VoActionData>& data = nullptr) {
        return caster->ReceiveAction(kD, id, data.Get());
    }
    // Asks for a radio group by its query id and returns the id of the chosen button. A null
    // answer or one of another class leaves -1, because dynamic_cast gives null for both. The type
    // in the answer is read but not compared.
    int32_t Choice(int32_t id) {
        auto answer = caster->MakeActionData(nullptr, kD, id);
        auto* c = dynamic_cast<VoActionIDActionData*>(answer.Get());
        VoID type = 0;
        int32_t value = -1;
        if (c) c->Get(type, value);
        return value;
    }
    // The odd fallback number keeps a missing answer from passing as a real value such as 0.
    float FloatAnswer(int32_t id) {
        auto answer = caster->MakeActionData(nullptr, kD, id);
        auto* f = dynamic_cast<VoFloatActionData*>(answer.Get());
        return f ? f->GetValue() : -12345.0f;
    }
    VoSmartPtr<VoEffectRadialLightCaster> caster;
    ActionSpy spy;
};

TEST_F(RadialPanel, FiftyEightLinksAndTheLightingSetsAreBuiltAndRemoved) {
    const VoPanelLinkTable& links = VoEffectRadialLightCaster::PanelLinks();
    // An assertion that stops the test, since the loop below indexes both the table and the log up
    // to 58.
    ASSERT_EQ(links.Rows().size(), 58u);
    RecordingCaster c;
    c.BuildControls(nullptr, &c);
    // Sends the panel's rows first and the lighting rows after them. The index comparison below
    // depends on that order: entries 0 to 57 of the log belong to the panel.
    auto sendAll = [&] {
        for (const VoPanelLink& row : links.Rows())
            VoActionHandler::Get().SendAction(VoFilePair(row.type, row.id), nullptr);
        for (const VoPanelLink& row : VoShading::LightingLinks().Rows())
            VoActionHandler::Get().SendAction(VoFilePair(row.type, row.id), nullptr);
    };
    sendAll();
    // Exact equality shows that each send arrived once: 58 panel rows and 17 lighting rows make
    // 75. A pair linked twice would raise the count.
    ASSERT_EQ(c.received.size(), 58u + VoShading::LightingLinks().Rows().size());
    EXPECT_EQ(VoShading::LightingLinks().Rows().size(), 17u);
    for (size_t i = 0; i < 58; ++i)
        EXPECT_EQ(c.received[i], std::make_pair(links.Rows()[i].type, links.Rows()[i].id)) << i;
    // Emptied first, so that anything found after the second round must have come through a link
    // that survived the disconnect.
    c.received.clear();
    c.DisconnectControls();
    sendAll();
    EXPECT_TRUE(c.received.empty());
}

TEST_F(RadialPanel, FloatValuesWriteThroughAndAskForARenderWhenFinal) {
    // No ellipses: the current record alone, then a render request.
    EXPECT_TRUE(Receive(1, Float(12.0f)));
    EXPECT_EQ(caster->currentRecord.BlurAmount.Get(), 12.0f);
    // Comparing whole lists proves one render request (102) and one edit step (30), with no
    // repeats.
    EXPECT_EQ(spy.Ids(FourCC("DOCV")), std::vector<int32_t>{102});
    EXPECT_EQ(spy.Ids(FourCC("EDIT")), std::vector<int32_t>{30});
    EXPECT_TRUE(caster->IsDirty());
    EXPECT_EQ(FloatAnswer(1), 12.0f);
    // While dragging: stored, nothing sent.
    spy.seen.clear();
    EXPECT_TRUE(Receive(1, Float(13.0f, false)));
    EXPECT_EQ(caster->currentRecord.BlurAmount.Get(), 13.0f);
    EXPECT_TRUE(spy.seen.empty());
    // No payload: nothing changes, handled, and the render is asked for.
    EXPECT_TRUE(Receive(1));
    EXPECT_EQ(caster->currentRecord.BlurAmount.Get(), 13.0f);
    // One request in all: the list was cleared before the drag, the drag sent nothing, and the
    // message without a payload added this one.
    EXPECT_EQ(spy.Ids(FourCC("DOCV")).size(), 1u);

    // Two ellipses, none selected: the first is selected and takes the value; the second keeps its own.
    AddEllipse(*caster, {10, 10}, {5, 5}, 0.3, &caster->currentRecord);
    // Both ellipses get their own clone of the current record, so a value written to the first
    // cannot reach the second through a shared object.
    AddEllipse(*caster, {30, 30}, {5, 5}, 0.3, &caster->currentRecord);
    EXPECT_TRUE(Receive(2, Float(44.0f)));
    EXPECT_TRUE(caster->Ellipses.Get()[0].IsSelected());
    EXPECT_EQ(RecordOf(*caster, 0).Blend.Get(), 44.0f);
    // 70 is the Blend both clones started with, as nothing had written to Blend before they were
    // made.
    EXPECT_EQ(RecordOf(*caster, 1).Blend.Get(), 70.0f);

    // The effect's own values have no second place.
    EXPECT_TRUE(Receive(7001, Float(3.0f)));
    // SoftenMask and DarkenAmount are fields of the caster, not of an ellipse's record, so there
    // is one value to check even with two ellipses present.
    EXPECT_TRUE(Receive(1233, Float(20.0f)));
    EXPECT_EQ(caster->SoftenMask.Get(), 3.0f);
    EXPECT_EQ(caster->DarkenAmount.Get(), 20.0f);
    EXPECT_EQ(FloatAnswer(1233), 20.0f);
}

TEST_F(RadialPanel, AngleMakesTheLayerDirtyAtOnceAndIsNeverAnswered) {
    // Clears the flag beforehand, so that IsDirty below can be true only because of the angle
    // message.
    caster->SetDirty(false, false);
    spy.seen.clear();
    // Sent as an unfinished value: the angle dirties the layer even then, while the render request
    // still waits for the final value.
    EXPECT_TRUE(Receive(20, Float(45.0f, false)));
    EXPECT_EQ(caster->currentRecord.Angle.Get(), 45.0f);
    EXPECT_TRUE(caster->IsDirty());
    EXPECT_TRUE(spy.seen.empty());
    for (int32_t id : {20, 16, 403})
        EXPECT_EQ(caster->MakeActionData(nullptr, kD, id).Get(), nullptr) << id;
    // The wrong payload is not handled (the lighting set hears of it).
    EXPECT_FALSE(Receive(20, VoSmartPtr<VoActionData>(new VoStringActionData("x"))));
}

TEST_F(RadialPanel, SmokeValuesNeedEllipsesButAreHandledWithout) {
    for (int32_t id : {74, 75, 76}) {
        // Cleared for each id, so that one id's render request cannot stand in for another's.
        spy.seen.clear();
        EXPECT_TRUE(Receive(id, Float(33.0f))) << id;
        EXPECT_TRUE(spy.AskedForRender()) << id;
    }
    // The three values are those the record started with. The 33 sent above was dropped for each
    // of them, although the messages counted as handled and asked for a render.
    EXPECT_EQ(caster->currentRecord.SmokeDensity.Get(), 50.0f);
    EXPECT_EQ(caster->currentRecord.SmokeStrength.Get(), 0.0f);
    EXPECT_EQ(caster->currentRecord.SmokeVariation.Get(), 5.0f);
    AddEllipse(*caster, {10, 10}, {5, 5}, 0.3, &caster->currentRecord);
    EXPECT_TRUE(Receive(75, Float(33.0f)));
    // With an ellipse present the same message writes to two places, the current record and the
    // ellipse's own record.
    EXPECT_EQ(caster->currentRecord.SmokeStrength.Get(), 33.0f);
    EXPECT_EQ(RecordOf(*caster, 0).SmokeStrength.Get(), 33.0f);
    EXPECT_EQ(FloatAnswer(75), 33.0f);
    EXPECT_FALSE(Receive(75, VoSmartPtr<VoActionData>(new VoStringActionData("x"))));
}

TEST_F(RadialPanel, RadioGroupsAnswerTheChosenButton) {
    AddEllipse(*caster, {10, 10}, {5, 5}, 0.3, &caster->currentRecord);
    ActionSpy refreshed;
    refreshed.Watch(kD, 1005);
    refreshed.Watch(kD, 31);
    // A button's own id is both the message and the value stored. Button 17 needs no payload, and
    // asking with the group's query id 15 gives 17 back.
    EXPECT_TRUE(Receive(17));
    EXPECT_EQ(caster->currentRecord.ColorMixType.Get(), 17u);
    EXPECT_EQ(RecordOf(*caster, 0).ColorMixType.Get(), 17u);
    EXPECT_EQ(Choice(15), 17);
    EXPECT_TRUE(Receive(603));
    EXPECT_EQ(Choice(600), 603);
    // 603 and 507 belong to the same group although their numbers lie apart: both are read back
    // through 600, and the later one replaces the earlier.
    EXPECT_TRUE(Receive(507));
    EXPECT_EQ(Choice(600), 507);
    EXPECT_TRUE(Receive(79));
    EXPECT_EQ(Choice(73), 79);
    EXPECT_TRUE(Receive(1120));
    EXPECT_EQ(Choice(1301), 1120);
    // A listed id of another type is served the same way.
    EXPECT_TRUE(Receive(kListedIdOfAnotherType.type, kListedIdOfAnotherType.id, nullptr));
    // Replaces the 79 chosen above, which shows that the id alone selected the style here.
    EXPECT_EQ(caster->currentRecord.SmokeStyle.Get(), 78u);
    // Query ids are not handled here.
    EXPECT_FALSE(Receive(600));
    EXPECT_FALSE(Receive(4005));
}

TEST_F(RadialPanel, EllipseRecordsAreGivenAndLoaded) {
    ActionSpy own;
    own.Watch(kD, 999);
    own.Watch(kD, 16);
    // No ellipses: nothing given, no announcement, but the render step runs.
    EXPECT_TRUE(Receive(kFocu, 114, nullptr));
    EXPECT_TRUE(own.seen.empty());
    EXPECT_TRUE(spy.AskedForRender());

    // Added without a record, so that the next message has to supply one from the current record.
    AddEllipse(*caster, {10, 10}, {5, 5});
    // Differs from the starting Blend of 70, so finding 12 in the ellipse proves that its record
    // came from the current one.
    caster->currentRecord.Blend.Set(12.0f);
    EXPECT_TRUE(Receive(kFocu, 114, nullptr));
    ASSERT_NE(caster->SelectedRecord(), nullptr);
    EXPECT_EQ(caster->SelectedRecord()->Blend.Get(), 12.0f);
    // The address is kept to show that a second message leaves an existing record in place instead
    // of exchanging it for a new copy.
    VoRadialLightCastData* given = caster->SelectedRecord();
    EXPECT_TRUE(Receive(kFocu, 114, nullptr));
    EXPECT_EQ(caster->SelectedRecord(), given);
    // The announcement goes out both times, also when the ellipse already had its record.
    EXPECT_EQ(own.Ids(kD), (std::vector<int32_t>{999, 999}));
    auto list = caster->MakeActionData(nullptr, kFocu, 114);
    ASSERT_NE(dynamic_cast<VoEllipsesActionData*>(list.Get()), nullptr);
    EXPECT_EQ(dynamic_cast<VoEllipsesActionData*>(list.Get())->GetEllipses(), &caster->Ellipses.Get());

    // 116 with a record of mix 16: the current record becomes it, ("DOUB", 16) goes out, every link is
    // refreshed, and no render is asked for.
    given->ColorMixType.Set(16);
    // Changes the ellipse's record alone. The current record still has other values, so the load
    // below becomes visible.
    given->Distance.Set(123.0f);
    // The links must exist for this part, because the refresh is expected to run through them.
    caster->BuildControls(nullptr, caster.Get());
    ActionSpy panel;
    for (const VoPanelLink& row : VoEffectRadialLightCaster::PanelLinks().Rows())
        panel.Watch(VoFilePair(row.type, row.id));
    spy.seen.clear();
    own.seen.clear();
    VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
    // Returns false although the record is loaded, so the result must not be taken to mean that
    // nothing happened.
    EXPECT_FALSE(Receive(kFocu, 116, zero.Get()));
    EXPECT_EQ(caster->currentRecord.ColorMixType.Get(), 16u);
    EXPECT_EQ(caster->currentRecord.Distance.Get(), 123.0f);
    EXPECT_EQ(own.Ids(kD), std::vector<int32_t>{16});
    EXPECT_FALSE(spy.AskedForRender());
    // The refresh reached every pair, the compose group after ("VsnD", 8023), and the controls are
    // answered the loaded values.
    ASSERT_EQ(panel.refreshed.size(), 58u);
    EXPECT_EQ(panel.refreshed[19],
              std::make_pair(light_vector_msg::kLayer.type, light_vector_msg::kLayer.id));
    EXPECT_EQ(panel.refreshed[41],
              std::make_pair(vector_msg::kVectorChanged.type, vector_msg::kVectorChanged.id));
    EXPECT_EQ(panel.refreshed[42], std::make_pair(radial::kComposeType.type, radial::kComposeType.id));
    EXPECT_EQ(panel.refreshed[49],
              std::make_pair(radial::kComposeTypeRevealSource.type, radial::kComposeTypeRevealSource.id));
    EXPECT_EQ(FloatAnswer(7), 123.0f);
    ASSERT_NE(caster->templateEllipse.GetAuxData(), nullptr);
    // The template ellipse has a record object of its own, so later edits to the ellipse's record
    // do not show up in the template.
    EXPECT_NE(caster->templateEllipse.GetAuxData(), given);
    caster->DisconnectControls();
    // A wrong payload changes nothing.
    caster->currentRecord.ColorMixType.Set(18);
    EXPECT_FALSE(Receive(kFocu, 116, nullptr));
    EXPECT_EQ(caster->currentRecord.ColorMixType.Get(), 18u);
}

TEST_F(RadialPanel, AddingFadeSegments) {
    VoSmartPtr<VoActionData> at(new VoPointActionData(VoPoint(10, 20)));
    // Set away from the starting 50, so that the new segment's 65 can only come from the current
    // fade.
    caster->currentFade.Fade.Set(65.0f);
    EXPECT_TRUE(Receive(404, at));
    EXPECT_TRUE(spy.seen.empty());
    VoSegmentPlacements& fades = caster->FadeList.Get();
    ASSERT_EQ(fades.size(), 1u);
    const VoDSegment& s = fades[0].GetSegment();
    // Checks the midpoint and not the ends, which leaves the length and direction of the first
    // line open.
    EXPECT_NEAR((s.start.x + s.end.x) / 2, 10, 1e-6);
    EXPECT_NEAR((s.start.y + s.end.y) / 2, 20, 0.01);
    EXPECT_EQ(fades[0].SegmentType.Get(), FourCC("segm"));
    EXPECT_TRUE(fades[0].IsSelected());
    ASSERT_NE(caster->SelectedFadeRecord(), nullptr);
    EXPECT_EQ(caster->SelectedFadeRecord()->Fade.Get(), 65.0f);
    // The segment is written, even unmoved.
    auto text = EmptyTextStream();
    caster->WriteTo(*text);
    EXPECT_NE(Contents(*text).find("Segment"), std::string::npos);

    // A third segment without a payload copies the last line and sits on half the last document size.
    Receive(404, at);
    // The odd height shows the rounding: half of 300 x 101 is taken as (150, 50), dropping the
    // fraction.
    caster->lastDocumentSize = VoPoint(300, 101);
    fades[1].GetSegment().start = VoDPoint2d(0, 0);
    // The line to copy is 40 long with its middle at (20, 0). Moved so that its middle lies at
    // (150, 50), it runs from (130, 50) to (170, 50), as expected below.
    fades[1].GetSegment().end = VoDPoint2d(40, 0);
    EXPECT_TRUE(Receive(404));
    ASSERT_EQ(fades.size(), 3u);
    EXPECT_EQ(fades[2].GetSegment().start, VoDPoint2d(130, 50));
    EXPECT_EQ(fades[2].GetSegment().end, VoDPoint2d(170, 50));
    EXPECT_FALSE(fades[0].IsSelected() || fades[1].IsSelected());

    // 90: the selected segment's fade.
    EXPECT_TRUE(Receive(90, Float(20.0f)));
    EXPECT_EQ(caster->currentFade.Fade.Get(), 20.0f);
    EXPECT_EQ(dynamic_cast<VoRadialLightCastVectorFadeData*>(fades[2].GetAuxData())->Fade.Get(), 20.0f);
    EXPECT_EQ(FloatAnswer(90), 20.0f);
    auto segments = caster->MakeActionData(nullptr, kD, 405);
    ASSERT_NE(dynamic_cast<VoSegmentsActionData*>(segments.Get()), nullptr);
    // The answer points at the caster's own list, not at a copy, so whoever receives it sees and
    // can change the live segments.
    EXPECT_EQ(dynamic_cast<VoSegmentsActionData*>(segments.Get())->GetList(), &fades);
}

TEST_F(RadialPanel, FadeWithoutSegmentsChangesNothingButRenders) {
    EXPECT_TRUE(Receive(90, Float(20.0f)));
    EXPECT_EQ(caster->currentFade.Fade.Get(), 50.0f);
    EXPECT_TRUE(spy.AskedForRender());
}

// A two-point stroke at level 30. The update flag tells a finished stroke, which is recorded, from
// one still being drawn.
VoSmartPtr<VoActionData> Stroke(VoBrush* brush, bool finished) {
    VoSmartPtr<VoActionData> s(
        new VoPointListWithBrushActionData({VoPoint(5, 5), VoPoint(20, 10)}, brush, 30.0f));
    s->SetUpdate(finished);
    return s;
}

TEST_F(RadialPanel, ProtectStrokesAreRecordedWithTheirTypeAndNumber) {
    // The plain pointer is kept so that Alt can be switched on later in the test, after these
    // settings have become the primary ones.
    auto* globals = new HeldKeys();
    VoGlobals::SetPrimary(globals);
    VoSmartPtr<VoMultiBrush> brush(new VoMultiBrush());
    // Unfinished: nothing recorded, the mask prepared, the empty area sent, not handled.
    EXPECT_FALSE(Receive(83, Stroke(brush.Get(), false)));
    EXPECT_TRUE(caster->ProtectStrokes.Get().empty());
    EXPECT_TRUE(caster->ProtectMask());
    // Guards the access below: the area message is expected first of the two.
    ASSERT_EQ(spy.seen.size(), 2u);
    auto* area = dynamic_cast<VoActionDataRect*>(spy.seen[0].data.Get());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->GetRect().IsEmpty());

    EXPECT_FALSE(Receive(83, Stroke(brush.Get(), true)));
    ASSERT_EQ(caster->ProtectStrokes.Get().size(), 1u);
    EXPECT_EQ(brush->GetDabCounter(), 1u);
    // A finished paint stroke hands the current number to the brush and then raises the counter:
    // the brush gets 1 and the counter moves to 2. The unfinished stroke before it used up no
    // number.
    EXPECT_EQ(caster->strokeCounter, 2);
    EXPECT_EQ(caster->ProtectStrokes.Get()[0].Type.Get(), FourCC("Dept"));
    EXPECT_EQ(caster->ProtectStrokes.Get()[0].Level.Get(), 30.0f);
    EXPECT_FALSE(Receive(3113, Stroke(brush.Get(), true)));
    // The lighten strokes go to a list of their own but draw numbers from the same counter, so
    // this one gets 2.
    EXPECT_EQ(brush->GetDabCounter(), 2u);
    EXPECT_EQ(caster->LightenProtectStrokes.Get()[0].Type.Get(), FourCC("Dept"));
    // Erase strokes and Alt-held paint strokes are "UnDe"; erasing keeps the counter.
    EXPECT_FALSE(Receive(84, Stroke(brush.Get(), true)));
    EXPECT_FALSE(Receive(3114, Stroke(brush.Get(), true)));
    EXPECT_EQ(caster->strokeCounter, 3);
    globals->alt = true;
    EXPECT_FALSE(Receive(83, Stroke(brush.Get(), true)));
    // The list now holds, in order, the painted stroke, the erased one and the one painted with
    // Alt held.
    EXPECT_EQ(caster->ProtectStrokes.Get()[1].Type.Get(), FourCC("UnDe"));
    EXPECT_EQ(caster->ProtectStrokes.Get()[2].Type.Get(), FourCC("UnDe"));
    EXPECT_EQ(caster->LightenProtectStrokes.Get()[1].Type.Get(), FourCC("UnDe"));
    // Another payload: nothing.
    EXPECT_FALSE(Receive(83, Float(1.0f)));
    EXPECT_EQ(caster->ProtectStrokes.Get().size(), 3u);
}

TEST_F(RadialPanel, LiveStrokeSegmentsPaintIntoTheProtectMask) {
    VoSmartPtr<VoBrush> brush(new VoBrush());
    // The tip is built before the brush is used to paint the segment.
    brush->BuildTip();
    VoSmartPtr<VoActionData> segment(
        new VoStrokeActionData(VoDPoint2d(20, 20), VoDPoint2d(40, 20), brush.Get()));
    // Without a mask: nothing painted, the empty area sent, no edit notice.
    EXPECT_FALSE(Receive(1000, segment));
    EXPECT_EQ(spy.Ids(FourCC("DOCV")).size(), 1u);
    EXPECT_TRUE(spy.Ids(FourCC("EDIT")).empty());
    // Large enough to contain the whole segment from (20, 20) to (40, 20), so the pixel read below
    // lies inside the mask.
    caster->PrepareProtectMask(64, 48);
    spy.seen.clear();
    EXPECT_FALSE(Receive(1000, segment));
    PxAlphaByte v;
    caster->ProtectMask().Get()->GetPixelByte(&v, 40, 20);
    EXPECT_GT(v.value, 0);
    // Uses at() so that a missing message raises an exception instead of reading past the end of
    // the list.
    auto* area = dynamic_cast<VoActionDataRect*>(spy.seen.at(0).data.Get());
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->GetRect().IsEmpty());
}

TEST_F(RadialPanel, TexturesAreChosenLoadedAndRemoved) {
    ActionSpy name;
    name.Watch(kD, 4005);
    const std::string file = WriteResourcePng("LightCasts\\Rays.png", 8, 2);
    // Points the texture folder preference at the folder that holds the file just written.
    SetPath(Globals(), FourCC("LiCp"), "LightCasts");
    AddEllipse(*caster, {10, 10}, {5, 5}, 0.3, &caster->currentRecord);
    VoSmartPtr<VoActionData> chosen(new VoSpecActionData(CP_FileSpec(file)));
    EXPECT_TRUE(Receive(4001, chosen));
    // The stored path is relative, starting with a dot, although the full path was sent.
    EXPECT_EQ(caster->currentRecord.LCTexturePath.Get(), ".\\LightCasts\\Rays.png");
    ASSERT_TRUE(caster->currentRecord.texture);
    // Both records hold the same image object: the texture is shared, not loaded or copied a
    // second time.
    EXPECT_EQ(RecordOf(*caster, 0).texture.Get(), caster->currentRecord.texture.Get());
    EXPECT_TRUE(name.seen.empty());
    EXPECT_TRUE(spy.AskedForRender());
    // The refresh names it without the extension.
    caster->RefreshControls();
    EXPECT_EQ(name.Texts(kD, 4005), std::vector<std::string>{"Rays"});
    // A file that does not read: nothing changes, still handled.
    VoSmartPtr<VoActionData> missing(new VoSpecActionData(CP_FileSpec(ResourcePath("nothing.png"))));
    EXPECT_TRUE(Receive(4001, missing));
    EXPECT_EQ(caster->currentRecord.LCTexturePath.Get(), ".\\LightCasts\\Rays.png");

    EXPECT_TRUE(Receive(4003));
    EXPECT_TRUE(caster->currentRecord.LCTexturePath.Get().empty());
    EXPECT_FALSE(caster->currentRecord.texture);
    EXPECT_TRUE(RecordOf(*caster, 0).LCTexturePath.Get().empty());
    EXPECT_FALSE(RecordOf(*caster, 0).texture);
    // Two names so far: one from the refresh above and one sent by the removal itself.
    EXPECT_EQ(name.seen.size(), 2u);
    // An empty path sends nothing on refresh.
    name.seen.clear();
    caster->RefreshControls();
    EXPECT_TRUE(name.seen.empty());

    // 6006 keeps the browser's last item; no render.
    spy.seen.clear();
    EXPECT_TRUE(Receive(6006, VoSmartPtr<VoActionData>(new VoStringActionData("Rays.png"))));
    EXPECT_EQ(caster->currentRecord.LastTexture.Get(), "Rays.png");
    EXPECT_EQ(RecordOf(*caster, 0).LastTexture.Get(), "Rays.png");
    EXPECT_FALSE(spy.AskedForRender());
}

TEST_F(RadialPanel, TheBrowserGetsItsWindowAndStartItem) {
    // One spy watches both messages, so its list also shows their order: the window first, then
    // the start item.
    ActionSpy browser;
    browser.Watch(browser_msg::kWindow);
    browser.Watch(browser_msg::kOpenStartItem);
    caster->currentRecord.LastTexture.Set("Rays.png");
    EXPECT_TRUE(Receive(4004));
    EXPECT_FALSE(spy.AskedForRender());
    ASSERT_EQ(browser.seen.size(), 2u);
    EXPECT_EQ(browser.seen[0].type, FourCC("KeSw"));
    auto* window = dynamic_cast<VoAppWinData*>(browser.seen[0].data.Get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetFlag(), 1);
    auto* start = dynamic_cast<VoKelTreeStartItemActionData*>(browser.seen[1].data.Get());
    ASSERT_NE(start, nullptr);
    // The start item carries the ids for the browser to answer with. 4001, 4003 and 6006 are the
    // same ones the texture test sends to the caster, so a change to any of them has to be made on
    // both sides.
    EXPECT_EQ(start->NoneAction().id, 4003);
    EXPECT_EQ(start->CustomAction().id, 4002);
    EXPECT_EQ(start->SpecListAction().id, 4001);
    EXPECT_EQ(start->FolderPreference(), FourCC("LiCp"));
    EXPECT_EQ(start->TextAction().id, 4005);
    EXPECT_EQ(start->LastItemAction().id, 6006);
    EXPECT_EQ(start->SecondFolderPreference(), FourCC("ApFl"));
    EXPECT_EQ(start->StartItem(), "Rays.png");
}

TEST_F(RadialPanel, TheSourceChoice) {
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    VoSmartPtr<VoImage> own = FlatPicture(4, 4, PxRgbaBytes(1, 2, 3, 255));
    layer->SetSourceImage(own.Get());
    // Given different pixels and a separate object from the layer's source image, so the checks
    // below can tell which of the two the caster took.
    layer->RenderedImageRef() = FlatPicture(4, 4, PxRgbaBytes(9, 9, 9, 255));
    VoSmartPtr<VoActionData> file(new VoLayerActionData(layer.Get(), 'L', "C:\\pictures\\a.png"));
    EXPECT_FALSE(Receive(9122, file));
    EXPECT_EQ(caster->SourceType.Get(), VoImageSourceType::kFile);
    EXPECT_EQ(caster->Image.Get(), "C:\\pictures\\a.png");
    EXPECT_EQ(caster->sourceImage.Get(), own.Get());
    EXPECT_EQ(caster->SourceLayer.GetLayer(), layer.Get());
    EXPECT_FALSE(spy.AskedForRender());
    VoSmartPtr<VoActionData> used(new VoLayerActionData(layer.Get(), 'U'));
    EXPECT_FALSE(Receive(9122, used));
    // The second kind switches three things together: the source type, the path, which is emptied,
    // and the image, which is now the layer's rendered one instead of its source.
    EXPECT_EQ(caster->SourceType.Get(), VoImageSourceType::kLayer);
    EXPECT_TRUE(caster->Image.Get().empty());
    EXPECT_EQ(caster->sourceImage.Get(), layer->GetRenderedImage());
    // No layer: the source is cleared.
    VoSmartPtr<VoActionData> none(new VoLayerActionData(nullptr, 'U'));
    EXPECT_FALSE(Receive(9122, none));
    EXPECT_FALSE(caster->sourceImage);
    EXPECT_EQ(caster->SourceLayer.GetLayer(), nullptr);
    // The layer pairs answer the effect itself.
    for (int32_t id : {307, 407}) {
        auto answer = caster->MakeActionData(nullptr, kD, id);
        auto* l = dynamic_cast<VoLayerActionData*>(answer.Get());
        ASSERT_NE(l, nullptr) << id;
        EXPECT_EQ(l->GetLayer(), caster.Get());
    }
}

TEST_F(RadialPanel, RampAndFirstColourNeedEllipses) {
    VoColorPosList ramp;
    ramp.push_back(VoColorPos(PxRgba64(0, 65535, 0, 65535), 0.0f));
    ramp.push_back(VoColorPos(PxRgba64(0, 0, 65535, 65535), 100.0f));
    VoSmartPtr<VoActionData> payload(new VoColorPosListActionData(ramp));
    EXPECT_TRUE(Receive(1005, payload));
    // Still the five stops the record started with: without an ellipse the ramp is dropped, though
    // the message counts as handled.
    EXPECT_EQ(caster->currentRecord.Colors.Get().size(), 5u);
    AddEllipse(*caster, {10, 10}, {5, 5}, 0.3, &caster->currentRecord);
    EXPECT_TRUE(Receive(1005, payload));
    ASSERT_EQ(caster->currentRecord.Colors.Get().size(), 2u);
    ASSERT_EQ(RecordOf(*caster, 0).Colors.Get().size(), 2u);
    VoSmartPtr<VoActionData> red(new VoColorActionData(PxRgba64(65535, 0, 0, 65535)));
    // Replaces the colour of the first stop, green until now, in the current record and in the
    // ellipse's record.
    EXPECT_TRUE(Receive(31, red));
    EXPECT_EQ(caster->currentRecord.Colors.Get()[0].Color.Get(), PxRgba64(65535, 0, 0, 65535));
    EXPECT_EQ(RecordOf(*caster, 0).Colors.Get()[0].Color.Get(), PxRgba64(65535, 0, 0, 65535));
    auto answer = caster->MakeActionData(nullptr, kD, 1005);
    auto* copy = dynamic_cast<VoColorPosListActionData*>(answer.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetColorPosList().size(), 2u);
    EXPECT_FALSE(Receive(1005, red));
    // With no stops there is no first colour to report, so the question is answered with null.
    caster->currentRecord.Colors.Get().clear();
    EXPECT_EQ(caster->MakeActionData(nullptr, kD, 31).Get(), nullptr);
}

}  // namespace
