// The double-ellipse tool with a stub effect lending its list: creating with and without a selected
// item, moving the pair, the inner centre kept inside the outline, resizing with and without Shift, the
// radius guard, turning, scaling by the outline, deleting, cursors, and the one notice per release.
#include <gtest/gtest.h>

#include <cmath>

#include "PlacementToolTestSupport.h"
#include "ToolAnswer.h"
#include "render/placements/VoEllipseCenter.h"
#include "tools/doubleellipse/VoEllipseCenterTool.h"

using namespace placement_test;
using ui_test::Id;

namespace {

// The pairs the tool's file gives: where it asks for the centre list and tells of a change, and its
// selection and is-active notices.
constexpr VoMessage kCentreList{FourCC("ELLC"), 5};
constexpr VoMessage kEllipseSelected{FourCC("ELLS"), 6};
constexpr VoMessage kActiveNotice{FourCC("ELLA"), 7};

using Tool = VoEllipseCenterTool;

class EllipseCenterToolTest : public PlacementFixture {
protected:
    void SetUp() override {
        PlacementFixture::SetUp();
        VoActionHandler::Get().AddRecipient(
            VoSmartPtr<VoAction>(new ToolAnswer(
                [this] { return VoSmartPtr<VoActionData>(new VoEllipsesCenterActionData(&list)); })),
            this, kCentreList);
        spy.Watch(kCentreList);
        spy.Watch(kEllipseSelected);
        spy.Watch(kActiveNotice);
    }
    void TearDown() override {
        VoActionHandler::Get().RemoveRecipient(this, kCentreList);
        PlacementFixture::TearDown();
    }
    VoSmartPtr<Tool> Make(char mode) {
        VoSmartPtr<Tool> tool = ReadTool<Tool>(std::string("{ TransformAction('ELLC') TransformID(5) "
                                                           "SelectAction('ELLS') SelectEllipseID(6) "
                                                           "IsActiveType('ELLA') IsActiveID(7) Mode(") +
                                               mode + ") } END");
        tool->SetSelected(true, false);
        canvas.callBack = tool.Get();
        spy.seen.clear();
        return tool;
    }
    // An item as the tool makes it, centred on c.
    void Add(VoDPoint2d c, VoDPoint2d radii = {50, 50}) {
        VoEllipseCenter e;
        e.Center.Set(c);
        e.Radii.Set(radii);
        e.InnerCenter.Set(c);
        e.InnerRadii.Set(VoDPoint2d(radii.x * 0.8, radii.y * 0.8));
        e.Inner.Set(0.5);
        e.UpdateGeometry();
        list.Insert(e);
        list.selected = static_cast<int32_t>(list.size()) - 1;
    }
    void Drag(Tool& tool, std::initializer_list<CP_Point> points) {
        const CP_Point* p = points.begin();
        tool.MouseMove(*p, nullptr);
        tool.MouseDown(*p, nullptr);
        for (++p; p != points.end(); ++p) {
            tool.MouseDrag(*p, nullptr);
            EXPECT_EQ(Notices(), 0u) << "nothing while dragging";
        }
        tool.MouseUp(*(points.end() - 1), nullptr);
    }
    size_t Notices() const { return SentTo(spy, kCentreList.type, kCentreList.id).size(); }

