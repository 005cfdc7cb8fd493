// The document view: its streamed settings and defaults, the active view, tools made current through
// ('ATOL', 101) by injected clicks, the coordinate conversions, pictures opened as documents and drawn
// fitted over the backdrop, and the render commands on a frozen clock.
#include <gtest/gtest.h>

#include "DocumentViewTestSupport.h"

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoGlobalTransparency.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoRectActionData.h"
#include "core/idle/VoIdleList.h"
#include "core/progress/RenderProgress.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/messages/DocumentMessages.h"
#include "document/render/VoAbortUpdateIdleItem.h"
#include "document/render/VoRenderDocumentIdleItem.h"
#include "os/KeyState.h"
#include "os/testing_wm.h"
#include "support/ActionSpy.h"
#include "tools/VoToolActivationActionData.h"
#include "tools/messages/ToolMessages.h"
#include "ui/UiTestHost.h"
#include "ui/messages/UiMessages.h"

using docview_test::DocumentViewTest;
using ui_test::Id;
using ui_test::Rgba;

namespace {

std::string Written(VoStreamable& object, float version) {
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "", version);
    object.WriteTo(stream);
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
}

// Records what the view asks of it and answers with a fixed overlay area.
class VoSpyTool : public VoTool {
public:
    bool GetOverlayRect(VoDocumentView*, VoRect& area) override {
        ++asked;
        if (!hasOverlay) return false;
        area.Union(overlay);
        return true;
    }
    void SetSelected(bool selected, bool redraw) override {
        selections.push_back(selected);
        VoTool::SetSelected(selected, redraw);
    }
    bool hasOverlay = false;
    VoRect overlay;
    int asked = 0;
    std::vector<bool> selections;
};

// Counts the view rectangles it redraws.
class VoRectRecordingView : public VoDocumentView {
public:
    void RedrawRect(const VoRect& rect, bool invalidate) override {
        redrawn.push_back(rect);
        VoDocumentView::RedrawRect(rect, invalidate);
    }
    std::vector<VoRect> redrawn;
};

TEST_F(DocumentViewTest, NewViewDefaults) {
    VoDocumentView view;
    float zx = 0, zy = 0;
    view.GetZoom(zx, zy);
    EXPECT_EQ(zx, 1.0f);
    EXPECT_EQ(zy, 1.0f);
    EXPECT_EQ(view.GetScrollOffset(), VoPoint(0, 0));
    EXPECT_EQ(view.GetDocument(), nullptr);
    EXPECT_EQ(view.GetCurrentTool(), nullptr);
    EXPECT_TRUE(view.NeedsRender());
    EXPECT_TRUE(view.IsDesktopTextureShown());
    EXPECT_FALSE(view.IsDesktopColorShown());
    EXPECT_EQ(view.GetDesktopColor(), PxRgba64(0, 32767, 49151, 65535));
    EXPECT_EQ(view.GetGuideCursor().GetID(), Id("CURS"));
    // A zoom that is not positive and finite is never stored.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        view.SetZoom(bad, bad);
        view.GetZoom(zx, zy);
        EXPECT_EQ(zx, 1.0f);
    }
}

TEST_F(DocumentViewTest, LegacyStreamsReadTheColourByPositionAndWriteItByName) {
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true DOCA 0 0 60 20 0 0 100 \"\" 0 \"\" 0 0 0 ClickMask{ } 2 0 \"\" "
        "0 ";
    VoSmartPtr<VoDocumentView> read = ReadView(view + "1.0 0.5 0.0 1.0 1 0 GCUR Border{ } END", 0.9f);
    EXPECT_EQ(read->GetDesktopColor(), PxRgba64(65535, 32767, 0, 65535));
    EXPECT_TRUE(read->IsDesktopColorShown());
    EXPECT_FALSE(read->IsDesktopTextureShown());
    EXPECT_EQ(read->GetGuideCursor().GetID(), Id("GCUR"));
    // Damaged fractions are clamped, never converted out of range.
    VoSmartPtr<VoDocumentView> clamped = ReadView(view + "7.5 -3 0.0 1.0 0 1 0 Border{ } END", 0.9f);
    EXPECT_EQ(clamped->GetDesktopColor(), PxRgba64(65535, 0, 0, 65535));
    EXPECT_EQ(clamped->GetGuideCursor().GetID(), Id("CURS"));

    VoDocumentView fresh;
    const std::string written = Written(fresh, 0.9f);
    // 32767 / 65535 in single precision, and 1.
    EXPECT_NE(written.find("DesktopG(0.499992"), std::string::npos) << written;
    EXPECT_NE(written.find("DesktopA(1)"), std::string::npos) << written;
    // Current streams carry only the keyed members, and none at their defaults.
    EXPECT_EQ(Written(fresh, 1.31f).find("Desktop"), std::string::npos);
    fresh.SetDesktopColor(PxRgba64(1, 2, 3, 4));
    VoSmartPtr<VoDocumentView> back = ReadView(Written(fresh, 1.31f) + " END");
    EXPECT_EQ(back->GetDesktopColor(), PxRgba64(1, 2, 3, 4));
}

