// A place that matches a pair itself takes its payload typed: the right kind reaches fn, and a payload
// of another kind, or none, is dropped and reported once per place with the pair and both kinds. Where
// no payload means something of its own, none is told apart from a wrong kind and not reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoRectActionData.h"
#include "core/actions/VoFilePair.h"
#include "support/PayloadReport.h"

namespace take_payload_test {

constexpr VoFloatParameter kStrength{FourCC("TKPY"), 7, "Strength", 1.0f};
constexpr VoColourParameter kTint{FourCC("TKPY"), 8, "Tint", {0, 0, 0, 65535}};
constexpr VoAlphaParameter kTintAlpha{FourCC("TKPY"), 9, "Tint"};
constexpr VoTypedMessage<VoInt32ActionData> kPicked{FourCC("TKPY"), 10};
// Pairs whose kind only the place taking them names: a caption's text, an amount as an integer or a
// float, a rectangle to redraw or none for everything.
constexpr VoFilePair kCaption(kStrength.type, 11);
constexpr VoFilePair kAmount(kStrength.type, 12);
constexpr VoFilePair kDamage(kStrength.type, 13);
// An opening told where by a count, a name, or neither.
constexpr VoFilePair kOpening(kStrength.type, 14);

// What a place took, and what it wrote to the debug log (after the place's own name).
struct Seen {
    bool taken = false;
    std::string value;
    std::string log;
};


// One place taking the strength: each call goes through the same lambda.
Seen TakeStrength(VoActionData* data) {
    Seen seen;
    testing::internal::CaptureStderr();
    seen.taken =
        TakeLink(kStrength, data, [&](VoFloatActionData& v) { seen.value = std::to_string(v.GetValue()); });
    seen.log = PayloadReport(testing::internal::GetCapturedStderr());
    return seen;
}

TEST(TakePayload, ARightKindIsTakenAndAWrongOneIsReportedOnceAtEachPlace) {
    VoFloatActionData quarter(0.25f);
    VoBoolActionData yes(true);
    VoFloatActionData half(0.5f);
    struct Step {
        VoActionData* data;
        bool taken;
        const char* value;
        const char* log;
    };
    const std::vector<Step> steps = {
        {&quarter, true, "0.250000", ""},
        {&yes, false, "",
         "('TKPY', 7) carried VoBoolActionData where VoFloatActionData is due; not passed on (reported "
         "once)\n"},
        {&yes, false, "", ""},
        {nullptr, false, "", ""},
        {&half, true, "0.500000", ""},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Seen seen = TakeStrength(steps[i].data);
        EXPECT_EQ(seen.taken, steps[i].taken) << "step " << i;
        EXPECT_EQ(seen.value, steps[i].value) << "step " << i;
        EXPECT_EQ(seen.log, steps[i].log) << "step " << i;
    }
}

TEST(TakePayload, NoPayloadIsReportedAsNone) {
    testing::internal::CaptureStderr();
    const bool taken =
        TakePayload<VoStringActionData>(kCaption.type, kCaption.id, nullptr, [](VoStringActionData&) {});
    EXPECT_FALSE(taken);
    EXPECT_EQ(
        PayloadReport(testing::internal::GetCapturedStderr()),
        "('TKPY', 11) carried no payload where VoStringActionData is due; not passed on (reported once)\n");
}

// A type whose bytes are not all letters is written in hex: a type of 0 printed as its bytes would end
// the report at the first one.
TEST(TakePayload, ATypeThatIsNoLettersIsReportedInHex) {
    struct Case {
        VoID type;
        const char* report;
    };
    const Case cases[] = {
        {0,
         "(0x00000000, 5) carried no payload where VoStringActionData is due; not passed on (reported "
         "once)\n"},
        {0x4B650A72,
         "(0x4B650A72, 5) carried no payload where VoStringActionData is due; not passed on (reported "
         "once)\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        vo_payload::ReportWrong("place", c.type, 5, nullptr, {&typeid(VoStringActionData)});
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("place: ") + c.report) << c.type;
    }
}

TEST(TakePayload, WhatFnAnswersIsTheAnswer) {
    VoFloatActionData value(3.0f);
    testing::internal::CaptureStderr();
    const bool refused = TakeLink(kStrength, &value, [](VoFloatActionData&) { return false; });
    const bool accepted = TakeLink(kStrength, &value, [](VoFloatActionData&) { return true; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(refused);
    EXPECT_TRUE(accepted);
}

// The kind is the parameter's: a colour chip sends a colour, its alpha slider a float, a typed message
// its own kind. Each row offers the payload of the kind due and one of another kind.
TEST(TakePayload, TheParameterNamesTheKind) {
    VoColorActionData red(PxRgba64(65535, 0, 0, 65535));
    VoFloatActionData forty(40.0f);
    VoInt32ActionData three(3);
    std::vector<std::string> taken;
    testing::internal::CaptureStderr();
    for (VoActionData* data : std::vector<VoActionData*>{&red, &forty, &three}) {
        TakeLink(kTint, data, [&](VoColorActionData& c) {
            taken.push_back("tint red " + std::to_string(c.GetColor().r));
        });
        TakeLink(kTintAlpha, data,
                 [&](VoFloatActionData& f) { taken.push_back("alpha " + std::to_string(f.GetValue())); });
        TakeLink(kPicked, data,
                 [&](VoInt32ActionData& n) { taken.push_back("picked " + std::to_string(n.GetValue())); });
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(taken, (std::vector<std::string>{"tint red 65535", "alpha 40.000000", "picked 3"}));
}

TEST(TakePayload, EitherOfTwoKindsGoesToItsOwnFn) {
    VoInt32ActionData seven(7);
    VoFloatActionData twoAndAHalf(2.5f);
    VoBoolActionData no(false);
    std::vector<std::string> taken;
    std::string log;
    for (VoActionData* data : std::vector<VoActionData*>{&seven, &twoAndAHalf, &no, nullptr}) {
        testing::internal::CaptureStderr();
        TakeEither<VoInt32ActionData, VoFloatActionData>(
            kAmount.type, kAmount.id, data,
            [&](VoInt32ActionData& n) { taken.push_back("int " + std::to_string(n.GetValue())); },
            [&](VoFloatActionData& f) { taken.push_back("float " + std::to_string(f.GetValue())); });
        log += PayloadReport(testing::internal::GetCapturedStderr());
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"int 7", "float 2.500000"}));
    EXPECT_EQ(log,
              "('TKPY', 12) carried VoBoolActionData where VoInt32ActionData or VoFloatActionData is due; "
              "not passed "
              "on (reported once)\n");
}

// One place redrawing a rectangle, or everything when none is given: what it redrew ("wrong" for a
// payload it refused), then what it reported.
std::string TakeRedraw(VoActionData* data) {
    std::string area = "wrong";
    testing::internal::CaptureStderr();
    const VoTaken taken = TakeOptional<VoRectActionData>(kDamage.type, kDamage.id, data, [&](VoRectActionData& r) {
        const VoRect& a = r.GetRect();
        area = std::to_string(a.left) + "," + std::to_string(a.top) + " to " + std::to_string(a.right) + "," +
               std::to_string(a.bottom);
    });
    if (taken == VoTaken::kAbsent) area = "all";
    return area + PayloadReport(testing::internal::GetCapturedStderr());
}

TEST(TakePayload, AnOptionalPayloadLeftOutIsAbsentAndNeverReported) {
    VoRectActionData corner(VoRect(2, 3, 40, 50));
    VoRectActionData dot(VoRect(-1, -1, -1, -1));
    VoBoolActionData yes(true);
    std::vector<std::string> seen;
    // Left out after a wrong kind (the fifth) is still the meaning of none, still quiet.
    for (VoActionData* data : std::vector<VoActionData*>{nullptr, &corner, &yes, &yes, nullptr, &dot})
        seen.push_back(TakeRedraw(data));
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "all",
                  "2,3 to 40,50",
                  "wrong('TKPY', 13) carried VoBoolActionData where VoRectActionData is due; not passed "
                  "on (reported once)\n",
                  "wrong",
                  "all",
                  "-1,-1 to -1,-1",
              }));
}

