// The tools with an embedded second tool: the order in which the outer and the embedded tool receive
// each call (recorded by spy tools of both kinds), the routing of moves and releases by a vector's body,
// and the nested block that is always written and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry/ClassRegistry.h"
#include "effects/messages/EffectMessages.h"
#include "tools/combined/VoCombinedTools.h"
#include "ui/UiTestHost.h"
#include "ui/UiTestSupport.h"

namespace {

// A pair the combined tool is given.
constexpr VoMessage kCombinedPair{FourCC("TEST"), 5};

std::vector<std::string> gCalls;

// Records each call under its side's name, then does what the real tool does.
template <class Base>
class Spy : public Base {
public:
    explicit Spy(const char* side = "outer") : side_(side) {}
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override {
        Log("apply");
        Base::ApplyActionData(type, id, data);
        return accepts;
    }
    void MouseDown(const CP_Point& p, VoDocumentView* v) override {
        Log("down");
        if (forward) Base::MouseDown(p, v);
    }
    void MouseUp(const CP_Point& p, VoDocumentView* v) override {
        Log("up");
        if (forward) Base::MouseUp(p, v);
    }
    void MouseMove(const CP_Point& p, VoDocumentView* v) override {
        Log("move");
        if (forward) Base::MouseMove(p, v);
    }
    void MouseDrag(const CP_Point& p, VoDocumentView* v) override {
        Log("drag");
        if (forward) Base::MouseDrag(p, v);
    }
    void AdjustCursor(const CP_Point&, VoDocumentView*) override { Log("cursor"); }
    bool GetOverlayRect(VoDocumentView*, VoRect& area) override {
        Log("rect");
        area.Union(rect);
        return !rect.IsEmpty();
    }
    void DrawOverlay(VoDocumentView*, VoRect&, bool) override { Log("draw"); }
    void SetSelected(bool selected, bool redraw) override {
        Log("select");
        Base::SetSelected(selected, redraw);
    }
    bool accepts = false;
    // Whether the mouse calls go on to the real tool.
    bool forward = true;
    VoRect rect = VoRect::kEmpty;

private:
    void Log(const char* what) { gCalls.push_back(std::string(side_) + ":" + what); }
    const char* side_;
};

using SpyEllipseBezier = VoToolWithEmbedded<Spy<VoEllipseTool>, VoBezierTool, VoEmbeddedOrder::EmbeddedFirst>;
using SpyVectorBezier = VoToolWithEmbedded<Spy<VoVectorTool>, VoBezierTool, VoEmbeddedOrder::EmbeddedFirst>;
using SpyPlacementVector =
    VoToolWithEmbedded<Spy<VoPlacementTool>, VoVectorTool, VoEmbeddedOrder::OuterFirstRoutedByVectorBody>;

class CombinedToolsTest : public ui_test::HostFixture {
protected:
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        gCalls.clear();
    }
    static CP_Point At(int x, int y) {
        return CP_Point::ConstructHV(static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
    template <class T>
    static void Gesture(T& tool) {
        tool.MouseMove(At(100, 105), nullptr);
        tool.MouseDown(At(100, 105), nullptr);
        tool.MouseDrag(At(120, 105), nullptr);
        tool.MouseUp(At(120, 105), nullptr);
        VoRect area = VoRect::kEmpty;
        tool.GetOverlayRect(nullptr, area);
        tool.DrawOverlay(nullptr, area, true);
        tool.SetSelected(false, false);
    }
    template <class T>
    static std::string Write(T& tool) {
        VoMemoryStream out;
        ui_test::OpenTextStream(out, "", 1.31f);
        tool.WriteTo(out);
        return std::string(reinterpret_cast<const char*>(out.Data()), out.GetLength());
    }
    template <class T>
    static VoSmartPtr<T> Read(const std::string& text) {
        VoMemoryStream in;
        ui_test::OpenTextStream(in, text + " END", 1.31f);
        VoSmartPtr<T> tool(new T());
        tool->ReadFrom(in);
        return tool;
    }
};

TEST_F(CombinedToolsTest, TheCurvePairsGiveEveryCallToTheEmbeddedToolFirst) {
    // Each row: the calls of one gesture on a tool of the pair.
    const std::vector<std::string> expected = {
        "inner:move", "outer:move", "inner:down", "outer:down", "inner:drag", "outer:drag",   "inner:up",
        "outer:up",   "inner:rect", "outer:rect", "inner:draw", "outer:draw", "inner:select", "outer:select"};
    {
        VoSmartPtr<SpyEllipseBezier> tool(new SpyEllipseBezier("BezierTool"));
        tool->ReplaceEmbedded(VoSmartPtr<Spy<VoBezierTool>>(new Spy<VoBezierTool>("inner")));
        Gesture(*tool);
        EXPECT_EQ(gCalls, expected);
    }
    gCalls.clear();
    {
        VoSmartPtr<SpyVectorBezier> tool(new SpyVectorBezier("BezierTool"));
        tool->ReplaceEmbedded(VoSmartPtr<Spy<VoBezierTool>>(new Spy<VoBezierTool>("inner")));
        Gesture(*tool);
        EXPECT_EQ(gCalls, expected);
    }
}

TEST_F(CombinedToolsTest, ThePlacementToolGoesFirstAndMovesAndReleasesFollowTheVectorBody) {
    VoSmartPtr<VoSegmentPlacements> vectors(new VoSegmentPlacements());
    vectors->push_back(
        VoSegmentPlace(VoDSegment(VoDPoint2d(0, 100), VoDPoint2d(200, 100)), nullptr, FourCC("segm")));
    VoSmartPtr<SpyPlacementVector> tool(new SpyPlacementVector("VectorTool"));
    VoSmartPtr<Spy<VoVectorTool>> inner(new Spy<VoVectorTool>("inner"));
    tool->ReplaceEmbedded(inner);
    inner->SetList(vectors.Get());

    // (100, 105) lies on the body (5 across, between the ends); (100, 150) and (230, 100) do not.
    EXPECT_TRUE(tool->OverVectorBody(At(100, 105), nullptr));
    EXPECT_FALSE(tool->OverVectorBody(At(100, 150), nullptr));
    EXPECT_FALSE(tool->OverVectorBody(At(230, 100), nullptr));
    // The spy vector tool records only, so the gesture leaves the vector where it is.
    inner->forward = false;

    Gesture(*tool);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"inner:move", "outer:down", "inner:down", "outer:drag",
                                                "inner:drag", "inner:up", "inner:rect", "outer:rect",
                                                "outer:draw", "inner:draw", "inner:select", "outer:select"}));
    // Beside the body: the move and the release go to the placement tool alone; press and drag to both.
    // (Deselection dropped the vector tool's list.)
    inner->SetList(vectors.Get());
    gCalls.clear();
    tool->MouseMove(At(100, 105), nullptr);
    tool->MouseMove(At(100, 150), nullptr);
    tool->MouseDown(At(100, 150), nullptr);
    tool->MouseDrag(At(110, 150), nullptr);
    tool->MouseUp(At(110, 150), nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"inner:move", "outer:move", "outer:down", "inner:down",
                                                "outer:drag", "inner:drag", "outer:up"}));
}

