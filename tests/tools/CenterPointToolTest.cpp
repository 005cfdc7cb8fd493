// The centre point tool: the release point becomes the centre and is sent to the effect in document
// pixels, the small inverted circle and its area, "ShowTool" off, and the on/off notices with the centre
// fetched again on selection and deselection.
#include <gtest/gtest.h>

#include "PlacementToolTestSupport.h"
#include "ToolAnswer.h"
#include "tools/center/VoCenterPointTool.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"

using namespace placement_test;
using ui_test::Id;

namespace {

// The pairs the tool's file gives: where it sends and asks for the centre, and its push on and off.
constexpr VoMessage kCentrePair{FourCC("CNTR"), 7};
constexpr VoMessage kPushOn{FourCC("PUSH"), 1};
constexpr VoMessage kPushOff{FourCC("PUSH"), 2};

class CenterPointToolTest : public PlacementFixture {
protected:
    void SetUp() override {
        PlacementFixture::SetUp();
        spy.Watch(kCentrePair);
        spy.Watch(kPushOn);
        spy.Watch(kPushOff);
        spy.Watch(overlay_msg::kOutlines);
    }
    void TearDown() override {
        if (answering) VoActionHandler::Get().RemoveRecipient(this, kCentrePair);
        PlacementFixture::TearDown();
    }
    static VoSmartPtr<VoCenterPointTool> Make(const std::string& more = "") {
        return ReadTool<VoCenterPointTool>(
            "{ CenterType('CNTR') CenterID(7) PushType('PUSH') PushID(1) "
            "PushOffID(2) " +
            more + " } END");
    }
    std::vector<VoPoint> SentCentres() const {
        std::vector<VoPoint> out;
        for (const Sent* s : SentTo(spy, kCentrePair.type, kCentrePair.id)) {
            auto* p = dynamic_cast<VoPointActionData*>(s->data.Get());
            EXPECT_TRUE(p && p->GetUpdate());
            if (p) out.push_back(p->GetPoint());
        }
        return out;
    }
    void AnswerCentre(VoPoint p) {
        answering = true;
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new ToolAnswer([p] {
                                                return VoSmartPtr<VoActionData>(new VoPointActionData(p));
                                            })),
                                            this, kCentrePair);
    }

    ActionSpy spy;
    bool answering = false;
};

TEST_F(CenterPointToolTest, TheReleasePointIsSentInDocumentPixels) {
    VoSmartPtr<VoCenterPointTool> tool = Make();
    tool->MouseDown(At(50, 60), nullptr);
    tool->MouseDrag(At(70, 80), nullptr);
    tool->MouseUp(At(50, 60), nullptr);
    EXPECT_EQ(SentCentres(), std::vector<VoPoint>{VoPoint(50, 60)});
    // At zoom 2 scrolled by (10, 10): view (111, 131) is document (50.5, 60.5), truncated.
    canvas.zoom = 2.0;
    canvas.scroll = VoDPoint2d(10, 10);
    tool->MouseUp(At(111, 131), nullptr);
    tool->MouseUp(At(111, 131), nullptr);  // the same point is sent again
    EXPECT_EQ(SentCentres(), (std::vector<VoPoint>{VoPoint(50, 60), VoPoint(50, 60), VoPoint(50, 60)}));
    EXPECT_EQ(tool->GetCenter(), VoPoint(50, 60));
    EXPECT_EQ(tool->GetPreviousCenter(), VoPoint(50, 60));
}

