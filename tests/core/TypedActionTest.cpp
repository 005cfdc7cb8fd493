// A typed receiver gets its payload typed and makes no cast of its own: a payload of another kind, or
// none, is not passed on and is reported once per receiver, by name, pair and both kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoTypedAction.h"
#include "core/messages/CoreMessages.h"

namespace {

// Small receivers record what reaches their Take overloads, and the tests drive them either
// through a VoActionHandler or by calling Execute directly with the probe's type and id. Reports
// go to stderr, so a send whose report matters runs inside a capture, and the captured text is
// compared with the expected message. The recorded lists grow over a test and a receiver remembers
// that it has reported, so the rows of the tables depend on their order. The last two tests check
// the same rules for VoTakeIf, called from a plain function, and for a lambda registered with
// Receive.
constexpr VoMessage kProbe{FourCC("PROB"), 7};
// A second pair of the probe's type, sent from inside the first one's receipt.
constexpr VoMessage kNestedProbe{kProbe.type, 8};

class FloatTaker : public VoTypedAction<VoFloatActionData, VoAction> {
public:
    VO_CLASS_NAME("FloatTaker")
    std::vector<float> taken;
    // Compared by address only. It starts null, so finding the sender's address here proves that
    // Take was given it.
    void* lastSender = nullptr;

protected:
    void Take(void* sender, VoFloatActionData& payload) override {
        lastSender = sender;
        taken.push_back(payload.GetValue());
    }
};

class FlagTaker : public VoTypedAction<VoBoolActionData, VoAction> {
public:
    VO_CLASS_NAME("FlagTaker")
    std::vector<bool> taken;

protected:
    // Reads through GetBool of the due kind, so a payload of a derived kind needs no overload of
    // its own.
    void Take(void*, VoBoolActionData& payload) override { taken.push_back(payload.GetBool()); }
};

// Takes an integer or a float: each kind its own Take.
class NumberTaker : public VoTypedAction<VoKinds<VoInt32ActionData, VoFloatActionData>, VoAction> {
public:
    VO_CLASS_NAME("NumberTaker")
    std::vector<std::string> taken;

protected:
    // The payload's kind picks the overload, and the prefix in the recorded text shows which one
    // ran. std::to_string writes six decimals, so 2.5f is recorded as "float 2.500000".
    void Take(void*, VoInt32ActionData& payload) override {
        taken.push_back("int " + std::to_string(payload.GetValue()));
    }
    void Take(void*, VoFloatActionData& payload) override {
        taken.push_back("float " + std::to_string(payload.GetValue()));
    }
};

// Registered on two pairs: tells them apart by Pair(), and on the first sends the second to itself.
class PairTaker : public VoTypedAction<VoFloatActionData, VoAction> {
public:
    VO_CLASS_NAME("PairTaker")
    VoActionHandler* handler = nullptr;
    // Holds a line before and after each receipt, so the nesting can be read from the order of the
    // entries.
    std::vector<std::string> seen;

protected:
    void Take(void*, VoFloatActionData& payload) override {
        seen.push_back(std::to_string(Pair().id) + " begins");
        // Only id 7 sends on. The receipt of id 8 skips this branch, which ends the recursion
        // after one level. The handler pointer must be set before id 7 arrives, since it is used
        // here without a test.
        if (Pair().id == 7) {
            // Can live on the stack because the nested send is finished before SendAction returns:
            // "8 ends" is recorded ahead of "7 ends".
            VoFloatActionData inner(payload.GetValue() * 2.0f);
            handler->SendAction(kNestedProbe, &inner);
        }
        // Pair() is read again after the nested send and must give 7 once more. If the inner
        // receipt left its own pair behind, the outer one would record "8 ends" here.
        seen.push_back(std::to_string(Pair().id) + " ends");
    }
};

// The whole captured text is compared with this, so the class name, the pair, both kinds and the
// closing newline must all match, and a second report would fail the comparison.
const char kBoolOnFloat[] =
    "FloatTaker: ('PROB', 7) carried VoBoolActionData where VoFloatActionData is due; not passed on "
    "(reported once)\n";

TEST(TypedAction, ARightPayloadIsTakenAndAWrongOneIsReportedOnceAndDropped) {
    VoActionHandler handler;
    int owner = 0;
    int sender = 0;
    VoSmartPtr<FloatTaker> taker(new FloatTaker);
    handler.AddRecipient(VoSmartPtr<VoAction>(taker), &owner, kProbe);

    // The rows run in order against one receiver: the second spends its only report, which is why
    // the third and fourth expect an empty log, and the last shows that a right payload is still
    // taken afterwards.
    const struct {
        VoActionData* payload;
        std::vector<float> taken;  // all taken so far
        std::string log;
    } sends[] = {
        {new VoFloatActionData(0.25f), {0.25f}, ""},
        {new VoBoolActionData(true), {0.25f}, kBoolOnFloat},
        // Reported once: the receiver's second wrong payload (or none) says nothing more.
        {new VoBoolActionData(false), {0.25f}, ""},
        {nullptr, {0.25f}, ""},
        {new VoFloatActionData(0.5f), {0.25f, 0.5f}, ""},
    };
    for (const auto& send : sends) {
        // Owns the row's payload for this pass, since the table holds bare pointers from new. The
        // row without a payload leaves it empty.
        VoSmartPtr<VoActionData> held(send.payload);
        // Each capture must be ended by GetCapturedStderr before the next begins, because
        // GoogleTest allows only one stderr capture at a time.
        testing::internal::CaptureStderr();
        handler.SendActionFrom(&sender, kProbe, send.payload);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), send.log);
        EXPECT_EQ(taker->taken, send.taken);
    }
    EXPECT_EQ(taker->lastSender, &sender);
}

