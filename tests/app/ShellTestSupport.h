// The whole program headless: the application window read from the shipped files as the program's
// entry reads it, with input injected through the OS layer and the shown pixels read from its surface.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "../ui/ToolkitReset.h"
#include "app/shell/VoShell.h"
#include "core/idle/VoIdleList.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoFileStream.h"
#include "formats/png/VoPngImageFile.h"
#include "os/DisplayInput.h"
#include "os/Files.h"
#include "os/Window.h"
#include "os/testing_dialogs.h"
#include "os/testing_wm.h"
#include "platform/CP_M_Idler.h"
#include "platform/CP_Platform.h"
#include "support/RunTimeFolder.h"
#include "ui/controls/effecttab/VoEffectPanelColumn.h"
#include "ui/menus/VoMenu.h"
#include "ui/menus/VoMenubar.h"
#include "ui/scroll/VoScrollerView.h"
#include "ui/windows/VOMainWindow.h"

namespace shell_test {

// Writes the picture as a PNG file at the internal path; false when it cannot be written.
inline bool WritePngFile(const std::string& internalPath, const VoImage& picture) {
    VoFileStream out{CP_FileSpec(internalPath)};
    out.Create();
    out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
    const bool written = VoWritePngImage(out, picture);
    out.Close();
    return written;
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// The first view below root, depth first, that the test accepts.
inline VoView* Find(VoView* root, const std::function<bool(VoView&)>& accept) {
    if (!root) return nullptr;
    if (accept(*root)) return root;
    for (const auto& child : root->SubViews())
        if (VoView* found = Find(child.Get(), accept)) return found;
    return nullptr;
}

// A click on the middle of a view of another top-level window than the program's own (the browser).
inline void ClickInWindow(VOMainWindow& window, const VoView& view) {
    const VoRect r = view.GetRootFrame();
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    os::testing::AdvanceTickCount(1000);
    os::input::MouseMove(window.GetFrameWindow(), x, y);
    os::input::MouseButton(window.GetFrameWindow(), x, y, os::input::Button::Left, true);
    os::input::MouseButton(window.GetFrameWindow(), x, y, os::input::Button::Left, false);
    os::testing::PumpMessages();
}

// 'LAND' true, as an earlier run leaves it: the start-up does not bring the language chooser up.
inline void MarkLanguageOffered() {
    VoSmartPtr<VoBoolPreferenceObj> offered(new VoBoolPreferenceObj());
    offered->SetValue(true);
    VoGlobals::Get()->SetPreference(FourCC("LAND"), offered.Get());
}

// The shipped settings, in a copy of the run-time folder of the tests' own, as a returning user has them.
inline bool LoadReturningUserSettings() {
    if (!LoadProgramSettings(test_support::RunTimeFolder())) return false;
    MarkLanguageOffered();
    return true;
}

class ShellWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        ModuleInit::StartLate();  // the effect prototypes, as the program's entry adds them
        // A fixture that ran the interface before without this reset (one per process in the program) left
        // its document view in the views' idle list, idling its tool on this program's document.
        ui_test::ResetToolkitState();
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(true);
        os::testing::ClearDialogs();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        ASSERT_TRUE(LoadProgramSettings(test_support::RunTimeFolder()));
        if (!FirstRun()) MarkLanguageOffered();
        BeforeStartUp();
        app_.SwitchTarget(&app_);
        app_.StartUp();
        window_ = app_.GetAppWindow();
        ASSERT_TRUE(window_);
        // The event loop's first turn opens the picture named on the command line.
        if (!app_.GetStartPicture().empty()) RunIdlePass();
    }
    // What a case gives the program before it starts (a start picture, layer files).
    virtual void BeforeStartUp() {}
    // True for the program's first run: no 'LAND' in the settings, so the language chooser comes up.
    virtual bool FirstRun() const { return false; }
    void TearDown() override {
        app_.CloseDown();
        CP_Platform::Stop();
        ui_test::ResetToolkitState();
        os::testing::ClearDialogs();
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(false);
        VoGlobals::SetPrimary(nullptr);
    }
    // Chooses the language (0 English, 1 German, ...) and reads its string table, as the preferences do.
    static void Language(int32_t lang) {
        VoGlobals* g = VoGlobals::Get();
        auto* language = dynamic_cast<VoInt32Preference*>(g->FindPreference(FourCC("LANG")));
        ASSERT_NE(language, nullptr);
        language->SetValue(lang);
        g->LoadStringTable();
    }
    Rgb At(int x, int y) const {
        const os::COLORREF c = os::testing::SurfacePixel(window_->GetFrameWindow(), x, y);
        return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)};
    }
    void Press(int x, int y, bool down) {
        os::input::MouseButton(window_->GetFrameWindow(), x, y, os::input::Button::Left, down);
        os::testing::PumpMessages();
    }
    void Move(int x, int y) {
        os::input::MouseMove(window_->GetFrameWindow(), x, y);
        os::testing::PumpMessages();
    }
    void Key(int virtualKey, bool down) {
        os::input::Key(virtualKey, down);
        os::testing::PumpMessages();
    }
    void Click(int x, int y) {
        os::testing::AdvanceTickCount(1000);  // never a double click
        Move(x, y);
        Press(x, y, true);
        Press(x, y, false);
    }
    // Presses at the first point, moves to the second in steps with the button held, releases there.
    void Drag(int x0, int y0, int x1, int y1, int steps = 4) {
        os::testing::AdvanceTickCount(1000);
        Move(x0, y0);
        Press(x0, y0, true);
        for (int i = 1; i <= steps; ++i) {
            os::testing::AdvanceTickCount(20);
            Move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        }
        Press(x1, y1, false);
    }
    void ClickView(const VoView& view) {
        const VoRect r = view.GetRootFrame();
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Lets the clock run for the milliseconds in steps of 100, each step as one turn of the program's
    // loop: the messages, then the idle time (the delayed jobs among it).
    void Wait(int ms) {
        for (int i = 0; i < ms / 100; ++i) {
            os::testing::AdvanceTickCount(100);
            os::testing::PumpMessages();
            CP_M_Idler::GiveIdleTime(CP_Event{});
        }
    }
    // The effect panel column's arrows clicked until the view of its panel is wholly in sight; false when
    // a click no longer moves it.
    bool RevealInPanel(const VoView& view) {
        auto* column = dynamic_cast<VoEffectPanelColumn*>(app_.GetEffectPanel());
        VoScrollerView* scroller = column ? column->FindScroller() : nullptr;
        VoView* up = column ? column->FindSubView(FourCC("PNUP")) : nullptr;
        VoView* down = column ? column->FindSubView(FourCC("PNDN")) : nullptr;
        if (!scroller || !up || !down) return false;
        for (;;) {
            const VoRect in = scroller->GetRootFrame(), at = view.GetRootFrame();
            if (at.top >= in.top && at.bottom <= in.bottom) return true;
            ClickView(at.top < in.top ? *up : *down);
            if (view.GetRootFrame().top == at.top) return false;
        }
    }
    VoMenubar* Bar() const { return dynamic_cast<VoMenubar*>(window_->FindSubView(FourCC("MNBR"))); }
    VoMenu* Menu(VoID id) const {
        VoMenubar* bar = Bar();
        return bar ? dynamic_cast<VoMenu*>(bar->FindSubView(id)) : nullptr;
    }

    VoShellApplication app_;
    VOAppWindow* window_ = nullptr;
};

}  // namespace shell_test
