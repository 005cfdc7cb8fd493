// The sub-placement tool, which edits the transform a placement's settings keep inside it, and the
// rotate-resize tool with its two handle switches, tighter search and press on the hovered handle.
#include <gtest/gtest.h>

#include "render/placements/VoPlacementActionData.h"
#include "render/placements/VoSubplacement.h"
#include "tests/tools/PlacementToolTestSupport.h"
#include "tools/placement/VoPlacementToolRotateResize.h"
#include "tools/placement/VoSubPlacementTool.h"

using namespace placement_test;

namespace {

// Where the tool's text ("SelectAction(PLsl) SelectPlacementID(226)") says a placement is selected.
constexpr VoFilePair kPlacementSelected(FourCC("PLsl"), 226);

// Settings with a transform of their own inside the placement.
class SubData : public VoAuxiliaryData, public VoSubplacement {
public:
    VO_CLASS_NAME("VoTestSubData")
    SubData() = default;
    // The copy takes the transform by value, so a clone and its source can be edited
    // independently. Only the VoAuxiliaryData base is copied from the other object; the
    // VoSubplacement base starts at its default.
    SubData(const SubData& other) : VoAuxiliaryData(other), VoSubplacement(), sub(other.sub) {}
    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override {
        out = VoSmartPtr<VoAuxiliaryData>(new SubData(*this));
    }
    // Data of another class fails the cast and leaves the transform as it was.
    void CopyFrom(const VoAuxiliaryData& other) override {
        if (auto* s = dynamic_cast<const SubData*>(&other)) sub = s->sub;
    }
    // Returns a reference to the member itself, so what a tool writes through it lands directly in
    // the placement's settings.
    VoSimpleTransform& GetSubTransform() override { return sub; }
    VoSimpleTransform sub;
};

// Puts a 200 x 200 placement at (cx, cy). The inner centre is in the same coordinates as the outer
// one, not an offset from it: the drag test grabs a sub-placement built with (230, 180) at exactly
// that point.
VoPlacement WithSub(double cx, double cy, double subX, double subY, double subSide) {
    VoPlacement p = PlacementAt(cx, cy, 200, 200);
    auto* data = new SubData();
    data->sub.Center = VoDPoint2d(subX, subY);
    data->sub.Scale = VoDPoint2d(subSide, subSide);
    data->sub.Update();
    p.auxData = VoSmartPtr<VoAuxiliaryData>(data);
    return p;
}

// Only for placements made by WithSub: the cast result is dereferenced unchecked, and a plain
// PlacementAt carries no SubData.
VoSimpleTransform& SubOf(VoPlacement& p) {
    return dynamic_cast<SubData*>(p.auxData.Get())->sub;
}

class SubPlacementToolsTest : public PlacementFixture {
protected:
    // The tool comes from a stream so that it has its transform and selection pairs; the spies
    // below listen on these.
    template <class T>
    VoSmartPtr<T> Tool() {
        VoSmartPtr<T> tool = ReadTool<T>(
            "{ TransformAction(PLay) TransformID(214) SelectAction(PLsl) SelectPlacementID(226) } END");
        tool->SetMode('M');
        tool->SetSelected(true, false);
        return tool;
    }
    // The move before the press lets the tool see the pointer hovering at the start point, on
    // which a press on a hovered handle depends. The drag then reaches its end in a single step.
    template <class T>
    void Drag(T& tool, CP_Point from, CP_Point to) {
        tool.MouseMove(from, nullptr);
        tool.MouseDown(from, nullptr);
        tool.MouseDrag(to, nullptr);
        tool.MouseUp(to, nullptr);
    }
};

TEST_F(SubPlacementToolsTest, ACentreDragMovesOnlyTheSubPlacementAndTheReleaseSendsThePlacementBefore) {
    layer->list.push_back(WithSub(200, 200, 230, 180, 100));
    layer->list.push_back(WithSub(600, 600, 600, 600, 100));
    layer->list.SelectOnly(0);
    VoSmartPtr<VoSubPlacementTool> tool = Tool<VoSubPlacementTool>();
    ActionSpy spy;
    spy.Watch(FakeLayer::kType, FakeLayer::kTransformID);
    // Pressed on the inner centre and moved by (20, -10): 230 + 20 = 250 and 180 - 10 = 170. The
    // outer transform has to stay at (200, 200).
    Drag(*tool, At(230, 180), At(250, 170));
    EXPECT_EQ(SubOf(layer->list[0]).Center, VoDPoint2d(250, 170));
    EXPECT_EQ(layer->list[0].transform.Center, VoDPoint2d(200, 200));
    EXPECT_EQ(layer->list[0].transform.Scale, VoDPoint2d(200, 200));
    // One notice for the whole gesture, carrying the placement as it was before the drag.
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* edit = dynamic_cast<VoPlacementActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetValue(), 0);
    EXPECT_EQ(edit->GetPlacement().transform.Center, VoDPoint2d(200, 200));
    auto* before = dynamic_cast<SubData*>(edit->GetPlacement().auxData.Get());
    ASSERT_NE(before, nullptr);
    EXPECT_NE(before, layer->list[0].auxData.Get()) << "a clone, not the layer's own";
    EXPECT_EQ(before->sub.Center, VoDPoint2d(230, 180));
}

