// The ellipse tool against a fake layer that hands out its list: creating, the handle test, the drags
// of every handle, deleting, the cursors, the outline it sends and its streams. Without a document view
// view and document pixels are the same.
#include <gtest/gtest.h>

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "effects/messages/EffectMessages.h"
#include "os/WindowMessages.h"
#include "render/placements/VoEllipsesActionData.h"
#include "support/ActionSpy.h"
#include "tools/VoToolCanvas.h"
#include "tools/ellipse/VoEllipseTool.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"
#include "ui/UiTestHost.h"

using ui_test::Id;

namespace {

// The pair a tool is told to select on, and the transform pair of a tool without a layer.
constexpr VoMessage kSelectPair{FourCC("SELE"), 3};
constexpr VoMessage kNoLayerTransform{FourCC("NONE"), 5};
// The delete id deletes on any type; the id beside it does nothing.
constexpr VoMessage kDeleteOnAnyType{FourCC("XXXX"), VoEllipseTool::kDeleteSelectedID};
constexpr VoMessage kNextToDelete{FourCC("XXXX"), VoEllipseTool::kDeleteSelectedID - 1};

// A quarter turn written out, as DragsOfEachHandle compares the band's rotation with it to 1e-9
// and the cursor test builds its turned ellipses from it.
constexpr double kHalfPi = 1.5707963267948966;

// The layer's side: answers the list request and records what the tool sends.
class FakeEllipseLayer {
public:
    void Register() {
        // The layer's own address is the key of the registration, and the destructor passes the
        // same key to take it out again.
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new Answer(this)), this,
                                            ellipse_msg::kFocus);
    }
    // The answer holds a bare pointer to this layer, so the registration has to end before the
    // list and the counter do.
    ~FakeEllipseLayer() { VoActionHandler::Get().RemoveRecipient(this, ellipse_msg::kFocus); }
    // The tool edits this very list in place, since GetList() returns its address. A test can
    // therefore read a drag's result here before any message is sent.
    VoEllipseList list;
    // Goes up by one for each message on the focus pair. Drag steps send none and a release sends
    // one, so a test expects 1 per gesture and sets it back to 0 if it loops.
    int transforms = 0;

private:
    // Plays both parts of the pair: a request for data lends out the list, and a sent message is
    // merely counted, with its payload ignored.
    struct Answer : VoAction {
        VO_CLASS_NAME("FakeEllipseLayerAnswer")
        explicit Answer(FakeEllipseLayer* layer) : layer_(layer) {}
        void Execute(void*, VoID, int32_t, VoActionData*) override { ++layer_->transforms; }
        // Every request gets a new payload around the same list pointer, so tools made one after
        // another in a test work on the same ellipses.
        VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
            return VoSmartPtr<VoActionData>(new VoEllipsesActionData(&layer_->list));
        }
        FakeEllipseLayer* layer_;
    };
};

// The inner value is a fraction of the radii, not a length: 0.5 with radii (100, 80) puts the
// inner handles 50 and 40 from the centre. UpdateGeometry comes last so that it sees all four
// values.
VoEllipse2d Ellipse(double cx, double cy, double rx, double ry, double rotation = 0, double inner = 0.5) {
    VoEllipse2d e;
    e.Center.Set({cx, cy});
    e.Radii.Set({rx, ry});
    e.Rotation.Set(rotation);
    e.Inner.Set(inner);
    e.UpdateGeometry();
    return e;
}