TEST_F(CombinedToolsTest, ActionsReachTheOuterToolOnlyWhenTheEmbeddedOneDeclines) {
    VoSmartPtr<SpyEllipseBezier> tool(new SpyEllipseBezier("BezierTool"));
    VoSmartPtr<Spy<VoBezierTool>> inner(new Spy<VoBezierTool>("inner"));
    tool->ReplaceEmbedded(inner);
    inner->accepts = true;
    EXPECT_TRUE(tool->ApplyActionData(kCombinedPair.type, kCombinedPair.id, nullptr));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"inner:apply"}));
    gCalls.clear();
    inner->accepts = false;
    tool->ApplyActionData(kCombinedPair.type, kCombinedPair.id, nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"inner:apply", "outer:apply"}));
}

TEST_F(CombinedToolsTest, TheOverlayRectIsBothToolsAreasAndFalseOnlyWhenBothAnswerFalse) {
    VoSmartPtr<SpyVectorBezier> tool(new SpyVectorBezier("BezierTool"));
    VoSmartPtr<Spy<VoBezierTool>> inner(new Spy<VoBezierTool>("inner"));
    tool->ReplaceEmbedded(inner);
    VoRect area = VoRect::kEmpty;
    EXPECT_FALSE(tool->GetOverlayRect(nullptr, area));
    inner->rect = VoRect(10, 20, 30, 40);
    EXPECT_TRUE(tool->GetOverlayRect(nullptr, area));
    EXPECT_EQ(area, VoRect(10, 20, 30, 40));
}

