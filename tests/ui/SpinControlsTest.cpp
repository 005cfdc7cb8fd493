// Spin controls, their receivers and the spin controller: stepping and clamping, the float control's
// steps of "Accuracy", which receivers send and which do not, the controller's fresh ids, arrows held
// and clicked through injected input, and streaming.
#include <gtest/gtest.h>

#include "FieldTestSupport.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/fields/VoIdleControl.h"
#include "ui/controls/fields/VoSpinAction.h"
#include "ui/controls/fields/VoSpinControl.h"

using namespace ui_test;

namespace {

// The spin control's pair in the tests' file, which a model answers, and its increment id's pair.
constexpr VoMessage kSpinPair{FourCC("SPNA"), 1};
// Matches ActionType(SPNA) with IncID(2) in the window text of the attachment test, so a send on
// it would reach that spin's increment receiver while the spin lives.
constexpr VoMessage kSpinIncrement{FourCC("SPNA"), 2};

// Has to equal the ActionType(SPNT) written in the interface text below, since Send and the spy
// address the spins by this type.
const VoID kSpin = FourCC("SPNT");

// Counts its redraws.
class CountingSpin : public VoSpinFloatControl {
public:
    // Counted before the base call, so a request to redraw is counted whatever the base class then
    // does with it.
    void Redraw() override {
        ++redraws;
        VoSpinFloatControl::Redraw();
    }
    int redraws = 0;
};

// Answers requests for its pair with a float.
struct FloatModel : VoAction {
    VO_CLASS_NAME("FloatModel")
    explicit FloatModel(float v) : value(v) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    // Makes a new payload for each request and hands it over in a smart pointer. Execute stays
    // empty because this model is asked for its value and has nothing to do when a message is
    // sent.
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
        return VoSmartPtr<VoActionData>(new VoFloatActionData(value));
    }
    float value;
};

// The controller sits at (10,10), so in window coordinates the decrement arrow covers x 10 to 30,
// the spin 30 to 90 and the increment arrow 90 to 110. The mouse tests rely on this: 15 hits DECR,
// 50 hits SPIN and 95 hits INCR. Moving a part here means changing those points.
const char* const kController =
    "VoIdleSpinController { PaneID(CTRL) Pos(10,10) Size(100,20) SubViews{ "
    "VoIdleControl { PaneID(DECR) Pos(0,0) Size(20,20) ActionType(SPNT) } "
    "VoSpinControl { PaneID(SPIN) Pos(20,0) Size(60,20) ActionType(SPNT) ActionID(5) Max(20) } "
    "VoIdleControl { PaneID(INCR) Pos(80,0) Size(20,20) ActionType(SPNT) Idle(5) } } }";

class SpinControlsTest : public FieldFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first; the watched pair is the one Spin() and kController
        // give their spin as its own.
        FieldFixture::SetUp();
        spy.Watch(kSpin, 5);
    }
    template <class T = VoSpinControl>
    VoSmartPtr<T> Spin(const std::string& members) {
        return ReadObject<T>("{ ActionType(SPNT) ActionID(5) " + members + " }");
    }
    // The sender decides how a receiver acts: null is a bare command, a foreign pointer is another
    // control, and the spin's own address is its echo.
    static void Send(int32_t id, VoActionData* data = nullptr, void* sender = nullptr) {
        VoActionHandler::Get().SendActionFrom(sender, VoFilePair(kSpin, id), data);
    }
    // The floats sent on (SPNT, 5), with their Update flags and whether the spin was the sender.
    struct Out {
        float value;
        bool update;
        bool fromSpin;
    };
    // The spy records whatever passes on the pair, including what a test sends itself. Payloads
    // that are not floats are dropped here, and fromSpin tells the spin's own sends from the rest.
    std::vector<Out> Sent5(const void* spin) const {
        std::vector<Out> out;
        for (const Sent& s : spy.seen)
            if (auto* f = s.id == 5 ? dynamic_cast<VoFloatActionData*>(s.data.Get()) : nullptr)
                out.push_back({f->GetValue(), f->GetUpdate(), s.sender == spin});
        return out;
    }
};

}  // namespace