// Coordinates are narrowed to 16 bits, so they have to stay within -32768 to 32767.
CP_Point EllipseAt(int x, int y) {
    return CP_Point(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

class EllipseToolTest : public ui_test::HostFixture {
protected:
    // The layer goes in after the host fixture is up and before a test makes its tool, so that the
    // tool finds a list to work on when it is activated.
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        layer.Register();
    }
    // The pair has to be set before SetSelected(true), because an active tool gets its list
    // through that pair. A select pair given by the caller afterwards hears nothing of this first
    // activation.
    VoSmartPtr<VoEllipseTool> Tool(VoEllipseToolMode mode) {
        VoSmartPtr<VoEllipseTool> tool(new VoEllipseTool());
        tool->SetTransformPair(ellipse_msg::kFocus.type, ellipse_msg::kFocus.id);
        tool->SetMode(mode);
        tool->SetSelected(true, false);
        return tool;
    }
    // The key stays down in the host until it is released, so a test that presses it must also let
    // it go or the next drag is constrained too.
    void Shift(bool down) { host->Key(os::VK_SHIFT, down); }
    // There is no MouseMove before the press, so the press itself has to find the handle. The
    // release is at the point of the single drag step and adds no further movement.
    void Drag(VoEllipseTool& tool, VoPoint from, VoPoint to) {
        tool.MouseDown(EllipseAt(from.x, from.y), nullptr);
        tool.MouseDrag(EllipseAt(to.x, to.y), nullptr);
        tool.MouseUp(EllipseAt(to.x, to.y), nullptr);
    }
    FakeEllipseLayer layer;
};

TEST_F(EllipseToolTest, AddModeCreatesTheDefaultThenCopiesTheSelected) {
    ActionSpy spy;
    spy.Watch(kSelectPair);
    auto tool = Tool(VoEllipseToolMode::kAdd);
    // Set after Tool() has activated the tool, so the spy does not record that activation. This is
    // why the indexes collected below are just 0 and 1.
    tool->SetSelectPair(kSelectPair.type, kSelectPair.id);
    ASSERT_EQ(tool->GetList(), &layer.list);

    tool->MouseDown(EllipseAt(120, 80), nullptr);
    ASSERT_EQ(layer.list.size(), 1u);
    // This reference points into the list and is used only up to the second click, as adding an
    // element may move the others. Later checks index the list anew.
    const VoEllipse2d& first = layer.list[0];
    EXPECT_EQ(first.Center.Get(), VoDPoint2d(120, 80));
    EXPECT_EQ(first.Radii.Get(), VoDPoint2d(50, 50));
    EXPECT_EQ(first.Inner.Get(), 0.5);
    EXPECT_TRUE(first.IsSelected());
    // The press leaves the centre grabbed, which is what lets the same gesture go on to move the
    // new ellipse from (120, 80) to (140, 100).
    EXPECT_EQ(tool->GetActiveHandle(), VoEllipseTool::kCentre);
    // The new ellipse follows the drag that continues the click.
    tool->MouseDrag(EllipseAt(140, 100), nullptr);
    EXPECT_EQ(layer.list[0].Center.Get(), VoDPoint2d(140, 100));
    EXPECT_EQ(layer.transforms, 0) << "nothing is announced while dragging";
    tool->MouseUp(EllipseAt(140, 100), nullptr);
    EXPECT_EQ(layer.transforms, 1);

    // These values differ from the defaults, a rotation of 0 and radii of 50, so the second
    // ellipse shows whether it was copied or made afresh.
    layer.list[0].Rotation.Set(0.25);
    layer.list[0].Radii.Set({30, 20});
    tool->MouseDown(EllipseAt(10, 20), nullptr);
    tool->MouseUp(EllipseAt(10, 20), nullptr);
    ASSERT_EQ(layer.list.size(), 2u);
    EXPECT_EQ(layer.list[1].Center.Get(), VoDPoint2d(10, 20));
    EXPECT_EQ(layer.list[1].Radii.Get(), VoDPoint2d(30, 20));
    EXPECT_EQ(layer.list[1].Rotation.Get(), 0.25);
    // The new ellipse takes the selection over from the one it was copied from, so one at a time
    // is selected.
    EXPECT_FALSE(layer.list[0].IsSelected());
    EXPECT_TRUE(layer.list[1].IsSelected());
    // Each click announces its new ellipse.
    std::vector<int32_t> indexes;
    for (const Sent& s : spy.seen)
        indexes.push_back(static_cast<VoInt32ActionData*>(s.data.Get())->GetValue());
    EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1}));
    // Activation announces the selected index.
    spy.seen.clear();
    // The tool is active already, yet activating it again still sends the index. It is 1, as the
    // second ellipse holds the selection.
    tool->SetSelected(true, false);
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(static_cast<VoInt32ActionData*>(spy.seen[0].data.Get())->GetValue(), 1);
}

