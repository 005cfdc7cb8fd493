// The tool bars of the fairy dust, the rainbow and the mist, as shipped: which tools they hold, in which
// modes, bound to which of the effects' pairs, with which cursors; and the protect brushes of the bars
// that carry one.
#include <gtest/gtest.h>

#include "tools/ToolBarFileSupport.h"
#include "tools/brush/VoSplatterBrush.h"
#include "tools/combined/VoCombinedTools.h"
#include "tools/spline/VoSplineTool.h"
#include "ui/UiTestHost.h"

using toolbar_test::ReadShippedToolBar;
using toolbar_test::ToolsOf;

namespace {

constexpr VoID kDust = FourCC("DEKL");

class CurveAndBrushToolBarsTest : public ui_test::HostFixture {};

void ExpectBoundToTheCurves(VoBezierTool& t) {
    EXPECT_EQ(t.GetCurveAction(), kDust);
    EXPECT_EQ(t.GetCurveID(), 100);
    EXPECT_EQ(t.GetUpdateAction(), kDust);
    EXPECT_EQ(t.GetUpdateID(), 130);
    // Ten cursors by the gesture's index; entry 6 is never shown.
    ASSERT_EQ(t.GetCursorList().Size(), 10u);
    EXPECT_EQ(t.GetCursorList().CursorAt(0).GetID(), FourCC("PNMV"));
    EXPECT_EQ(t.GetCursorList().CursorAt(6).GetID(), 0u);
    EXPECT_EQ(t.GetCursorList().CursorAt(9).GetID(), FourCC("PNRT"));
}

TEST_F(CurveAndBrushToolBarsTest, TheFairyDustBarHasTheSplineToolInEachMode) {
    VoSmartPtr<VoView> bar = ReadShippedToolBar("FairyDust");
    ASSERT_TRUE(bar);
    const auto tools = ToolsOf<VoSplineTool>(*bar);
    ASSERT_EQ(tools.size(), 9u);
    const char modes[] = "CFMSADEPR";
    for (size_t i = 0; i < tools.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<char>(tools[i]->GetMode()), modes[i]);
        ExpectBoundToTheCurves(*tools[i]);
        EXPECT_EQ(tools[i]->GetDeleteID(), 8765);
    }
}

TEST_F(CurveAndBrushToolBarsTest, TheRainbowBarEditsItsVectorsAndCurvesFromOneButton) {
    VoSmartPtr<VoView> bar = ReadShippedToolBar("Rainbow");
    ASSERT_TRUE(bar);
    const auto pairs = ToolsOf<VoVectorBezierTool>(*bar);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_FALSE(pairs[0]->IsDeleteMode());
    EXPECT_EQ(pairs[0]->GetEmbedded().GetMode(), VoBezierMode::Move);
    EXPECT_TRUE(pairs[1]->IsDeleteMode());
    EXPECT_EQ(pairs[1]->GetEmbedded().GetMode(), VoBezierMode::EraseCurve);
    for (VoVectorBezierTool* t : pairs) {
        EXPECT_EQ(t->GetSourceAction(), FourCC("Rbow"));
        EXPECT_EQ(t->GetSourceID(), 407);
        EXPECT_EQ(t->GetCursorList().CursorAt(20).GetID(), FourCC("VCDL"));
        ExpectBoundToTheCurves(t->GetEmbedded());
    }
    const auto free = ToolsOf<VoSplineTool>(*bar);
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free[0]->GetMode(), VoBezierMode::Freehand);
}

TEST_F(CurveAndBrushToolBarsTest, TheMistBarPaintsProtectsAndSplatters) {
    VoSmartPtr<VoView> bar = ReadShippedToolBar("Mist");
    ASSERT_TRUE(bar);
    const auto lines = ToolsOf<VoToolPushLine>(*bar);
    ASSERT_EQ(lines.size(), 3u);  // the splatter brush is a push-line tool too
    const int32_t ids[] = {3113, 3114, 3113};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i]->GetLineActionType(), FourCC("DOUB"));
        EXPECT_EQ(lines[i]->GetLineActionID(), ids[i]);
        EXPECT_EQ(lines[i]->GetCursor().GetID(), FourCC("PANC"));
    }
    auto* splatter = dynamic_cast<VoSplatterBrush*>(lines[2]);
    ASSERT_NE(splatter, nullptr);
    ASSERT_EQ(splatter->GetSplatters().size(), 15u);
    EXPECT_EQ(splatter->GetSplatters().front(), FourCC("Sp01"));
    EXPECT_EQ(splatter->GetSplatters().back(), FourCC("Sp15"));
}

// The casters paint a protect stroke into their mask while it is dragged, so their protect brush streams
// each step to ('DOUB', 1000); the eraser and the protect brushes of effects without that live painting
// stream nothing. The effects that darken the picture before they light it (composition 506) also take
// lighten-protect strokes: a Lighten brush (3113) and its eraser (3114) after the protect pair.
TEST_F(CurveAndBrushToolBarsTest, OnlyTheCastersProtectBrushesPaintAsTheyAreDragged) {
    const struct {
        const char* bar;
        bool live;
        bool lightens;
    } cases[] = {{"LightCaster", true, false},  {"RadialLightCaster", true, false},
                 {"ShadowPlay", false, true},   {"PerspectiveLight", false, true},
                 {"SurfaceLight", false, true}, {"Shader", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        VoSmartPtr<VoView> bar = ReadShippedToolBar(c.bar);
        ASSERT_TRUE(bar);
        const auto lines = ToolsOf<VoToolPushLine>(*bar);
        ASSERT_EQ(lines.size(), c.lightens ? 4u : 2u);
        EXPECT_EQ(lines[0]->GetLineActionID(), 83) << "the protect brush";
        EXPECT_EQ(lines[0]->GetStrokeAction(), c.live ? FourCC("DOUB") : 0u);
        EXPECT_EQ(lines[0]->GetStrokeID(), c.live ? 1000 : 0);
        EXPECT_EQ(lines[1]->GetLineActionID(), 84) << "the eraser";
        EXPECT_EQ(lines[1]->GetStrokeID(), 0);
        if (!c.lightens) continue;
        EXPECT_EQ(lines[2]->GetLineActionID(), 3113) << "the lighten brush";
        EXPECT_EQ(lines[3]->GetLineActionID(), 3114) << "its eraser";
        for (size_t i = 2; i < 4; ++i) {
            EXPECT_EQ(lines[i]->GetLineActionType(), FourCC("DOUB"));
            EXPECT_EQ(lines[i]->GetStrokeID(), 0);
        }
    }
}

}  // namespace
