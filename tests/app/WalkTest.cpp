// The program's first real use, headless through the OS layer's injected input on the whole application
// window: a picture opened through File > Open, an effect chosen from the Effects menu, an ellipse placed
// and dragged with the tool strip's ellipse tool, the render after the render delay, and the program's
// own undo and redo from the Edit menu.
#include "WalkTestSupport.h"

namespace {

using walk_test::Rgb;
using walk_test::WalkTest;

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
    auto* panel = dynamic_cast<VoEffectPanelColumn*>(app_.GetEffectPanel());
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
