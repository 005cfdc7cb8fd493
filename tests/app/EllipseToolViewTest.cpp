// The ellipse tool at work in the document view on a real mist layer, through input injected into the
// headless window: creating at zoom 2, dragging, what the layer hears, resizing, turning, deleting, and
// the XOR overlay that each step moves without leaving the old outline behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "DocumentViewTestSupport.h"
#include "ViewPixelsSupport.h"
#include "document/messages/DocumentMessages.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "effects/messages/EffectMessages.h"
#include "os/WindowMessages.h"
#include "os/testing_wm.h"
#include "tools/ellipse/VoEllipseTool.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

using docview_test::Pixel;

// Each test shows a mist layer in a 400 x 300 view, makes a hand-built ellipse tool current and
// injects mouse input through the host. Results are read in three places: the layer's ellipse
// list, the messages caught by the spy, and the pixels that differ from an earlier snapshot. Show
// must come before that snapshot, since it redraws at a new zoom, and it also empties the spy, so
// the counts cover only the gesture that follows.
class EllipseToolViewTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        view = AttachedView(400, 300);
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(400, 300));
        mist = VoSmartPtr<VoEffectMist>(new VoEffectMist());
        document->Layers()->AppendSubLayer(mist.Get());
        view->AddDocument(document);
        view->Redraw();
        mist->BuildControls(nullptr, mist.Get());
        tool = VoSmartPtr<VoEllipseTool>(new VoEllipseTool());
        // The tool finds the list to edit through this pair; a bar's tool gets it from its file,
        // but this one is built by hand.
        tool->SetTransformPair(ellipse_msg::kFocus.type, ellipse_msg::kFocus.id);
        spy.Watch(ellipse_msg::kFocus);
        spy.Watch(edit_msg::kRecordStep);
    }
    void TearDown() override {
        // The tool is taken out of use while the view, the layer and its list still exist; only
        // then are the references dropped.
        view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
        mist->DisconnectControls();
        tool = nullptr;
        mist = nullptr;
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    void Show(float zoom, VoEllipseToolMode mode) {
        view->SetZoom(zoom, zoom);
        view->SetScrollOffset(VoPoint(0, 0));
        view->Redraw();
        tool->SetMode(mode);
        view->SetCurrentTool(tool.Get(), true);
        // Cleared last, so anything sent while the tool was being made current is not counted.
        spy.seen.clear();
    }
    VoEllipseList& List() { return mist->Ellipses.Get(); }
    // Writes straight into the list, without the tool, and selects the new ellipse: after a second
    // call the size is 2 and the selected index 1.
    void Place(VoDPoint2d centre, VoDPoint2d radii) {
        VoEllipse2d e;
        e.Center.Set(centre);
        e.Radii.Set(radii);
        e.Inner.Set(0.5);
        List().Insert(List().size(), 1, e);
        List().SetSelectedIndex(static_cast<int>(List().size()) - 1);
    }
    // Shift is held from after the press to after the release.
    void Drag(Pixel from, Pixel to, bool shift = false) {
        // Far apart in time, so that a press where the last one was is no double click.
        os::testing::AdvanceTickCount(5000);
        host->Move(from.first, from.second);
        host->Press(from.first, from.second, true);
        if (shift) host->Key(os::VK_SHIFT, true);
        host->Move(to.first, to.second);
        host->Press(to.first, to.second, false);
        if (shift) host->Key(os::VK_SHIFT, false);
    }
    std::vector<uint8_t> Shown() const { return docview_test::ShownBytes(*view); }
    // The overlay is drawn by XOR, so a pixel inverted twice equals the snapshot again and is
    // missing from this set.
    std::set<Pixel> Changed(const std::vector<uint8_t>& before) const {
        return docview_test::ChangedPixels(*view, before);
    }
    // Counts messages since the spy was last cleared; type and id must both match.
    int Heard(const VoMessage& message) const {
        int n = 0;
        for (const Sent& s : spy.seen)
            n += s.type == message.type && s.id == message.id;
        return n;
    }

    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoEffectMist> mist;
    VoSmartPtr<VoEllipseTool> tool;
    ActionSpy spy;
};

