// The skin registry: loading from the preferences, skin files read and written, images loaded once,
// re-tinted after a drop and a stamp bump, the layered and catalogue forms, and broken input.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "UiTestSupport.h"
#include "core/parallel/VoParallel.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoImageLayer.h"
#include "document/streamers/VoStreamerPsd.h"
#include "os/Files.h"
#include "os/testing.h"
#include "ui/skins/VoInterfaceTint.h"
#include "ui/skins/VoSkinTiles.h"
#include "ui/skins/VoStreamingSkinTiles.h"

using namespace ui_test;

namespace {

std::string Entry(const char* id, const char* path, const char* fits = "S S", const char* tint = "N",
                  const char* layers = "", const char* trim = "N") {
    return std::string(id) + " \"" + path + "\" " + fits + "\r\n\tLayers{ " + layers + "} Trim(" + trim +
           ") Color{ 255 255 255 0} " + tint + " 85 { }\r\n";
}

using ui_test::Tint;

PxRgbaBytes Drawn(VoSkinTiles& tiles) {
    VoTypedImageRgbaBytes target(2, 2);
    tiles.Draw(&target, nullptr, 1.0f, VoSkinTiles::kCopy, nullptr);
    return At(target, 1, 1);
}

class SkinRegistry : public UiFixture {};

}  // namespace

TEST_F(SkinRegistry, ASkinChangeRetintsOnlyAfterTheDropAndTheStampBump) {
    WritePng("Skin/red.png", *Solid(2, 2, Rgba(255, 0, 0)));
    LoadSkinFile("Skin/T.iqk", "\r\n" + Entry("REDT", ".\\Skin\\red.png", "S S", "Y") + "Done\r\nEND\r\n");
    VoSkinTiles tiles = VoSkinTiles::ConstructWithID(FourCC("REDT"));
    EXPECT_EQ(Drawn(tiles), Rgba(255, 0, 0));  // no 'TinP': no tint
    SetPreference("TinP", Tint("0.5", "1", "0"));
    // The cached image and the resolved reference stay until the skin is dropped and the stamp moves.
    EXPECT_EQ(Drawn(tiles), Rgba(255, 0, 0));
    Skin().DropImages();
    EXPECT_EQ(Drawn(tiles), Rgba(255, 0, 0));
    BumpSkinStamp();
    // Red turned half a turn is cyan.
    EXPECT_EQ(Drawn(tiles), Rgba(0, 255, 255));
}

TEST_F(SkinRegistry, FullTintWorkedValues) {
    // (200, 100, 50) is HSL (20 degrees, 0.6, 250 / 510); back to bytes: chroma = (1 - |2L - 1|) S = 150,
    // m = L - chroma / 2 = 50, and the sector's second channel m + chroma (1 - |H / 60 mod 2 - 1|).
    const struct {
        const char *hue, *sat, *lum;
        PxRgbaBytes want;
    } cases[] = {
        {"0", "1", "0", Rgba(200, 100, 50)},     // no change comes back as it went in
        {"0", "0", "0", Rgba(125, 125, 125)},    // no saturation: the grey of the lightness, 250 / 2
        {"0", "1", "0.6", Rgba(255, 255, 255)},  // lightness clamped at 1
        {"0.25", "1", "0", Rgba(75, 200, 50)},   // hue 110, sector 1: red m + 150 x (1 - 0.8333) = 75
        {"0.5", "1", "0", Rgba(50, 150, 200)},   // hue 200, sector 3: green m + 150 x (1 - 0.3333) = 150
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hue) + " " + c.sat + " " + c.lum);
        VoSmartPtr<VoImage> image = Solid(1, 1, Rgba(200, 100, 50, 77));
        VoInterfaceTint tint;
        tint.present = true;
        tint.hue = std::stof(c.hue);
        tint.saturation = std::stof(c.sat);
        tint.lightness = std::stof(c.lum);
        tint.ApplyFull(*image);
        PxRgbaBytes want = c.want;
        want.a = 77;
        EXPECT_EQ(At(*image, 0, 0), want);
    }
    // No turn, full saturation and no lightness change is no tint at all; any other value is one.
    SetPreference("TinP", Tint("0", "1", "0"));
    EXPECT_FALSE(VoInterfaceTint::FromPreferences().present);
    SetPreference("TinP", Tint("0", "0.99", "0"));
    EXPECT_TRUE(VoInterfaceTint::FromPreferences().present);
}

