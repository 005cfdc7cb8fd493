/*
 * Checks how a VoPanelLinkTable moves values between a panel's action ids and the members of an
 * effect. An incoming id is logged by FakeEffect, then handed to kLinks, which finds the row,
 * converts the payload, stores it in the effect or in the panel and selected-shape records, and
 * asks for a render as the row says. The other way, Answer reads the member back and wraps it in
 * the payload the panel expects. The fixture's spy collects the render and record messages, so
 * tests compare both the stored values and what was sent. The last test exercises the conversion
 * functions on bare members, without a table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PanelTypes.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoPanelLinkTable.h"
#include "document/layers/VoEffectLayer.h"
#include "effects/shared/RequestRender.h"
#include "support/ActionSpy.h"

namespace {

using effect_test::kDoub;
using effect_test::kFocu;

// A settings record of one shape, as effects keep them.
class Record : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoPanelLinkTestRecord")
    VoMemberTemplate<float> Distance{this, "Distance", 150.0f};
    // The default 253 is a button id, so a query on row 250 can be answered before anything has
    // been received.
    VoIDMember ColorMixType{this, "ColorMixType", 253};
    VoMemberTemplate<VoString> LastTexture{this, "LastTexture", VoString()};
    VoMemberTemplate<float> Opacity{this, "Opacity", 0.6f};  // a fraction the panel shows in percent
    VoIDMember Shape{this, "Shape", 1};                      // a place in its group, not a button's id
};

// One row for each behaviour the tests need. A row names its member by text, which has to match
// the string the member was constructed with in Record or FakeEffect. Receive and Answer are given
// an id without its type, so ids must stay unique over the whole array, even between kDoub and
// kFocu rows.
constexpr VoPanelLink kRows[] = {
    {kDoub, 50, VoLinkPayload::kFloat, "Distance", VoLinkMirror::kPanel, VoLinkRender::kYes,
     VoLinkAnswer::kValue},
    {kDoub, 70, VoLinkPayload::kFloat, "Distance", VoLinkMirror::kPanelWhileShapes, VoLinkRender::kYes,
     VoLinkAnswer::kValue},
    {kDoub, 1233, VoLinkPayload::kFloat, "DarkenAmount", VoLinkMirror::kEffect, VoLinkRender::kYes,
     VoLinkAnswer::kValue, kLinkWrongKindHandled},
    {kDoub, 500, VoLinkPayload::kNone, "ComposeType", VoLinkMirror::kEffect, VoLinkRender::kNo,
     VoLinkAnswer::kChoice},
    {kDoub, 501, VoLinkPayload::kAny, "ComposeType", VoLinkMirror::kEffect, VoLinkRender::kYes,
     VoLinkAnswer::kNone},
    {kDoub, 502, VoLinkPayload::kAny, "ComposeType", VoLinkMirror::kEffect, VoLinkRender::kYes,
     VoLinkAnswer::kNone},
    {kDoub, 250, VoLinkPayload::kNone, "ColorMixType", VoLinkMirror::kPanel, VoLinkRender::kNo,
     VoLinkAnswer::kChoice},
    {kDoub, 252, VoLinkPayload::kAny, "ColorMixType", VoLinkMirror::kPanel, VoLinkRender::kYes,
     VoLinkAnswer::kNone},
    {kDoub, 6006, VoLinkPayload::kString, "LastTexture", VoLinkMirror::kPanelWhileShapes, VoLinkRender::kNo,
     VoLinkAnswer::kNone},
    {kDoub, 5005, VoLinkPayload::kAny, nullptr, VoLinkMirror::kEffect, VoLinkRender::kNo,
     VoLinkAnswer::kNone},
    {kDoub, 4002, VoLinkPayload::kCustom, nullptr, VoLinkMirror::kEffect, VoLinkRender::kYes,
     VoLinkAnswer::kCustom},
    {kFocu, 114, VoLinkPayload::kNone, nullptr, VoLinkMirror::kEffect, VoLinkRender::kNo,
     VoLinkAnswer::kNone},
    {kDoub, 1, VoLinkPayload::kFloat, "Distance", VoLinkMirror::kPanelCountedWhileShapes, VoLinkRender::kYes,
     VoLinkAnswer::kValue},
    {kDoub, 311, VoLinkPayload::kPercent, "Opacity", VoLinkMirror::kPanel, VoLinkRender::kYes,
     VoLinkAnswer::kValue, kLinkWrongKindHandled},
    // A group whose buttons 13 to 17 store their place 0 to 4.
    {kDoub, 12, VoLinkPayload::kNone, "Shape", VoLinkMirror::kPanel, VoLinkRender::kNo, VoLinkAnswer::kChoice,
     0, 0, 13},
    {kDoub, 15, VoLinkPayload::kAny, "Shape", VoLinkMirror::kPanel, VoLinkRender::kYes, VoLinkAnswer::kNone,
     0, 0, 13},
    {kDoub, 1300, VoLinkPayload::kNone, "MaskArea", VoLinkMirror::kEffect, VoLinkRender::kNo,
     VoLinkAnswer::kChoice},
    {kDoub, 1118, VoLinkPayload::kAny, "MaskArea", VoLinkMirror::kEffect, VoLinkRender::kAlways,
     VoLinkAnswer::kNone},
    {kDoub, 10, VoLinkPayload::kTruncated, "Bright", VoLinkMirror::kEffect, VoLinkRender::kYes,
     VoLinkAnswer::kValue},
    {kDoub, 7700, VoLinkPayload::kDirection, "LightDir", VoLinkMirror::kEffect, VoLinkRender::kMarkSteps,
     VoLinkAnswer::kValue},
    {kDoub, 7720, VoLinkPayload::kNegated, "HideShadows", VoLinkMirror::kEffect, VoLinkRender::kMarkSteps,
     VoLinkAnswer::kValue},
};
// Constant and shared by all fixture tests: the effect is passed into each call, and the values
// live in the effect and its records.
const VoPanelLinkTable kLinks(kRows);
// The first row's pair: the distance, mirrored to the panel.
constexpr VoMessage kDistancePair{kDoub, 50};

// Plays both parts the table talks to, the effect that owns members and the host that supplies
// records, which is why it passes itself twice to Receive and Answer. Members named by kEffect
// rows sit directly on this class; those named by the panel rows sit in Record.
class FakeEffect : public VoEffectLayer, public VoPanelLinkHost {
public:
    // Counts only calls that mark the whole bounds dirty, then forwards to the base so the layer's
    // own handling still happens.
    void SetDirty(bool dirty, bool wholeBounds) override {
        if (dirty && wholeBounds) ++wholeDirties;
        VoEffectLayer::SetDirty(dirty, wholeBounds);
    }
    int wholeDirties = 0;

    // The default 501 is the id of one of the group's buttons; a press replaces it with the id of
    // the pressed button, for example 502.
    VoIDMember ComposeType{this, "ComposeType", 501};
    VoMemberTemplate<float> DarkenAmount{this, "DarkenAmount", 50.0f};
    VoIDMember MaskArea{this, "MaskArea", 1117};
    VoInt32Member Bright{this, "Bright", 0};  // a slider's whole amount
    VoStreamingArrayTemplate<VoPolar> LightDir{this, "LightDir", VoPolar(0.25f, 0.5f)};
    VoMemberTemplate<bool> HideShadows{this, "HideShadows", false};  // a "show" box shows the opposite

    // The panel's settings and the shapes' settings are separate records of one shape, so a test
    // can tell which of them a row wrote to and which one an answer was read from.
    Record panel;
    Record shapes[2];
    // Zero means there is no selected record at all. A test that raises it must keep it at 2 or
    // below and keep selected under it, since shapes has two elements and the index is not
    // checked.
    int shapeCount = 0;
    int selected = 0;
    // What ReceiveCustomLink returns, so a test can make the host accept or refuse a kCustom row.
    bool customAnswer = true;
    std::vector<int32_t> received;  // every id that reached the effect, handled or not
    // Ids the table reported through LinkApplied. Comparing it with received separates actions
    // that merely arrived from those that took effect.
    std::vector<int32_t> applied;

    VoSleekStreaming* LinkPanelRecord(uint8_t) override { return &panel; }
    // Returns null while there are no shapes, so the table has to cope with a missing record and
    // write to the panel alone.
    VoSleekStreaming* LinkSelectedRecord(uint8_t) override {
        return shapeCount ? &shapes[selected] : nullptr;
    }
    bool LinkHasShapes(uint8_t) override { return shapeCount > 0; }
    bool ReceiveCustomLink(const VoPanelLink&, VoActionData*) override { return customAnswer; }
    // Answers with the row's own id, which is enough to show that the table asked the host instead
    // of reading a member.
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override {
        return VoSmartPtr<VoActionData>(new VoInt32ActionData(row.id));
    }
    void LinkApplied(const VoPanelLink& row, VoActionData*) override { applied.push_back(row.id); }

    // Logs the id before the table decides, so refused ids are recorded too. The result is the
    // table's own: true if the action was handled, false if it is left to others.
    bool ReceiveAction(VoID, int32_t id, VoActionData* data) override {
        received.push_back(id);
        return kLinks.Receive(*this, *this, id, data);
    }
    // The path a data request from VoActionHandler takes. It leads to the same Answer that other
    // tests call directly.
    VoSmartPtr<VoActionData> MakeActionData(void*, VoID, int32_t id) override {
        return kLinks.Answer(*this, *this, id);
    }
};

struct PanelLinks : ::testing::Test {
    // Only these two messages are watched, so an empty spy.seen means that neither a render nor a
    // recorded step was asked for.
    void SetUp() override {
        spy.Watch(docview_msg::kRenderAgain);
        spy.Watch(edit_msg::kRecordStep);
    }
    // Runs after tests that never called Build and after the one that already disconnected, so
    // Disconnect must accept an effect with no links left. It covers the ids of kLinks only; a
    // test that builds another table has to disconnect that one itself.
    void TearDown() override { kLinks.Disconnect(*effect); }
    // Calls the effect directly, without VoActionHandler, so most tests need no Build.
    bool Receive(int32_t id, VoActionData* data) { return effect->ReceiveAction(kDoub, id, data); }
    // With update true the payload is a final edit, with false a step of a drag. The temporary
    // pointer returned here lives until the end of the full expression, so passing Float(80).Get()
    // straight into a call is valid, but storing that raw pointer for later is not.
    static VoSmartPtr<VoActionData> Float(float v, bool update = true) {
        return VoSmartPtr<VoActionData>(new VoFloatActionData(v, update));
    }

    VoSmartPtr<FakeEffect> effect{new FakeEffect()};
    ActionSpy spy;
};

TEST_F(PanelLinks, BuildLinksEveryRowToTheEffectAndDisconnectRemovesThemAll) {
    kLinks.Build(*effect);
    // Null payloads are enough here, because the effect logs an id whether or not the row accepts
    // it.
    for (const VoPanelLink& row : kLinks.Rows())
        VoActionHandler::Get().SendAction(VoFilePair(row.type, row.id), nullptr);
    std::vector<int32_t> ids;
    for (const VoPanelLink& row : kLinks.Rows())
        ids.push_back(row.id);
    // Comparing whole vectors checks the order and that each row was linked exactly once; a row
    // linked twice would show up as an extra id.
    EXPECT_EQ(effect->received, ids);
    auto shown = VoActionHandler::Get().RequestData(kDistancePair);
    ASSERT_TRUE(dynamic_cast<VoFloatActionData*>(shown.Get()));
    // The fake sets no owner on the data it returns, so the owner must have been filled in on the
    // way to the requester.
    EXPECT_EQ(shown->GetOwner(), effect->LinkOwner());

    kLinks.Disconnect(*effect);
    effect->received.clear();
    for (const VoPanelLink& row : kLinks.Rows())
        VoActionHandler::Get().SendAction(VoFilePair(row.type, row.id), nullptr);
    EXPECT_TRUE(effect->received.empty());
    // With the link gone nobody answers the request, and the result is empty rather than a default
    // value.
    EXPECT_FALSE(VoActionHandler::Get().RequestData(kDistancePair));
}

TEST_F(PanelLinks, ValuesGoToThePanelAndTheSelectedShape) {
    // No shape: only the panel settings; the while-shapes row is not handled.
    EXPECT_TRUE(Receive(50, Float(80).Get()));
    EXPECT_EQ(effect->panel.Distance.Get(), 80.0f);
    EXPECT_FALSE(Receive(70, Float(90).Get()));
    EXPECT_EQ(effect->panel.Distance.Get(), 80.0f);
    EXPECT_FALSE(Receive(6006, VoSmartPtr<VoActionData>(new VoStringActionData("t")).Get()));

    // Selecting the second of two shapes shows that a value is mirrored to the selected shape
    // only: shapes[0] keeps its default of 150.
    effect->shapeCount = 2;
    effect->selected = 1;
    EXPECT_TRUE(Receive(70, Float(90).Get()));
    EXPECT_EQ(effect->panel.Distance.Get(), 90.0f);
    EXPECT_EQ(effect->shapes[1].Distance.Get(), 90.0f);
    EXPECT_EQ(effect->shapes[0].Distance.Get(), 150.0f);
    EXPECT_TRUE(Receive(6006, VoSmartPtr<VoActionData>(new VoStringActionData("tex")).Get()));
    EXPECT_EQ(effect->shapes[1].LastTexture.Get(), "tex");

    // A radio button stores its own id, mirrored.
    EXPECT_TRUE(Receive(252, nullptr));
    EXPECT_EQ(effect->panel.ColorMixType.Get(), 252u);
    EXPECT_EQ(effect->shapes[1].ColorMixType.Get(), 252u);
    EXPECT_TRUE(Receive(502, nullptr));
    EXPECT_EQ(effect->ComposeType.Get(), 502u);
    // The earlier refused tries of 70 and 6006 are absent, so LinkApplied is called only for
    // handled actions, in the order they came.
    EXPECT_EQ(effect->applied, (std::vector<int32_t>{50, 70, 6006, 252, 502}));
}

// Compare row 70, which with no shape stores nothing and returns false. Row 1 also returns false
// then, but the panel still keeps the 60, so a false result does not prove that nothing was
// written.
TEST_F(PanelLinks, CountedWhileShapesRowsAlwaysStoreButCountOnlyWithShapes) {
    // No shape: the panel settings take the value, but nothing is handled, rendered or recorded.
    EXPECT_FALSE(Receive(1, Float(60).Get()));
    EXPECT_EQ(effect->panel.Distance.Get(), 60.0f);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_TRUE(effect->applied.empty());

    effect->shapeCount = 1;
    EXPECT_TRUE(Receive(1, Float(61).Get()));
    EXPECT_EQ(effect->panel.Distance.Get(), 61.0f);
    EXPECT_EQ(effect->shapes[0].Distance.Get(), 61.0f);
    EXPECT_EQ(spy.Ids(docview_msg::kType), std::vector<int32_t>{docview_msg::kRenderAgain.id});
    EXPECT_EQ(effect->applied, std::vector<int32_t>{1});
}

TEST_F(PanelLinks, WrongKindsQueriesAndUnknownIds) {
    // Held in a named pointer because the cases below keep the raw pointer; a temporary would be
    // destroyed before the loop uses it.
    const VoSmartPtr<VoActionData> colour(new VoColorActionData());
    // Handled tells the caller whether the action is finished. A true result does not mean that a
    // value changed, as the two cases of 1233 show.
    struct Case {
        int32_t id;
        VoActionData* data;
        bool handled;
    } cases[] = {
        {50, colour.Get(), false},   // left to the lighting part
        {1233, colour.Get(), true},  // counts as handled, changes nothing
        {1233, nullptr, true},       // no payload: the same
        {500, nullptr, false},       // a query id applies nothing
        {9999, nullptr, false},      // not in the table
        {114, nullptr, false},       // registered only
        {5005, colour.Get(), true},  // a button that only counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(Receive(c.id, c.data), c.handled) << c.id;
    // Both members still hold their defaults, so a payload of the wrong kind was neither converted
    // nor stored, whichever result its row gave.
    EXPECT_EQ(effect->panel.Distance.Get(), 150.0f);
    EXPECT_EQ(effect->DarkenAmount.Get(), 50.0f);
    // For a kCustom row the table passes on the host's result unchanged, so the same id gives
    // false and then true.
    effect->customAnswer = false;
    EXPECT_FALSE(Receive(4002, nullptr));
    effect->customAnswer = true;
    EXPECT_TRUE(Receive(4002, nullptr));
}

TEST_F(PanelLinks, FinalEditsAskForARenderWhileDraggingOnlyStores) {
    // The value is stored at once during a drag, but no message goes out until the final edit.
    // Otherwise each step would cost a render and an entry in the recorded steps.
    EXPECT_TRUE(Receive(1233, Float(20, false).Get()));
    EXPECT_EQ(effect->DarkenAmount.Get(), 20.0f);
    EXPECT_TRUE(spy.seen.empty());

    EXPECT_TRUE(Receive(1233, Float(30, true).Get()));
    EXPECT_EQ(spy.Ids(docview_msg::kType), std::vector<int32_t>{docview_msg::kRenderAgain.id});
    EXPECT_EQ(spy.Ids(edit_msg::kType), std::vector<int32_t>{edit_msg::kRecordStep.id});
    // The message names the effect's link owner as its sender, the same owner that answers carry.
    EXPECT_EQ(spy.seen[0].sender, effect->LinkOwner());

    spy.seen.clear();
    // Without a payload there is no update flag to read, and the press counts as a final edit: one
    // render message and one recorded step, two in all.
    EXPECT_TRUE(Receive(501, nullptr));  // a button without payload
    EXPECT_EQ(spy.seen.size(), 2u);
    spy.seen.clear();
    EXPECT_TRUE(Receive(5005, nullptr));  // handled, no render
    EXPECT_FALSE(Receive(500, nullptr));  // not handled
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(PanelLinks, Answers) {
    effect->panel.Distance.Set(42.5f);
    // No row has the id 505. The answer below still gives it, so a choice is built from the stored
    // value without looking for a matching row.
    effect->ComposeType.Set(505);
    auto distance = kLinks.Answer(*effect, *effect, 50);
    auto* asFloat = dynamic_cast<VoFloatActionData*>(distance.Get());
    ASSERT_TRUE(asFloat);
    EXPECT_EQ(asFloat->GetValue(), 42.5f);
    // An answer is marked as a final value, not as a step of a drag.
    EXPECT_TRUE(asFloat->GetUpdate());

    auto choice = kLinks.Answer(*effect, *effect, 500);
    auto* asChoice = dynamic_cast<VoActionIDActionData*>(choice.Get());
    ASSERT_TRUE(asChoice);
    VoID type = 0;
    int32_t id = 0;
    asChoice->Get(type, id);
    EXPECT_EQ(type, kDoub);
    EXPECT_EQ(id, 505);
    // ColorMixType was never set in this test, so the default 253 is what comes back.
    auto mix = kLinks.Answer(*effect, *effect, 250);
    ASSERT_TRUE(dynamic_cast<VoActionIDActionData*>(mix.Get()));
    static_cast<VoActionIDActionData*>(mix.Get())->Get(type, id);
    EXPECT_EQ(id, 253);

    auto custom = kLinks.Answer(*effect, *effect, 4002);
    ASSERT_TRUE(dynamic_cast<VoInt32ActionData*>(custom.Get()));
    // Two ways to get an empty answer: a row of kind kNone, whose button only receives, and an id
    // that is not in the table.
    EXPECT_FALSE(kLinks.Answer(*effect, *effect, 501));
    EXPECT_FALSE(kLinks.Answer(*effect, *effect, 9999));
}

// The panel's percentage p is kept as the fraction p x 0.01 in the panel settings and the selected shape,
// and shown as 100 x the fraction.
TEST_F(PanelLinks, APercentRowKeepsTheFractionAndShowsThePercentage) {
    effect->shapeCount = 2;
    effect->selected = 1;
    // The case of 150 percent gives 1.5: the conversion does not clamp to the range 0 to 1. The
    // comparisons allow for rounding, since multiplying by 0.01 is not exact in a float.
    const struct {
        float percent;
        float fraction;
    } cases[] = {{40.0f, 0.4f}, {0.0f, 0.0f}, {100.0f, 1.0f}, {12.5f, 0.125f}, {150.0f, 1.5f}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Receive(311, Float(c.percent).Get())) << c.percent;
        EXPECT_FLOAT_EQ(effect->panel.Opacity.Get(), c.fraction) << c.percent;
        EXPECT_FLOAT_EQ(effect->shapes[1].Opacity.Get(), c.fraction) << c.percent;
    }
    // The unselected shape is untouched, so its default can be compared exactly.
    EXPECT_EQ(effect->shapes[0].Opacity.Get(), 0.6f);

    // Only the panel is changed here. The selected shape still holds 1.5 from the last case and
    // would show 150, so the 25 below proves that the answer is read from the panel settings.
    effect->panel.Opacity.Set(0.25f);
    auto shown = kLinks.Answer(*effect, *effect, 311);
    auto* asFloat = dynamic_cast<VoFloatActionData*>(shown.Get());
    ASSERT_TRUE(asFloat);
    EXPECT_EQ(asFloat->GetValue(), 25.0f);
    EXPECT_TRUE(asFloat->GetUpdate());

    // Another kind of payload counts as handled and changes nothing; a drag stores without a render.
    spy.seen.clear();
    EXPECT_TRUE(Receive(311, VoSmartPtr<VoActionData>(new VoColorActionData()).Get()));
    EXPECT_EQ(effect->panel.Opacity.Get(), 0.25f);
    // Handled is enough to trigger the render: the message goes out although the opacity did not
    // change.
    EXPECT_EQ(spy.Ids(docview_msg::kType), std::vector<int32_t>{docview_msg::kRenderAgain.id});
    spy.seen.clear();
    EXPECT_TRUE(Receive(311, Float(50.0f, false).Get()));
    EXPECT_FLOAT_EQ(effect->panel.Opacity.Get(), 0.5f);
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(PanelLinks, APlaceKeepingGroupStoresThePlaceAndShowsItsButton) {
    effect->shapeCount = 1;
    // The place is the id less the group's first id: 15 - 13 = 2. Storing the raw 15 would point
    // past the five places of the group.
    EXPECT_TRUE(Receive(15, nullptr));
    EXPECT_EQ(effect->panel.Shape.Get(), 2u);  // 15 is the third button from 13
    EXPECT_EQ(effect->shapes[0].Shape.Get(), 2u);

    // The reverse adds the first id again: 13 + 4 = 17. The shape still holds place 2, which would
    // show button 15, so this too is answered from the panel.
    effect->panel.Shape.Set(4);
    auto shown = kLinks.Answer(*effect, *effect, 12);
    auto* choice = dynamic_cast<VoActionIDActionData*>(shown.Get());
    ASSERT_TRUE(choice);
    VoID type = 0;
    int32_t id = 0;
    choice->Get(type, id);
    EXPECT_EQ(type, kDoub);
    EXPECT_EQ(id, 17);
}

TEST_F(PanelLinks, AnAlwaysRenderingRowRendersADragStepToo) {
    // The payload's number is ignored by a kAny row, which stores its own id, 1118. Only the false
    // update flag matters, and a kAlways row renders and records despite it.
    EXPECT_TRUE(Receive(1118, Float(0, false).Get()));
    EXPECT_EQ(effect->MaskArea.Get(), 1118u);
    EXPECT_EQ(spy.Ids(docview_msg::kType), std::vector<int32_t>{docview_msg::kRenderAgain.id});
    EXPECT_EQ(spy.Ids(edit_msg::kType), std::vector<int32_t>{edit_msg::kRecordStep.id});
    // The same step on a row that renders final edits only stores.
    spy.seen.clear();
    EXPECT_TRUE(Receive(502, Float(0, false).Get()));
    EXPECT_EQ(effect->ComposeType.Get(), 502u);
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(PanelLinks, ATruncatedRowKeepsTheWholePartAndShowsItAsAFloat) {
    // The fraction is dropped toward zero, so -7.6 becomes -7, not -8. A value beyond the integer
    // range is held at its limit: 3.0e9 becomes 2147483647, where a plain cast from float to int
    // would be undefined in C++.
    const struct {
        float slider;
        int32_t kept;
    } cases[] = {{12.9f, 12}, {-7.6f, -7}, {0.4f, 0}, {-100.0f, -100}, {3.0e9f, 2147483647}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Receive(10, Float(c.slider).Get())) << c.slider;
        EXPECT_EQ(effect->Bright.Get(), c.kept) << c.slider;
    }
    effect->Bright.Set(35);
    auto shown = kLinks.Answer(*effect, *effect, 10);
    auto* asFloat = dynamic_cast<VoFloatActionData*>(shown.Get());
    ASSERT_TRUE(asFloat);
    EXPECT_EQ(asFloat->GetValue(), 35.0f);
    EXPECT_TRUE(asFloat->GetUpdate());
    // Another kind of payload is left to the lighting part.
    EXPECT_FALSE(Receive(10, VoSmartPtr<VoActionData>(new VoInt32ActionData(9)).Get()));
    EXPECT_EQ(effect->Bright.Get(), 35);
}

TEST_F(PanelLinks, ADirectionRowKeepsThePolarAndShowsIt) {
    // Both values differ from the default of 0.25 and 0.5, so the comparison cannot pass unless
    // the payload was really stored.
    EXPECT_TRUE(Receive(7700, VoSmartPtr<VoActionData>(new VoActionDataPolar(VoPolar(-0.5f, 0.75f))).Get()));
    EXPECT_EQ(effect->LightDir.Get(), VoPolar(-0.5f, 0.75f));
    auto shown = kLinks.Answer(*effect, *effect, 7700);
    auto* polar = dynamic_cast<VoActionDataPolar*>(shown.Get());
    ASSERT_TRUE(polar);
    VoPolar p;
    polar->GetPolar(p);
    EXPECT_EQ(p, VoPolar(-0.5f, 0.75f));
    EXPECT_TRUE(polar->GetUpdate());
    // A number is another kind: not handled, nothing changes.
    EXPECT_FALSE(Receive(7700, Float(1).Get()));
    EXPECT_EQ(effect->LightDir.Get(), VoPolar(-0.5f, 0.75f));
}

TEST_F(PanelLinks, ANegatedRowStoresAndShowsTheOppositeOfTheBox) {
    // Builds the state of the check box as a final edit.
    auto box = [](bool on) { return VoSmartPtr<VoActionData>(new VoBoolActionData(on, true)); };
    EXPECT_TRUE(Receive(7720, box(false).Get()));  // "show" unchecked: hidden
    EXPECT_TRUE(effect->HideShadows.Get());
    auto shown = kLinks.Answer(*effect, *effect, 7720);
    auto* flag = dynamic_cast<VoBoolActionData*>(shown.Get());
    ASSERT_TRUE(flag);
    // The stored true is negated again on the way out, so the panel gets back the false it sent.
    EXPECT_FALSE(flag->GetBool());
    EXPECT_TRUE(Receive(7720, box(true).Get()));
    EXPECT_FALSE(effect->HideShadows.Get());
    // A float is refused before any negation, so the stored flag does not flip.
    EXPECT_FALSE(Receive(7720, Float(1).Get()));
    EXPECT_FALSE(effect->HideShadows.Get());
}

// A drag step marks the effect changed without asking for a render; the final step asks, as kYes does.
TEST_F(PanelLinks, AMarkingRowMarksEveryStepAndRendersTheFinalOne) {
    auto polar = [](bool final) {
        return VoSmartPtr<VoActionData>(new VoActionDataPolar(VoPolar(0.1f, 0.2f), final));
    };
    // Dirty marks and messages are counted apart: the drag step raises wholeDirties to 1 with no
    // message, the final step raises it to 2 and sends both messages.
    EXPECT_TRUE(Receive(7700, polar(false).Get()));
    EXPECT_EQ(effect->wholeDirties, 1);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_TRUE(Receive(7700, polar(true).Get()));
    EXPECT_EQ(effect->wholeDirties, 2);
    EXPECT_EQ(spy.Ids(docview_msg::kType), std::vector<int32_t>{docview_msg::kRenderAgain.id});
    EXPECT_EQ(spy.Ids(edit_msg::kType), std::vector<int32_t>{edit_msg::kRecordStep.id});
    // Not handled: not marked either.
    EXPECT_FALSE(Receive(7700, Float(1, false).Get()));
    EXPECT_EQ(effect->wholeDirties, 2);
    // A kYes row's drag step marks nothing.
    EXPECT_TRUE(Receive(1233, Float(20, false).Get()));
    EXPECT_EQ(effect->wholeDirties, 2);
}

// A kind over another's panel: its row of id 1233 counts the action only, where the base's stores it;
// its row 9001 is new. The rows run in the base's order, the new one after them.
TEST_F(PanelLinks, ATableOverAnotherReplacesTheRowsOfItsIdsInPlaceAndAddsTheRest) {
    // The new row is listed first on purpose. The expected order still has 9001 last, because a
    // replacing row takes the base row's position and new rows follow all the base's rows.
    static constexpr VoPanelLink kOver[] = {
        {kFocu, 9001, VoLinkPayload::kAny, nullptr, VoLinkMirror::kEffect, VoLinkRender::kNo,
         VoLinkAnswer::kNone},
        {kDoub, 1233, VoLinkPayload::kAny, nullptr, VoLinkMirror::kEffect, VoLinkRender::kNo,
         VoLinkAnswer::kNone},
    };
    const VoPanelLinkTable over(kOver, kLinks);
    std::vector<std::pair<VoID, int32_t>> order;
    over.ForEachRow([&](const VoPanelLink& row) { order.emplace_back(row.type, row.id); });
    std::vector<std::pair<VoID, int32_t>> expected;
    for (const VoPanelLink& row : kLinks.Rows())
        expected.emplace_back(row.type, row.id);
    expected.emplace_back(kFocu, 9001);
    EXPECT_EQ(order, expected);
    ASSERT_TRUE(over.Find(1233));
    // The replacement is visible only through the upper table; kLinks still gives its own row for
    // 1233, so other effects using the base are unaffected.
    EXPECT_EQ(over.Find(1233)->payload, VoLinkPayload::kAny);
    EXPECT_EQ(kLinks.Find(1233)->payload, VoLinkPayload::kFloat);
    // An id the upper table does not list resolves to the base's own row.
    EXPECT_EQ(over.Find(50), kLinks.Find(50));

    EXPECT_TRUE(over.Receive(*effect, *effect, 1233, Float(20).Get()));
    EXPECT_EQ(effect->DarkenAmount.Get(), 50.0f);  // counted, not stored
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_TRUE(over.Receive(*effect, *effect, 50, Float(80).Get()));  // the base's row
    EXPECT_EQ(effect->panel.Distance.Get(), 80.0f);

    // The calls above went to the table directly and bypassed the effect's log, so received is
    // still empty and must hold exactly one id after the next send.
    over.Build(*effect);
    VoActionHandler::Get().SendAction(VoFilePair(kOver[0].type, kOver[0].id), nullptr);
    EXPECT_EQ(effect->received, std::vector<int32_t>{9001});
    // TearDown disconnects kLinks, which has no row 9001, so this table has to remove its own
    // links here.
    over.Disconnect(*effect);
    effect->received.clear();
    VoActionHandler::Get().SendAction(VoFilePair(kOver[0].type, kOver[0].id), nullptr);
    // Also sends an id that comes from the base, to show that Disconnect removes the inherited
    // links along with the added ones.
    VoActionHandler::Get().SendAction(kDistancePair, nullptr);
    EXPECT_TRUE(effect->received.empty());
}

TEST(PanelLinkMembers, PayloadsMatchMembersByKind) {
    Record r;
    // These extra members name r as their owner. Declared after it, they are destroyed before it.
    VoMemberTemplate<bool> flag(&r, "Flag", false);
    VoStreamingRgba64 colour(&r, "Colour", PxRgba64(1, 2, 3, 4));
    VoInt32Member count(&r, "Count", 3);

    EXPECT_TRUE(SetMemberFromPayload(&r.Distance, VoSmartPtr<VoActionData>(new VoFloatActionData(7)).Get()));
    EXPECT_EQ(r.Distance.Get(), 7.0f);
    EXPECT_TRUE(SetMemberFromPayload(&flag, VoSmartPtr<VoActionData>(new VoBoolActionData(true)).Get()));
    EXPECT_TRUE(flag.Get());
    const PxRgba64 red(65535, 0, 0, 65535);
    EXPECT_TRUE(SetMemberFromPayload(&colour, VoSmartPtr<VoActionData>(new VoColorActionData(red)).Get()));
    EXPECT_EQ(colour.Get(), red);
    EXPECT_TRUE(SetMemberFromPayload(&count, VoSmartPtr<VoActionData>(new VoInt32ActionData(-9)).Get()));
    EXPECT_EQ(count.Get(), -9);
    // An integer payload fits an id member as well as a signed integer member, which the case
    // above covers with -9.
    EXPECT_TRUE(
        SetMemberFromPayload(&r.ColorMixType, VoSmartPtr<VoActionData>(new VoInt32ActionData(251)).Get()));
    EXPECT_EQ(r.ColorMixType.Get(), 251u);
    // Kinds that differ change nothing.
    EXPECT_FALSE(SetMemberFromPayload(&r.Distance, VoSmartPtr<VoActionData>(new VoInt32ActionData(1)).Get()));
    EXPECT_FALSE(SetMemberFromPayload(&flag, VoSmartPtr<VoActionData>(new VoFloatActionData(0)).Get()));
    EXPECT_FALSE(SetMemberFromPayload(nullptr, VoSmartPtr<VoActionData>(new VoFloatActionData(0)).Get()));
    EXPECT_FALSE(SetMemberFromPayload(&r.Distance, nullptr));
    // A fraction takes a percentage only into a float member.
    EXPECT_TRUE(
        SetFractionFromPercent(&r.Opacity, VoSmartPtr<VoActionData>(new VoFloatActionData(80)).Get()));
    EXPECT_FLOAT_EQ(r.Opacity.Get(), 0.8f);
    EXPECT_FALSE(SetFractionFromPercent(&flag, VoSmartPtr<VoActionData>(new VoFloatActionData(80)).Get()));
    EXPECT_FALSE(
        SetFractionFromPercent(&r.Opacity, VoSmartPtr<VoActionData>(new VoInt32ActionData(9)).Get()));
    EXPECT_FALSE(SetFractionFromPercent(&r.Opacity, nullptr));
    // The 7 stored at the start has survived all the refused calls.
    EXPECT_EQ(r.Distance.Get(), 7.0f);

    auto shown = PayloadOfMember(&colour);
    ASSERT_TRUE(dynamic_cast<VoColorActionData*>(shown.Get()));
    // The unchecked cast is valid because the assertion before it has established the type, and
    // ASSERT_TRUE leaves the test if that fails.
    EXPECT_EQ(static_cast<VoColorActionData*>(shown.Get())->GetColor(), red);
    // LastTexture is still an empty string here, and it gives a payload all the same. Only a null
    // member gives none.
    auto text = PayloadOfMember(&r.LastTexture);
    ASSERT_TRUE(dynamic_cast<VoStringActionData*>(text.Get()));
    EXPECT_FALSE(PayloadOfMember(nullptr));
}

}  // namespace
