// The zoom and pan tools against a recording view port: the zoom rectangle and direction, the rubber
// band each drag step sends, the cursor that follows Alt, the pan speed and its carried fractions.
#include <gtest/gtest.h>

#include "core/actions/VoActionHandler.h"
#include "support/ActionSpy.h"
#include "tools/messages/ToolMessages.h"
#include "tools/navigation/VoToolPan.h"
#include "tools/navigation/VoToolViewNavigator.h"
#include "tools/navigation/VoToolZoom.h"
#include "tools/overlay/VoActionDataPolyLine.h"
#include "ui/UiTestHost.h"

using ui_test::Id;

namespace {

// The zoom tool's cursor id on a type of its own; the pair beside the pan speed's; the speed's id on
// another type, as an interface file's pan action may be given.
constexpr VoMessage kReapplyCursor{FourCC("ATOL"), VoToolZoom::kReapplyCursorID};
constexpr VoMessage kBesideTheSpeed{pan_msg::kSpeed.type, pan_msg::kSpeed.id + 1};
constexpr VoMessage kSpeedOnAnyType{FourCC("XXXX"), pan_msg::kSpeed.id};

struct VoRecordingNavigator : VoToolViewNavigator {
    struct Zoomed {
        bool in;
        VoRect area;
    };
    void Zoom(VoDocumentView*, bool in, const VoRect& area, bool) override { zooms.push_back({in, area}); }
    void Scroll(VoDocumentView*, const VoPoint& step, bool relative, bool redrawAll) override {
        EXPECT_TRUE(relative);
        steps.push_back(step);
        finals.push_back(redrawAll);
    }
    std::vector<Zoomed> zooms;
    std::vector<VoPoint> steps;
    std::vector<bool> finals;
};

class NavigationToolsTest : public ui_test::HostFixture {
protected:
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        previous = GetToolViewNavigator();
        SetToolViewNavigator(&navigator);
    }
    void TearDown() override {
        SetToolViewNavigator(previous);
        ui_test::HostFixture::TearDown();
    }
    void Alt(bool down) { host->Key(os::VK_MENU, down); }

    VoRecordingNavigator navigator;
    VoToolViewNavigator* previous = nullptr;
};

