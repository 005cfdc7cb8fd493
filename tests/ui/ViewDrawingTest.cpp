// Drawing of view trees, checked by pixels: rebuilding offscreens, compositing with inherited opacity,
// invalidations up the tree, suspension and deferral; showing, hiding and dimming; the view actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/catalog/VoCat.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoSkinActionData.h"
#include "ui/views/VoDeferredRebuilds.h"
#include "ui/views/VoViewActions.h"

using ui_test::kBlack;
using ui_test::kBlue;
using ui_test::kWhite;

namespace {

// The pair of the second set-skin action in the tests' file.
constexpr VoMessage kSecondSkinPair{FourCC("SKIW"), 2};

using ui_test::At;
using ui_test::Id;
using ui_test::Rgba;

// Content of its owner's offscreen: one colour over the rebuilt rectangle.
class VoFillBehavior : public VoBehavior {
public:
    VO_CLASS_NAME("VoFillBehavior")
    explicit VoFillBehavior(PxRgbaBytes colour = PxRgbaBytes()) : colour_(colour) {}
    VoBehavior* Clone() const override { return new VoFillBehavior(*this); }
    // The region limits the fill to the rebuilt rectangle and must be reset, or later drawing into
    // the same image would stay confined to it. The count rises even when the view has no
    // offscreen.
    bool OnDrawContent(const VoRect& rect) override {
        if (VoImage* image = GetView()->GetOffscreen()) {
            image->SetRegion(rect);
            image->Fill(colour_.ToRgba64());
            image->ResetRegion();
        }
        ++rebuilt;
        return false;
    }
    int rebuilt = 0;

private:
    PxRgbaBytes colour_;
};

// A root that stands in for the window: it records the invalidations that reach it.
class VoRecordingRoot : public VoView {
public:
    explicit VoRecordingRoot(const CP_Rect& frame) : VoView(nullptr, frame) {}
    void InvalidateRect(const CP_Rect& rect, bool erase) override {
        // Records in the root's own coordinates and skips what arrives while drawing is suspended,
        // so the list holds what a window would be asked to repaint.
        if (!IsDrawingSuspended()) received.push_back(rect);
        VoView::InvalidateRect(rect, erase);
    }
    std::vector<CP_Rect> received;
};

class VoCountingView : public VoView {
public:
    VoCountingView(VoView* parent, const CP_Rect& frame) : VoView(parent, frame) {}
    // Counts and then passes on to VoView, so the redraw still has its usual effect.
    void Redraw() override {
        ++redraws;
        VoView::Redraw();
    }
    int redraws = 0;
};

std::string Str(const PxRgbaBytes& p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a);
}

#define EXPECT_PIXEL(image, x, y, expected) EXPECT_EQ(Str(At(image, x, y)), Str(expected))

class ViewDrawingTest : public ui_test::UiFixture {
protected:
    // A child of the parent at (x, y), w x h, its content one colour; the fixture keeps it until the
    // test ends.
    VoView* Child(VoView* parent, int16_t x, int16_t y, int16_t w, int16_t h, PxRgbaBytes colour,
                  uint8_t drawType = kVoDrawOffscreen) {
        // x + w is computed as int, hence the casts back. The frame takes right and bottom one
        // past the last pixel, while invalidated rectangles name the last pixel: a view 10 wide at
        // 0 has the frame edge 10 and is invalidated up to 9.
        VoSmartPtr<VoView> view(new VoView(parent, CP_Rect(x, y, int16_t(x + w), int16_t(y + h))));
        // The returned pointer is plain, so this reference keeps the view valid even when the tree
        // drops it.
        made.push_back(view);
        view->SetDrawType(drawType);
        VoSmartPtr<VoBehavior> fill(new VoFillBehavior(colour));
        fill->SetView(view);
        view->AddBehavior(fill);
        return view.Get();
    }
    static VoSmartPtr<VoImage> Target(int32_t w, int32_t h, PxRgbaBytes colour) {
        return ui_test::Solid(w, h, colour);
    }
    // The root and its tree composed into a new target of the root's size over the colour.
    static VoSmartPtr<VoImage> Compose(VoView& root, PxRgbaBytes under = kBlue) {
        // Composes from the offscreens as they stand: tests call Refresh first to fill them, and a
        // change of opacity shows without a new Refresh.
        VoSmartPtr<VoImage> target = Target(root.GetWidth(), root.GetHeight(), under);
        root.Draw(target.Get(), &root, root.GetLocalBounds());
        return target;
    }
    VoSmartPtr<VoRecordingRoot> root{new VoRecordingRoot(CP_Rect(0, 0, 40, 30))};
    std::vector<VoSmartPtr<VoView>> made;
};

