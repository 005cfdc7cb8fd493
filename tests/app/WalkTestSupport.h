// The walk on the whole program: the shell fixture with a picture written beside the tests, opened
// through File > Open, effects chosen from the Effects menu, the Edit menu, the tool strip, and the
// shown document pixels.
#pragma once

#include <filesystem>
#include "ShellTestSupport.h"
#include "app/docview/VoDocumentView.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoFileStream.h"
#include "document/DocumentTestSupport.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "effects/atmosphere/VoEffectMottledBackground.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "formats/png/VoPngImageFile.h"
#include "os/Files.h"
#include "os/PathMapping.h"
#include "ui/controls/VoCtrl.h"
#include "ui/controls/effecttab/VoEffectPanelColumn.h"
#include "ui/controls/effecttab/VoEffectTabView.h"
#include "ui/menus/VoHierMenuItem.h"

namespace walk_test {

using shell_test::Rgb;

inline VoView* ShownRow(VoView* root, const char* text) {
    return shell_test::Find(root, [&](VoView& v) {
        auto* ctrl = dynamic_cast<VoCtrl*>(&v);
        return ctrl && ctrl->GetText() == text && v.IsVisible();
    });
}

class WalkTest : public shell_test::ShellWindowTest {
protected:
    // The walks follow renders that wait for a delay of one second, as a user who chose it has them
    // (the program ships without a delay).
    void BeforeStartUp() override {
        auto* delay = dynamic_cast<VoInt32Preference*>(VoGlobals::Get()->FindPreference(FourCC("REND")));
        ASSERT_NE(delay, nullptr);
        delay->SetValue(1);
    }
    void TearDown() override {
        ShellWindowTest::TearDown();
        if (!picture_.empty()) std::filesystem::remove(picture_);
    }
    // A 320 x 240 picture of one colour (dark blue unless told), white inside the bright rectangle when one
    // is given, written as a PNG beside the tests.
    std::string WritePicture(const PxRgbaBytes& colour = Rgba(20, 30, 70, 255),
                             const VoRect& bright = VoRect()) {
        picture_ = std::filesystem::absolute("walk_" + std::to_string(::getpid()) + ".png").string();
        VoFileStream out{CP_FileSpec(os::FromNativePath(picture_))};
        out.Create();
        out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        VoImagePtr image = Picture(320, 240, colour);
        const PxRgbaBytes white = Rgba(255, 255, 255, 255);
        for (int32_t y = bright.top; y < bright.bottom; ++y)
            for (int32_t x = bright.left; x < bright.right; ++x)
                image->SetPixelRgbaBytes(&white, x, y);
        EXPECT_TRUE(VoWritePngImage(out, *image));
        return os::FromNativePath(picture_);
    }
    // File > Open, the dialog answered with the picture; the opened document.
    VoDocument* OpenThroughTheFileMenu(const PxRgbaBytes& colour = Rgba(20, 30, 70, 255),
                                       const VoRect& bright = VoRect()) {
        os::testing::ScriptFileAnswer({WritePicture(colour, bright)});
        VoMenu* file = Menu(FourCC("MB01"));
        if (!file) return nullptr;
        ClickView(*file);
        VoView* open = file->GetDropDown()->FindSubView(FourCC("MI02"));
        if (!open) return nullptr;
        ClickView(*open);
        Wait(500);
        VoDocumentView* view = VoDocumentView::GetActive();
        return view ? view->GetDocument() : nullptr;
    }
    // Effects > group > effect, every step an injected click where a user clicks.
    void ChooseEffect(const char* group, const char* effect) {
        VoMenu* effects = Menu(FourCC("MB05"));
        ASSERT_NE(effects, nullptr);
        ClickView(*effects);
        ASSERT_NE(effects->GetDropDown(), nullptr);
        ASSERT_TRUE(effects->GetDropDown()->IsVisible());
        VoView* groupRow = ShownRow(effects->GetDropDown(), group);
        ASSERT_NE(groupRow, nullptr) << group;
        // The pointer comes to rest on the group row: its submenu opens beside it.
        const VoRect g = groupRow->GetRootFrame();
        Move(g.left + 10, (g.top + g.bottom) / 2);
        Move((g.left + g.right) / 2, (g.top + g.bottom) / 2);
        Wait(300);
        auto* hier = dynamic_cast<VoHierMenuItem*>(groupRow);
        ASSERT_NE(hier, nullptr);
        ASSERT_NE(hier->GetSubMenu(), nullptr);
        ASSERT_TRUE(hier->GetSubMenu()->IsVisible()) << "the submenu opened on hover";
        VoView* row = ShownRow(hier->GetSubMenu(), effect);
        ASSERT_NE(row, nullptr) << effect;
        // Across to the submenu along the group row, then down to the effect's row.
        const VoRect r = row->GetRootFrame();
        Move(r.left + 4, (g.top + g.bottom) / 2);
        ClickView(*row);
        Wait(300);
        EXPECT_FALSE(hier->GetSubMenu()->IsVisible());
        EXPECT_FALSE(effects->GetDropDown()->IsVisible());
    }
    void ChooseEdit(VoID item) {
        VoMenu* edit = Menu(FourCC("MB02"));
        ASSERT_NE(edit, nullptr);
        ClickView(*edit);
        VoView* row = edit->GetDropDown()->FindSubView(item);
        ASSERT_NE(row, nullptr);
        ClickView(*row);
        Wait(300);
    }
    // The window point over a document point, at the view's zoom and scroll.
    CP_Point WindowPoint(int32_t x, int32_t y) const {
        VoDocumentView* view = VoDocumentView::GetActive();
        VoPoint p(x, y);
        CP_Point at;
        view->DocumentToViewPoint(at, p);
        const VoRect frame = view->GetRootFrame();
        return CP_Point(static_cast<int16_t>(frame.left + at.h), static_cast<int16_t>(frame.top + at.v));
    }
    Rgb ShownAt(int32_t x, int32_t y) const {
        const CP_Point p = WindowPoint(x, y);
        return At(p.h, p.v);
    }
    // The tool strip's button of the id, clicked.
    void ChooseTool(VoID id) {
        VoView* tool = window_->FindSubView(id);
        ASSERT_NE(tool, nullptr);
        ClickView(*tool);
        Wait(200);
    }

    // The shown document pixels, row by row, where they lie in the document view.
    std::vector<Rgb> ShownPicture() const {
        VoDocumentView* view = VoDocumentView::GetActive();
        VoDocument* document = view ? view->GetDocument() : nullptr;
        if (!document) return {};
        const VoRect in = view->GetRootFrame();
        std::vector<Rgb> shown;
        const VoPoint size = document->GetPixelSize();
        for (int32_t y = 0; y < size.y; ++y)
            for (int32_t x = 0; x < size.x; ++x)
                if (const CP_Point p = WindowPoint(x, y); in.Contains(VoPoint(p.h, p.v)))
                    shown.push_back(At(p.h, p.v));
        return shown;
    }
    static size_t Differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
        if (a.size() != b.size()) return std::max(a.size(), b.size());
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += a[i] == b[i] ? 0 : 1;
        return n;
    }

    std::string picture_;
};

}  // namespace walk_test
