/*
 * Checks how file filters become chooser arguments and how an outside chooser program is found,
 * run and ended. The process tests put a shell script named like the chooser at the front of PATH,
 * so that Run starts the script and reads its output. One test forks a program that waits in Run,
 * kills it, and then watches the script's process through /proc.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "os/ExternalChooser.h"

namespace {

using Args = std::vector<std::string>;

// Filters come in pairs of description and patterns. The index counts from 1, so 2 picks
// "Pictures", while 0 falls back to the first pair. A pair with empty patterns gives no argument,
// and a pattern already in lower case is not repeated.
TEST(ExternalChooser, FileFilterArguments) {
    const Args filters = {"BMP files", "*.BMP", "Pictures | all", "*.PNG;*.jpg; *.TIF", "Nothing", ""};
    struct Case {
        const char* what;
        Args filters;
        unsigned index;
        Args expected;
    };
    const Case cases[] = {
        {"no list", {}, 0, {}},
        {"first chosen by default, lower-case patterns added, '|' kept out of names",
         filters,
         0,
         {"--file-filter=BMP files | *.BMP *.bmp",
          "--file-filter=Pictures / all | *.PNG *.png *.jpg *.TIF *.tif"}},
        {"the chosen one comes first, the others keep their order",
         filters,
         2,
         {"--file-filter=Pictures / all | *.PNG *.png *.jpg *.TIF *.tif",
          "--file-filter=BMP files | *.BMP *.bmp"}},
        {"an index past the list means the first",
         filters,
         9,
         {"--file-filter=BMP files | *.BMP *.bmp",
          "--file-filter=Pictures / all | *.PNG *.png *.jpg *.TIF *.tif"}},
        {"a description without its pattern is dropped", {"Lonely"}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(os::chooser::FileFilterArguments(c.filters, c.index), c.expected);
    }
}

// A folder on PATH holding a stand-in chooser (a shell script), put back as it was at the end.
class FakeChooser : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvelle-chooser-XXXXXX";
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // The value is copied before setenv, which may invalidate the pointer getenv returned.
        saved_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The folder goes first so that the script is found before an installed chooser.
        setenv("PATH", (folder_ + ":" + saved_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", saved_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }
    void Chooser(const std::string& body) {
        const std::string path = folder_ + "/zenity";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it can be run. A second call replaces the first script.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
    }
    std::string folder_, saved_;
};

// Whether a process is gone (a zombie counts as gone: it no longer runs).
bool Gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    // The state letter follows the command name, which is in parentheses and may hold a ')'
    // itself, hence the search from the end. In "42 (sh) Z" the last ')' is at 6 and the state at
    // 8.
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// The desktop's chooser is offered only when asked for; asked for, it answers through its output.
TEST_F(FakeChooser, TheDesktopChooserIsOfferedOnlyWhenAskedForAndAnswersThroughItsOutput) {
    // The script prints its second argument and an empty line. The expected result has no line
    // ends, and the space in the path shows that it arrived as one argument.
    Chooser("echo \"$2\"; echo");
    unsetenv("ORVELLE_DESKTOP_CHOOSERS");
    EXPECT_FALSE(os::chooser::Wanted()) << "the same dialogs on every machine by default";
    setenv("ORVELLE_DESKTOP_CHOOSERS", "1", 1);
    EXPECT_TRUE(os::chooser::Wanted());
    unsetenv("ORVELLE_DESKTOP_CHOOSERS");
    EXPECT_TRUE(os::chooser::Available());
    std::string out;
    EXPECT_TRUE(os::chooser::Run({"--file-selection", "/tmp/a b.png"}, out));
    EXPECT_EQ(out, "/tmp/a b.png");
    Chooser("exit 1");
    EXPECT_FALSE(os::chooser::Run({"--file-selection"}, out)) << "cancelled";
}

// A chooser does not outlive the program, however the program ends: SIGKILL of a program with one up
// left it on the screen, holding the keyboard.
TEST_F(FakeChooser, AChooserDiesWithTheProgram) {
    const std::string mark = folder_ + "/pid";
    // The number is written under another name and then moved, so the polling loop never reads
    // half of it. exec keeps the process number, so the recorded one is that of the sleep.
    Chooser("echo $$ > '" + mark + ".new'; mv '" + mark + ".new' '" + mark + "'; exec sleep 60");
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        std::string out;
        os::chooser::Run({"--file-selection"}, out);
        // _exit leaves the child without running the test program's exit handlers a second time.
        _exit(0);
    }
    pid_t chooser = 0;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !chooser && std::chrono::steady_clock::now() < until;) {
        std::ifstream(mark) >> chooser;
        if (!chooser) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GT(chooser, 0) << "the chooser did not start";
    EXPECT_FALSE(Gone(chooser));
    kill(program, SIGKILL);
    // This reaps the killed program only. The chooser is not a child of the test, so its end has
    // to be polled for.
    waitpid(program, nullptr, 0);
    bool gone = false;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !gone && std::chrono::steady_clock::now() < until;) {
        gone = Gone(chooser);
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(gone) << "the chooser outlived the program";
    // A failed run does not leave the sleeping process behind.
    if (!gone) kill(chooser, SIGKILL);
}

}  // namespace