TEST_F(ViewDrawingTest, InheritedOpacityBlendsByPixels) {
    root->SetDrawType(0);
    VoView* parent = Child(root.Get(), 0, 0, 40, 30, kWhite, 0);
    parent->SetDim(true);
    VoView* child = Child(parent, 0, 0, 10, 10, kWhite);
    child->SetOpacity(0.5f);
    VoView* inner = Child(parent, 20, 0, 10, 10, kWhite, 0);
    inner->SetOpacity(0.5f);
    VoView* deeper = Child(inner, 0, 0, 10, 10, kWhite);
    deeper->SetDim(true);
    root->Refresh(false);
    VoSmartPtr<VoImage> out = Compose(*root, kBlack);
    // White at 0.25 over black: alpha 63, (255 * 63 + 127) / 255 = 63; at 0.125: alpha 31, 31.
    EXPECT_PIXEL(*out, 5, 5, Rgba(63, 63, 63, 255));
    EXPECT_PIXEL(*out, 25, 5, Rgba(31, 31, 31, 255));
    // Inside the parent but outside both children. The parent's white fill does not show, since
    // its draw type is 0.
    EXPECT_PIXEL(*out, 35, 5, kBlack);
}

TEST_F(ViewDrawingTest, OpaqueViewsCopyOnlyAtFullOpacity) {
    root->SetDrawType(0);
    const PxRgbaBytes half(200, 0, 0, 128);
    VoView* opaque = Child(root.Get(), 0, 0, 10, 10, half, kVoDrawOffscreen | kVoDrawOpaque);
    root->Refresh(false);
    VoSmartPtr<VoImage> copied = Compose(*root);
    // A copy replaces the target pixel together with its alpha: 128 stays and no blue is mixed in.
    EXPECT_PIXEL(*copied, 5, 5, half);
    // Slightly less than full opacity is enough to switch the opaque view from copying to
    // blending, so the result has the target's alpha of 255 again.
    opaque->SetOpacity(0.99f);
    VoSmartPtr<VoImage> blended = Compose(*root);
    // (200 * 128 + 127) / 255 = 100; (255 * 127 + 127) / 255 = 127.
    EXPECT_PIXEL(*blended, 5, 5, Rgba(100, 0, 127, 255));
}

// The columns are 2 to 11, 4 to 13 and 6 to 15, the rows 3 to 12. At x = 7 all three overlap and
// the first child wins; at 13 the second lies over the third. The blue probes sit one pixel
// outside the edges.
TEST_F(ViewDrawingTest, FirstChildEndsOnTopAndPositionsHold) {
    root->SetDrawType(0);
    Child(root.Get(), 2, 3, 10, 10, Rgba(255, 0, 0));
    Child(root.Get(), 4, 3, 10, 10, Rgba(0, 255, 0));
    Child(root.Get(), 6, 3, 10, 10, Rgba(0, 0, 0));
    root->Refresh(false);
    VoSmartPtr<VoImage> out = Compose(*root);
    EXPECT_PIXEL(*out, 7, 5, Rgba(255, 0, 0));
    EXPECT_PIXEL(*out, 13, 5, Rgba(0, 255, 0));
    EXPECT_PIXEL(*out, 15, 5, Rgba(0, 0, 0));
    EXPECT_PIXEL(*out, 16, 5, kBlue);
    EXPECT_PIXEL(*out, 1, 5, kBlue);
    EXPECT_PIXEL(*out, 7, 2, kBlue);
    EXPECT_PIXEL(*out, 7, 13, kBlue);
}

