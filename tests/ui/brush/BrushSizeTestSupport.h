// Fixture of the brush panel tests: an 800 x 600 application window, small slider pop-ups, cursor window
// and preview files in the base folder, and the brush panel read into the window.
#pragma once

#include <string>

#include "../SliderTestSupport.h"
#include "ui/controls/brush/VoBrushPreview.h"
#include "ui/controls/brush/VoBrushSizeCtrl.h"
#include "ui/windows/VOAppWindow.h"

namespace ui_test {

class BrushSizeFixture : public SliderFixture {
protected:
    static constexpr PxRgbaBytes kPopup{0, 0, 255, 255};

    void SetUp() override {
        SliderFixture::SetUp();
        WritePng("Skin/popup.png", *Solid(2, 2, kPopup));
        LoadSkinFile("Skin/Brush.iqk",
                     "\r\nTRK0 \".\\Skin\\track.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                     "THM0 \".\\Skin\\thumb.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                     "BAK0 \".\\Skin\\back.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                     "POP0 \".\\Skin\\popup.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                     "Done\r\n");
        // Value ranges 0..100 over 100 pixels of travel: one unit per pixel.
        WriteSlider("OpacityBrushSlider.iqu", "OPAC", 100);
        WriteSlider("HorzBrushSlider.iqu", "SIZE", 25);
        WriteSlider("FeatherBrushSlider.iqu", "FTHR", 50);
        WriteControl(
            "BrushCursorWin.iqu",
            "VoPopupWin { PaneID(CURW) Size(10,10) Skin(POP0) Shown(false) Actions { VoSetSizeAction { "
            "ActionType(ABSH) ActionID(201) } } }");
        WriteControl("BrushPreview.iqu",
                     "VoBrushPreview { PaneID(PREV) Size(10,10) Actions { VoSetPrevAction { ActionType(ABSH) "
                     "ActionID(203) } VoSetSendBrushAction { ActionType(ABSH) ActionID(204) } } }");
    }
    void TearDown() override {
        panel = nullptr;
        app = nullptr;
        SliderFixture::TearDown();
    }

    // A 120 x 20 pop-up holding a 120 x 16 slider at (0, 2) and its 20 x 16 relative active thumb, and a
    // number field.
    void WriteSlider(const char* file, const char* id, int value) {
        WriteControl(
            file,
            std::string("VoPopupWin { PaneID(") + id +
                ") Size(120,20) Skin(POP0) Shown(false) SubViews { VoCtrlSlider { PaneID(SLID) "
                "Pos(0,2) Size(120,16) Skin(TRK0) Min(0) Max(100) LMn(0) LMx(100) Val(" +
                std::to_string(value) +
                ") SubViews { VoActiveThumb { PaneID(THUM) Size(20,16) Skin(THM0) Relative(true) "
                "MouseUpActionType(ABSH) MouseUpActionID(1930) } } } VoNumberText { PaneID(NUMT) Pos(0,0) "
                "Size(30,20) Min(0) Max(100) } } }");
    }
    void WriteControl(const char* file, const std::string& root) {
        temp.WriteFile(
            std::string("Styles/Controls/") + file,
            "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\n" + root + "\r\nEND\r\n");
    }

    // The panel at (50, 40), 200 x 60; the size and pressure areas overlap in rows 20 to 29.
    static std::string Panel(const std::string& members = "") {
        return "VoBrushSizeCtrl { PaneID(BsZC) Pos(50,40) Size(200,60) Skin(BAK0) SizeOffset(10,70) "
               "FeatherOffset(10,90) PressureOffset(10,110) SizeRect(100,0,199,29) "
               "PressureRect(100,20,199,59) "
               "FeatherRect(0,40,99,59) BrushPrevRect(10,10,74,42) " +
               members + " }";
    }

    // The application window of the given width, the panel in it, shown.
    void OpenApp(const std::string& panelText = Panel(), int width = 800) {
        app =
            ReadWindow<VOAppWindow>("{ Pos(0,0) Size(" + std::to_string(width) +
                                    ",600) MinWindowSize(10,10) Skin(BAK0) SubViews { " + panelText + " } }");
        app->Show(true);
        os::testing::PumpMessages();
        panel = dynamic_cast<VoBrushSizeCtrl*>(app->FindSubView(Id("BsZC")));
    }

    static int CursorCount() {
        const int count = os::ShowCursor(os::TRUE) - 1;
        os::ShowCursor(os::FALSE);
        return count;
    }

    void AppDown(int x, int y) { Press(*app, x, y, true); }
    void AppUp(int x, int y) { Press(*app, x, y, false); }
    void AppMove(int x, int y) { Move(*app, x, y); }
    PxRgbaBytes AppPixel(int x, int y) const { return Surface(*app, x, y); }

    VoSmartPtr<VOAppWindow> app;
    VoSmartPtr<VoBrushSizeCtrl> panel;
};

}  // namespace ui_test
