/*
 * Checks that interface files packed into the catalogue are found by name and read back from it,
 * and that index entries pointing outside the data yield no stream. The fixture builds a temporary
 * application folder and installs fresh settings whose 'CATS' preference the tests switch on
 * later. A test fills the catalogue or writes its files by hand, sets 'CATS' and calls
 * LoadResources, and from then on the same lookups go to the catalogue. The last test needs no
 * settings and checks the text form of the index.
 */
#include <gtest/gtest.h>

#include "StreamTestSupport.h"
#include "core/catalog/VoCat.h"
#include "core/catalog/VoIquRegistry.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoSleekStreaming.h"
#include "os/testing_files.h"

namespace {

// Width tells which file was loaded: a.iqu carries 7 and b.iqu carries 9.
struct VoProbePanel : VoSleekStreaming {
    VO_CLASS_NAME("VoProbePanel")
    VoInt32Member width{this, "Width", 0};
};

class Catalog : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::Instance().Register("VoIquRegistry",
                                           []() -> VoStreamable* { return new VoIquRegistry; });
        ClassRegistry::Instance().Register("VoProbePanel",
                                           []() -> VoStreamable* { return new VoProbePanel; });
        auto* g = new VoGlobals();
        VoGlobals::SetPrimary(g);
        // The trailing backslash is needed because the tests append relative paths such as
        // "Styles\\a.iqu" directly to this folder.
        g->GetBaseFolder() = temp.Internal("App") + "\\";
        VoSmartPtr<VoStreamable> catp(new VoPathPreference("Cat\\"));
        g->SetPreference(FourCC("CATP"), catp.Get());
        auto* cats = new VoBoolPreferenceObj();
        VoSmartPtr<VoStreamable> held(cats);
        g->SetPreference(FourCC("CATS"), cats);
        // A plain pointer that owns nothing: once held goes out of scope here, the tests rely on
        // the settings to keep the preference alive.
        catsPref = cats;
        temp.MakeFolder("App/Cat");
        temp.WriteFile("App/Styles/a.iqu", "IQUI \"x\" Version(1.31)\r\nVoProbePanel { Width(7) }\r\nEND");
        temp.WriteFile("App/Styles/b.iqu", "IQUI \"x\" Version(1.31)\r\nVoProbePanel { Width(9) }\r\nEND");
    }
    void TearDown() override { VoGlobals::SetPrimary(nullptr); }

    int32_t WidthOf(const char* path) {
        VoSmartPtr<VoStreamable> root(LoadInterfaceRoot(path, nullptr));
        auto* panel = dynamic_cast<VoProbePanel*>(root.Get());
        // -1 covers both a failed load and a root of another class, and differs from 0, the width
        // of a panel that sets none.
        return panel ? panel->width.Get() : -1;
    }

    os::testing::TempFolder temp;
    VoBoolPreferenceObj* catsPref = nullptr;
};

}  // namespace

TEST_F(Catalog, BuiltCatalogueServesInterfaceFilesByExactPath) {
    const VoString base = VoGlobals::Get()->GetBaseFolder();
    VoFileStream a(CP_FileSpec(base + "Styles\\a.iqu"));
    VoFileStream b(CP_FileSpec(base + "Styles\\b.iqu"));
    ASSERT_TRUE(VoCat().AddInterfaceFile(a, ".\\Styles\\a.iqu", base));
    ASSERT_TRUE(VoCat().AddInterfaceFile(b, ".\\Styles\\b.iqu", base));
    // A path already in the catalogue is refused, so the index keeps one entry for b.iqu.
    EXPECT_FALSE(VoCat().AddInterfaceFile(b, ".\\Styles\\b.iqu", base));
    EXPECT_TRUE(VoCat().AddName("Nothing.iqu"));

    // Loose files while 'CATS' is off.
    EXPECT_EQ(WidthOf(".\\Styles\\a.iqu"), 7);

    catsPref->SetValue(true);
    VoGlobals::Get()->LoadResources();
    VoSmartPtr<VoStreamable> index;
    VoGlobals::Get()->GetIquRegistry(index);
    auto* registry = dynamic_cast<VoIquRegistry*>(index.Get());
    ASSERT_NE(registry, nullptr);
    // Two files plus the bare name "Nothing.iqu" make three; the refused second b.iqu adds none.
    ASSERT_EQ(registry->GetItems().size(), 3u);
    const auto& items = registry->GetItems();
    EXPECT_EQ(items[1].offset, items[0].offset + items[0].length);  // back to back
    EXPECT_EQ(registry->FindIdByName(".\\Styles\\b.iqu"), items[1].id);

    temp.WriteFile("App/Styles/a.iqu", "changed");  // the catalogue, not the file, is read now
    EXPECT_EQ(WidthOf(".\\Styles\\a.iqu"), 7);
    EXPECT_EQ(WidthOf(".\\Styles\\b.iqu"), 9);
    // Names in the catalogue match by exact letter case, and a miss does not fall back to the
    // loose file on disk.
    EXPECT_EQ(WidthOf(".\\styles\\B.IQU"), -1);
    EXPECT_EQ(OpenInterfaceStream(".\\styles\\B.IQU").Get(), nullptr);
    EXPECT_EQ(WidthOf("Nothing.iqu"), -1);
}

TEST_F(Catalog, HostileRegistryEntriesReadNothing) {
    temp.WriteFile("App/Cat/IQUCAT.iqc", "0123456789");
    // The data file holds ten bytes. "big" asks for far more than that, "past" would end at 8 + 5
    // = 13, and "ok" covers bytes 2 to 4, which are "234".
    temp.WriteFile("App/Cat/IquRegistry.iqc",
                   "IQUI \"x\" Version(1.31)\r\nVoIquRegistry\r\nItems\r\n"
                   "\t1 big 0 2000000000\r\n\t2 past 8 5\r\n\t3 ok 2 3\r\n\tDone\r\nEND");
    temp.WriteFile("App/Cat/SkinRegistry.iqc", "IQUI \"x\" Version(1.31)\r\nVoProbePanel { }\r\nEND");
    catsPref->SetValue(true);
    VoGlobals::Get()->LoadResources();
    VoSmartPtr<VoStreamable> skins;
    VoGlobals::Get()->GetSkinCatalogRegistry(skins);
    EXPECT_EQ(skins.Get(), nullptr);  // a root of another class is refused
    VoSmartPtr<VoStream> s;
    VoCat().OpenInterfaceEntry(s, "big");
    EXPECT_EQ(s.Get(), nullptr);
    VoCat().OpenInterfaceEntry(s, "past");
    EXPECT_EQ(s.Get(), nullptr);
    VoCat().OpenInterfaceEntry(s, "ok");
    ASSERT_NE(s.Get(), nullptr);
    EXPECT_EQ(s->GetLength(), 3u);
    EXPECT_EQ(s->ReadString(), "234");
}

TEST(IquRegistry, TextForm) {
    VoIquRegistry r;
    r.GetItems().push_back({1, ".\\Styles\\x.iqu", 0, 10});
    r.GetItems().push_back({2, "y", 10, 5});
    auto s = EmptyTextStream();
    s->WriteObject(r);
    EXPECT_EQ(Contents(*s),
              "VoIquRegistry\r\nItems\r\n\t1 \".\\Styles\\x.iqu\" 0 10\r\n\t2 y 10 5\r\n\tDone\r\n");
    // The next id follows the ones in use, here 1 and 2; an empty index starts at 1.
    EXPECT_EQ(r.NextId(), 3u);
    EXPECT_EQ(VoIquRegistry().NextId(), 1u);
}
