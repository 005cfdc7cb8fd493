// A panel with the default skin's sliders, written as orvelle_sliders.png into the folder that
// ORVELLE_SAVE_RENDERS names (when it is set) for a person to look at: horizontal and vertical sliders, a text slider and a snapping slider held in the
// middle of a drag.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "InstalledSettingsSupport.h"
#include "SliderTestSupport.h"
#include "ui/controls/sliders/VoCtrlTextSlider.h"

using namespace ui_test;

namespace {

class SliderScreenshot : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        UseInstalledSettings();
    }
    void TearDown() override {
        window = nullptr;
        vo_canvas::ResetForTesting();
        WindowFixture::TearDown();
    }

    static std::string Thumb(const char* axis, const std::string& size, const std::string& extra = "") {
        return std::string("VoThumb { PaneID(THUM) Size(") + size + ") Skin(TH" + axis + "1) OverSkin(TH" +
               axis + "2) DownSkin(TH" + axis + "3) DrawType(1) Orientation(" + axis + ") " + extra + " }";
    }
    static std::string Track(const char* set) {
        std::string s = "Skin(";
        const char* pieces[] = {"C0", "T0", "B0", "L0", "R0", "TL", "TR", "BL", "BR"};
        for (int i = 0; i < 9; ++i)
            s += std::string(i ? "," : "") + set + pieces[i];
        return s + ") DrawType(1)";
    }

    VoSmartPtr<VOMainWindow> window;
};

TEST_F(SliderScreenshot, PanelOfSlidersWithOneSnappingMidDrag) {
    const std::string label = "Font(\"Arial\") TextSize(11) TextColor(52000,53000,55000,65535) ";
    window = ReadWindow(
        "{ Pos(0,0) Size(360,200) MinWindowSize(10,10) Skin(PNC0,PNT0,PNB0,PNL0,PNR0,PNTL,PNTR,PNBL,PNBR) "
        "SubViews { "
        "VoCtrlSlider { PaneID(HORZ) Pos(20,24) Size(220,16) " +
        Track("SH") + " ActionType(SHOT) ActionID(1) Val(25) SubViews { " + Thumb("H", "12,16") +
        " } } "
        "VoCtrlSlider { PaneID(VERT) Pos(300,20) Size(16,160) " +
        Track("SV") + " ActionType(SHOT) ActionID(2) Orientation(V) Val(70) SubViews { " +
        Thumb("V", "16,12") +
        " } } "
        "VoCtrlTextSlider { PaneID(TEXT) Pos(20,70) Size(260,16) DrawType(1) SubViews { "
        "VoCtrl { PaneID(TSTX) Size(70,16) TextInset(4,2) " +
        label +
        " } "
        "VoCtrlSlider { PaneID(TSSL) Pos(70,0) Size(190,16) " +
        Track("SH") + " ActionType(SHOT) ActionID(3) Val(60) SubViews { " + Thumb("H", "12,16") +
        " } } } } "
        "VoCtrlSlider { PaneID(SNAP) Pos(20,130) Size(221,16) " +
        Track("SH") + " ActionType(SHOT) ActionID(4) Val(10) SubViews { " +
        Thumb("H", "12,16", "Behaviors { VoSnapBehavior { } SnapTolerance(4) }") +
        " } } "
        "} }");
    window->Show(true);
    os::testing::PumpMessages();
    auto* text = dynamic_cast<VoCtrlTextSlider*>(window->FindSubView(Id("TEXT")));
    ASSERT_NE(text, nullptr);
    text->SetText("Radius", true);
    text->GetTextPart()->Redraw();

    // Grab the snapping slider's thumb (at 10 of 0..100: x 20 + 20) and hold it near the middle.
    Press(*window, 46, 138, true);
    for (int x = 50; x <= 130; x += 4)
        Move(*window, x, 138);
    auto* snap = dynamic_cast<VoCtrlSlider*>(window->FindSubView(Id("SNAP")));
    EXPECT_FLOAT_EQ(snap->GetValue(), 50.0f);

    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = os::testing::CaptureWindow(window->GetFrameWindow(), w, h);
    ASSERT_EQ(w, 360);
    ASSERT_EQ(h, 200);
    VoSmartPtr<VoImage> shot = Solid(w, h, Rgba(0, 0, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = pixels[size_t(y) * w + x];
            const PxRgbaBytes px =
                Rgba(uint8_t((c >> 16) & 0xFF), uint8_t((c >> 8) & 0xFF), uint8_t(c & 0xFF));
            shot->SetPixelRgbaBytes(&px, x, y);
        }
    VoMemoryStream stream;
    stream.Open();
    ASSERT_TRUE(VoWritePngImage(stream, *shot));
    // Tests never write into the build's folder: the picture goes only where a person asked for it.
    if (const char* folder = std::getenv("ORVELLE_SAVE_RENDERS")) {
        FILE* f = fopen((std::string(folder) + "/orvelle_sliders.png").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(stream.Data(), 1, stream.GetLength(), f);
        fclose(f);
    }

    // The pressed thumb is darker than the resting one beside it on the panel.
    const PxRgbaBytes resting = At(*shot, 20 + 52 + 6, 24 + 3);
    const PxRgbaBytes pressed = At(*shot, 20 + 104 + 6, 130 + 3);
    EXPECT_GT(int(resting.r), int(pressed.r));
    Press(*window, 130, 138, false);
}

}  // namespace
