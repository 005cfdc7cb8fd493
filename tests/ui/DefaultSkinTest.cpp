// The installed default skin read as the program reads it at start-up: the preferences beside the test
// program name it, every tile's image loads, the frames have all their pieces, the cursor tiles carry a
// hot spot and the interface font is the private one.
#include <gtest/gtest.h>

#include <string>

#include "InstalledSettingsSupport.h"
#include "UiTestSupport.h"
#include "core/paths/VoPathFunctions.h"
#include "os/Module.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/canvas/VoCanvasState.h"
#include "ui/skins/VoSkinTiles.h"

using namespace ui_test;

namespace {

class DefaultSkin : public ::testing::Test {
protected:
    void SetUp() override { UseInstalledSettings(); }
    void TearDown() override {
        VoGlobals::SetPrimary(nullptr);
        vo_canvas::ResetForTesting();
        BumpSkinStamp();
    }
};

}  // namespace

TEST_F(DefaultSkin, EveryTileLoadsAndEveryFrameIsComplete) {
    VoSkin* skin = VoSkin::Global();
    ASSERT_TRUE(skin);
    ASSERT_GT(skin->Count(), 60u);
    for (auto& [id, entry] : skin->Entries()) {
        SCOPED_TRACE(FourCCString(id));
        VoSmartPtr<VoImage> image = entry.GetImage();
        ASSERT_TRUE(image);
        EXPECT_GT(image->GetWidth(), 0);
        EXPECT_EQ(skin->Find(id), &entry);  // no id twice
    }
    for (const char* set : {"PN", "SK", "BN", "BO", "BD", "MN", "MI", "DG", "KB", "SH", "SV", "BV"})
        for (const char* piece : {"C0", "T0", "B0", "L0", "R0", "TL", "TR", "BL", "BR"}) {
            const std::string id = std::string(set) + piece;
            EXPECT_TRUE(skin->Find(Id(id.c_str()))) << id;
        }
    for (const char* icon : {"ICIN", "ICWA", "ICER"})
        EXPECT_EQ(skin->Find(Id(icon))->GetImage()->GetWidth(), 32) << icon;
}

TEST_F(DefaultSkin, TheCursorTilesMarkTheirHotSpots) {
    const struct {
        const char* id;
        int x, y;
    } cursors[] = {{"HAIR", 15, 15}, {"CURS", 0, 0},   {"ZOMC", 12, 12},
                   {"ZMOC", 12, 12}, {"PANC", 15, 15}, {"GUID", 15, 15}};
    for (const auto& c : cursors) {
        VoSmartPtr<VoImage> image = VoSkin::Global()->Find(Id(c.id))->GetImage();
        ASSERT_TRUE(image) << c.id;
        const PxRgbaBytes hot = At(*image, c.x, c.y);
        EXPECT_GT(hot.b, 127) << c.id;
        EXPECT_GT(hot.a, 127) << c.id;
    }
}

TEST_F(DefaultSkin, AButtonFrameDrawsWithoutHolesAtAnySize) {
    VoSkinTiles button;
    for (const char* piece : {"C0", "T0", "B0", "L0", "R0", "TL", "TR", "BL", "BR"})
        button.PushBack(VoSkinMember(Id((std::string("BN") + piece).c_str())));
    for (int32_t w : {12, 40, 200}) {
        VoTypedImageRgbaBytes target(w, 24);
        button.Draw(&target, nullptr, 1.0f, VoSkinTiles::kCopy, nullptr);
        // The middle row is opaque from the border inwards, and its centre lies between the frame's greys.
        for (int32_t x = 1; x < w - 1; ++x)
            ASSERT_EQ(At(target, x, 12).a, 255) << w << " " << x;
        const PxRgbaBytes mid = At(target, w / 2, 12);
        EXPECT_GT(mid.r, 50);
        EXPECT_LT(mid.r, 110);
    }
}

TEST_F(DefaultSkin, InterfaceTextUsesThePrivateFont) {
    VOCanvas canvas(nullptr, nullptr);
    canvas.SelectTextStyle(VoTextStyle());
    os::LOGFONTA lf;
    os::GetObjectA(vo_canvas::Get().currentFont, sizeof(lf), &lf);
    EXPECT_STREQ(lf.lfFaceName, "ARQN1");
    EXPECT_GT(canvas.TextWidth("Brightness", VoTextStyle()), 40);
}
