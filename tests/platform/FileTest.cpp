/*
 * Exercises CP_File and the free functions CreateFolder and DeleteSpecFile against real files in a
 * temporary folder. SpecIn turns a name into a spec inside that folder, the operation runs through
 * the platform layer, and the temp folder's own helpers then check the result on disk. Failures
 * are expected as exceptions, which ThrownCode turns into a comparable number. A CP_File has to be
 * opened after it is created, since creation leaves it closed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "os/Files.h"
#include "os/testing_files.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_File.h"
#include "platform/CP_FileSystem.h"

namespace {

constexpr uint32_t kReadWrite = os::GENERIC_READ | os::GENERIC_WRITE;

// The platform error code of what the call throws; 0 when it throws nothing.
template <class F>
int32_t ThrownCode(F&& call, std::string* source = nullptr) {
    // Only CP_PlfrmErrorException is caught, so an exception of an unrelated type escapes and
    // fails the test. The source string is written only on a throw; after a normal return it still
    // holds its former value.
    try {
        call();
    } catch (const CP_PlfrmErrorException& e) {
        if (source) *source = e.GetSourceFile();
        return e.GetErrorCode();
    }
    return 0;
}

CP_FileSpec SpecIn(const os::testing::TempFolder& temp, const std::string& name) {
    return CP_FileSpec::ConstructFromPath(temp.Internal(name));
}

}  // namespace

TEST(CP_File, CreateWithoutReplaceLeavesAnExistingFile) {
    os::testing::TempFolder temp;
    temp.WriteFile("keep.txt", "original");
    CP_File file(SpecIn(temp, "keep.txt"));
    std::string source;
    // The refusal must come before anything is truncated, which is why the content is read again
    // afterwards and not just the error code.
    EXPECT_EQ(ThrownCode([&] { file.CreateNew(kReadWrite, 0, 0, false); }, &source), CP_File::kFileError);
    EXPECT_EQ(source, "CP_File");
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(temp.ReadFile("keep.txt"), "original");

    // With replace the file is emptied; the file stays closed after creation.
    EXPECT_EQ(ThrownCode([&] { file.CreateNew(kReadWrite, 0, 0, true); }), 0);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(temp.ReadFile("keep.txt"), "");

    CP_File fresh;
    EXPECT_EQ(ThrownCode([&] { fresh.CreateAt(SpecIn(temp, "new.txt"), kReadWrite, 0, 0, false); }), 0);
    EXPECT_TRUE(temp.Exists("new.txt"));
    EXPECT_EQ(fresh.GetSpec().GetName(), "new.txt");
    // A missing folder cannot hold a new file.
    CP_File nowhere(SpecIn(temp, "none\\x.txt"));
    EXPECT_EQ(ThrownCode([&] { nowhere.CreateNew(kReadWrite, 0, 0, true); }), CP_File::kFileError);
    EXPECT_FALSE(temp.Exists("none"));
}

TEST(CP_File, ReadWritePositionAndLength) {
    os::testing::TempFolder temp;
    CP_File file = CP_File::ConstructFromSpec(SpecIn(temp, "data.bin"));
    file.CreateNew(kReadWrite, 0, 0, true);
    file.Open(kReadWrite);
    ASSERT_TRUE(file.IsOpen());
    // The second argument is a byte count. These ten bytes leave both the length and the position
    // at 10, the starting point for the moves below.
    EXPECT_TRUE(file.Write("abcdefghij", 10));
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition(), 10u);
    // The first argument picks the base: 0 the start, 1 the current position, 2 the end. So 0+2
    // gives 2, 2+3 gives 5, and 10-2 gives 8.
    EXPECT_EQ(file.SetPosition(0, 2), 2u);
    EXPECT_EQ(file.SetPosition(1, 3), 5u);
    EXPECT_EQ(file.SetPosition(2, -2), 8u);

    char buffer[8] = {};
    // The count goes in as the buffer's capacity and comes back as the number of bytes read. From
    // position 8 of 10, asking for 8 bytes gives 2.
    uint32_t count = sizeof(buffer);
    EXPECT_TRUE(file.Read(buffer, count));
    EXPECT_EQ(std::string(buffer, count), "ij");
    // At the end: success, nothing read.
    count = sizeof(buffer);
    EXPECT_TRUE(file.Read(buffer, count));
    EXPECT_EQ(count, 0u);

    // A refused move carries the operating system's error, not -36.
    EXPECT_EQ(ThrownCode([&] { file.SetPosition(1, -100); }), static_cast<int32_t>(os::ERROR_NEGATIVE_SEEK));
    // The failed seek must leave the position where the last read ended.
    EXPECT_EQ(file.GetPosition(), 10u);

    file.SetPosition(0, 4);
    // Writing two bytes at position 4 ends at 6, and the rest of the old ten bytes is cut off
    // there: "abcd" plus "XY".
    EXPECT_TRUE(file.WriteAndTruncate("XY", 2));
    EXPECT_EQ(file.GetLength(), 6u);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(temp.ReadFile("data.bin"), "abcdXY");
}

// Covers three kinds of failure: opening a file that does not exist, using a file that is not
// open, and writing through a handle opened for reading only.
TEST(CP_File, FailuresThrowTheFileError) {
    os::testing::TempFolder temp;
    temp.WriteFile("r.txt", "read only");
    CP_File missing(SpecIn(temp, "missing.txt"));
    EXPECT_EQ(ThrownCode([&] { missing.Open(os::GENERIC_READ); }), CP_File::kFileError);
    EXPECT_FALSE(missing.IsOpen());

    // Every operation on a closed file throws.
    char buffer[4];
    uint32_t count = 4;
    EXPECT_EQ(ThrownCode([&] { missing.Read(buffer, count); }), CP_File::kFileError);
    EXPECT_EQ(ThrownCode([&] { missing.Write("x", 1); }), CP_File::kFileError);
    EXPECT_EQ(ThrownCode([&] { missing.GetLength(); }), CP_File::kFileError);
    // Only a nonzero code is required here, whereas the three calls above must give kFileError.
    EXPECT_NE(ThrownCode([&] { missing.GetPosition(); }), 0);

    // A write through a read-only handle fails and throws; the file is unchanged.
    CP_File reader(SpecIn(temp, "R.TXT"));
    // The spec names "R.TXT" while the disk holds "r.txt", so this open also relies on lookup that
    // ignores case.
    reader.Open(os::GENERIC_READ);
    EXPECT_EQ(ThrownCode([&] { reader.Write("x", 1); }), CP_File::kFileError);
    EXPECT_EQ(ThrownCode([&] { reader.WriteAndTruncate("x", 1); }), CP_File::kFileError);
    EXPECT_EQ(temp.ReadFile("r.txt"), "read only");
}

TEST(CP_File, FailedWriteOnAFullDeviceThrows) {
    // On Linux, /dev/full accepts an open but fails writes with a "no space" error, which gives a
    // failed write without filling a disk. Systems without it skip the test.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    CP_File full(CP_FileSpec::ConstructFromPath("C:\\dev\\full"));
    full.Open(os::GENERIC_WRITE);
    EXPECT_EQ(ThrownCode([&] { full.Write("data", 4); }), CP_File::kFileError);
}

TEST(CP_File, InternalPathFindsTheNativeFileWithoutRegardToCase) {
    os::testing::TempFolder temp;
    temp.WriteFile("T/a.txt", "found");
    CP_File file(CP_FileSpec::ConstructFromPath(temp.Internal("T\\A.TXT")));
    file.Open(os::GENERIC_READ);
    char buffer[16];
    uint32_t count = sizeof(buffer);
    file.Read(buffer, count);
    EXPECT_EQ(std::string(buffer, count), "found");
    // Replacing through another case writes the existing file rather than a second one.
    file.Close();
    // Creation with replace has to find the existing name by the same caseless lookup as Open. On
    // a case-sensitive disk a literal create would leave "T/A.TXT" beside an untouched "T/a.txt".
    file.CreateNew(kReadWrite, 0, 0, true);
    EXPECT_EQ(temp.ReadFile("T/a.txt"), "");
    EXPECT_FALSE(temp.Exists("T/A.TXT"));
}

TEST(CP_FileSystem, CreateFolder) {
    os::testing::TempFolder temp;
    temp.WriteFile("plain", "x");
    CP_FileSpec inside = SpecIn(temp, "anything.txt");
    CP_FileSpec made;
    // Only the folder part of the second argument matters: "anything.txt" is never created, and
    // the new folder is made beside it. The first argument receives the spec of the new folder.
    CreateFolder(made, inside, "New");
    EXPECT_TRUE(temp.Exists("New"));
    EXPECT_TRUE(made.IsFolder());
    EXPECT_EQ(made.GetFolder(), temp.Internal());
    EXPECT_EQ(made.GetName(), "New");
    // An existing folder is accepted.
    EXPECT_EQ(ThrownCode([&] { CreateFolder(made, inside, "New"); }), 0);
    std::string source;
    // A file of that name is not a folder; a missing parent cannot hold one.
    EXPECT_EQ(ThrownCode([&] { CreateFolder(made, inside, "plain"); }, &source), -1);
    EXPECT_EQ(source, "CP_FileSystem");
    // "a" does not exist, and the call must not create it on the way to "b".
    EXPECT_EQ(ThrownCode([&] { CreateFolder(made, inside, "a\\b"); }), -1);
}

TEST(CP_FileSystem, DeleteSpecFileClearsReadOnlyAndIgnoresFailures) {
    os::testing::TempFolder temp;
    temp.WriteFile("locked.txt", "x");
    // Mode 0444 removes write permission for everyone, so the deletion below starts from a
    // read-only file.
    ASSERT_EQ(chmod(temp.Native("locked.txt").c_str(), 0444), 0);
    DeleteSpecFile(SpecIn(temp, "locked.txt"));
    EXPECT_FALSE(temp.Exists("locked.txt"));
    DeleteSpecFile(SpecIn(temp, "locked.txt"));  // already gone: nothing happens
    // A default spec has no folder and no name. It must be ignored in the same way as a file that
    // is already gone.
    DeleteSpecFile(CP_FileSpec());

    temp.WriteFile("own.txt", "x");
    CP_File file(SpecIn(temp, "own.txt"));
    file.Delete();
    EXPECT_FALSE(temp.Exists("own.txt"));
}
