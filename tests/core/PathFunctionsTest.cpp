/*
 * Feeds backslash paths to the path helpers and compares the strings and codes they return. The
 * helpers that take a VoString by reference change it in place, so those cases work on a copy of
 * the input.
 */
#include <gtest/gtest.h>

#include "core/paths/VoPathFunctions.h"

TEST(PathFunctions, NamesFoldersAndExtensions) {
    // With true the name is cut at its first dot, not its last: "b.c.d" gives "b".
    EXPECT_EQ(GetFileNameFromPath("C:\\a\\b.c.d", true), "b");
    EXPECT_EQ(GetFileNameFromPath("C:\\a\\b.c.d", false), "b.c.d");
    EXPECT_EQ(GetFileNameFromPath("plain", false), "plain");
    EXPECT_EQ(GetFileNameFromPath("C:x.txt", false), "x.txt");
    EXPECT_EQ(GetExtensionCode("x.jpeg"), FourCC("jpeg"));
    // The last dot counts even when a folder follows it, and only four characters are taken.
    EXPECT_EQ(GetExtensionCode("dir.v\\file"), FourCC("v\\fi"));
    // A short extension is filled up with zero bytes at the low end and keeps its case, while
    // GetFileExtension returns capitals.
    EXPECT_EQ(GetExtensionCode("a.Png"), (VoID('P') << 24) | (VoID('n') << 16) | (VoID('g') << 8));
    EXPECT_EQ(GetExtensionCode("noext"), 0u);
    EXPECT_EQ(GetFileExtension("a.Png"), "PNG");
    EXPECT_EQ(GetFileExtension("x.jpeg"), "JPEG");
    EXPECT_EQ(GetFileExtension("x"), "");
    EXPECT_EQ(GetFolderFromPath("C:\\a\\b.txt", true), "C:\\a\\");
    EXPECT_EQ(GetFolderFromPath("C:\\a\\b.txt", false), "C:\\a");
    EXPECT_EQ(GetFolderFromPath("b.txt", true), "");
    EXPECT_EQ(GetFolderFromPath("C:b.txt", true), "C:");
}

TEST(PathFunctions, ParentAndJoining) {
    struct Parent {
        const char* in;
        const char* out;
    };
    // A trailing separator goes together with the last name, a doubled one goes whole, and a path
    // without any stays as it is.
    for (const Parent& c : {Parent{"C:\\App\\Sub\\", "C:\\App"}, Parent{"C:\\App", "C:"},
                            Parent{"App", "App"}, Parent{"C:\\App\\\\Sub", "C:\\App"}, Parent{"", ""}}) {
        VoString p = c.in;
        StepToParentFolder(p);
        EXPECT_EQ(p, c.out) << c.in;
    }
    struct Join {
        const char* rel;
        const char* base;
        const char* out;
    };
    // Only the first "..\\" climbs; a second one stays in the result as text.
    for (const Join& c :
         {Join{".\\Styles\\x.iqu", "C:\\App\\", "C:\\App\\Styles\\x.iqu"},
          Join{"Styles\\x.iqu", "C:\\App", "C:\\App\\Styles\\x.iqu"},
          Join{"..\\x.iqu", "C:\\App\\Sub\\", "C:\\App\\x.iqu"},
          Join{"..\\..\\x", "C:\\a\\b\\", "C:\\a\\..\\x"}, Join{".\\x", "", "\\x"}, Join{"x", "", "x"},
          Join{"\\x", "C:\\App", "C:\\App\\x"}, Join{"\\x", "C:\\App\\", "C:\\App\\x"},
          Join{"", "C:\\App", "C:\\App\\"}, Join{".", "C:\\App\\", "C:\\App\\"}}) {
        VoString p = c.rel;
        MakeFullPath(p, c.base);
        EXPECT_EQ(p, c.out) << c.rel << " on " << c.base;
    }
}

TEST(PathFunctions, ForwardSlashes) {
    VoString p = "a\\\\b\\c";
    ToForwardSlashes(p);
    EXPECT_EQ(p, "a/b/c");
    // Each pair of backslashes becomes one slash, so three give two: one for the pair, one for the
    // single.
    VoString q = "\\\\\\x";
    ToForwardSlashes(q);
    EXPECT_EQ(q, "//x");
}

TEST(PathFunctions, ApplicationFolderKeepsItsSeparator) {
    const VoString folder = GetApplicationFolder(nullptr);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
}