TEST_F(ViewDrawingTest, ContainerHoldingChildrenDrawsThemOnce) {
    root->SetDrawType(0);
    // With kVoDrawChildrenIn the child is composed into the box's offscreen, and the box alone
    // goes to the target. If the child were drawn once more, its half-transparent red would be
    // blended twice and the red would rise from 100 to 150.
    VoView* box =
        Child(root.Get(), 0, 0, 20, 20, PxRgbaBytes(0, 0, 0, 0), kVoDrawOffscreen | kVoDrawChildrenIn);
    Child(box, 5, 5, 5, 5, PxRgbaBytes(200, 0, 0, 128));
    root->Refresh(false);
    // Into the box's transparent white: (200, 0, 0, 128); the box then over blue as above.
    EXPECT_PIXEL(*box->GetOffscreen(), 6, 6, PxRgbaBytes(200, 0, 0, 128));
    VoSmartPtr<VoImage> out = Compose(*root);
    EXPECT_PIXEL(*out, 6, 6, Rgba(100, 0, 127, 255));
    EXPECT_PIXEL(*out, 2, 2, kBlue);
}

TEST_F(ViewDrawingTest, HiddenAndEmptyViewsDrawNothingButChildrenOfPlainViewsDo) {
    root->SetDrawType(0);
    VoView* hidden = Child(root.Get(), 0, 0, 10, 10, Rgba(255, 0, 0));
    hidden->Hide(false);
    // The plain view's own red fill stays unseen because of its draw type of 0, yet its child, at
    // columns 12 to 14 and rows 2 to 4 of the root, is still reached and drawn.
    VoView* plain = Child(root.Get(), 10, 0, 10, 10, Rgba(255, 0, 0), 0);
    Child(plain, 2, 2, 3, 3, Rgba(0, 255, 0));
    VoView* empty = Child(root.Get(), 20, 0, 10, 10, Rgba(255, 0, 0));
    empty->SetSize(CP_Size(-4, 0), false, false);
    root->Refresh(false);
    VoSmartPtr<VoImage> out = Compose(*root);
    EXPECT_PIXEL(*out, 5, 5, kBlue);
    EXPECT_PIXEL(*out, 11, 1, kBlue);
    EXPECT_PIXEL(*out, 13, 3, Rgba(0, 255, 0));
    EXPECT_PIXEL(*out, 20, 0, kBlue);
}

TEST_F(ViewDrawingTest, RedrawRectRebuildsOnlyTheClippedPart) {
    VoView* view = Child(root.Get(), 10, 10, 10, 10, Rgba(255, 0, 0));
    // The rectangle is clipped to (0,0,2,3) with both corners included: column 2 is rebuilt and
    // column 3 keeps the transparent white of a new offscreen. The root gets the clipped part
    // moved by the view's position, (10,10,12,13).
    view->RedrawRect(VoRect(-5, -5, 2, 3), true);
    EXPECT_PIXEL(*view->GetOffscreen(), 2, 3, Rgba(255, 0, 0));
    EXPECT_PIXEL(*view->GetOffscreen(), 3, 3, PxRgbaBytes(255, 255, 255, 0));
    ASSERT_EQ(root->received.size(), 1u);
    EXPECT_EQ(root->received[0], CP_Rect(10, 10, 12, 13));
    // Wholly outside: nothing rebuilt, nothing invalidated.
    view->RedrawRect(VoRect(20, 0, 30, 5), true);
    EXPECT_EQ(root->received.size(), 1u);
}

