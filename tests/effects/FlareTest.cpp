// The flare effect: record and layer streaming with the keyless shared block, copies, steps, rescaling,
// the flare types, the panel links and actions, and render properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <string>
#include <vector>

#include "../render/RenderTestImages.h"
#include "core/StreamTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "document/render/VoRenderRequest.h"
#include "document/view/VoDocumentViewPort.h"
#include "effects/flare/VoEffectFlare.h"
#include "render/color/VoColorPosListActionData.h"
#include "render/noise/VoNoiseGenerator.h"
#include "render/placements/VoEllipsesActionData.h"
#include "support/ActionSpy.h"
#include "support/ByteStream.h"
#include "support/ParallelThreads.h"

namespace {

// The HasRun guard keeps RunAll from running a second time when another suite in the same process
// has already done it. Tests in this suite depend on it having run before the first of them
// starts.
struct FlareTest : ::testing::Test {
    static void SetUpTestSuite() {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
};

// A flare ellipse at a centre with a record.
VoEllipse2d FlareAt(double x, double y, double radius, float streakWidth = 15.0f) {
    // Both radii get the same value, so the ellipse is a circle. The streak width is set
    // explicitly even when the caller passes none; the 15 used then is also the record's own
    // default, which the tests below check on untouched records.
    VoEllipse2d e;
    e.Center.Set({x, y});
    e.Radii.Set({radius, radius});
    VoSmartPtr<VoFlareData> data(new VoFlareData());
    data->StreakWidth.Set(streakWidth);
    e.SetAuxData(data.Get());
    return e;
}

// The flare's one ellipse at a centre, and its record.
VoFlareData& OnlyFlareAt(VoEffectFlare& flare, double x, double y, double radius) {
    // The list must be empty on entry: the reference returned is to the record of ellipse 0, which
    // would be an older flare if one were already there. The cast is not checked, because FlareAt
    // has just attached a record of that type. The reference is only good while that ellipse keeps
    // its record.
    flare.Ellipses.Get().push_back(FlareAt(x, y, radius));
    return *dynamic_cast<VoFlareData*>(flare.Ellipses.Get()[0].GetAuxData());
}

// Holds a flare and a later object in one list, as a document holds its layers.
struct Holder : VoSleekStreaming {
    VO_CLASS_NAME("FlareTestHolder")
    VoStreamingObjectList<std::vector<VoSmartPtr<VoStreamable>>, VoStreamable> layers{this, "Layers"};
};

// Gives the object's stream as a string, so that two encodings can be compared with a plain
// equality and printed when a check fails. The memory stream has to be opened before it is written
// to; the text stream comes ready from its helper.
std::string Encode(VoSleekStreaming& o, bool binary) {
    if (binary) {
        VoMemoryStream s;
        s.Open();
        o.WriteTo(s);
        return Contents(s);
    }
    auto s = EmptyTextStream();
    o.WriteTo(*s);
    return Contents(*s);
}

// The counterpart of Encode: the flag must be the one the bytes were written with, since nothing
// here detects the format. It reads into an existing object, so members that the stream does not
// mention can keep what they held before, which some tests rely on.
void Decode(VoSleekStreaming& o, const std::string& bytes, bool binary) {
    if (binary)
        o.ReadFrom(*test_support::StreamOf(bytes));
    else
        o.ReadFrom(*TextStream(bytes));
}

TEST_F(FlareTest, RoundTripWithTheSharedBlockBeforeALaterLayer) {
    // Creation by registered name is checked apart from the streaming below, so a missing
    // registration fails here with a clear cause and not as a wrong layer count after a read.
    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create("VoEffectFlare"));
    ASSERT_NE(dynamic_cast<VoEffectFlare*>(made.Get()), nullptr);
    for (bool binary : {false, true}) {
        Holder out;
        VoSmartPtr<VoEffectFlare> flare(new VoEffectFlare());
        // The two records get different streak widths, 21 and 8, neither of them the default 15. A
        // record that is lost, swapped or shared between the ellipses therefore shows up in the
        // values read back.
        flare->Ellipses.Get().push_back(FlareAt(50, 60, 30, 21.0f));
        flare->Ellipses.Get().push_back(FlareAt(150, 60, 40, 8.0f));
        flare->SharedFlareData.Radius.Set(77.0f);
        flare->SharedFlareData.Seed.Set(9);
        flare->Crop.Set(false);
        // The list grows by an empty slot and the slot then takes the pointer. The second layer is
        // appended in the same way, and its place after the first matters: it can only be read
        // correctly if the reader stops exactly at the end of the first layer's keyless block.
        out.layers.Get().emplace_back();
        out.layers.Get().back() = flare.Get();
        VoSmartPtr<VoEffectFlare> later(new VoEffectFlare());
        later->SubMenu.Set(142);
        out.layers.Get().emplace_back();
        out.layers.Get().back() = later.Get();

        // The text form comes first and the binary form second, each with fresh objects, so
        // nothing read in one format can hide a loss in the other.
        const std::string bytes = Encode(out, binary);
        Holder back;
        Decode(back, bytes, binary);
        ASSERT_EQ(back.layers.Get().size(), 2u) << bytes;
        auto* a = dynamic_cast<VoEffectFlare*>(back.layers.Get()[0].Get());
        auto* b = dynamic_cast<VoEffectFlare*>(back.layers.Get()[1].Get());
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->Ellipses.Get().size(), 2u);
        EXPECT_FLOAT_EQ(a->SharedFlareData.Radius.Get(), 77.0f);
        EXPECT_EQ(a->SharedFlareData.Seed.Get(), 9);
        EXPECT_FALSE(a->Crop.Get());
        // Nothing set the working copy of the written flare, so it still had 15. The 21 can only
        // come from reading: after a read the working copy takes the settings of the first
        // ellipse's record, not of the second, which would give 8.
        EXPECT_FLOAT_EQ(a->EditFlareData.StreakWidth.Get(), 21.0f) << "the first ellipse's record";
        auto* second = dynamic_cast<VoFlareData*>(a->Ellipses.Get()[1].GetAuxData());
        ASSERT_NE(second, nullptr);
        EXPECT_FLOAT_EQ(second->StreakWidth.Get(), 8.0f);
        EXPECT_EQ(b->SubMenu.Get(), 142u) << "the later layer reads after the keyless block";
        // The later layer's shared block was left at its defaults. A 77 here would mean that the
        // first layer's block had leaked into it.
        EXPECT_FLOAT_EQ(b->SharedFlareData.Radius.Get(), 50.0f);
        // Writing what was read must give the same bytes in both formats. The working copies
        // differ by now, 15 in the written flare and 21 in the one read, so equality also shows
        // that the working copy leaves no trace in the stream.
        EXPECT_EQ(Encode(back, binary), bytes);
    }
    // A stream without the block keeps the defaults.
    VoEffectFlare plain;
    plain.ReadFrom(*TextStream("{ SubMenu(141) }"));
    EXPECT_EQ(plain.SubMenu.Get(), 141u);
    EXPECT_FLOAT_EQ(plain.SharedFlareData.Radius.Get(), 50.0f);
}

