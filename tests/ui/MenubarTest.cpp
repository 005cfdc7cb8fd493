// The menu bar: one open group menu switches to another as the pointer crosses its title, a choice or a
// press outside closes them all, and two bars keep to their own menus.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "ui/menus/VoMenubar.h"
#include "ui/messages/UiMessages.h"

using namespace ui_test;

namespace {

// A group menu titled at x with a one-item list of 100 x 24.
std::string Group(const char* id, int x, const std::string& extra = "") {
    return std::string("VoGroupMenu { PaneID(") + id + ") Pos(" + std::to_string(x) + ",0) Size(40,20) " +
           extra +
           " SubViews { VoGroupMenuView { PaneID(mMVW) Size(100,24) SubViews { VoMenuItem { PaneID(ITM1) "
           "Pos(0,2) Size(100,20) ActionType(BARS) ActionID(1) } } } } }";
}

class MenubarTest : public MenuFixture {
protected:
    VoSmartPtr<VoMenubar> Bar(int y, const std::string& menus) {
        VoSmartPtr<VoMenubar> bar =
            Read<VoMenubar>("{ Pos(0," + std::to_string(y) + ") Size(400,20) SubViews { " + menus + " } }");
        app->AddSubView(VoSmartPtr<VoView>(bar), true);
        return bar;
    }
    static VoGroupMenu* Menu(const VoMenubar& bar, const char* id) {
        return dynamic_cast<VoGroupMenu*>(bar.FindSubView(Id(id)));
    }
    static bool Open(const VoGroupMenu* menu) { return menu->GetDropDown()->IsVisible(); }
};

TEST_F(MenubarTest, TheOpenMenuFollowsThePointerAcrossTheTitles) {
    // B and C overlap at 100..119: the earlier one in the bar wins there.
    VoSmartPtr<VoMenubar> bar = Bar(
        0, Group("MNUA", 0) + Group("MNUB", 80) + Group("MNUC", 100) + Group("MNUD", 200, "Enabled(false)"));
    VoGroupMenu* a = Menu(*bar, "MNUA");
    VoGroupMenu* b = Menu(*bar, "MNUB");
    VoGroupMenu* c = Menu(*bar, "MNUC");
    VoGroupMenu* d = Menu(*bar, "MNUD");
    Move(*app, 10, 10);
    EXPECT_FALSE(Open(a));
    Click(*app, 10, 10);
    EXPECT_TRUE(Open(a));
    EXPECT_EQ(bar->GetActiveMenu(), a);
    // Over the open menu's own title, over nothing and over the disabled title: no change.
    Move(*app, 30, 10);
    Move(*app, 300, 10);
    Move(*app, 210, 10);
    EXPECT_TRUE(Open(a));
    EXPECT_FALSE(Open(d));
    Move(*app, 110, 10);
    EXPECT_FALSE(Open(a));
    EXPECT_TRUE(Open(b));
    EXPECT_FALSE(Open(c));
    EXPECT_EQ(bar->GetActiveMenu(), b);
    EXPECT_EQ(app->Popups().size(), 1u);
    Move(*app, 130, 10);
    EXPECT_TRUE(Open(c));
    EXPECT_FALSE(Open(b));
    // A choice in C's list closes everything.
    Move(*app, 110, 30);
    Click(*app, 110, 30);
    EXPECT_FALSE(Open(c));
    EXPECT_EQ(bar->GetActiveMenu(), nullptr);
    EXPECT_TRUE(app->Popups().empty());
    // Idle, the bar ignores the pointer.
    Move(*app, 10, 10);
    EXPECT_FALSE(Open(a));
    // A press outside the open list closes every menu of the bar.
    os::testing::AdvanceTickCount(1000);
    Click(*app, 90, 10);
    ASSERT_TRUE(Open(b));
    os::testing::AdvanceTickCount(1000);
    Press(*app, 500, 400, true);
    EXPECT_FALSE(Open(b));
    EXPECT_EQ(bar->GetActiveMenu(), nullptr);
    Press(*app, 500, 400, false);
    // ('MBAR', 2) closes all, whatever its payload.
    Click(*app, 10, 10);
    ASSERT_TRUE(Open(a));
    VoActionHandler::Get().SendAction(menu_msg::kBarCloseAll, nullptr);
    EXPECT_FALSE(Open(a));
    EXPECT_EQ(bar->GetActiveMenu(), nullptr);
}

TEST_F(MenubarTest, EscapeClosesTheOpenMenuAndNoTitleStaysPressed) {
    VoSmartPtr<VoMenubar> bar = Bar(0, Group("MNUA", 0) + Group("MNUB", 80));
    VoGroupMenu* a = Menu(*bar, "MNUA");
    VoGroupMenu* b = Menu(*bar, "MNUB");
    auto escape = [] {
        Key(os::VK_ESCAPE, true);
        Key(os::VK_ESCAPE, false);
    };
    struct Case {
        const char* what;
        int pointerX;  // the pointer crosses to this title after the press on A's; -1: it stays
        VoGroupMenu* open;
    };
    const Case cases[] = {{"the pressed menu", -1, a}, {"a menu the pointer switched to", 90, b}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        os::testing::AdvanceTickCount(1000);
        Click(*app, 10, 10);
        if (c.pointerX >= 0) Move(*app, c.pointerX, 10);
        ASSERT_TRUE(Open(c.open));
        escape();
        EXPECT_FALSE(Open(a));
        EXPECT_FALSE(Open(b));
        EXPECT_TRUE(app->Popups().empty());
        EXPECT_EQ(bar->GetActiveMenu(), nullptr);
        EXPECT_EQ(a->GetCtrlState(), kVoCtrlNormal);
        EXPECT_EQ(b->GetCtrlState(), kVoCtrlNormal);
        // Idle again: the pointer opens nothing until the next press.
        Move(*app, 10, 10);
        Move(*app, 90, 10);
        EXPECT_FALSE(Open(a));
        EXPECT_FALSE(Open(b));
        Move(*app, 300, 300);
    }
    // With nothing open, Escape goes on to the window's key handling and opens nothing.
    escape();
    EXPECT_FALSE(Open(a));
}

TEST_F(MenubarTest, TwoBarsKeepToTheirOwnMenus) {
    VoSmartPtr<VoMenubar> top = Bar(0, Group("TOPA", 0) + Group("TOPB", 50));
    VoSmartPtr<VoMenubar> low = Bar(300, Group("LOWA", 0) + Group("LOWB", 50));
    VoGroupMenu* topA = Menu(*top, "TOPA");
    Click(*app, 10, 10);
    ASSERT_TRUE(Open(topA));
    EXPECT_EQ(top->GetActiveMenu(), topA);
    EXPECT_EQ(low->GetActiveMenu(), nullptr);
    // The pointer over the other bar's titles opens none of them.
    Move(*app, 10, 310);
    Move(*app, 60, 310);
    EXPECT_TRUE(Open(topA));
    EXPECT_FALSE(Open(Menu(*low, "LOWA")));
    EXPECT_FALSE(Open(Menu(*low, "LOWB")));
    Move(*app, 60, 10);
    EXPECT_TRUE(Open(Menu(*top, "TOPB")));
    VoSmartPtr<VoMenubar> copy(dynamic_cast<VoMenubar*>(top->Clone()));
    EXPECT_EQ(copy->GetActiveMenu(), Menu(*top, "TOPB"));
}

}  // namespace