TEST(TypedAction, NoPayloadIsReportedAndAKindDerivedFromTheDueOneIsTaken) {
    VoSmartPtr<FlagTaker> taker(new FlagTaker);
    testing::internal::CaptureStderr();
    taker->Execute(nullptr, kProbe.type, kProbe.id, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "FlagTaker: ('PROB', 7) carried no payload where VoBoolActionData is due; not passed on "
              "(reported once)\n");
    // The missing payload above has already used up the receiver's report, so the silence expected
    // here would not by itself show that the derived kind was accepted. The recorded value does.
    VoBoolValueActionData derived(true, 3);
    testing::internal::CaptureStderr();
    taker->Execute(nullptr, kProbe.type, kProbe.id, &derived);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(taker->taken, std::vector<bool>{true});
}

TEST(TypedAction, AReceiverOfTwoKindsTakesEachByItsOwnTakeAndReportsAThirdOnce) {
    VoSmartPtr<NumberTaker> taker(new NumberTaker);
    // The bool is the third kind: its report names both due kinds in the order VoKinds lists them.
    // The null row is then silent, and the last integer is still taken.
    const struct {
        VoActionData* payload;
        std::vector<std::string> taken;  // all taken so far
        std::string log;
    } sends[] = {
        {new VoInt32ActionData(7), {"int 7"}, ""},
        {new VoFloatActionData(2.5f), {"int 7", "float 2.500000"}, ""},
        {new VoBoolActionData(true),
         {"int 7", "float 2.500000"},
         "NumberTaker: ('PROB', 7) carried VoBoolActionData where VoInt32ActionData or VoFloatActionData is "
         "due; not passed on (reported once)\n"},
        {nullptr, {"int 7", "float 2.500000"}, ""},
        {new VoInt32ActionData(-3), {"int 7", "float 2.500000", "int -3"}, ""},
    };
    for (const auto& send : sends) {
        VoSmartPtr<VoActionData> held(send.payload);
        testing::internal::CaptureStderr();
        taker->Execute(nullptr, kProbe.type, kProbe.id, send.payload);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), send.log);
        EXPECT_EQ(taker->taken, send.taken);
    }
}

TEST(TypedAction, AReceiverOnSeveralPairsSeesThePairItTakesAndKeepsItAcrossANestedSend) {
    VoActionHandler handler;
    int owner = 0;
    VoSmartPtr<PairTaker> taker(new PairTaker);
    taker->handler = &handler;
    // One receiver is registered under both pairs with the same owner, so only Pair() tells its
    // receipts apart.
    handler.AddRecipient(VoSmartPtr<VoAction>(taker), &owner, kProbe);
    handler.AddRecipient(VoSmartPtr<VoAction>(taker), &owner, kNestedProbe);
    VoFloatActionData one(1.0f);
    handler.SendAction(kProbe, &one);
    EXPECT_EQ(taker->seen, (std::vector<std::string>{"7 begins", "8 begins", "8 ends", "7 ends"}));
}

// A view's way: answers the fraction message among others, typed by its row.
bool AnswerFraction(VoID type, int32_t id, VoActionData* data, std::vector<float>& taken) {
    // The result is true only if the pair matches and the payload is of the due kind, so false
    // stands for another message as well as for a payload that was refused.
    return VoTakeIf(progress_msg::kFraction, type, id, data,
                    [&](VoFloatActionData& fraction) { taken.push_back(fraction.GetValue()); });
}

TEST(TypedAction, APlaceThatAnswersSeveralMessagesTakesEachAsItsRowSays) {
    std::vector<float> taken;
    VoFloatActionData quarter(0.25f);
    VoBoolActionData flag(true);
    const VoMessage fraction = progress_msg::kFraction;
    const VoMessage end = progress_msg::kEnd;
    // Since false has two meanings, reports tells them apart: another message is passed over
    // silently, a wrong kind is reported. The last row is silent although no receiver object
    // exists, so the memory of the report outlives a single call.
    const struct {
        VoMessage message;
        VoActionData* payload;
        bool answered;
        bool reports;
    } cases[] = {
        {fraction, &quarter, true, false},
        {end, &quarter, false, false},  // another message: not this place's
        {fraction, &flag, false, true},
        {fraction, nullptr, false, false},  // reported once already
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(AnswerFraction(c.message.type, c.message.id, c.payload, taken), c.answered);
        const std::string log = testing::internal::GetCapturedStderr();
        if (c.reports) {
            // The report names the function that called VoTakeIf. Only parts of the text are
            // searched for, which leaves open how the name is written around "AnswerFraction".
            EXPECT_NE(log.find("AnswerFraction"), std::string::npos) << log;
            EXPECT_NE(log.find(": ('cPro', 2) carried VoBoolActionData where VoFloatActionData is due; not "
                               "passed on (reported once)\n"),
                      std::string::npos)
                << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
    EXPECT_EQ(taken, std::vector<float>{0.25f});
}

TEST(TypedAction, AReceiverByNameReportsAWrongPayloadOnceToo) {
    VoActionHandler handler;
    int owner = 0;
    std::vector<float> fractions;
    handler.Receive(&owner, progress_msg::kFraction,
                    [&](void*, VoFloatActionData& d) { fractions.push_back(d.GetValue()); });
    VoBoolActionData flag(true);
    // One capture spans both sends, so the comparison with a single message proves that the second
    // send added nothing.
    testing::internal::CaptureStderr();
    handler.SendAction(progress_msg::kFraction, &flag);
    handler.SendAction(progress_msg::kFraction, &flag);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "VoReceiveAction: ('cPro', 2) carried VoBoolActionData where VoFloatActionData is due; not "
              "passed on (reported once)\n");
    EXPECT_TRUE(fractions.empty());
}

}  // namespace