TEST_F(FlareTest, ReadingKeepsTheWorkingCopyWhenTheFirstEllipseHasNoRecord) {
    VoEffectFlare flare;
    // An ellipse made this way carries no record, so after reading there is nothing to load into
    // the working copy.
    flare.Ellipses.Get().emplace_back();
    flare.EditFlareData.Radius.Set(12.0f);
    const std::string text = Encode(flare, false);
    VoEffectFlare back;
    // Three distinct values tell the outcomes apart: 33 means the reader left its working copy
    // alone, 12 would mean the writer's copy had been streamed, and 50 would mean a reset to the
    // default.
    back.EditFlareData.Radius.Set(33.0f);
    back.ReadFrom(*TextStream(text));
    EXPECT_FLOAT_EQ(back.EditFlareData.Radius.Get(), 33.0f);
}

TEST_F(FlareTest, CloneStepsAndRescale) {
    VoEffectFlare flare;
    flare.Ellipses.Get().push_back(FlareAt(10, 20, 5));
    flare.SharedFlareData.Twirl.Set(40.0f);
    std::unique_ptr<VoLayer> copy(flare.Clone());
    auto* c = dynamic_cast<VoEffectFlare*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->SharedFlareData.Twirl.Get(), 40.0f);
    ASSERT_EQ(c->Ellipses.Get().size(), 1u);
    // The clone must own a record of its own. If both ellipses pointed to one record, editing the
    // copy's flare would change the original's as well.
    EXPECT_NE(c->Ellipses.Get()[0].GetAuxData(), flare.Ellipses.Get()[0].GetAuxData());

    VoRenderRequest request;
    // The qualified call asks the base class for its count and bypasses the flare's override, so
    // the expectations below pin only what the flare adds to it.
    const int32_t base = flare.VoLayer::CountRenderSteps(request);
    flare.Ellipses.Get().push_back(FlareAt(1, 1, 1));
    flare.Ellipses.Get().push_back(FlareAt(2, 2, 1));
    // Three ellipses stand in the list here: the one from the start of the test and the two just
    // added. Together they add 29 steps to the base count; with the same list, mask mode adds 34.
    EXPECT_EQ(flare.CountRenderSteps(request), base + 29);
    flare.UIType.Set(VoEffectFlare::kMaskMode);
    EXPECT_EQ(flare.CountRenderSteps(request), base + 34);

    // The resolution doubles in both directions, so the placed ellipse goes from centre (10, 20)
    // and radius 5 to (20, 40) and 10. The old resolution has to be set first, as the factor is
    // taken from old to new. The template is not scaled and keeps centre (100, 100) and radii 75.
    flare.SetResolution({640, 480});
    flare.ApplyResolutionChange({1280, 960});
    EXPECT_EQ(flare.Ellipses.Get()[0].Center.Get(), VoDPoint2d(20, 40));
    EXPECT_EQ(flare.Ellipses.Get()[0].Radii.Get(), VoDPoint2d(10, 10));
    EXPECT_EQ(flare.TemplateEllipse.Center.Get(), VoDPoint2d(100, 100));
    EXPECT_EQ(flare.TemplateEllipse.Radii.Get(), VoDPoint2d(75, 75));
}

// Reads the named float of a record.
float Number(VoFlareData& d, const char* key) {
    // The key must name a float member. The cast is not checked, so an unknown key or a member of
    // another type gives undefined behaviour and no test failure; this is why the integer Seed is
    // tested separately and not as a row of the table.
    return static_cast<VoMemberTemplate<float>*>(d.FindMember(key))->Get();
}

TEST_F(FlareTest, TypesApplyTheirTables) {
    // Each row names a type id, one setting and the value it must have after the type is applied.
    // The rows are samples of the types' settings, and each runs on a fresh flare, so their order
    // does not matter.
    struct Case {
        int32_t id;
        const char* key;
        float value;
    } cases[] = {
        {2001, "StreakWidth", 35},      {2001, "RayWidth", 5},       {2001, "Radius", 50},
        {2002, "NumStreaks", 20},       {2002, "RingRadius", 60},    {2004, "NumRays", 75},
        {2005, "RayOffsetChange", 100}, {2006, "NumStreaks", 4.16f}, {2006, "StreakStartAngle", 11.45f},
        {2009, "GlowSize", 0},          {2009, "NumRays", 0},        {2011, "Frequency", 43},
        {2012, "GlowFeather", 91},      {2013, "FlareSoftness", 6},  {2018, "RingSoftness", 27},
        {2019, "StreakDistance", 72},   {2020, "Opacity", 100},      {2020, "Randomize", 60},
        {1999, "Radius", 50},
    };
    for (const Case& c : cases) {
        VoEffectFlare flare;
        flare.Ellipses.Get().push_back(FlareAt(10, 10, 10));
        auto* record = dynamic_cast<VoFlareData*>(flare.Ellipses.Get()[0].GetAuxData());
        // The 99 marks the settings from before the type is applied. It must turn up afterwards in
        // the template's record, so the old settings have to be saved there before the ellipse's
        // record is overwritten. It also makes the Radius rows tell, since the record would
        // otherwise hold 50 already.
        record->Radius.Set(99.0f);
        flare.ApplyFlareType(c.id);
        EXPECT_FLOAT_EQ(Number(*record, c.key), c.value) << c.id << " " << c.key;
        EXPECT_FLOAT_EQ(Number(flare.EditFlareData, c.key), c.value) << c.id << " " << c.key;
        // The member reads 123 after each of the ids in the table; the id that was applied is not
        // stored in it.
        EXPECT_EQ(flare.FlareType.Get(), 123u);
        auto* before = dynamic_cast<VoFlareData*>(flare.TemplateEllipse.GetAuxData());
        ASSERT_NE(before, nullptr);
        EXPECT_FLOAT_EQ(before->Radius.Get(), 99.0f) << "the template keeps the settings from before";
    }
    // Seeds are integers.
    VoEffectFlare flare;
    flare.Ellipses.Get().push_back(FlareAt(10, 10, 10));
    flare.ApplyFlareType(2014);
    EXPECT_EQ(flare.EditFlareData.Seed.Get(), 7);
}