TEST_F(CombinedToolsTest, TheCursorIsTheOutersOnlyWhileItPicksOneOfItsOwn) {
    VoSmartPtr<VoVectorBezierTool> tool(new VoVectorBezierTool());
    VoSmartPtr<Spy<VoBezierTool>> inner(new Spy<VoBezierTool>("inner"));
    tool->ReplaceEmbedded(inner);
    tool->AdjustCursor(At(5, 5), nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"inner:cursor"}));
    // An end of a vector picks cursor 8 of the vector tool's list: the embedded tool is not asked.
    gCalls.clear();
    tool->SetCursorForPart(VoVectorTool::kStartPart, -1);
    ASSERT_EQ(tool->GetCursorIndex(), 8);
    tool->AdjustCursor(At(5, 5), nullptr);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(CombinedToolsTest, TheNestedBlockIsAlwaysWrittenAndReadsBackEqual) {
    // At its defaults the embedded tool is still written, as an empty block under its key.
    VoEllipseBezierTool fresh;
    EXPECT_NE(Write(fresh).find("BezierTool"), std::string::npos) << Write(fresh);

    VoEllipseBezierTool tool;
    tool.SetMode(VoEllipseToolMode::kDelete);
    tool.GetEmbedded().SetMode(VoBezierMode::SelectCurve);
    tool.GetEmbedded().SetCurvePair(curve_msg::kList.type, curve_msg::kList.id);
    tool.GetEmbedded().SetUpdatePair(curve_msg::kChanged.type, curve_msg::kChanged.id);
    const std::string text = Write(tool);
    VoSmartPtr<VoEllipseBezierTool> back = Read<VoEllipseBezierTool>(text);
    EXPECT_EQ(back->GetMode(), VoEllipseToolMode::kDelete);
    EXPECT_EQ(back->GetEmbedded().GetMode(), VoBezierMode::SelectCurve);
    EXPECT_EQ(back->GetEmbedded().GetCurveAction(), FourCC("DEKL"));
    EXPECT_EQ(back->GetEmbedded().GetCurveID(), 100);
    EXPECT_EQ(back->GetEmbedded().GetUpdateID(), 130);
    EXPECT_EQ(Write(*back), text);

    // The placement tool's vector block, written by hand; a file without the block leaves the defaults.
    VoSmartPtr<VoDeletePlacementVecTool> placed =
        Read<VoDeletePlacementVecTool>("{ VectorTool { Mode(D) } }");
    EXPECT_TRUE(placed->GetEmbedded().IsDeleteMode());
    VoSmartPtr<VoVectorBezierTool> plain = Read<VoVectorBezierTool>("{ Mode(D) }");
    EXPECT_TRUE(plain->IsDeleteMode());
    EXPECT_EQ(plain->GetEmbedded().GetMode(), VoBezierMode::Create);

    // A clone copies both tools' fields.
    VoSmartPtr<VoView> copy(tool.Clone());
    auto* clone = dynamic_cast<VoEllipseBezierTool*>(copy.Get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetMode(), VoEllipseToolMode::kDelete);
    EXPECT_EQ(clone->GetEmbedded().GetMode(), VoBezierMode::SelectCurve);
    EXPECT_NE(&clone->GetEmbedded(), &tool.GetEmbedded());
    EXPECT_EQ(clone->GetEmbedded().GetCurveID(), 100);
}

// Damaged interface files: a block cut off, a key without its block, a block of garbage. Each reads
// without a crash and leaves the embedded tool's other settings at their defaults.
TEST_F(CombinedToolsTest, DamagedNestedBlocksReadSafely) {
    for (const char* text : {"{ BezierTool { Mode(S) CurveID(", "{ BezierTool }", "{ BezierTool",
                             "{ BezierTool { } } } }", "{ BezierTool { ((( ))) Mode( } Mode(D) }"}) {
        SCOPED_TRACE(text);
        VoSmartPtr<VoVectorBezierTool> tool = Read<VoVectorBezierTool>(text);
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->GetEmbedded().GetCurveAction(), 0u);
        EXPECT_EQ(tool->GetEmbedded().GetUpdateID(), 0);
    }
}

TEST_F(CombinedToolsTest, EachCombinedToolIsMadeByItsName) {
    for (const char* name : {"VoEllipseBezierTool", "VoVectorBezierTool", "VoDeletePlacementVecTool"}) {
        VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create(name));
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(std::string(made->ClassName()), name);
    }
}

}  // namespace