// A skin's shade (the palette's and the document window's backgrounds run a level per hundred rows) stays
// a shade after a tint: whole-percent lightness made it bands two and three levels apart, a seam.
TEST_F(SkinRegistry, ATintedShadeKeepsItsSteps) {
    // A column of 12 rows, each a level above the one before in every channel, from (r, g, b).
    auto shade = [](int r, int g, int b) {
        VoSmartPtr<VoImage> image = Solid(1, 12, Rgba(0, 0, 0));
        for (int32_t y = 0; y < 12; ++y) {
            const PxRgbaBytes p = Rgba(uint8_t(r + y), uint8_t(g + y), uint8_t(b + y));
            image->SetPixelRgbaBytes(&p, 0, y);
        }
        return image;
    };
    auto expectGreys = [](VoImage& image, int first) {
        for (int32_t y = 0; y < 12; ++y)
            EXPECT_EQ(At(image, 0, y), Rgba(uint8_t(first + y), uint8_t(first + y), uint8_t(first + y))) << y;
    };
    VoInterfaceTint grey;
    grey.present = true;
    grey.saturation = 0;
    // Without saturation each row is the grey of its lightness, (40 + y + 46 + y) / 2.
    VoSmartPtr<VoImage> full = shade(40, 42, 46);
    grey.ApplyFull(*full);
    expectGreys(*full, 43);
    // The keyed form (the document window's border tiles) moves a grey shade a level at a time too.
    VoSmartPtr<VoImage> keyed = shade(40, 40, 40);
    grey.lightness = 0.04f;  // 10.2 levels
    grey.ApplyKeyed(*keyed, nullptr);
    expectGreys(*keyed, 50);
}

TEST_F(SkinRegistry, TheTintGivesTheSameBytesOnAnyNumberOfThreads) {
    SetPreference("TinP", Tint("0.3", "0.8", "0.05"));
    const VoInterfaceTint tint = VoInterfaceTint::FromPreferences();
    VoSmartPtr<VoImage> images[2];
    for (int run = 0; run < 2; ++run) {
        images[run] = Solid(640, 480, Rgba(0, 0, 0));
        uint32_t v = 12345;
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x) {
                v = v * 1103515245u + 12345u;
                // Runs of equal pixels across band edges as well as changing ones.
                const PxRgbaBytes p = (x / 40) % 2
                                          ? Rgba(90, 40, 200, 255)
                                          : Rgba(uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24), 200);
                images[run]->SetPixelRgbaBytes(&p, x, y);
            }
        SetParallelThreads(run == 0 ? 1 : 0);
        tint.ApplyFull(*images[run]);
    }
    SetParallelThreads(0);
    for (int32_t y = 0; y < 480; ++y)
        for (int32_t x = 0; x < 640; ++x)
            ASSERT_EQ(At(*images[0], x, y), At(*images[1], x, y)) << x << "," << y;
}

TEST_F(SkinRegistry, AReferenceWhoseTileVanishedKeepsItsOldImage) {
    WritePng("Skin/blue.png", *Solid(2, 2, Rgba(0, 0, 255)));
    LoadSkinFile("Skin/T.iqk", "\r\n" + Entry("GONE", ".\\Skin\\blue.png") + "Done\r\n");
    VoSkinTiles tiles = VoSkinTiles::ConstructWithID(FourCC("GONE"));
    EXPECT_EQ(Drawn(tiles), Rgba(0, 0, 255));
    WritePng("Skin/green.png", *Solid(2, 2, Rgba(0, 255, 0)));
    VoSkin other;
    other.Append(FourCC("OTHR"), VoSkinEntry(FourCC("OTHR")));
    Skin().AssignEntriesFrom(other);
    Skin().DropImages();
    BumpSkinStamp();
    EXPECT_EQ(Drawn(tiles), Rgba(0, 0, 255));
    EXPECT_TRUE(tiles[0].IsResolved());
    EXPECT_EQ(tiles[0].GetStamp(), GetSkinStamp());
}

TEST_F(SkinRegistry, ADuplicatedIdFindsTheFirstEntry) {
    WritePng("Skin/a.png", *Solid(1, 1, Rgba(1, 2, 3)));
    WritePng("Skin/b.png", *Solid(1, 1, Rgba(4, 5, 6)));
    LoadSkinFile("Skin/T.iqk", "\r\n" + Entry("DUPE", ".\\Skin\\a.png") + Entry("DUPE", ".\\Skin\\b.png") +
                                   "Done\r\nEND\r\n");
    ASSERT_EQ(Skin().Count(), 2u);
    EXPECT_EQ(Skin().Find(FourCC("DUPE"))->GetName(), ".\\Skin\\a.png");
    VoSkinTiles tiles = VoSkinTiles::ConstructWithID(FourCC("DUPE"));
    EXPECT_EQ(Drawn(tiles), Rgba(1, 2, 3));
}