TEST_F(ViewDrawingTest, SkinsDrawIntoOffscreenOrStraightIntoTheTarget) {
    WritePng("Skin/red.png", *ui_test::Solid(2, 2, Rgba(255, 0, 0)));
    WritePng("Skin/mask.png", *ui_test::Solid(2, 2, PxRgbaBytes(0, 0, 0, 0)));
    LoadSkinFile("Skin/Test.iqk",
                 "\r\n'RED1' \".\\Skin\\red.png\" T T\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                 "'MSK1' \".\\Skin\\mask.png\" T T\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                 "Done\r\nEND\r\n");
    root->SetDrawType(0);
    VoSmartPtr<VoView> buffered(new VoView(root.Get(), CP_Rect(0, 0, 10, 10)));
    buffered->SetSkinID(Id("RED1"));
    VoSmartPtr<VoView> direct(new VoView(root.Get(), CP_Rect(10, 0, 20, 10)));
    // Without the offscreen bit the skin is drawn into the target while composing, and the opacity
    // is applied in that step.
    direct->SetDrawType(kVoDrawSkin);
    direct->SetSkinID(Id("RED1"));
    direct->SetOpacity(0.5f);
    VoSmartPtr<VoView> masked(new VoView(root.Get(), CP_Rect(20, 0, 30, 10)));
    masked->SetSkinID(Id("RED1"));
    masked->SetMaskTiles(VoSkinTiles::ConstructWithID(Id("MSK1")));
    root->Refresh(false);
    // The skin picture is 2 x 2, so red at the last pixel of a 10 x 10 view shows that the tile
    // fills the view.
    EXPECT_PIXEL(*buffered->GetOffscreen(), 9, 9, Rgba(255, 0, 0));
    EXPECT_EQ(At(*masked->GetOffscreen(), 3, 3).a, 0);
    VoSmartPtr<VoImage> out = Compose(*root, kBlack);
    EXPECT_PIXEL(*out, 5, 5, Rgba(255, 0, 0));
    // Red at 0.5 straight in: alpha 127, (255 * 127 + 127) / 255 = 127.
    EXPECT_PIXEL(*out, 15, 5, Rgba(127, 0, 0, 255));
    EXPECT_PIXEL(*out, 25, 5, kBlack);
}

TEST_F(ViewDrawingTest, CoveringViewNeedsBothBitsAndTheWholeRectangle) {
    VoView* cover = Child(root.Get(), 10, 10, 10, 10, kWhite, 0x1A);
    // This view has the opaque bit and (1,1,2,2) lies well inside it, yet it is not found below:
    // offscreen and opaque together do not make a covering view.
    Child(root.Get(), 0, 0, 5, 5, kWhite, kVoDrawOffscreen | kVoDrawOpaque);
    EXPECT_EQ(root->FindCoveringView(VoRect(12, 12, 19, 19)).Get(), cover);
    // The cover spans 10 to 19 with both ends included, so a right edge of 20 is one pixel too
    // far.
    EXPECT_EQ(root->FindCoveringView(VoRect(12, 12, 20, 19)).Get(), nullptr);
    EXPECT_EQ(root->FindCoveringView(VoRect(1, 1, 2, 2)).Get(), nullptr);
    cover->Hide(false);
    EXPECT_EQ(root->FindCoveringView(VoRect(12, 12, 19, 19)).Get(), nullptr);
}

TEST_F(ViewDrawingTest, DeferralGivesTheRootOneUnion) {
    VoView* a = Child(root.Get(), 2, 3, 5, 5, kWhite);
    VoView* b = Child(root.Get(), 20, 10, 10, 10, kWhite);
    // Deferrals nest: the root hears nothing until the outermost end, and drawing counts as
    // suspended up to then. The two parts become (2,3,3,4) and (25,15,29,19) in the root, whose
    // union is (2,3,29,19).
    VoView::BeginDeferredInvalidation(root.Get());
    VoView::BeginDeferredInvalidation(root.Get());
    a->RedrawRect(VoRect(0, 0, 1, 1), true);
    b->RedrawRect(VoRect(5, 5, 9, 9), true);
    // A Redraw during a deferral adds nothing.
    a->Redraw();
    VoView::EndDeferredInvalidation();
    EXPECT_TRUE(root->received.empty());
    EXPECT_TRUE(VoView::IsDrawingSuspended());
    VoView::EndDeferredInvalidation();
    ASSERT_EQ(root->received.size(), 1u);
    EXPECT_EQ(root->received[0], CP_Rect(2, 3, 29, 19));
    EXPECT_FALSE(VoView::IsDrawingSuspended());
    // An unmatched end is ignored: the depth stays 0 and the next pair works.
    VoView::EndDeferredInvalidation();
    EXPECT_EQ(VoView::GetDeferralDepth(), 0);
    VoView::BeginDeferredInvalidation(root.Get());
    VoView::EndDeferredInvalidation();
    ASSERT_EQ(root->received.size(), 2u);
    // A deferral that collected nothing still sends the root one rectangle, all zeros, so a
    // receiver has to expect it.
    EXPECT_EQ(root->received[1], CP_Rect(0, 0, 0, 0));
    EXPECT_EQ(VoView::GetDeferralDepth(), 0);
}

TEST_F(ViewDrawingTest, SuspensionTurnsManyRebuildsIntoOneInvalidation) {
    std::vector<VoFillBehavior*> fills;
    for (int i = 0; i < 300; ++i) {
        VoView* v = Child(root.Get(), int16_t(i % 40), int16_t(i % 30), 4, 4, kWhite);
        fills.push_back(static_cast<VoFillBehavior*>(v->Behaviors().front().Get()));
    }
    VoView::SuspendDrawing();
    // Suspension holds back invalidations, not rebuilds: these redraws fill the offscreens and the
    // refresh run by ResumeDrawing fills them again, hence the count of 2 below.
    for (const auto& v : root->SubViews())
        v->Redraw();
    EXPECT_TRUE(root->received.empty());
    VoView::ResumeDrawing(root.Get());
    ASSERT_EQ(root->received.size(), 1u);
    EXPECT_EQ(root->received[0], CP_Rect(0, 0, 39, 29));
    EXPECT_EQ(fills[0]->rebuilt, 2);
    // Resuming with invalidation only: the bounds once, and nothing when not suspended.
    VoView::SuspendDrawing();
    VoView::ResumeDrawingAndInvalidate(root.Get());
    // Nothing is suspended any more, so this second call adds no rectangle: one from ResumeDrawing
    // and one from the call above make 2.
    VoView::ResumeDrawingAndInvalidate(root.Get());
    EXPECT_EQ(root->received.size(), 2u);
    EXPECT_EQ(fills[0]->rebuilt, 2);
}

// While rebuilds are left to the refresh that resuming runs, a view inside the root rebuilds once, by
// that refresh; one outside it rebuilds at its own redraw. Resuming ends the leave.
TEST_F(ViewDrawingTest, RebuildsLeftToTheResumingRefreshHappenOnceAndOnlyInsideTheRoot) {
    VoView* tab = Child(root.Get(), 0, 0, 20, 20, kWhite, 0);
    VoView* inside = Child(tab, 2, 2, 4, 4, kWhite);
    VoView* outside = Child(root.Get(), 25, 0, 4, 4, kWhite);
    auto rebuilt = [](VoView* v) {
        return static_cast<VoFillBehavior*>(v->Behaviors().front().Get())->rebuilt;
    };
    const int insideBefore = rebuilt(inside), outsideBefore = rebuilt(outside);
    VoView::SuspendDrawing();
    // Called after SuspendDrawing, because the leave lasts until drawing resumes. It covers views
    // below tab, so outside, a sibling of tab, is not affected.
    VoDeferRebuildsUnder(tab);
    inside->Redraw();
    inside->Redraw();
    outside->Redraw();
    EXPECT_EQ(rebuilt(inside), insideBefore);
    EXPECT_EQ(rebuilt(outside), outsideBefore + 1);
    VoView::ResumeDrawing(tab);
    EXPECT_EQ(rebuilt(inside), insideBefore + 1);
    // Ended: a redraw under a new suspension rebuilds again.
    VoView::SuspendDrawing();
    inside->Redraw();
    VoView::ResumeDrawingAndInvalidate(root.Get());
    // The one extra rebuild comes from the redraw itself, because ResumeDrawingAndInvalidate does
    // not refresh.
    EXPECT_EQ(rebuilt(inside), insideBefore + 2);
}

TEST_F(ViewDrawingTest, InvalidationsTravelUpInParentCoordinates) {
    VoView* mid = Child(root.Get(), 5, 6, 30, 20, kWhite, 0);
    VoView* leaf = Child(mid, 3, 2, 10, 10, kWhite);
    leaf->InvalidateAll();
    ASSERT_EQ(root->received.size(), 1u);
    // The leaf's bounds are (0,0,9,9); its position adds (3,2) and that of mid adds (5,6), which
    // gives (8,8,17,17). The view between passes the rectangle on although it draws nothing
    // itself.
    EXPECT_EQ(root->received[0], CP_Rect(8, 8, 17, 17));
    leaf->FlushRectToParent(CP_Rect(1, 1, 2, 2));
    EXPECT_EQ(root->received.back(), CP_Rect(9, 9, 10, 10));
    leaf->SetDim(true);
    EXPECT_FLOAT_EQ(leaf->GetEffectiveOpacity(), 0.5f);
    // Dimming invalidates the whole view by itself: this is the third rectangle, after those of
    // InvalidateAll and FlushRectToParent.
    EXPECT_EQ(root->received.size(), 3u);
    EXPECT_EQ(root->received.back(), CP_Rect(8, 8, 17, 17));
}

TEST_F(ViewDrawingTest, ResetOffscreenClearsAnImageOfTheSize) {
    VoView* view = Child(root.Get(), 0, 0, 6, 4, kWhite);
    view->Refresh(false);
    VoImage* before = view->GetOffscreen();
    // The old image is replaced rather than wiped in place, so a pointer from GetOffscreen must
    // not be kept across this call.
    view->ResetOffscreen();
    ASSERT_NE(view->GetOffscreen(), before);
    EXPECT_EQ(view->GetOffscreen()->GetWidth(), 6);
    EXPECT_EQ(At(*view->GetOffscreen(), 5, 3).a, 0);
    view->SetDrawType(kVoDrawSkin);
    view->ResetOffscreen();
    EXPECT_NE(view->GetOffscreen(), nullptr);
}

// --- showing, hiding, enabling

TEST_F(ViewDrawingTest, ShowRedrawsOnlyWhatBecomesVisible) {
    VoSmartPtr<VoCountingView> parent(new VoCountingView(root.Get(), CP_Rect(0, 0, 20, 20)));
    VoSmartPtr<VoCountingView> child(new VoCountingView(parent, CP_Rect(0, 0, 5, 5)));
    child->Show(true);
    EXPECT_EQ(child->redraws, 0);  // already shown
    parent->Hide(true);
    EXPECT_EQ(parent->redraws, 1);
    EXPECT_FALSE(child->IsVisible());
    // IsVisible takes the parents into account, IsShownFlag just the view's own flag. So the child
    // keeps its flag while the parent is hidden and reappears with it.
    EXPECT_TRUE(child->IsShownFlag());
    child->Hide(false);
    child->Show(true);
    EXPECT_TRUE(child->IsShownFlag());
    EXPECT_EQ(child->redraws, 0);  // inside a hidden parent
    parent->Show(true);
    EXPECT_EQ(parent->redraws, 2);
    EXPECT_TRUE(child->IsVisible());
    parent->Disable();
    EXPECT_FALSE(child->IsEnabled());
    parent->Enable();
    EXPECT_TRUE(child->IsEnabled());
}

TEST_F(ViewDrawingTest, ToggleShownWritesNothing) {
    // The preference code equals the view's ID set below; that match is how Hide finds the record
    // to write its shown flag into.
    SetPreference("LOCA", new VoWindowLocation(VoRect(1, 2, 3, 4), true));
    VoView* view = Child(root.Get(), 0, 0, 5, 5, kWhite);
    view->SetID(Id("LOCA"));
    Globals().ClearDirty();
    view->ToggleShown();
    EXPECT_FALSE(view->IsShownFlag());
    view->ToggleShown();
    EXPECT_TRUE(view->IsShownFlag());
    EXPECT_FALSE(Globals().IsDirty());
    EXPECT_TRUE(root->received.empty());
    // Unlike ToggleShown, Hide stores the new state: the record goes from shown to not shown, the
    // settings become dirty and the root gets one rectangle.
    view->Hide(true);
    EXPECT_TRUE(Globals().IsDirty());
    auto* loc = dynamic_cast<VoWindowLocation*>(Globals().FindPreference(Id("LOCA")));
    ASSERT_NE(loc, nullptr);
    EXPECT_FALSE(loc->IsShown());
    EXPECT_EQ(root->received.size(), 1u);
}

// --- the view actions, read from an interface file's "Actions" and sent through the handler

class ViewActionsTest : public ViewDrawingTest {
protected:
    VoSmartPtr<VoView> Read(const std::string& body) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body);
        VoSmartPtr<VoView> view(new VoView());
        view->ReadFrom(stream);
        return view;
    }
    static void Send(const VoMessage& message, VoActionData* data = nullptr) {
        // VoFilePair maps a pair as written in a file to the one registered on reading, so the
        // tests can state the file's own values.
        VoActionHandler::Get().SendAction(VoFilePair(message.type, message.id), data);
    }
    // The pairs the interface texts below give their actions.
    static constexpr VoMessage kSetSkinWithSkin{FourCC("SKIW"), 1};
    static constexpr VoMessage kSetSkinWithSkinEmpty{FourCC("SKIW"), 2};
    static constexpr VoMessage kSetSkin{FourCC("SKIN"), 1};
    static constexpr VoMessage kInval{FourCC("INVL"), 1};
    static constexpr VoMessage kRedraw{FourCC("RDRW"), 1};
    static constexpr VoMessage kRemoveSubViews{FourCC("RMSV"), 1};
    static constexpr VoMessage kAddView{FourCC("ADDV"), 1};
};