// A typed message names the optional kind: a progress start with a count, or without one.
TEST(TakePayload, AnOptionalPayloadOfATypedMessageIsOfItsKind) {
    VoInt32ActionData twelve(12);
    VoFloatActionData half(0.5f);
    std::vector<std::string> seen;
    testing::internal::CaptureStderr();
    for (VoActionData* data : std::vector<VoActionData*>{nullptr, &twelve, &half}) {
        const VoTaken taken = TakeOptional(kPicked, data, [&](VoInt32ActionData& n) {
            seen.push_back("count " + std::to_string(n.GetValue()));
        });
        if (taken == VoTaken::kAbsent) seen.push_back("no count");
        if (taken == VoTaken::kWrong) seen.push_back("wrong");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"no count", "count 12", "wrong"}));
    EXPECT_EQ(
        PayloadReport(testing::internal::GetCapturedStderr()),
        "('TKPY', 10) carried VoFloatActionData where VoInt32ActionData is due; not passed on (reported "
        "once)\n");
}

// Opening with a count, a name, or neither (the last place); a flag is none of them.
TEST(TakePayload, AnOptionalPayloadOfSeveralKindsGoesToItsKindsFn) {
    VoInt32ActionData seven(7);
    VoStringActionData fog("fog");
    VoBoolActionData no(false);
    std::vector<std::string> seen;
    testing::internal::CaptureStderr();
    for (VoActionData* data : std::vector<VoActionData*>{&seven, nullptr, &fog, &no, &no}) {
        const VoTaken taken = TakeOptionalOf<VoInt32ActionData, VoStringActionData>(
            kOpening.type, kOpening.id, data,
            [&](VoInt32ActionData& n) { seen.push_back("count " + std::to_string(n.GetValue())); },
            [&](VoStringActionData& t) { seen.push_back("name " + std::string(t.GetString())); });
        if (taken == VoTaken::kAbsent) seen.push_back("last place");
        if (taken == VoTaken::kWrong) seen.push_back("wrong");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"count 7", "last place", "name fog", "wrong", "wrong"}));
    EXPECT_EQ(PayloadReport(testing::internal::GetCapturedStderr()),
              "('TKPY', 14) carried VoBoolActionData where VoInt32ActionData or VoStringActionData is due; "
              "not passed on (reported once)\n");
}

}  // namespace take_payload_test
