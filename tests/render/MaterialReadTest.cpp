// Reading a material loads the pictures of the maps whose kind is their file kind.
#include <gtest/gtest.h>

#include "MaterialTestSupport.h"

using namespace material_test;

namespace {

// Each test writes small pictures into a temporary folder, feeds a text to ReadFrom and then looks
// at the picture slots, the last files and the messages. Every picture has its own width, so a
// width tells which file ended up in which slot. The spy listens from SetUp on, so whatever a read
// sends to the watched outputs is in its list.
struct MaterialRead : Settings {
    void SetUp() override {
        Settings::SetUp();
        files = std::make_unique<PictureFolder>();
        // ".\name" is completed against the base folder.
        Globals().GetBaseFolder() = files->Path();
        spy.WatchMaterialOutputs();
    }
    void TearDown() override {
        files.reset();
        Settings::TearDown();
    }
    // The stream is a temporary that lives until ReadFrom returns, so nothing of it can be used
    // after the call.
    void Read(VoMaterial& m, const std::string& text) { m.ReadFrom(*TextStream(text)); }

    std::unique_ptr<PictureFolder> files;
    Spy spy;
};

// An empty slot counts as width 0, which no written picture has, so a load that did not happen
// shows as a wrong number instead of a null access.
int32_t WidthOf(const VoSmartPtr<VoImage>& picture) {
    return picture ? picture->GetWidth() : 0;
}

VoSmartPtr<VoImage> ReadMarker() {
    return VoSmartPtr<VoImage>(new VoTypedImage<PxRgbaBytes>(1, 1));
}

}  // namespace

TEST_F(MaterialRead, EachMapLoadsThroughItsFileKind) {
    files->WritePng("refl.png", 3, 1);
    const std::string bump = files->WritePng("bump.png", 4, 1);
    files->WritePng("tex.png", 5, 1);
    const std::string env = files->WritePng("sky.png", 6, 1);
    VoMaterial m;
    // Reflection and texture are given relative to the base folder, bump and environment by full
    // path, so both forms are read in one go. The file kind is U for reflection and bump but C for
    // texture and environment.
    Read(m, "{ Map(U) ReflectionFile(\".\\refl.png\") BumpMap(U) BumpFile(\"" + bump +
                "\") TextureMap(C) TextureFile(\".\\tex.png\") EnvMap(C) EnvFile(\"" + env + "\") }");
    EXPECT_EQ(WidthOf(m.GetPicture(VoMaterial::kReflectionMap)), 3);
    EXPECT_EQ(WidthOf(m.GetPicture(VoMaterial::kBumpMap)), 4);
    EXPECT_EQ(WidthOf(m.GetPicture(VoMaterial::kTextureMap)), 5);
    EXPECT_EQ(WidthOf(m.GetPicture(VoMaterial::kEnvironmentMap)), 6);
    // The last file keeps the path as read, not the completed one.
    EXPECT_EQ(m.GetLastFile(VoMaterial::kReflectionMap), ".\\refl.png");
    EXPECT_EQ(m.GetLastFile(VoMaterial::kBumpMap), bump);
    EXPECT_EQ(m.reflectionFile.Get(), ".\\refl.png");
    // Reading fills the loaded picture only; the prepared one is still null at this point.
    EXPECT_EQ(m.GetPreparedPicture(VoMaterial::kReflectionMap).Get(), nullptr);

    // Only the environment picture is announced, by its bare name, with the material as sender.
    ASSERT_EQ(spy.Texts(kEnvironmentMapActions, 8732), std::vector<std::string>{"sky"});
    // The three other loads sent nothing to the watched outputs. The ASSERT above also guarantees
    // that the index 0 used below exists.
    EXPECT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].sender, static_cast<void*>(&m));
    EXPECT_TRUE(spy.seen[0].data->GetUpdate());
}

TEST_F(MaterialRead, OtherKindsAndEmptyFilesLoadNothing) {
    const std::string good = files->WritePng("good.png", 3, 1);
    struct Case {
        const char* what;
        std::string text;
        VoMaterial::Map map;
    };
    // The first five cases name a picture that does load, so only the kind can hold it back: C is
    // the file kind for a texture but not for a reflection or a bump. The last four have the file
    // kind and fail on the file itself.
    const Case cases[] = {
        {"a preset environment", "{ EnvMap(7) EnvFile(\"" + good + "\") }", VoMaterial::kEnvironmentMap},
        {"no environment", "{ EnvMap(N) EnvFile(\"" + good + "\") }", VoMaterial::kEnvironmentMap},
        {"a reflection of the panel", "{ Map(C) ReflectionFile(\"" + good + "\") }",
         VoMaterial::kReflectionMap},
        {"a built-in bump", "{ BumpMap(C) BumpFile(\"" + good + "\") }", VoMaterial::kBumpMap},
        {"a texture named by number", "{ TextureMap(3) TextureFile(\"" + good + "\") }",
         VoMaterial::kTextureMap},
        {"an empty texture file", "{ TextureMap(C) TextureFile(\"\") }", VoMaterial::kTextureMap},
        {"a missing file", "{ TextureMap(C) TextureFile(\"" + files->PathOf("gone.png") + "\") }",
         VoMaterial::kTextureMap},
        {"a damaged file",
         "{ Map(U) ReflectionFile(\"" + files->WriteBytes("junk.png", "\x89PNG junk") + "\") }",
         VoMaterial::kReflectionMap},
        {"a missing file below the base", "{ BumpMap(U) BumpFile(\".\\gone.png\") }", VoMaterial::kBumpMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoMaterial m;
        // The marker is compared by pointer, so the check catches a slot that was cleared as well
        // as one that was replaced.
        VoSmartPtr<VoImage> before = ReadMarker();
        m.SetPicture(c.map, before);
        Read(m, c.text);
        EXPECT_EQ(m.GetPicture(c.map).Get(), before.Get());
        EXPECT_EQ(m.GetLastFile(c.map), "");
    }
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(MaterialRead, AFailedLoadKeepsTheLastFileOfTheEarlierLoad) {
    const std::string first = files->WritePng("first.png", 2, 1);
    VoMaterial m;
    Read(m, "{ Map(U) ReflectionFile(\"" + first + "\") }");
    ASSERT_EQ(WidthOf(m.GetPicture(VoMaterial::kReflectionMap)), 2);
    // The second text has no Map entry, only a file that does not exist. The picture and its last
    // file stay a pair from the first read, while reflectionFile moves on, so the two names differ
    // afterwards.
    Read(m, "{ ReflectionFile(\"" + files->PathOf("missing.png") + "\") }");
    EXPECT_EQ(WidthOf(m.GetPicture(VoMaterial::kReflectionMap)), 2);
    EXPECT_EQ(m.GetLastFile(VoMaterial::kReflectionMap), first);
    // The member keeps what was read.
    EXPECT_EQ(m.reflectionFile.Get(), files->PathOf("missing.png"));
}
