// The document view's selection outline: the edge pixels of the selection mask in view pixels at
// several zooms and scrolls, its bounds, and the marching stripes written into the offscreen image.
#include <gtest/gtest.h>

#include <functional>

#include "DocumentViewTestSupport.h"

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoGlobalTransparency.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoLayerManager.h"
#include "image/core/VoTypedImage.h"
#include "support/ParallelThreads.h"
#include "ui/UiTestHost.h"

using docview_test::DocumentViewTest;

namespace {

// A picture whose alpha is 255 where `selected` holds and 0 elsewhere: opened, its transparency
// becomes the document's mask layer, which is the selection the outline follows.
VoSmartPtr<VoImage> Selection(int32_t w, int32_t h, const std::function<bool(int32_t, int32_t)>& selected) {
    VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const PxRgbaBytes p(90, 90, 90, selected(x, y) ? 255 : 0);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    return picture;
}

bool Edge(const VoDocumentView& view, int32_t x, int32_t y) {
    PxRgbaBytes p;
    view.GetSelectionEdges()->GetPixelRgbaBytes(&p, x, y);
    return p.r != 0;
}

int32_t CountEdges(const VoDocumentView& view) {
    const VoImage* edges = view.GetSelectionEdges();
    int32_t n = 0;
    for (int32_t y = 0; y < edges->GetHeight(); ++y)
        for (int32_t x = 0; x < edges->GetWidth(); ++x)
            n += Edge(view, x, y) ? 1 : 0;
    return n;
}

std::function<bool(int32_t, int32_t)> Square(int32_t from, int32_t to) {
    return [=](int32_t x, int32_t y) { return x >= from && x <= to && y >= from && y <= to; };
}

class SelectionOutlineTest : public DocumentViewTest {
protected:
    // A 100 x 100 view showing the picture at the zoom and scroll, its outline built.
    VoSmartPtr<VoDocumentView> Shown(const VoImage& picture, float zoom, VoPoint scroll) {
        VoSmartPtr<VoDocumentView> view = AttachedView(100, 100);
        OpenPicture(*view, picture, "Selected.png");
        view->Redraw();
        view->SetZoom(zoom, zoom);
        view->SetScrollOffset(scroll);
        view->SetNeedsRender(true);
        return view;
    }
};

TEST_F(SelectionOutlineTest, OutlinesFollowTheSelectionInViewPixels) {
    struct Case {
        const char* name;
        float zoom;
        VoPoint scroll;
        VoRect bounds;
        int32_t count;
        std::vector<VoPoint> set, clear;
    };
    const Case cases[] = {
        // Document pixels 10..19 at view 40..49: the 36 border pixels.
        {"zoom 1",
         1.0f,
         {30, 30},
         {40, 40, 49, 49},
         36,
         {{40, 40}, {49, 45}, {45, 49}},
         {{41, 41}, {39, 40}}},
        // Document pixels 10..19 cover view 20..39: the outer ring of 76, nothing inside.
        {"zoom 2", 2.0f, {0, 0}, {20, 20, 39, 39}, 76, {{20, 20}, {39, 39}, {21, 39}}, {{21, 21}, {38, 38}}},
        // Column x shows document column trunc(x / 0.5) = 2x: 10..19 land on view 5..9.
        {"zoom 1/2", 0.5f, {0, 0}, {5, 5, 9, 9}, 16, {{5, 5}, {9, 7}}, {{7, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoSmartPtr<VoDocumentView> view = Shown(*Selection(40, 40, Square(10, 19)), c.zoom, c.scroll);
        ASSERT_NE(view->GetSelectionEdges(), nullptr);
        EXPECT_EQ(CountEdges(*view), c.count);
        for (const VoPoint& p : c.set)
            EXPECT_TRUE(Edge(*view, p.x, p.y)) << p.x << "," << p.y;
        for (const VoPoint& p : c.clear)
            EXPECT_FALSE(Edge(*view, p.x, p.y)) << p.x << "," << p.y;
        view->ComputeSelectionBounds();
        VoRect bounds;
        view->GetSelectionBounds(bounds);
        EXPECT_EQ(bounds, c.bounds);
    }
}

TEST_F(SelectionOutlineTest, ASelectionBeyondTheVisibleAreaIsCutAtItsSidesAndBottomOnly) {
    // Everything selected but the top row; the view shows document pixels 50..149.
    VoSmartPtr<VoDocumentView> view =
        Shown(*Selection(200, 200, [](int32_t, int32_t y) { return y > 0; }), 1.0f, {-50, -50});
    // The first and last columns (100 each) and the last row between them (98); the row above the
    // first visible one is selected, so the first row shows nothing between the corners.
    EXPECT_EQ(CountEdges(*view), 298);
    EXPECT_TRUE(Edge(*view, 0, 50));
    EXPECT_TRUE(Edge(*view, 99, 50));
    EXPECT_TRUE(Edge(*view, 50, 99));
    EXPECT_TRUE(Edge(*view, 0, 0));
    EXPECT_FALSE(Edge(*view, 50, 0));
}

TEST_F(SelectionOutlineTest, ASelectionAtTheDocumentTopShowsItsTopEdgeWhenZoomedIn) {
    // Rows 0..38 selected. At zoom 2 the view row above the document (9) lies half a document pixel
    // above row 0; it is outside the document, not row 0.
    VoSmartPtr<VoDocumentView> view =
        Shown(*Selection(40, 40, [](int32_t, int32_t y) { return y < 39; }), 2.0f, {0, 10});
    EXPECT_TRUE(Edge(*view, 20, 10));
    EXPECT_FALSE(Edge(*view, 20, 11));
}

TEST_F(SelectionOutlineTest, NoSelectionLeavesTheOutlineEmpty) {
    VoSmartPtr<VoDocumentView> view = AttachedView(100, 100);
    OpenPicture(*view, *Selection(40, 40, [](int32_t, int32_t) { return true; }), "Opaque.png");
    view->Redraw();
    view->SetNeedsRender(true);
    ASSERT_NE(view->GetSelectionEdges(), nullptr);
    EXPECT_EQ(CountEdges(*view), 0);
    view->AnimateSelectionOutline();
    EXPECT_EQ(view->GetMarchPhase(), 0u);
    VoRect bounds;
    view->GetSelectionBounds(bounds);
    EXPECT_EQ(bounds, VoRect(0, 0, 0, 0));
}

TEST_F(SelectionOutlineTest, StripesMarchOverTheEdgePixelsOnly) {
    VoSmartPtr<VoDocumentView> view = Shown(*Selection(40, 40, Square(10, 19)), 1.0f, {30, 30});
    VoImage& shown = *view->GetOffscreen();
    const PxRgbaBytes inside = ui_test::At(shown, 45, 45);
    const PxRgbaBytes black(0, 0, 0, 255), white(255, 255, 255, 255);
    // Black where (x + y - phase) has bit 3 set: at phase 1, (40, 40) gives 79, (41, 40) 80,
    // (49, 40) 88; at phase 2 they give 78, 79 and 87.
    struct Step {
        uint32_t phase;
        PxRgbaBytes at4040, at4140, at4940;
    };
    for (const Step& s : {Step{1, black, white, black}, Step{2, black, black, white}}) {
        view->AnimateSelectionOutline();
        EXPECT_EQ(view->GetMarchPhase(), s.phase);
        EXPECT_EQ(ui_test::At(shown, 40, 40), s.at4040);
        EXPECT_EQ(ui_test::At(shown, 41, 40), s.at4140);
        EXPECT_EQ(ui_test::At(shown, 49, 40), s.at4940);
        EXPECT_EQ(ui_test::At(shown, 45, 45), inside);
    }
    // Bounds are dropped with the edge image they came from.
    view->PrepareSelectionEdges();
    VoRect bounds;
    view->GetSelectionBounds(bounds);
    EXPECT_EQ(bounds, VoRect(0, 0, 0, 0));
}

TEST_F(SelectionOutlineTest, AOnePixelWideSelectionIsNeverAnimated) {
    VoSmartPtr<VoDocumentView> view =
        Shown(*Selection(40, 40, [](int32_t x, int32_t y) { return x == 10 && y >= 10 && y <= 19; }), 1.0f,
              {30, 30});
    EXPECT_EQ(CountEdges(*view), 10);
    view->AnimateSelectionOutline();
    EXPECT_EQ(view->GetMarchPhase(), 0u);
}

TEST_F(SelectionOutlineTest, TheBlitArmsTheAnimationAndAnIdleTickRebuildsAStaleOutline) {
    auto* outline = new VoInt32PreferenceObj();
    outline->SetValue(1);
    SetPreference("SelL", outline);
    VoSmartPtr<VoDocumentView> view = AttachedView(100, 100);
    OpenPicture(*view, *Selection(40, 40, Square(10, 19)), "Selected.png");
    view->Redraw();
    EXPECT_TRUE(view->IsSelectionAnimating());
    view->SetNeedsRender(false);
    EXPECT_TRUE(view->NeedsRender());
    uint32_t tick = 1;
    view->OnIdle(tick);
    EXPECT_FALSE(view->NeedsRender());
    EXPECT_EQ(view->GetMarchPhase(), 1u);
    EXPECT_EQ(CountEdges(*view), 36);
    // Without the preference the next drawing disarms it.
    outline->SetValue(0);
    view->Redraw();
    EXPECT_FALSE(view->IsSelectionAnimating());
    view->OnIdle(tick);
    EXPECT_EQ(view->GetMarchPhase(), 1u);
}

TEST_F(SelectionOutlineTest, TheOutlineIsTheSameAtEveryThreadCount) {
    // A disc large enough to be cut into several bands.
    VoSmartPtr<VoImage> disc = Selection(400, 400, [](int32_t x, int32_t y) {
        return (x - 200) * (x - 200) + (y - 190) * (y - 190) < 150 * 150;
    });
    ExpectSameBytesAtEveryThreadCount("outline", [&] {
        VoSmartPtr<VoDocumentView> view = AttachedView(400, 400);
        OpenPicture(*view, *disc, "Disc.png");
        view->Redraw();
        view->SetNeedsRender(true);
        view->AnimateSelectionOutline();
        std::vector<uint8_t> bytes;
        const VoImage& shown = *view->GetOffscreen();
        for (int32_t y = 0; y < shown.GetHeight(); ++y)
            for (int32_t x = 0; x < shown.GetWidth(); ++x) {
                const PxRgbaBytes p = ui_test::At(shown, x, y);
                bytes.insert(bytes.end(), {p.r, p.g, p.b, Edge(*view, x, y) ? uint8_t(1) : uint8_t(0)});
            }
        return bytes;
    });
}

}  // namespace

namespace {

TEST_F(SelectionOutlineTest, ThePreferencesFileSwitchesTheOutlineOnWithAPlainInteger) {
    VoGlobalTransparency settings;
    EXPECT_EQ(settings.GetMaskDisplay(), 'N');
    SetPreference("SelL", new VoInt32Preference(1));
    EXPECT_EQ(settings.GetMaskDisplay(), 'A');
}

}  // namespace