TEST_F(DocumentViewTest, TheLastViewReadIsActiveAndUnregisteredViewsHearNothing) {
    EXPECT_EQ(VoDocumentView::GetActive(), nullptr);
    VoSmartPtr<VoDocumentView> first = ReadView("{ Size(10,10) } END");
    VoSmartPtr<VoDocumentView> second = ReadView("{ Size(10,10) } END");
    EXPECT_EQ(VoDocumentView::GetActive(), second.Get());
    EXPECT_EQ(GetActiveDocumentView(), second.Get());
    second->RegisterActions();
    VoSmartPtr<VoSpyTool> tool(new VoSpyTool());
    VoSmartPtr<VoToolActivationActionData> on(new VoToolActivationActionData(tool.Get(), true));
    VoActionHandler::Get().SendAction(tool_msg::kActivate, on.Get());
    EXPECT_EQ(second->GetCurrentTool(), tool.Get());
    second->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    second->UnregisterActions();
    VoActionHandler::Get().SendAction(tool_msg::kActivate, on.Get());
    EXPECT_EQ(second->GetCurrentTool(), nullptr);
    // A payload of another kind is ignored.
    second->RegisterActions();
    VoSmartPtr<VoBoolActionData> other(new VoBoolActionData(true));
    VoActionHandler::Get().SendAction(tool_msg::kActivate, other.Get());
    EXPECT_EQ(second->GetCurrentTool(), nullptr);
    SetPreference("ADCV", nullptr);
    EXPECT_EQ(VoDocumentView::GetActive(), nullptr);
}

TEST_F(DocumentViewTest, ClickingAToolButtonMakesItCurrent) {
    VoSmartPtr<VoDocumentView> view = AttachedView(60, 40);
    ActionSpy spy;
    spy.Watch(tool_msg::kActivate);
    VoSmartPtr<VoTool> tools[2] = {VoSmartPtr<VoTool>(new VoTool()), VoSmartPtr<VoTool>(new VoTool())};
    for (int i = 0; i < 2; ++i) {
        host->AddSubView(VoSmartPtr<VoView>(tools[i]));
        tools[i]->SetPosition(VoPoint(100 + 40 * i, 0), false);
        tools[i]->SetSize(CP_Size{32, 32}, false, false);
    }
    host->Click(150, 10);  // tool 2
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(dynamic_cast<VoToolActivationActionData*>(spy.seen[0].data.Get())->GetTool(), tools[1].Get());
    EXPECT_EQ(view->GetCurrentTool(), tools[1].Get());
    EXPECT_TRUE(tools[1]->IsSelected());
    host->Click(110, 10);  // tool 1 takes over; tool 2 is deselected
    EXPECT_EQ(view->GetCurrentTool(), tools[0].Get());
    EXPECT_TRUE(tools[0]->IsSelected());
    EXPECT_FALSE(tools[1]->IsSelected());
    host->Click(110, 10);  // "ClickToDeselect": no tool
    EXPECT_EQ(view->GetCurrentTool(), nullptr);
    EXPECT_FALSE(tools[0]->IsSelected());
}

TEST_F(DocumentViewTest, ActivationWithControlHeldOpensTheToolBar) {
    Globals().GetBaseFolder() = temp.Internal() + "\\Base\\";
    temp.WriteFile("Base/Styles/ToolBars/Pen.iqu",
                   "IQUI \"layout\" Version(1.31)\r\nVoView {PaneID(PENB) Shown(false)}\r\nEND\r\n");
    SetBool("DCTP", false);
    SetBool("AATP", true);
    VoSmartPtr<VoDocumentView> view = AttachedView(60, 40);
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "{ Size(32,32) ToolBar(\"Pen\") } END");
    VoSmartPtr<VoTool> pen(new VoTool());
    pen->ReadFrom(stream);
    host->AddSubView(VoSmartPtr<VoView>(pen));
    pen->SetPosition(VoPoint(100, 0), false);
    pen->SetSize(CP_Size{32, 32}, false, false);
    host->Key(os::VK_CONTROL, true);
    host->Click(110, 10);
    host->Key(os::VK_CONTROL, false);
    EXPECT_EQ(view->GetCurrentTool(), pen.Get());
    EXPECT_TRUE(pen->IsToolBarShown());
}