TEST_F(ViewActionsTest, SixActionsActOnTheirView) {
    VoSmartPtr<VoView> view = Read(
        "{ Size(10,10) Actions { "
        "VoSetSkinWithSkinAction { ActionType(SKIW) ActionID(1) Tiles(TIL1,TIL2) IDSize(4) } "
        "VoSetSkinAction { ActionType(SKIN) ActionID(1) } "
        "VoInvalViewAction { ActionType(INVL) ActionID(1) } "
        "VoRedrawViewAction { ActionType(RDRW) ActionID(1) } "
        "VoRemoveSubViewsViewAction { ActionType(RMSV) ActionID(1) } "
        "VoAddViewAction { ActionType(ADDV) ActionID(1) } } "
        "SubViews { VoView { PaneID(KID1) } } }");
    ASSERT_EQ(view->Actions().size(), 6u);
    // The view is put under the recording root so that its invalidations can be counted. The
    // running count below tells which actions redraw.
    root->AddSubView(view);
    auto* withSkin = dynamic_cast<VoSetSkinWithSkinAction*>(view->Actions()[0].Get());
    ASSERT_NE(withSkin, nullptr);
    EXPECT_EQ(withSkin->GetIDSize(), 4);

    Send(kSetSkinWithSkin);
    ASSERT_EQ(view->GetSkinTiles().Size(), 2u);
    EXPECT_EQ(view->GetSkinTiles()[1].GetTileID(), Id("TIL2"));
    EXPECT_EQ(root->received.size(), 1u);  // redrawn

    VoSmartPtr<VoActionData> skin(new VoSkinActionData({Id("TIL3")}));
    Send(kSetSkin, skin.Get());
    ASSERT_EQ(view->GetSkinTiles().Size(), 1u);
    EXPECT_EQ(view->GetSkinTiles()[0].GetTileID(), Id("TIL3"));
    VoSmartPtr<VoActionData> other(new VoInt32ActionData(3));
    // A payload of another kind and a missing one are both ignored: the tile stays TIL3 and the
    // root's count stays 2.
    Send(kSetSkin, other.Get());
    Send(kSetSkin);
    EXPECT_EQ(view->GetSkinTiles()[0].GetTileID(), Id("TIL3"));
    EXPECT_EQ(root->received.size(), 2u);

    Send(kInval);
    EXPECT_EQ(root->received.size(), 3u);
    EXPECT_EQ(root->received.back(), CP_Rect(0, 0, 9, 9));
    Send(kRedraw);
    EXPECT_EQ(root->received.size(), 4u);

    VoSmartPtr<VoView> added(new VoView());
    added->SetID(Id("KID2"));
    VoSmartPtr<VoActionData> carried(new VoViewActionData(added));
    Send(kAddView, carried.Get());
    // The integer payload adds nothing, so the view ends with two children: KID1 from the file and
    // the added view, which goes to the back.
    Send(kAddView, other.Get());
    ASSERT_EQ(view->CountSubViews(), 2u);
    EXPECT_EQ(view->SubViews().back().Get(), added.Get());
    EXPECT_EQ(added->GetParent(), view.Get());
    EXPECT_EQ(root->received.size(), 4u);  // added without redrawing

    Send(kRemoveSubViews);
    EXPECT_EQ(view->CountSubViews(), 0u);
    // The test's own reference keeps the removed view alive, so its parent pointer has to be
    // cleared, or it would name a parent that no longer holds it.
    EXPECT_EQ(added->GetParent(), nullptr);
}