TEST_F(SpinControlsTest, IntegerStepsAreHeldToTheRangeAndSendEvenAtAnEnd) {
    VoSmartPtr<VoSpinControl> spin = Spin("Min(-1) Max(2) IncID(1) DecID(2)");
    EXPECT_EQ(spin->GetText(), "0");
    for (int i = 0; i < 3; ++i)
        Send(1);  // bare: step and send at once, no sender
    EXPECT_EQ(spin->GetValue(), 2.0f);
    EXPECT_EQ(spin->GetText(), "2");
    Send(2), Send(2), Send(2), Send(2);
    EXPECT_EQ(spin->GetValue(), -1.0f);
    std::vector<float> values;
    for (const Out& o : Sent5(spin.Get())) {
        values.push_back(o.value);
        EXPECT_TRUE(o.update);
        EXPECT_FALSE(o.fromSpin);
    }
    // Seven commands give seven sends. Up from 0 with Max 2: 1, 2, 2; down with Min -1: 1, 0, -1,
    // -1. The repeated 2 and -1 are steps that moved nothing and were still sent.
    EXPECT_EQ(values, (std::vector<float>{1, 2, 2, 1, 0, -1, -1}));
    // With the default range [0, 0] nothing moves.
    VoSmartPtr<VoSpinControl> fixed = ReadObject<VoSpinControl>("{ ActionType(SPNT) ActionID(6) IncID(7) }");
    Send(7), Send(7);
    EXPECT_EQ(fixed->GetValue(), 0.0f);
}

TEST_F(SpinControlsTest, FloatStepsCountAccuracyAndSendTheShownValue) {
    // With Accuracy(0.1) and Max(1) the range is ten steps long, so the last two of the twelve
    // increments below stay at the end.
    VoSmartPtr<VoSpinFloatControl> spin = Spin<VoSpinFloatControl>("Accuracy(0.1) Min(0) Max(1) IncID(1)");
    std::vector<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        Send(1);
        shown.push_back(spin->GetText());
    }
    // GetValue counts steps and not the shown number: 1.0 / 0.1 = 10. The comparison is a near one
    // because 0.1 has no exact binary form.
    EXPECT_NEAR(spin->GetValue(), 10.0f, 1e-5f);
    EXPECT_EQ(shown, (std::vector<std::string>{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9",
                                               "1.0", "1.0", "1.0"}));
    const std::vector<Out> out = Sent5(spin.Get());
    ASSERT_EQ(out.size(), 12u);
    // What goes out is the shown value, steps times accuracy: i = 2 gives 0.3, and i = 11 would
    // give 1.2 but is held to 1.0.
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i].value, std::min<float>(0.1f * float(i + 1), 1.0f), 1e-6f) << i;
}

TEST_F(SpinControlsTest, TheFloatFormatFollowsTheAccuracy) {
    const struct {
        const char* accuracy;
        const char* text;
    } cases[] = {{"0.5", "3.5"}, {"0.05", "0.35"}, {"2", "14"}, {"0.1", "0.7"}, {"1", "7"}};
    for (const auto& c : cases) {
        // The text is Value times Accuracy, 7 x 0.05 = 0.35, with as many decimals as the accuracy
        // needs: two for 0.05, one for 0.5 and none for 1 or 2.
        VoSmartPtr<VoSpinFloatControl> spin =
            ReadObject<VoSpinFloatControl>(std::string("{ Value(7) Accuracy(") + c.accuracy + ") }");
        EXPECT_EQ(spin->GetText(), c.text) << c.accuracy;
    }
}

TEST_F(SpinControlsTest, SettingTheCurrentValueNeitherRedrawsNorSends) {
    VoSmartPtr<CountingSpin> spin(new CountingSpin());
    VoMemoryStream stream;
    OpenTextStream(stream, "{ ActionType(SPNT) ActionID(5) Accuracy(0.5) Min(0) Max(4) }");
    spin->ReadFrom(stream);
    // SetValue takes the shown value and stores steps, 1.5 / 0.5 = 3; the second argument asks for
    // the new value to be sent.
    spin->SetValue(1.5f, true);
    EXPECT_EQ(spin->GetValue(), 3.0f);  // three steps of 0.5
    EXPECT_EQ(spin->redraws, 1);
    // The value is unchanged, so even a call that asks for sending does nothing. The redraw and
    // send counts below would each be one higher otherwise.
    spin->SetValue(1.5f, true);
    spin->SetValue(9.0f, false);  // held to 4: 8 steps
    EXPECT_EQ(spin->GetValue(), 8.0f);
    EXPECT_EQ(spin->redraws, 2);
    ASSERT_EQ(Sent5(spin.Get()).size(), 1u);
    EXPECT_EQ(Sent5(spin.Get())[0].value, 1.5f);
}

