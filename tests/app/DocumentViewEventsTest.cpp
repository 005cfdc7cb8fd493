// The document view at work: events to the tool through injected input, guides grabbed, dragged and
// dropped, the zoom steps and their read-outs, scrolling with the guides.
#include <gtest/gtest.h>

#include <algorithm>

#include "DocumentViewTestSupport.h"
#include "app/messages/AppMessages.h"
#include "ui/messages/UiMessages.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

// Records the events the view hands it, by name.
class VoRecordingTool : public VoTool {
public:
    // Only the press is passed on to VoTool; the other handlers record the event and stop there.
    void MouseDown(const CP_Point& p, VoDocumentView* v) override {
        VoTool::MouseDown(p, v);
        seen.push_back("down");
    }
    void MouseUp(const CP_Point&, VoDocumentView*) override { seen.push_back("up"); }
    void MouseMove(const CP_Point&, VoDocumentView*) override { seen.push_back("move"); }
    void MouseDrag(const CP_Point&, VoDocumentView*) override { seen.push_back("drag"); }
    // The name is stored with its "key " prefix, so a test can tell Q from Alt. Returning
    // takeKeys, true unless a test changes it, claims the key, and the host then lists none as
    // unclaimed.
    bool KeyDown(uint16_t, const char* name, VoDocumentView*) override {
        seen.push_back(std::string("key ") + name);
        return takeKeys;
    }
    bool takeKeys = true;
    std::vector<std::string> seen;
};

class DocumentViewEventsTest : public DocumentViewTest {
protected:
    // The base SetUp must run first, since AttachedView builds on what it prepares. The fixture
    // keeps its own reference to the tool, so the recorded events stay readable whatever the view
    // does with its current tool.
    void SetUp() override {
        DocumentViewTest::SetUp();
        view = AttachedView(300, 200);
        tool = VoSmartPtr<VoRecordingTool>(new VoRecordingTool());
        view->SetCurrentTool(tool.Get(), true);
    }
    // Clearing the record at the end means a test sees just the events that follow the change of
    // document.
    void ShowDocument(int32_t w, int32_t h) {
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(w, h));
        view->AddDocument(document);
        // Showing another document deselects the tool; it is made current again.
        view->SetCurrentTool(tool.Get(), true);
        tool->seen.clear();
    }
    // Returns a copy of the pixels, so a picture taken earlier can be compared with the view after
    // another Redraw.
    std::vector<uint8_t> Shown() const { return effect_test::BytesOf(*view->GetOffscreen()); }

    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoRecordingTool> tool;
};

TEST_F(DocumentViewEventsTest, AGuideDraggedOffTheTopIsRemoved) {
    ShowDocument(100, 100);
    view->AddHorzGuide(50);
    host->Press(120, 50, true);
    EXPECT_TRUE(view->IsGuideDragActive());
    // The press already takes the guide out of the list, so an empty list here does not mean it
    // was dropped. The same check after the release is the one that proves the removal.
    EXPECT_TRUE(view->HorzGuidesView().empty());
    host->Move(120, 20);
    host->Move(120, 0);
    host->Press(120, 0, false);
    EXPECT_FALSE(view->IsGuideDragActive());
    EXPECT_TRUE(view->HorzGuidesView().empty());
    // While the guide is dragged the tool gets no press, drag or release.
    for (const char* kind : {"down", "drag", "up"})
        EXPECT_EQ(std::count(tool->seen.begin(), tool->seen.end(), kind), 0) << kind;
    // What shows is a fresh drawing without the guide (the track line is gone too).
    const std::vector<uint8_t> after = Shown();
    view->Redraw();
    EXPECT_EQ(Shown(), after);
}