// The codes run in the order -x, +x, -y, +y: 1 to 4 are the axis ends, 5 to 8 the inner handles
// and 11 to 14 the bands. The centre is 9, and 15 is the outline in modify mode.
TEST_F(EllipseToolTest, HandleTestTable) {
    // Centre (200, 200), radii (100, 80), inner 0.5: axis ends at +-100 / +-80, inner handles at half.
    struct Case {
        VoPoint p;
        // The two modes differ only off the handles and bands. Modify gives 15 on the outline and
        // 0 inside it, while delete gives 10 for both, so that a click anywhere on the ellipse
        // counts.
        uint8_t modify, remove;
        const char* what;
    };
    const Case cases[] = {
        {{200, 200}, 9, 9, "centre"},
        {{206, 206}, 9, 9, "8.5 from the centre"},
        {{300, 200}, 2, 2, "+x end"},
        {{310, 200}, 2, 2, "10 past the +x end"},
        {{100, 200}, 1, 1, "-x end"},
        {{200, 280}, 4, 4, "+y end"},
        {{200, 120}, 3, 3, "-y end"},
        {{250, 200}, 6, 6, "inner +x"},
        {{150, 200}, 5, 5, "inner -x"},
        {{200, 240}, 8, 8, "inner +y"},
        {{200, 160}, 7, 7, "inner -y"},
        {{275, 220}, 12, 12, "band +x"},
        {{125, 180}, 11, 11, "band -x"},
        {{220, 262}, 14, 14, "band +y"},
        {{180, 138}, 13, 13, "band -y"},
        {{271, 257}, 15, 10, "on the outline"},
        {{275, 245}, 15, 10, "45 off the x axis is no band: the outline, 8 inside it"},
        {{250, 250}, 0, 10, "inside, 0.8 of the way out"},
        {{400, 400}, 0, 0, "far outside"},
    };
    // Distance is measured relative to the radii. (271, 257) is (71, 57) from the centre, which
    // gives (0.71, 0.7125) and a length of about 1.006, on the outline. (250, 250) gives (0.5,
    // 0.625) and 0.8, well inside.
    VoEllipse2d e = Ellipse(200, 200, 100, 80);
    for (VoEllipseToolMode mode : {VoEllipseToolMode::kModify, VoEllipseToolMode::kDelete}) {
        auto tool = Tool(mode);
        for (const Case& c : cases) {
            const uint8_t want = mode == VoEllipseToolMode::kModify ? c.modify : c.remove;
            EXPECT_EQ(tool->HitTestHandle(nullptr, &e, c.p, 15.0), want)
                << c.what << " in mode " << static_cast<char>(mode);
        }
    }
    // The centre wins over a handle that is also near.
    VoEllipse2d small = Ellipse(200, 200, 100, 80, 0, 0.05);
    auto tool = Tool(VoEllipseToolMode::kModify);
    // An inner value of 0.05 puts the inner +x handle at (205, 200), 1 from the point, while the
    // centre is 4 away. The answer is still 9, so the order of the tests decides and not the
    // smaller distance.
    EXPECT_EQ(tool->HitTestHandle(nullptr, &small, {204, 200}, 15.0), 9);
}