CP_Point NavAt(int x, int y) {
    return CP_Point(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

TEST_F(NavigationToolsTest, AClickZoomsInOneStepAndOutWithAlt) {
    VoSmartPtr<VoToolZoom> zoom(new VoToolZoom());
    ActionSpy spy;
    spy.Watch(overlay_msg::kOutlines);
    zoom->MouseDown(NavAt(200, 150), nullptr);
    zoom->MouseUp(NavAt(200, 150), nullptr);
    EXPECT_TRUE(spy.seen.empty()) << "a click draws no rubber band";
    Alt(true);
    zoom->MouseDown(NavAt(200, 150), nullptr);
    zoom->MouseUp(NavAt(200, 150), nullptr);
    Alt(false);
    ASSERT_EQ(navigator.zooms.size(), 2u);
    EXPECT_TRUE(navigator.zooms[0].in);
    EXPECT_EQ(navigator.zooms[0].area, VoRect(200, 150, 200, 150));
    EXPECT_FALSE(navigator.zooms[1].in);
}

TEST_F(NavigationToolsTest, ADragSendsThePreviousAndTheNewRectangle) {
    VoSmartPtr<VoToolZoom> zoom(new VoToolZoom());
    ActionSpy spy;
    spy.Watch(overlay_msg::kOutlines);
    zoom->MouseDown(NavAt(10, 20), nullptr);
    zoom->MouseDrag(NavAt(30, 25), nullptr);
    zoom->MouseDrag(NavAt(5, 40), nullptr);
    zoom->MouseUp(NavAt(5, 40), nullptr);
    ASSERT_EQ(spy.seen.size(), 2u);
    auto* second = dynamic_cast<VoActionDataPolyLine*>(spy.seen[1].data.Get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(spy.seen[1].sender, zoom.Get());
    const std::vector<VoPoint> expected = {{10, 20}, {10, 25}, {30, 25}, {30, 20}, {10, 20},
                                           {10, 40}, {5, 40},  {5, 20},  {10, 20}};
    EXPECT_EQ(second->line.points, expected);
    EXPECT_EQ(second->line.bounds, VoRect(5, 20, 31, 41));
    EXPECT_TRUE(second->line.option1);   // inverted
    EXPECT_FALSE(second->line.option2);  // not filled
    EXPECT_FALSE(second->line.option3);  // open
    EXPECT_EQ(second->line.colour, PxRgba64(65535, 65535, 65535, 65535));
    // The press point is drawn by the first step only: it belongs to every later rectangle too.
    EXPECT_FALSE(dynamic_cast<VoActionDataPolyLine*>(spy.seen[0].data.Get())->skipStart);
    EXPECT_TRUE(second->skipStart);
    ASSERT_EQ(navigator.zooms.size(), 1u);
    EXPECT_EQ(navigator.zooms[0].area, VoRect(5, 20, 10, 40));
}

TEST_F(NavigationToolsTest, TheCursorFollowsAltWithoutTakingTheKey) {
    VoSmartPtr<VoToolZoom> zoom(new VoToolZoom());
    EXPECT_EQ(zoom->GetCursor().GetID(), Id("ZOMC"));
    EXPECT_EQ(zoom->GetZoomOutCursor().GetID(), Id("ZMOC"));
    EXPECT_FALSE(zoom->KeyDown(os::VK_MENU, "alt", nullptr));
    EXPECT_EQ(zoom->GetCurrentCursor().GetID(), Id("ZMOC"));
    EXPECT_FALSE(zoom->KeyUp(os::VK_MENU, "ALT", nullptr));
    EXPECT_EQ(zoom->GetCurrentCursor().GetID(), Id("ZOMC"));
    EXPECT_FALSE(zoom->KeyDown('A', "A", nullptr));
    EXPECT_EQ(zoom->GetCurrentCursor().GetID(), Id("ZOMC"));
    // Selecting the tool, a drag and the id 701 all look at the key itself.
    Alt(true);
    zoom->SetSelected(true, false);
    EXPECT_EQ(zoom->GetCurrentCursor().GetID(), Id("ZMOC"));
    Alt(false);
    EXPECT_FALSE(zoom->ApplyActionData(kReapplyCursor.type, kReapplyCursor.id, nullptr));
    EXPECT_EQ(zoom->GetCurrentCursor().GetID(), Id("ZOMC"));
}

TEST_F(NavigationToolsTest, ZoomOutCursorFromTheStream) {
    auto read = [](const std::string& body, float version) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body, version);
        VoSmartPtr<VoToolZoom> tool(new VoToolZoom());
        tool->ReadFrom(stream);
        return tool->GetZoomOutCursor().GetID();
    };
    EXPECT_EQ(read("{ ZoomOutCursor(ZOUT) } END", 1.31f), Id("ZOUT"));
    // None named: the tool keeps its own rather than the bare cross.
    EXPECT_EQ(read("{ } END", 1.31f), Id("ZMOC"));
}

TEST_F(NavigationToolsTest, PanStepsFollowTheSpeed) {
    struct Case {
        int32_t speed;
        std::vector<int> moves;  // x of each drag step, from a press at 100
        std::vector<int32_t> steps;
    };
    const Case cases[] = {
        {50, {103, 101}, {3, -2}},  // f = 1: the pointer exactly
        {100, {101, 103}, {4, 8}},  // f = 4
        {25, {94}, {-1}},           // -1.5 rounds to -1, -0.5 carried
        {15,
         {101, 102, 103, 104, 105, 106, 107, 108, 109, 110},  // f = 0.1: one pixel in ten
         {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoToolPan> pan(new VoToolPan());
        pan->SetSpeed(c.speed);
        navigator.steps.clear();
        pan->MouseDown(NavAt(100, 50), nullptr);
        for (int x : c.moves)
            pan->MouseDrag(NavAt(x, 50), nullptr);
        std::vector<int32_t> xs;
        for (const VoPoint& p : navigator.steps)
            xs.push_back(p.x);
        EXPECT_EQ(xs, c.steps) << "speed " << c.speed;
    }
    // Speed 25, one step of -6: -1 and half a pixel left over.
    VoSmartPtr<VoToolPan> pan(new VoToolPan());
    pan->SetSpeed(25);
    pan->MouseDown(NavAt(100, 50), nullptr);
    pan->MouseDrag(NavAt(94, 50), nullptr);
    EXPECT_DOUBLE_EQ(pan->GetRemainderX(), -0.5);
    // The release scrolls the rest and redraws everything; a new press forgets the fraction.
    navigator.finals.clear();
    pan->MouseUp(NavAt(94, 50), nullptr);
    EXPECT_EQ(navigator.finals, std::vector<bool>{true});
    pan->MouseDown(NavAt(0, 0), nullptr);
    EXPECT_DOUBLE_EQ(pan->GetRemainderX(), 0.0);
}

TEST_F(NavigationToolsTest, SpeedActions) {
    VoSmartPtr<VoToolPan> pan(new VoToolPan());
    EXPECT_EQ(pan->GetSpeed(), 50);
    EXPECT_EQ(pan->GetCursor().GetID(), Id("PANC"));
    VoSmartPtr<VoFloatActionData> value(new VoFloatActionData(62.7f));
    VoActionHandler::Get().SendAction(pan_msg::kSpeed, value.Get());
    EXPECT_EQ(pan->GetSpeed(), 62);
    // Another payload, another pair: nothing.
    VoSmartPtr<VoInt32ActionData> other(new VoInt32ActionData(10, true));
    VoActionHandler::Get().SendAction(pan_msg::kSpeed, other.Get());
    VoActionHandler::Get().SendAction(kBesideTheSpeed, value.Get());
    EXPECT_EQ(pan->GetSpeed(), 62);
    // The tool-bar control asks for the speed.
    VoSmartPtr<VoActionData> asked = VoActionHandler::Get().RequestData(pan_msg::kSpeed);
    auto* speed = dynamic_cast<VoFloatActionData*>(asked.Get());
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->GetValue(), 62.0f);

    // The interface-file form acts on a pan tool target only, whatever the type.
    VoToolPanAction action;
    VoSmartPtr<VoFloatActionData> thirty(new VoFloatActionData(30.9f));
    action.Execute(nullptr, kSpeedOnAnyType.type, kSpeedOnAnyType.id, thirty.Get());
    action.SetTarget(pan.Get());
    action.Execute(pan.Get(), kSpeedOnAnyType.type, kSpeedOnAnyType.id, thirty.Get());
    EXPECT_EQ(pan->GetSpeed(), 62) << "sent by its own target";
    action.Execute(nullptr, kSpeedOnAnyType.type, kSpeedOnAnyType.id, thirty.Get());
    EXPECT_EQ(pan->GetSpeed(), 30);
    VoSmartPtr<VoToolZoom> zoom(new VoToolZoom());
    action.SetTarget(zoom.Get());
    action.Execute(nullptr, kSpeedOnAnyType.type, kSpeedOnAnyType.id, value.Get());
    EXPECT_EQ(pan->GetSpeed(), 30);
}

}  // namespace