TEST_F(DocumentViewEventsTest, AGuideReleasedAtRowOneStays) {
    ShowDocument(100, 100);
    view->AddHorzGuide(50);
    view->AddVertGuide(70);
    host->Press(70, 50, true);  // the crossing: the horizontal guide
    host->Move(70, 1);
    host->Press(70, 1, false);
    // Row 1 is the nearest row to the top that keeps a guide; released at row 0, as in the test
    // above, it is gone. The vertical guide stays at 70 although the press hit it too.
    EXPECT_EQ(view->HorzGuidesView(), std::vector<int32_t>{1});
    EXPECT_EQ(view->VertGuidesView(), std::vector<int32_t>{70});
    // One pixel beside a guide the tool gets the press.
    host->Press(120, 2, true);
    host->Press(120, 2, false);
    // The whole record is compared, so this also shows that the guide drag before it left no event
    // with the tool, not even a move.
    EXPECT_EQ(tool->seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(DocumentViewEventsTest, WithoutADocumentOnlyPressesAndReleasesReachTheTool) {
    host->Press(40, 40, true);
    host->Move(45, 45);
    host->Press(45, 45, false);
    host->Move(50, 50);
    // Neither the move with the button held nor the one after the release was recorded.
    EXPECT_EQ(tool->seen, (std::vector<std::string>{"down", "up"}));
    ShowDocument(100, 100);
    host->Move(60, 60);
    host->Press(60, 60, true);
    host->Move(61, 61);
    host->Press(61, 61, false);
    // The release may come after a move to its own position.
    ASSERT_GE(tool->seen.size(), 4u);
    // The size check above keeps begin() + 3 inside the vector. The same kind of motion is a
    // "move" before the press and a "drag" while the button is down.
    EXPECT_EQ(std::vector<std::string>(tool->seen.begin(), tool->seen.begin() + 3),
              (std::vector<std::string>{"move", "down", "drag"}));
    EXPECT_EQ(tool->seen.back(), "up");
}

TEST_F(DocumentViewEventsTest, KeysReachTheToolFirstByName) {
    host->Click(40, 40);  // the press gives the view the focus
    tool->seen.clear();
    host->Key('Q', true);
    host->Key(os::VK_MENU, true);
    EXPECT_EQ(tool->seen, (std::vector<std::string>{"key Q", "key Alt"}));
    EXPECT_TRUE(host->unclaimedKeys.empty());
}

TEST_F(DocumentViewEventsTest, MovesAreReportedOncePerPositionAndAlwaysToTheGauge) {
    ActionSpy spy;
    spy.Watch(docview_app_msg::kPointerMoved);
    spy.Watch(docview_app_msg::kDragged);
    view->OnMouseMove(CP_Point(30, 40));
    // Calling the handler directly repeats the exact position: 'DoMo' is sent for the first call
    // only, 'GOOP' for both.
    view->OnMouseMove(CP_Point(30, 40));
    EXPECT_EQ(spy.Ids(Id("DoMo")).size(), 1u);
    EXPECT_EQ(spy.Ids(Id("GOOP")).size(), 2u);
}

TEST_F(DocumentViewEventsTest, ZoomSteps) {
    ShowDocument(5000, 5000);
    struct Case {
        float from;
        bool in;
        std::vector<float> steps;
    };
    // The steps of a case build on each other: from 1.0 outwards the zoom goes to 2/3, then 1/2,
    // 1/3 and 1/4. At 256 and 1/256 a further step changes nothing.
    const Case cases[] = {
        {1.0f, true, {2.0f, 3.0f, 4.0f}},
        {1.0f, false, {2.0f / 3.0f, 0.5f, 1.0f / 3.0f, 0.25f}},
        {10.0f, false, {5.0f, 2.5f, 1.5f, 1.0f}},
        {0.8f, true, {4.0f}},
        {256.0f, true, {256.0f}},
        {1.0f / 256.0f, false, {1.0f / 256.0f}},
    };
    for (const Case& c : cases) {
        view->SetZoom(c.from, c.from);
        for (float expected : c.steps) {
            // The all-zero rectangle asks for the next step; a real area, as in the next test, is
            // fitted to the view instead.
            view->Zoom(c.in, VoRect(0, 0, 0, 0), false);
            float zx = 0, zy = 0;
            view->GetZoom(zx, zy);
            EXPECT_FLOAT_EQ(zx, expected) << c.from << (c.in ? " in" : " out");
            EXPECT_FLOAT_EQ(zy, expected);
        }
    }
}

TEST_F(DocumentViewEventsTest, AreaZoomAndReadOuts) {
    view->SetSize(CP_Size{400, 400}, false, false);
    ShowDocument(1000, 1000);
    view->SetZoom(1.0f, 1.0f);
    // The area fits 400 / 100 = 4 times across and 400 / 50 = 8 times down; the smaller factor is
    // taken so that all of it shows.
    view->Zoom(true, VoRect(0, 0, 100, 50), false);
    float zx = 0, zy = 0;
    view->GetZoom(zx, zy);
    EXPECT_FLOAT_EQ(zx, 4.0f);
    ActionSpy spy;
    spy.Watch(file_msg::kZoom);
    spy.Watch(infobar_msg::kZoom);
    spy.Watch(ruler_msg::kScroll);
    view->SetZoom(1.0f, 1.0f);
    view->Zoom(false, VoRect(0, 0, 0, 0), false);
    // 2/3 is 66.67 %, cut to 66 rather than rounded. The single entry also shows that the SetZoom
    // before the step, though already watched, sends no read-out.
    EXPECT_EQ(spy.Texts(file_msg::kZoom), std::vector<std::string>{"66"});
    EXPECT_EQ(spy.Texts(infobar_msg::kZoom), std::vector<std::string>{"66%"});
    EXPECT_EQ(spy.Ids(Id("SLUR")).size(), 1u);
    // A small document is centred: 100 x 100 at 2.0 in 400 x 300.
    view->SetSize(CP_Size{400, 300}, false, false);
    ShowDocument(100, 100);
    view->SetZoom(1.0f, 1.0f);
    view->Zoom(true, VoRect(0, 0, 0, 0), false);
    // The document is 200 x 200 at this zoom, which leaves (400 - 200) / 2 = 100 at the left and
    // (300 - 200) / 2 = 50 at the top.
    EXPECT_EQ(view->GetScrollOffset(), VoPoint(100, 50));
}

TEST_F(DocumentViewEventsTest, FitDoesNothingWithAZeroSide) {
    ShowDocument(600, 100);
    view->FitInWindow();
    float zx = 0, zy = 0;
    view->GetZoom(zx, zy);
    // The view is 300 x 200: 300 / 600 = 0.5 is smaller than 200 / 100 = 2. The height becomes 50,
    // so the offset down is (200 - 50) / 2 = 75.
    EXPECT_FLOAT_EQ(zx, 0.5f);
    EXPECT_EQ(view->GetScrollOffset(), VoPoint(0, 75));
    ShowDocument(0, 100);
    // A zoom set by hand beforehand makes it visible that the fit leaves the old value alone.
    view->SetZoom(3.0f, 3.0f);
    view->FitInWindow();
    view->GetZoom(zx, zy);
    EXPECT_FLOAT_EQ(zx, 3.0f);
}

TEST_F(DocumentViewEventsTest, GuidesFollowTheZoomAndTheScroll) {
    ShowDocument(100, 100);
    // With the offset at zero, view and document positions differ by the zoom alone: 150 / 2 = 75
    // and 40 / 2 = 20.
    view->SetScrollOffset(VoPoint(0, 0));
    view->SetZoom(2.0f, 2.0f);
    view->AddHorzGuide(150);
    view->AddVertGuide(40);
    EXPECT_EQ(view->HorzGuides(), std::vector<int32_t>{75});
    EXPECT_EQ(view->VertGuides(), std::vector<int32_t>{20});
    view->SetZoom(0.5f, 0.5f);
    // View positions are worked out again from the stored ones: 75 x 0.5 = 37.5 is cut to 37, and
    // 20 x 0.5 = 10.
    view->AdjustGuidesToZoom();
    EXPECT_EQ(view->HorzGuidesView(), std::vector<int32_t>{37});
    EXPECT_EQ(view->VertGuidesView(), std::vector<int32_t>{10});
    // A scroll shifts the view positions by its own amount: row 37 - 5 = 32, column 10 + 10 = 20.
    view->Scroll(VoPoint(10, -5), true, false);
    EXPECT_EQ(view->HorzGuidesView(), std::vector<int32_t>{32});
    EXPECT_EQ(view->VertGuidesView(), std::vector<int32_t>{20});
    // The stored positions do not move with the scroll; removing an absent guide changes nothing.
    EXPECT_EQ(view->HorzGuides(), std::vector<int32_t>{75});
    view->RemoveHorzGuide(999);
    EXPECT_EQ(view->HorzGuidesView().size(), 1u);
}

}  // namespace
