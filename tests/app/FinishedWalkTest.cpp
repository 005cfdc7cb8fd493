// The finished program as a new user meets it, headless on the whole application window: the first
// run's language chooser answered, a picture opened through File > Open, two effects added from the
// Effects menu, one shaped on the canvas and rendered, the picture exported as a PNG that reads back as
// shown, the layered document saved and opened again with the same layers and the same render, and
// File > Quit.
#include <gtest/gtest.h>

#include "WalkTestSupport.h"
#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewItem.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "formats/png/VoPngImageFile.h"

namespace {

using walk_test::Rgb;

class FinishedWalkTest : public walk_test::WalkTest {
protected:
    // A new user's first run: the language chooser comes up over the window.
    bool FirstRun() const override { return true; }
    void TearDown() override {
        WalkTest::TearDown();
        for (const std::string& f : written_)
            std::filesystem::remove(f);
    }
    // The shown pixels of the effect panel's preset strip from its Save button to its Save As button, the
    // same for every effect.
    std::vector<Rgb> ShownStrip() const {
        VoView* panel = app_.GetEffectPanel();
        const VoView* save = panel ? panel->FindSubView(FourCC("PRQS")) : nullptr;
        const VoView* saveAs = panel ? panel->FindSubView(FourCC("PRSA")) : nullptr;
        if (!save || !saveAs) return {};
        const VoRect from = save->GetRootFrame(), to = saveAs->GetRootFrame();
        std::vector<Rgb> shown;
        for (int32_t y = from.top; y < from.bottom; ++y)
            for (int32_t x = from.left; x < to.right; ++x)
                shown.push_back(At(x, y));
        return shown;
    }
    // A file beside the tests, removed afterwards; its internal path.
    std::string Beside(const std::string& name) {
        const std::string native =
            std::filesystem::absolute("finished_" + std::to_string(::getpid()) + "_" + name).string();
        written_.push_back(native);
        std::filesystem::remove(native);
        return os::FromNativePath(native);
    }
    void ChooseFile(VoID item) {
        VoMenu* file = Menu(FourCC("MB01"));
        ASSERT_NE(file, nullptr);
        ClickView(*file);
        VoView* row = file->GetDropDown()->FindSubView(item);
        ASSERT_NE(row, nullptr);
        ClickView(*row);
        Wait(500);
    }
    // The image's pixels where the document is shown (inside the document view), in the order ShownPicture
    // gives them.
    std::vector<Rgb> AsShown(const VoImage& image) const {
        const VoRect in = VoDocumentView::GetActive()->GetRootFrame();
        std::vector<Rgb> out;
        for (int32_t y = 0; y < image.GetHeight(); ++y)
            for (int32_t x = 0; x < image.GetWidth(); ++x)
                if (const CP_Point at = WindowPoint(x, y); in.Contains(VoPoint(at.h, at.v))) {
                    PxRgbaBytes p;
                    image.GetPixelRgbaBytes(&p, x, y);
                    out.push_back({p.r, p.g, p.b});
                }
        return out;
    }
    std::vector<std::string> written_;
};

TEST_F(FinishedWalkTest, OpenAddTwoEffectsShapeSaveReopenAndQuit) {
    ASSERT_TRUE(window_->IsVisible());
    // The language chooser first: its OK keeps English (choosing nothing saves nothing).
    ASSERT_EQ(window_->ModalWindows().size(), 1u);
    VoView* chooser = window_->ModalWindows().front().Get();
    ASSERT_EQ(chooser->GetID(), FourCC("LNGD"));
    VoView* ok = chooser->FindSubView(FourCC("DLOK"));
    ASSERT_NE(ok, nullptr);
    ClickView(*ok);
    Wait(300);
    ASSERT_TRUE(window_->ModalWindows().empty());
    VoDocument* document = OpenThroughTheFileMenu();
    ASSERT_NE(document, nullptr) << "File > Open";
    EXPECT_EQ(document->GetPixelSize(), VoPoint(320, 240));

    ChooseEffect("Mist", "Mist");
    ChooseEffect("Backgrounds", "Mottled Background");
    ASSERT_EQ(document->Layers()->SubLayers().size(), 3u);
    const std::vector<Rgb> strip = ShownStrip();
    ASSERT_FALSE(strip.empty());
    auto* mottle = dynamic_cast<VoEffectMottledBackground*>(document->Layers()->SubLayers().back().Get());
    ASSERT_NE(mottle, nullptr);
    ASSERT_EQ(mottle->Ellipses.Get().size(), 1u);

    // Shaped on the canvas: its ellipse dragged by the centre with the strip's edit tool, rendered after
    // the delay; the zoom tool takes the outline off.
    const VoDPoint2d centre = mottle->Ellipses.Get()[0].Center.Get();
    ChooseTool(FourCC("TB02"));
    const CP_Point from = WindowPoint(int32_t(centre.x), int32_t(centre.y)),
                   to = WindowPoint(int32_t(centre.x) - 50, int32_t(centre.y) - 20);
    Click(from.h, from.v);
    Wait(1500);
    Drag(from.h, from.v, to.h, to.v);
    EXPECT_NEAR(mottle->Ellipses.Get()[0].Center.Get().x, centre.x - 50, 1.0);
    Wait(1500);
    EXPECT_FALSE(mottle->IsDirty());
    ChooseTool(FourCC("TB05"));
    const std::vector<Rgb> shown = ShownPicture();
    ASSERT_GT(shown.size(), 320u * 240u / 2) << "most of the picture is in view";

    // File > Export... named photo.png: written at once; the file reads back as the display.
    const std::string png = Beside("photo.png");
    os::testing::ScriptFileAnswer({png});
    ChooseFile(FourCC("MI21"));
    EXPECT_TRUE(window_->ModalWindows().empty());
    VoSmartPtr<VoImage> exported;
    {
        VoFileStream in{CP_FileSpec(png)};
        ASSERT_TRUE(in.Exists()) << png;
        in.Open(os::GENERIC_READ);
        exported = VoSmartPtr<VoImage>(VoReadPngImage(in));
    }
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->GetWidth(), 320);
    EXPECT_EQ(exported->GetHeight(), 240);
    EXPECT_EQ(Differing(AsShown(*exported), shown), 0u);

