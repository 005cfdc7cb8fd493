// Shape sets: loading by number, names, softness, missing images and hostile set files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EffectTestSupport.h"
#include "core/settings/PathPreference.h"
#include "effects/glow/VoPixieShapes.h"
#include "image/pixels/PxAlphaByte.h"

namespace {

using effect_test::EffectSettings;
using effect_test::SetPath;

// Settings without the sprite folder preference.
struct PixieShapesNoFolder : EffectSettings {
    // A set file below the resource folder, written byte for byte.
    void WriteSet(int32_t n, const std::string& body) {
        // The set number becomes part of the file name, so WriteSet(2, ...) writes the file that
        // Load(2) reads.
        const auto path = Native("FairyDust\\FairyDust" + std::to_string(n) + ".iqs");
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the \r\n of a body as given. The stream is a temporary that closes at
        // the end of this statement, so the file is complete before a test calls Load.
        std::ofstream(path, std::ios::binary) << body;
    }
    // A grey sprite: every pixel of the level.
    void WriteSprite(const std::string& name, int32_t size, uint8_t level) {
        WriteResourcePng("Sprites\\" + name, size, size, PxRgbaBytes(level, level, level, 255));
    }
};

struct PixieShapes : PixieShapesNoFolder {
    void SetUp() override {
        // This override hides the inherited set-up, so it has to be called here, before the
        // preference is written into Globals().
        PixieShapesNoFolder::SetUp();
        SetPath(Globals(), FourCC("FAIR"), "Sprites\\");
    }
};

// One pixel is enough, since WriteSprite fills the whole picture with one level; the level then
// tells which sprite a mask came from.
uint8_t Level(const VoImage& mask) {
    PxAlphaByte p;
    mask.GetPixelByte(&p, 0, 0);
    return p.value;
}

TEST_F(PixieShapes, ASetLoadsItsMasksInFileOrderWithItsSoftness) {
    WriteSprite("a.png", 8, 30);
    WriteSprite("b.png", 8, 60);
    WriteSprite("c d.png", 8, 90);
    // The softness comes first, then the count, then that many names: here 40, 3 and three
    // sprites. The last name holds a space and needs its quotes to stay one token.
    WriteSet(2, "40 3\r\na.png\r\nb.png\r\n\"c d.png\"\r\n");
    VoPixieShapes set;
    EXPECT_FALSE(set.GetShape(0)) << "nothing before a load";
    EXPECT_FALSE(set.IsLoaded());
    EXPECT_TRUE(set.Load(2));
    EXPECT_TRUE(set.IsLoaded());
    ASSERT_EQ(set.GetCount(), 3);
    EXPECT_EQ(set.GetSoftness(), 40);
    EXPECT_EQ(Level(*set.GetShape(0)), 30);
    EXPECT_EQ(Level(*set.GetShape(2)), 90) << "the quoted name reads";
    EXPECT_EQ(set.GetShape(7), set.GetShape(2)) << "past the count: the last shape";
}

TEST_F(PixieShapes, AMissingImageLeavesNoGapAndClonesKeepTheirShapes) {
    WriteSprite("a.png", 8, 30);
    WriteSprite("c.png", 8, 90);
    // The count covers the names listed, not the images found: three names are read, gone.png is
    // dropped and c.png moves up to index 1.
    WriteSet(1, "10 3 a.png gone.png c.png");
    WriteSet(3, "5 1 a.png");
    VoPixieShapes set;
    ASSERT_TRUE(set.Load(1));
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(Level(*set.GetShape(1)), 90);
    VoSmartPtr<VoPixieShapes> copy(set.Clone());
    EXPECT_EQ(copy->GetShape(0), set.GetShape(0)) << "the same mask images";
    // Loading again replaces the shapes of this set only; the clone keeps its two shapes and
    // softness 10.
    ASSERT_TRUE(set.Load(3));
    EXPECT_EQ(set.GetCount(), 1);
    EXPECT_EQ(copy->GetCount(), 2);
    EXPECT_EQ(copy->GetSoftness(), 10);
}

TEST_F(PixieShapesNoFolder, AMissingFolderPreferenceIsAddedEmpty) {
    ASSERT_EQ(Globals().FindPreference(FourCC("FAIR")), nullptr);
    WriteResourcePng("top.png", 4, 4);
    WriteSet(4, "0 1 top.png");
    VoPixieShapes set;
    ASSERT_TRUE(set.Load(4));
    EXPECT_EQ(set.GetCount(), 1) << "found directly below the resource folder";
    auto* fair = FindPathPreference(&Globals(), FourCC("FAIR"));
    ASSERT_NE(fair, nullptr);
    EXPECT_TRUE(fair->path.empty());
}

TEST_F(PixieShapes, BrokenOrMissingSetFilesGiveAnEmptySet) {
    WriteSprite("a.png", 8, 30);
    const struct {
        const char* body;
        const char* why;
    } cases[] = {
        {"", "empty file"},
        {"40", "no count"},
        {"40 3 a.png a.png", "fewer names than the count"},
        {"forty 1 a.png", "softness not a number"},
        {"40 x a.png", "count not a number"},
        {"40 32768 a.png", "count above 32767"},
        {"40 99999999999 a.png", "count beyond 32 bits"},
    };
    // Each case overwrites set file 5 and loads it into a fresh set, so nothing carries over.
    // IsLoaded turns true even when Load fails: it records the attempt, while the result of Load
    // tells success.
    for (const auto& c : cases) {
        WriteSet(5, c.body);
        VoPixieShapes set;
        EXPECT_FALSE(set.Load(5)) << c.why;
        EXPECT_TRUE(set.IsLoaded()) << c.why;
        EXPECT_EQ(set.GetCount(), 0) << c.why;
        EXPECT_FALSE(set.GetShape(0)) << c.why;
    }
    WriteSet(5, "40 -2");
    VoPixieShapes negative;
    EXPECT_TRUE(negative.Load(5)) << "a count of 0 or less is an empty set";
    EXPECT_EQ(negative.GetCount(), 0);
    VoPixieShapes missing;
    EXPECT_FALSE(missing.Load(9));
    EXPECT_TRUE(missing.IsLoaded());
    EXPECT_EQ(missing.GetCount(), 0);
}

TEST_F(PixieShapes, NamesLeadingOutOfTheResourceFolderAreSkipped) {
    // A picture beside the resource folder, named through ".." (quoted: the backslash separates tokens).
    WriteResourcePng("..\\outside.png", 4, 4);
    WriteSprite("a.png", 4, 30);
    // Names are resolved from Sprites\, so the first ".." reaches the resource folder and the
    // second leaves it. The picture does exist there, so the count of 1 comes from the refused
    // path, not from a missing file.
    WriteSet(6, "0 2 \"..\\..\\outside.png\" a.png");
    VoPixieShapes set;
    ASSERT_TRUE(set.Load(6));
    EXPECT_EQ(set.GetCount(), 1);
}

TEST(PixieShapesAlone, WithoutSettingsALoadOnlyMarksTheSet) {
    // No fixture installs settings here, and clearing the primary also removes any left by an
    // earlier test.
    VoGlobals::SetPrimary(nullptr);
    VoPixieShapes set;
    EXPECT_FALSE(set.Load(1));
    EXPECT_TRUE(set.IsLoaded());
    EXPECT_EQ(set.GetCount(), 0);
}

}  // namespace
