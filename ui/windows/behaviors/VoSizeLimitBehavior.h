// Behaviours that keep the height of their view within a limit. They act on the view's show, frame and
// size hooks: a request that breaks the limit is replaced by a corrected resize and vetoed. The busy
// flag lets the corrected resize through their own hooks, so each clamp is applied once.
#pragma once

#include "core/geometry/VoPoint.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/views/VoBehavior.h"

class VoSizeLimitBehavior : public VoBehavior {
public:
    bool IsBusy() const { return busy_; }

protected:
    VoSizeLimitBehavior() = default;
    VoSizeLimitBehavior(const VoSizeLimitBehavior&) = default;

    // Resizes the view with the hooks passed through.
    void Resize(int32_t width, int32_t height, bool redraw, bool childRedraw);
    void Reframe(const CP_Rect& rect, bool redraw, bool childRedraw);
    int32_t Height() const;
    int32_t Width() const;
    // The parent's height, or -1 without a parent.
    int32_t ParentHeight() const;

    bool busy_ = false;
};

// At most "MaxSize" y high, following a parent that is taller than the view up to that height.
class VoMaxSizeBehavior : public VoSizeLimitBehavior {
public:
    VO_BEHAVIOR_CLASS(VoMaxSizeBehavior)

    bool OnShow(bool redraw) override;
    bool OnSetFrame(const CP_Rect& rect, bool redraw, bool childRedraw) override;
    bool OnSetSize(const CP_Size& size, bool redraw, bool childRedraw) override;

    VoPoint GetMaxSize() const { return maxSize_.Get(); }
    void SetMaxSize(const VoPoint& size) { maxSize_ = size; }

private:
    // The parent-following step of the three hooks; true when it resized. A parent less tall than the
    // limit gives its height less `less`.
    bool FollowParent(bool redraw, int32_t less);

    // x: taken off a parent less tall than y (show and frame hooks); y: the largest height.
    VoStreamingArrayTemplate<VoPoint> maxSize_{this, "MaxSize", VoPoint(0, 0)};
};

// At least "MinSize" y high.
class VoMinSizeBehavior : public VoSizeLimitBehavior {
public:
    VO_BEHAVIOR_CLASS(VoMinSizeBehavior)

    bool OnShow(bool redraw) override;
    bool OnSetFrame(const CP_Rect& rect, bool redraw, bool childRedraw) override;
    bool OnSetSize(const CP_Size& size, bool redraw, bool childRedraw) override;

    VoPoint GetMinSize() const { return minSize_.Get(); }
    void SetMinSize(const VoPoint& size) { minSize_ = size; }

private:
    VoStreamingArrayTemplate<VoPoint> minSize_{this, "MinSize", VoPoint(0, 0)};
};
