// Drawing of the view tree in two phases: rebuilding a view's offscreen image, and compositing the tree
// into a target image. Invalidations travel up to the window, or are collected during a deferral.
#include <algorithm>
#include <vector>

#include "image/core/VoTypedImage.h"
#include "ui/views/VoDeferredRebuilds.h"
#include "ui/views/VoView.h"

namespace {

// Shared by all views. While it is set, InvalidateRect returns at once and Redraw stops after
// rebuilding the view's own content.
bool gDrawingSuspended = false;
// Counts nested begins; the end that brings it back to zero does the flush.
uint16_t gDeferralDepth = 0;
VoView* gDeferralRoot = nullptr;  // plain pointer; cleared when that view goes
// Kept in root coordinates, so that rectangles from different views can be joined into one.
std::vector<CP_Rect> gDeferredRects;
VoView* gRebuildsDeferredUnder = nullptr;  // plain pointer; cleared when that view goes

constexpr PxRgba64 kDrawingTransparentWhite{0xFFFF, 0xFFFF, 0xFFFF, 0};

int16_t Cut16(int32_t v) {
    // Sides outside -32768 to 32767 wrap: 40000 becomes -25536.
    return static_cast<int16_t>(v);
}

CP_Rect DrawingToCP(const VoRect& r) {
    return CP_Rect(Cut16(r.left), Cut16(r.top), Cut16(r.right), Cut16(r.bottom));
}

// Wholly above, left of, below or right of a view of that size.
bool LiesOutside(const VoRect& area, int32_t width, int32_t height) {
    // The comparisons are strict, so an area that only touches an edge does not count as outside:
    // with width 100, a left of 100 passes here and is left to the clipping in Draw.
    return area.top > height || area.left > width || area.bottom < 0 || area.right < 0;
}

// The part of the rectangle inside the bounds; false when nothing is.
bool ClipToArea(const VoRect& rect, const VoRect& bounds, VoRect& out) {
    out = rect;
    out.IntersectWith(bounds);
    return !out.IsEmpty() && !bounds.IsEmpty();
}

bool HasArea(const VoView& view) {
    return view.GetWidth() > 0 && view.GetHeight() > 0;
}

// True for the deferral root itself and for its descendants, found by walking up the parents. The
// root has no effect unless drawing is also suspended.
bool RebuildDeferred(const VoView& view) {
    if (!gDrawingSuspended || !gRebuildsDeferredUnder) return false;
    for (const VoView* v = &view; v; v = v->GetParent())
        if (v == gRebuildsDeferredUnder) return true;
    return false;
}

}  // namespace

// --- rebuilding

void VoView::PreDraw(const VoRect& rect) {
    if ((GetDrawType() & kVoDrawOffscreen) && offscreen_) {
        // The region confines the fill to the rectangle being rebuilt, and must be reset or later
        // drawing into the image would stay confined to it.
        offscreen_->SetRegion(rect);
        offscreen_->Fill(kDrawingTransparentWhite);
        offscreen_->ResetRegion();
    }
    // Loops over a copy of the list, as the other hooks here do, so a behaviour may add or remove
    // behaviours while it runs. The first one to return true ends the round.
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnPreDraw(rect)) break;
}

void VoView::DrawContent(const VoRect& rect) {
    if ((GetDrawType() & kVoDrawOffscreen) && offscreen_)
        skin_.Get().Draw(offscreen_.Get(), nullptr, 1.0f, VoSkinTiles::kCopy, &rect);
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnDrawContent(rect)) break;
}

void VoView::PostDraw(const VoRect& rect) {
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnPostDraw(rect)) break;
    // The mask comes after the behaviours and the post adorners, so it also applies to what they
    // drew into the offscreen image.
    if ((GetDrawType() & kVoDrawOffscreen) && offscreen_ && !mask_.Get().Empty())
        mask_.Get().Draw(offscreen_.Get(), nullptr, 1.0f, VoSkinTiles::kAlpha, &rect);
}