TEST_F(FlareTest, TypeRampsCopyDefaultOrListTheirStops) {
    VoEffectFlare flare;
    flare.Ellipses.Get().push_back(FlareAt(10, 10, 10));
    // The working copy's ramp is cut down to a single stop at 50, which makes a copy of it easy to
    // recognise in the record after the type is applied.
    flare.EditFlareData.RingColors.Get().clear();
    flare.EditFlareData.RingColors.Get().push_back(VoColorPos(PxRgba64(1, 2, 3, 65535), 50.0f));
    flare.ApplyFlareType(2009);
    // This pointer is used again after two more types are applied, so it relies on ApplyFlareType
    // writing into the existing record and not replacing it with a new one.
    auto* record = dynamic_cast<VoFlareData*>(flare.Ellipses.Get()[0].GetAuxData());
    ASSERT_EQ(record->RingColors.Get().size(), 1u) << "C copies the working copy's ramp";
    EXPECT_EQ(record->RingColors.Get()[0].GetPos(), 50.0f);

    flare.ApplyFlareType(2007);
    // The record's ring ramp had one stop just before this type was applied. Three stops now show
    // that this type does not copy the working copy as the last one did.
    EXPECT_EQ(record->RingColors.Get().size(), 3u) << "D";
    const VoColorPosList& glow = record->GlowColors.Get();
    ASSERT_EQ(glow.size(), 4u);
    EXPECT_EQ(glow[1].GetPos(), 18.0f);
    // Colours are given as 8-bit values and stored in 16 bits. Multiplying by 257 repeats the
    // byte, so 0xFB becomes 0xFBFB and 0xFF would become exactly 65535.
    EXPECT_EQ(glow[1].GetColor().r, 0xFB * 257);
    EXPECT_EQ(glow[3].GetColor().b, 0xB8 * 257);

    flare.ApplyFlareType(2011);
    EXPECT_EQ(record->StreakColors.Get().size(), 2u);
    EXPECT_EQ(record->StreakColors.Get()[0].GetPos(), 75.0f) << "no stop at 0";

    // Mask mode writes only the shared record; its C ramps still come from the working copy.
    VoEffectFlare masked;
    masked.UIType.Set(VoEffectFlare::kMaskMode);
    // One stop in the working copy and an untouched shared record separate the source from the
    // target: the shared ramp must end with one stop, while the working copy's streak width must
    // stay at 15 although the type sets 35.
    masked.EditFlareData.GlowColors.Get().resize(1);
    masked.ApplyFlareType(2001);
    EXPECT_FLOAT_EQ(masked.SharedFlareData.StreakWidth.Get(), 35.0f);
    EXPECT_EQ(masked.SharedFlareData.GlowColors.Get().size(), 1u);
    EXPECT_FLOAT_EQ(masked.EditFlareData.StreakWidth.Get(), 15.0f);
}

TEST_F(FlareTest, Type2003ReadsTheRandomTableByTheCounter) {
    VoEffectFlare flare;
    flare.UIType.Set(VoEffectFlare::kMaskMode);
    // The counter is a static member, shared by all flares and moved on by earlier applications,
    // so the test sets it to a known start instead of depending on which tests ran before.
    VoEffectFlare::FlareApplyCounter = 10.0f;
    flare.ApplyFlareType(2003);
    // Each application moves the counter on by three. Starting from 10, the first one reads the
    // table at 11 for the streaks and 12 for the angle, the second at 14 and 15, and the counter
    // ends at 16. Two applications of the same type therefore give different flares.
    EXPECT_FLOAT_EQ(flare.SharedFlareData.NumStreaks.Get(), 6.0f + 10.0f * RandomLatticeValue(11, 0));
    EXPECT_FLOAT_EQ(flare.SharedFlareData.StreakStartAngle.Get(), 100.0f * RandomLatticeValue(12, 0));
    flare.ApplyFlareType(2003);
    EXPECT_FLOAT_EQ(flare.SharedFlareData.NumStreaks.Get(), 6.0f + 10.0f * RandomLatticeValue(14, 0));
    EXPECT_FLOAT_EQ(flare.SharedFlareData.StreakStartAngle.Get(), 100.0f * RandomLatticeValue(15, 0));
    EXPECT_EQ(VoEffectFlare::FlareApplyCounter, 16.0f);
}

TEST_F(FlareTest, PanelLinksAnswersAndActions) {
    VoEffectFlare flare;
    VoActionHandler& handler = VoActionHandler::Get();
    flare.BuildControls(nullptr, &flare);
    // These counts pin the link tables: 55 direct and 21 recorded rows leave 17 lighting rows to
    // make up 93. A link added or removed on purpose has to be carried into these numbers. The
    // built controls hold as many links as there are recorded rows.
    EXPECT_EQ(VoEffectFlare::DirectLinks().Rows().size(), 55u);
    EXPECT_EQ(VoEffectFlare::RecordedLinks().Rows().size(), 21u);
    EXPECT_EQ(VoEffectFlare::DirectLinks().Rows().size() + VoEffectFlare::RecordedLinks().Rows().size() +
                  VoShading::LightingLinks().Rows().size(),
              93u);
    EXPECT_EQ(flare.ControlLinks().size(), 21u);
    for (int32_t id : {310, 402, 444, 136, 115})
        EXPECT_NE(handler.RequestData(VoFilePair(VoEffectFlare::kActionType, id)).Get(), nullptr) << id;
    // Once disconnected, the handler must find no answer for the same ids. The flare is a local
    // object, so a registration left behind would outlive it. The checks that follow call the
    // flare directly and do not need the registration.
    flare.DisconnectControls();
    for (int32_t id : {310, 402, 444, 136, 115})
        EXPECT_EQ(handler.RequestData(VoFilePair(VoEffectFlare::kActionType, id)).Get(), nullptr) << id;

    // Asks the flare for the choice behind an id. An answer that is absent or of another kind
    // leaves the value at -1, which matches none of the expected choices, so such a case fails the
    // comparison instead of crashing.
    auto choice = [&](int32_t id) {
        auto answer = flare.MakeActionData(nullptr, VoEffectFlare::kActionType, id);
        auto* c = dynamic_cast<VoActionIDActionData*>(answer.Get());
        VoID type = 0;
        int32_t value = -1;
        if (c) c->Get(type, value);
        return value;
    };
    EXPECT_EQ(choice(120), 123);
    EXPECT_EQ(choice(136), 138);
    EXPECT_EQ(choice(140), 145);
    auto seed = flare.MakeActionData(nullptr, VoEffectFlare::kActionType, 111);
    ASSERT_NE(dynamic_cast<VoInt32ActionData*>(seed.Get()), nullptr);
    EXPECT_EQ(static_cast<VoInt32ActionData*>(seed.Get())->GetValue(), 5);
    // These ids get no answer. Among them 135, 137 and 139 are accepted by ReceiveAction in these
    // tests, so an id that can be sent to the flare need not have a value that can be asked for.
    for (int32_t id : {121, 135, 137, 139, 141, 2005})
        EXPECT_EQ(flare.MakeActionData(nullptr, VoEffectFlare::kActionType, id).Get(), nullptr) << id;

    // Add a flare: a copy of the template with a record, selected.
    VoSmartPtr<VoActionData> none;
    EXPECT_TRUE(flare.ReceiveAction(VoEffectFlare::kActionType, 135, nullptr));
    ASSERT_EQ(flare.Ellipses.Get().size(), 1u);
    EXPECT_TRUE(flare.Ellipses.Get()[0].IsSelected());
    EXPECT_EQ(flare.Ellipses.Get()[0].Center.Get(), VoDPoint2d(100, 100));
    ASSERT_NE(dynamic_cast<VoFlareData*>(flare.Ellipses.Get()[0].GetAuxData()), nullptr);

    // Ellipse mode: to the working copy and the selected record; mask mode: to the shared one only.
    VoSmartPtr<VoActionData> width(new VoFloatActionData(22.0f, true));
    // The one action must reach two places, the working copy shown by the panel and the record of
    // the selected ellipse that is drawn. The shared record keeps its 15, because the flare is
    // still in ellipse mode.
    EXPECT_TRUE(flare.ReceiveAction(VoEffectFlare::kActionType, 402, width.Get()));
    EXPECT_FLOAT_EQ(flare.EditFlareData.StreakWidth.Get(), 22.0f);
    EXPECT_FLOAT_EQ(flare.SelectedRecord()->StreakWidth.Get(), 22.0f);
    EXPECT_FLOAT_EQ(flare.SharedFlareData.StreakWidth.Get(), 15.0f);
    // From here on the flare is in mask mode, and the same kind of float action goes to the shared
    // record: its radius becomes 61 while the working copy stays at 50. The request for 136 now
    // answers 137 where it answered 138 before.
    EXPECT_TRUE(flare.ReceiveAction(VoEffectFlare::kActionType, 137, nullptr));
    VoSmartPtr<VoActionData> radius(new VoFloatActionData(61.0f, true));
    EXPECT_TRUE(flare.ReceiveAction(VoEffectFlare::kActionType, 102, radius.Get()));
    EXPECT_FLOAT_EQ(flare.SharedFlareData.Radius.Get(), 61.0f);
    EXPECT_FLOAT_EQ(flare.EditFlareData.Radius.Get(), 50.0f);
    EXPECT_EQ(choice(136), 137);

    // Seed from a float, cut toward zero.
    VoSmartPtr<VoActionData> s(new VoFloatActionData(6.9f, true));
    // A float payload is accepted for the integer seed, although the answer for the same id is an
    // integer. Rounding would give 7 here; cutting gives 6.
    EXPECT_TRUE(flare.ReceiveAction(VoEffectFlare::kActionType, 111, s.Get()));
    EXPECT_EQ(flare.SharedFlareData.Seed.Get(), 6);
    VoSmartPtr<VoActionData> wrong(new VoBoolActionData(true, true));
    // A payload of the wrong kind makes ReceiveAction return false, so the caller can tell that a
    // known id was not carried out.
    EXPECT_FALSE(flare.ReceiveAction(VoEffectFlare::kActionType, 102, wrong.Get()));

    // Ramp answers are copies.
    auto ramp = flare.MakeActionData(nullptr, VoEffectFlare::kActionType, 430);
    ASSERT_NE(dynamic_cast<VoColorPosListActionData*>(ramp.Get()), nullptr);
    EXPECT_EQ(static_cast<VoColorPosListActionData*>(ramp.Get())->GetColorPosList().size(), 3u);

    auto list = flare.MakeActionData(nullptr, VoEffectFlare::kActionType, 134);
    ASSERT_NE(dynamic_cast<VoEllipsesActionData*>(list.Get()), nullptr);
    // The pointers are compared, not the contents: the answer refers to the effect's own list, so
    // it is only good while the effect lives.
    EXPECT_EQ(static_cast<VoEllipsesActionData*>(list.Get())->GetEllipses(), &flare.Ellipses.Get());
    auto layer = flare.MakeActionData(nullptr, VoEffectFlare::kActionType, 133);
    ASSERT_NE(dynamic_cast<VoLayerActionData*>(layer.Get()), nullptr);
    EXPECT_EQ(static_cast<VoLayerActionData*>(layer.Get())->GetLayer(), &flare) << "the live effect, named";
}

