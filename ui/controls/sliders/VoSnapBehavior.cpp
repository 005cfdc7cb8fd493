/*
 * Intercepts a thumb's drag step when the pointer is near the middle of the slider. The behaviour
 * only decides whether to snap; the thumb itself sets the value and the position.
 */
#include "ui/controls/sliders/VoSnapBehavior.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "ui/controls/sliders/VoThumb.h"

VO_REGISTER_CLASS(VoSnapBehavior)

void VoSnapBehavior::WriteTo(VoStream& stream) {
    VoBehavior::WriteTo(stream);
    stream.WriteInt32(tolerance_, "SnapTolerance");
}

void VoSnapBehavior::ReadFrom(VoStream& stream) {
    VoBehavior::ReadFrom(stream);
    // Must follow the base block, mirroring WriteTo.
    tolerance_ = stream.ReadInt32();
}

bool VoSnapBehavior::SnapDrag(const CP_Point& p) {
    VoView* view = GetView();
    auto* thumb = dynamic_cast<VoThumb*>(view);
    auto* slider = view ? dynamic_cast<VoCtrlSlider*>(view->GetParent()) : nullptr;
    if (!thumb || !slider || !thumb->IsButtonDown()) return false;
    const VoRect bounds = slider->GetLocalBounds();
    const VoPoint at = view->LocalToParent(VoPoint(p.h, p.v));
    int32_t mid, coordinate;
    if (slider->GetOrientation() == kVoSliderHorizontal) {
        mid = (bounds.right - bounds.left) / 2;
        coordinate = at.x;
    } else if (slider->GetOrientation() == kVoSliderVertical) {
        mid = (bounds.bottom - bounds.top) / 2;
        coordinate = at.y;
    } else {
        return false;
    }
    // The pointer is tested, not the thumb's edge, and both ends count: on a track 200 wide,
    // tolerance 5 snaps from x 95 to 105.
    if (coordinate < mid - tolerance_ || coordinate > mid + tolerance_) return false;
    thumb->SnapToMiddle();
    return true;
}
