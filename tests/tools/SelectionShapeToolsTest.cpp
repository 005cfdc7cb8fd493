// The rectangle, rounded-rectangle and ellipse selection tools: the shape drawn into the view's picture
// while dragging, the picture put back byte for byte, the document rectangle as dragged, the order of
// sending and erasing, clicks, and the selection layer selecting what was dragged.
#include <gtest/gtest.h>

#include "PlacementToolTestSupport.h"
#include "ToolAnswer.h"
#include "core/actions/VoRectActionData.h"
#include "document/layers/VoImageLayer.h"
#include "document/model/VoDocument.h"
#include "effects/messages/EffectMessages.h"
#include "effects/special/VoAdjustmentLayer.h"
#include "effects/special/VoSelectionLayer.h"
#include "image/core/VoTypedImage.h"
#include "tools/selection/VoToolEllipse.h"
#include "tools/selection/VoToolRect.h"
#include "tools/selection/VoToolRoundRect.h"

using namespace placement_test;
using ui_test::Id;

namespace {

// Where the tools' text ("SelectType('SELT') SelectID(3)") says the selection is announced.
constexpr VoFilePair kSelectionAnnounced(FourCC("SELT"), 3);

// Walks the image row by row and keeps all four channels, so == on two results compares the pixel
// count, every colour and every alpha. That is how the tests prove the picture came back
// unchanged.
std::vector<PxRgbaBytes> Bytes(const VoImage& image) {
    std::vector<PxRgbaBytes> out;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            PxRgbaBytes p;
            image.GetPixelRgbaBytes(&p, x, y);
            out.push_back(p);
        }
    return out;
}

// The view's picture: a grey gradient the tools draw into.
class PictureCanvas : public RecordingCanvas {
public:
    // Red is x, green is y and blue is 90 throughout, so each pixel is unique and its original
    // value can be read from its coordinates. Both sizes stay below 256, so the casts lose
    // nothing.
    PictureCanvas() : picture(new VoTypedImageRgbaBytes(160, 120)) {
        for (int32_t y = 0; y < 120; ++y)
            for (int32_t x = 0; x < 160; ++x) {
                const PxRgbaBytes p(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 255);
                picture->SetPixelRgbaBytes(&p, x, y);
            }
    }
    // Hands out whatever picture holds at the moment of the call, without giving up ownership. A
    // test that assigns another image to the field therefore swaps the picture in the middle of a
    // gesture.
    VoImage* GetOffscreenImage(VoDocumentView*) override { return picture.Get(); }
    VoSmartPtr<VoImage> picture;
};

// Runs each test with its own canvas installed as the global tool canvas, and with a spy that
// collects the rectangles the tools send.
class SelectionShapeToolsTest : public ui_test::HostFixture {
protected:
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        // Read before the next line replaces it, as TearDown needs the earlier canvas to put back.
        previous = GetToolCanvas();
        SetToolCanvas(&canvas);
        spy.Watch(selection_tool_msg::kRectangle);
    }
    void TearDown() override {
        // The installed canvas is a member of this fixture and is destroyed with it, so the global
        // pointer has to leave it before that happens.
        SetToolCanvas(previous);
        ui_test::HostFixture::TearDown();
    }
    // Builds a tool from its text form and points the canvas at it. callBack names only the latest
    // tool, so a test that uses several makes each one just before its gesture.
    template <class T>
    VoSmartPtr<T> Make() {
        VoSmartPtr<T> tool =
            ReadTool<T>("{ ActionType(SeLL) ActionID(7) SelectType('SELT') SelectID(3) } END");
        canvas.callBack = tool.Get();
        return tool;
    }
    PxRgbaBytes Pixel(int32_t x, int32_t y) const {
        PxRgbaBytes p;
        canvas.picture->GetPixelRgbaBytes(&p, x, y);
        return p;
    }
    // Returns the rectangles sent so far with their corners exactly as sent, unsorted. Payloads of
    // another type are skipped, and each rectangle must carry the update flag, so every test that
    // calls this checks the flag too.
    std::vector<VoRect> SentRects() const {
        std::vector<VoRect> out;
        for (const Sent* s :
             SentTo(spy, selection_tool_msg::kRectangle.type, selection_tool_msg::kRectangle.id))
            if (auto* r = dynamic_cast<VoRectActionData*>(s->data.Get())) {
                EXPECT_TRUE(r->GetUpdate());
                out.push_back(r->GetRect());
            }
        return out;
    }

    PictureCanvas canvas;
    VoToolCanvas* previous = nullptr;
    ActionSpy spy;
};

