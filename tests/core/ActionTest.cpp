/*
 * Exercises the actions that carry messages around the program, the data they bring along, and the
 * handler that files them by type, id and owner. The handler tests register Recorders, send or
 * request, and then compare the shared Log, so a wrong order shows up as well as a wrong count.
 * View and pass actions are run directly, without a handler, against FakeView and FakeRecipient,
 * with the sender varied to see whose messages are ignored. Streaming is checked in the binary
 * form for the pass action and in the text form for a view action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StreamTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoActionStreamable.h"
#include "document/messages/DocumentMessages.h"

namespace {

constexpr VoID kDocv = FourCC("DOCV");
// Pairs of the handler's own cases: each names what it stands for in its case.
constexpr VoMessage kShared{kDocv, 102};     // A and B (later N) share it
constexpr VoMessage kNeighbour{kDocv, 103};  // same type, another id
constexpr VoMessage kTwice{kDocv, 1};        // registered twice by one owner
constexpr VoMessage kUnregistered{FourCC("NONE"), 1};
constexpr VoMessage kOrderOne{FourCC("TsOr"), 1};  // two owners, in order of creation
constexpr VoMessage kOrderTwo{FourCC("TsOr"), 2};
constexpr VoMessage kAsked{FourCC("TsRq"), 1};  // a holder answers it
constexpr VoMessage kUnanswered{FourCC("TsRq"), 2};

// One list serves every Recorder and outlives each test, so a test that reads it clears it first.
// Entries have the form name:id, for example "A:102".
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Records its executions; optionally answers data requests with an integer.
struct Recorder : VoAction {
    VO_CLASS_NAME("VoTestRecorder")
    explicit Recorder(std::string n, int answer = -1) : name(std::move(n)), answer_(answer) {}
    // The entry is logged before onExecute runs, so anything a callback sends itself is logged
    // after it. A lastValue of -1 means either no data or data of another kind, because the cast
    // gives null for both.
    void Execute(void* sender, VoID, int32_t id, VoActionData* data) override {
        Log().push_back(name + ":" + std::to_string(id));
        lastSender = sender;
        auto* i = dynamic_cast<VoInt32ActionData*>(data);
        lastValue = i ? i->GetValue() : -1;
        if (onExecute) onExecute(*this);
    }
    // A negative answer_ means this action has nothing to say, which lets a request go on to the
    // next registration. Zero would count as a real answer.
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
        if (answer_ < 0) return nullptr;
        return VoSmartPtr<VoActionData>(new VoInt32ActionData(answer_));
    }
    std::string name;
    int answer_;
    void* lastSender = nullptr;
    int lastValue = -1;
    std::function<void(Recorder&)> onExecute;
};

VoSmartPtr<Recorder> Make(const std::string& name, int answer = -1) {
    return VoSmartPtr<Recorder>(new Recorder(name, answer));
}

// Starts dim and disabled, so an activating action has to change both flags before a test can
// pass.
struct FakeView : VoActionTarget {
    bool dim = true;
    bool enabled = false;
    int applied = 0;
    void SetDim(bool d) override { dim = d; }
    void Enable() override { enabled = true; }
    void Disable() override { enabled = false; }
    bool ApplyActionData(VoID, int32_t, VoActionData*) override {
        ++applied;
        return true;
    }
    VoSmartPtr<VoActionData> MakeActionData(void*, VoID, int32_t) override {
        // The tests look only at whether an answer comes back, so 42 has no meaning beyond being
        // non-null.
        return VoSmartPtr<VoActionData>(new VoInt32ActionData(42));
    }
};

struct FakeRecipient : VoPassActionRecipient {
    int received = 0;
    bool ReceivePassedAction(VoID, int32_t, VoActionData*) override {
        ++received;
        return true;
    }
    void GetPassedActionData(VoSmartPtr<VoActionData>& out, void*, VoID, int32_t) override {
        out = VoSmartPtr<VoActionData>(new VoFloatActionData(0.5f));
    }
};

}  // namespace

TEST(ActionData, KindsAndDefaults) {
    VoBoolStringActionData bs(true, 7, "t");
    VoActionData* base = &bs;
    // The combined kind must be reachable through both of these types, since receivers find their
    // value by downcasting from the plain base.
    ASSERT_NE(dynamic_cast<VoBoolActionData*>(base), nullptr);
    ASSERT_NE(dynamic_cast<VoBoolValueActionData*>(base), nullptr);
    EXPECT_TRUE(dynamic_cast<VoBoolActionData*>(base)->GetBool());
    EXPECT_EQ(bs.GetValue(), 7u);
    EXPECT_EQ(bs.GetString(), "t");
    EXPECT_FALSE(VoInt32ActionData(1, false).GetUpdate());
    EXPECT_TRUE(VoStringActionData("x").GetUpdate());
    EXPECT_EQ(VoStringActionData("x").GetOwner(), nullptr);
    EXPECT_EQ(VoPointActionData(VoPoint(1, 2)).GetPoint(), VoPoint(1, 2));
    EXPECT_EQ(VoColorActionData(PxRgba64{1, 2, 3, 4}).GetColor().b, 3);
    // The qualified call goes round Recorder's override to reach the base class's own GetData,
    // whose default answer is null.
    Recorder r("r");
    EXPECT_EQ(r.VoAction::GetData(nullptr, kDocv, 1).Get(), nullptr);
}

TEST(ActionData, ActionIdNamesOneAction) {
    VoActionIDActionData made(FourCC("ADjs"), 3);
    EXPECT_TRUE(made.GetUpdate());
    EXPECT_EQ(made.GetOwner(), nullptr);
    VoID type = 0;
    int32_t id = 0;
    made.Get(type, id);
    EXPECT_EQ(type, FourCC("ADjs"));
    EXPECT_EQ(id, 3);

    made.Set(FourCC("EMAP"), 8705);
    made.Get(type, id);
    // Spelled out as a number to pin the packing: the first character takes the highest byte, so
    // E, M, A, P become 45, 4D, 41, 50.
    EXPECT_EQ(type, 0x454D4150u);
    EXPECT_EQ(id, 8705);
    // Ids are signed, and a negative one must come back unchanged.
    made.Set(FourCC("EMAP"), -2);
    made.Get(type, id);
    EXPECT_EQ(id, -2);

    // Receivers tell it apart from the other kinds by a checked downcast.
    VoInt32ActionData other(8705);
    VoActionData* base = &other;
    EXPECT_EQ(dynamic_cast<VoActionIDActionData*>(base), nullptr);
    base = &made;
    EXPECT_NE(dynamic_cast<VoActionIDActionData*>(base), nullptr);
}

TEST(ActionData, ActionIdDestroyedThroughTheBaseOnLastRelease) {
    static int destroyed = 0;
    struct Probe : VoActionIDActionData {
        using VoActionIDActionData::VoActionIDActionData;
        ~Probe() override { ++destroyed; }
    };
    // The counter is static, so it is reset in case the test is run again in the same process.
    destroyed = 0;
    // Held by a raw pointer to make the count visible: it is 1 after new, 2 after AddRef, 1 after
    // the first Release, and the second Release deletes. The deletion goes through VoActionData,
    // so Probe's destructor runs only if the base destructor is virtual.
    VoActionData* data = new Probe(FourCC("EMAP"), 1);
    data->AddRef();
    data->Release();
    EXPECT_EQ(destroyed, 0);
    data->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(ActionHandler, RunsInRegistrationOrderOverASnapshot) {
    VoActionHandler h;
    Log().clear();
    int owner = 0;
    auto a = Make("A");
    auto b = Make("B");
    auto other = Make("C");
    h.AddRecipient(a, &owner, kShared);
    h.AddRecipient(b, &owner, kShared);
    // It has the same type as kShared but another id. Its absence from both logs shows that a send
    // matches the id too.
    h.AddRecipient(other, &owner, kNeighbour);
    EXPECT_EQ(a->GetOwner(), &owner);

    // A removes itself and registers a new action for the pair: the new one runs from the next send.
    auto fresh = Make("N");
    a->onExecute = [&](Recorder& self) {
        // Two registrations fit this owner and pair, and only the first, A's own, is taken. B
        // therefore still runs in this send and stands ahead of N in the next.
        h.RemoveRecipient(&owner, kShared);
        h.AddRecipient(fresh, &owner, kShared);
        self.onExecute = nullptr;
    };
    h.SendAction(kShared, nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"A:102", "B:102"}));
    Log().clear();
    h.SendActionFrom(&owner, kShared, nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B:102", "N:102"}));
    EXPECT_EQ(b->lastSender, &owner);
}

TEST(ActionHandler, DuplicatesRemovalAndBuckets) {
    VoActionHandler h;
    Log().clear();
    int owner = 0;
    auto a = Make("A");
    h.AddRecipient(a, &owner, kTwice);
    h.AddRecipient(a, &owner, kTwice);
    h.SendAction(kTwice, nullptr);
    EXPECT_EQ(Log().size(), 2u);
    // Both registrations are the same action under the same owner, yet one call removes just one
    // of them.
    h.RemoveRecipient(&owner, kTwice);
    Log().clear();
    h.SendAction(kTwice, nullptr);
    EXPECT_EQ(Log().size(), 1u);
    h.RemoveRecipient(nullptr, kTwice);  // the owner must match exactly
    h.SendAction(kTwice, nullptr);
    EXPECT_EQ(Log().size(), 2u);

    // A bucket holds one type, whatever the ids, so this opens a second one beside DOCV. The exact
    // counts rely on the handler being local to the test and starting empty.
    h.AddRecipient(Make("L"), &owner, layerview_msg::kLayout);
    ASSERT_EQ(h.BucketCount(), 2u);
    // This was the last DOCV registration, so its bucket goes and LAYV moves down from index 1 to
    // 0.
    h.RemoveRecipient(&owner, kTwice);
    ASSERT_EQ(h.BucketCount(), 1u);
    EXPECT_EQ(h.BucketType(0), FourCC("LAYV"));
    h.AddRecipient(a, &owner, kTwice);
    EXPECT_EQ(h.BucketType(1), kDocv);  // a new bucket at the end
    // With nothing registered for the type, a send does nothing and a request gives null.
    h.SendAction(kUnregistered, nullptr);
    EXPECT_EQ(h.RequestData(kUnregistered).Get(), nullptr);

    // Removal takes the first registration of that owner and id, wherever the others of the type stand.
    int second = 0;
    h.AddRecipient(Make("P"), &owner, kOrderOne);
    h.AddRecipient(Make("Q"), &second, kOrderOne);
    h.AddRecipient(Make("R"), &owner, kOrderTwo);
    h.AddRecipient(Make("S"), &owner, kOrderOne);
    // For id 1 the order is P, Q, S, with P and S under the same owner. P goes, leaving Q and S in
    // their old order, and R is untouched under id 2.
    h.RemoveRecipient(&owner, kOrderOne);
    Log().clear();
    h.SendAction(kOrderOne, nullptr);
    h.SendAction(kOrderTwo, nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Q:1", "S:1", "R:2"}));
    h.RemoveRecipient(&second, kOrderOne);
    h.RemoveRecipient(&owner, kOrderOne);
    Log().clear();
    h.SendAction(kOrderOne, nullptr);
    EXPECT_TRUE(Log().empty());
    // R still holds the type's bucket here, although id 1 has no registrations left.
    const size_t buckets = h.BucketCount();
    h.RemoveRecipient(&owner, kOrderTwo);
    EXPECT_EQ(h.BucketCount(), buckets - 1);  // the type's last registration takes its bucket with it
}

TEST(ActionHandler, RequestDataAndRefresh) {
    // An action's own Refresh takes no handler, so this test works on the shared one. Whatever it
    // registers must be removed again before it ends, because the owners are addresses of its
    // local variables.
    VoActionHandler& h = VoActionHandler::Get();
    int holder = 0;
    int control = 0;
    auto silent = Make("S");
    auto answering = Make("V", 5);
    h.AddRecipient(silent, &holder, kAsked);
    h.AddRecipient(answering, &holder, kAsked);
    // The silent action is asked first and gives null, so the answer comes from the second.
    // Recorder never sets an owner on its data; the holder's address comes from the registration.
    VoSmartPtr<VoActionData> answer = h.RequestData(kAsked);
    ASSERT_NE(answer.Get(), nullptr);
    EXPECT_EQ(answer->GetOwner(), &holder);

    // A control's action pulls the value from the holder.
    auto shown = Make("C");
    h.AddRecipient(shown, &control, kAsked);
    // The request finds the holder's 5, and the action is then executed with it, with the data's
    // owner as the sender.
    shown->Refresh(kAsked.type, kAsked.id);
    EXPECT_EQ(shown->lastValue, 5);
    EXPECT_EQ(shown->lastSender, &holder);
    // The holder's own action does not execute with a value its owner supplied.
    silent->lastValue = -1;
    silent->Refresh(kAsked.type, kAsked.id);
    EXPECT_EQ(silent->lastValue, -1);

    // Refresh with an owner reaches only that owner's actions; with null every action of the pair.
    shown->lastValue = -1;
    h.Refresh(&holder, kAsked);
    EXPECT_EQ(shown->lastValue, -1);
    h.Refresh(nullptr, kAsked);
    EXPECT_EQ(shown->lastValue, 5);
    // Called twice because the holder has two registrations for the pair and each call removes
    // one.
    h.RemoveRecipient(&holder, kAsked);
    h.RemoveRecipient(&holder, kAsked);
    h.RemoveRecipient(&control, kAsked);

    auto alone = Make("A");
    h.AddRecipient(alone, &control, kUnanswered);
    alone->Refresh(kUnanswered.type, kUnanswered.id);  // nobody answers: nothing happens
    EXPECT_EQ(alone->lastValue, -1);
    h.RemoveRecipient(&control, kUnanswered);
}

TEST(ViewActions, ActOnTheirTarget) {
    FakeView view;
    VoToggleActivationAction toggle;
    toggle.SetTarget(&view);
    // The toggle must accept this combined kind as well as the plain VoBoolActionData used below.
    VoBoolStringActionData on(true, 0, "");
    toggle.Execute(nullptr, kDocv, 1, &on);
    EXPECT_FALSE(view.dim);
    EXPECT_TRUE(view.enabled);
    VoBoolActionData off(false);
    toggle.Execute(nullptr, kDocv, 1, &off);
    EXPECT_TRUE(view.dim);
    EXPECT_FALSE(view.enabled);

    VoToggleEnabledAction enable;
    enable.SetTarget(&view);
    VoInt32ActionData wrong(1);
    // The view is disabled at this point, so an integer 1 mistaken for true would enable it and
    // fail the check.
    enable.Execute(nullptr, kDocv, 1, &wrong);
    EXPECT_FALSE(view.enabled);
    VoBoolActionData yes(true);
    enable.Execute(nullptr, kDocv, 1, &yes);
    EXPECT_TRUE(view.enabled);
    EXPECT_TRUE(view.dim);  // untouched

    VoDeactivateViewAction deactivate;
    deactivate.SetTarget(&view);
    deactivate.Execute(&deactivate, kDocv, 1, nullptr);  // itself as sender: nothing
    EXPECT_TRUE(view.enabled);
    deactivate.Execute(nullptr, kDocv, 1, nullptr);
    EXPECT_FALSE(view.enabled);
    VoActivateViewAction untargeted;
    // Without a target, Execute has to return quietly.
    untargeted.Execute(nullptr, kDocv, 1, nullptr);

    VoViewAction forward(&view, kDocv, 7);
    forward.Execute(&view, kDocv, 7, nullptr);  // the view itself sent it
    EXPECT_EQ(view.applied, 0);
    forward.Execute(nullptr, kDocv, 7, nullptr);
    EXPECT_EQ(view.applied, 1);
    // The view gets no answer to a request it sent itself, while any other sender gets the data
    // the view makes.
    EXPECT_EQ(forward.GetData(&view, kDocv, 7).Get(), nullptr);
    EXPECT_NE(forward.GetData(nullptr, kDocv, 7).Get(), nullptr);
    // The clone keeps the target pointer as well as the id, so it acts on the same view.
    VoSmartPtr<VoActionStreamable> copy(forward.Clone());
    EXPECT_EQ(copy->GetTarget(), &view);
    EXPECT_EQ(copy->GetActionID(), 7);
}

TEST(PassActions, SkipTheirOwner) {
    FakeRecipient recipient;
    int owner = 0;
    VoPassAction pass(&recipient, kDocv, 3);
    pass.SetOwner(&owner);
    pass.Execute(&owner, kDocv, 3, nullptr);
    EXPECT_EQ(recipient.received, 0);
    pass.Execute(nullptr, kDocv, 3, nullptr);
    // The sender is compared with the owner, not with the recipient, so a message sent by the
    // recipient itself is still passed on and the count reaches 2.
    pass.Execute(&recipient, kDocv, 3, nullptr);
    EXPECT_EQ(recipient.received, 2);
    EXPECT_EQ(pass.GetData(&owner, kDocv, 3).Get(), nullptr);
    EXPECT_NE(pass.GetData(nullptr, kDocv, 3).Get(), nullptr);
    VoPassAction none;
    none.Execute(nullptr, kDocv, 3, nullptr);
    EXPECT_EQ(none.GetData(nullptr, kDocv, 3).Get(), nullptr);

    VoMemoryStream bin;
    pass.WriteTo(bin);
    // Four bytes of type and four of id: the recipient and the owner are not written, so an action
    // read back has to be given them anew.
    EXPECT_EQ(bin.GetLength(), 8u);
    bin.SetPosition(0);
    VoPassAction back;
    back.ReadFrom(bin);
    EXPECT_EQ(back.GetActionType(), kDocv);
    EXPECT_EQ(back.GetActionID(), 3);
}

TEST(StreamedActions, TextFormAndOldPositionalForm) {
    VoActivateViewAction a;
    a.SetActionType(kDocv);
    a.SetActionID(102);
    auto s = EmptyTextStream();
    s->WriteObject(a);
    EXPECT_EQ(Contents(*s), "VoActivateViewAction { ActionType(DOCV) ActionID(102) }\r\n");

    auto old = TextStream("LAYV 4");
    // The version selects the reader: at 0.9 the type and id are taken by position, without braces
    // or names.
    old->SetVersion(0.9f);
    VoActivateViewAction b;
    b.ReadFrom(*old);
    EXPECT_EQ(b.GetActionType(), FourCC("LAYV"));
    EXPECT_EQ(b.GetActionID(), 4);

    // At the stream's default version only the braced block is read. The missing ActionID leaves
    // 0, and the trailing "LAYV 4" must not be picked up as the old form.
    auto current = TextStream("{ ActionType(FILE) } LAYV 4");
    VoActivateViewAction c;
    c.ReadFrom(*current);
    EXPECT_EQ(c.GetActionType(), FourCC("FILE"));
    EXPECT_EQ(c.GetActionID(), 0);
}