// The clearer installed below captures nothing, so the count has to live outside the test body.
// The test sets it to zero before its first check, so a repeated run starts afresh.
int gToolClears = 0;

TEST_F(FlareTest, OverTheMaskTheDocumentViewsToolIsCleared) {
    // The clearer stays installed until the last line of the test takes it off again. The checks
    // in between are EXPECTs, which carry on after a failure, so that line is reached and later
    // tests do not call this lambda.
    SetActiveViewToolClearer([] { ++gToolClears; });
    VoEffectFlare flare;
    gToolClears = 0;
    // Switching to 138, the ellipse mode, must leave the tool alone. Only the switch to 137 clears
    // it, and exactly once.
    EXPECT_TRUE(flare.ReceiveAction(VoEffectFlare::kActionType, 138, nullptr));
    EXPECT_EQ(gToolClears, 0);
    EXPECT_TRUE(flare.ReceiveAction(VoEffectFlare::kActionType, 137, nullptr));
    EXPECT_EQ(gToolClears, 1);
    EXPECT_EQ(flare.UIType.Get(), 137u);
    SetActiveViewToolClearer(nullptr);
}

TEST_F(FlareTest, ASelectedFlareLoadsIntoThePanelOnlyFromASelectionReport) {
    VoEffectFlare flare;
    EXPECT_TRUE(flare.ReceiveAction(VoEffectFlare::kActionType, 135, nullptr));
    VoFlareData* record = flare.SelectedRecord();
    ASSERT_NE(record, nullptr);
    // The record and the ellipse are changed directly, behind the panel's back. The working copy
    // still has radius 50 and the template still stands at x 100, so a load is visible as 33 and
    // 40.
    record->Radius.Set(33.0f);
    flare.Ellipses.Get()[0].Center.Set(VoDPoint2d(40, 60));
    struct Case {
        VoSmartPtr<VoActionData> payload;
        float radius;    // the working copy's after the action
        double centreX;  // the template's
    };
    // The cases run in order on one flare, and the one that loads must come last because it
    // changes what the others compare against. A float payload and an absent one leave everything
    // alone; the integer payload brings in the selected flare.
    const Case cases[] = {
        {VoSmartPtr<VoActionData>(new VoFloatActionData(0.0f, true)), 50.0f, 100.0},
        {VoSmartPtr<VoActionData>(), 50.0f, 100.0},
        {VoSmartPtr<VoActionData>(new VoInt32ActionData(0, true)), 33.0f, 40.0},
    };
    for (const Case& c : cases) {
        // The action returns true in all three cases, so the return value says that the id was
        // taken and not that a flare was loaded.
        EXPECT_TRUE(flare.ReceiveAction(VoEffectFlare::kActionType, 139, c.payload.Get()));
        EXPECT_FLOAT_EQ(flare.EditFlareData.Radius.Get(), c.radius);
        EXPECT_DOUBLE_EQ(flare.TemplateEllipse.Center.Get().x, c.centreX);
    }
}

// Renders the flare over a picture and returns the layer image's bytes.
std::vector<uint8_t> Render(VoEffectFlare& flare, VoImage& picture, VoImage* mask = nullptr) {
    // The picture and the mask are cloned, so a render cannot alter the caller's images, and two
    // calls with the same arguments start from the same input.
    VoRenderRequest request;
    request.image = VoImagePtr(picture.Clone(true));
    // The rectangle includes its right and bottom edges, hence the minus one: a picture of 120 by
    // 90 has the bounds 0, 0, 119, 89.
    request.documentBounds = VoRect(0, 0, picture.GetWidth() - 1, picture.GetHeight() - 1);
    if (mask) request.maskImage = VoImagePtr(mask->Clone(true));
    // Drops the layer kept from an earlier render, so this one is made from scratch. The re-render
    // test uses this function as its reference, which would be worthless if it could build on a
    // kept layer.
    flare.RenderedImageRef() = nullptr;
    flare.RenderImage(request);
    return RgbaBytesOf(*flare.RenderedImageRef());
}