TEST_F(DocumentViewTest, SetCurrentToolAsksDeselectsAndRedraws) {
    VoSmartPtr<VoRectRecordingView> view = AttachedView<VoRectRecordingView>(100, 100);
    VoSmartPtr<VoSpyTool> a(new VoSpyTool()), b(new VoSpyTool());
    a->hasOverlay = true;
    a->overlay = VoRect(10, 10, 20, 20);
    b->hasOverlay = true;
    b->overlay = VoRect(30, 5, 40, 15);
    view->SetCurrentTool(a.Get(), true);
    EXPECT_EQ(a->selections, std::vector<bool>{true});
    ASSERT_EQ(view->redrawn.size(), 1u);
    EXPECT_EQ(view->redrawn[0], VoRect(10, 10, 20, 20));
    // The old tool is asked and deselected; the union of both areas is redrawn once.
    view->SetCurrentTool(b.Get(), true);
    EXPECT_EQ(a->selections, (std::vector<bool>{true, false}));
    EXPECT_EQ(b->selections, std::vector<bool>{true});
    ASSERT_EQ(view->redrawn.size(), 2u);
    EXPECT_EQ(view->redrawn[1], VoRect(10, 5, 40, 20));
    // The current tool again: only its area is redrawn, nothing deselected.
    view->SetCurrentTool(b.Get(), true);
    EXPECT_EQ(b->selections, std::vector<bool>{true});
    EXPECT_EQ(view->redrawn.back(), VoRect(30, 5, 40, 15));
    // An old tool only the view holds is dropped without being asked.
    VoSmartPtr<VoSpyTool> made(new VoSpyTool());
    VoSpyTool* loose = made.Get();
    view->SetCurrentTool(loose, true);
    made = nullptr;
    const int asked = loose->asked;
    view->SetCurrentTool(a.Get(), true);  // `loose` is gone now
    EXPECT_EQ(asked, 1);
    view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    EXPECT_EQ(view->GetCurrentTool(), nullptr);
    EXPECT_EQ(a->selections.back(), false);
    const size_t redraws = view->redrawn.size();
    view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);  // none current: nothing
    EXPECT_EQ(view->redrawn.size(), redraws);
}

TEST_F(DocumentViewTest, ConversionsTruncateTowardZero) {
    VoDocumentView view;
    view.SetZoom(2.0f, 2.0f);
    view.SetScrollOffset(VoPoint(10, 20));
    struct Case {
        VoPoint in, out;
    };
    for (const Case& c : {Case{{15, 25}, {2, 2}}, Case{{5, 25}, {-2, 2}}, Case{{10, 20}, {0, 0}}}) {
        VoPoint p = c.in;
        CP_Point result;
        view.ViewToDocumentPoint(result, p);
        EXPECT_EQ(p, c.out);
        EXPECT_EQ(result.h, c.out.x);
        EXPECT_EQ(result.v, c.out.y);
    }
    VoPoint doc(3, 4);
    CP_Point result;
    view.DocumentToViewPoint(result, doc);
    EXPECT_EQ(doc, VoPoint(16, 28));
    VoRect r(0, 0, 4, 4), out;
    view.DocumentToViewRect(out, r, false);
    EXPECT_EQ(out, VoRect(10, 20, 18, 28));
    EXPECT_EQ(r, VoRect(10, 20, 18, 28));
    r = VoRect(0, 0, 4, 4);
    EXPECT_EQ(view.DocumentToViewRect(out, r, true), VoRect(10, 20, 19, 29));
    r = VoRect(10, 20, 19, 29);
    EXPECT_EQ(view.ViewToDocumentRect(out, r), VoRect(0, 0, 4, 4));
    VoDPoint2d d(15, 25);
    view.ViewToDocumentDPoint(d);
    EXPECT_DOUBLE_EQ(d.x, 2.5);
    view.DocumentToViewDPoint(d);
    EXPECT_DOUBLE_EQ(d.x, 15.0);
    // At 50 % both forms are equal.
    view.SetZoom(0.5f, 0.5f);
    VoRect plain(0, 0, 9, 9), inclusive(0, 0, 9, 9);
    EXPECT_EQ(view.DocumentToViewRect(out, plain, false), view.DocumentToViewRect(out, inclusive, true));
}

