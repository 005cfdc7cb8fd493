/*
 * Walks a temporary folder and simulated sets of drives to check the file and volume iterators.
 * Both start before their first entry: Next has to be called first, and a walk is over when the
 * iterator equals a default-constructed one. Walk gathers the entries that way, so most folder
 * tests only compare lists. The drive mask and HOME are process-wide and are put back when a test
 * is done with them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "os/testing_files.h"
#include "platform/CP_FileIterator.h"
#include "platform/CP_VolumeIterator.h"

namespace {

struct Entry {
    std::string name;
    bool isFolder;
    bool operator==(const Entry& o) const { return name == o.name && isFolder == o.isFolder; }
};

// Lets the test library print entries when lists differ; a folder gets a trailing slash.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << e.name << (e.isFolder ? "/" : "");
}

// Walks the folder the way callers do: Next until the iterator is the same entry as the end iterator.
std::vector<Entry> Walk(const CP_FileSpec& folder, const CP_FileFilter* filter = nullptr) {
    std::vector<Entry> entries;
    CP_FileIterator it(folder, filter);
    CP_FileIterator end;
    for (it.Next(); !it.SameEntry(end); it.Next()) {
        CP_FileSpec spec;
        it.GetCurrent(spec);
        std::string walked = folder.GetFullPath();
        // An entry's folder has no closing backslash, while a folder spec made from a path ending
        // in one keeps it, so it is removed before comparing.
        if (walked.back() == '\\') walked.pop_back();
        EXPECT_EQ(spec.GetFolder(), walked);
        entries.push_back({spec.GetName(), spec.IsFolder()});
        // Ends a walk that would not stop by itself: the test then fails on its list instead of
        // hanging.
        if (entries.size() > 100) break;
    }
    return entries;
}

class CP_FileIteratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.txt", "b.TXT", "c.png", "d.txt"})
            temp.WriteFile(name, "x");
        temp.MakeFolder("sub");
        // One level down, so it must not appear when the outer folder is walked.
        temp.WriteFile("sub/inner.txt", "x");
        folder = CP_FileSpec::ConstructFromPathKind(temp.Internal(), true);
    }
    os::testing::TempFolder temp;
    CP_FileSpec folder;
};

}  // namespace

TEST_F(CP_FileIteratorTest, YieldsEveryEntryButDotsInOrder) {
    std::vector<Entry> expected = {
        {"a.txt", false}, {"b.TXT", false}, {"c.png", false}, {"d.txt", false}, {"sub", true}};
    EXPECT_EQ(Walk(folder), expected);
    // A folder spec of a path ending in "\" (empty name) still names that folder.
    EXPECT_EQ(Walk(CP_FileSpec::ConstructFromPathKind(temp.Internal("sub\\..\\"), true)), expected);
}

TEST_F(CP_FileIteratorTest, FilterKeepsOnlyItsKinds) {
    // A kind is the extension with its dot, first character in the highest byte. b.TXT has kind
    // 0x2E545854, so this filter drops it.
    CP_FileFilter texts{0x2E747874u};  // '.txt': letter case counts
    EXPECT_EQ(Walk(folder, &texts), (std::vector<Entry>{{"a.txt", false}, {"d.txt", false}}));
    CP_FileFilter folders{CP_FileSpec::kFolderKind};
    EXPECT_EQ(Walk(folder, &folders), (std::vector<Entry>{{"sub", true}}));
    const uint32_t kinds[] = {0x2E545854u, 0x2E706E67u};  // '.TXT', '.png'
    CP_FileFilter two(2, kinds);
    EXPECT_EQ(Walk(folder, &two), (std::vector<Entry>{{"b.TXT", false}, {"c.png", false}}));
    // A filter without kinds lets nothing through, whereas no filter at all (null) lets everything
    // through.
    CP_FileFilter none;
    EXPECT_TRUE(Walk(folder, &none).empty());
}

TEST_F(CP_FileIteratorTest, MissingFoldersAndFilesYieldNothing) {
    // A folder that is not there, a file in place of a folder, and a drive that is not present.
    for (const std::string& path : {temp.Internal("missing"), temp.Internal("a.txt"), std::string("D:\\x")}) {
        CP_FileIterator it(CP_FileSpec::ConstructFromPathKind(path, true));
        it.Next();
        EXPECT_TRUE(it.SameEntry(CP_FileIterator())) << path;
        CP_FileSpec current;
        // Allowed even though there was no entry; the spec is then empty.
        it.GetCurrent(current);
        EXPECT_EQ(current.GetName(), "") << path;
    }
    // With parentheses in place of the braces this would declare a function.
    CP_FileIterator empty{CP_FileSpec()};
    empty.Next();
    EXPECT_TRUE(empty.SameEntry(CP_FileIterator()));
}

TEST_F(CP_FileIteratorTest, EndKeepsTheLastEntryAndLeavesTheCurrentDirectory) {
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof(before)), nullptr);
    // Created as "sub" and opened as "SUB": letter case does not matter when a folder is looked
    // up.
    CP_FileIterator it =
        CP_FileIterator::ConstructForFolder(CP_FileSpec::ConstructFromPathKind(temp.Internal("SUB"), true));
    it.Next();
    char during[4096];
    ASSERT_NE(getcwd(during, sizeof(during)), nullptr);
    // The working directory belongs to the whole process, so a walk must not change it even while
    // it is under way.
    EXPECT_STREQ(during, before);
    EXPECT_EQ(it.GetCurrent().GetName(), "inner.txt");
    EXPECT_FALSE(it.SameEntry(CP_FileIterator()));
    it.Next();
    EXPECT_TRUE(it.SameEntry(CP_FileIterator()));
    // Having ended and holding an entry are separate: the iterator equals the end, yet still
    // returns the last entry.
    EXPECT_EQ(it.GetCurrent().GetName(), "inner.txt");
    it.Next();  // stays ended
    EXPECT_TRUE(it.SameEntry(CP_FileIterator()));
}

TEST(CP_VolumeIterator, WalksTheDrivesPresent) {
    struct Case {
        // Bit n stands for the drive of index n, so 0b1100 gives 2 and 3. The value -1 lifts the
        // override. In 64 bits a mask with bit 31 set stays positive and cannot be taken for it.
        int64_t mask;
        std::vector<int16_t> indices;
    } cases[] = {
        {-1, {2}},         // this machine: the virtual drive C only
        {0b1100, {2, 3}},  // C and D
        {0, {}},
        {int64_t(1) << 31 | 1, {0, 31}},
    };
    for (const Case& c : cases) {
        os::testing::OverrideLogicalDrives(c.mask);
        std::vector<int16_t> seen;
        CP_VolumeIterator end;
        CP_VolumeIterator it(true);
        // Holds even for the empty mask: before the first Next the iterator is not yet at the end.
        EXPECT_TRUE(it != end);
        // The bound lies above the 32 indices from 0 to 31, so it only stops a walk without end.
        for (it.Next(); it != end && seen.size() < 40; it.Next())
            seen.push_back(it.GetVolume().GetIndex());
        EXPECT_EQ(seen, c.indices) << c.mask;
        EXPECT_TRUE(it == end);
    }
    os::testing::OverrideLogicalDrives(-1);
    EXPECT_EQ(CP_Volume(2).GetName(), "C:\\");
    CP_Volume copy = CP_Volume(3);
    EXPECT_EQ(copy.GetName(), "D:\\");
    // With no drives present, even index 2 has no name.
    os::testing::OverrideLogicalDrives(0);
    EXPECT_EQ(CP_Volume(2).GetName(), "");
    os::testing::OverrideLogicalDrives(-1);
}

// The home folder stands as a root of its own, named in internal form; without an absolute $HOME there
// is none.
TEST(CP_Volume, HomeFolderIsNamedByItsInternalPath) {
    const char* saved = std::getenv("HOME");
    // Copied at once, because the setenv calls below may invalidate what getenv returned. From
    // then on saved only tells whether HOME was set.
    const std::string keep = saved ? saved : "";
    struct Case {
        const char* home;
        const char* name;
    } cases[] = {
        {"/home/ada", "C:\\home\\ada\\"},
        {"/home/ada/", "C:\\home\\ada\\"},
        {"relative", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        setenv("HOME", c.home, 1);
        const CP_Volume home = CP_Volume::HomeFolder();
        // With or without a closing slash the name ends in one backslash.
        EXPECT_EQ(home.GetName(), c.name) << c.home;
        EXPECT_EQ(home.IsFolderVolume(), c.name[0] != 0) << c.home;
    }
    // An unset HOME is not the same as an empty one, so it is removed again if it was absent.
    if (saved)
        setenv("HOME", keep.c_str(), 1);
    else
        unsetenv("HOME");
    EXPECT_FALSE(CP_Volume(2).IsFolderVolume());
}