TEST_F(FlareTest, TheFirstFlareAddedAfterARenderStartsInThePicturesMiddleAndShowsAtOnce) {
    VoEffectFlare flare;
    VoTypedImageRgbaBytes grey(400, 300);
    FillRgba(grey, Rgba(90, 90, 90, 255));
    // This render is what tells the flare how large the picture is. In the panel test, where
    // nothing was rendered first, the added flare lands on the template's (100, 100) instead of
    // the middle.
    Render(flare, grey);
    // The spy is set up after the render, so only messages caused by adding the flare are counted.
    ActionSpy spy;
    spy.Watch(docview_msg::kRenderAgain);
    spy.Watch(edit_msg::kRecordStep);
    EXPECT_TRUE(flare.ReceiveAction(VoEffectFlare::kActionType, 135, nullptr));
    ASSERT_EQ(flare.Ellipses.Get().size(), 1u);
    EXPECT_EQ(flare.Ellipses.Get()[0].Center.Get(), VoDPoint2d(200, 150));
    EXPECT_TRUE(spy.AskedForRender());
    EXPECT_TRUE(spy.Ids(FourCC("EDIT")).empty()) << "the undo step comes with the edit that follows";
    // The next one copies the template, which now stands where the first went.
    flare.ReceiveAction(VoEffectFlare::kActionType, 135, nullptr);
    EXPECT_EQ(flare.Ellipses.Get()[1].Center.Get(), VoDPoint2d(200, 150));
}

TEST_F(FlareTest, DefaultFlareStaysWithinReachAndIsSymmetricWithoutBodyAndRays) {
    VoTypedImageRgbaBytes black(200, 150);
    FillRgba(black, Rgba(0, 0, 0, 255));
    VoEffectFlare flare;
    VoFlareData& data = OnlyFlareAt(flare, 100, 75, 75);
    // With the body and the streaks taken out, what remains must look the same on both sides of
    // the centre.
    data.Opacity.Set(0.0f);
    // Streaks are drawn on truncated pixel positions, which puts their axis half a pixel off the centre.
    data.StreakWidth.Set(0.0f);
    const std::vector<uint8_t> bytes = Render(flare, black);
    // Mirror symmetry about both axes through (100, 75), to one level.
    int asymmetric = 0, lit = 0;
    // Both loops start at 1 because the mirror of column x is 200 - x: column 1 pairs with 199 and
    // column 100 with itself, but column 0 would need column 200, which does not exist. The same
    // holds for the rows with 150.
    for (int32_t y = 1; y < 150; ++y)
        for (int32_t x = 1; x < 200; ++x) {
            const size_t at = (static_cast<size_t>(y) * 200 + x) * 4;
            const size_t mx = (static_cast<size_t>(y) * 200 + (200 - x)) * 4;
            const size_t my = (static_cast<size_t>(150 - y) * 200 + x) * 4;
            if (bytes[at] > 0) ++lit;
            if (std::abs(bytes[at] - bytes[mx]) > 1 || std::abs(bytes[at] - bytes[my]) > 1) ++asymmetric;
        }
    // An entirely black result would be perfectly symmetric, so a minimum number of lit pixels is
    // required as well.
    EXPECT_GT(lit, 500);
    EXPECT_EQ(asymmetric, 0);
    EXPECT_TRUE(flare.Intilize.Get());
    EXPECT_FLOAT_EQ(flare.RenderScale, 1.0f);
}

TEST_F(FlareTest, RenderPropertiesTable) {
    VoTypedImageRgbaBytes picture(120, 90);
    RandomRgba(picture, 3);
    // The random fill varies the alpha too. It is made opaque here, so that the cases in which
    // nothing is drawn can be compared with the input byte for byte.
    for (int32_t y = 0; y < 90; ++y)
        for (int32_t x = 0; x < 120; ++x) {
            PxRgbaBytes p = GetRgba(picture, x, y);
            p.a = 255;
            SetRgba(picture, x, y, p);
        }
    const std::vector<uint8_t> input = RgbaBytesOf(picture);

    VoEffectFlare empty;
    EXPECT_EQ(Render(empty, picture), input) << "no ellipses";
    // Rendering alone does not move the template to the picture's middle. That happens when the
    // first flare is added after a render.
    EXPECT_EQ(empty.TemplateEllipse.Center.Get(), VoDPoint2d(100, 100));

    VoEffectFlare faded;
    faded.Ellipses.Get().push_back(FlareAt(60, 45, 40));
    faded.SetOpacity(0.0f);
    EXPECT_EQ(Render(faded, picture), input) << "LayerOpacity 0";

    VoEffectFlare flare;
    flare.Ellipses.Get().push_back(FlareAt(60, 45, 40));
    const std::vector<uint8_t> once = Render(flare, picture);
    EXPECT_NE(once, input);
    // Render drops the kept layer in between, so this compares two full renders. The first one has
    // changed the flare's own state, such as the template's place, and that must not influence the
    // second.
    EXPECT_EQ(Render(flare, picture), once) << "two renders";
    EXPECT_EQ(flare.TemplateEllipse.Center.Get(), VoDPoint2d(60, 45))
        << "the template follows the last flare";

    VoEffectFlare uncropped;
    uncropped.Ellipses.Get().push_back(FlareAt(60, 45, 40));
    uncropped.Crop.Set(false);
    VoTypedImageAlphaByte full(120, 90);
    // With Crop off, a mask that is opaque everywhere leaves the picture unchanged, while no mask
    // at all gives the same bytes as with Crop at its default. An absent mask and a full one are
    // therefore different cases.
    FillBytes(full, [](int32_t, int32_t) { return 255; });
    EXPECT_EQ(Render(uncropped, picture, &full), input) << "Crop off, full mask";
    EXPECT_EQ(Render(uncropped, picture), once) << "Crop off, no mask";

    VoEffectFlare outside;
    // The centre lies 30 pixels left of the picture and the radius is 40, so the ellipse reaches
    // to about x 10. Skipping flares by their centre alone would lose it.
    outside.Ellipses.Get().push_back(FlareAt(-30, 45, 40));
    EXPECT_NE(Render(outside, picture), input) << "a centre in the margin still reaches in";

    // The digest fixes the exact bytes, and it must hold for each thread count, so the way the
    // work is split may not affect a pixel. A deliberate change to the drawing needs a new digest.
    ExpectReferenceRenderAtEveryThreadCount("flare render", 0x178f61d67205e1d3ull, 120,
                                            [&] { return Render(flare, picture); });
}

// How many times brightness around a circle rises from its low band to its high band (hysteresis at
// a quarter of the swing either side of the middle), or -1 when the circle barely varies or reaches the
// bright core, where the body's intensity clips at full and neighbouring spikes merge.
int32_t SpikesAround(const std::vector<uint8_t>& bytes, int32_t width, double cx, double cy, double radius) {
    std::vector<int32_t> level;
    // Samples lie a quarter of a degree apart. Even at radius 110, a circumference of about 691
    // pixels, that is roughly two samples a pixel, so no spike is stepped over. Positions are not
    // checked against the image, so the caller must keep the circle inside it.
    for (int32_t i = 0; i < 1440; ++i) {
        const double t = i * 2.0 * 3.141592653589793 / 1440.0;
        const int32_t x = static_cast<int32_t>(std::lround(cx + radius * std::cos(t)));
        const int32_t y = static_cast<int32_t>(std::lround(cy + radius * std::sin(t)));
        const size_t at = (static_cast<size_t>(y) * width + x) * 4;
        level.push_back(bytes[at] + bytes[at + 1] + bytes[at + 2]);
    }
    const auto [lo, hi] = std::minmax_element(level.begin(), level.end());
    if (*hi - *lo < 30 || *hi > 700) return -1;
    // With a low of 100 and a high of 500 the middle is 300 and the band 100: a rise counts above
    // 400, and the next one can count only after the level has dropped below 200. Small ripples on
    // a flank are thus not taken for spikes.
    const double mid = (*hi + *lo) / 2.0, band = (*hi - *lo) / 4.0;
    // Start from a low point so that the first rise is counted once.
    const size_t start = static_cast<size_t>(lo - level.begin());
    int32_t rises = 0;
    bool high = false;
    // The walk goes once round the circle and wraps at the end of the samples. As it begins at the
    // lowest point, no spike is split between the start and the end.
    for (size_t k = 0; k < level.size(); ++k) {
        const int32_t v = level[(start + k) % level.size()];
        if (!high && v > mid + band) high = true, ++rises;
        if (high && v < mid - band) high = false;
    }
    return rises;
}

