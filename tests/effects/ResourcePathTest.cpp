/*
 * Checks how stored resource paths, written with backslashes, turn into real files, and which of
 * them load as images. A path starting with ".\" is looked up below the resource folder, and an
 * empty result means it was refused; other forms come back unchanged. Most tests put small PNGs in
 * the fixture's folder, then ask for both the resolved path and the loaded image.
 */
#include <sys/stat.h>

#include <filesystem>

#include "effects/EffectTestSupport.h"
#include "effects/shared/ResolveResourcePath.h"
#include "image/core/VoImage.h"

namespace {

using effect_test::EffectSettings;
using effect_test::Internal;
using effect_test::WritePng;

using ResourcePaths = EffectSettings;

TEST_F(ResourcePaths, DotPathsLieBelowTheResourceFolderOthersAreTakenAsTheyAre) {
    const std::string png = WriteResourcePng("LightCasts\\x.png", 3, 2);
    EXPECT_EQ(ResolveResourcePath(".\\LightCasts\\x.png"), png);
    // The dots cancel out by name: "sub" is stepped into and straight out again, though this test
    // never creates it.
    EXPECT_EQ(ResolveResourcePath(".\\LightCasts\\.\\sub\\..\\x.png"), png);
    // Absolute paths and other relative forms are used unchanged.
    EXPECT_EQ(ResolveResourcePath(png), png);
    EXPECT_EQ(ResolveResourcePath("D:\\x.png"), "D:\\x.png");
    EXPECT_EQ(ResolveResourcePath("..\\..\\x"), "..\\..\\x");
    EXPECT_EQ(ResolveResourcePath(""), "");

    VoSmartPtr<VoImage> image = LoadResourceImage(".\\LightCasts\\x.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 3);
    EXPECT_TRUE(LoadResourceImage(png));
}

TEST_F(ResourcePaths, PathsLeavingTheResourceFolderAreNotFound) {
    WriteResourcePng("x.png", 2, 2);
    // A file beside the resource folder, reachable only by stepping out of it.
    std::filesystem::copy_file(folder / "Res" / "x.png", folder / "outside.png");
    // The third path goes down one level and up two, ending one above the folder. "Res2" begins
    // with the folder's own name "Res", so comparing bare string prefixes would wrongly accept it.
    struct Case {
        const char* stored;
    } cases[] = {
        {".\\..\\outside.png"}, {".\\..\\..\\x"}, {".\\sub\\..\\..\\outside.png"}, {".\\..\\Res2\\x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ResolveResourcePath(c.stored), "");
        EXPECT_FALSE(LoadResourceImage(c.stored));
    }
    // A drive the program does not have fails quietly.
    EXPECT_FALSE(LoadResourceImage("D:\\x.png"));
}

TEST_F(ResourcePaths, ALinkOutOfTheFolderIsNotFollowed) {
    WriteResourcePng("x.png", 2, 2);
    std::filesystem::copy_file(folder / "Res" / "x.png", folder / "outside.png");
    // The target is made absolute because a relative one would be read from the link's own
    // directory.
    std::filesystem::create_symlink(std::filesystem::absolute(folder / "outside.png"),
                                    folder / "Res" / "link.png");
    std::filesystem::create_symlink(std::filesystem::absolute(folder / "Res" / "x.png"),
                                    folder / "Res" / "in.png");
    EXPECT_EQ(ResolveResourcePath(".\\link.png"), "");
    EXPECT_TRUE(LoadResourceImage(".\\in.png"));
}

TEST_F(ResourcePaths, OnlyPlainFilesAreRead) {
    std::filesystem::create_directories(folder / "Res" / "dir.png");
    // Asserted, since a pipe that was never made would also fail to load and prove nothing.
    ASSERT_EQ(mkfifo((folder / "Res" / "pipe.png").c_str(), 0600), 0);
    EXPECT_FALSE(LoadResourceImage(".\\dir.png"));
    EXPECT_FALSE(LoadResourceImage(".\\pipe.png"));  // would block forever if opened
    EXPECT_FALSE(LoadResourceImage(".\\missing.png"));
}

TEST_F(ResourcePaths, WithoutTheFolderPreferenceTheBaseFolderServes) {
    VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(4, 1));
    // Written beside "Res", not in it, so only the base folder can supply it.
    ASSERT_TRUE(WritePng(picture.Get(), Internal(folder / "base.png")));
    auto* fresh = new VoGlobals();
    fresh->GetBaseFolder() = Globals().GetBaseFolder();
    VoGlobals::SetPrimary(fresh);
    EXPECT_EQ(ResolveResourcePath(".\\base.png"), Internal(folder / "base.png"));
    EXPECT_TRUE(LoadResourceImage(".\\base.png"));
}

}  // namespace