TEST_F(EllipseToolViewTest, AddModeAtZoomTwoCreatesDragsAndAnnouncesOnce) {
    Show(2.0f, VoEllipseToolMode::kAdd);
    ASSERT_EQ(tool->GetList(), &List()) << "the mist hands out its own list";
    const std::vector<uint8_t> before = Shown();
    host->Move(120, 80);
    host->Press(120, 80, true);
    ASSERT_EQ(List().size(), 1u);
    // At zoom 2 without scrolling, view (120, 80) is halved to document (60, 40), and the new
    // radii of 50 span 100 view pixels.
    EXPECT_EQ(List()[0].Center.Get(), VoDPoint2d(60, 40));
    EXPECT_EQ(List()[0].Radii.Get(), VoDPoint2d(50, 50));
    EXPECT_EQ(List()[0].Inner.Get(), 0.5);
    EXPECT_TRUE(List()[0].IsSelected());
    // The outline in view pixels: centre (120, 80), radii 100. Axes and ring are inverted, and where
    // two of them cross the pixel is inverted twice.
    const std::set<Pixel> pressed = Changed(before);
    // The first four points lie on the axes, 60 or 70 pixels from the centre; the last is the
    // ring's lowest point, 80 + 100 = 180.
    for (Pixel p : {Pixel{60, 80}, Pixel{180, 80}, Pixel{120, 20}, Pixel{120, 150}, Pixel{120, 180}})
        EXPECT_EQ(pressed.count(p), 1u) << p.first << "," << p.second;
    // In turn: a point outside the ring, the centre where both axes cross and cancel out, and a
    // point inside the ring but off the axes.
    for (Pixel p : {Pixel{300, 250}, Pixel{120, 80}, Pixel{150, 100}})
        EXPECT_EQ(pressed.count(p), 0u) << p.first << "," << p.second;

    host->Move(140, 100);
    // The pointer moved 20 view pixels each way, which is 10 document units: (60, 40) becomes (70,
    // 50).
    EXPECT_EQ(List()[0].Center.Get(), VoDPoint2d(70, 50));
    // The zero counts cover the press that created the ellipse as well as the move.
    EXPECT_EQ(Heard(ellipse_msg::kFocus), 0);
    EXPECT_EQ(Heard(edit_msg::kRecordStep), 0);
    host->Press(140, 100, false);
    EXPECT_EQ(Heard(ellipse_msg::kFocus), 1) << "the release alone";
    EXPECT_EQ(Heard(edit_msg::kRecordStep), 1) << "one undo step for the whole gesture";
}

TEST_F(EllipseToolViewTest, EachDragStepLeavesOnlyTheMovedOutline) {
    Show(2.0f, VoEllipseToolMode::kAdd);
    const std::vector<uint8_t> before = Shown();
    // Centre (240, 160) in the view, radius 100: the whole outline lies inside the view at both places.
    host->Move(240, 160);
    host->Press(240, 160, true);
    const std::set<Pixel> pressed = Changed(before);
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressed.count({340, 160}), 0u) << "where the x axis meets the ring it is inverted twice";
    EXPECT_EQ(pressed.count({300, 160}), 1u);
    // At the second step the ring reaches x = 360 and y = 280, still inside 400 x 300, so no pixel
    // of the shifted set is lost at an edge.
    for (int step = 1; step <= 2; ++step) {
        host->Move(240 + 10 * step, 160 + 10 * step);
        std::set<Pixel> shifted;
        // The shift is measured from the press, not from the previous step. Ten view pixels are
        // five whole document units, so the outline keeps its shape, and any pixel left from an
        // earlier place would show up as an extra one.
        for (const Pixel& p : pressed)
            shifted.insert({p.first + 10 * step, p.second + 10 * step});
        EXPECT_TRUE(Changed(before) == shifted) << "step " << step;
    }
    host->Press(260, 180, false);
}

TEST_F(EllipseToolViewTest, ModifyModeResizesTurnsAndWithShiftMakesACircle) {
    struct Case {
        Pixel from, to;
        bool shift;
        VoDPoint2d radii;
        double turn;
    };
    // The first two cases grab the +x end of the ellipse, 200 + 50 = 250, and pull it to 280,
    // giving an x radius of 80; Shift makes the y radius follow.
    const Case cases[] = {
        {{250, 200}, {280, 200}, false, {80, 30}, 0},
        {{250, 200}, {280, 200}, true, {80, 80}, 0},
        // On the +x band at (25, 4) from the centre, then to (-4, 25): a quarter turn round it.
        {{225, 204}, {196, 225}, false, {50, 30}, 1.5707963267948966},
    };
    for (const Case& c : cases) {
        // Each case starts again from one unturned ellipse, because the drag before it changed the
        // radii or the rotation.
        List().Clear();
        Place({200, 200}, {50, 30});
        List()[0].Inner.Set(0.1);
        Show(1.0f, VoEllipseToolMode::kModify);
        Drag(c.from, c.to, c.shift);
        EXPECT_NEAR(List()[0].Radii.Get().x, c.radii.x, 1e-9) << c.from.first << " to " << c.to.first;
        EXPECT_NEAR(List()[0].Radii.Get().y, c.radii.y, 1e-9);
        // The tolerance of 0.02 radians is a little over one degree.
        EXPECT_NEAR(List()[0].Rotation.Get(), c.turn, 0.02);
        EXPECT_EQ(Heard(ellipse_msg::kFocus), 1);
    }
}

TEST_F(EllipseToolViewTest, DeleteModeDeletesTheHoveredEllipse) {
    // The two ellipses span x 70 to 130 and 270 to 330, so the pointer can be over only one of
    // them.
    Place({100, 100}, {30, 30});
    Place({300, 100}, {30, 30});
    Show(1.0f, VoEllipseToolMode::kDelete);
    // Taken before the pointer moves, so the hover outline counts as a change.
    const std::vector<uint8_t> before = Shown();
    // Five pixels below the second centre, so the hover does not depend on hitting the centre
    // exactly.
    host->Move(300, 105);
    EXPECT_EQ(tool->GetHoverIndex(), 1);
    EXPECT_FALSE(Changed(before).empty()) << "the hovered ellipse is outlined";
    host->Press(300, 105, true);
    host->Press(300, 105, false);
    ASSERT_EQ(List().size(), 1u);
    // The first ellipse is the one left, which shows that the hovered index 1 was deleted.
    EXPECT_EQ(List()[0].Center.Get(), VoDPoint2d(100, 100));
    EXPECT_EQ(Heard(ellipse_msg::kFocus), 1);
}

}  // namespace