TEST_F(DocumentViewTest, OverlayImageGrowsAndKeepsItsPixels) {
    VoDocumentView view;
    VoImage* first = view.GetOverlayImage(VoRect(0, 0, 99, 49));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 100);
    EXPECT_EQ(first->GetHeight(), 50);
    const PxRgbaBytes on = Rgba(255, 255, 255);
    first->SetPixelRgbaBytes(&on, 99, 49);
    VoImage* grown = view.GetOverlayImage(VoRect(0, 0, 49, 199));
    EXPECT_EQ(grown->GetWidth(), 100);
    EXPECT_EQ(grown->GetHeight(), 200);
    EXPECT_EQ(ui_test::At(*grown, 99, 49).r, 255);
    EXPECT_EQ(ui_test::At(*grown, 99, 150).r, 0);
    // A degenerate request still gets at least one pixel.
    VoDocumentView other;
    VoImage* tiny = other.GetOverlayImage(VoRect(0, 0, -5, -5));
    EXPECT_EQ(tiny->GetWidth(), 1);
    EXPECT_EQ(tiny->GetHeight(), 1);
}

// A 1000 x 500 picture whose pixel at (x, y) is (x mod 256, y mod 256, 7).
VoSmartPtr<VoImage> Gradient(int32_t w, int32_t h) {
    VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const PxRgbaBytes p(uint8_t(x % 256), uint8_t(y % 256), 7, 255);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    return image;
}

TEST_F(DocumentViewTest, APictureBecomesADocumentFittedAndCentred) {
    VoSmartPtr<VoDocumentView> view = AttachedView(500, 500);
    view->ShowDesktopColor();
    OpenPicture(*view, *Gradient(1000, 500), "Beach.png");
    VoDocument* document = view->GetDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->NameRef(), "Beach");
    EXPECT_EQ(document->FileNameRef(), "Beach.png");
    EXPECT_EQ(document->GetResolution(), 72.0f);
    EXPECT_EQ(document->SizeUnitRef(), "pixels");
    EXPECT_EQ(document->GetPixelSize(), VoPoint(1000, 500));
    const VoLayerList& layers = document->Layers()->SubLayers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_NE(dynamic_cast<VoImageLayer*>(layers[0].Get()), nullptr);
    EXPECT_EQ(layers[0]->NameRef(), "Beach");

    view->Redraw();
    float zx = 0, zy = 0;
    view->GetZoom(zx, zy);
    EXPECT_FLOAT_EQ(zx, 1.0f / 2.99f);
    EXPECT_EQ(view->GetScrollOffset(), VoPoint(83, 166));
    VoImage& shown = *view->GetOffscreen();
    // The picture is sampled at trunc((x - 83) * 999 / 333): column 3 per view pixel.
    for (const VoPoint& p : {VoPoint(83, 166), VoPoint(200, 250), VoPoint(416, 332)}) {
        const int32_t sx = int32_t((p.x - 83) * (999.0f / 333.0f));
        const int32_t sy = int32_t((p.y - 166) * (499.0f / 166.0f));
        const PxRgbaBytes px = ui_test::At(shown, p.x, p.y);
        EXPECT_EQ(px.r, sx % 256) << p.x << "," << p.y;
        EXPECT_EQ(px.g, sy % 256) << p.x << "," << p.y;
        EXPECT_EQ(px.b, 7);
    }
    // Outside the document: the desktop colour (0, 32767, 49151) as bytes.
    const PxRgbaBytes desk = ui_test::At(shown, 10, 10);
    EXPECT_EQ(desk.r, 0);
    EXPECT_EQ(desk.g, 127);
    EXPECT_EQ(desk.b, 191);
    // Drawn again, the fit is not recomputed.
    view->SetScrollOffset(VoPoint(5, 5));
    view->Redraw();
    EXPECT_EQ(view->GetScrollOffset(), VoPoint(5, 5));
}

