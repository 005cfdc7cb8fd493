/*
 * Drives VoKeyBinding with key names through KeyDown and KeyUp and checks which actions reach a
 * recorder. The fixture registers that recorder with the global VoActionHandler for two pairs, and
 * a binding that matches sends its pair there. Modifiers are not passed to KeyDown: the tests set
 * them beforehand in the os::keys state through Hold. Handler and key state both outlive a test,
 * so the fixture clears them again afterwards. The last test also takes bindings through text
 * streams, including one whose item count is far too large.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StreamTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoKeyBinding.h"
#include "os/KeyState.h"
#include "os/WindowMessages.h"

namespace {

constexpr VoID kType = FourCC("TsKb");
// The two bindings' pairs the recorder hears.
constexpr VoMessage kFirstKey{kType, 1};
constexpr VoMessage kSecondKey{kType, 2};

struct Recorder : VoAction {
    VO_CLASS_NAME("VoTestKeyRecorder")
    void Execute(void*, VoID, int32_t id, VoActionData* data) override {
        // A null payload or one of another kind makes the cast give null and is recorded like
        // false. Id 1 sent with true is stored as 1, with false as -1, so one list shows both id
        // and direction.
        auto* b = dynamic_cast<VoBoolActionData*>(data);
        seen.push_back(id * (b && b->GetBool() ? 1 : -1));
    }
    std::vector<int32_t> seen;
};

// The key stays held in the shared state until the opposite call, so each press in a test needs
// its release before the next unmodified check.
void Hold(int vk, bool down) {
    os::MSG msg{};
    msg.message = down ? os::WM_KEYDOWN : os::WM_KEYUP;
    msg.wParam = static_cast<os::WPARAM>(vk);
    os::keys::ApplyMessage(msg);
}

// An empty m1 asks for no modifier at all, and the second modifier is left empty throughout. With
// up set, the item also sends on release.
VoSmartPtr<VoKeyBindingItem> Item(const char* key, int32_t id, const char* m1 = "", bool up = false,
                                  bool enabled = true) {
    return VoSmartPtr<VoKeyBindingItem>(new VoKeyBindingItem(key, kType, id, m1, "", true, up, enabled));
}

class KeyBindings : public ::testing::Test {
protected:
    void SetUp() override {
        os::keys::Reset();
        recorder = new Recorder;
        // The tests read the raw recorder pointer after this local has gone, so they rely on the
        // registrations to keep the object alive until TearDown.
        VoSmartPtr<VoAction> held(recorder);
        VoActionHandler::Get().AddRecipient(held, &owner, kFirstKey);
        VoActionHandler::Get().AddRecipient(held, &owner, kSecondKey);
    }
    void TearDown() override {
        // Recipients are removed by owner address and pair. The address belongs to the fixture, so
        // a registration left behind would carry a dangling owner into the next test.
        VoActionHandler::Get().RemoveRecipient(&owner, kFirstKey);
        VoActionHandler::Get().RemoveRecipient(&owner, kSecondKey);
        os::keys::Reset();
    }
    int owner = 0;
    Recorder* recorder = nullptr;
};

}  // namespace

TEST_F(KeyBindings, KeyAndModifiersMustMatch) {
    VoKeyBinding kb;
    kb.AddItem(Item("F1", 1));
    // Key names match regardless of case. The send carries true, hence the 1 in the record.
    EXPECT_TRUE(kb.KeyDown(0, "f1"));
    EXPECT_EQ(recorder->seen, (std::vector<int32_t>{1}));
    Hold(os::VK_SHIFT, true);
    // An item without modifiers wants none held, so an extra Shift makes it refuse the key.
    EXPECT_FALSE(kb.KeyDown(0, "F1"));
    Hold(os::VK_SHIFT, false);

    VoKeyBinding cmd;
    // Cmd is satisfied by the Control key.
    cmd.AddItem(Item("S", 2, "Cmd"));
    EXPECT_FALSE(cmd.KeyDown(0, "S"));
    Hold(os::VK_CONTROL, true);
    EXPECT_TRUE(cmd.KeyDown(0, "s"));
    Hold(os::VK_CONTROL, false);

    // Modifier names, unlike key names, depend on case. The unknown word is dropped, so the item
    // behaves like a plain S: refused under Control, accepted without it.
    VoKeyBinding lower;
    lower.AddItem(Item("S", 2, "ctrl"));  // not a modifier name: wants no modifier
    Hold(os::VK_CONTROL, true);
    EXPECT_FALSE(lower.KeyDown(0, "S"));
    Hold(os::VK_CONTROL, false);
    EXPECT_TRUE(lower.KeyDown(0, "S"));
}

TEST_F(KeyBindings, DisabledItemsUpAndOrder) {
    VoKeyBinding kb;
    // Two items share one key. The press goes to both in the order they were added, the release
    // only to the first, which has up set.
    kb.AddItem(Item("Delete", 1, "", true));
    kb.AddItem(Item("Delete", 2));
    kb.AddItem(Item("Home", 1, "", false, false));
    EXPECT_TRUE(kb.KeyDown(0, "Delete"));
    EXPECT_EQ(recorder->seen, (std::vector<int32_t>{1, 2}));
    recorder->seen.clear();
    EXPECT_TRUE(kb.KeyUp(0, "Delete"));
    EXPECT_EQ(recorder->seen, (std::vector<int32_t>{-1}));
    recorder->seen.clear();
    EXPECT_TRUE(kb.KeyDown(0, "Home"));  // disabled: handled, nothing sent
    EXPECT_FALSE(kb.KeyUp(0, "Home"));
    EXPECT_TRUE(recorder->seen.empty());
    // An index past the end, here in an empty list, gives null.
    EXPECT_EQ(VoKeyBinding().GetItem(0), nullptr);
}

TEST_F(KeyBindings, TextRoundTripAndItemActions) {
    // The stream names the action by class, so the class must be registered before ReadFrom can
    // create it.
    ClassRegistry::Instance().Register("VoDisableKeyBindingAction",
                                       []() -> VoStreamable* { return new VoDisableKeyBindingAction; });
    // KeyBindings(2) announces the items, and the Action(n) line that closes each item announces
    // its nested actions. The key name is quoted because it contains a space.
    auto s = TextStream(
        "'' 0 KeyBindings(2)\r\n"
        "\tKey(\"Page Up\") Action(TsKb) ID(1) Key2(Shift) Key3() DoUp(Y) Enabled(N)\r\n"
        "\t\tAction(1)\r\n\t\t\tVoDisableKeyBindingAction { }\r\n"
        "\tKey(F2) Action(TsKb) ID(2) Key2() Key3() DoUp(N) Enabled(Y)\r\n\t\tAction(0)\r\n");
    VoKeyBinding kb;
    kb.ReadFrom(*s);
    ASSERT_EQ(kb.GetItemCount(), 2u);
    VoKeyBindingItem* first = kb.GetItem(0);
    EXPECT_EQ(first->Key(), "Page Up");
    EXPECT_EQ(first->Modifier1(), "Shift");
    EXPECT_TRUE(first->OnUp());
    EXPECT_FALSE(first->IsEnabled());
    ASSERT_EQ(first->Actions().size(), 1u);
    EXPECT_EQ(first->Actions()[0]->GetTarget(), first);
    // The item was read as disabled. Without enabling it first, the check after Execute would pass
    // even if the action did nothing.
    first->Enable();
    first->Actions()[0]->Execute(nullptr, 0, 0, nullptr);
    EXPECT_FALSE(first->IsEnabled());

    auto out = EmptyTextStream();
    kb.WriteTo(*out);
    // Writing leaves the position at the end, so the stream must be rewound before it is read
    // back.
    out->SetPosition(0);
    VoKeyBinding back;
    back.ReadFrom(*out);
    ASSERT_EQ(back.GetItemCount(), 2u);
    EXPECT_EQ(back.GetItem(0)->Key(), "Page Up");
    EXPECT_EQ(back.GetItem(0)->Actions().size(), 1u);
    EXPECT_EQ(back.GetItem(1)->ActionID(), 2);
    EXPECT_TRUE(back.GetItem(1)->IsEnabled());

    auto huge = TextStream("'' 0 4000000000 F1 TsKb 1");
    VoKeyBinding cut;
    cut.ReadFrom(*huge);  // ends at the end of the data
    // Whether the half-given item is kept is left open. What matters is that the announced count
    // does not drive the loop, here a number that would not even fit an int32_t.
    EXPECT_LE(cut.GetItemCount(), 1u);
}