TEST_F(FlareTest, RandomizeZeroGivesFrequencyRegularSpikesPerTurn) {
    // With "Randomize" 0 the body's angular modulation is a pure sine of "Frequency" periods per turn:
    // every circle about the centre that varies at all rises to a spike F times.
    for (const float frequency : {5.0f, 8.0f, 13.0f}) {
        VoTypedImageRgbaBytes black(240, 240);
        FillRgba(black, Rgba(0, 0, 0, 255));
        VoEffectFlare flare;
        flare.Ellipses.Get().push_back(FlareAt(120, 120, 60, 0.0f));
        auto* data = dynamic_cast<VoFlareData*>(flare.Ellipses.Get()[0].GetAuxData());
        data->Randomize.Set(0.0f);
        data->Frequency.Set(frequency);
        // Rays, glow and ring are switched off, and the streak width given to FlareAt is 0, so
        // that the body alone shapes the brightness around each circle.
        data->NumRays.Set(0.0f);
        data->GlowSize.Set(0.0f);
        data->RingRadius.Set(0.0f);
        const std::vector<uint8_t> bytes = Render(flare, black);
        int32_t circles = 0;
        for (double radius = 20; radius <= 110; radius += 10) {
            // At the largest radius the samples reach about pixel 231, still inside the 240 of the
            // image, which SpikesAround needs because it does not check.
            const int32_t spikes = SpikesAround(bytes, 240, 120.5, 120.5, radius);
            if (spikes < 0) continue;
            ++circles;
            EXPECT_EQ(spikes, static_cast<int32_t>(frequency)) << "F " << frequency << ", radius " << radius;
        }
        // Circles that cannot be judged are skipped, so without this check a flare that drew
        // nothing would pass.
        EXPECT_GE(circles, 2) << "F " << frequency;
    }
}

TEST_F(FlareTest, MaskRegionsDrawnByTheirSize) {
    VoTypedImageRgbaBytes picture(120, 90);
    FillRgba(picture, Rgba(0, 0, 0, 255));
    const std::vector<uint8_t> input = RgbaBytesOf(picture);
    // The rectangles include their edges, so the size is the difference plus one. A difference of
    // 11 in one direction is enough to draw, even with a height of one pixel, while 10 in both
    // directions is not.
    struct Case {
        VoRect region;
        bool drawn;
    } cases[] = {
        {VoRect(20, 20, 31, 22), true},   // right - left 11, bottom - top 2
        {VoRect(20, 20, 30, 30), false},  // 11 x 11
        {VoRect(20, 20, 31, 20), true},   // 12 x 1: no crash
        {VoRect(20, 20, 60, 60), true},   // L-shaped, below
    };
    for (const Case& c : cases) {
        VoTypedImageAlphaByte mask(120, 90);
        FillBytes(mask, [&](int32_t x, int32_t y) {
            const bool inside =
                x >= c.region.left && x <= c.region.right && y >= c.region.top && y <= c.region.bottom;
            // The last case keeps only the left and top bars of its square: an L.
            const bool cut = c.region.right == 60 && x > 30 && y > 30;
            return inside && !cut ? 255 : 0;
        });
        VoEffectFlare flare;
        // No ellipse is added: in this mode the flares come from the mask's regions and the shared
        // record.
        flare.UIType.Set(VoEffectFlare::kMaskMode);
        EXPECT_EQ(Render(flare, picture, &mask) != input, c.drawn) << c.region.right - c.region.left;
    }
}

// Flares drawn where the picture ends: a centre in the margin with a soft body and soft rays, one at a
// corner whose parts reach past two edges, an ellipse larger than the whole canvas and, in mask mode,
// regions on the picture's edges with and without Follow. The pinned digest is that of the render on a
// canvas twice the picture's size held whole in memory.
TEST_F(FlareTest, FlaresAtTheEdgesAndPastThemKeepTheirBytes) {
    VoTypedImageRgbaBytes picture(120, 90);
    RandomRgba(picture, 7);
    VoEffectFlare ellipses;
    ellipses.Ellipses.Get().push_back(FlareAt(-30, 45, 40));
    ellipses.Ellipses.Get().push_back(FlareAt(115, 85, 25, 30.0f));
    VoEffectFlare huge;
    // The picture's farthest corner is about 92 pixels from this centre, so with a radius of 260
    // the whole picture lies inside the ellipse.
    huge.Ellipses.Get().push_back(FlareAt(60, 20, 260));
    for (VoEffectFlare* flare : {&ellipses, &huge})
        for (VoEllipse2d& e : flare->Ellipses.Get()) {
            auto* data = dynamic_cast<VoFlareData*>(e.GetAuxData());
            data->FlareSoftness.Set(40.0f);
            data->RaySoftness.Set(9.0f);
            data->RayDistance.Set(45.0f);
            data->RingSoftness.Set(12.0f);
        }
    VoTypedImageAlphaByte mask(120, 90);
    FillBytes(mask, [](int32_t x, int32_t y) {
        // Three separate regions touch the edges: 12 by 15 pixels at the left, 21 by 9 at the
        // lower right and 15 by 8 at the upper right. Each is at least 12 pixels long in one
        // direction, enough to be drawn by the size rule tested above.
        return (x < 12 && y > 40 && y < 56) || (x > 98 && y > 80) || (x > 104 && y < 8) ? 255 : 0;
    });
    VoEffectFlare regions;
    regions.UIType.Set(VoEffectFlare::kMaskMode);
    regions.SharedFlareData.FlareSoftness.Set(30.0f);
    regions.SharedFlareData.RaySoftness.Set(6.0f);
    // The bytes of four renders are joined into one digest: the two margin flares, the huge one,
    // and the regions with Follow on and then off. Their order is part of the digest. Follow is
    // set on each pass, so repeated calls at other thread counts start alike.
    ExpectReferenceRenderAtEveryThreadCount("flares at the edges", 0xe2cca9c50591cea2ull, 120, [&] {
        std::vector<uint8_t> bytes = Render(ellipses, picture);
        const std::vector<uint8_t> whole = Render(huge, picture);
        bytes.insert(bytes.end(), whole.begin(), whole.end());
        for (bool follow : {true, false}) {
            regions.Follow.Set(follow);
            const std::vector<uint8_t> more = Render(regions, picture, &mask);
            bytes.insert(bytes.end(), more.begin(), more.end());
        }
        return bytes;
    });
}