TEST_F(SelectionShapeToolsTest, TheRectangleDrawsAFrameAroundATranslucentInteriorAndPutsThePictureBack) {
    VoSmartPtr<VoToolRect> tool = Make<VoToolRect>();
    const std::vector<PxRgbaBytes> before = Bytes(*canvas.picture);
    tool->MouseDown(At(100, 50), nullptr);
    // Two steps are needed: the second must remove the frame of the first, whose bottom edge ran
    // along y = 60, before it draws its own.
    tool->MouseDrag(At(70, 60), nullptr);
    tool->MouseDrag(At(40, 80), nullptr);
    // The frame (40, 50)-(100, 80) in opaque blue; inside, blue at alpha 13107 (0.2) over the picture
    // (x, y, 90): red and green keep 0.8 of theirs, blue 0.8 * 90 + 0.2 * 255 = 123.
    struct Case {
        int32_t x, y;
        PxRgbaBytes p;
    } cases[] = {
        {40, 50, {0, 0, 255, 255}},   {100, 80, {0, 0, 255, 255}},   {70, 50, {0, 0, 255, 255}},
        {40, 65, {0, 0, 255, 255}},   {41, 51, {33, 41, 123, 255}},  {99, 79, {79, 63, 123, 255}},
        {39, 65, {39, 65, 90, 255}},  {101, 65, {101, 65, 90, 255}}, {70, 81, {70, 81, 90, 255}},
        {70, 60, {56, 48, 123, 255}},  // inside the new frame, where the first step's frame ran
    };
    // Colours may be off by one because 0.8 of a channel has to be rounded, for example 0.8 * 41 =
    // 32.8 against the expected 33. Alpha must match exactly.
    for (const Case& c : cases) {
        const PxRgbaBytes p = Pixel(c.x, c.y);
        EXPECT_NEAR(p.r, c.p.r, 1) << c.x << "," << c.y;
        EXPECT_NEAR(p.g, c.p.g, 1) << c.x << "," << c.y;
        EXPECT_NEAR(p.b, c.p.b, 1) << c.x << "," << c.y;
        EXPECT_EQ(p.a, c.p.a) << c.x << "," << c.y;
    }
    VoRect area = VoRect::kEmpty;
    // The false result does not mean that there is no area: the call still fills in the rectangle,
    // with its corners sorted.
    EXPECT_FALSE(tool->GetOverlayRect(nullptr, area));
    EXPECT_EQ(area, VoRect(39, 49, 101, 81)) << "the span grown by 1, though dragged leftwards";
    tool->MouseUp(At(40, 80), nullptr);
    EXPECT_EQ(Bytes(*canvas.picture), before);
    // Left and top from the press, right and bottom from the pointer: not reordered.
    EXPECT_EQ(SentRects(), std::vector<VoRect>{VoRect(100, 50, 40, 80)});
    // The release resets both points to the origin. The overlay area asked for below is then the
    // single point (0, 0) grown by 1 on each side, which gives (-1, -1)-(1, 1).
    EXPECT_EQ(tool->GetPressPoint(), VoPoint(0, 0));
    EXPECT_EQ(tool->GetCurrentPoint(), VoPoint(0, 0));
    area = VoRect::kEmpty;
    tool->GetOverlayRect(nullptr, area);
    EXPECT_EQ(area, VoRect(-1, -1, 1, 1));
}