void VoView::RebuildContent(const VoRect& rect) {
    auto adorn = [&](const VoAdornerList& list) {
        for (const auto& a : VoAdornerList(list)) {
            if (!a || !a->IsVisible()) continue;
            a->BeginDraw(this, rect);
            a->Draw(this, rect);
            a->EndDraw(this, rect);
        }
    };
    // The order matters: PreDraw wipes the area, so whatever is drawn before it into the offscreen
    // image is lost, and each later step draws over the earlier ones.
    PreDraw(rect);
    adorn(preAdorners_.Get());
    DrawContent(rect);
    adorn(postAdorners_.Get());
    PostDraw(rect);
}

void VoView::DrawChildrenIntoOffscreen(const VoRect& rect) {
    if (!offscreen_) return;
    const VoViewList children = subViews_.Get();
    // Goes from the back of the list to the front, so the first child ends up on top, matching
    // ChildAt, which tests the first child first. Passing this view as owner makes the children
    // place themselves in its coordinates instead of the root's.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it) (*it)->Draw(offscreen_.Get(), this, (*it)->RectParentToLocal(rect));
}

void VoView::InvalidateOrDefer(const VoRect& rect) {
    if (gDeferralDepth == 0)
        InvalidateRect(DrawingToCP(rect), true);
    else
        AddDeferredRect(DrawingToCP(RectLocalToRoot(rect)));
}

void VoView::RedrawRect(const VoRect& rect, bool invalidate) {
    VoRect r;
    if (!ClipToArea(rect, GetLocalBounds(), r)) return;
    RebuildContent(r);
    const VoViewList children = subViews_.Get();
    // Children are rebuilt before they are composited into this view's image, or it would take in
    // their old content. They get false because this view's own invalidation covers the same area.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it) (*it)->RedrawRect((*it)->RectParentToLocal(r), false);
    if (GetDrawType() & kVoDrawChildrenIn) DrawChildrenIntoOffscreen(r);
    if (invalidate) InvalidateOrDefer(r);
}

void VoView::RedrawCPRect(const CP_Rect& rect, bool invalidate) {
    // An empty view has nothing to rebuild or to invalidate.
    if (!HasArea(*this)) return;
    const VoRect r = ClipToBounds(VoRect::ConstructFromShortRect(rect));
    if (r.IsEmpty()) return;
    // Unlike RedrawRect, this leaves the children's own images as they are and at most composites
    // them again.
    RebuildContent(r);
    if (GetDrawType() & kVoDrawChildrenIn) DrawChildrenIntoOffscreen(r);
    if (invalidate) InvalidateOrDefer(r);
}

void VoView::Redraw() {
    // Below the deferral root even the rebuild is skipped. Under plain suspension the content is
    // rebuilt, but neither composited with the children nor invalidated.
    if (RebuildDeferred(*this)) return;
    const VoRect b = GetLocalBounds();
    RebuildContent(b);
    if (gDrawingSuspended) return;
    if (GetDrawType() & kVoDrawChildrenIn) DrawChildrenIntoOffscreen(b);
    if (HasArea(*this)) InvalidateOrDefer(b);
}

void VoView::Refresh(bool invalidate) {
    const VoRect b = GetLocalBounds();
    // A view without area skips its own rebuild but still refreshes its children. Suspension does
    // not stop the rebuilding, only the invalidation at the end, which the outermost call makes
    // once for the whole subtree.
    if (HasArea(*this)) RebuildContent(b);
    const VoViewList children = subViews_.Get();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it) (*it)->Refresh(false);
    // A container holding its children takes them in after they have been rebuilt, not before.
    if ((GetDrawType() & kVoDrawChildrenIn) && HasArea(*this)) DrawChildrenIntoOffscreen(b);
    if (!gDrawingSuspended && invalidate) InvalidateAll();
}

// --- invalidation