// Rays and streaks far longer and wider than any picture (past the steps a float counts) end where the
// canvas does.
TEST_F(FlareTest, RaysAndStreaksOfHugeSizesEndAtTheCanvas) {
    VoEffectFlare flare;
    VoFlareData& data = OnlyFlareAt(flare, 60, 45, 20);
    for (VoMemberTemplate<float>* size :
         {&data.RayDistance, &data.StreakDistance, &data.RayWidth, &data.StreakWidth})
        size->Set(1.0e9f);
    VoTypedImageRgbaBytes grey(120, 90);
    FillRgba(grey, Rgba(90, 90, 90, 255));
    // Reaching this check at all shows that the render ended. The index is the first byte of the
    // pixel at the flare's centre, (60, 45), which must be brighter than the grey of 90 below it.
    EXPECT_GT(Render(flare, grey)[(45 * 120 + 60) * 4], 90);
}

// ---- a flare edited as in the program, re-rendered over its kept layer after each step

// A flare edited as in the program: each step changes the flare, its settings, the mask or the picture
// below and renders over the layer kept from the step before, with the request marking what changed in
// the picture as the layers below do. Every step must give the bytes of a fresh render of a copy of the
// same flare. The picture's alpha varies, so the mask's composite changes pixels the flare never lights;
// moves by whole pixels take the ellipse's kept mask and regions, other changes make them anew.

// The flare, the picture and mask below it and what the next request says of them.
struct Live {
    VoEffectFlare flare;
    VoImagePtr picture, mask;
    // The rectangle handed to the next request as changed. The loop empties it after use, so a
    // step has to set it for its own change only.
    VoRect changed = VoRect::kEmpty;
    // A layer below rendered without naming a rectangle: the request is pending, its rectangle empty.
    bool renderedBelow = false;
    // Zero lets the next render finish; another value is given to the progress spy, which cancels
    // that render. The loop clears it again.
    int64_t abortAt = 0;
    // Needs at least one ellipse, which is why the step that removes all flares stands at the very
    // end.
    VoFlareData& Record() { return *dynamic_cast<VoFlareData*>(flare.Ellipses.Get()[0].GetAuxData()); }
};
// A mask opaque between the columns, with a ramp elsewhere.
VoImagePtr MaskBetween(int32_t left, int32_t right) {
    VoImagePtr m(new VoTypedImageAlphaByte(160, 120));
    // Outside the opaque columns the values run from 0 to 180 in steps of 30 and repeat after
    // seven columns, so partly covered pixels are tested too. The size matches the picture the
    // steps start with.
    FillBytes(*m, [=](int32_t x, int32_t) { return x >= left && x <= right ? 255 : x % 7 * 30; });
    return m;
}
// Paints noise of the seed into the rectangle of the picture.
void Paint(VoImage& picture, const VoRect& r, uint32_t seed) {
    // The rectangle includes its edges: 2, 100 to 30, 117 gives a patch of 29 by 18. The picture
    // is changed in place and nothing is marked, so the calling step decides what the request is
    // told about it.
    VoTypedImageRgbaBytes patch(r.right - r.left + 1, r.bottom - r.top + 1);
    RandomRgba(patch, seed);
    picture.CopyRectFrom(&patch, patch.GetBounds(), r.TopLeft());
}
struct Step {
    // Holds the text printed when a check fails and the change itself. Steps do not render; the
    // loop does that after each one, and each change builds on the state left by those before it.
    const char* what;
    std::function<void(Live&)> change;
};
// The ellipse moved by whole pixels and fractions, turned, grown and shrunk.
std::vector<Step> ShapeSteps() {
    return {
        {"first render", [](Live&) {}},
        {"moved",
         [](Live& l) {
             l.flare.Ellipses.Get()[0].Center.Set({70, 50});
         }},
        {"moved by a fraction",
         [](Live& l) {
             l.flare.Ellipses.Get()[0].Center.Set({71.4, 50.3});
         }},
        {"moved on by whole pixels",
         [](Live& l) {
             // From (71.4, 50.3) this is exactly three pixels left and three down. The centre is
             // fractional but the move is whole, so what was kept for the ellipse can be shifted.
             // The next step moves by half a pixel, and there it cannot.
             l.flare.Ellipses.Get()[0].Center.Set({68.4, 53.3});
         }},
        {"moved across by a fraction",
         [](Live& l) {
             l.flare.Ellipses.Get()[0].Center.Set({68.9, 53.3});
         }},
        {"turned",
         [](Live& l) {
             l.flare.Ellipses.Get()[0].Radii.Set({30, 18});
             l.flare.Ellipses.Get()[0].Rotation.Set(0.5);
         }},
        {"moved turned",
         [](Live& l) {
             // The move from (68.9, 53.3) is one and a half pixels across, so a turned ellipse is
             // made anew at a fractional offset here.
             l.flare.Ellipses.Get()[0].Center.Set({70.4, 50.3});
         }},
        {"inner", [](Live& l) { l.flare.Ellipses.Get()[0].Inner.Set(0.6); }},
        {"straight again", [](Live& l) { l.flare.Ellipses.Get()[0].Rotation.Set(0.0); }},
        {"grown",
         [](Live& l) {
             l.flare.Ellipses.Get()[0].Radii.Set({45, 35});
         }},
        {"shrunk",
         [](Live& l) {
             l.flare.Ellipses.Get()[0].Radii.Set({12, 12});
         }},
    };
}
// The flare's parameters, its softness, a cancelled render and a second flare.
std::vector<Step> SettingSteps() {
    return {
        {"a parameter", [](Live& l) { l.Record().GlowSize.Set(60.0f); }},
        // The body's outline is made at the flare's radius; the rays and streaks follow the mask's.
        {"the body's radius", [](Live& l) { l.Record().Radius.Set(80.0f); }},
        {"rays", [](Live& l) { l.Record().NumRays.Set(9.0f); }},
        {"moved with rays by whole pixels",
         [](Live& l) {
             l.flare.Ellipses.Get()[0].Center.Set({66.9, 55.3});
         }},
        {"grown with rays",
         [](Live& l) {
             l.flare.Ellipses.Get()[0].Radii.Set({16, 12});
         }},
        // The body painted by the render before is laid again only while everything it is painted from
        // stays as it was.
        {"the streaks' width", [](Live& l) { l.Record().StreakWidth.Set(26.0f); }},
        {"the body's frequency", [](Live& l) { l.Record().Frequency.Set(35.0f); }},
        {"the body's seed", [](Live& l) { l.Record().Seed.Set(l.Record().Seed.Get() + 1); }},
        {"the body's colours",
         [](Live& l) {
             l.Record().Colors.Get().front().Color.Set(PxRgba64{65535, 0, 0, 65535});
         }},
        {"the body's opacity", [](Live& l) { l.Record().Opacity.Set(70.0f); }},
        {"softened", [](Live& l) { l.Record().FlareSoftness.Set(9.0f); }},
        {"the streaks' width, softened", [](Live& l) { l.Record().StreakWidth.Set(12.0f); }},
        {"a render of a new frequency cancelled",
         [](Live& l) {
             // The frequency stays at 60 after the cancel, while the last body that was finished
             // had 35. The next step changes only the streaks, so it would show the old body if
             // the cancelled render had left it marked as current.
             l.Record().Frequency.Set(60.0f);
             l.abortAt = 6;
         }},
        {"the streaks' width after it", [](Live& l) { l.Record().StreakWidth.Set(18.0f); }},
        {"sharp again", [](Live& l) { l.Record().FlareSoftness.Set(0.0f); }},
        {"a second flare", [](Live& l) { l.flare.Ellipses.Get().push_back(FlareAt(130, 95, 15)); }},
        {"the second flare's streaks",
         [](Live& l) {
             // Only the second flare's record changes, so the first flare must come out as before.
             // The index relies on the step just above having added the second flare.
             dynamic_cast<VoFlareData*>(l.flare.Ellipses.Get()[1].GetAuxData())->StreakWidth.Set(30.0f);
         }},
    };
}
// The mask and the picture below changed, the layer's opacity and crop, another cancel, no flares.
std::vector<Step> BelowSteps() {
    return {
        {"mask added", [](Live& l) { l.mask = MaskBetween(40, 90); }},
        {"moved with the mask",
         [](Live& l) {
             l.flare.Ellipses.Get()[0].Center.Set({60, 40});
         }},
        {"mask changed in place",
         [](Live& l) {
             // The mask stays the same object with new contents, so comparing pointers cannot
             // reveal the change. The step marks the mask's whole bounds instead. Where a mask is
             // added or removed, the pointer itself differs and nothing is marked.
             FillBytes(*l.mask, [](int32_t x, int32_t y) { return x < 100 && y > 20 ? 255 : 0; });
             l.changed = l.mask->GetBounds();
         }},
        {"mask removed", [](Live& l) { l.mask = nullptr; }},
        {"picture changed far from the flares",
         [](Live& l) {
             l.changed = VoRect(2, 100, 30, 117);
             Paint(*l.picture, l.changed, 11);
         }},
        {"picture changed under a flare",
         [](Live& l) {
             l.changed = VoRect(50, 30, 80, 60);
             Paint(*l.picture, l.changed, 12);
         }},
        {"a layer below rendered, naming nothing",
         [](Live& l) {
             // The picture really has changed here, but the request only says that something was
             // rendered. The flare must then treat the whole picture as possibly changed, or the
             // patch would be missing from its layer.
             Paint(*l.picture, VoRect(120, 5, 150, 25), 15);
             l.renderedBelow = true;
         }},
        {"one layer below named a rectangle, another rendered elsewhere",
         [](Live& l) {
             Paint(*l.picture, VoRect(3, 3, 25, 20), 16);
             // The named rectangle does not cover the patch just painted at the upper left. With
             // an empty rectangle in the same request, the named one must not be taken for the
             // full extent of the change.
             l.changed = VoRect(100, 80, 110, 90);
             l.renderedBelow = true;
         }},
        {"another picture",
         [](Live& l) {
             // Cloning gives a new image object and no rectangle is marked, so the change of
             // picture has to be noticed from the image itself.
             l.picture = VoImagePtr(l.picture->Clone(true));
             RandomRgba(*l.picture, 13);
         }},
        {"opacity", [](Live& l) { l.flare.SetOpacity(0.6f); }},
        {"moved at that opacity",
         [](Live& l) {
             l.flare.Ellipses.Get()[1].Center.Set({20, 20});
         }},
        {"crop on", [](Live& l) { l.flare.Crop.Set(true); }},
        {"a render cancelled",
         [](Live& l) {
             // The cancelled render leaves a layer that may be half done, with the flare already
             // at (100, 60). The step after it moves the flare again and must not build on that
             // layer.
             l.flare.Ellipses.Get()[0].Center.Set({100, 60});
             l.abortAt = 4;
         }},
        {"after the cancelled render",
         [](Live& l) {
             l.flare.Ellipses.Get()[0].Center.Set({90, 70});
         }},
        {"a larger picture",
         [](Live& l) {
             // The mask, made for 160 by 120, has been removed by this point, so only the picture
             // and the bounds taken from it grow.
             l.picture = VoImagePtr(new VoTypedImageRgbaBytes(200, 130));
             RandomRgba(*l.picture, 14);
         }},
        {"no flares", [](Live& l) { l.flare.Ellipses.Get().clear(); }},
    };
}

