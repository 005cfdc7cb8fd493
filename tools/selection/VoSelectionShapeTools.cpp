// The three selection shapes: how each draws, and what the rounded rectangle streams.
#include "core/registry/ClassRegistry.h"
#include "tools/selection/VoToolEllipse.h"
#include "tools/selection/VoToolRect.h"
#include "tools/selection/VoToolRoundRect.h"

VO_REGISTER_CLASS(VoToolRect)
VO_REGISTER_CLASS(VoToolRoundRect)
VO_REGISTER_CLASS(VoToolEllipse)

namespace {

// T is the class whose Clone calls this, so a further subclass needs a Clone of its own or it
// would be copied as its base. T must be default constructible.
template <class T>
VoView* CloneOf(const T& tool) {
    auto* copy = new T();
    copy->CopyFrom(tool);
    return copy;
}

// Full coverage in the mask; the translucency comes from kInteriorColour in BlendInterior.
const PxRgba64 kCoverage(65535, 65535, 65535, 65535);

// The inner rectangle is empty for a shape one pixel wide or high; only the frame shows then.
VoRect Inner(const VoRect& r) {
    // Sides are inclusive: 10 to 14 becomes 11 to 13, while 10 to 10 becomes 11 to 9, which the
    // blends skip.
    return VoRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
}

}  // namespace

VoView* VoToolRect::Clone() {
    return CloneOf(*this);
}

void VoToolRect::SetSelected(bool selected, bool redraw) {
    VoToolShapeSelection::SetSelected(selected, redraw);
    // The selection notice has always gone without a sender.
    if (selected) SendZeroOnFilePair(nullptr, GetSelectType(), GetSelectID());
}

void VoToolRect::DrawShape(VoImage& image, const VoRect& r) {
    image.FillRect(r, kFrameColour, false, false, nullptr);
    // The interior fills its whole rectangle, so this shape can do without a mask.
    BlendInteriorRect(image, Inner(r));
}

VoView* VoToolRoundRect::Clone() {
    return CloneOf(*this);
}

// The two streamed points are left out: WriteTo refills them from the live points, which the base
// copies.
void VoToolRoundRect::CopyFrom(const VoTool& source) {
    VoToolShapeSelection::CopyFrom(source);
    auto* s = dynamic_cast<const VoToolRoundRect*>(&source);
    if (!s) return;
    arc_ = s->arc_;
    arcType_ = s->arcType_;
    arcId_ = s->arcId_;
}

void VoToolRoundRect::WriteTo(VoStream& stream) {
    // The members must hold the live points before the base call writes them out.
    topLeft_ = GetPressPoint();
    bottomRight_ = GetCurrentPoint();
    VoToolShapeSelection::WriteTo(stream);
}

void VoToolRoundRect::ReadFrom(VoStream& stream) {
    // Read first: the members have their new values only after this call.
    VoToolShapeSelection::ReadFrom(stream);
    PressPoint() = topLeft_.Get();
    CurrentPoint() = bottomRight_.Get();
}

void VoToolRoundRect::DrawShape(VoImage& image, const VoRect& r) {
    image.DrawShape(r, 0.0f, kFrameColour, false, false);
    BlendInterior(image, Inner(r), [](VoImage& mask, const VoRect& shape) {
        mask.DrawShape(shape, 0.0f, kCoverage, true, false);
    });
}

VoView* VoToolEllipse::Clone() {
    return CloneOf(*this);
}

void VoToolEllipse::DrawShape(VoImage& image, const VoRect& r) {
    image.DrawOval(r, kFrameColour, false, false, nullptr);
    // The mask gets the same oval as the frame, but filled and in the mask's own pixels.
    BlendInterior(image, Inner(r), [](VoImage& mask, const VoRect& shape) {
        mask.DrawOval(shape, kCoverage, true, false, nullptr);
    });
}