// The interior's blue at alpha 51 (13107 of 65535) over pixels of every kind of alpha: over opaque
// ones c' = (51 c + 204 d + 127) / 255; over translucent ones the alpha grows to a + 51 and
// c' = (51 c + a d + (a + 51) / 2) / (a + 51). Afterwards the picture comes back exactly.
TEST_F(SelectionShapeToolsTest, TheRectangleInteriorBlendsOverTranslucentPixelsToo) {
    struct Case {
        int32_t x;
        PxRgbaBytes under, shown;
    } cases[] = {
        // 40927 / 255, 20527 / 255, 13132 / 255.
        {60, {200, 100, 0, 255}, {160, 80, 51, 255}},
        // 10075 / 151, 10075 / 151, (13005 + 10000 + 75) / 151.
        {61, {100, 100, 100, 100}, {66, 66, 152, 151}},
        // Nothing under it: the colour itself at alpha 51, (13005 + 25) / 51 = 255.
        {62, {0, 0, 0, 0}, {0, 0, 255, 51}},
        // a + 51 above 255, the opaque form: 2167 / 255, 4207 / 255, (13005 + 6120 + 127) / 255.
        {63, {10, 20, 30, 205}, {8, 16, 75, 255}},
    };
    for (const Case& c : cases)
        canvas.picture->SetPixelRgbaBytes(&c.under, c.x, 60);
    // Taken after the special pixels are set, so the comparison at the end also covers putting
    // translucent and fully transparent pixels back.
    const std::vector<PxRgbaBytes> before = Bytes(*canvas.picture);
    VoSmartPtr<VoToolRect> tool = Make<VoToolRect>();
    tool->MouseDown(At(40, 50), nullptr);
    // This first step already covers x = 60 to 63 on row 60. If the second step blended over what
    // the first left behind, the red of 200 would go to 160 and then to 128, and the exact checks
    // would fail.
    tool->MouseDrag(At(70, 70), nullptr);
    tool->MouseDrag(At(100, 80), nullptr);
    for (const Case& c : cases) {
        const PxRgbaBytes p = Pixel(c.x, 60);
        EXPECT_EQ(p.r, c.shown.r) << c.x;
        EXPECT_EQ(p.g, c.shown.g) << c.x;
        EXPECT_EQ(p.b, c.shown.b) << c.x;
        EXPECT_EQ(p.a, c.shown.a) << c.x;
    }
    tool->MouseUp(At(100, 80), nullptr);
    EXPECT_EQ(Bytes(*canvas.picture), before);
}

TEST_F(SelectionShapeToolsTest, TheSentRectangleIsInDocumentPixels) {
    VoSmartPtr<VoToolRect> tool = Make<VoToolRect>();
    // With zoom 2 and scroll (10, 20) the press at (30, 40) becomes ((30 - 10) / 2, (40 - 20) / 2)
    // = (10, 10). The bottom is (61 - 20) / 2 = 20.5, and its fraction is dropped as well.
    canvas.zoom = 2.0;
    canvas.scroll = VoDPoint2d(10, 20);
    tool->MouseDown(At(30, 40), nullptr);
    tool->MouseDrag(At(71, 61), nullptr);
    tool->MouseUp(At(71, 61), nullptr);
    EXPECT_EQ(SentRects(), std::vector<VoRect>{VoRect(10, 10, 30, 20)});  // (71 - 10) / 2 = 30.5
}

TEST_F(SelectionShapeToolsTest, AClickWithoutADragSendsNothingAndAStepToThePointerChangesNothing) {
    VoSmartPtr<VoToolRect> tool = Make<VoToolRect>();
    const std::vector<PxRgbaBytes> before = Bytes(*canvas.picture);
    tool->MouseDown(At(30, 40), nullptr);
    tool->MouseUp(At(30, 40), nullptr);
    EXPECT_TRUE(SentRects().empty());
    EXPECT_EQ(Bytes(*canvas.picture), before);
    // A second gesture with the same tool shows that the click left nothing behind that would
    // disturb a later drag.
    tool->MouseDown(At(30, 40), nullptr);
    tool->MouseDrag(At(50, 60), nullptr);
    // The refresh count stands in for drawing: a step to the point where the pointer already is
    // must add no refresh, yet the release must still send the rectangle.
    const size_t drawn = canvas.refreshed.size();
    tool->MouseDrag(At(50, 60), nullptr);
    EXPECT_EQ(canvas.refreshed.size(), drawn);
    tool->MouseUp(At(50, 60), nullptr);
    EXPECT_EQ(SentRects(), std::vector<VoRect>{VoRect(30, 40, 50, 60)});
}

