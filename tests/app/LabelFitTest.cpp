// Every label fits its control in every shipped language: the main window's (menu titles, the items of
// every menu list, the tool strip, the status bar) and those of every other shipped interface file
// (dialogs, panels, tool bars, the browser window). The text is measured with the drawing canvas in the
// control's own style and placed as the control places it, and drawn there: its ink must end inside too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "app/dialogs/VoDialogWindows.h"
#include "core/catalog/VoCat.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "ui/UiTestSupport.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/controls/VoCtrl.h"
#include "ui/dialogs/VoMessageTextView.h"
#include "ui/menus/VoHierMenuItem.h"
#include "ui/menus/VoMenu.h"
#include "ui/menus/VoMenuItem.h"
#include "ui/menus/VoMenubar.h"
#include "ui/windows/VOAppWindow.h"

namespace {

class LabelFitTest : public shell_test::ShellWindowTest {
protected:
    // Each control with a label from the table, below the view and in the lists its menus keep apart.
    static void Collect(VoView* view, std::vector<VoCtrl*>& out) {
        if (!view) return;
        // A message text wraps its lines within its width.
        if (auto* ctrl = dynamic_cast<VoCtrl*>(view); ctrl && ctrl->GetTextID() != 0 &&
                                                      ctrl->GetRenderText() &&
                                                      !dynamic_cast<VoMessageTextView*>(view))
            out.push_back(ctrl);
        if (auto* menu = dynamic_cast<VoMenu*>(view)) Collect(menu->GetDropDown(), out);
        if (auto* item = dynamic_cast<VoHierMenuItem*>(view)) Collect(item->GetSubMenu(), out);
        for (const VoSmartPtr<VoView>& child : VoViewList(view->SubViews()))
            Collect(child.Get(), out);
    }
    // The overrun in pixels of the label past its control's edges, as the control lays it out; 0 when
    // it fits.
    static int32_t Measured(VOCanvas& canvas, VoCtrl& ctrl, const VoString& text) {
        VoRect t;
        canvas.MeasureCString(text.c_str(), t, ctrl.GetTextStyle(), 0, 1);
        return t.right - t.left;
    }
    // Where the control puts the left of a label w wide.
    static int32_t LeftOf(const VoCtrl& ctrl, int32_t w) {
        const int32_t width = ctrl.GetWidth();
        const VoPoint inset = ctrl.GetTextInset();
        switch (ctrl.GetJustify()) {
            case kVoJustifyLeft:
                return 2 * inset.x;
            case kVoJustifyRight:
                return width - w + inset.x;
            case kVoJustifyCentre:
                return width / 2 - w / 2 + inset.x;
            default:
                return inset.x;
        }
    }
    static int32_t Overrun(VoCtrl& ctrl, const VoString& text, int32_t margin = 0) {
        VoSmartPtr<VOCanvas> canvas(new VOCanvas(ctrl.GetOffscreen(), &ctrl));
        const int32_t w = Measured(*canvas, ctrl, text), width = ctrl.GetWidth();
        const int32_t left = LeftOf(ctrl, w);
        int32_t right = left + w;
        // A menu item keeps the column of its shortcut free.
        if (auto* item = dynamic_cast<VoMenuItem*>(&ctrl); item && !item->GetShortcutText().empty()) {
            VoRect s;
            canvas->MeasureCString(item->GetShortcutText().c_str(), s, ctrl.GetTextStyle(), 0, 1);
            right += 12 + (s.right - s.left);
        }
        return std::max({0, margin - left, right - (width - margin)});
    }
    // How far the label's ink, drawn in the control's own face, size and smoothing where the control
    // places it, passes the control's right edge; 0 when it ends inside. The ink of a glyph can reach
    // past its advance, which the measure above counts alone.
    static int32_t InkOverrun(VoCtrl& ctrl, const VoString& text) {
        const int32_t width = ctrl.GetWidth(), height = ctrl.GetHeight();
        if (width < 1 || height < 1) return 0;
        VoSmartPtr<VOCanvas> measure(new VOCanvas(ctrl.GetOffscreen(), &ctrl));
        const int32_t w = Measured(*measure, ctrl, text), left = LeftOf(ctrl, w);
        // Room right of the control for what passes it, and below for the descenders.
        const int32_t room = width + 2 * w + 8;
        VoSmartPtr<VoImage> image = ui_test::Solid(room, height + 40, ui_test::Rgba(0, 0, 0, 0));
        VoSmartPtr<VOCanvas> canvas(new VOCanvas(image.Get(), &ctrl));
        canvas->DrawText(VoRect(0, 0, room - 1, image->GetHeight() - 1), text, VoPoint(std::max(left, 0), 2),
                         PxRgba64(65535, 65535, 65535, 65535), ctrl.GetTextStyle(), ctrl.GetAntiAlias());
        int32_t last = -1;
        for (int32_t y = 0; y < image->GetHeight(); ++y)
            for (int32_t x = room - 1; x > last; --x)
                if (ui_test::At(*image, x, y).a > 0) {
                    last = x;
                    break;
                }
        return std::max(0, last - (width - 1));
    }
};

TEST_F(LabelFitTest, EveryLabelFitsItsControlInEveryLanguage) {
    struct Owned {
        std::string file;
        VoCtrl* ctrl;
    };
    std::vector<Owned> controls;
    std::vector<VoCtrl*> found;
    Collect(window_, found);
    for (VoCtrl* c : found)
        controls.push_back({"AppWindow.iqu", c});
    // Every other shipped interface file, read as the program reads it; the application window's own
    // file is the window above (a second one is not made).
    std::vector<VoSmartPtr<VoView>> roots;
    namespace fs = std::filesystem;
    const fs::path styles = fs::path(test_support::RunTimeCopy().Native()) / "styles";
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(styles))
        if (e.is_regular_file() && e.path().extension() == ".iqu")
            files.push_back(fs::relative(e.path(), styles).string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        if (file == "AppWindow.iqu") continue;
        std::string internal = ".\\styles\\" + file;
        std::replace(internal.begin(), internal.end(), '/', '\\');
        VoStreamable* read = LoadInterfaceRoot(internal.c_str(), [](const VoStreamable& o) {
            return dynamic_cast<const VoView*>(&o) && !dynamic_cast<const VOAppWindow*>(&o);
        });
        VoSmartPtr<VoView> root(dynamic_cast<VoView*>(read));
        if (!root) continue;
        found.clear();
        Collect(root.Get(), found);
        for (VoCtrl* c : found)
            controls.push_back({file, c});
        roots.push_back(root);
    }
    ASSERT_GT(roots.size(), 40u);
    VoGlobals* g = VoGlobals::Get();
    auto* language = dynamic_cast<VoInt32Preference*>(g->FindPreference(FourCC("LANG")));
    ASSERT_NE(language, nullptr);
    const int32_t chosen = language->GetValue();
    const char* names[] = {"English", "Deutsch", "Francais", "Espanol", "Italiano"};
    for (int32_t lang = 0; lang < 5; ++lang) {
        Language(lang);
        for (const Owned& o : controls) {
            const VoString text = g->GetString(o.ctrl->GetTextID());
            if (text.empty()) continue;
            const VoID id = o.ctrl->GetID();
            const char pane[5] = {char(id >> 24), char(id >> 16), char(id >> 8), char(id), 0};
            // The menu bar's titles stand side by side: each keeps a margin, so that two never read as one.
            const bool title = dynamic_cast<VoMenu*>(o.ctrl) && dynamic_cast<VoMenubar*>(o.ctrl->GetParent());
            EXPECT_EQ(Overrun(*o.ctrl, text, title ? 4 : 0), 0)
                << names[lang] << ": \"" << text << "\" in " << o.file << " " << pane << " ("
                << o.ctrl->GetWidth() << " wide)";
            // The smoothing of the last glyph may reach one column past the edge; a cut letter is more.
            EXPECT_LE(InkOverrun(*o.ctrl, text), 1)
                << names[lang] << ": \"" << text << "\" is drawn cut in " << o.file << " " << pane << " ("
                << o.ctrl->GetWidth() << " wide)";
        }
    }
    Language(chosen);
}

// The drawn check finds a cut label by its ink: "Deckkraft" (about 56 pixels at size 9) set 4 in from
// the left of a 40-pixel label passes its edge by some 20, and ends inside a 72-pixel one.
TEST_F(LabelFitTest, ALabelCutAtItsEdgeIsFoundByItsInk) {
    const struct {
        int width;
        int32_t least, most;
    } cases[] = {{40, 12, 28}, {72, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, "{ Size(" + std::to_string(c.width) +
                                            ",20) DrawType(2) TextSize(9) TextInset(2,3) Enabled(false) }");
        VoSmartPtr<VoCtrl> label(new VoCtrl());
        label->ReadFrom(stream);
        const int32_t overrun = InkOverrun(*label, "Deckkraft");
        EXPECT_GE(overrun, c.least);
        EXPECT_LE(overrun, c.most);
    }
}

}  // namespace
