/*
 * Checks how a CP_FileSpec splits a path into folder and name, joins them again, and derives a
 * kind code from the name's extension. One table drives path resolution, including relative,
 * over-long and empty input; another drives the kind codes. The path test changes the process's
 * working directory, which is state shared with other tests, so it has to put the old directory
 * back at its end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "os/PathMapping.h"
#include "os/testing_files.h"
#include "platform/CP_FileSpec.h"

// The temp folder becomes the working directory so that "bare.txt" has a known place to resolve
// to. Rows with an empty expected folder are paths that cannot be resolved: the empty string, and
// a name of 300 characters.
TEST(CP_FileSpec, SetFromPathSplitsTheResolvedPath) {
    os::testing::TempFolder temp;
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
    ASSERT_EQ(chdir(temp.Native().c_str()), 0);
    struct Case {
        std::string path;
        bool isFolder;
        std::string folder;
        std::string name;
        std::string fullPath;
    } cases[] = {
        {"C:\\a\\b.txt", false, "C:\\a", "b.txt", "C:\\a\\b.txt"},
        {"C:\\a\\x\\..\\b.txt", false, "C:\\a", "b.txt", "C:\\a\\b.txt"},
        {"C:\\a.txt", false, "C:", "a.txt", "C:\\a.txt"},
        {"bare.txt", false, temp.Internal(), "bare.txt", temp.Internal("bare.txt")},
        {"C:\\a\\b", true, "C:\\a", "b", "C:\\a\\b"},
        {"C:\\a\\b\\", true, "C:\\a\\b", "", "C:\\a\\b\\"},
        {"C:\\", true, "C:", "", "C:\\"},
        {"", false, "", "", ""},
        {"C:\\" + std::string(300, 'x'), false, "", "", ""},
    };
    for (const Case& c : cases) {
        // The folder flag does not alter the split. "C:\a\b" as a folder still gives folder "C:\a"
        // and name "b", while a trailing separator leaves the name empty, and IsValid is then
        // false although the full path is not empty.
        CP_FileSpec spec = CP_FileSpec::ConstructFromPathKind(c.path, c.isFolder);
        EXPECT_EQ(spec.GetFolder(), c.folder) << c.path;
        EXPECT_EQ(spec.GetName(), c.name) << c.path;
        EXPECT_EQ(spec.GetFullPath(), c.fullPath) << c.path;
        EXPECT_EQ(spec.IsFolder(), c.isFolder && !c.folder.empty()) << c.path;
        EXPECT_EQ(spec.IsValid(), !c.folder.empty() && !c.name.empty()) << c.path;
    }
    // An unresolvable path clears what was there.
    CP_FileSpec spec = CP_FileSpec::ConstructFromPath("C:\\a\\b.txt");
    spec.SetFromPath("", true);
    EXPECT_EQ(spec.GetFullPath(), "");
    EXPECT_FALSE(spec.IsFolder());
    ASSERT_EQ(chdir(saved), 0);
}

TEST(CP_FileSpec, SetAssignAndFullPath) {
    CP_FileSpec spec;
    EXPECT_FALSE(spec.IsValid());
    EXPECT_EQ(spec.GetFullPath(), "");
    spec.Set("x.png", "C:\\pics\\", false);
    EXPECT_EQ(spec.GetFolder(), "C:\\pics");
    EXPECT_EQ(spec.GetFullPath(), "C:\\pics\\x.png");
    // Only one trailing separator is dropped.
    spec.Set("x.png", "C:\\pics\\\\", false);
    // The input ends in two separators, so one must remain after Set.
    EXPECT_EQ(spec.GetFolder(), "C:\\pics\\");

    // The folder spec of a drive root: empty folder, name "C:".
    CP_FileSpec root;
    root.Set("C:", "", true);
    EXPECT_EQ(root.GetFullPath(), "C:\\");
    CP_FileSpec nameOnly;
    nameOnly.Set("x.png", "", false);
    // A name without a folder yields no path at all, unlike the drive root above, which is also
    // stored with an empty folder.
    EXPECT_EQ(nameOnly.GetFullPath(), "");

    CP_FileSpec copy;
    copy.Assign(root);
    EXPECT_TRUE(copy.IsFolder());
    EXPECT_EQ(copy.GetName(), "C:");
    copy.SetName("y.txt");
    copy.SetFolder("C:\\d\\");
    EXPECT_EQ(copy.GetFullPath(), "C:\\d\\y.txt");
    EXPECT_EQ(copy.NameString(), "y.txt");
    copy.Clear();
    EXPECT_FALSE(copy.IsFolder());
    EXPECT_EQ(copy.GetName(), "");
    EXPECT_EQ(copy.GetFolder(), "");
}

// A code packs the dot and three extension characters, first character in the highest byte, so '.'
// 0x2E, 'j' 0x6A, 'p' 0x70, 'g' 0x67 give 0x2E6A7067. An extension of any other length gives 0,
// and a folder gets the folder code whatever its name ends in.
TEST(CP_FileSpec, KindCodes) {
    struct Case {
        const char* name;
        bool isFolder;
        uint32_t kind;
    } cases[] = {
        {"x.jpg", false, 0x2E6A7067u},  // '.jpg'
        {"x.TXT", false, 0x2E545854u},  // case kept: '.TXT' is not '.txt'
        {"photo.", false, 0},
        {"x.ab", false, 0},
        {".jpg", false, 0x2E6A7067u},
        {"x.jpeg", false, 0},
        {"jpg", false, 0},
        {"", false, 0},
        {"folder.jpg", true, CP_FileSpec::kFolderKind},
    };
    for (const Case& c : cases) {
        CP_FileSpec spec;
        spec.Set(c.name, "C:\\d", c.isFolder);
        EXPECT_EQ(spec.GetKind(), c.kind) << c.name;
    }
    // The folder code holds the characters "DIR " in memory order.
    uint32_t folder = CP_FileSpec::kFolderKind;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&folder);
    EXPECT_EQ(std::string(bytes, bytes + 4), "DIR ");
    // Only the first 254 characters of a name count.
    CP_FileSpec longName;
    // 250 letters and ".png" make exactly 254 characters, so the "zz" behind them falls outside
    // the part that is examined.
    longName.Set(std::string(250, 'a') + ".png" + "zz", "C:\\d", false);
    EXPECT_EQ(longName.GetKind(), 0x2E706E67u);
}