TEST_F(EllipseToolTest, DragsOfEachHandle) {
    struct Case {
        VoPoint from, to;
        // Held from before the press until after the release. With it, both radii take the dragged
        // axis's new length: 130 for the +x end at 330, and 50 for the -y end at 150.
        bool shift;
        VoDPoint2d centre, radii;
        // The inner value is the pointer's distance over the radius: (260 - 200) / 100 = 0.6. At
        // 320 it would be 1.2, so it is held at 0.95, kept as a float and hence the long decimal
        // in the table.
        double rotation, inner;
        const char* what;
    };
    // Start: centre (200, 200), radii (100, 80), rotation 0, inner 0.5.
    const Case cases[] = {
        {{300, 200}, {330, 200}, false, {200, 200}, {130, 80}, 0, 0.5, "+x end outwards"},
        {{300, 200}, {330, 200}, true, {200, 200}, {130, 130}, 0, 0.5, "+x end with Shift: a circle"},
        {{100, 200}, {90, 200}, false, {200, 200}, {110, 80}, 0, 0.5, "-x end keeps a positive radius"},
        {{200, 280}, {200, 300}, false, {200, 200}, {100, 100}, 0, 0.5, "+y end keeps a positive radius"},
        {{200, 120}, {200, 150}, true, {200, 200}, {50, 50}, 0, 0.5, "-y end inwards with Shift"},
        {{250, 200}, {260, 200}, false, {200, 200}, {100, 80}, 0, 0.6, "inner handle"},
        {{250, 200},
         {320, 200},
         false,
         {200, 200},
         {100, 80},
         0,
         0.949999988079071,
         "inner beyond the outline"},
        {{200, 200}, {210, 195}, false, {210, 195}, {100, 80}, 0, 0.5, "centre"},
        // (80, 10) to (-10, 80) around the centre: perpendicular, a quarter turn towards +y.
        {{280, 210}, {190, 280}, false, {200, 200}, {100, 80}, kHalfPi, 0.5, "band"},
        // Local (90, 96) over the radii is (0.9, 1.2): 1.5 times out.
        {{271, 257}, {290, 296}, false, {200, 200}, {150, 120}, 0, 0.5, "outline"},
        {{200, 200}, {200, 200}, false, {200, 200}, {100, 80}, 0, 0.5, "a press without a move"},
    };
    for (const Case& c : cases) {
        // Drags change the list in place, so every case starts from a new ellipse and a new tool.
        layer.list.Clear();
        layer.list.push_back(Ellipse(200, 200, 100, 80));
        auto tool = Tool(VoEllipseToolMode::kModify);
        Shift(c.shift);
        Drag(*tool, c.from, c.to);
        Shift(false);
        const VoEllipse2d& e = layer.list[0];
        EXPECT_EQ(e.Center.Get(), c.centre) << c.what;
        // In the outline case the radii come out at exactly 1.5 times the start although the press
        // was 1.006 times out. The scale is thus the pointer's own distance, not its ratio to the
        // press, and the outline jumps to the pointer.
        EXPECT_NEAR(e.Radii.Get().x, c.radii.x, 1e-9) << c.what;
        EXPECT_NEAR(e.Radii.Get().y, c.radii.y, 1e-9) << c.what;
        EXPECT_NEAR(e.Rotation.Get(), c.rotation, 1e-9) << c.what;
        // Tighter than the other limits because the float 0.95 and the double 0.95 differ by about
        // 1.2e-8, which 1e-9 would also catch but a looser limit would hide.
        EXPECT_NEAR(e.Inner.Get(), c.inner, 1e-12) << c.what;
        // This holds for the press without a move as well: the release is announced even if
        // nothing has changed.
        EXPECT_EQ(layer.transforms, 1) << c.what << ": the release alone is announced";
        layer.transforms = 0;
    }
}

TEST_F(EllipseToolTest, APressOnNothingGrabsNothing) {
    layer.list.push_back(Ellipse(100, 100, 20, 20));
    layer.list.push_back(Ellipse(300, 100, 20, 20));
    layer.list.SetSelectedIndex(1);
    auto tool = Tool(VoEllipseToolMode::kModify);
    // Hovering stores a handle code without any button down. The press that follows has to replace
    // it, or the drag would act on this old code.
    tool->MouseMove(EllipseAt(300, 100), nullptr);
    EXPECT_EQ(tool->GetActiveHandle(), VoEllipseTool::kCentre) << "hovering the selected centre";
    // (200, 300) is far from both ellipses. Had the centre code from the hover survived, the
    // second ellipse would now be at (260, 320).
    Drag(*tool, {200, 300}, {260, 320});
    EXPECT_EQ(layer.list[1].Center.Get(), VoDPoint2d(300, 100)) << "the hovered code is not applied";
    // A press on nothing also leaves the selection as it was, rather than clearing it.
    EXPECT_EQ(layer.list.SelectedIndex(), 1);
    // A press on the other one selects it.
    Drag(*tool, {100, 100}, {110, 100});
    EXPECT_EQ(layer.list.SelectedIndex(), 0);
    EXPECT_EQ(layer.list[0].Center.Get(), VoDPoint2d(110, 100));
}

