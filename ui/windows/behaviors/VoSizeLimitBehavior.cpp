/*
 * Clamps a view's height from its show, frame and size hooks. A frame or size hook that makes its
 * own resize returns true, which drops the original request, while the show hooks return false
 * even after resizing, so that showing goes on. Corrections run through Resize or Reframe, which
 * raise the flag that each hook tests first; without it a correction would enter the same hooks
 * again.
 */
#include "ui/windows/behaviors/VoSizeLimitBehavior.h"

#include "core/registry/ClassRegistry.h"
#include "ui/views/VoView.h"

VO_REGISTER_CLASS(VoMaxSizeBehavior)
VO_REGISTER_CLASS(VoMinSizeBehavior)

namespace {

int16_t SizeCut(int32_t v) {
    return static_cast<int16_t>(v);
}

// Clears the busy flag however the resize ends.
struct Busy {
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    ~Busy() { flag_ = false; }
    bool& flag_;
};

}  // namespace

void VoSizeLimitBehavior::Resize(int32_t width, int32_t height, bool redraw, bool childRedraw) {
    if (VoView* view = GetView()) {
        Busy busy(busy_);
        view->SetSize(CP_Size(SizeCut(width), SizeCut(height)), redraw, childRedraw);
    }
}

void VoSizeLimitBehavior::Reframe(const CP_Rect& rect, bool redraw, bool childRedraw) {
    if (VoView* view = GetView()) {
        Busy busy(busy_);
        view->SetSizeFromRect(rect, redraw, childRedraw);
    }
}

int32_t VoSizeLimitBehavior::Height() const {
    return GetView() ? GetView()->GetHeight() : 0;
}

int32_t VoSizeLimitBehavior::Width() const {
    return GetView() ? GetView()->GetWidth() : 0;
}

int32_t VoSizeLimitBehavior::ParentHeight() const {
    VoView* parent = GetView() ? GetView()->GetParent() : nullptr;
    return parent ? parent->GetHeight() : -1;
}

// ---- maximum

bool VoMaxSizeBehavior::FollowParent(bool redraw, int32_t less) {
    const int32_t limit = maxSize_.Get().y, parent = ParentHeight();
    // Also covers a missing parent, whose height reads as -1. With a limit of 300 and a view 100
    // high, a parent of 400 gives 300, a parent of 250 with 20 for less gives 230, and a parent of
    // exactly 300 changes nothing.
    if (parent <= Height()) return false;
    if (parent > limit) {
        Resize(Width(), limit, redraw, false);
        return true;
    }
    if (parent < limit) {
        Resize(Width(), parent - less, false, false);
        return true;
    }
    return false;
}

bool VoMaxSizeBehavior::OnShow(bool redraw) {
    if (busy_ || !GetView()) return false;
    // A view that is too tall is cut back to the limit; the parent is followed just when the view
    // is within it.
    if (Height() > maxSize_.Get().y)
        Resize(Width(), maxSize_.Get().y, redraw, false);
    else
        FollowParent(redraw, maxSize_.Get().x);
    return false;
}

bool VoMaxSizeBehavior::OnSetFrame(const CP_Rect& rect, bool redraw, bool childRedraw) {
    if (busy_ || !GetView()) return false;
    const int32_t limit = maxSize_.Get().y;
    if (rect.bottom - rect.top > limit) {
        CP_Rect clamped = rect;
        // The top edge stays and the bottom moves: with a limit of 300, a rect from 50 to 450 ends
        // at 350.
        clamped.bottom = SizeCut(rect.top + limit);
        Reframe(clamped, redraw, childRedraw);
        return true;
    }
    // The request is within the limit, yet a parent taller than the view's current height can
    // still replace it.
    return FollowParent(redraw, maxSize_.Get().x);
}

bool VoMaxSizeBehavior::OnSetSize(const CP_Size& size, bool redraw, bool childRedraw) {
    if (busy_ || !GetView()) return false;
    if (size.height > maxSize_.Get().y) {
        Resize(size.width, maxSize_.Get().y, redraw, childRedraw);
        return true;
    }
    // A parent less tall than the limit gives its whole height here.
    return FollowParent(redraw, 0);
}

// ---- minimum

bool VoMinSizeBehavior::OnShow(bool) {
    if (busy_ || !GetView()) return false;
    // A show carries no requested size, so the current height is tested: with a minimum of 120, a
    // view of 80 grows to 120.
    if (Height() < minSize_.Get().y) Resize(Width(), minSize_.Get().y, true, false);
    return false;
}

bool VoMinSizeBehavior::OnSetFrame(const CP_Rect& rect, bool, bool) {
    // A request equal to the minimum passes. With a minimum of 120, a rect from 30 to 130 asks for
    // 100 and is replaced.
    if (busy_ || !GetView() || rect.bottom - rect.top >= minSize_.Get().y) return false;
    Resize(Width(), minSize_.Get().y, true, false);
    return true;
}

bool VoMinSizeBehavior::OnSetSize(const CP_Size& size, bool, bool) {
    if (busy_ || !GetView() || size.height >= minSize_.Get().y) return false;
    Resize(Width(), minSize_.Get().y, true, false);
    return true;
}
