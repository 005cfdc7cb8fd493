// The desktop ending the program: SIGTERM is noted rather than obeyed at once, boxes answer without
// waiting for anyone, and a dialog another process shows is ended with the program.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "os/MessageBox.h"
#include "os/Termination.h"
#include "os/testing.h"

extern char** environ;

namespace {

using namespace os;

class TerminationTest : public ::testing::Test {
protected:
    void TearDown() override { os::testing::ClearTermination(); }
};

pid_t Sleeper() {
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr};
    return posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ) == 0 ? pid : 0;
}

// Waits up to the bound for the child to end; true with its status when it did.
bool EndsWithin(pid_t child, std::chrono::milliseconds bound, int& status) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(child, &status, WNOHANG) == child) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(TerminationTest, TheFirstSigtermIsNotedAndTheProcessGoesOn) {
    WatchTermination();
    EXPECT_FALSE(TerminationRequested());
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(TerminationRequested());
    // The handler went with its first call: a second SIGTERM would end the process at once.
    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(TerminationTest, ABoxAskedWhileTheProgramEndsAnswersAtOnceWithTheAnswerThatLetsItEnd) {
    const struct {
        UINT flags;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNOCANCEL, IDNO},
        {MB_YESNO, IDNO},
        {MB_RETRYCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_YESNO | MB_ICONQUESTION, IDNO},
    };
    RequestTermination();
    os::testing::RecordMessageBoxes(true);
    // An answer a test scripted stands for a user: nobody is asked, so it stays unused.
    os::testing::ScriptMessageBoxAnswer(IDYES);
    for (const auto& c : cases) {
        EXPECT_EQ(EndingAnswer(c.flags), c.answer) << c.flags;
        EXPECT_EQ(MessageBoxA(nullptr, "Save the changes?", "Orvelle", c.flags), c.answer) << c.flags;
    }
    EXPECT_TRUE(os::testing::ShownMessageBoxes().empty());
    os::testing::ClearTermination();
    EXPECT_EQ(MessageBoxA(nullptr, "Save the changes?", "Orvelle", MB_YESNOCANCEL), IDYES);
    os::testing::RecordMessageBoxes(false);
    os::testing::ClearMessageBoxes();
}

TEST_F(TerminationTest, ADialogProcessStartedInTheScopeIsEndedWithTheProgramAndNoOtherIs) {
    const pid_t earlier = Sleeper();
    ASSERT_GT(earlier, 0);
    int status = 0;
    pid_t dialog = 0;
    {
        ForeignDialogScope scope;
        dialog = Sleeper();
        ASSERT_GT(dialog, 0);
        EXPECT_FALSE(EndsWithin(dialog, std::chrono::milliseconds(200), status)) << "ended unasked";
        RequestTermination();
        ASSERT_TRUE(EndsWithin(dialog, std::chrono::seconds(5), status)) << "the dialog was not ended";
        EXPECT_TRUE(WIFSIGNALED(status));
    }
    EXPECT_FALSE(EndsWithin(earlier, std::chrono::milliseconds(200), status)) << "a process of before";
    ::kill(earlier, SIGKILL);
    ::waitpid(earlier, &status, 0);
}

}  // namespace