TEST_F(EllipseToolTest, DeleteModeDeletesTheEllipseUnderThePointer) {
    layer.list.push_back(Ellipse(100, 100, 30, 30));
    layer.list.push_back(Ellipse(300, 100, 30, 30));
    layer.list.SetSelectedIndex(1);
    auto tool = Tool(VoEllipseToolMode::kDelete);
    tool->MouseMove(EllipseAt(500, 500), nullptr);
    // With two ellipses in the list the pointer has to be on one of them. The rule for a single
    // one, at the end of this test, does not apply yet.
    EXPECT_EQ(tool->GetHoverIndex(), -1);
    EXPECT_EQ(tool->GetCursorIndex(), VoEllipseTool::kOwnCursor);
    tool->MouseMove(EllipseAt(105, 95), nullptr);
    EXPECT_EQ(tool->GetHoverIndex(), 0);
    EXPECT_EQ(tool->GetCursorIndex(), 20);
    tool->MouseDown(EllipseAt(105, 95), nullptr);
    tool->MouseUp(EllipseAt(105, 95), nullptr);
    ASSERT_EQ(layer.list.size(), 1u);
    EXPECT_EQ(layer.list[0].Center.Get(), VoDPoint2d(300, 100));
    // The selection was index 1 and the list now has index 0 alone, so the selection has to move
    // along with the deletion to stay in range.
    EXPECT_TRUE(layer.list[0].IsSelected());
    EXPECT_EQ(layer.transforms, 1);
    // The last one is hit wherever the click is.
    tool->MouseDown(EllipseAt(0, 0), nullptr);
    // The click is about 316 from the remaining ellipse, whose radius is 30.
    tool->MouseUp(EllipseAt(0, 0), nullptr);
    EXPECT_TRUE(layer.list.empty());
}

TEST_F(EllipseToolTest, DeleteSelectedAndTheDeleteId) {
    ActionSpy spy;
    spy.Watch(ellipse_msg::kFocus);
    layer.list.push_back(Ellipse(100, 100, 30, 30));
    layer.list.push_back(Ellipse(200, 100, 30, 30));
    layer.list.push_back(Ellipse(300, 100, 30, 30));
    layer.list.SetSelectedIndex(0);
    auto tool = Tool(VoEllipseToolMode::kModify);
    // No document view: the ellipse still goes and the layer still hears of it.
    EXPECT_FALSE(tool->ApplyActionData(kDeleteOnAnyType.type, kDeleteOnAnyType.id, nullptr));
    // The call returns false although it removed an ellipse, so the list and the message show the
    // deletion and the return value does not.
    ASSERT_EQ(layer.list.size(), 2u);
    EXPECT_EQ(layer.list[0].Center.Get(), VoDPoint2d(200, 100));
    EXPECT_TRUE(layer.list[1].IsSelected()) << "the last remaining one";
    ASSERT_EQ(spy.seen.size(), 1u);
    // The message carries the index selected after the deletion, 1, and not the index that was
    // deleted, 0.
    EXPECT_EQ(static_cast<VoInt32ActionData*>(spy.seen[0].data.Get())->GetValue(), 1);
    // A tool that is not current deletes nothing, and has let go of the list.
    tool->SetSelected(false, false);
    EXPECT_EQ(tool->GetList(), nullptr);
    tool->ApplyActionData(kDeleteOnAnyType.type, kDeleteOnAnyType.id, nullptr);
    // The size is unchanged because an inactive tool has no list to delete from.
    EXPECT_EQ(layer.list.size(), 2u);
    EXPECT_FALSE(tool->ApplyActionData(kNextToDelete.type, kNextToDelete.id, nullptr));
}