TEST_F(DocumentViewTest, TransparencyShowsTheCheckerboardAndAMaskLayer) {
    VoSmartPtr<VoDocumentView> view = AttachedView(40, 30);
    // Three columns of 8 pixels: alpha 0, 128, 255 of pure red; the top row fully transparent.
    VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(24, 16));
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 24; ++x) {
            const uint8_t alpha = y == 0 ? 0 : x < 8 ? 0 : x < 16 ? 128 : 255;
            const PxRgbaBytes p(200, 0, 0, alpha);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    OpenPicture(*view, *picture, "Glass.png");
    view->Redraw();
    EXPECT_EQ(view->GetScrollOffset(), VoPoint(8, 7));
    VoImage& shown = *view->GetOffscreen();
    // Cells of 8 view pixels: grey 184 where column and row parity agree, white where they differ.
    EXPECT_EQ(ui_test::At(shown, 8, 8).r, 184);
    EXPECT_EQ(ui_test::At(shown, 9, 16).r, 255);
    // Alpha 128 of (200, 0, 0) over white: (200 * 128 + 255 * 127 + 127) / 255 = 227 and
    // (255 * 127 + 127) / 255 = 127; over grey 184: 192 and 92.
    EXPECT_EQ(ui_test::At(shown, 17, 8).r, 227);
    EXPECT_EQ(ui_test::At(shown, 17, 8).g, 127);
    EXPECT_EQ(ui_test::At(shown, 17, 16).r, 192);
    EXPECT_EQ(ui_test::At(shown, 17, 16).g, 92);
    EXPECT_EQ(ui_test::At(shown, 30, 10), PxRgbaBytes(200, 0, 0, 255));
    // The fully transparent top row gives a mask layer right after the base layer.
    const VoLayerList& layers = view->GetDocument()->Layers()->SubLayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_NE(dynamic_cast<VoImageLayer*>(layers[0].Get()), nullptr);
    EXPECT_NE(dynamic_cast<VoMaskLayer*>(layers[1].Get()), nullptr);
}

TEST_F(DocumentViewTest, OpaquePicturesGetNoMaskLayer) {
    struct Case {
        const char* name;
        uint8_t inner;  // alpha inside the one-pixel opaque frame
        uint8_t frame;
    };
    for (const Case& c :
         {Case{"opaque", 255, 255}, Case{"holes inside a frame", 0, 255}, Case{"alpha 1 everywhere", 1, 1}}) {
        SCOPED_TRACE(c.name);
        VoSmartPtr<VoDocumentView> view = AttachedView(40, 30);
        VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(10, 10));
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 10; ++x) {
                const bool edge = x == 0 || y == 0 || x == 9 || y == 9;
                const PxRgbaBytes p(9, 9, 9, edge ? c.frame : c.inner);
                picture->SetPixelRgbaBytes(&p, x, y);
            }
        OpenPicture(*view, *picture, "Plain.png");
        ASSERT_NE(view->GetDocument(), nullptr);
        EXPECT_EQ(view->GetDocument()->Layers()->SubLayers().size(), 1u);
    }
}

TEST_F(DocumentViewTest, APictureThatCannotBeReadMakesNoDocument) {
    VoSmartPtr<VoDocumentView> view = AttachedView(40, 30);
    temp.WriteFile("Broken.png", "\x89PNG\r\n\x1a\n broken");
    proxy = VoSmartPtr<VoProxy>(new VoProxy());
    proxy->SetPath(temp.Internal() + "\\Broken.png");
    view->LoadDocument(temp.Internal() + "\\Broken.png");
    EXPECT_EQ(view->GetDocument(), nullptr);
    EXPECT_TRUE(view->Documents().empty());
}

TEST_F(DocumentViewTest, ReadOutsOfAShownDocument) {
    VoSmartPtr<VoDocumentView> view = AttachedView(700, 500);
    ActionSpy spy;
    spy.Watch(file_msg::kZoom);
    spy.Watch(infobar_msg::kZoom);
    spy.Watch(infobar_msg::kWidth);
    spy.Watch(infobar_msg::kHeight);
    spy.Watch(doclist_msg::kAdded);
    VoSmartPtr<VoDocument> document(new VoDocument());
    document->SetName("Shot");
    document->SetPixelSize(VoPoint(640, 480));
    document->SetPixelWidthValue(640);
    document->SetPixelHeightValue(480);
    document->SetResolution(72.0f);
    view->AddDocument(document);
    EXPECT_EQ(spy.Texts(doclist_msg::kAdded), std::vector<std::string>{"Shot"});
    EXPECT_EQ(spy.Texts(file_msg::kZoom), std::vector<std::string>{"100"});
    EXPECT_EQ(spy.Texts(infobar_msg::kZoom), std::vector<std::string>{"100%"});
    EXPECT_EQ(spy.Texts(infobar_msg::kWidth), std::vector<std::string>{"W:  8.888\""});
    EXPECT_EQ(spy.Texts(infobar_msg::kHeight), std::vector<std::string>{"H:  6.666\""});
    // No resolution: inches at 72 dots per inch rather than a division by zero.
    document->SetResolution(0.0f);
    view->SetDocument(nullptr);
    view->SetDocument(document.Get());
    EXPECT_EQ(spy.Texts(infobar_msg::kWidth).back(), "W:  8.888\"");
}

