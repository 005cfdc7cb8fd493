/*
 * Checks the translation between internal paths, written the Windows way with drive C: standing
 * for the native root, and native paths. One direction turns an internal name into a native one
 * and finds the real spelling on disk whatever case was asked for; the other gives folders and
 * module names back in internal form. Tests of relative names change the current directory, which
 * the whole process shares, so a scope object has to restore it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "os/Files.h"
#include "os/Module.h"
#include "os/PathMapping.h"
#include "os/testing_files.h"

namespace {

// Runs the body with the process's current directory set to a folder, and puts it back.
class CurrentDirectoryScope {
public:
    // A constructor cannot use the fatal ASSERT macros, so a failed chdir is only recorded as a
    // test failure.
    explicit CurrentDirectoryScope(const std::string& native) {
        char buffer[4096];
        saved_ = getcwd(buffer, sizeof(buffer)) ? buffer : "/";
        EXPECT_EQ(chdir(native.c_str()), 0);
    }
    // The result is deliberately dropped, as a destructor can do nothing about it. Declared after
    // the TempFolder, the scope ends first, so the process has left that folder before its own
    // destructor runs.
    ~CurrentDirectoryScope() { (void)!chdir(saved_.c_str()); }

private:
    std::string saved_;
};

}  // namespace

// A drive letter matches in either case, a trailing separator survives, and "C:rel" without a
// separator is a relative path. Another drive or an empty name has no native form and must be
// refused.
TEST(PathMapping, InternalAndNativeForms) {
    struct Case {
        const char* internal;
        bool ok;
        const char* native;
    } cases[] = {
        {"C:\\home\\u\\a.png", true, "/home/u/a.png"},
        {"c:\\home\\u", true, "/home/u"},
        {"C:/mixed\\sep", true, "/mixed/sep"},
        {"C:\\", true, "/"},
        {"\\root\\x", true, "/root/x"},
        {".\\Styles\\x.iqu", true, "./Styles/x.iqu"},
        {"..\\AppStyle1\\ToolBars\\", true, "../AppStyle1/ToolBars/"},
        {"C:rel\\x", true, "rel/x"},
        {"D:\\other", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        std::string native;
        EXPECT_EQ(os::ToNativePath(c.internal, native), c.ok) << c.internal;
        // The output string is compared only on success; what a refused path leaves in it is not
        // fixed here.
        if (c.ok) {
            EXPECT_EQ(native, c.native) << c.internal;
        }
    }
    EXPECT_EQ(os::FromNativePath("/home/u/a.png"), "C:\\home\\u\\a.png");
    EXPECT_EQ(os::FromNativePath("/"), "C:\\");
    EXPECT_EQ(os::FromNativePath("rel/x"), "rel\\x");
}

// The names need not exist: dots are resolved from the text alone, and ".." stops at the root, so
// C:\a\..\..\x becomes C:\x.
TEST(PathMapping, FullPathIsLexical) {
    os::testing::TempFolder temp;
    CurrentDirectoryScope scope(temp.Native());
    const std::string cwd = temp.Internal();
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"C:\\a\\b\\..\\c\\.\\d.txt", "C:\\a\\c\\d.txt"},
        {"C:\\a\\b\\", "C:\\a\\b\\"},
        {"C:\\a\\..\\..\\x", "C:\\x"},
        {"C:\\a\\.", "C:\\a"},
        {"C:\\", "C:\\"},
        {"c:/a//b", "C:\\a\\b"},
        {"\\top\\x", "C:\\top\\x"},
        {"D:\\x\\..\\y", "D:\\y"},
        {"missing\\file.txt", cwd + "\\missing\\file.txt"},
        {".\\x", cwd + "\\x"},
        {"..", os::FromNativePath(temp.Native().substr(0, temp.Native().rfind('/')))},
        {"C:rel", cwd + "\\rel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::FullPathName(c.name), c.expected) << c.name;
    // An empty name stays empty and does not turn into the current directory.
    EXPECT_EQ(os::FullPathName(""), "");

    char buffer[os::MAX_PATH];
    char* filePart = nullptr;
    os::DWORD n = os::GetFullPathNameA("C:\\a\\b.txt", sizeof(buffer), buffer, &filePart);
    // C:\a\b.txt has 10 characters; a successful call does not count the terminator.
    EXPECT_EQ(n, 10u);
    ASSERT_NE(filePart, nullptr);
    EXPECT_STREQ(filePart, "b.txt");
    EXPECT_EQ(os::GetFullPathNameA("C:\\a\\", sizeof(buffer), buffer, &filePart), 5u);
    // A path that ends in a separator has no file part, so the pointer set by the call before must
    // be cleared.
    EXPECT_EQ(filePart, nullptr);
    // Too small a buffer: the size needed, with the terminator.
    EXPECT_EQ(os::GetFullPathNameA("C:\\a\\b.txt", 4, buffer, nullptr), 11u);

    EXPECT_EQ(os::GetCurrentDirectoryA(sizeof(buffer), buffer), cwd.size());
    EXPECT_EQ(std::string(buffer), cwd);
}

TEST(PathMapping, SetCurrentDirectoryMapsAndResolvesCase) {
    os::testing::TempFolder temp;
    temp.MakeFolder("Sub");
    CurrentDirectoryScope scope(temp.Native());
    EXPECT_TRUE(os::SetCurrentDirectoryA(temp.Internal("SUB").c_str()));
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
    // The folder was asked for as "SUB", but the system reports the name on disk, which shows that
    // the case was resolved before the change.
    EXPECT_EQ(std::string(buffer), temp.Native("Sub"));
    EXPECT_FALSE(os::SetCurrentDirectoryA(temp.Internal("none").c_str()));
    EXPECT_EQ(os::GetLastError(), os::ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(os::SetCurrentDirectoryA("D:\\"));
}

TEST(PathMapping, MissingNamesResolveWithoutRegardToCase) {
    os::testing::TempFolder temp;
    temp.WriteFile("T/a.txt", "lower");
    temp.WriteFile("Mixed/Case/File.Txt", "x");
    // Two names that differ only in case: the exact one wins, otherwise the first in byte order.
    temp.WriteFile("dup/README", "upper");
    // "README" sorts before "readme" because capital R has the smaller byte value, so asking for
    // "ReadMe", which matches neither exactly, finds "README".
    temp.WriteFile("dup/readme", "lower");
    const std::string& n = temp.Native();
    struct Case {
        std::string asked;
        std::string found;
    } cases[] = {
        {n + "/T/A.TXT", n + "/T/a.txt"},
        {n + "/t/a.txt", n + "/T/a.txt"},
        {n + "/MIXED/case/FILE.TXT", n + "/Mixed/Case/File.Txt"},
        {n + "/dup/readme", n + "/dup/readme"},
        {n + "/dup/ReadMe", n + "/dup/README"},
        {n + "/t/new/deeper.txt", n + "/T/new/deeper.txt"},
        {n + "/t/./A.TXT", n + "/T/./a.txt"},
    };
    // Parts that do not exist keep the spelling asked for after the existing ones are corrected:
    // "t/new/deeper.txt" becomes "T/new/deeper.txt", so a new file lands in the existing folder.
    for (const Case& c : cases)
        EXPECT_EQ(os::ResolveNativeCase(c.asked), c.found) << c.asked;

    // The same lookup seen from the file calls: opening T\A.TXT must reach the file "a.txt".
    std::string internal = temp.Internal("T\\A.TXT");
    os::HANDLE h = os::CreateFileA(internal.c_str(), os::GENERIC_READ, os::FILE_SHARE_READ, nullptr,
                                   os::OPEN_EXISTING, os::FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, os::INVALID_HANDLE_VALUE);
    char bytes[16] = {};
    os::DWORD read = 0;
    EXPECT_TRUE(os::ReadFile(h, bytes, sizeof(bytes), &read, nullptr));
    EXPECT_EQ(std::string(bytes, read), "lower");
    EXPECT_TRUE(os::CloseHandle(h));
}

TEST(PathMapping, ModuleFileNameIsInternal) {
    char buffer[1025];
    os::DWORD n = os::GetModuleFileNameA(nullptr, buffer, sizeof(buffer));
    // More than the three characters of "C:\" are needed for a file name to follow.
    ASSERT_GT(n, 3u);
    EXPECT_EQ(std::string(buffer, 3), "C:\\");
    EXPECT_EQ(std::string(buffer).find('/'), std::string::npos);
    EXPECT_NE(os::GetFileAttributesA(buffer), os::INVALID_FILE_ATTRIBUTES);
}

TEST(PathMapping, ApplicationDataFolder) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv below can invalidate the pointer, so that the end of the test can
    // restore it.
    std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(os::GetApplicationDataFolder(), "C:\\data\\home\\");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // The fallback below HOME can be predicted only when HOME is an absolute path, so otherwise
    // this check is left out.
    if (!home.empty() && home[0] == '/') {
        EXPECT_EQ(os::GetApplicationDataFolder(), os::FromNativePath(home + "/.local/share") + "\\");
    }
    if (saved) {
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}