// The ends of an axis share a cursor by its direction on screen: 8 level, 9 upright, 10 for the
// diagonal tested here. Bands tell the two sides apart, with 0 for +x and 4 for -x.
TEST_F(EllipseToolTest, HoverCursorsByHandleAndOrientation) {
    struct Case {
        // The ellipse's own angle in radians, which may exceed a full turn. 6 pi + pi / 2 has to
        // give the same cursor as pi / 2.
        double rotation;
        VoPoint p;
        uint16_t cursor;
        const char* what;
    };
    // Centre (200, 200), radii (100, 80); a quarter turn puts the +x end at (200, 300).
    const Case cases[] = {
        {0, {300, 200}, 8, "+x end"},
        {0, {100, 200}, 8, "-x end: the same axis"},
        {kHalfPi, {200, 300}, 9, "+x end turned a quarter"},
        {6 * 3.141592653589793 + kHalfPi, {200, 300}, 9, "three more turns"},
        {0, {200, 280}, 9, "+y end"},
        {0.7853981633974483, {271, 271}, 10, "+x end an eighth turned"},
        {0, {220, 262}, 2, "band +y rotates"},
        {0, {275, 220}, 0, "band +x"},
        {0, {125, 180}, 4, "band -x"},
        {0, {200, 200}, 12, "centre"},
        {0, {271, 257}, 21, "outline"},
    };
    for (const Case& c : cases) {
        layer.list.Clear();
        layer.list.push_back(Ellipse(200, 200, 100, 80, c.rotation));
        auto tool = Tool(VoEllipseToolMode::kModify);
        tool->MouseMove(EllipseAt(c.p.x, c.p.y), nullptr);
        EXPECT_EQ(tool->GetCursorIndex(), c.cursor) << c.what;
    }
    // Add mode keeps the tool's own cursor.
    auto adding = Tool(VoEllipseToolMode::kAdd);
    // The list still holds the unturned ellipse of the last case, so this point is its +x end,
    // where modify mode shows 8.
    adding->MouseMove(EllipseAt(300, 200), nullptr);
    EXPECT_EQ(adding->GetCursorIndex(), VoEllipseTool::kOwnCursor);
}

TEST_F(EllipseToolTest, OutlineOfOneEllipse) {
    struct Case {
        VoEllipse2d e;
        // The lists come in a fixed order: the x axis, the y axis, the outer ring and, if there is
        // one, the inner ring. Hence 3 or 4 lists, with the outer ring at index 2.
        size_t lists, ringPoints;
        const char* what;
    };
    // A ring has one point for each step below 2 pi and then its first point again. 6.283 / 0.2 is
    // 31.4, so 32 + 1 = 33 points; 6.283 / 0.016 is 392.7, so 393 + 1 = 394.
    const Case cases[] = {
        {Ellipse(50, 50, 10, 10, 0, 0), 3, 33, "step 0.2: 32 points and the closing one"},
        {Ellipse(500, 500, 300, 400, 0, 0.005), 3, 394, "step 0.016, no inner ring at 0.005"},
        {Ellipse(50, 50, 10, 10, 0, 0.5), 4, 33, "with its inner ring"},
    };
    for (const Case& c : cases) {
        VoPointLists lists;
        VoEllipse2d e = c.e;
        VoEllipseTool::AppendEllipseOutline(lists, e, nullptr, false);
        // An ASSERT, because the checks after it index the list at 2.
        ASSERT_EQ(lists.lists.size(), c.lists) << c.what;
        EXPECT_EQ(lists.lists[2].points.size(), c.ringPoints) << c.what;
        EXPECT_EQ(lists.lists[2].points.front(), lists.lists[2].points.back()) << c.what;
        EXPECT_EQ(lists.lists[2].colour, PxRgba64(0, 0, 65535, 65535));
        EXPECT_FALSE(lists.lists[2].option1) << "not highlighted: drawn, not inverted";
    }
    VoPointLists lists;
    VoEllipse2d e = Ellipse(50, 40, 10, 20, 0, 0.5);
    VoEllipseTool::AppendEllipseOutline(lists, e, nullptr, true);
    EXPECT_EQ(lists.lists[0].points, (std::vector<VoPoint>{{40, 40}, {60, 40}})) << "x axis";
    EXPECT_EQ(lists.lists[1].points, (std::vector<VoPoint>{{50, 20}, {50, 60}})) << "y axis";
    EXPECT_EQ(lists.lists[3].option4, 9) << "the inner ring is dashed";
    // The ring starts at angle 0, at half the x radius: 50 + 0.5 * 10 = 55.
    EXPECT_EQ(lists.lists[3].points.front(), VoPoint(55, 40));
    for (const VoPointList& l : lists.lists) {
        EXPECT_TRUE(l.option1);
        // Highlighting changes the colour of the axes and both rings alike, not just of the outer
        // ring.
        EXPECT_EQ(l.colour, PxRgba64(0x8080, 0x8080, 0x8080, 0));
    }
    EXPECT_EQ(lists.bounds, VoRect(40, 20, 60, 60));
}