    VoEllipseCenterList list;
    ActionSpy spy;
};

TEST_F(EllipseCenterToolTest, ANewItemWithoutASelectionHasTheDefaultSizesAndBothCentresAtThePress) {
    VoSmartPtr<Tool> tool = Make('A');
    ASSERT_EQ(tool->GetList(), &list);
    tool->MouseDown(At(120, 80), nullptr);
    ASSERT_EQ(list.size(), 1u);
    const VoEllipseCenter& e = list[0];
    EXPECT_EQ(e.Radii.Get(), VoDPoint2d(50, 50));
    EXPECT_EQ(e.InnerRadii.Get(), VoDPoint2d(40, 40));
    EXPECT_EQ(e.Inner.Get(), 0.5);
    EXPECT_EQ(e.Center.Get(), VoDPoint2d(120, 80));
    EXPECT_EQ(e.InnerCenter.Get(), VoDPoint2d(120, 80));
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(tool->GetActiveCode(), Tool::kCentre);
    tool->MouseDrag(At(130, 90), nullptr);
    EXPECT_EQ(list[0].Center.Get(), VoDPoint2d(130, 90));
    EXPECT_EQ(list[0].InnerCenter.Get(), VoDPoint2d(130, 90));
    EXPECT_EQ(Notices(), 0u);
    tool->MouseUp(At(130, 90), nullptr);
    EXPECT_EQ(Notices(), 1u);
    // With one selected, the new item copies it, its inner centre keeping its offset from the centre.
    list[0].InnerCenter.Set(VoDPoint2d(140, 95));
    tool->MouseDown(At(300, 200), nullptr);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].Center.Get(), VoDPoint2d(300, 200));
    EXPECT_EQ(list[1].InnerCenter.Get(), VoDPoint2d(310, 205));
    EXPECT_EQ(list.selected, 1);
}

TEST_F(EllipseCenterToolTest, TheInnerCentreMovesOnlyInsideTheOuterOutline) {
    Add({200, 200});
    VoSmartPtr<Tool> tool = Make('M');
    // Shift held keeps the centre free, so the same point grabs the inner centre.
    host->Key(os::VK_SHIFT, true);
    tool->MouseMove(At(200, 200), nullptr);
    tool->MouseDown(At(200, 200), nullptr);
    host->Key(os::VK_SHIFT, false);
    ASSERT_EQ(tool->GetActiveCode(), Tool::kInnerCentre);
    tool->MouseDrag(At(230, 210), nullptr);
    EXPECT_EQ(list[0].InnerCenter.Get(), VoDPoint2d(230, 210));
    tool->MouseDrag(At(250, 200), nullptr);  // on the outline: normalized distance 1
    EXPECT_EQ(list[0].InnerCenter.Get(), VoDPoint2d(230, 210));
    tool->MouseDrag(At(300, 200), nullptr);  // beyond it
    EXPECT_EQ(list[0].InnerCenter.Get(), VoDPoint2d(230, 210));
    EXPECT_EQ(list[0].Center.Get(), VoDPoint2d(200, 200));
    tool->MouseUp(At(300, 200), nullptr);
    EXPECT_EQ(Notices(), 1u);
}

TEST_F(EllipseCenterToolTest, AxisEndsResizeAndShiftKeepsTheRadiiEqual) {
    struct Case {
        CP_Point grab, to;
        bool shift;
        VoDPoint2d radii;
    } cases[] = {
        {At(250, 200), At(270, 200), false, {70, 50}},  // code 2, local (1, 0)
        {At(250, 200), At(270, 200), true, {70, 70}},
        {At(200, 150), At(200, 120), false, {50, -80}},   // code 3, local (0, -1): the projection
        {At(200, 250), At(200, 290), false, {50, -90}},   // code 4: minus the projection
        {At(150, 200), At(120, 200), false, {-80, 50}},   // code 1 outward: negative
        {At(250, 200), At(200, 200), false, {1e-4, 50}},  // onto the centre: the guard, not 0
    };
    for (const Case& c : cases) {
        list.clear();
        Add({200, 200});
        VoSmartPtr<Tool> tool = Make('M');
        tool->MouseMove(c.grab, nullptr);
        tool->MouseDown(c.grab, nullptr);
        if (c.shift) host->Key(os::VK_SHIFT, true);
        tool->MouseDrag(c.to, nullptr);
        if (c.shift) host->Key(os::VK_SHIFT, false);
        tool->MouseUp(c.to, nullptr);
        EXPECT_NEAR(list[0].Radii.Get().x, c.radii.x, 1e-9) << c.grab.h << "," << c.grab.v;
        EXPECT_NEAR(list[0].Radii.Get().y, c.radii.y, 1e-9) << c.grab.h << "," << c.grab.v;
    }
}

