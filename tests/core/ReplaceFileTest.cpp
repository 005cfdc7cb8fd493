/*
 * Saves files through WriteFileReplacing and checks that the target ends up with either all the
 * new bytes or its old state, whether the writer fails, throws, runs out of disk or is killed. The
 * new bytes go to a temporary beside the target, so the tests also look at what is left in the
 * folder. The last tests cover leftovers: a temporary's name carries the id of its process, and it
 * may be removed only once that process has ended.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoReplaceFile.h"
#include "os/testing_files.h"
#include "os/testing_writes.h"
#include "platform/CP_BaseException.h"

namespace {

// How a write goes wrong. Each fault strikes after the first part is written, so a target written
// directly would be left with half the new bytes.
enum class Fault { None, ReturnsFalse, Throws, DiskFullMidway };

struct ReplaceCase {
    const char* name;
    bool oldFile;
    Fault fault;
    bool succeeds;
    const char* afterwards;  // the target's bytes; "" for no file
};

class ReplaceFileTest : public ::testing::TestWithParam<ReplaceCase> {
protected:
    // The write limit is not part of the fixture, so it is lifted here even when a test stops
    // early; -1 means no limit.
    void TearDown() override { os::testing::FailWritesAfter(-1); }
    os::testing::TempFolder temp;
};

// Writes "new bytes!" in two parts, so a fault can strike between them.
bool WriteNew(VoFileStream& stream, Fault fault) {
    // Four bytes are just the first part: "new " fits, and the six bytes of the second do not.
    if (fault == Fault::DiskFullMidway) os::testing::FailWritesAfter(4);
    stream.WriteRaw("new ", 4);
    if (fault == Fault::ReturnsFalse) return false;
    if (fault == Fault::Throws) throw CP_PlfrmErrorException(-36, "test", 1);
    stream.WriteRaw("bytes!", 6);
    return true;
}

TEST_P(ReplaceFileTest, TheTargetHoldsAllOrNothingOfTheNewBytes) {
    const ReplaceCase& c = GetParam();
    if (c.oldFile) temp.WriteFile("photo.evo", "old file");
    // The writer's exception is not expected to come out: a throw has to end in false, as a failed
    // write does.
    const bool ok =
        WriteFileReplacing(temp.Internal("photo.evo"), [&](VoFileStream& s) { return WriteNew(s, c.fault); });
    // Lifted before the checks, so that the limit can touch nothing but the save itself.
    os::testing::FailWritesAfter(-1);
    EXPECT_EQ(ok, c.succeeds);
    EXPECT_EQ(temp.Exists("photo.evo"), std::string(c.afterwards) != "");
    EXPECT_EQ(temp.ReadFile("photo.evo"), c.afterwards);
    // Nothing but the target is left in the folder.
    EXPECT_FALSE(temp.Exists("photo.evo.~0.tmp"));
    // Counts whatever is in the folder, so a temporary left under another name is found as well.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(temp.Native()))
        entries += e.exists() ? 1 : 0;
    EXPECT_EQ(entries, std::string(c.afterwards) != "" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ReplaceFileTest,
    ::testing::Values(ReplaceCase{"NewFile", false, Fault::None, true, "new bytes!"},
                      ReplaceCase{"ReplacesOld", true, Fault::None, true, "new bytes!"},
                      ReplaceCase{"WriterFailsOldKept", true, Fault::ReturnsFalse, false, "old file"},
                      ReplaceCase{"WriterThrowsOldKept", true, Fault::Throws, false, "old file"},
                      ReplaceCase{"DiskFullOldKept", true, Fault::DiskFullMidway, false, "old file"},
                      ReplaceCase{"WriterFailsNoFileMade", false, Fault::ReturnsFalse, false, ""}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST(ReplaceFile, AMissingFolderOrAFolderAtTheTargetWritesNothing) {
    os::testing::TempFolder temp;
    temp.MakeFolder("taken");
    auto writer = [](VoFileStream& s) {
        s.WriteRaw("x", 1);
        return true;
    };
    // A missing folder is not created for the save, and a folder standing at the target is not
    // replaced.
    EXPECT_FALSE(WriteFileReplacing(temp.Internal("missing\\photo.evo"), writer));
    EXPECT_FALSE(WriteFileReplacing(temp.Internal("taken"), writer));
    EXPECT_TRUE(std::filesystem::is_directory(temp.Native("taken")));
    EXPECT_FALSE(WriteFileReplacing("", writer));
}

// The names in the folder that start with the target's name and are not the target.
std::vector<std::string> Temporaries(const os::testing::TempFolder& temp, const std::string& target) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(temp.Native())) {
        const std::string name = e.path().filename().string();
        if (name != target && name.compare(0, target.size(), target) == 0) names.push_back(name);
    }
    return names;
}

TEST(ReplaceFile, AWriteKilledHalfWayLeavesATemporaryTheNextSaveOfTheFileRemoves) {
    os::testing::TempFolder temp;
    temp.WriteFile("big.evo", "old file");
    const std::string path = temp.Internal("big.evo");
    // The write runs in a child process because SIGKILL ends it on the spot, with no destructor or
    // handler left to tidy up.
    const pid_t writer = ::fork();
    if (writer == 0) {
        WriteFileReplacing(path, [](VoFileStream& s) {
            s.WriteRaw("half", 4);
            ::raise(SIGKILL);
            return true;
        });
        ::_exit(0);
    }
    ASSERT_GT(writer, 0);
    int status = 0;
    ::waitpid(writer, &status, 0);
    // Proves that the child died in the middle of the write; had it come back from the save, it
    // would have ended through _exit instead.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The killed write's temporary carries its process, and the target is untouched.
    const std::vector<std::string> left = Temporaries(temp, "big.evo");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind("big.evo.~" + std::to_string(writer) + "-", 0), 0u) << left[0];
    EXPECT_EQ(temp.ReadFile("big.evo"), "old file");

    // waitpid has collected the child, so its id no longer stands for a process and this save may
    // remove the leftover.
    EXPECT_TRUE(WriteFileReplacing(path, [](VoFileStream& s) { return WriteNew(s, Fault::None); }));
    EXPECT_EQ(temp.ReadFile("big.evo"), "new bytes!");
    EXPECT_TRUE(Temporaries(temp, "big.evo").empty());
}

TEST(ReplaceFile, OnlyTheTargetsTemporariesOfEndedProcessesGo) {
    os::testing::TempFolder temp;
    const std::string dead = std::to_string(os::testing::EndedProcessId());
    // The parent of the tests runs as long as they do: another process writing the same file.
    const std::string running = std::to_string(::getppid());
    struct Entry {
        std::string name;
        bool goes;
    };
    // Only the first two names fit in full: the target's name, an ended process, a number and the
    // exact ending. Each of the others differs from that in one point and must stay.
    const std::vector<Entry> entries = {
        {"photo.evo.~" + dead + "-0.tmp", true},
        {"photo.evo.~" + dead + "-12.tmp", true},
        {"photo.evo.~" + running + "-0.tmp", false},
        // Without a process no one can tell a leftover from a write under way.
        {"photo.evo.~3.tmp", false},
        {"photo.evo.~" + dead + "-0.tmpx", false},
        {"photo.evo.~" + dead + "-.tmp", false},
        {"other.evo.~" + dead + "-0.tmp", false},
        {"xphoto.evo.~" + dead + "-0.tmp", false},
    };
    for (const Entry& e : entries)
        temp.WriteFile(e.name, "left");
    // A folder or a link of such a name is no temporary of ours.
    temp.MakeFolder("photo.evo.~" + dead + "-1.tmp");
    const std::string link = "photo.evo.~" + dead + "-2.tmp";
    // The link points at an existing file and its name fits, so only its being a link can spare
    // it.
    std::filesystem::create_symlink(temp.Native("other.evo.~" + dead + "-0.tmp"), temp.Native(link));

    // Two is the count of files removed, -0 and -12; the folder and the link are neither removed
    // nor counted.
    EXPECT_EQ(RemoveStaleReplacements(temp.Internal("photo.evo")), 2);
    for (const Entry& e : entries)
        EXPECT_EQ(temp.Exists(e.name), !e.goes) << e.name;
    EXPECT_TRUE(std::filesystem::is_directory(temp.Native("photo.evo.~" + dead + "-1.tmp")));
    EXPECT_TRUE(std::filesystem::is_symlink(temp.Native(link)));
    // A folder that does not exist counts as nothing to remove, not as an error.
    EXPECT_EQ(RemoveStaleReplacements(temp.Internal("missing\\photo.evo")), 0);
}

}  // namespace