TEST_F(SubPlacementToolsTest, TheSelectedSubPlacementIsPreferredEvenWithControlHeld) {
    layer->list.push_back(WithSub(200, 200, 200, 200, 60));
    layer->list.push_back(WithSub(220, 200, 220, 200, 60));
    layer->list.push_back(PlacementAt(600, 600));
    layer->list.SelectOnly(0);
    VoSmartPtr<VoSubPlacementTool> tool = Tool<VoSubPlacementTool>();
    int32_t index = -1;
    Control(true);
    // (210, 210) lies in both inner squares: the first spans 170 to 230 in x, the second 190 to
    // 250, and both 170 to 230 in y. So only the selection decides for index 0.
    VoSimpleTransform* found = tool->FindPlacementAt(nullptr, At(210, 210), index, false);
    Control(false);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(found, &SubOf(layer->list[0]));
    // With a selected placement that has no inner transform there is nothing to prefer, and of the
    // two overlapping candidates the later one is found.
    layer->list.SelectOnly(2);
    index = -1;
    EXPECT_EQ(tool->FindPlacementAt(nullptr, At(210, 210), index, true), &SubOf(layer->list[1]));
    EXPECT_EQ(index, 1) << "a placement without a sub-placement is skipped";
    index = -1;
    // The point is the very centre of the plain placement, yet nothing is returned and the index
    // keeps its -1.
    EXPECT_EQ(tool->FindPlacementAt(nullptr, At(600, 600), index, true), nullptr);
    EXPECT_EQ(index, -1);
}

TEST_F(SubPlacementToolsTest, HandleSwitchesOfTheRotateResizeTool) {
    struct Case {
        bool resize, rotate;
        int x, y;
        uint8_t code;
    };
    // Centre (200, 200), 100 x 100.
    const Case cases[] = {
        {true, true, 264, 264, 14},  {true, false, 264, 264, 4},  {false, true, 257, 257, 0},
        {false, true, 264, 264, 14}, {false, true, 250, 200, 0},  {false, true, 200, 200, 9},
        {false, true, 185, 215, 25}, {false, false, 264, 264, 4}, {true, true, 250, 200, 6},
    };
    VoSmartPtr<VoPlacementToolRotateResize> tool = Tool<VoPlacementToolRotateResize>();
    VoPlacement p = PlacementAt(200, 200);
    for (const Case& c : cases) {
        // Both switches are set for each case because the tool is shared between them.
        tool->SetResize(c.resize);
        tool->SetRotate(c.rotate);
        EXPECT_EQ(tool->HitTestResizeRotate(nullptr, p.transform, VoPoint(c.x, c.y), 15.0), c.code)
            << c.resize << c.rotate << " at " << c.x << "," << c.y;
    }
}