TEST_F(ViewActionsTest, SkinWithEmptyTilesClearsAndRedraws) {
    VoSmartPtr<VoView> view =
        Read("{ Skin(OLD1) Actions { VoSetSkinWithSkinAction { ActionType(SKIW) ActionID(2) } } }");
    root->AddSubView(view);
    // The action has no Tiles entry, so its empty list replaces OLD1: an empty list means no skin,
    // not that the old skin stays.
    Send(kSetSkinWithSkinEmpty);
    EXPECT_TRUE(view->GetSkinTiles().Empty());
    EXPECT_EQ(root->received.size(), 1u);
    // Without a target it does nothing.
    VoSetSkinWithSkinAction loose;
    loose.Execute(nullptr, kSecondSkinPair.type, kSecondSkinPair.id, nullptr);
}

TEST_F(ViewActionsTest, ActionsCloneTheirMembersAndRoundTrip) {
    VoSmartPtr<VoView> view = Read(
        "{ Actions { VoSetSkinWithSkinAction { ActionType(SKIW) ActionID(1) Tiles(TIL1) IDSize(4) } } }");
    auto* action = dynamic_cast<VoSetSkinWithSkinAction*>(view->Actions()[0].Get());
    ASSERT_NE(action, nullptr);
    VoSmartPtr<VoActionStreamable> copy(action->Clone());
    auto* c = dynamic_cast<VoSetSkinWithSkinAction*>(copy.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetActionType(), Id("SKIW"));
    // The clone keeps the target, so it acts on the same view as the original until it is given
    // another.
    EXPECT_EQ(c->GetTarget(), view.Get());
    EXPECT_EQ(c->Tiles().Size(), 1u);
    EXPECT_EQ(c->GetIDSize(), 4);
}

