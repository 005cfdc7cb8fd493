// Skin images in the resource catalogue: the PNG or JPEG storage rule, the skin registry, pieces back to
// back in the data file and images fetched back by tile id.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DocumentTestSupport.h"
#include "core/catalog/VoCat.h"
#include "core/catalog/VoIquRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "os/testing_files.h"
#include "platform/CP_File.h"

namespace {

class SkinCatalog : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        auto* g = new VoGlobals();
        VoGlobals::SetPrimary(g);
        g->GetBaseFolder() = temp.Internal("App") + "\\";
        VoSmartPtr<VoStreamable> catp(new VoPathPreference("Cat\\"));
        g->SetPreference(FourCC("CATP"), catp.Get());
        cats = new VoBoolPreferenceObj();
        VoSmartPtr<VoStreamable> held(cats);
        g->SetPreference(FourCC("CATS"), cats);
        temp.MakeFolder("App/Cat");
    }
    void TearDown() override { VoGlobals::SetPrimary(nullptr); }

    VoString Base() const { return VoGlobals::Get()->GetBaseFolder(); }
    bool Add(uint32_t id, VoImagePtr image, const char* name) {
        return VoCat().AddSkinImage(id, image, name, Base(), 90);
    }
    std::string Data() const { return temp.ReadFile("App/Cat/IQUCAT.iqc"); }
    // Switches to catalogue mode, as the settings do at start-up.
    VoIquRegistry* OpenCatalogue() {
        cats->SetValue(true);
        VoGlobals::Get()->LoadResources();
        VoGlobals::Get()->GetSkinCatalogRegistry(held);
        return dynamic_cast<VoIquRegistry*>(held.Get());
    }

    os::testing::TempFolder temp;
    VoBoolPreferenceObj* cats = nullptr;
    VoSmartPtr<VoStreamable> held;
};

// A 3 x 2 picture of gently varied colours (JPEG keeps them close), opaque but for the given alpha at
// (1, 1).
VoImagePtr Tile(uint8_t alphaAt11) {
    VoImagePtr image(new VoTypedImageRgbaBytes(3, 2));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) {
            const PxRgbaBytes p =
                Rgba(uint8_t(100 + 12 * x), uint8_t(150 - 12 * y), 120, x == 1 && y == 1 ? alphaAt11 : 255);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    return image;
}

}  // namespace

TEST_F(SkinCatalog, StoresJpegForJpgNamesAndOpaqueImagesElsePngAndFetchesThemBack) {
    VoImagePtr rgb(new VoTypedImageRgbBytes(3, 2));
    rgb->CopyFrom(Tile(255).Get());
    const struct {
        uint32_t id;
        VoImagePtr image;
        const char* name;
        bool jpeg;
    } cases[] = {
        {FourCC("opaq"), Tile(255), ".\\Skins\\a.png", true},
        {FourCC("a254"), Tile(254), ".\\Skins\\b.png", false},
        {FourCC("jpgx"), Tile(0), ".\\Skins\\c.jpg", true},
        {FourCC("jpeg"), Tile(254), ".\\Skins\\d.jpeg", false},
        {FourCC("noal"), rgb, ".\\Skins\\e.bmp", true},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(Add(c.id, c.image, c.name)) << c.name;

    VoIquRegistry* registry = OpenCatalogue();
    ASSERT_NE(registry, nullptr);
    const auto& items = registry->GetItems();
    ASSERT_EQ(items.size(), std::size(cases));
    const std::string data = Data();
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(items[i].id, cases[i].id);
        EXPECT_EQ(items[i].name, cases[i].name);
        // Back to back, each piece one whole file of its kind.
        EXPECT_EQ(items[i].offset, i == 0 ? 0u : items[i - 1].offset + items[i - 1].length);
        ASSERT_LE(uint64_t(items[i].offset) + items[i].length, data.size());
        const std::string head = data.substr(items[i].offset, 4);
        EXPECT_EQ(head, cases[i].jpeg ? std::string("\xFF\xD8\xFF", 3) + head[3] : std::string("\x89PNG"));

        VoImagePtr back;
        VoCat().GetSkinImage(back, cases[i].id);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->GetWidth(), 3);
        ASSERT_EQ(back->GetHeight(), 2);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x) {
                const PxRgbaBytes want = PixelAt(*cases[i].image, x, y);
                // JPEG keeps no alpha: a see-through pixel was put over white.
                if (cases[i].jpeg && want.a != 255) continue;
                // A picture this small smears a little in JPEG.
                EXPECT_TRUE(Near(PixelAt(*back, x, y), want, cases[i].jpeg ? 16 : 0)) << x << "," << y;
            }
    }
}

TEST_F(SkinCatalog, RefusesAKnownTileIdAndTakesAnEmptyImageAsNothing) {
    ASSERT_TRUE(Add(7, Tile(254), "a.png"));
    const std::string once = Data();
    const std::string registry = temp.ReadFile("App/Cat/SkinRegistry.iqc");
    EXPECT_FALSE(Add(7, Tile(255), "other.png"));
    EXPECT_TRUE(Add(8, VoImagePtr(), "empty.png"));
    EXPECT_EQ(Data(), once);
    EXPECT_EQ(temp.ReadFile("App/Cat/SkinRegistry.iqc"), registry);
    // A tile without data is registered, and refused the second time.
    VoImagePtr none;
    EXPECT_TRUE(VoCat().AddSkinTile(9, none, "later.png"));
    EXPECT_FALSE(VoCat().AddSkinTile(9, none, "later.png"));
    VoIquRegistry* read = OpenCatalogue();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetItems().size(), 2u);
    EXPECT_EQ(read->GetItems()[1].length, 0u);
    VoImagePtr back;
    VoCat().GetSkinImage(back, 9);
    EXPECT_FALSE(back);
}

TEST_F(SkinCatalog, AbsentOrDamagedPiecesGiveNothing) {
    ASSERT_TRUE(Add(1, Tile(254), "a.png"));
    const std::string data = Data();
    // Entries the registry file may hold: past the end, garbage bytes, a PNG cut short.
    temp.WriteFile("App/Cat/IQUCAT.iqc", data + "garbage!");
    const std::string entries = "\t2 past " + std::to_string(data.size()) + " 100\r\n\t3 junk " +
                                std::to_string(data.size()) + " 8\r\n\t4 cut 0 " +
                                std::to_string(data.size() / 2) + "\r\n";
    std::string registry = temp.ReadFile("App/Cat/SkinRegistry.iqc");
    const size_t done = registry.find("\tDone");
    ASSERT_NE(done, std::string::npos);
    registry.insert(done, entries);
    temp.WriteFile("App/Cat/SkinRegistry.iqc", registry);
    ASSERT_NE(OpenCatalogue(), nullptr);

    CP_File* file = VoGlobals::Get()->GetCatalogFile();
    ASSERT_NE(file, nullptr);
    const uint32_t position = file->GetPosition();
    VoImagePtr back(Tile(255));
    VoCat().GetSkinImage(back, 99);
    EXPECT_FALSE(back);
    EXPECT_EQ(file->GetPosition(), position);  // nothing was read

    for (uint32_t id : {2u, 3u, 4u}) {
        VoCat().GetSkinImage(back, id);
        EXPECT_FALSE(back) << id;
    }
    VoCat().GetSkinImage(back, 1);
    EXPECT_TRUE(back);
}
