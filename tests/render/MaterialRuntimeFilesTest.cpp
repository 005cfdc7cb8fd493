// The material against the program's own run-time files: the installed preferences name its folders,
// the default environment picture and the built-in bump pictures are there, and its labels have texts.
#include <gtest/gtest.h>

#include "MaterialTestSupport.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "document/layers/LoadImageFile.h"

using namespace material_test;

namespace {

// These tests run on the installed preferences below the resources folder instead of test
// settings. SetUp makes them the primary globals and points the base folder at the resources, so
// that names starting with ".\" resolve there; TearDown takes the primary globals away again.
struct MaterialRuntimeFiles : ::testing::Test {
    void SetUp() override {
        // The module initialisation runs once per process, and another test may already have done
        // it.
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        base = os::FromNativePath(std::string(ORVELLE_SOURCE_ROOT) + "/resources") + "\\";
        VoString path = ".\\Orvelle\\OrvellePreferences.iqu";
        MakeFullPath(path, base);
        // This has to come before the first Globals() call, which dereferences the primary
        // globals.
        VoGlobals::SetPrimary(VoGlobals::ReadFile(path));
        Globals().GetBaseFolder() = base;
        Globals().LoadResources();
    }
    void TearDown() override { VoGlobals::SetPrimary(nullptr); }
    VoGlobals& Globals() { return *VoGlobals::Get(); }
    VoString base;
};

}  // namespace

TEST_F(MaterialRuntimeFiles, TheDefaultEnvironmentPictureLoadsFromTheResourceFolder) {
    VoMaterial m;
    EXPECT_EQ(m.envFile.Get(), ".\\Orvelle\\EnvironmentMaps\\Ball 1.jpg");
    EXPECT_FALSE(Globals().IsDirty());  // 'ApFl' is installed
    // With the file kind set, the text written below makes the second material load the default
    // file when it reads it back.
    m.envMap.Set(VoEnvironmentMapType::kFile);
    auto s = EmptyTextStream();
    m.WriteTo(*s);
    // Writing leaves the position behind the text; without going back to the start, the read would
    // find nothing.
    s->SetPosition(0);
    Spy spy;
    // The watch is set before the read because the name is announced during ReadFrom.
    spy.Watch(kEnvironmentMapActions, 8732);
    VoMaterial back;
    back.ReadFrom(*s);
    const VoSmartPtr<VoImage>& picture = back.GetPicture(VoMaterial::kEnvironmentMap);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 128);
    EXPECT_EQ(spy.Texts(kEnvironmentMapActions, 8732), std::vector<std::string>{"Ball 1"});
}

TEST_F(MaterialRuntimeFiles, TheBuiltInBumpPicturesAndThePanelsFoldersAreThere) {
    for (const char* name : {"Cloth.jpg", "Striated.jpg", "Dimpled.jpg"}) {
        SCOPED_TRACE(name);
        auto* folder = FindPathPreference(&Globals(), FourCC("BmpL"));
        ASSERT_NE(folder, nullptr);
        // The folder and the name are joined with nothing between them, which works only because
        // the stored path ends in a backslash, as the loop below checks.
        VoSmartPtr<VoImage> picture = LoadImageFile(folder->path + name, true, false);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetWidth(), 128);
    }
    for (const char* key : {"RefL", "BmpL", "EnvL", "TxtL", "RrLc", "BrLc", "ErLc", "TrLc", "ELOC", "MLOC"}) {
        auto* folder = FindPathPreference(&Globals(), Code(key));
        ASSERT_NE(folder, nullptr) << key;
        EXPECT_EQ(folder->path.back(), '\\') << key;  // the panel appends names directly
    }
    EXPECT_EQ(Globals().GetString(FourCC("B023")), "No reflection map");
    EXPECT_EQ(Globals().GetString(FourCC("1150")), "Reflection map 14");
    EXPECT_EQ(Globals().GetString(FourCC("1738")), "Texture 32");
}
