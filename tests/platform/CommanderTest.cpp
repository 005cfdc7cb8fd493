/*
 * Checks how commands, keys, duty and menu states travel along a chain of commanders. What a
 * commander does not take climbs to its super commander, while the process-wide target is the one
 * asked which menu items to enable. Subclasses record what reaches them, and attachments veto a
 * step on its way. Because the target is shared, the fixture makes the application the target
 * before each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "os/Menu.h"
#include "platform/CP_Application.h"
#include "platform/CP_M_Commander.h"
#include "platform/CP_MenuBar.h"

namespace {

// Counts the duty hooks and records the commands it is asked about. With allow false it refuses to
// become the target.
class HookCommander : public CP_M_Commander {
public:
    explicit HookCommander(CP_M_Commander* super = nullptr, bool allow = true)
        : CP_M_Commander(super), allow_(allow) {}
    bool AllowBeTarget() override { return allow_; }
    void BeTarget() override { ++be; }
    void DontBeTarget() override { ++dont; }
    void FindCommandStatus(int32_t command) override {
        asked.push_back(command);
        // Enables its one known command in the current bar, then passes the question up in either
        // case, as an ordinary commander would.
        if (command == known)
            if (CP_MenuBar* bar = CP_MenuBar::Get()) bar->EnableCommand(command);
        CP_M_Commander::FindCommandStatus(command);
    }
    int be = 0, dont = 0;
    // Matches none of the commands used here, so by default nothing is enabled.
    int32_t known = -100;
    std::vector<int32_t> asked;

private:
    bool allow_;
};

// Its false stops the step it is attached to; runs tells whether it was asked at all.
class CommandVeto : public CP_EventHandlerAttachment {
public:
    explicit CommandVeto(uint32_t code) : CP_EventHandlerAttachment(code) {}
    bool Handle(uint32_t, intptr_t) override {
        ++runs;
        return false;
    }
    int runs = 0;
};

class Recording : public HookCommander {
public:
    using HookCommander::HookCommander;
    // Does not call the base, so a command ends here with answer 0.
    int32_t ObeyCommand(int32_t command) override {
        seen.push_back(command);
        return 0;
    }
    std::vector<int32_t> seen;
};

class CommanderTest : public ::testing::Test {
protected:
    // Being a fixture member, it outlives the commanders local to a test, whose super pointers
    // lead to it.
    CP_Application app;
    void SetUp() override { app.SwitchTarget(&app); }
};

TEST_F(CommanderTest, SwitchingTargetsRunsHooksOnlyOnChange) {
    HookCommander a(&app), b(&app), refusing(&app, false);
    app.SwitchTarget(&a);
    EXPECT_EQ(a.be, 1);
    EXPECT_TRUE(a.IsOnDuty());
    app.SwitchTarget(&a);  // already the target
    EXPECT_EQ(a.be, 1);
    EXPECT_EQ(a.dont, 0);
    // Neither a null target nor one that refuses changes anything: a stays on duty and gets no
    // DontBeTarget.
    app.SwitchTarget(nullptr);
    app.SwitchTarget(&refusing);
    EXPECT_EQ(CP_M_Commander::GetTarget(), &a);
    EXPECT_EQ(refusing.be, 0);
    // SwitchTarget works on the shared target whichever commander it is called on, so b can
    // relieve a.
    b.SwitchTarget(&b);
    EXPECT_EQ(a.dont, 1);
    EXPECT_EQ(a.GetDutyState(), CP_M_Commander::kOffDuty);
    EXPECT_EQ(CP_M_Commander::GetTarget(), &b);
}

TEST_F(CommanderTest, DestroyingTheTargetHandsDutyUpTheChain) {
    HookCommander parent(&app);
    {
        // Destroyed while on duty, so its super commander becomes the target.
        HookCommander child(&parent);
        app.SwitchTarget(&child);
    }
    EXPECT_EQ(CP_M_Commander::GetTarget(), &parent);
    {
        // With no super commander to take over, duty falls back to the application.
        HookCommander orphan(nullptr);
        app.SwitchTarget(&orphan);
    }
    EXPECT_EQ(CP_M_Commander::GetTarget(), &app);
}

TEST_F(CommanderTest, ObeyCommandGoesUpAndAVetoCountsAsHandled) {
    Recording top(nullptr);
    HookCommander middle(&top);
    HookCommander bottom(&middle);
    auto* veto = new CommandVeto(kObeyCommandCode);
    EXPECT_EQ(top.ObeyCommand(4), 0);
    top.seen.clear();
    EXPECT_EQ(bottom.ObeyCommand(5), 0);
    EXPECT_EQ(top.seen, (std::vector<int32_t>{5}));
    // A commander runs the attachments of its super before passing a command up. The veto
    // therefore stops command 6 before top.ObeyCommand is entered, and middle answers 1, handled.
    top.AddAttachment(veto);
    EXPECT_EQ(bottom.ObeyCommand(6), 1);
    EXPECT_EQ(top.seen, (std::vector<int32_t>{5}));
    EXPECT_EQ(veto->runs, 1);
    // Called directly and without a super, it answers -1 and its own attachment is not run: that
    // would be the work of a commander below it.
    HookCommander lonely(nullptr);
    auto* unused = new CommandVeto(kObeyCommandCode);
    lonely.AddAttachment(unused);
    EXPECT_EQ(lonely.ObeyCommand(7), -1);
    EXPECT_EQ(unused->runs, 0);
}

TEST_F(CommanderTest, ThrowingCommandIsDeletedAndTheCallReturns) {
    // Static, since a local class cannot use the automatic variables of its function.
    static int deleted = 0;
    struct Throwing : CP_Command {
        ~Throwing() override { ++deleted; }
        void Execute() override { throw std::runtime_error("x"); }
    };
    struct Counting : CP_Command {
        int runs = 0;
        void Execute() override { ++runs; }
    };
    // The exception must not leave ProcessCommand, and the command that threw is deleted there.
    app.ProcessCommand(new Throwing);
    EXPECT_EQ(deleted, 1);
    // A command that does not throw is not deleted, which is why it can live on the stack and be
    // processed again.
    Counting c;
    app.ProcessCommand(&c);
    EXPECT_EQ(c.runs, 1);
    app.AddAttachment(new CommandVeto(kProcessCommandCode));
    app.ProcessCommand(&c);
    EXPECT_EQ(c.runs, 1);
}

TEST_F(CommanderTest, KeysGoUpAndAnswerTrue) {
    struct KeyTop : CP_M_Commander {
        std::vector<char> keys;
        bool HandleKey(char c, intptr_t) override {
            keys.push_back(c);
            return false;
        }
    } top;
    CP_M_Commander child(&top);
    // The false from HandleKey does not reach the caller: a key press still answers true, a
    // release false.
    EXPECT_TRUE(child.KeyDown('x', 0));
    EXPECT_EQ(top.keys, (std::vector<char>{'x'}));
    EXPECT_FALSE(child.KeyUp('x', 0));
}

TEST_F(CommanderTest, UpdateMenusDisablesAllButExemptMenusAndAsksTheTarget) {
    CP_MenuBar bar;
    // A command of 0 makes a separator. It still takes up a position in its menu.
    auto make = [](uint16_t id, std::vector<uintptr_t> commands) {
        os::HMENU h = os::CreatePopupMenu();
        for (uintptr_t c : commands)
            os::AppendMenuA(h, c ? os::MF_STRING : os::MF_SEPARATOR, c, c ? "item" : nullptr);
        return new CP_Menu(id, "menu", h, false);
    };
    CP_Menu* file = make(200, {40, 0, 41});
    CP_Menu* exempt = make(501, {50});
    CP_Menu* other = make(300, {41});
    bar.AppendBarMenu(file);
    bar.AppendBarMenu(exempt);
    bar.AppendBarMenu(other);
    // The bar holds its own references, so the creator's can go while the menus are still used
    // below.
    file->Release();
    exempt->Release();
    other->Release();
    EXPECT_EQ(bar.CountMenus(), 3);
    HookCommander target(&app);
    target.known = 41;
    app.SwitchTarget(&target);
    // Items are greyed first, except in the exempt menu 501, and then the target is asked about
    // each command: 40 and 41 from file, 50 from exempt, 41 from other.
    CP_M_Commander::UpdateMenus();
    // Separators (0) are never offered.
    EXPECT_EQ(target.asked, (std::vector<int32_t>{40, 41, 50, 41}));
    // index counts from 1, menu positions from 0. Item 3 of file is thus position 2, command 41
    // behind the separator. The result is nonzero when the item is greyed.
    auto state = [](CP_Menu* m, int index) {
        return os::GetMenuState(m->GetMenuHandle(), static_cast<os::UINT>(index - 1), os::MF_BYPOSITION) &
               os::MF_GRAYED;
    };
    EXPECT_NE(state(file, 1), 0u);
    EXPECT_EQ(state(file, 3), 0u);   // enabled by the target
    EXPECT_NE(state(other, 1), 0u);  // only the first menu with the command enables it
    EXPECT_EQ(state(exempt, 1), 0u);
}

TEST_F(CommanderTest, WithoutResourcesTheBarIsEmpty) {
    CP_MenuBar bar;
    bar.Build(128);
    EXPECT_EQ(bar.CountMenus(), 0);
    EXPECT_EQ(bar.GetMenuAt(1), nullptr);
    CP_M_Commander::UpdateMenus();  // nothing to do, nothing breaks
}

TEST_F(CommanderTest, HierarchicalTag) {
    struct Case {
        const char* text;
        bool tagged;
        const char* visible;
        uint16_t id;
    };
    // The tag must be complete and followed by three digits: "135" gives 135, while "1x5" has a
    // letter and "13" is a digit short.
    for (const Case& c : {Case{"Filters[HIERARCHICAL135", true, "Filters", 135}, Case{"Plain", false, "", 0},
                          Case{"Bad[HIERARCHICAL1x5", false, "", 0}, Case{"Cut[HIERARCHICAL13", false, "", 0},
                          Case{"Other[TAG135", false, "", 0}}) {
        std::string visible;
        uint16_t id = 0;
        EXPECT_EQ(ParseHierarchicalTag(c.text, visible, id), c.tagged) << c.text;
        // After a refusal the outputs are not examined, so callers should look at the result
        // first.
        if (c.tagged) {
            EXPECT_EQ(visible, c.visible);
            EXPECT_EQ(id, c.id);
        }
    }
}

}  // namespace