// Stands in for the document view: the same pixels, and the overlay drawn by the tool at once.
class OverlayCanvas : public VoToolCanvas {
public:
    // Takes the place of the global canvas for as long as this object lives. It keeps a bare
    // pointer to the tool, so it must be declared after the tool and go before it.
    explicit OverlayCanvas(VoEllipseTool* tool) : tool_(tool), previous_(GetToolCanvas()) {
        SetToolCanvas(this);
    }
    ~OverlayCanvas() override { SetToolCanvas(previous_); }
    VoDPoint2d ViewToDocument(VoDocumentView*, const VoDPoint2d& p) override { return p; }
    VoDPoint2d DocumentToView(VoDocumentView*, const VoDPoint2d& p) override { return p; }
    VoRect DocumentToViewRect(VoDocumentView*, const VoRect& r) override { return r; }
    void DrawPlacementOutline(VoPointLists&, VoQuadTransform&, VoDocumentView*, bool, bool, PxRgba64,
                              bool) override {}
    // Drawing happens inside the call, so an outline sent during a drag is with the spy before the
    // mouse call returns.
    void RefreshOverlay(VoDocumentView* view, const VoRect& area, bool incremental) override {
        // DrawOverlay needs a rectangle it may change. The payload's clip is the address of that
        // rectangle, so for draws made here it is good only during the call, and the test checks
        // clip on its own direct call.
        VoRect drawn = area;
        tool_->DrawOverlay(view, drawn, incremental);
    }
    void RedrawRect(VoDocumentView*, const VoRect&) override {}
    VoDocumentView* GetActiveView() override { return nullptr; }

private:
    VoEllipseTool* tool_;
    VoToolCanvas* previous_;
};

TEST_F(EllipseToolTest, OverlaySendsTheOldOutlineThenTheNew) {
    ActionSpy spy;
    spy.Watch(overlay_msg::kOutlines);
    // An inner value of 0 gives no inner ring, so one outline is 3 lists and an old and a new one
    // together are 6.
    layer.list.push_back(Ellipse(100, 100, 10, 10, 0, 0));
    auto tool = Tool(VoEllipseToolMode::kModify);
    OverlayCanvas canvas(tool.Get());
    VoRect area(0, 0, 400, 400);
    tool->DrawOverlay(nullptr, area, false);
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* first = dynamic_cast<VoActionDataPolyPolyLine*>(spy.seen[0].data.Get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPointLists().lists.size(), 3u);
    EXPECT_EQ(first->clip, &area);
    Drag(*tool, {100, 100}, {120, 100});
    // The drag step sent the previous outline and the moved one.
    auto* step = dynamic_cast<VoActionDataPolyPolyLine*>(spy.seen[1].data.Get());
    // The second message already holds the moved outline, so the press before it sent none.
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->GetPointLists().lists.size(), 6u);
    EXPECT_EQ(step->GetPointLists().lists[0].points, (std::vector<VoPoint>{{90, 100}, {110, 100}}));
    EXPECT_EQ(step->GetPointLists().lists[3].points, (std::vector<VoPoint>{{110, 100}, {130, 100}}));
    // The bounds cover both outlines, x 90 to 110 and x 110 to 130, so that the old one is erased
    // and the new one drawn in one go.
    EXPECT_EQ(step->GetPointLists().bounds, VoRect(90, 90, 130, 110));
    // The overlay's area: the box of the ellipse grown by 4 (x 106..134, y 86..114) and what was drawn
    // before the step (x from 90).
    VoRect covered = VoRect::kEmpty;
    EXPECT_TRUE(tool->GetOverlayRect(nullptr, covered));
    EXPECT_EQ(covered, VoRect(90, 86, 134, 114));
    // Without a list: false, but the last outline's bounds still count.
    tool->SetSelected(false, false);
    VoRect none = VoRect::kEmpty;
    EXPECT_FALSE(tool->GetOverlayRect(nullptr, none));
    // This is the box of radius 10 around (120, 100) alone, without the margin of 4 and without
    // the area from x 90 that the drag step had covered.
    EXPECT_EQ(none, VoRect(110, 90, 130, 110));
}