void VoView::InvalidateRect(const CP_Rect& rect, bool erase) {
    if (gDrawingSuspended) return;
    const VoRect r = VoRect::ConstructFromShortRect(rect);
    // A view that holds its children in its image must bring that image up to date before the
    // parent uses it. Passing false keeps RedrawRect from invalidating, which would lead back here
    // without end.
    if (GetDrawType() & kVoDrawChildrenIn) RedrawRect(r, false);
    if (gDeferralDepth == 0) {
        // Climbs one level at a time, converting the rectangle to each parent's coordinates; a
        // view without a parent passes it no further.
        if (parent_) parent_->InvalidateRect(DrawingToCP(RectLocalToParent(r)), erase);
        return;
    }
    AddDeferredRect(DrawingToCP(RectLocalToRoot(r)));
}

void VoView::InvalidateAll() {
    InvalidateRect(DrawingToCP(GetLocalBounds()), true);
}

void VoView::FlushRectToParent(const CP_Rect& rect) {
    // Starts at the parent, so this view's own image is not rebuilt as InvalidateRect would do for
    // kVoDrawChildrenIn.
    if (parent_)
        parent_->InvalidateRect(DrawingToCP(RectLocalToParent(VoRect::ConstructFromShortRect(rect))), true);
}

// --- compositing

void VoView::Draw(VoImage* target, VoView* owner, const VoRect& area) {
    // The area is in this view's coordinates. An invisible view returns before its children are
    // reached, so its whole subtree is left out.
    if (!target || LiesOutside(area, GetWidth(), GetHeight())) return;
    VoRect clipped;
    if (!ClipToArea(area, GetLocalBounds(), clipped) || !IsVisible()) return;
    DrawSelf(target, owner, clipped);
    // The offscreen image already contains the children; drawing them again would blend
    // translucent ones twice.
    if (GetDrawType() & kVoDrawChildrenIn) return;
    const VoViewList children = subViews_.Get();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it) (*it)->Draw(target, owner, (*it)->RectParentToLocal(clipped));
}

void VoView::DrawSelf(VoImage* target, VoView* owner, const VoRect& area) {
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnDrawSelf(target, owner, area)) return;
    // Goes through root coordinates. With the owner at (100, 50) in the root and this view at (10,
    // 5) in the owner, local (0, 0) becomes (110, 55) and then (10, 5). Without an owner the
    // target is addressed in root coordinates.
    auto toOwner = [&](const VoRect& r) {
        const VoRect root = RectLocalToRoot(r);
        return owner ? owner->RectRootToLocal(root) : root;
    };
    const VoRect dest = toOwner(area);
    const uint8_t type = GetDrawType();
    const float opacity = GetEffectiveOpacity();
    // A plain copy overwrites what lies beneath, so it needs both the opaque flag and full
    // opacity; an opaque view at 0.5 is blended.
    const bool copy = (type & kVoDrawOpaque) && opacity == 1.0f;
    if (type & kVoDrawOffscreen) {
        if (!offscreen_) return;
        if (copy)
            target->CopyRectFrom(offscreen_.Get(), area, dest.TopLeft());
        else
            target->CompositeRectFrom(offscreen_.Get(), area, dest.TopLeft(), opacity);
    } else if (type & kVoDrawSkin) {
        // The skin gets the whole view as its frame and the clipped area separately, so a partial
        // repaint is given the same frame as a full one.
        const VoRect frame = toOwner(GetLocalBounds());
        skin_.Get().Draw(target, &frame, copy ? 1.0f : opacity,
                         copy ? VoSkinTiles::kCopy : VoSkinTiles::kBlend, &dest);
    }
}

VoSmartPtr<VoView> VoView::FindCoveringView(const VoRect& rect) {
    if (LiesOutside(rect, GetWidth(), GetHeight()) || !IsVisible()) return nullptr;
    const VoViewList children = subViews_.Get();
    // Descendants are asked before the view itself, starting from the back of the list.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it)
            if (VoSmartPtr<VoView> found = (*it)->FindCoveringView((*it)->RectParentToLocal(rect)))
                return found;
    const uint8_t type = GetDrawType();
    // The view must contain the whole rectangle: for a view 100 wide, one spanning 90 to 110 is
    // clipped to 90 to 100, differs, and does not qualify.
    if ((type & kVoDrawOpaque) && (type & kVoDrawCovering) && ClipToBounds(rect) == rect) {
        VoSmartPtr<VoView> self;
        self = this;
        return self;
    }
    return nullptr;
}

