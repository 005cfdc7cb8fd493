/*
 * Checks the Windows-style file calls against real files in a temporary folder. Each test makes
 * its files through TempFolder, works on them through the os calls with internal paths, and then
 * compares the results, the last error and often the file on disk. Names are matched without
 * regard to case, which several tests use by asking in another case than the one on disk. Steps
 * within a test often build on the file state or position left by earlier ones.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "os/FindFiles.h"
#include "os/testing_files.h"

namespace {

// Opens with no sharing, no security attributes and no template. The caller closes the handle when
// the open succeeds.
os::HANDLE OpenFile(const std::string& path, os::DWORD access, os::DWORD creation) {
    return os::CreateFileA(path.c_str(), access, 0, nullptr, creation, os::FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Gathers the names in the order they are reported. An empty result stands for a failed first
// call, whether nothing matched or the folder is missing.
std::vector<std::string> FindAll(const std::string& pattern) {
    std::vector<std::string> names;
    os::WIN32_FIND_DATAA data;
    os::HANDLE h = os::FindFirstFileA(pattern.c_str(), &data);
    if (h == os::INVALID_HANDLE_VALUE) return names;
    do {
        // The name is copied because the next call fills the same structure again.
        names.emplace_back(data.cFileName);
    } while (os::FindNextFileA(h, &data));
    // The error is checked before FindClose, which could set another one.
    EXPECT_EQ(os::GetLastError(), os::ERROR_NO_MORE_FILES);
    EXPECT_TRUE(os::FindClose(h));
    return names;
}

// Root is not held back by permission bits, so a read-only file would still open for writing.
bool RunningAsRoot() {
    return geteuid() == 0;
}

}  // namespace

// The cases share one folder and run in order. old.txt must keep its text until the last case,
// where CREATE_ALWAYS succeeds, empties it and still reports ERROR_ALREADY_EXISTS.
TEST(Files, CreationDispositions) {
    os::testing::TempFolder temp;
    temp.WriteFile("old.txt", "keep me");
    const os::DWORD rw = os::GENERIC_READ | os::GENERIC_WRITE;
    struct Case {
        const char* name;
        os::DWORD creation;
        bool opens;
        os::DWORD error;       // last error after the call
        const char* contents;  // of the file afterwards, or null when it must not exist
    } cases[] = {
        {"old.txt", os::CREATE_NEW, false, os::ERROR_FILE_EXISTS, "keep me"},
        {"OLD.TXT", os::CREATE_NEW, false, os::ERROR_FILE_EXISTS, "keep me"},
        {"new.txt", os::CREATE_NEW, true, os::ERROR_SUCCESS, ""},
        {"old.txt", os::OPEN_EXISTING, true, os::ERROR_SUCCESS, "keep me"},
        {"none.txt", os::OPEN_EXISTING, false, os::ERROR_FILE_NOT_FOUND, nullptr},
        {"nodir\\none.txt", os::OPEN_EXISTING, false, os::ERROR_PATH_NOT_FOUND, nullptr},
        {"made.txt", os::OPEN_ALWAYS, true, os::ERROR_SUCCESS, ""},
        {"old.txt", os::CREATE_ALWAYS, true, os::ERROR_ALREADY_EXISTS, ""},
    };
    for (const Case& c : cases) {
        os::HANDLE h = OpenFile(temp.Internal(c.name), rw, c.creation);
        EXPECT_EQ(h != os::INVALID_HANDLE_VALUE, c.opens) << c.name << " " << c.creation;
        EXPECT_EQ(os::GetLastError(), c.error) << c.name << " " << c.creation;
        if (h != os::INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(os::CloseHandle(h));
        }
        // The case names use backslashes for the os calls; the checks on disk need forward
        // slashes.
        std::string native = c.name;
        for (char& ch : native)
            if (ch == '\\') ch = '/';
        if (c.contents) {
            // The disk may tell upper from lower case, so this case is read back under the name
            // the file was made with.
            EXPECT_EQ(temp.ReadFile(std::string(c.name) == "OLD.TXT" ? "old.txt" : native), c.contents)
                << c.name;
        } else {
            EXPECT_FALSE(temp.Exists(native)) << c.name;
        }
    }
    // Folders are not files; other drives do not exist.
    temp.MakeFolder("sub");
    EXPECT_EQ(OpenFile(temp.Internal("sub"), os::GENERIC_READ, os::OPEN_EXISTING), os::INVALID_HANDLE_VALUE);
    EXPECT_EQ(os::GetLastError(), os::ERROR_ACCESS_DENIED);
    EXPECT_EQ(OpenFile("D:\\x.txt", os::GENERIC_READ, os::OPEN_EXISTING), os::INVALID_HANDLE_VALUE);
    // 99 is none of the creation values, so the call is refused before a file is made of it.
    EXPECT_EQ(OpenFile(temp.Internal("x"), os::GENERIC_READ, 99), os::INVALID_HANDLE_VALUE);
    EXPECT_EQ(os::GetLastError(), os::ERROR_INVALID_PARAMETER);
}

// One handle is used throughout, and its position carries over from step to step.
TEST(Files, ReadWriteSeekAndTruncate) {
    os::testing::TempFolder temp;
    os::HANDLE h = OpenFile(temp.Internal("data.bin"), os::GENERIC_READ | os::GENERIC_WRITE, os::CREATE_NEW);
    ASSERT_NE(h, os::INVALID_HANDLE_VALUE);
    std::string bytes = "0123456789";
    os::DWORD done = 0;
    EXPECT_TRUE(os::WriteFile(h, bytes.data(), 10, &done, nullptr));
    EXPECT_EQ(done, 10u);
    EXPECT_EQ(os::GetFileSize(h, nullptr), 10u);

    // The moves run in turn on a file of 10 bytes: 3, then 3 + 2 = 5, then 10 - 1 = 9. From there
    // -20 and -11 would land before the start and 7 is no method, so all three are refused. The
    // move by 0 then still reports 9, which proves that the refusals did not shift the position.
    struct Seek {
        os::LONG distance;
        os::DWORD method;
        os::DWORD expected;  // INVALID_SET_FILE_POINTER for a refused move (position unchanged)
    } seeks[] = {
        {3, os::FILE_BEGIN, 3},
        {2, os::FILE_CURRENT, 5},
        {-1, os::FILE_END, 9},
        {-20, os::FILE_CURRENT, os::INVALID_SET_FILE_POINTER},
        {-11, os::FILE_END, os::INVALID_SET_FILE_POINTER},
        {4, 7, os::INVALID_SET_FILE_POINTER},
        {0, os::FILE_CURRENT, 9},
        {25, os::FILE_BEGIN, 25},  // past the end is allowed
    };
    for (const Seek& s : seeks)
        EXPECT_EQ(os::SetFilePointer(h, s.distance, nullptr, s.method), s.expected)
            << s.distance << " " << s.method;

    // Reading at and past the end succeeds with 0 bytes.
    char buffer[32];
    // The position is still 25, left by the last move, while the file ends at 10.
    EXPECT_TRUE(os::ReadFile(h, buffer, sizeof(buffer), &done, nullptr));
    EXPECT_EQ(done, 0u);
    // A read asks for more than there is: it gets the rest.
    os::SetFilePointer(h, 6, nullptr, os::FILE_BEGIN);
    EXPECT_TRUE(os::ReadFile(h, buffer, sizeof(buffer), &done, nullptr));
    EXPECT_EQ(std::string(buffer, done), "6789");

    os::SetFilePointer(h, 4, nullptr, os::FILE_BEGIN);
    // The file is cut at the current position, so with the position at 4 the bytes "0123" remain.
    EXPECT_TRUE(os::SetEndOfFile(h));
    EXPECT_EQ(os::GetFileSize(h, nullptr), 4u);
    // 64-bit form with a high part.
    os::LONG high = 0;
    // With a high part given, the offset is made of both halves, and the upper half of the new
    // position comes back in it.
    EXPECT_EQ(os::SetFilePointer(h, 2, &high, os::FILE_BEGIN), 2u);
    EXPECT_EQ(high, 0);
    EXPECT_TRUE(os::CloseHandle(h));
    EXPECT_EQ(temp.ReadFile("data.bin"), "0123");

    // A closed handle is refused everywhere.
    EXPECT_FALSE(os::CloseHandle(h));
    EXPECT_EQ(os::GetLastError(), os::ERROR_INVALID_HANDLE);
    // The handle value is kept after closing, so each call has to recognise it as dead by itself.
    EXPECT_FALSE(os::ReadFile(h, buffer, 1, &done, nullptr));
    EXPECT_FALSE(os::WriteFile(h, buffer, 1, &done, nullptr));
    EXPECT_EQ(os::GetFileSize(h, nullptr), os::INVALID_FILE_SIZE);
    EXPECT_EQ(os::SetFilePointer(h, 0, nullptr, os::FILE_BEGIN), os::INVALID_SET_FILE_POINTER);
    EXPECT_FALSE(os::SetEndOfFile(h));
}

TEST(Files, AccessModesAreEnforced) {
    os::testing::TempFolder temp;
    temp.WriteFile("f.txt", "abc");
    char buffer[4];
    // The count starts at 7 so that the 0 expected later shows that a refused write sets it.
    os::DWORD done = 7;
    os::HANDLE r = OpenFile(temp.Internal("f.txt"), os::GENERIC_READ, os::OPEN_EXISTING);
    ASSERT_NE(r, os::INVALID_HANDLE_VALUE);
    EXPECT_FALSE(os::WriteFile(r, "x", 1, &done, nullptr));
    EXPECT_EQ(os::GetLastError(), os::ERROR_ACCESS_DENIED);
    EXPECT_EQ(done, 0u);
    os::CloseHandle(r);
    os::HANDLE w = OpenFile(temp.Internal("f.txt"), os::GENERIC_WRITE, os::OPEN_EXISTING);
    ASSERT_NE(w, os::INVALID_HANDLE_VALUE);
    EXPECT_FALSE(os::ReadFile(w, buffer, 1, &done, nullptr));
    EXPECT_EQ(os::GetLastError(), os::ERROR_ACCESS_DENIED);
    os::CloseHandle(w);
    // Truncating needs write access. With read access alone the open fails and the text must
    // survive.
    EXPECT_EQ(OpenFile(temp.Internal("f.txt"), os::GENERIC_READ, os::TRUNCATE_EXISTING),
              os::INVALID_HANDLE_VALUE);
    EXPECT_EQ(temp.ReadFile("f.txt"), "abc");
}

TEST(Files, AttributesDeletionAndFolders) {
    os::testing::TempFolder temp;
    temp.WriteFile("f.txt", "abc");
    temp.MakeFolder("dir");
    // The file on disk is f.txt; the upper-case path has to find it in all the calls below.
    const std::string f = temp.Internal("F.TXT");
    EXPECT_EQ(os::GetFileAttributesA(f.c_str()), os::FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(os::GetFileAttributesA(temp.Internal("dir").c_str()), os::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(os::GetFileAttributesA(temp.Internal("none").c_str()), os::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(os::GetLastError(), os::ERROR_FILE_NOT_FOUND);

    EXPECT_TRUE(os::SetFileAttributesA(f.c_str(), os::FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(os::GetFileAttributesA(f.c_str()), os::FILE_ATTRIBUTE_READONLY);
    struct stat st;
    ASSERT_EQ(stat(temp.Native("f.txt").c_str(), &st), 0);
    // 0222 covers the write bits of owner, group and others, so the attribute must clear all
    // three.
    EXPECT_EQ(st.st_mode & 0222, 0u);
    // A read-only file cannot be deleted, as on Windows.
    EXPECT_FALSE(os::DeleteFileA(f.c_str()));
    EXPECT_EQ(os::GetLastError(), os::ERROR_ACCESS_DENIED);
    if (!RunningAsRoot()) {
        EXPECT_EQ(OpenFile(f, os::GENERIC_WRITE, os::OPEN_EXISTING), os::INVALID_HANDLE_VALUE);
        EXPECT_EQ(os::GetLastError(), os::ERROR_ACCESS_DENIED);
    }
    // The read-only mark has to go before the deletion below can succeed.
    EXPECT_TRUE(os::SetFileAttributesA(f.c_str(), os::FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(os::GetFileAttributesA(f.c_str()), os::FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(os::DeleteFileA(f.c_str()));
    EXPECT_FALSE(temp.Exists("f.txt"));
    EXPECT_FALSE(os::DeleteFileA(f.c_str()));
    EXPECT_EQ(os::GetLastError(), os::ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(os::DeleteFileA(temp.Internal("dir").c_str()));
    EXPECT_TRUE(temp.Exists("dir"));

    EXPECT_TRUE(os::CreateDirectoryA(temp.Internal("made").c_str(), nullptr));
    EXPECT_TRUE(temp.Exists("made"));
    // A folder that differs only in case counts as the same one.
    EXPECT_FALSE(os::CreateDirectoryA(temp.Internal("MADE").c_str(), nullptr));
    EXPECT_EQ(os::GetLastError(), os::ERROR_ALREADY_EXISTS);
    // Only the last part of a path is created; here its parent "a" does not exist.
    EXPECT_FALSE(os::CreateDirectoryA(temp.Internal("a\\b").c_str(), nullptr));
    EXPECT_EQ(os::GetLastError(), os::ERROR_PATH_NOT_FOUND);
}

TEST(Files, FindListsInAFixedOrder) {
    os::testing::TempFolder temp;
    for (const char* name : {"c.png", "B.TXT", "a.txt", "_x", "noext"})
        temp.WriteFile(name, "1234");
    temp.MakeFolder("Sub");
    // Letters are folded to lower case before comparing, so '_' comes before them.
    const std::vector<std::string> all = {".", "..", "_x", "a.txt", "B.TXT", "c.png", "noext", "Sub"};
    // "*.*" matches names without a dot as well, so "noext" and "Sub" are in both lists.
    EXPECT_EQ(FindAll(temp.Internal("*.*")), all);
    EXPECT_EQ(FindAll(temp.Internal("*")), all);
    EXPECT_EQ(FindAll(temp.Internal("*.txt")), (std::vector<std::string>{"a.txt", "B.TXT"}));
    // One character must stand before ".t", which fits "a.txt" and "B.TXT" in either case.
    EXPECT_EQ(FindAll(temp.Internal("?.t*")), (std::vector<std::string>{"a.txt", "B.TXT"}));
    EXPECT_EQ(FindAll(temp.Internal("SUB")), (std::vector<std::string>{"Sub"}));

    os::WIN32_FIND_DATAA data;
    EXPECT_EQ(os::FindFirstFileA(temp.Internal("*.gif").c_str(), &data), os::INVALID_HANDLE_VALUE);
    EXPECT_EQ(os::GetLastError(), os::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(os::FindFirstFileA(temp.Internal("none\\*.*").c_str(), &data), os::INVALID_HANDLE_VALUE);
    EXPECT_EQ(os::GetLastError(), os::ERROR_PATH_NOT_FOUND);

    os::HANDLE h = os::FindFirstFileA(temp.Internal("c.png").c_str(), &data);
    ASSERT_NE(h, os::INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 4u);
    EXPECT_EQ(data.dwFileAttributes, os::FILE_ATTRIBUTE_NORMAL);
    // A pattern without wildcards names a single entry, so there is no second one to report.
    EXPECT_FALSE(os::FindNextFileA(h, &data));
    EXPECT_TRUE(os::FindClose(h));
    EXPECT_FALSE(os::FindClose(h));
    h = os::FindFirstFileA(temp.Internal("sub").c_str(), &data);
    ASSERT_NE(h, os::INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, os::FILE_ATTRIBUTE_DIRECTORY);
    os::FindClose(h);

    // Bit 0 is drive A, so the single bit 2 means that C is the only drive.
    EXPECT_EQ(os::GetLogicalDrives(), 1u << 2);
}