TEST_F(EllipseToolTest, WithoutALayerNothingIsMadeButReleasesAreAnnounced) {
    // Made by hand, since Tool() would bind it to the focus pair, which the fixture's layer
    // answers.
    VoSmartPtr<VoEllipseTool> tool(new VoEllipseTool());
    tool->SetTransformPair(kNoLayerTransform.type, kNoLayerTransform.id);
    tool->SetSelected(true, false);
    EXPECT_EQ(tool->GetList(), nullptr);
    ActionSpy spy;
    spy.Watch(kNoLayerTransform);
    tool->MouseDown(EllipseAt(10, 10), nullptr);
    tool->MouseDrag(EllipseAt(20, 10), nullptr);
    tool->MouseUp(EllipseAt(20, 10), nullptr);
    // The press and the drag send nothing, and the release is announced even though there is no
    // list behind the tool.
    EXPECT_EQ(spy.seen.size(), 1u);
    VoRect area = VoRect::kEmpty;
    EXPECT_FALSE(tool->GetOverlayRect(nullptr, area));
}

TEST_F(EllipseToolTest, Streams) {
    // The version given to the stream decides the form: 1.31 writes named entries, 0.9 the old
    // form.
    auto written = [](VoEllipseTool& tool, float version) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, "", version);
        tool.WriteTo(stream);
        return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
    };
    // Reads into a new tool each time, so a value can come from the text or the defaults but not
    // from an earlier read.
    auto read = [](const std::string& body, float version) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body, version);
        VoSmartPtr<VoEllipseTool> tool(new VoEllipseTool());
        tool->ReadFrom(stream);
        return tool;
    };
    auto tool = read(
        "{ TransformAction(FOCU) TransformID(114) SelectAction(SELE) SelectEllipseID(3) Mode(M) "
        "CursorList(ROT0,ROT1,ROT2,ROT3) AllowFree(true) DeleteID(9) } END",
        1.31f);
    EXPECT_EQ(tool->GetMode(), VoEllipseToolMode::kModify);
    EXPECT_EQ(tool->GetCursorList().Size(), 4u);
    EXPECT_EQ(tool->GetCursorList().Cursors()[3].GetID(), Id("ROT3"));
    const std::string text = written(*tool, 1.31f);
    // Comparing the text checks everything WriteTo puts out at once. The END is added because the
    // written text lacks the closing word that the bodies read here finish with.
    EXPECT_EQ(written(*read(text + " END", 1.31f), 1.31f), text);
    // A clone keeps every member.
    VoSmartPtr<VoView> clone(tool->Clone());
    // Clone() is held as a VoView, so it is cast back before writing. The same text means that
    // each written member was carried over.
    EXPECT_EQ(written(*static_cast<VoEllipseTool*>(clone.Get()), 1.31f), text);

    // The old form: the mode, then a code and an integer that are read and dropped.
    VoSmartPtr<VoEllipseTool> old(new VoEllipseTool());
    old->SetMode(VoEllipseToolMode::kDelete);
    const std::string legacy = written(*old, 0.9f);
    // The mode is all that is compared, as it is the one value that the old form brings back into
    // the tool.
    EXPECT_EQ(read(legacy + " END", 0.9f)->GetMode(), VoEllipseToolMode::kDelete);
}

}  // namespace