TEST_F(EllipseCenterToolTest, TheBarsTurnBothEllipsesAboutTheCentre) {
    Add({200, 200}, {100, 60});
    list[0].InnerCenter.Set(VoDPoint2d(220, 200));
    list[0].InnerRadii.Set(VoDPoint2d(20, 12));
    VoSmartPtr<Tool> tool = Make('M');
    // On the bar along the outer +x axis (code 12) at (260, 200), turned a quarter to (200, 260).
    tool->MouseMove(At(260, 200), nullptr);
    tool->MouseDown(At(260, 200), nullptr);
    ASSERT_EQ(tool->GetActiveCode(), 12);
    tool->MouseDrag(At(200, 260), nullptr);
    tool->MouseUp(At(200, 260), nullptr);
    // atan2(0, 60) - atan2(60, 0) = -pi/2: the rotations grow by a quarter turn.
    EXPECT_NEAR(list[0].Rotation.Get(), M_PI / 2, 1e-9);
    EXPECT_NEAR(list[0].InnerRotation.Get(), M_PI / 2, 1e-9);
    EXPECT_NEAR(list[0].InnerCenter.Get().x, 200, 1e-9);
    EXPECT_NEAR(list[0].InnerCenter.Get().y, 220, 1e-9);
    EXPECT_EQ(Notices(), 1u);
}

TEST_F(EllipseCenterToolTest, TheOutlineScalesTheOuterRadiiToThePointer) {
    Add({200, 200}, {100, 60});
    list[0].InnerRadii.Set(VoDPoint2d(20, 12));
    VoSmartPtr<Tool> tool = Make('M');
    // (260, 248) lies on the outline at local (0.6, 0.8); (275, 260) is at (0.75, 1.0), 1.25 times out.
    tool->MouseMove(At(260, 248), nullptr);
    tool->MouseDown(At(260, 248), nullptr);
    ASSERT_EQ(tool->GetActiveCode(), Tool::kOutline);
    tool->MouseDrag(At(275, 260), nullptr);
    tool->MouseUp(At(275, 260), nullptr);
    EXPECT_NEAR(list[0].Radii.Get().x, 125, 1e-9);
    EXPECT_NEAR(list[0].Radii.Get().y, 75, 1e-9);
    EXPECT_EQ(list[0].InnerRadii.Get(), VoDPoint2d(20, 12));
}

TEST_F(EllipseCenterToolTest, WithOneItemADeleteReleaseAnywhereDeletesIt) {
    Add({200, 200});
    VoSmartPtr<Tool> tool = Make('D');
    tool->MouseDown(At(10, 10), nullptr);
    tool->MouseUp(At(10, 10), nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.selected, -1);
    EXPECT_EQ(Notices(), 1u);
    // With two, only the one under the pointer goes and the selection is kept in range.
    Add({100, 100});
    Add({300, 300});
    tool->MouseDown(At(300, 310), nullptr);
    tool->MouseUp(At(300, 310), nullptr);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Center.Get(), VoDPoint2d(100, 100));
    EXPECT_EQ(list.selected, 0);
    // The one left goes from anywhere again.
    tool->MouseDown(At(500, 500), nullptr);
    tool->MouseUp(At(500, 500), nullptr);
    EXPECT_TRUE(list.empty());
}

TEST_F(EllipseCenterToolTest, CursorsFollowTheHandleAndTheRotation) {
    Add({200, 200});
    VoSmartPtr<Tool> tool = Make('M');
    struct Case {
        CP_Point at;
        uint16_t cursor;
    } cases[] = {
        {At(200, 200), 12},  // centre
        {At(250, 200), 8},   // x end, octant 0
        {At(200, 150), 9},   // y end
        {At(225, 200), 0},   // the inner +x bar (code 20): the inner octant 0 + 0; its end at 240 is 15 away
        {At(200, 300), Tool::kOwnCursor},
    };
    for (const Case& c : cases) {
        tool->MouseMove(At(0, 0), nullptr);  // a fresh code each time
        tool->MouseMove(c.at, nullptr);
        EXPECT_EQ(tool->GetCursorIndex(), c.cursor) << c.at.h << "," << c.at.v;
    }
    tool->SetSelected(false, false);
    EXPECT_EQ(tool->GetList(), nullptr);
    ASSERT_FALSE(spy.Ids(kActiveNotice.type).empty());
}

}  // namespace