TEST_F(DocumentViewTest, RenderCommandsFollowTheDelay) {
    VoSmartPtr<VoDocumentView> view = AttachedView(60, 40);
    VoSmartPtr<VoDocument> document(new VoDocument());
    document->SetPixelSize(VoPoint(20, 10));
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    VoSmartPtr<VoImage> red = ui_test::Solid(20, 10, Rgba(255, 0, 0));
    layer->SetSourceImage(red.Get());
    document->Layers()->AddBaseLayer(layer.Get(), nullptr);
    view->AddDocument(document);
    auto* rend = new VoInt32Preference();
    rend->SetValue(2);
    SetPreference("REND", rend);
    // A render cleans the dirty layer.
    auto rendered = [&] { return !layer->IsDirty(); };
    // Two changes a second apart render once, two seconds after the last.
    layer->SetDirty(true, true);
    view->ApplyActionData(docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id, nullptr);
    os::testing::AdvanceTickCount(1000);
    RunIdlePass();
    view->ApplyActionData(docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id, nullptr);
    for (int i = 0; i < 3; ++i) {
        os::testing::AdvanceTickCount(500);
        RunIdlePass();
    }
    EXPECT_FALSE(rendered());
    os::testing::AdvanceTickCount(1100);
    RunIdlePass();
    EXPECT_TRUE(rendered());
    EXPECT_EQ(PendingRenderItem, nullptr);
    // Render now, and a pending job is withdrawn.
    layer->SetDirty(true, true);
    view->ApplyActionData(docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id, nullptr);
    EXPECT_NE(PendingRenderItem, nullptr);
    EXPECT_TRUE(view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr));
    EXPECT_TRUE(rendered());
    EXPECT_EQ(PendingRenderItem, nullptr);
    // Without a document 104 is not handled.
    view->SetDocument(nullptr);
    EXPECT_FALSE(view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr));
}

}  // namespace

namespace {

// An image layer that looks for a cancel before it renders, as every long render does.
class VoCheckingLayer : public VoImageLayer {
public:
    VoImagePtr Render(VoRenderRequest& request) override {
        CheckRenderAbort();
        return VoImageLayer::Render(request);
    }
};

// An image layer that keeps the area each render asked for.
class VoAreaLayer : public VoImageLayer {
public:
    VoImagePtr Render(VoRenderRequest& request) override {
        area = request.areaToRender;
        return VoImageLayer::Render(request);
    }
    VoRect area = VoRect::kEmpty;
};

}  // namespace

// At 14 % the picture's 400 columns take 56 view columns; the last of them stands for document columns
// 393-399 (399 x 0.14 = 55.86), which the render must reach, or the view's last column keeps what an
// earlier render left there. A view area ending inside the picture reaches to the last column under it
// (view column 27 past the picture's left edge: 28 / 0.14 = 200 columns, 0-199), and at 100 % or more
// the area maps as it is.
TEST_F(DocumentViewTest, AZoomedOutRenderReachesTheLastDocumentPixelsUnderTheAreasLastViewPixels) {
    VoSmartPtr<VoDocumentView> view = AttachedView(200, 150);
    VoSmartPtr<VoDocument> document(new VoDocument());
    document->SetPixelSize(VoPoint(400, 300));
    VoSmartPtr<VoAreaLayer> layer(new VoAreaLayer());
    VoSmartPtr<VoImage> red = ui_test::Solid(400, 300, Rgba(255, 0, 0));
    layer->SetSourceImage(red.Get());
    document->Layers()->AddBaseLayer(layer.Get(), nullptr);
    view->AddDocument(document);
    view->SetZoom(0.14f, 0.14f);
    VoRect visible;
    view->GetVisibleDocumentRect(visible);
    const VoPoint at = view->GetScrollOffset();
    ASSERT_EQ(visible.right - at.x, 55);
    ASSERT_EQ(visible.bottom - at.y, 41);  // 299 x 0.14 = 41.86
    VoImagePtr result;
    layer->SetDirty(true, true);
    view->RenderDocument(result, visible);
    EXPECT_EQ(layer->area, VoRect(0, 0, 399, 299));
    layer->SetDirty(true, true);
    view->RenderDocument(result, VoRect(at.x, at.y, at.x + 27, at.y + 13));
    EXPECT_EQ(layer->area.right, 199);
    EXPECT_EQ(layer->area.bottom, 99);  // 14 / 0.14 = 100 rows, 0-99
    view->SetZoom(2.0f, 2.0f);
    const VoPoint at2 = view->GetScrollOffset();
    layer->SetDirty(true, true);
    view->RenderDocument(result, VoRect(at2.x, at2.y, at2.x + 27, at2.y + 13));
    EXPECT_EQ(layer->area, VoRect(0, 0, 13, 6));
}