TEST_F(SkinRegistry, ImagesLoadOnceAndAreSharedByEveryReference) {
    WritePng("Skin/a.png", *Solid(1, 1, Rgba(1, 2, 3)));
    LoadSkinFile("Skin/T.iqk", "\r\n" + Entry("ONCE", ".\\Skin\\a.png") + "Done\r\n");
    VoSkinMember first(FourCC("ONCE")), second(FourCC("ONCE"));
    VoSmartPtr<VoImage> a = first.GetImage(), b = second.GetImage();
    ASSERT_TRUE(a);
    EXPECT_EQ(a.Get(), b.Get());
    // Even with its file gone the entry keeps the image it loaded.
    temp.WriteFile("Skin/a.png", "");
    EXPECT_EQ(Skin().Find(FourCC("ONCE"))->GetImage().Get(), a.Get());
}

TEST_F(SkinRegistry, TheChosenSkinOfTheListIsLoadedAndNothingWithoutPreferences) {
    VoMemoryStream unused;
    Skin().ReadFrom(unused);
    EXPECT_TRUE(Skin().IsEmpty());
    LoadSkinFile("Skin/T.iqk", "\r\n" + Entry("ONEE", ".\\Skin\\a.png") + "Done\r\n");
    EXPECT_EQ(Skin().Count(), 1u);
    // A second skin listed under another id is not read; reading again appends.
    auto* list = dynamic_cast<VoSkinPreference*>(Globals().FindPreference(FourCC("SKN1")));
    temp.WriteFile("Skin/U.iqk", "IQSK \"x\" Version(1.31)\r\n" + Entry("TWOO", "b.png") + "Done\r\n");
    list->GetEntries().emplace_back(".\\Skin\\U.iqk", FourCC("OTHR"));
    Skin().ReadFrom(unused);
    EXPECT_EQ(Skin().Count(), 2u);
    EXPECT_FALSE(Skin().Find(FourCC("TWOO")));
    // LoadSkin takes the listed path as it stands.
    list->GetEntries().back().first = temp.Internal("Skin\\U.iqk");
    Skin().LoadSkin(FourCC("OTHR"));
    EXPECT_TRUE(Skin().Find(FourCC("TWOO")));
}

TEST_F(SkinRegistry, ASkinFileWithoutDoneStopsAtTheEndKeepingWhatItRead) {
    const std::string complete = Entry("AAAA", "a.png") + Entry("BBBB", "b.png");
    for (const std::string& body : {complete, complete + "CCCC \"c.png\" S", complete + "CC"}) {
        SCOPED_TRACE(body);
        Skin().Entries().clear();
        LoadSkinFile("Skin/T.iqk", "\r\n" + body);
        ASSERT_EQ(Skin().Count(), 2u);
        EXPECT_EQ(Skin().Entries()[1].first, FourCC("BBBB"));
    }
}

