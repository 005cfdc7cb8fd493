/*
 * A slider and thumb that hand presses and releases to an enclosing brush size control instead of
 * acting on them; the slider also hands on drags.
 */
#include "ui/controls/brush/VoDumbSlider.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoDumbSlider)
VO_REGISTER_CLASS(VoDumbThumb)

namespace {

// Looked up at each event; without an ancestor of this id the event is dropped.
constexpr VoID kBrushSizeControl = FourCC("BsZC");

// The point in the thumb's coordinates, in the ancestor's, cut to 16 bits.
CP_Point InAncestor(const VoView& thumb, const VoView& ancestor, const CP_Point& p) {
    // Goes through root coordinates: with the thumb at 30, 5 in the ancestor, point 2, 3 becomes
    // 32, 8.
    const VoPoint at = ancestor.RootToLocal(thumb.LocalToRoot(VoPoint(p.h, p.v)));
    return CP_Point(static_cast<int16_t>(at.x), static_cast<int16_t>(at.y));
}

}  // namespace

VoView* VoDumbSlider::Clone() {
    auto* copy = new VoDumbSlider();
    copy->CopyFrom(*this);
    copy->CopySliderPart(*this);
    return copy;
}

// Passes the point unconverted, unlike the thumb, and skips the base handler.
void VoDumbSlider::OnMouseDown(const CP_Point& p) {
    if (VoView* control = FindAncestor(kBrushSizeControl)) control->OnMouseDown(p);
}

void VoDumbSlider::OnMouseUp(const CP_Point& p) {
    if (VoView* control = FindAncestor(kBrushSizeControl)) control->OnMouseUp(p);
}

void VoDumbSlider::OnMouseDrag(const CP_Point& p) {
    if (VoView* control = FindAncestor(kBrushSizeControl)) control->OnMouseDrag(p);
}

VoView* VoDumbThumb::Clone() {
    auto* copy = new VoDumbThumb();
    copy->CopyFrom(*this);
    return copy;
}

void VoDumbThumb::OnMouseDown(const CP_Point& p) {
    if (VoView* control = FindAncestor(kBrushSizeControl))
        control->OnMouseDown(InAncestor(*this, *control, p));
}

void VoDumbThumb::OnMouseUp(const CP_Point& p) {
    if (VoView* control = FindAncestor(kBrushSizeControl)) control->OnMouseUp(InAncestor(*this, *control, p));
}

// Entering and leaving stay with the thumb and are not forwarded.
void VoDumbThumb::OnMouseEnter(const CP_Point& p) {
    VoCtrl::OnMouseEnter(p);
}

void VoDumbThumb::OnMouseLeave(const CP_Point& p) {
    VoCtrl::OnMouseLeave(p);
}