// A render of the whole view, asked for by the document, draws the picture's last view column and row: the
// area goes to the document and back, and must come back whole. At 14 % view column 55 shows document
// columns 393-399 (truncated there and back it came back as column 54); at 200 % document column 399
// covers view columns 798-799, the last of them 99 when scrolled 700 to the left.
TEST_F(DocumentViewTest, ARenderForTheWholeViewRedrawsThePicturesLastColumnAndRow) {
    struct Case {
        float zoom;
        VoPoint scroll;  // the view pixel of document pixel (0, 0)
        VoPoint last;    // the view pixel of document pixel (399, 299)
    };
    for (const Case& c :
         {Case{0.14f, VoPoint(72, 54), VoPoint(127, 95)}, Case{2.0f, VoPoint(-700, -500), VoPoint(99, 99)}}) {
        SCOPED_TRACE(c.zoom);
        VoSmartPtr<VoDocumentView> view = AttachedView(200, 150);
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(400, 300));
        VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
        VoSmartPtr<VoImage> red = ui_test::Solid(400, 300, Rgba(255, 0, 0));
        layer->SetSourceImage(red.Get());
        document->Layers()->AddBaseLayer(layer.Get(), nullptr);
        view->AddDocument(document);
        view->SetZoom(c.zoom, c.zoom);
        view->SetScrollOffset(c.scroll);
        VoImagePtr result;
        view->RenderDocument(result, view->GetLocalBounds());
        view->Redraw();
        ASSERT_EQ(ui_test::At(*view->GetOffscreen(), c.last.x, c.last.y), Rgba(255, 0, 0));
        VoSmartPtr<VoImage> blue = ui_test::Solid(400, 300, Rgba(0, 0, 255));
        layer->SetSourceImage(blue.Get());
        layer->SetDirty(true, true);
        EXPECT_TRUE(view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr));
        const VoImage& shown = *view->GetOffscreen();
        EXPECT_EQ(ui_test::At(shown, c.last.x, c.last.y), Rgba(0, 0, 255));
        EXPECT_EQ(ui_test::At(shown, c.last.x, c.scroll.y < 0 ? 0 : c.scroll.y), Rgba(0, 0, 255));
        EXPECT_EQ(ui_test::At(shown, c.scroll.x < 0 ? 0 : c.scroll.x, c.last.y), Rgba(0, 0, 255));
    }
}

TEST_F(DocumentViewTest, AQueuedClickCancelsTheRenderAndTheViewRendersAgainLater) {
    VoSmartPtr<VoDocumentView> view = AttachedView(60, 40);
    VoSmartPtr<VoDocument> document(new VoDocument());
    document->SetPixelSize(VoPoint(20, 10));
    VoSmartPtr<VoImageLayer> below(new VoImageLayer()), above(new VoCheckingLayer());
    VoSmartPtr<VoImage> red = ui_test::Solid(20, 10, Rgba(255, 0, 0));
    below->SetSourceImage(red.Get());
    above->SetSourceImage(red.Get());
    document->Layers()->AddBaseLayer(below.Get(), nullptr);
    document->Layers()->InsertSubLayerAfter(above.Get(), below.Get());
    view->AddDocument(document);
    ActionSpy spy;
    spy.Watch(docview_msg::kRenderNow);
    struct Case {
        const char* name;
        int32_t rend;  // -2: no 'REND'
        bool repaired;
    };
    // Without 'REND' first: there is no way to remove it again.
    for (const Case& c : {Case{"no REND", -2, false}, Case{"REND 2", 2, true}}) {
        SCOPED_TRACE(c.name);
        spy.seen.clear();
        if (c.rend >= 0) {
            auto* rend = new VoInt32Preference();
            rend->SetValue(c.rend);
            SetPreference("REND", rend);
        }
        below->SetDirty(true, true);
        // A left click waits in the queue: the render stops at its first check.
        SetRenderAbortHook([] { return true; });
        VoImagePtr result;
        view->RenderDocument(result, view->GetLocalBounds());
        SetRenderAbortHook(nullptr);
        EXPECT_EQ(result, nullptr);
        EXPECT_TRUE(LastRenderAborted);
        EXPECT_TRUE(below->IsDirty());
        EXPECT_TRUE(above->IsDirty());
        EXPECT_EQ(PendingAbortUpdateItem != nullptr, c.repaired);
        // The repair asks for a render once more than 90 ticks (1.5 s) have passed.
        os::testing::AdvanceTickCount(1450);
        RunIdlePass();
        EXPECT_TRUE(spy.seen.empty());
        os::testing::AdvanceTickCount(100);
        RunIdlePass();
        EXPECT_EQ(spy.seen.size(), c.repaired ? 1u : 0u);
    }
}