// An interface file with a faulty entry in a view's "Actions" list: a misspelled class is skipped and the
// rest is read; an entry that runs past its own end (a brace left out) takes what follows with it, and the
// file is told as not read to its END. Both are told on the error stream with the file's name.
TEST_F(ViewActionsTest, AFaultyActionsEntryIsToldAndWhatCanBeReadIsKept) {
    const char* intact = "VoSetSkinAction { ActionType(SKIN) ActionID(1) }";
    // In the last case the brace meant for the list closes the entry instead. The list then stays
    // open and swallows the SubViews block, so none of the three views is made and the closing
    // braces run out before END.
    const struct {
        const char* name;
        const char* actions;
        size_t views;       // of the three views after the list
        const char* error;  // a part of the error told, "" for none
    } cases[] = {
        {"intact", intact, 3, ""},
        {"misspelled", "VoSetSkinActoin { ActionType(SKIN) ActionID(1) }", 3,
         "names 1 class the program does not know (the last \"VoSetSkinActoin\")"},
        {"brace left out", "VoSetSkinAction { ActionType(SKIN) ActionID(1)", 0, "was not read to its END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp.WriteFile(
            "Styles/Damaged.iqu",
            std::string("IQUI \"x\" Version(1.31)\r\nVoView {PaneID(ROOT) Size(100,100)\r\n"
                        "\tActions { ") +
                c.actions +
                " }\r\n\tSubViews\r\n\t{\r\n\t\tVoView {PaneID(KID1)}\r\n\t\tVoView {PaneID(KID2)}\r\n"
                "\t\tVoView {PaneID(KID3)}\r\n\t}\r\n}\r\nEND\r\n");
        // Captured around the load alone and collected before the first assertion, so the capture
        // has ended even if the test stops there.
        testing::internal::CaptureStderr();
        VoSmartPtr<VoView> root(LoadInterfaceView(".\\Styles\\Damaged.iqu"));
        const std::string told = testing::internal::GetCapturedStderr();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->CountSubViews(), c.views);
        if (*c.error) {
            EXPECT_NE(told.find(".\\Styles\\Damaged.iqu"), std::string::npos) << told;
            EXPECT_NE(told.find(c.error), std::string::npos) << told;
        } else {
            EXPECT_EQ(told, "");
        }
    }
}

}  // namespace
