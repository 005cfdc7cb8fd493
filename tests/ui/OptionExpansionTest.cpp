// The option expansion actions on a skinned window: opening in the form the control's value asks for,
// expanding and collapsing with the matching skins, the width variant, payloads and targets they ignore,
// and their positional stream values.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "ui/windows/behaviors/VoOptionExpansionAction.h"

using namespace ui_test;

namespace {

// The pair the option expansion is read and sent on.
constexpr VoMessage kExpansionPair{FourCC("EXPA"), 1};

// Answers the pair's current value like the option check box does.
struct ValueHolder : VoAction {
    VO_CLASS_NAME("ValueHolder")
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
        ++asked;
        return VoSmartPtr<VoActionData>(new VoBoolActionData(on));
    }
    bool on = true;
    int asked = 0;
};

class OptionExpansionTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        app = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(800,600) MinWindowSize(10,10) }");
        app->Show(true);
        os::testing::PumpMessages();
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(holder), &holderOwner, kExpansionPair);
    }
    void TearDown() override {
        VoActionHandler::Get().RemoveRecipient(&holderOwner, kExpansionPair);
        win = nullptr;
        app = nullptr;
        WindowFixture::TearDown();
    }

    // A 300 x 100 window with the expansion action (collapsed 100, expanded 250) under the application
    // window.
    VoWin* Open(const char* action = "VoOptionExpansionAction") {
        win = ReadWindow<VoWin>(
            std::string("{ Pos(10,10) Size(300,100) Skin(COL1) ActiveSkin(COL2) Actions { ") + action +
            " { ActionType(EXPA) ActionID(1) } 100 250 { EXI1 } { EXA1 } } }");
        app->AddSubView(VoSmartPtr<VoView>(win), false);
        os::testing::PumpMessages();
        return win.Get();
    }
    void Send(VoActionData* data) { VoActionHandler::Get().SendAction(kExpansionPair, data); }
    static VoID Tile(const VoSkinTiles& tiles) { return tiles.Size() ? tiles[0].GetTileID() : 0; }

    VoSmartPtr<VOAppWindow> app;
    VoSmartPtr<VoWin> win;
    VoSmartPtr<ValueHolder> holder{new ValueHolder()};
    int holderOwner = 0;
};

TEST_F(OptionExpansionTest, OpensExpandedWhenTheControlIsOnAndCollapsesOnFalse) {
    VoWin* w = Open();
    EXPECT_GE(holder->asked, 1);
    EXPECT_EQ(w->GetSize(), VoPoint(300, 250));
    EXPECT_EQ(Tile(w->GetActiveSkin()), Id("EXA1"));
    EXPECT_EQ(Tile(w->GetInactiveSkin()), Id("EXI1"));
    EXPECT_EQ(Tile(w->GetSkinTiles()), w->IsActive() ? Id("EXA1") : Id("EXI1"));

    VoSmartPtr<VoBoolActionData> off(new VoBoolActionData(false));
    Send(off.Get());
    EXPECT_EQ(w->GetSize(), VoPoint(300, 100));
    // The attachment refreshes the pair more than once, and every expansion saves the skins it finds,
    // so the collapsed form keeps the expanded skins here, as after two expansions.
    EXPECT_EQ(Tile(w->GetActiveSkin()), holder->asked == 1 ? Id("COL2") : Id("EXA1"));
}

TEST_F(OptionExpansionTest, TwoExpansionsThenACollapseKeepTheExpandedSkins) {
    holder->on = false;
    VoWin* w = Open();
    // Collapsing before any expansion keeps the window's own skins (there is nothing saved to restore).
    EXPECT_EQ(w->GetSize(), VoPoint(300, 100));
    EXPECT_EQ(Tile(w->GetActiveSkin()), Id("COL2"));
    EXPECT_EQ(Tile(w->GetInactiveSkin()), Id("COL1"));
    EXPECT_NE(w->GetSkinTiles().Size(), 0u);
    VoSmartPtr<VoBoolActionData> on(new VoBoolActionData(true)), off(new VoBoolActionData(false));
    Send(on.Get());
    Send(on.Get());
    Send(off.Get());
    EXPECT_EQ(w->GetSize(), VoPoint(300, 100));
    EXPECT_EQ(Tile(w->GetActiveSkin()), Id("EXA1"));
    EXPECT_EQ(Tile(w->GetInactiveSkin()), Id("EXI1"));
}

TEST_F(OptionExpansionTest, WidthActionLeavesTheHeight) {
    VoWin* w = Open("VoOptionExpansionWidthAction");
    EXPECT_EQ(w->GetSize(), VoPoint(250, 100));
    VoSmartPtr<VoBoolActionData> off(new VoBoolActionData(false));
    Send(off.Get());
    EXPECT_EQ(w->GetSize(), VoPoint(100, 100));
}

TEST_F(OptionExpansionTest, IgnoresMissingOrOtherPayloadsAndTargetsThatAreNoWindow) {
    holder->on = false;
    VoWin* w = Open();
    Send(nullptr);
    VoSmartPtr<VoInt32ActionData> number(new VoInt32ActionData(1));
    Send(number.Get());
    EXPECT_EQ(w->GetSize(), VoPoint(300, 100));
    VoSmartPtr<VoOptionExpansionAction> loose(new VoOptionExpansionAction());
    VoSmartPtr<VoView> plain(new VoView(CP_Rect(0, 0, 40, 40)));
    loose->SetTarget(plain.Get());
    loose->SetSizes(10, 90);
    VoSmartPtr<VoBoolActionData> on(new VoBoolActionData(true));
    loose->Execute(nullptr, kExpansionPair.type, kExpansionPair.id, on.Get());
    EXPECT_EQ(plain->GetSize(), VoPoint(40, 40));
}

TEST_F(OptionExpansionTest, SizesAndSkinsFollowTheMemberBlock) {
    VoWin* w = Open();
    ASSERT_EQ(w->Actions().size(), 1u);
    auto* action = dynamic_cast<VoOptionExpansionAction*>(w->Actions()[0].Get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetCollapsedSize(), 100u);
    EXPECT_EQ(action->GetExpandedSize(), 250u);
    const std::string text = Written(*w);
    EXPECT_NE(text.find("100 250 { 'EXI1'} { 'EXA1'}"), std::string::npos) << text;
    std::unique_ptr<VoActionStreamable> clone(action->Clone());
    auto* copy = dynamic_cast<VoOptionExpansionAction*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetExpandedSize(), 250u);
    EXPECT_EQ(Tile(copy->GetExpandedActiveSkin()), Id("EXA1"));
    clone.release()->Release();
}

}  // namespace