// --- offscreen

void VoView::ResetOffscreen() {
    if (!(GetDrawType() & kVoDrawOffscreen)) return;
    const VoPoint size = size_.Get();
    // Negative sizes are raised to zero, so a width of -5 gives an image of width 0. The old
    // content is dropped, so the view has to be rebuilt afterwards.
    VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(std::max(0, size.x), std::max(0, size.y)));
    image->Clear();
    offscreen_ = image;
}

// --- suspension and deferral

void VoView::SuspendDrawing() {
    gDrawingSuspended = true;
}

void VoDeferRebuildsUnder(VoView* root) {
    gRebuildsDeferredUnder = root;
}

void VoView::ResumeDrawing(VoView* view) {
    // Both must be cleared before Refresh, which does not invalidate while drawing is suspended.
    gDrawingSuspended = false;
    gRebuildsDeferredUnder = nullptr;
    if (view && view->IsVisible()) view->Refresh(true);
}

void VoView::ResumeDrawingAndInvalidate(VoView* view) {
    // Does nothing unless drawing was suspended, and invalidates without rebuilding, so content
    // skipped under a deferral root stays as it was.
    if (!gDrawingSuspended) return;
    gDrawingSuspended = false;
    gRebuildsDeferredUnder = nullptr;
    if (view && view->IsVisible()) view->InvalidateAll();
}

void VoView::ClearDrawingSuspension() {
    gDrawingSuspended = false;
    gRebuildsDeferredUnder = nullptr;
}

bool VoView::IsDrawingSuspended() {
    return gDrawingSuspended;
}

void VoView::BeginDeferredInvalidation(VoView* root) {
    // Only the outermost begin sets the root and empties the list; the root given to a nested
    // begin is ignored.
    if (gDeferralDepth == 0) {
        gDrawingSuspended = true;
        gDeferralRoot = root;
        gDeferredRects.clear();
    }
    ++gDeferralDepth;
}

void VoView::AddDeferredRect(const CP_Rect& rect) {
    gDeferredRects.push_back(rect);
}

void VoView::EndDeferredInvalidation() {
    // An unmatched end would wrap the depth and deferral would never end again.
    if (gDeferralDepth == 0) return;
    if (--gDeferralDepth != 0) return;
    // Suspension has to end before the final InvalidateRect, which would otherwise return at once.
    gDrawingSuspended = false;
    gRebuildsDeferredUnder = nullptr;
    CP_Rect all;
    if (!gDeferredRects.empty()) {
        // Starts from a recorded rectangle so that the default one does not enter the union. With
        // left, top, right, bottom of 0, 0, 10, 10 and 30, 20, 50, 40 the result is 0, 0, 50, 40.
        all = gDeferredRects.front();
        for (const CP_Rect& r : gDeferredRects) {
            all.top = std::min(all.top, r.top);
            all.left = std::min(all.left, r.left);
            all.bottom = std::max(all.bottom, r.bottom);
            all.right = std::max(all.right, r.right);
        }
    }
    gDeferredRects.clear();
    VoView* root = gDeferralRoot;
    gDeferralRoot = nullptr;
    if (root) root->InvalidateRect(all, true);
}

uint16_t VoView::GetDeferralDepth() {
    return gDeferralDepth;
}

// Drops the collected rectangles without invalidating them, whatever the nesting depth.
void VoView::ResetDrawingState() {
    gDrawingSuspended = false;
    gDeferralDepth = 0;
    gDeferralRoot = nullptr;
    gDeferredRects.clear();
    gRebuildsDeferredUnder = nullptr;
}

void VoView::ForgetDeferralRoot(VoView* view) {
    // Without a root, the closing EndDeferredInvalidation still clears its state but invalidates
    // nothing.
    if (gDeferralRoot == view) gDeferralRoot = nullptr;
    if (gRebuildsDeferredUnder == view) gRebuildsDeferredUnder = nullptr;
}