TEST_F(SpinControlsTest, ReceiversSendByOppositeRulesAndIgnoreTheSpinItself) {
    VoSmartPtr<VoSpinControl> spin = Spin("Max(10) IncID(1) DecID(2) UpdateID(3)");
    // A payload whose update flag is false stands for a step in the middle of a held arrow. The
    // spin moves but keeps quiet until an update message arrives, while a null payload, as in
    // Send(1), steps and sends at once.
    VoSmartPtr<VoActionData> step(new VoActionData(false));
    Send(1, step.Get());  // an arrow's repeat: no send
    EXPECT_EQ(spin->GetValue(), 1.0f);
    EXPECT_TRUE(spy.seen.empty());
    Send(1, step.Get(), spin.Get());  // from the spin itself: ignored
    EXPECT_EQ(spin->GetValue(), 1.0f);
    Send(3);  // an update needs a payload
    EXPECT_TRUE(spy.seen.empty());
    VoSmartPtr<VoActionData> release(new VoActionData(true));
    // The update receiver changes no value. It sends the current one, 1, with the spin as the
    // sender and the update flag set.
    Send(3, release.Get());
    ASSERT_EQ(Sent5(spin.Get()).size(), 1u);
    EXPECT_TRUE(Sent5(spin.Get())[0].fromSpin);
    EXPECT_TRUE(Sent5(spin.Get())[0].update);

    // VoSpinAction sends when a payload came and not otherwise.
    VoSmartPtr<VoSpinAction> action(new VoSpinAction());
    action->SetTarget(spin.Get());
    // The order is increment, decrement, update: 11 takes the value from 1 to 2 below, and 12
    // takes it back to 1.
    action->SetIDs(11, 12, 13);
    spy.seen.clear();
    // Execute is called directly, without the handler. The step is made, but with no payload
    // nothing is sent, the reverse of what the spin's own receivers do with a bare command.
    action->Execute(nullptr, kSpin, 11, nullptr);
    EXPECT_EQ(spin->GetValue(), 2.0f);
    EXPECT_TRUE(spy.seen.empty());
    action->Execute(nullptr, kSpin, 12, step.Get());
    EXPECT_EQ(spin->GetValue(), 1.0f);
    EXPECT_EQ(Sent5(spin.Get()).size(), 1u);
    action->Execute(nullptr, kSpin, 13, nullptr);
    EXPECT_EQ(Sent5(spin.Get()).size(), 1u);
    // Its clone keeps the ids.
    VoSmartPtr<VoActionStreamable> copy(action->Clone());
    // The copy still acts on the same spin, so the target is carried over along with the ids.
    copy->Execute(nullptr, kSpin, 11, step.Get());
    EXPECT_EQ(spin->GetValue(), 2.0f);
}

TEST_F(SpinControlsTest, ValuesFromOthersAreTakenWithoutBeingSentBack) {
    VoSmartPtr<VoSpinControl> spin = Spin("Max(100)");
    VoSmartPtr<VoActionData> i(new VoInt32ActionData(42)), f(new VoFloatActionData(7.0f)),
        s(new VoStringActionData("9"));
    // The fixture's address serves as a sender that is neither null nor the spin. An integer
    // payload is taken and read back as 42.0.
    Send(5, i.Get(), this);
    EXPECT_EQ(spin->GetValue(), 42.0f);
    Send(5, f.Get(), spin.Get());  // its own value: not taken
    EXPECT_EQ(spin->GetValue(), 42.0f);
    // A string payload is ignored even when its text is a number.
    Send(5, s.Get(), this);
    EXPECT_EQ(spin->GetValue(), 42.0f);
    EXPECT_EQ(Sent5(spin.Get()).size(), 1u);  // only the spy's sight of our own float
}

TEST_F(SpinControlsTest, AttachingTakesTheAnsweredValueAndTheDestructorDropsTheReceivers) {
    // The model has to be registered before the window opens, because the spin asks for its value
    // while it is being attached. An answer of 3 lies inside the spin's range up to Max(9).
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new FloatModel(3.0f)), this, kSpinPair);
    spies.emplace_back(kSpinPair.type, kSpinPair.id);
    window = Open("VoSpinControl { PaneID(SPIN) Size(60,20) ActionType(SPNA) ActionID(1) Max(9) IncID(2) }");
    auto* spin = Find<VoSpinControl>(*window, "SPIN");
    EXPECT_EQ(spin->GetValue(), 3.0f);
    EXPECT_EQ(spin->GetText(), "3");
    // Removing the window and clearing the pointer lets the spin go, so the raw pointer taken
    // above must not be used from here on.
    appWindow->RemoveFloatingWindow(window.Get());
    window = nullptr;
    // Gone with its window: a bare increment reaches no one.
    VoActionHandler::Get().SendAction(kSpinIncrement, nullptr);
}

