// Idle jobs: the wrap-safe readiness test, the tick clock and one pass over the list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/idle/VoIdleList.h"
#include "core/settings/VoGlobals.h"
#include "os/Timing.h"
#include "os/testing_wm.h"

namespace {

std::vector<std::string>& Fired() {
    static std::vector<std::string> fired;
    return fired;
}

struct NamedItem : VoIdleItem {
    NamedItem(std::string n, uint32_t delay, uint32_t start) : VoIdleItem(delay, start), name(std::move(n)) {}
    ~NamedItem() override {
        if (onGone) onGone();
    }
    void Fire() override {
        Fired().push_back(name);
        if (onFire) onFire();
    }
    std::string name;
    std::function<void()> onFire;
    std::function<void()> onGone;
};

}  // namespace

TEST(IdleItem, ReadyOnlyAfterMoreThanItsDelayAcrossAWrap) {
    struct Case {
        uint32_t start, delay, now;
        bool ready;
    };
    const Case cases[] = {
        {100, 90, 190, false},          {100, 90, 191, true},
        {100, 0, 100, false},           {100, 0, 101, true},
        {0xFFFFFFF0u, 90, 0x4A, false},  // 90 ticks after the wrap
        {0xFFFFFFF0u, 90, 0x4B, true},  {0xFFFFFFF0u, 90, 0xFFFFFFF5u, false},
    };
    for (const Case& c : cases) {
        VoIdleItem item(c.delay, c.start);
        EXPECT_EQ(item.IsReady(c.now), c.ready) << c.start << " + " << c.delay << " at " << c.now;
    }
    VoIdleItem made;
    EXPECT_EQ(made.GetDelay(), 90u);
}

TEST(IdleItem, TicksAreSixtiethsOfTheMonotonicClock) {
    os::testing::FreezeTickCount(true);
    const uint32_t before = CurrentTick();
    os::testing::AdvanceTickCount(16666);
    const uint32_t after = CurrentTick();
    EXPECT_GE(after - before, 999u);
    EXPECT_LE(after - before, 1001u);
    VoIdleItem item(5, 0);
    item.Restart();
    EXPECT_EQ(item.GetStart(), after);
    os::testing::FreezeTickCount(false);
}

TEST(IdleList, PassFiresReadyItemsOnceRestartingFromTheFront) {
    VoGlobals::SetPrimary(new VoGlobals());
    Fired().clear();
    const uint32_t now = CurrentTick();
    VoSmartPtr<NamedItem> waiting(new NamedItem("waiting", 1000, now));
    VoSmartPtr<NamedItem> a(new NamedItem("a", 0, now - 5));
    VoSmartPtr<NamedItem> b(new NamedItem("b", 0, now - 5));
    VoSmartPtr<NamedItem> late(new NamedItem("late", 0, now - 5));
    // Fired items may change the list: a adds one, b removes the last.
    a->onFire = [&] { AddIdleItem(late.Get()); };
    b->onFire = [&] { RemoveIdleItem(late.Get()); };
    AddIdleItem(waiting.Get());
    AddIdleItem(a.Get());
    AddIdleItem(b.Get());
    EXPECT_EQ(waiting->GetRefCount(), 2u);  // the list's reference beside ours

    EXPECT_EQ(RunIdlePass(), 2);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"a", "b"}));
    VoIdleList& list = VoGlobals::Get()->GetIdleList();
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_TRUE(list.Contains(waiting.Get()));
    EXPECT_EQ(a->GetRefCount(), 1u);
    EXPECT_EQ(RunIdlePass(), 0);

    EXPECT_TRUE(list.Remove(waiting.Get()));
    EXPECT_FALSE(list.Remove(waiting.Get()));
    VoGlobals::SetPrimary(nullptr);
    AddIdleItem(waiting.Get());  // no settings: nothing holds it
    EXPECT_EQ(waiting->GetRefCount(), 1u);
    EXPECT_EQ(RunIdlePass(), 0);
}

// A job that takes time and makes another (a cancelled render makes its redo) ends the pass: the new
// job starts after the pass's tick and waits for a later pass, however short its delay.
TEST(IdleList, AJobMadeAfterThePassesTickWaitsForALaterPass) {
    VoGlobals::SetPrimary(new VoGlobals());
    os::testing::FreezeTickCount(true);
    Fired().clear();
    VoSmartPtr<NamedItem> redo;
    VoSmartPtr<NamedItem> slow(new NamedItem("slow", 0, CurrentTick() - 5));
    slow->onFire = [&] {
        os::testing::AdvanceTickCount(50);
        redo = VoSmartPtr<NamedItem>(new NamedItem("redo", 0, CurrentTick()));
        AddIdleItem(redo.Get());
    };
    AddIdleItem(slow.Get());
    EXPECT_EQ(RunIdlePass(), 1);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"slow"}));
    os::testing::AdvanceTickCount(20);
    EXPECT_EQ(RunIdlePass(), 1);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"slow", "redo"}));
    os::testing::FreezeTickCount(false);
    VoGlobals::SetPrimary(nullptr);
}

// The program empties the list as it closes: an item that goes may add another (a window it held
// schedules its own release), and that one goes too.
TEST(IdleList, ClearDropsEveryItemAndWhatTheyAddAsTheyGo) {
    VoIdleList list;
    VoSmartPtr<NamedItem> added(new NamedItem("added", 0, 0));
    VoSmartPtr<NamedItem> first(new NamedItem("first", 0, 0));
    bool firstGone = false;
    first->onGone = [&] {
        firstGone = true;
        list.Add(added.Get());
    };
    list.Add(first.Get());
    first = nullptr;  // the list holds the only reference
    list.Clear();
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(added->GetRefCount(), 1u);
}
