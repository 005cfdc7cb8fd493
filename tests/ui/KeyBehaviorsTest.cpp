// The key and post behaviours through injected keys and the idle pass: which key names send, which
// key views see a key after the first took it, and the one send after an attachment.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "os/Input.h"
#include "support/ActionSpy.h"
#include "ui/controls/fields/VoKeyBehavior.h"

using ui_test::Id;

namespace {

// The pairs the key behaviours of these tests send on.
constexpr VoMessage kFirstKeyPair{FourCC("KEYS"), 1};
constexpr VoMessage kSecondKeyPair{FourCC("KEYS"), 2};

class KeyBehaviorsTest : public ui_test::ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        spy.Watch(kFirstKeyPair);
        spy.Watch(kSecondKeyPair);
    }
    // A key view at x with the behaviour on ('KEYS', id).
    VoSmartPtr<VoView> KeyView(int x, const char* behavior, int id, const std::string& key = "") {
        VoSmartPtr<VoView> view = Read<VoView>("{ Pos(" + std::to_string(x) + ",0) Size(20,20) Behaviors { " +
                                               behavior + " { BehaviorActionType(KEYS) BehaviorActionID(" +
                                               std::to_string(id) + ") " + key + "} } }");
        host->AddSubView(view);
        return view;
    }
    // Taking a view out does not tell its behaviours yet: the detach is offered by hand first.
    void Clear() {
        for (const VoSmartPtr<VoView>& v : VoViewList(host->SubViews()))
            v->OnDetached();
        host->RemoveAllSubViews();
    }
    void Press(int virtualKey, bool extended = false) {
        host->Key(virtualKey, true, extended);
        host->Key(virtualKey, false, extended);
    }
    ActionSpy spy;
};

TEST_F(KeyBehaviorsTest, TheDefaultKeyIsNumEnterOnly) {
    VoSmartPtr<VoView> view = KeyView(0, "VoKeyBehavior", 1);
    ASSERT_EQ(host->KeyHandlers().size(), 1u);
    Press(os::VK_RETURN);  // "Enter"
    EXPECT_TRUE(spy.seen.empty());
    Press(os::VK_RETURN, true);  // "Num Enter"
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* b = dynamic_cast<VoBoolActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->GetBool());
    EXPECT_TRUE(b->GetUpdate());
    EXPECT_EQ(spy.seen[0].sender, nullptr);
    // Taken: the host records no unclaimed press of it.
    EXPECT_EQ(std::count(host->unclaimedKeys.begin(), host->unclaimedKeys.end(), "+Num Enter"), 0);
    // Names match exactly, letter case included.
    Clear();
    EXPECT_TRUE(host->KeyHandlers().empty());
    KeyView(0, "VoKeyBehavior", 1, "Key(\"c\") ");
    Press('C');
    EXPECT_EQ(spy.seen.size(), 1u);
    Clear();
    KeyView(0, "VoKeyBehavior", 1, "Key(\"C\") ");
    Press('C');
    EXPECT_EQ(spy.seen.size(), 2u);
}

TEST_F(KeyBehaviorsTest, AKeyBehaviorTakesTheKeyAndAFalseOneLeavesIt) {
    struct Case {
        const char* first;
        std::vector<int32_t> sent;
        bool unclaimed;
    } cases[] = {{"VoKeyBehavior", {1}, false}, {"VoFalseKeyBehavior", {1, 2}, false}};
    for (const Case& c : cases) {
        spy.seen.clear();
        Clear();
        host->unclaimedKeys.clear();
        KeyView(0, c.first, 1);
        KeyView(30, "VoKeyBehavior", 2);
        Press(os::VK_RETURN, true);
        EXPECT_EQ(spy.Ids(Id("KEYS")), c.sent) << c.first;
        EXPECT_EQ(std::count(host->unclaimedKeys.begin(), host->unclaimedKeys.end(), "+Num Enter"), 0);
    }
    // Two false behaviours: both send and the key is left unclaimed.
    spy.seen.clear();
    Clear();
    host->unclaimedKeys.clear();
    KeyView(0, "VoFalseKeyBehavior", 1);
    KeyView(30, "VoFalseKeyBehavior", 2);
    Press(os::VK_RETURN, true);
    EXPECT_EQ(spy.Ids(Id("KEYS")), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(std::count(host->unclaimedKeys.begin(), host->unclaimedKeys.end(), "+Num Enter"), 1);
}

TEST_F(KeyBehaviorsTest, PostBehaviorSendsOnceAtTheFirstIdlePass) {
    ActionSpy zero;
    zero.Watch(0, 0);
    VoSmartPtr<VoView> view = Read<VoView>("{ Size(20,20) Behaviors { VoPostBehavior { } } }");
    host->AddSubView(view);
    EXPECT_TRUE(zero.seen.empty());  // not before the idle pass
    os::testing::AdvanceTickCount(50);
    Globals().GetIdleList().RunPass();
    ASSERT_EQ(zero.seen.size(), 1u);
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(zero.seen[0].data.Get())->GetValue(), 0);
    EXPECT_EQ(zero.seen[0].sender, view->Behaviors().front().Get());
    os::testing::AdvanceTickCount(50);
    Globals().GetIdleList().RunPass();
    EXPECT_EQ(zero.seen.size(), 1u);
}

TEST_F(KeyBehaviorsTest, MembersRoundTrip) {
    VoSmartPtr<VoView> view = Read<VoView>(
        "{ Behaviors { VoKeyBehavior { BehaviorActionType(KEYS) BehaviorActionID(7) Key(\"Delete\") } "
        "VoFalseKeyBehavior { Key(\"Tab\") } VoPostBehavior { PostType(POST) PostID(-3) } } }");
    VoSmartPtr<VoView> back = RoundTrip(*view);
    ASSERT_EQ(back->Behaviors().size(), 3u);
    auto it = back->Behaviors().begin();
    auto* key = dynamic_cast<VoKeyBehavior*>(it->Get());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetKey(), "Delete");
    EXPECT_EQ(key->GetBehaviorActionType(), Id("KEYS"));
    EXPECT_EQ(key->GetBehaviorActionID(), 7);
    auto* soft = dynamic_cast<VoFalseKeyBehavior*>((++it)->Get());
    ASSERT_NE(soft, nullptr);
    EXPECT_EQ(soft->GetKey(), "Tab");
    auto* post = dynamic_cast<VoPostBehavior*>((++it)->Get());
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->GetPostType(), Id("POST"));
    EXPECT_EQ(post->GetPostID(), -3);
    VoSmartPtr<VoBehavior> copy(post->Clone());
    EXPECT_EQ(dynamic_cast<VoPostBehavior*>(copy.Get())->GetPostID(), -3);
    VoKeyBehavior plain;
    EXPECT_EQ(plain.GetKey(), "Num Enter");
}

}  // namespace