TEST_F(FlareTest, ReRendersOverTheKeptLayerGiveTheFreshRendersBytes) {
    std::vector<Step> steps = ShapeSteps();
    // The order matters: the steps for the mask and the picture move the second ellipse, which is
    // added among the settings steps.
    for (auto more : {SettingSteps(), BelowSteps()})
        steps.insert(steps.end(), more.begin(), more.end());
    for (const int32_t threads : {1, 7}) {
        ScopedParallelThreads scoped(threads);
        // Each thread count runs the whole sequence on new state, so the first step has no kept
        // layer to build on.
        Live live;
        live.picture = VoImagePtr(new VoTypedImageRgbaBytes(160, 120));
        RandomRgba(*live.picture, 5);
        live.flare.Crop.Set(false);
        live.flare.Ellipses.Get().push_back(FlareAt(40, 60, 20, 20.0f));
        for (const Step& step : steps) {
            step.change(live);
            VoRenderRequest request;
            // The live picture is passed itself, not a clone as in Render, so from one step to the
            // next the flare sees the same image object unless the step replaced it.
            request.image = live.picture;
            request.maskImage = live.mask;
            request.documentBounds = live.picture->GetBounds();
            // An empty rectangle makes the request pending without saying where. When a step sets
            // both, the named rectangle is added on top of it.
            if (live.renderedBelow) request.AddDirtyRect(VoRect::kEmpty);
            if (!live.changed.IsEmpty()) request.AddDirtyRect(live.changed);
            live.changed = VoRect::kEmpty;
            live.renderedBelow = false;
            if (live.abortAt) {
                // The spy has to exist while the render runs, and its scope ends with this step. A
                // cancelled render leaves no finished layer to compare, so the loop goes straight
                // on, and the following step checks the recovery.
                ProgressSpy spy(live.abortAt);
                live.abortAt = 0;
                EXPECT_THROW(live.flare.RenderImage(request), VoAbort) << step.what;
                continue;
            }
            // The render is called directly and not through Render, which would drop the kept
            // layer this test is about.
            live.flare.RenderImage(request);
            // The copy is taken after the live render, so it has the same settings. Render then
            // drops any layer the copy may have brought along and draws it over clones of the
            // picture and the mask.
            VoSmartPtr<VoEffectFlare> fresh(static_cast<VoEffectFlare*>(live.flare.Clone()));
            EXPECT_EQ(RgbaBytesOf(*live.flare.RenderedImageRef()),
                      Render(*fresh, *live.picture, live.mask.Get()))
                << step.what << ", " << threads << " threads";
        }
    }
}

TEST_F(FlareTest, AbortFreesAndThrows) {
    VoTypedImageRgbaBytes picture(100, 80);
    FillRgba(picture, Rgba(0, 0, 0, 255));
    // With one thread the progress reports come in a fixed order, so each count stops the render
    // at the same point in each run.
    ScopedParallelThreads one(1);
    // The three counts cancel at the very first report, shortly after it and well into the work.
    // Each pass uses a new flare and a new spy, and the exception has to come out of the render in
    // all three.
    for (int64_t at : {1, 5, 40}) {
        VoEffectFlare flare;
        flare.Ellipses.Get().push_back(FlareAt(50, 40, 30));
        ProgressSpy spy(at);
        EXPECT_THROW(Render(flare, picture), VoAbort) << at;
    }
}

}  // namespace