// A view that changes size keeps the picture in sight: a whole picture stays whole and centred, shrunk
// to fit where it must and given its zoom back once there is room again, unless the user zoomed
// meanwhile; a picture larger than the view keeps the point at the view's centre there.
TEST_F(DocumentViewTest, AResizedViewKeepsThePictureWholeAndCentredOrItsCentrePoint) {
    host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoTestHostWindow(1000, 800));
    struct Step {
        int width;
        float zoomTo;  // 0: no zoom by the user before the resize
        float zoom;
        VoPoint offset;
    };
    struct Case {
        const char* what;
        float zoomFirst;  // 0: the zoom the first drawing chose (100 % for this picture)
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // 800 x 600 in 906 x 680 at 100 % lies at (53, 40); in 574 wide it is fitted: 574 / 800, its
        // height 430, (680 - 430) / 2 = 125 down.
        {"whole, narrowed and widened again",
         0.0f,
         {{574, 0.0f, 574.0f / 800.0f, VoPoint(0, 125)}, {906, 0.0f, 1.0f, VoPoint(53, 40)}}},
        // Zoomed to 50 % while narrowed: 400 x 300 stays, centred at (253, 190) once widened.
        {"the user's zoom is kept",
         0.0f,
         {{574, 0.0f, 574.0f / 800.0f, VoPoint(0, 125)}, {906, 0.5f, 0.5f, VoPoint(253, 190)}}},
        // At 200 % the offset is (-347, -260): the view's centre (453, 340) shows picture point (400, 300),
        // which 574 wide stays at the centre (287, 340): 287 - 800 = -513.
        {"larger than the view", 2.0f, {{574, 0.0f, 2.0f, VoPoint(-513, -260)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoSmartPtr<VoDocumentView> view = AttachedView(906, 680);
        OpenPicture(*view, *Gradient(800, 600), "Beach.png");
        view->Redraw();
        EXPECT_EQ(view->GetScrollOffset(), VoPoint(53, 40));
        if (c.zoomFirst > 0.0f) view->ZoomTo(c.zoomFirst);
        for (const Step& s : c.steps) {
            if (s.zoomTo > 0.0f) view->ZoomTo(s.zoomTo);
            view->SetSize(CP_Size{static_cast<int16_t>(s.width), 680}, true, true);
            float zx = 0, zy = 0;
            view->GetZoom(zx, zy);
            EXPECT_FLOAT_EQ(zx, s.zoom) << s.width;
            EXPECT_EQ(view->GetScrollOffset(), s.offset) << s.width;
        }
        host->RemoveSubView(view.Get());
    }
}

// "Open as the only document" is one preference under two names, 'CODO' before 'ODOC': when set, a picture
// opened asks the other documents to close first. The steps build on each other: a name once given is
// changed, never taken away.
TEST_F(DocumentViewTest, OpeningAsTheOnlyDocumentReadsEitherName) {
    struct Step {
        const char* name;
        std::vector<std::pair<const char*, bool>> set;
        size_t closes;
    } steps[] = {
        {"neither name", {}, 0},
        {"ODOC alone, on", {{"ODOC", true}}, 1},
        {"ODOC alone, off", {{"ODOC", false}}, 0},
        {"CODO on over ODOC off", {{"CODO", true}}, 1},
        {"CODO off holds over ODOC on", {{"CODO", false}, {"ODOC", true}}, 0},
    };
    VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(4, 3));
    picture->Fill(PxRgba64(0, 0, 65535, 65535));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        VoSmartPtr<VoDocumentView> view = AttachedView(40, 30);
        for (auto [code, on] : step.set)
            SetBool(code, on);
        ActionSpy spy;
        spy.Watch(file_msg::kCloseOthers);
        OpenPicture(*view, *picture, "Blue.png");
        ASSERT_NE(view->GetDocument(), nullptr);
        EXPECT_EQ(spy.seen.size(), step.closes);
    }
    SetBool("ODOC", false);
}