    // File > Save: the first save asks for the name and writes the layered document.
    const std::string evo = Beside("walk.evo");
    os::testing::ScriptFileAnswer({evo});
    ChooseFile(FourCC("MI03"));
    ASSERT_TRUE(std::filesystem::exists(written_.back()));

    // File > Open Document...: the saved document again, the same layers rendering the same picture.
    os::testing::ScriptFileAnswer({evo});
    ChooseFile(FourCC("MI22"));
    Wait(1500);
    VoDocumentView* view = VoDocumentView::GetActive();
    ASSERT_NE(view, nullptr);
    VoDocument* reopened = view->GetDocument();
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened, document);
    ASSERT_EQ(reopened->Layers()->SubLayers().size(), 3u);
    EXPECT_NE(dynamic_cast<VoEffectMist*>(reopened->Layers()->SubLayers()[1].Get()), nullptr);
    auto* again = dynamic_cast<VoEffectMottledBackground*>(reopened->Layers()->SubLayers()[2].Get());
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->Ellipses.Get()[0].Center.Get().x, centre.x - 50, 1.0);
    // The first document closed with its panel; the mottled background's row clicked brings the panel
    // back, over the same part of the picture as before.
    EXPECT_EQ(view->Documents().size(), 1u);
    EXPECT_FALSE(app_.GetEffectPanel()->IsVisible());
    auto* palette = dynamic_cast<VoLayerView*>(window_->FindSubView(FourCC("LAYV")));
    ASSERT_NE(palette, nullptr);
    VoLayerViewItemPtr row = palette->FindRowForLayer(again);
    ASSERT_TRUE(row);
    ClickView(*row);
    Wait(300);
    VoView* panel = app_.GetEffectPanel();
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(Differing(ShownPicture(), shown), 0u);
    // With its preset strip: the drop-down, the name, Save and Save As in sight inside the window.
    const std::pair<VoID, const char*> parts[] = {{FourCC("PRSI"), "strip"},
                                                  {FourCC("PRMN"), "drop-down"},
                                                  {FourCC("PRNM"), "name"},
                                                  {FourCC("PRQS"), "Save"},
                                                  {FourCC("PRSA"), "Save As"}};
    for (const auto& [id, pane] : parts) {
        const VoView* part = panel->FindSubView(id);
        ASSERT_NE(part, nullptr) << pane;
        EXPECT_TRUE(part->IsVisible()) << pane;
        const VoRect r = part->GetRootFrame(), w = panel->GetRootFrame();
        EXPECT_FALSE(r.IsEmpty()) << pane;
        EXPECT_TRUE(w.Contains(r.TopLeft()) && w.Contains(VoPoint(r.right - 1, r.bottom - 1))) << pane;
    }
    EXPECT_EQ(Differing(ShownStrip(), strip), 0u) << "the strip shows as it did when the effect was added";

    // File > Quit ends the program.
    ChooseFile(FourCC("MI06"));
    EXPECT_TRUE(app_.IsQuitting());
}

}  // namespace
