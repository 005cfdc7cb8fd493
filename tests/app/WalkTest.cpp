// The program's first real use, headless through the OS layer's injected input on the whole application
// window: a picture opened through File > Open, an effect chosen from the Effects menu, an ellipse placed
// and dragged with the tool strip's ellipse tool, the render after the render delay, and the program's
// own undo and redo from the Edit menu.
#include <filesystem>

#include "ShellTestSupport.h"
#include "app/docview/VoDocumentView.h"
#include "core/streaming/VoFileStream.h"
#include "document/DocumentTestSupport.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "effects/atmosphere/VoEffectMottledBackground.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "formats/png/VoPngImageFile.h"
#include "os/Files.h"
#include "os/PathMapping.h"
#include "ui/controls/VoCtrl.h"
#include "ui/controls/effecttab/VoEffectPanelWin.h"
#include "ui/controls/effecttab/VoEffectTabView.h"
#include "ui/menus/VoHierMenuItem.h"

namespace {

using shell_test::Rgb;

VoView* ShownRow(VoView* root, const char* text) {
    return shell_test::Find(root, [&](VoView& v) {
        auto* ctrl = dynamic_cast<VoCtrl*>(&v);
        return ctrl && ctrl->GetText() == text && v.IsVisible();
    });
}

class WalkTest : public shell_test::ShellWindowTest {
protected:
    void TearDown() override {
        ShellWindowTest::TearDown();
        if (!picture_.empty()) std::filesystem::remove(picture_);
    }
    // A 320 x 240 picture of dark blue, written as a PNG beside the tests.
    std::string WritePicture() {
        picture_ = std::filesystem::absolute("walk_" + std::to_string(::getpid()) + ".png").string();
        VoFileStream out{CP_FileSpec(os::FromNativePath(picture_))};
        out.Create();
        out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        EXPECT_TRUE(VoWritePngImage(out, *Picture(320, 240, Rgba(20, 30, 70, 255))));
        return os::FromNativePath(picture_);
    }
    // File > Open, the dialog answered with the picture; the opened document.
    VoDocument* OpenThroughTheFileMenu() {
        os::testing::ScriptFileAnswer({WritePicture()});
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

    // The shown document pixels, row by row, where the effect panel's window does not cover them.
    std::vector<Rgb> ShownPicture() const {
        VoDocumentView* view = VoDocumentView::GetActive();
        VoDocument* document = view ? view->GetDocument() : nullptr;
        if (!document) return {};
        int32_t right = window_->GetWidth();
        if (VoView* panel = app_.GetEffectPanelWindow(); panel && panel->IsVisible())
            right = panel->GetFrame().left;
        std::vector<Rgb> shown;
        const VoPoint size = document->GetPixelSize();
        for (int32_t y = 0; y < size.y; ++y)
            for (int32_t x = 0; x < size.x; ++x)
                if (const CP_Point p = WindowPoint(x, y); p.h < right) shown.push_back(At(p.h, p.v));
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

TEST_F(WalkTest, OpenAddMistPlaceAndDragAnEllipseRenderUndoAndRedo) {
    VoDocument* document = OpenThroughTheFileMenu();
    ASSERT_NE(document, nullptr) << "the picture was opened";
    EXPECT_EQ(document->GetPixelSize(), VoPoint(320, 240));
    ASSERT_EQ(document->Layers()->SubLayers().size(), 1u);
    EXPECT_EQ(ShownAt(160, 120), (Rgb{20, 30, 70}));

    ChooseEffect("Mist", "Mist");
    ASSERT_EQ(document->Layers()->SubLayers().size(), 2u);
    auto* mist = dynamic_cast<VoEffectMist*>(document->Layers()->SubLayers().back().Get());
    ASSERT_NE(mist, nullptr);
    EXPECT_FALSE(mist->IsDirty()) << "rendered at once";
    // Without a selection and without strokes a new mist shows nowhere: the picture stays.
    EXPECT_EQ(ShownAt(160, 120), (Rgb{20, 30, 70}));
    // Its panel is up, and its controls are linked.
    auto* panel = dynamic_cast<VoEffectPanelWin*>(app_.GetEffectPanelWindow());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsVisible());
    ASSERT_NE(panel->FindTab(), nullptr);
    EXPECT_NE(panel->FindTab()->GetPanel(), nullptr);

    // The strip's add-ellipse tool: a press on the picture at document (100, 90) makes an ellipse there,
    // a drag by (30, 20) moves it.
    ChooseTool(FourCC("TB01"));
    const CP_Point from = WindowPoint(100, 90), to = WindowPoint(130, 110);
    Drag(from.h, from.v, to.h, to.v);
    VoEllipseList& ellipses = mist->Ellipses.Get();
    ASSERT_EQ(ellipses.size(), 1u) << "the tool got the mist's list";
    EXPECT_NEAR(ellipses.GetSelected()->Center.Get().x, 130.0, 1e-9);
    EXPECT_NEAR(ellipses.GetSelected()->Center.Get().y, 110.0, 1e-9);
    // The render waits for the render delay (one second).
    EXPECT_TRUE(mist->IsDirty());
    Wait(800);
    EXPECT_TRUE(mist->IsDirty());
    Wait(400);
    EXPECT_FALSE(mist->IsDirty());

    // Edit > Undo: the mist as it came, no ellipse; Edit > Redo: the ellipse where it was dragged.
    ChooseEdit(FourCC("MI07"));
    ASSERT_EQ(document->Layers()->SubLayers().size(), 2u);
    mist = dynamic_cast<VoEffectMist*>(document->Layers()->SubLayers().back().Get());
    ASSERT_NE(mist, nullptr);
    EXPECT_TRUE(mist->Ellipses.Get().empty());
    ChooseEdit(FourCC("MI08"));
    mist = dynamic_cast<VoEffectMist*>(document->Layers()->SubLayers().back().Get());
    ASSERT_NE(mist, nullptr);
    ASSERT_EQ(mist->Ellipses.Get().size(), 1u);
    EXPECT_NEAR(mist->Ellipses.Get()[0].Center.Get().x, 130.0, 1e-9);
    EXPECT_EQ(ShownAt(160, 120), (Rgb{20, 30, 70}));
}

// The mottled background consults its ellipses: moving its first one with the strip's edit tool changes
// the shown picture once the render delay has passed, and undo and redo bring back each render.
TEST_F(WalkTest, MottledBackgroundEllipseDraggedRendersAfterTheDelayUndoAndRedoBringBackEachRender) {
    VoDocument* document = OpenThroughTheFileMenu();
    ASSERT_NE(document, nullptr);
    const std::vector<Rgb> picture = ShownPicture();
    ASSERT_FALSE(picture.empty());
    for (const Rgb& c : picture)
        ASSERT_EQ(c, (Rgb{20, 30, 70}));

    ChooseEffect("Backgrounds", "Mottled Background");
    ASSERT_EQ(document->Layers()->SubLayers().size(), 2u);
    auto* mottle = dynamic_cast<VoEffectMottledBackground*>(document->Layers()->SubLayers().back().Get());
    ASSERT_NE(mottle, nullptr);
    // Rendered at once: the picture changed, and its first render gave it an ellipse.
    const std::vector<Rgb> added = ShownPicture();
    EXPECT_GT(Differing(added, picture), picture.size() / 2);
    ASSERT_EQ(mottle->Ellipses.Get().size(), 1u);
    const VoDPoint2d centre = mottle->Ellipses.Get()[0].Center.Get();

    // The edit tool: a click selects the ellipse (its render done before the drag), a drag by its centre
    // moves it 60 to the left and 30 up.
    ChooseTool(FourCC("TB02"));
    const CP_Point from = WindowPoint(int32_t(centre.x), int32_t(centre.y)),
                   to = WindowPoint(int32_t(centre.x) - 60, int32_t(centre.y) - 30);
    Click(from.h, from.v);
    Wait(1500);
    EXPECT_EQ(mottle->Ellipses.Get().SelectedIndex(), 0);
    Drag(from.h, from.v, to.h, to.v);
    ASSERT_EQ(mottle->Ellipses.Get().size(), 1u);
    EXPECT_NEAR(mottle->Ellipses.Get()[0].Center.Get().x, centre.x - 60, 1.0);
    EXPECT_NEAR(mottle->Ellipses.Get()[0].Center.Get().y, centre.y - 30, 1.0);
    EXPECT_TRUE(mottle->IsDirty());
    Wait(800);
    EXPECT_TRUE(mottle->IsDirty()) << "no render before the delay";
    Wait(400);
    EXPECT_FALSE(mottle->IsDirty());
    // The zoom tool takes the ellipse tool's outline off the picture.
    ChooseTool(FourCC("TB05"));
    const std::vector<Rgb> dragged = ShownPicture();
    EXPECT_GT(Differing(dragged, added), 0u) << "the render changed the picture";

    // Undo and redo restore the layers at once and render them after the delay, as an edit does.
    ChooseEdit(FourCC("MI07"));
    ASSERT_EQ(document->Layers()->SubLayers().size(), 2u);
    mottle = dynamic_cast<VoEffectMottledBackground*>(document->Layers()->SubLayers().back().Get());
    ASSERT_NE(mottle, nullptr);
    ASSERT_EQ(mottle->Ellipses.Get().size(), 1u);
    EXPECT_EQ(mottle->Ellipses.Get()[0].Center.Get(), centre);
    EXPECT_EQ(Differing(ShownPicture(), dragged), 0u) << "not yet rendered";
    Wait(1200);
    EXPECT_EQ(Differing(ShownPicture(), added), 0u) << "undo: the earlier render";
    ChooseEdit(FourCC("MI08"));
    Wait(1200);
    mottle = dynamic_cast<VoEffectMottledBackground*>(document->Layers()->SubLayers().back().Get());
    ASSERT_NE(mottle, nullptr);
    EXPECT_NEAR(mottle->Ellipses.Get()[0].Center.Get().x, centre.x - 60, 1.0);
    EXPECT_EQ(Differing(ShownPicture(), dragged), 0u) << "redo: the dragged ellipse's render";
}

// The light caster from the Effects menu, a vector made and its end dragged with the strip's vector
// tool: the picture lights up after the render delay, undo takes the vector away and brings the unlit
// render back; the strip's selection rectangle, dragged over it, leaves the shown picture as it was.
TEST_F(WalkTest, LightCasterVectorDraggedRendersAfterTheDelayUndoneAndASelectionRectangleLeavesNoTrace) {
    VoDocument* document = OpenThroughTheFileMenu();
    ASSERT_NE(document, nullptr);
    ChooseEffect("Light Casters", "Light Caster");
    ASSERT_EQ(document->Layers()->SubLayers().size(), 2u);
    auto* caster = dynamic_cast<VoEffectLightCaster*>(document->Layers()->SubLayers().back().Get());
    ASSERT_NE(caster, nullptr);
    ASSERT_TRUE(caster->LightVectors.Get().empty());
    const std::vector<Rgb> unlit = ShownPicture();
    // Without a vector the caster casts nothing.
    for (const Rgb& c : unlit)
        ASSERT_EQ(c, (Rgb{20, 30, 70}));

    // A press on the empty picture at (60, 200) makes a vector from there to (80, 220); the drag that
    // follows takes its end to (250, 200).
    ChooseTool(FourCC("TB03"));
    const CP_Point from = WindowPoint(60, 200), to = WindowPoint(250, 200);
    Drag(from.h, from.v, to.h, to.v);
    ASSERT_EQ(caster->LightVectors.Get().size(), 1u);
    const VoTDistanceSegment& vector = caster->LightVectors.Get()[0].GetSegment();
    EXPECT_NEAR(vector.start.x, 60.0, 0.02);
    EXPECT_NEAR(vector.start.y, 200.0, 0.02);
    EXPECT_NEAR(vector.end.x, 250.0, 0.02);
    EXPECT_NEAR(vector.end.y, 200.0, 0.02);
    Wait(800);
    EXPECT_TRUE(caster->IsDirty()) << "no render before the delay";
    Wait(400);
    EXPECT_FALSE(caster->IsDirty());
    ChooseTool(FourCC("TB05"));
    const std::vector<Rgb> lit = ShownPicture();
    // The beams leave the vector a quarter turn clockwise from its direction on screen: below it the
    // picture is lit, far above it untouched.
    EXPECT_GT(ShownAt(155, 225).r, 100);
    EXPECT_EQ(ShownAt(155, 120), (Rgb{20, 30, 70}));
    EXPECT_GT(Differing(lit, unlit), 0u);

    ChooseEdit(FourCC("MI07"));
    caster = dynamic_cast<VoEffectLightCaster*>(document->Layers()->SubLayers().back().Get());
    ASSERT_NE(caster, nullptr);
    EXPECT_TRUE(caster->LightVectors.Get().empty());
    Wait(1200);
    EXPECT_EQ(Differing(ShownPicture(), unlit), 0u) << "undo: the unlit render";

    // The selection rectangle: drawn while dragged, gone without a trace after the release.
    ChooseTool(FourCC("TB04"));
    const CP_Point a = WindowPoint(20, 20), b = WindowPoint(200, 150);
    os::testing::AdvanceTickCount(1000);
    Move(a.h, a.v);
    Press(a.h, a.v, true);
    Move((a.h + b.h) / 2, (a.v + b.v) / 2);
    Move(b.h, b.v);
    EXPECT_EQ(At(a.h, a.v + 40), (Rgb{0, 0, 255})) << "the frame";
    const Rgb inside = ShownAt(100, 80);
    EXPECT_NE(inside, (Rgb{20, 30, 70})) << "the translucent interior";
    EXPECT_GT(inside.b, 70);
    Press(b.h, b.v, false);
    Wait(200);
    EXPECT_EQ(Differing(ShownPicture(), unlit), 0u);
}

}  // namespace