TEST_F(SelectionShapeToolsTest, AOnePixelWideShapeIsOnlyItsFrame) {
    VoSmartPtr<VoToolRect> tool = Make<VoToolRect>();
    tool->MouseDown(At(20, 10), nullptr);
    tool->MouseDrag(At(20, 30), nullptr);
    // Left and right are both 20, so there is no column between them to fill. Full blue at (20,
    // 20) shows the frame; a blended interior would give about 123.
    EXPECT_EQ(Pixel(20, 20).a, 255);
    EXPECT_EQ(Pixel(20, 20).b, 255);
    EXPECT_EQ(Pixel(21, 20).r, 21) << "nothing beside it";
    tool->MouseUp(At(20, 30), nullptr);
}

TEST_F(SelectionShapeToolsTest, APictureResizedDuringTheGestureIsNotOverwritten) {
    VoSmartPtr<VoToolRect> tool = Make<VoToolRect>();
    tool->MouseDown(At(10, 10), nullptr);
    tool->MouseDrag(At(30, 30), nullptr);
    // The swap comes between the last step and the release, when the tool has already drawn into
    // the 160 by 120 picture. Putting those pixels back must not touch an image of another size.
    canvas.picture = VoSmartPtr<VoImage>(new VoTypedImageRgbaBytes(80, 60));
    tool->MouseUp(At(30, 30), nullptr);
    // The new picture is never drawn into, so its blue stays 0 here, while the old gradient would
    // bring 90. The point lies inside both the dragged shape and the smaller picture.
    EXPECT_EQ(Pixel(20, 20).b, 0) << "the old, larger picture is not copied over the new one";
    EXPECT_EQ(SentRects().size(), 1u);
}

TEST_F(SelectionShapeToolsTest, TheRoundedRectangleAndTheEllipseSendBeforeErasing) {
    // While the rectangle arrives, the shape is still on the picture; the rectangle tool erases first.
    struct Seen {
        bool shapeShown = false;
    };
    // Plays one gesture and reports whether the shape was on the picture at the moment the
    // rectangle was delivered. The probe (60, 20) is on the top edge of all three shapes: blue is
    // 255 while the shape is shown and 90 once it is erased.
    auto run = [&](VoTool& tool) {
        Seen seen;
        VoSmartPtr<ToolAnswer> watcher(
            new ToolAnswer(nullptr, [&](VoActionData*) { seen.shapeShown = Pixel(60, 20).b == 255; }));
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(watcher), this,
                                            selection_tool_msg::kRectangle);
        tool.MouseDown(At(20, 20), nullptr);
        tool.MouseDrag(At(100, 60), nullptr);
        tool.MouseUp(At(100, 60), nullptr);
        // The watcher's function refers to the local seen, so it has to be unregistered before
        // this call returns; a later rectangle would otherwise write to a variable that no longer
        // exists.
        VoActionHandler::Get().RemoveRecipient(this, selection_tool_msg::kRectangle);
        return seen.shapeShown;
    };
    VoSmartPtr<VoToolRoundRect> round = Make<VoToolRoundRect>();
    EXPECT_TRUE(run(*round));
    VoSmartPtr<VoToolEllipse> ellipse = Make<VoToolEllipse>();
    EXPECT_TRUE(run(*ellipse)) << "(60, 20) is the top of the inscribed ellipse";
    VoSmartPtr<VoToolRect> rect = Make<VoToolRect>();
    EXPECT_FALSE(run(*rect));
    // A false from run could also mean that no rectangle arrived at all. Three rectangles for
    // three gestures rule that out for the rectangle tool.
    EXPECT_EQ(SentRects().size(), 3u);
}

TEST_F(SelectionShapeToolsTest, TheEllipseFillsTheInscribedEllipseOnly) {
    VoSmartPtr<VoToolEllipse> tool = Make<VoToolEllipse>();
    tool->MouseDown(At(20, 20), nullptr);
    tool->MouseDrag(At(100, 60), nullptr);
    EXPECT_NEAR(Pixel(60, 40).b, 123, 1) << "the centre is inside";
    // (21, 21) is inside the dragged rectangle but outside the curve, so it keeps its gradient red
    // of 21. A filled rectangle would have lowered it to about 17.
    EXPECT_EQ(Pixel(21, 21).r, 21) << "the corner of the rectangle is not";
    tool->MouseUp(At(100, 60), nullptr);
}