TEST_F(SpinControlsTest, TheControllerWiresFreshIdsAtEveryAttachment) {
    // The three ids follow on from the controller's shared counter. The numbers below hold when it
    // stands at 20001 as the window opens.
    window = Open(kController);
    auto* controller = Find<VoIdleSpinController>(*window, "CTRL");
    auto* decrement = Find<VoIdleControl>(*window, "DECR");
    auto* increment = Find<VoIdleControl>(*window, "INCR");
    auto* spin = Find<VoSpinControl>(*window, "SPIN");
    // Update, decrement, increment: 20002, 20003, 20004.
    EXPECT_EQ(decrement->GetActionID(), 20003);
    EXPECT_EQ(increment->GetActionID(), 20004);
    EXPECT_EQ(decrement->GetUpdateID(), 20002);
    EXPECT_EQ(increment->GetActionType(), kSpin);
    EXPECT_EQ(spin->GetIncID(), 20004);
    EXPECT_EQ(spin->GetDecID(), 20003);
    EXPECT_EQ(spin->GetUpdateID(), 20002);

    // This second reference keeps the controller alive between RemoveSubView and AddSubView;
    // without it, taking the view out could destroy it.
    VoSmartPtr<VoView> held;
    held = controller;
    window->RemoveSubView(controller);
    window->AddSubView(held);
    // Each attachment takes three ids, so the second one gets 20005 to 20007 and the increment id
    // moves from 20004 to 20007.
    EXPECT_EQ(increment->GetActionID(), 20007);
    Send(20004);  // the first attachment's id reaches nothing any more
    EXPECT_EQ(spin->GetValue(), 0.0f);
    Send(20007);  // one receiver: one step
    EXPECT_EQ(spin->GetValue(), 1.0f);
    VoSmartPtr<VoActionData> other(new VoInt32ActionData(4));
    Send(5, other.Get(), this);  // one value setter
    EXPECT_EQ(spin->GetValue(), 4.0f);

    // Past 200000 the counter goes back to 20001 after the ids are taken.
    VoIdleSpinController::SetIDCounter(199999);
    window->RemoveSubView(controller);
    window->AddSubView(held);
    EXPECT_EQ(spin->GetUpdateID(), 200000);
    EXPECT_EQ(spin->GetIncID(), 200002);
    // The attachment took 200000, 200001 and 200002. The limit is checked after all three are
    // handed out, so a set of ids is not split by the jump back.
    EXPECT_EQ(VoIdleSpinController::GetIDCounter(), 20001);
    window->RemoveSubView(controller);
    window->AddSubView(held);
    EXPECT_EQ(spin->GetUpdateID(), 20002);
    EXPECT_EQ(spin->GetIncID(), 20004);
}

TEST_F(SpinControlsTest, MissingOrForeignPartsAreSkipped) {
    window = Open(
        "VoIdleSpinController { Size(100,20) SubViews{ VoView { PaneID(DECR) Size(10,10) ActionID(3) } "
        "VoSpinControl { PaneID(SPIN) Pos(20,0) Size(60,20) ActionType(SPNT) ActionID(5) } } }");
    EXPECT_EQ(Find<VoView>(*window, "DECR")->GetActionID(), 3);
    // The ids are taken for all three roles although DECR is a plain view and there is no INCR, so
    // the spin still gets the third one. The plain view keeps its own id 3.
    EXPECT_EQ(Find<VoSpinControl>(*window, "SPIN")->GetIncID(), 20004);
}

TEST_F(SpinControlsTest, AHeldArrowStepsTheShownValueAndItsReleaseSendsItOnce) {
    window = Open(kController);
    auto* spin = Find<VoSpinControl>(*window, "SPIN");
    auto* increment = Find<VoIdleControl>(*window, "INCR");
    // The press itself makes the first step, before any idle tick is due.
    Press(*appWindow, 95, 15, true);
    EXPECT_EQ(spin->GetText(), "1");
    // "Idle" 5: due at 6 (the clock starts), 12 (6 ticks: not yet), then repeats at 18, 24 ... 60. On 30,
    // 40, 50 and 60 the interval is already at "MaxIdle".
    const std::vector<uint32_t> due = Ticks(1, 60, increment);
    EXPECT_EQ(due, (std::vector<uint32_t>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
    // Of the ten due ticks, 6 and 12 make no step. The eight from 18 to 60 do, and with the press
    // that makes 1 + 8 = 9.
    EXPECT_EQ(spin->GetText(), "9");
    EXPECT_TRUE(Sent5(spin).empty());
    // The release brings the update message, so the whole run goes out as one send of its final
    // value.
    Press(*appWindow, 95, 15, false);
    const std::vector<Out> out = Sent5(spin);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].value, 9.0f);
    EXPECT_TRUE(out[0].update);
    EXPECT_TRUE(out[0].fromSpin);

    // A click before the first repeat: one step, one send.
    spy.seen.clear();
    Click(*appWindow, 15, 15);
    EXPECT_EQ(spin->GetText(), "8");
    ASSERT_EQ(Sent5(spin).size(), 1u);
    EXPECT_EQ(Sent5(spin)[0].value, 8.0f);
}

