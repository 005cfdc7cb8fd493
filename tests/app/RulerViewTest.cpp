// The rulers beside the document view: their tick steps, the ticks drawn for the view's zoom and
// scroll, and a guide pulled out of a ruler into the view through injected input.
#include <gtest/gtest.h>

#include "DocumentViewTestSupport.h"
#include "app/docview/VoGuideActions.h"
#include "app/docview/VoRulerView.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

// An id on the scroll's type that is not the scroll.
constexpr VoMessage kBesideTheScroll{ruler_msg::kType, 3};

class RulerViewTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        ruler = ReadView<VoRulerView>(
            "{ PaneID(RULH) Pos(0,0) Size(300,18) DrawType(2) ActionType(RULR) ActionID(1) "
            "TickColor(0,0,0,1) } END");
        host->AddSubView(VoSmartPtr<VoView>(ruler));
        view = ReadView(
            "{ PaneID(DOCA) Pos(0,18) Size(300,200) DrawType(2) Actions { VoHorizontalGuideAction { "
            "ActionType(RULR) ActionID(1) } } } END");
        host->AddSubView(VoSmartPtr<VoView>(view));
        view->OnAttached();
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(1000, 1000));
        view->AddDocument(document);
        view->Redraw();
        view->SetZoom(1.0f, 1.0f);
        view->SetScrollOffset(VoPoint(0, 0));
        ruler->Redraw();
    }
    void TearDown() override {
        ruler = nullptr;
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    bool Tick(int32_t x, int32_t y) const {
        PxRgbaBytes p;
        ruler->GetOffscreen()->GetPixelRgbaBytes(&p, x, y);
        return p.r == 0 && p.g == 0 && p.b == 0 && p.a == 255;
    }

    VoSmartPtr<VoRulerView> ruler;
    VoSmartPtr<VoDocumentView> view;
};

TEST(RulerSteps, NumbersAtLeastFiftyAndTicksFivePixelsApart) {
    const struct {
        double zoom, label, tick;
    } cases[] = {{1.0, 50, 5},   {2.0, 50, 5},         {4.0, 20, 2},
                 {0.5, 100, 10}, {1.0 / 3.0, 200, 20}, {16.0, 5, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(VoRulerView::LabelStep(c.zoom), c.label) << c.zoom;
        EXPECT_EQ(VoRulerView::TickStep(c.zoom), c.tick) << c.zoom;
    }
}

TEST_F(RulerViewTest, TicksFollowTheZoomAndScroll) {
    // At 100 %: a full tick at 100, a quarter one at 135 (clear of the number), none at 102.
    EXPECT_TRUE(Tick(100, 1));
    EXPECT_TRUE(Tick(135, 17));
    EXPECT_FALSE(Tick(135, 10));
    EXPECT_FALSE(Tick(102, 17));
    // Scrolled 30 to the right through ('SLUR', 2): document 100 lies at ruler column 130.
    view->Scroll(VoPoint(30, 0), true, false);
    VoSmartPtr<VoPointActionData> offset(new VoPointActionData(view->GetScrollOffset()));
    EXPECT_TRUE(ruler->ApplyActionData(ruler_msg::kScroll.type, ruler_msg::kScroll.id, offset.Get()));
    EXPECT_TRUE(Tick(130, 1));
    EXPECT_FALSE(Tick(100, 1));
    EXPECT_FALSE(ruler->ApplyActionData(kBesideTheScroll.type, kBesideTheScroll.id, offset.Get()));
}

TEST_F(RulerViewTest, AGuidePulledOutOfTheRulerLandsWhereItIsReleased) {
    host->Press(60, 9, true);
    host->Move(60, 40);
    host->Move(60, 80);
    EXPECT_TRUE(view->HorzGuidesView().empty());
    host->Press(60, 80, false);
    // Row 80 of the host is row 62 of the view.
    EXPECT_EQ(view->HorzGuidesView(), std::vector<int32_t>{62});
    // Released over the ruler itself: no guide.
    host->Press(60, 9, true);
    host->Move(60, 12);
    host->Press(60, 12, false);
    EXPECT_EQ(view->HorzGuidesView().size(), 1u);
}

}  // namespace
