// An effect that matches a pair itself takes its payload typed: the right kind reaches fn, and a payload
// of another kind, or none, is dropped and reported once per place with the pair and both kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/actions/VoActionData.h"
#include "effects/shared/TakePayload.h"

namespace take_payload_test {

constexpr VoFloatParameter kStrength{FourCC("TKPY"), 7, "Strength", 1.0f};
constexpr VoColourParameter kTint{FourCC("TKPY"), 8, "Tint", {0, 0, 0, 65535}};
constexpr VoAlphaParameter kTintAlpha{FourCC("TKPY"), 9, "Tint"};
constexpr VoTypedMessage<VoInt32ActionData> kPicked{FourCC("TKPY"), 10};

// What a place took, and what it wrote to the debug log (after the place's own name).
struct Seen {
    bool taken = false;
    std::string value;
    std::string log;
};

// The report without the place's name, which is its lambda's as the compiler names it.
std::string AfterPlace(const std::string& log) {
    const size_t at = log.find(": ('");
    return at == std::string::npos ? log : log.substr(at + 2);
}

// One place taking the strength: each call goes through the same lambda.
Seen TakeStrength(VoActionData* data) {
    Seen seen;
    testing::internal::CaptureStderr();
    seen.taken =
        TakeLink(kStrength, data, [&](VoFloatActionData& v) { seen.value = std::to_string(v.GetValue()); });
    seen.log = AfterPlace(testing::internal::GetCapturedStderr());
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
        TakePayload<VoStringActionData>(FourCC("TKPY"), 11, nullptr, [](VoStringActionData&) {});
    EXPECT_FALSE(taken);
    EXPECT_EQ(
        AfterPlace(testing::internal::GetCapturedStderr()),
        "('TKPY', 11) carried no payload where VoStringActionData is due; not passed on (reported once)\n");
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
            FourCC("TKPY"), 12, data,
            [&](VoInt32ActionData& n) { taken.push_back("int " + std::to_string(n.GetValue())); },
            [&](VoFloatActionData& f) { taken.push_back("float " + std::to_string(f.GetValue())); });
        log += AfterPlace(testing::internal::GetCapturedStderr());
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"int 7", "float 2.500000"}));
    EXPECT_EQ(log,
              "('TKPY', 12) carried VoBoolActionData where VoInt32ActionData or VoFloatActionData is due; "
              "not passed "
              "on (reported once)\n");
}

}  // namespace take_payload_test