TEST_F(SubPlacementToolsTest, WithoutRotationTheOuterCornerZoneScalesAndWithoutResizeEdgesDoNothing) {
    layer->list.push_back(PlacementAt(200, 200));
    VoSmartPtr<VoPlacementToolRotateResize> tool = Tool<VoPlacementToolRotateResize>();
    tool->SetRotate(false);
    Drag(*tool, At(264, 264), At(274, 274));
    // The corner goes to the pointer: (274, 274) from the opposite corner (150, 150).
    EXPECT_EQ(layer->list[0].transform.Rotation, 0.0);
    // The press offset is not kept: the side is 274 - 150 = 124, where adding the pointer's travel
    // of 10 would give 110. The centre is midway, (150 + 274) / 2 = 212.
    EXPECT_EQ(layer->list[0].transform.Scale, VoDPoint2d(124, 124));
    EXPECT_EQ(layer->list[0].transform.Center, VoDPoint2d(212, 212));
    tool->SetRotate(true);
    tool->SetResize(false);
    // A fresh placement, since the first drag left this one at 124 x 124 around (212, 212).
    layer->list[0] = PlacementAt(200, 200);
    Drag(*tool, At(250, 200), At(270, 200));
    EXPECT_EQ(layer->list[0].transform.Scale, VoDPoint2d(100, 100));
    EXPECT_EQ(layer->list[0].transform.Center, VoDPoint2d(200, 200));
    // Moving by the centre still works with resizing off.
    Drag(*tool, At(200, 200), At(210, 190));
    EXPECT_EQ(layer->list[0].transform.Center, VoDPoint2d(210, 190));
}

TEST_F(SubPlacementToolsTest, APressOnTheHoveredHandleKeepsTheSelectionEvenUnderASmallerPlacement) {
    layer->list.push_back(PlacementAt(200, 200));
    layer->list.push_back(PlacementAt(250, 250, 20, 20));
    layer->list.SelectOnly(0);
    VoSmartPtr<VoPlacementToolRotateResize> tool = Tool<VoPlacementToolRotateResize>();
    ActionSpy spy;
    spy.Watch(kPlacementSelected);
    // (250, 250) is both the bottom right corner of the selected placement and the centre of the
    // 20 x 20 one. The corner wins, so the sides become 260 - 150 = 110 and 270 - 150 = 120.
    Drag(*tool, At(250, 250), At(260, 270));
    EXPECT_EQ(layer->list.SelectedIndex(), 0);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(layer->list[0].transform.Scale, VoDPoint2d(110, 120));
    EXPECT_EQ(layer->list[1].transform.Center, VoDPoint2d(250, 250));
}

TEST_F(SubPlacementToolsTest, TheRotateResizeSearchReachesThreePixelsNotTen) {
    layer->list.push_back(PlacementAt(200, 200));
    layer->list.push_back(PlacementAt(600, 200));
    // Selecting the far placement keeps the preference for the selected one from deciding the
    // search.
    layer->list.SelectOnly(1);
    VoSmartPtr<VoPlacementToolRotateResize> tool = Tool<VoPlacementToolRotateResize>();
    int32_t index = -1;
    // The left edge is at x = 150, so 140 is 10 pixels out and 147 is 3.
    EXPECT_EQ(tool->FindPlacementAt(nullptr, At(140, 200), index, true), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(tool->FindPlacementAt(nullptr, At(147, 200), index, true), &layer->list[0].transform);
    EXPECT_EQ(index, 0);
    // The plain placement tool's tolerance finds it 10 px out.
    VoSmartPtr<VoPlacementTool> plain = Tool<VoPlacementTool>();
    index = -1;
    EXPECT_NE(plain->FindPlacementAt(nullptr, At(140, 200), index, true), nullptr);
}

}  // namespace