TEST_F(SkinRegistry, SkinFilesReadBackWhatTheyWrite) {
    LoadSkinFile("Skin/T.iqk",
                 "\r\n" + Entry("'T001'", ".\\Skin\\a b.png", "T M", "Y", "2 -3", "Y") +
                     "abcd \"\" 0 E\r\n\tLayers{ } Trim(N) Color{ 10 20 30 40} N -7 { 1 -2 3}\r\n"
                     "Done\r\n");
    ASSERT_EQ(Skin().Count(), 2u);
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    Skin().WriteTo(stream);
    stream.SetPosition(0);
    VoSkin back;
    EXPECT_TRUE(back.ReadBody(stream));
    ASSERT_EQ(back.Count(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const VoSkinEntry& a = Skin().Entries()[i].second;
        const VoSkinEntry& b = back.Entries()[i].second;
        EXPECT_EQ(back.Entries()[i].first, Skin().Entries()[i].first);
        EXPECT_EQ(b.GetName(), a.GetName());
        EXPECT_EQ(b.GetHorizontalFit(), a.GetHorizontalFit());
        EXPECT_EQ(b.GetVerticalFit(), a.GetVerticalFit());
        EXPECT_EQ(b.Layers(), a.Layers());
        EXPECT_EQ(b.GetTrim(), a.GetTrim());
        EXPECT_EQ(b.GetColor(), a.GetColor());
        EXPECT_EQ(b.GetTint(), a.GetTint());
        EXPECT_EQ(b.GetExtra(), a.GetExtra());
        EXPECT_EQ(b.GetExtraList(), a.GetExtraList());
    }
    const VoSkinEntry& first = back.Entries()[0].second;
    EXPECT_EQ(first.GetHorizontalFit(), 'T');
    EXPECT_EQ(first.GetVerticalFit(), 'M');
    EXPECT_EQ(first.Layers(), (std::vector<int16_t>{2, -3}));
    const VoSkinEntry& second = back.Entries()[1].second;
    EXPECT_EQ(second.GetColor(), Rgba(10, 20, 30, 40));
    EXPECT_EQ(second.GetExtra(), -7);
    EXPECT_EQ(second.GetExtraList(), (std::vector<int8_t>{1, -2, 3}));
}

TEST_F(SkinRegistry, TheCatalogueFormCarriesTheImage) {
    VoSkin skin;
    VoSkinEntry with(FourCC("IMGE"));
    with.SetName(".\\Skin\\x.png");
    with.SetFit('T', 'C');
    with.SetColor(Rgba(9, 8, 7, 6));
    VoSmartPtr<VoImage> picture = Solid(3, 2, Rgba(50, 60, 70, 128));
    with.SetImage(picture.Get());
    skin.Append(FourCC("IMGE"), with);
    skin.Append(FourCC("NONE"), VoSkinEntry(FourCC("NONE")));
    for (bool text : {true, false}) {
        SCOPED_TRACE(text);
        VoMemoryStream stream;
        stream.Open();
        if (text) UseTextEncoding(stream);
        skin.WriteWithImages(stream);
        stream.SetPosition(0);
        VoSkin back;
        back.ReadWithImages(stream);
        ASSERT_EQ(back.Count(), 2u);
        VoSkinEntry& e = back.Entries()[0].second;
        EXPECT_EQ(e.GetName(), ".\\Skin\\x.png");
        EXPECT_EQ(e.GetHorizontalFit(), 'T');
        EXPECT_EQ(e.GetColor(), Rgba(9, 8, 7, 6));
        ASSERT_TRUE(e.CachedImage());
        EXPECT_EQ(e.CachedImage()->GetWidth(), 3);
        EXPECT_EQ(At(*e.CachedImage(), 2, 1), Rgba(50, 60, 70, 128));
        EXPECT_EQ(e.GetFileSpec().GetFullPath(), temp.Internal("Skin\\x.png"));
        EXPECT_FALSE(back.Entries()[1].second.CachedImage());
    }
}

TEST_F(SkinRegistry, AnImageThatFailsToLoadAlertsOnceAndDrawsNothing) {
    temp.WriteFile("Skin/broken.png", "\x89PNG not really");
    LoadSkinFile("Skin/T.iqk", "\r\n" + Entry("BRK1", ".\\Skin\\broken.png") +
                                   Entry("BRK2", ".\\Skin\\none.png") + "Done\r\n");
    os::testing::ClearMessageBoxes();
    os::testing::RecordMessageBoxes(true);
    VoTypedImageRgbaBytes target(2, 2);
    for (const char* id : {"BRK1", "BRK2", "BRK1"}) {
        VoSkinTiles tiles = VoSkinTiles::ConstructWithID(Id(id));
        tiles.Draw(&target, nullptr, 1.0f, VoSkinTiles::kCopy, nullptr);
        BumpSkinStamp();
    }
    os::testing::RecordMessageBoxes(false);
    EXPECT_EQ(At(target, 0, 0), PxRgbaBytes(0, 0, 0, 0));
    const auto& shown = os::testing::ShownMessageBoxes();
    ASSERT_LE(shown.size(), 1u);  // an earlier test in this process may have shown the one box
    if (!shown.empty()) EXPECT_EQ(shown[0].text, "Error loading skin file");
    EXPECT_EQ(Skin().Count(), 2u);
}

TEST_F(SkinRegistry, LayeredSourcesTakeTheListedLayers) {
    // A 6 x 4 document: an opaque red bottom layer, a green 2 x 2 at (2, 1), a blue 1 x 1 at (5, 3).
    VoSmartPtr<VoImageLayer> root(new VoImageLayer());
    root->SetSourceImage(Solid(6, 4, Rgba(9, 9, 9)).Get());
    const PxRgbaBytes colours[] = {Rgba(255, 0, 0), Rgba(0, 255, 0), Rgba(0, 0, 255)};
    const VoPoint places[] = {VoPoint(0, 0), VoPoint(2, 1), VoPoint(5, 3)};
    for (int i = 0; i < 3; ++i) {
        VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
        layer->SetSourceImage(Solid(i == 0   ? 6
                                    : i == 1 ? 2
                                             : 1,
                                    i == 0   ? 4
                                    : i == 1 ? 2
                                             : 1,
                                    colours[i])
                                  .Get());
        layer->SetPosition(places[i]);
        root->AppendSubLayer(layer.Get());
    }
    {
        VoFileStream file(CP_FileSpec(temp.Internal("Skin.psd")));
        file.Create();
        file.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        ASSERT_TRUE(VoStreamerPsd().Write(file, root.Get(), VoEmptyStreamingInfo(), 0));
        file.Close();
    }
    LoadSkinFile("Skin/T.iqk", "\r\n" + Entry("LAY2", ".\\Skin.psd", "S S", "N", "2", "N") +
                                   Entry("L13T", ".\\Skin.psd", "S S", "N", "1 3", "Y") +
                                   Entry("LAY0", ".\\Skin.psd", "S S", "N", "0 2", "N") + "Done\r\n");
    VoSmartPtr<VoImage> two = Skin().Find(FourCC("LAY2"))->GetImage();
    ASSERT_TRUE(two);
    EXPECT_EQ(two->GetWidth(), 6);
    EXPECT_EQ(two->GetHeight(), 4);
    EXPECT_EQ(At(*two, 0, 0).a, 0);  // a cleared canvas of the document's size
    EXPECT_EQ(At(*two, 2, 1), Rgba(0, 255, 0));
    EXPECT_EQ(At(*two, 3, 2), Rgba(0, 255, 0));
    EXPECT_EQ(At(*two, 5, 3).a, 0);
    // Trimmed: the first listed layer's own image, the next composited onto it.
    VoSmartPtr<VoImage> trimmed = Skin().Find(FourCC("L13T"))->GetImage();
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(At(*trimmed, 0, 0), Rgba(255, 0, 0));
    EXPECT_EQ(At(*trimmed, 2, 1), Rgba(255, 0, 0));
    EXPECT_EQ(At(*trimmed, 5, 3), Rgba(0, 0, 255));
    // A list starting with 0 names a plain image file: the file's picture.
    VoSmartPtr<VoImage> plain = Skin().Find(FourCC("LAY0"))->GetImage();
    ASSERT_TRUE(plain);
    EXPECT_EQ(At(*plain, 3, 2), Rgba(9, 9, 9));
}

TEST(SkinTilesMember, ReadsAndWritesItsIdsInTextAndBinary) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    struct Holder : VoSleekStreaming {
        VO_CLASS_NAME("Holder")
        VoStreamingSkinTiles skin{this, "Skin"};
        VoStreamingSkinTiles mask{this, "Mask", VoSkinTiles::ConstructWithID(FourCC("MASK"))};
    };
    const char* text = "{Skin(C000,T001,'',abcd)}";
    Holder a;
    VoMemoryStream in(reinterpret_cast<uint8_t*>(const_cast<char*>(text)), uint32_t(strlen(text)), false);
    in.Open();
    UseTextEncoding(in);
    a.ReadFrom(in);
    ASSERT_EQ(a.skin.Get().Size(), 4u);
    EXPECT_EQ(a.skin.Get()[1].GetTileID(), FourCC("T001"));
    EXPECT_EQ(a.skin.Get()[2].GetTileID(), 0u);
    EXPECT_TRUE(a.mask.IsDefault());
    for (bool textForm : {true, false}) {
        SCOPED_TRACE(textForm);
        VoMemoryStream s;
        s.Open();
        if (textForm) UseTextEncoding(s);
        a.WriteTo(s);
        s.SetPosition(0);
        Holder b;
        b.ReadFrom(s);
        EXPECT_TRUE(b.skin.Get() == a.skin.Get());
        EXPECT_EQ(b.skin.Get()[3].GetTileID(), FourCC("abcd"));
        EXPECT_TRUE(b.mask.IsDefault());
    }
}