TEST_F(SpinControlsTest, AWheelNotchOverASpinChangesNothing) {
    window = Open(kController);
    auto* spin = Find<VoSpinControl>(*window, "SPIN");
    // One notch is 120 units. The first turn is over the spin and the second, in the other
    // direction, over the increment arrow.
    os::input::MouseWheel(appWindow->GetFrameWindow(), 50, 15, 120);
    os::input::MouseWheel(appWindow->GetFrameWindow(), 95, 15, -120);
    // Messages are pumped before the checks so that wheel input still in the queue cannot make
    // them pass too early.
    os::testing::PumpMessages();
    EXPECT_EQ(spin->GetValue(), 0.0f);
    EXPECT_TRUE(spy.seen.empty());
}

// --- copying and streaming

TEST_F(SpinControlsTest, MembersSurviveRoundTripsAndTheLegacyBlockHoldsSevenIntegers) {
    // Each member has a value of its own, so two members swapped in reading or writing would show.
    // 7.75 also shows that a fraction in Value is kept.
    VoSmartPtr<VoSpinFloatControl> spin = ReadObject<VoSpinFloatControl>(
        "{ Value(7.75) Inc(3) Min(-2) Max(9) IncID(11) DecID(12) UpdateID(13) Accuracy(0.25) }");
    VoSmartPtr<VoSpinFloatControl> back = RoundTripObject(*spin);
    EXPECT_EQ(back->GetValue(), 7.75f);
    EXPECT_EQ(back->GetInc(), 3);
    EXPECT_EQ(back->GetMin(), -2);
    EXPECT_EQ(back->GetMax(), 9);
    EXPECT_EQ(back->GetIncID(), 11);
    EXPECT_EQ(back->GetDecID(), 12);
    EXPECT_EQ(back->GetUpdateID(), 13);
    EXPECT_EQ(back->GetAccuracy(), 0.25f);
    VoSmartPtr<VoView> copy;
    copy = spin->Clone();
    // Assigning to the smart pointer adds a reference, unlike constructing one from a raw pointer,
    // so the reference that Clone returned is given back here.
    copy->Release();
    EXPECT_EQ(WrittenText(*copy), WrittenText(*spin));

    // Below 1.0: Value truncated, then Inc, Min, Max and the three ids, unlabelled; "Accuracy" has no place.
    const std::string text = WrittenText(*spin, 0.95f);
    EXPECT_NE(text.find("7 3 -2 9 11 12 13"), std::string::npos) << text;
    // Fields in the old format are found by position, so the view block and the control block have
    // to stand before the seven numbers.
    VoSmartPtr<VoSpinFloatControl> legacy = ReadObject<VoSpinFloatControl>(
        kLegacyViewBlock + kLegacyControlBlock + "7 3 -2 9 11 12 13 END", 0.95f);
    EXPECT_EQ(legacy->GetValue(), 7.0f);
    EXPECT_EQ(legacy->GetUpdateID(), 13);
    // The old text holds no accuracy, so the new object keeps its default of 0.5 in place of the
    // 0.25 that was written from.
    EXPECT_EQ(legacy->GetAccuracy(), 0.5f);
}

TEST_F(SpinControlsTest, TheControllerAndTheReceiversAreMadeByName) {
    for (const char* name : {"VoIdleSpinController", "VoSpinControl", "VoSpinFloatControl", "VoSpinIncrement",
                             "VoSpinDecrement", "VoSpinUpdate", "VoSpinAction"}) {
        VoSmartPtr<VoStreamable> object(ClassRegistry::Instance().Create(name));
        ASSERT_TRUE(object) << name;
    }
    // The labels are spelled as the reader expects them, DecrimentID included. The two blanks
    // after UP belong to the four-character id, and losing them would give another id.
    VoSmartPtr<VoIdleSpinController> controller =
        ReadObject<VoIdleSpinController>("{ DecrimentID(DOWN) IncrementID(UP  ) SpinID(VALU) }");
    VoSmartPtr<VoIdleSpinController> back = RoundTripObject(*controller);
    EXPECT_EQ(back->GetDecrementID(), FourCC("DOWN"));
    EXPECT_EQ(back->GetIncrementID(), FourCC("UP  "));
    EXPECT_EQ(back->GetSpinID(), FourCC("VALU"));
}
