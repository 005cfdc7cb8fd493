// The start-up lists are process-wide, so the whole life cycle is one test, in the order the entry runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/init/ModuleInit.h"

namespace {
std::vector<std::string> g_calls;

void Early(bool start) {
    g_calls.push_back(start ? "early+" : "early-");
}
void Joined(bool start) {
    g_calls.push_back(start ? "joined+" : "joined-");
}
void Appended(bool start) {
    g_calls.push_back(start ? "appended+" : "appended-");
}
void MainA(bool start) {
    g_calls.push_back(start ? "mainA+" : "mainA-");
    if (start) {
        ModuleInit::Add(&Appended);          // appended during the pass: runs in the same pass
        ModuleInit::AddLateJoiner(&Joined);  // joins after the start: runs once, now
    }
}
void Late(bool start) {
    g_calls.push_back(start ? "late+" : "late-");
}

const ModuleInit::AddToEarly kEarly(&Early);
const ModuleInit::AddToMain kMain(&MainA);
const ModuleInit::AddToLate kLate(&Late);

std::vector<std::string> Filtered() {
    std::vector<std::string> mine;
    for (const auto& c : g_calls)
        if (c.rfind("early", 0) == 0 || c.rfind("main", 0) == 0 || c.rfind("late", 0) == 0 ||
            c.rfind("joined", 0) == 0 || c.rfind("appended", 0) == 0)
            mine.push_back(c);
    return mine;
}
}  // namespace

TEST(ModuleInit, StartAndStopOrder) {
    EXPECT_FALSE(ModuleInit::HasRun());
    ModuleInit::Prepare();
    ModuleInit::StartEarly();
    EXPECT_FALSE(ModuleInit::HasRun());
    ModuleInit::RunAll();
    EXPECT_TRUE(ModuleInit::HasRun());
    EXPECT_EQ(Filtered(), (std::vector<std::string>{"early+", "mainA+", "joined+", "appended+"}));

    // The late list is stopped even though it never started; stop runs early, main, late in insertion order.
    g_calls.clear();
    ModuleInit::StopEarly();
    ModuleInit::StopMain();
    ModuleInit::StopLate();
    EXPECT_EQ(Filtered(), (std::vector<std::string>{"early-", "mainA-", "appended-", "joined-", "late-"}));

    g_calls.clear();
    ModuleInit::StartLate();
    EXPECT_EQ(Filtered(), (std::vector<std::string>{"late+"}));
    EXPECT_EQ(kDialogStylesPath, ".Styles\\Dialogs\\");
    EXPECT_EQ(kDialogStylesDotPath, ".\\Styles\\Dialogs\\");
}
