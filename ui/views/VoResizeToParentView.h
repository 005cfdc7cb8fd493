// Views that size themselves to their parent once, when they are attached: both ways, across, or down.
// The size is the parent's last column (row) less the view's position; later resizes follow "Resize".
#pragma once

#include "ui/views/VoView.h"

template <bool Width, bool Height>
class VoResizeToParentKind : public VoView {
public:
    void AttachToParent(VoView* parent, bool redraw = false) override {
        if (parent) {
            const VoRect b = parent->GetLocalBounds();
            const int32_t w = Width ? (b.right - b.left) - GetPosition().x : GetWidth();
            const int32_t h = Height ? (b.bottom - b.top) - GetPosition().y : GetHeight();
            SetSize(CP_Size(static_cast<int16_t>(w), static_cast<int16_t>(h)), redraw, false);
        }
        VoView::AttachToParent(parent, true);
    }
};

#define VO_RESIZE_TO_PARENT_VIEW(Class, Width, Height)         \
    class Class : public VoResizeToParentKind<Width, Height> { \
    public:                                                    \
        VO_CLASS_NAME(#Class)                                  \
        VoView* Clone() override {                             \
            auto* copy = new Class();                          \
            copy->CopyViewPart(*this);                         \
            return copy;                                       \
        }                                                      \
    };

VO_RESIZE_TO_PARENT_VIEW(VoResizeToParentView, true, true)
VO_RESIZE_TO_PARENT_VIEW(VoWidthResizeToParentView, true, false)
VO_RESIZE_TO_PARENT_VIEW(VoResizeToHeightParentView, false, true)

#undef VO_RESIZE_TO_PARENT_VIEW