TEST_F(CenterPointToolTest, TheOverlayCoversFifteenPixelsAroundTheCentreAndThePreviousOne) {
    VoSmartPtr<VoCenterPointTool> tool = Make();
    canvas.callBack = tool.Get();
    tool->MouseUp(At(50, 60), nullptr);
    VoRect area = VoRect::kEmpty;
    EXPECT_TRUE(tool->GetOverlayRect(nullptr, area));
    EXPECT_EQ(area, VoRect(-15, -15, 65, 75)) << "(35, 45)-(65, 75) and the first centre (0, 0)";
    // The release redrew the circle's 10 pixels and the overlay area together.
    ASSERT_FALSE(canvas.refreshed.empty());
    EXPECT_EQ(canvas.refreshed.back(), VoRect(-15, -15, 65, 75));
    // The circle: 32 points of radius 10, inverted mid grey, from angle 0 in steps of 0.2.
    const VoPointLists& o = tool->GetOutline();
    ASSERT_EQ(o.lists.size(), 1u);
    const VoPointList& ring = o.lists[0];
    ASSERT_EQ(ring.points.size(), 32u);
    EXPECT_EQ(ring.points[0], VoPoint(60, 60));
    EXPECT_EQ(ring.points[8], VoPoint(49, 69));   // angle 1.6: (50 - 0.292, 60 + 9.996)
    EXPECT_EQ(ring.points[16], VoPoint(40, 59));  // angle 3.2: (40.017, 59.416), truncated
    EXPECT_TRUE(ring.option1);
    EXPECT_FALSE(ring.option2);
    EXPECT_FALSE(ring.option3);
    EXPECT_EQ(ring.colour, PxRgba64(32896, 32896, 32896, 0));
    // The next release: the old circle and the new one go in one payload, so the old one is inverted away.
    tool->MouseUp(At(80, 90), nullptr);
    EXPECT_EQ(canvas.refreshed.back(), VoRect(35, 45, 95, 105));
    const std::vector<const Sent*> drawn =
        SentTo(spy, overlay_msg::kOutlines.type, overlay_msg::kOutlines.id);
    ASSERT_EQ(drawn.size(), 2u);
    auto* lists = dynamic_cast<VoActionDataPolyPolyLine*>(drawn[1]->data.Get());
    ASSERT_NE(lists, nullptr);
    ASSERT_EQ(lists->GetPointLists().lists.size(), 2u);
    EXPECT_EQ(lists->GetPointLists().lists[0].points[0], VoPoint(60, 60));
    EXPECT_EQ(lists->GetPointLists().lists[1].points[0], VoPoint(90, 90));
}

TEST_F(CenterPointToolTest, WithShowToolOffNothingIsDrawnButTheCentreIsStillSent) {
    VoSmartPtr<VoCenterPointTool> tool = Make("ShowTool(false)");
    canvas.callBack = tool.Get();
    tool->MouseUp(At(50, 60), nullptr);
    VoRect area = VoRect::kEmpty;
    EXPECT_FALSE(tool->GetOverlayRect(nullptr, area));
    EXPECT_TRUE(area.IsEmpty());
    VoRect all(0, 0, 100, 100);
    tool->DrawOverlay(nullptr, all, false);
    EXPECT_TRUE(SentTo(spy, overlay_msg::kOutlines.type, overlay_msg::kOutlines.id).empty());
    EXPECT_TRUE(canvas.refreshed.empty());
    EXPECT_EQ(SentCentres(), std::vector<VoPoint>{VoPoint(50, 60)});
}

TEST_F(CenterPointToolTest, SelectingAndDeselectingNotifyAndFetchTheCentre) {
    VoSmartPtr<VoCenterPointTool> tool = Make();
    AnswerCentre(VoPoint(30, 40));
    tool->SetSelected(true, false);
    EXPECT_EQ(tool->GetCenter(), VoPoint(30, 40));
    EXPECT_EQ(spy.Ids(Id("PUSH")), std::vector<int32_t>{1});
    VoActionHandler::Get().RemoveRecipient(this, kCentrePair);
    answering = false;
    AnswerCentre(VoPoint(5, 6));
    tool->SetSelected(false, false);
    EXPECT_EQ(tool->GetCenter(), VoPoint(5, 6));
    EXPECT_EQ(spy.Ids(Id("PUSH")), (std::vector<int32_t>{1, 2}));
    auto* off = dynamic_cast<VoInt32ActionData*>(spy.seen.back().data.Get());
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->GetValue(), 0);
}

}  // namespace