TEST_F(SelectionShapeToolsTest, TheRectangleToolAnnouncesItsSelectionAndTheRoundedOneStreamsItsPoints) {
    ActionSpy selects;
    selects.Watch(kSelectionAnnounced);
    VoSmartPtr<VoToolRect> rect = Make<VoToolRect>();
    rect->SetSelected(true, false);
    rect->SetSelected(false, false);
    // Selecting and deselecting together give one message, not two, and its value is 0.
    ASSERT_EQ(selects.seen.size(), 1u);
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(selects.seen[0].data.Get())->GetValue(), 0);
    // The text's TopLeft is read into the press point and BottomRight into the current point, the
    // same two that a gesture moves. The fresh tool below shows the arc used when the text gives
    // none.
    VoSmartPtr<VoToolRoundRect> round =
        ReadTool<VoToolRoundRect>("{ TopLeft(3,4) BottomRight(5,6) Arc(7) ArcType('ARCT') ArcID(2) } END");
    EXPECT_EQ(round->GetPressPoint(), VoPoint(3, 4));
    EXPECT_EQ(round->GetCurrentPoint(), VoPoint(5, 6));
    EXPECT_EQ(round->GetArc(), 7.0f);
    VoSmartPtr<VoToolRoundRect> fresh(new VoToolRoundRect());
    EXPECT_EQ(fresh->GetArc(), 10.0f);
}

// The rectangle as dragged (right to left) reaches a real selection layer, and the next render
// darkens exactly the rectangle's pixels.
TEST_F(SelectionShapeToolsTest, TheSelectionLayerSelectsTheDraggedRectangle) {
    constexpr int32_t kW = 64, kH = 48;
    VoDocument doc;
    doc.SetPixelSize(VoPoint(kW, kH));
    VoSmartPtr<VoImageLayer> picture(new VoImageLayer());
    VoImagePtr image(new VoTypedImageRgbaBytes(kW, kH));
    // A byte value v is v * 257 in 16 bits, and 120 * 257 = 30840, so an untouched pixel reads
    // back as exactly 120.
    image->Fill(PxRgba64(30840, 30840, 30840, 65535));  // 120 in bytes
    picture->SetSourceImage(image.Get());
    VoSmartPtr<VoSelectionLayer> selection(new VoSelectionLayer());
    // No soft edge: each pixel is either fully selected or not at all, which lets the loop below
    // accept only near-black or the original 120.
    selection->AntiAlias = 0.0f;
    VoSmartPtr<VoAdjustmentLayer> darken(new VoAdjustmentLayer());
    darken->SelectionUse = VoAdjustmentLayer::kInsideSelection;
    darken->Bright = -100;
    doc.Layers()->AppendSubLayer(picture.Get());
    doc.Layers()->AppendSubLayer(selection.Get());
    doc.Layers()->AppendSubLayer(darken.Get());
    // The tool has no pointer to the layer and reaches it only through the message, so the
    // controls must be built before the press and stay connected until after the release.
    selection->BuildControls(nullptr, selection.Get());
    VoSmartPtr<VoToolRect> tool = Make<VoToolRect>();
    tool->MouseDown(At(50, 10), nullptr);
    tool->MouseDrag(At(20, 30), nullptr);
    tool->MouseUp(At(20, 30), nullptr);
    selection->DisconnectControls();

    VoRenderRequest r;
    // Rectangles include their right and bottom pixels, hence the - 1. The resolution equals the
    // document width, so output pixel (x, y) is document pixel (x, y).
    r.areaToRender = VoRect(0, 0, kW - 1, kH - 1);
    r.documentSize = VoPoint(kW, kH);
    r.documentBounds = VoRect(0, 0, kW - 1, kH - 1);
    r.resolution = kW;
    VoImagePtr out = doc.RenderComposite(r);
    ASSERT_TRUE(out);
    // Grows by one single-pixel rectangle for each dark pixel and so ends as their bounding box. A
    // half-darkened pixel fails the check for 120 instead of widening it.
    VoRect dark = VoRect::kEmpty;
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            PxRgbaBytes p;
            out->GetPixelRgbaBytes(&p, x, y);
            if (p.r <= 1)
                dark.Union(VoRect(x, y, x, y));
            else
                EXPECT_EQ(p.r, 120) << x << "," << y;
        }
    // The tool sent (50, 10, 20, 30), with left greater than right; the layer has to sort the
    // sides to select columns 20 to 50.
    EXPECT_EQ(dark, VoRect(20, 10, 50, 30));
}

}  // namespace
