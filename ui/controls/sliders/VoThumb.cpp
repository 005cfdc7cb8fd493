/*
 * Converts pointer movement into a slider value and places the knob from that value. A press
 * stores the pointer, the knob's corner and the value, and later drag steps measure against them.
 * Each effective step limits the value, lets the slider adjust it, stores it, sends it and only
 * then positions the knob. The release sends whatever the slider holds by then.
 */
#include "ui/controls/sliders/VoThumb.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoThumb)

void VoThumb::WriteTo(VoStream& stream) {
    VoCtrl::WriteTo(stream);
    // Streams below version 1.0 carry the orientation as a plain integer after the control block,
    // 1 for horizontal and 2 for vertical. ReadFrom must use the same test and the same place, or
    // the fields that follow would be misread.
    if (stream.GetVersion() < 1.0f)
        stream.WriteInt32(orientation_.Get() == kVoSliderHorizontal ? 1 : 2, "Orientation");
}

void VoThumb::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f)
        orientation_ = stream.ReadInt32() == 1 ? kVoSliderHorizontal : kVoSliderVertical;
}

void VoThumb::CopyFrom(const VoThumb& s) {
    VoCtrl::CopyFrom(s);
    orientation_ = s.orientation_;
    relative_ = s.relative_.Get();
    grabPoint = s.grabPoint;
    lastPoint = s.lastPoint;
    origin = s.origin;
    valueAtPress = s.valueAtPress;
}

VoView* VoThumb::Clone() {
    auto* copy = new VoThumb();
    copy->CopyFrom(*this);
    return copy;
}

// ---- the gesture

void VoThumb::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    RequestCapture();
    // Points are kept in slider coordinates because the knob moves during the drag, which would
    // shift points measured from its own corner.
    grabPoint = lastPoint = LocalToParent(VoPoint(p.h, p.v));
    VoCtrlSlider* slider = Slider();
    if (slider) {
        valueAtPress = slider->GetValue();
        slider->OnThumbPressed(0);
    }
    origin = LocalToParent(VoPoint(0, 0));
}

void VoThumb::OnMouseDrag(const CP_Point& p) {
    VoCtrl::OnMouseDrag(p);
    if (IsButtonDown()) DragTo(p);
}

void VoThumb::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    RequestRelease();
    if (VoCtrlSlider* slider = Slider()) slider->SendValue(slider->GetValue(), true);
}

void VoThumb::DragTo(const CP_Point& p) {
    VoCtrlSlider* slider = Slider();
    if (!slider) return;
    const VoPoint cur = LocalToParent(VoPoint(p.h, p.v));
    // The pair -1, -1 marks that no press was recorded; this first step then stands in for the
    // press and changes nothing.
    if (lastPoint == VoPoint(-1, -1)) {
        grabPoint = lastPoint = cur;
        valueAtPress = slider->GetValue();
    }
    // A step at the grab point, or repeating the last point, neither sets nor sends a value.
    if (cur == grabPoint || cur == lastPoint) {
        lastPoint = cur;
        return;
    }
    const VoRect bounds = slider->GetLocalBounds();
    const int32_t w = slider->GetWidth(), h = slider->GetHeight(), tw = GetWidth(), th = GetHeight();
    const float min = slider->GetMin(), range = slider->GetMax() - min;
    const bool horizontal = GetOrientation() == kVoSliderHorizontal;
    // An empty range or no travel: the step changes nothing.
    if (range == 0.0f || (horizontal ? w - tw : h - th) == 0) {
        lastPoint = cur;
        return;
    }
    VoPoint next;
    if (horizontal) {
        next.y = (h - th) / 2;
        // Take w 220, tw 20 and range 0 to 100, so 200 pixels of travel. Relative: value 40 at the
        // press and 50 pixels to the right give 40 + 50 * 100 / 200 = 65. Absolute: knob at 70,
        // grabbed at 80, pointer now at 130, so the left edge belongs at 120 and the value is 60.
        float value;
        if (IsRelative())
            value =
                valueAtPress + static_cast<float>(cur.x - grabPoint.x) * range / static_cast<float>(w - tw);
        else
            value = min + static_cast<float>((cur.x - bounds.left) - (grabPoint.x - origin.x)) * range /
                              static_cast<float>(w - tw);
        value = VoSliderClamp(value, slider->GetLimitMin(), slider->GetLimitMax());
        // The slider may change the value through the pointer. The result is what gets stored,
        // sent and used for the position, so the knob shows the adjusted value rather than the raw
        // pointer.
        slider->AdjustDragValue(&value);
        slider->SetValue(value, 0.0f, true);
        slider->SendValue(value, false);
        next.x = static_cast<int32_t>(VoSliderClamp(static_cast<float>(w - tw) * (value - min) / range,
                                                    static_cast<float>(bounds.left),
                                                    static_cast<float>(bounds.right - tw)));
    } else {
        next.x = (w - tw) / 2;
        // With GetVertStart 0 the minimum lies at the bottom, so moving down lowers the value;
        // otherwise moving up does. For h 220, th 20 and range 0 to 100, a drag 40 pixels up from
        // 50 gives 70, and the knob's top lands at 200 - 140 = 60. Vertical drags measure from the
        // press whatever IsRelative says.
        const int32_t travel = slider->GetVertStart() == 0 ? cur.y - grabPoint.y : grabPoint.y - cur.y;
        float value = valueAtPress - static_cast<float>(travel) * range / static_cast<float>(h - th);
        value = VoSliderClamp(value, min, slider->GetMax());
        slider->AdjustDragValue(&value);
        slider->SetValue(value, 0.0f, true);
        slider->SendValue(value, false);
        const float fraction = (value - min) / range;
        if (slider->GetVertStart() == 0)
            next.y = static_cast<int32_t>(
                VoSliderClamp(static_cast<float>(bounds.bottom - th) - static_cast<float>(h - th) * fraction,
                              static_cast<float>(bounds.top), static_cast<float>(bounds.bottom - th)));
        else
            next.y = static_cast<int32_t>(static_cast<float>(h - th) * fraction);
    }
    SetPosition(next, false);
    slider->InvalidateTrack();
    lastPoint = cur;
}

void VoThumb::SnapToMiddle() {
    if (!GetParent()) return;
    VoCtrlSlider* slider = Slider();
    if (!slider) return;
    const VoPoint start = GetPosition();
    const VoRect bounds = slider->GetLocalBounds();
    const float min = slider->GetMin(), range = slider->GetMax() - min;
    const int32_t w = slider->GetWidth(), h = slider->GetHeight(), tw = GetWidth(), th = GetHeight();
    const bool horizontal = GetOrientation() == kVoSliderHorizontal;
    // Leaves before the division by range below, and when the knob has no room to move.
    if (range == 0.0f || (horizontal ? w - tw : h - th) == 0) return;
    // The middle of [Min, Max], where the track's middle puts it: half the range alone would put a range
    // from -100 to 100 at its top end while the pointer rests on the centre.
    const float value = min + range / 2.0f;
    slider->SetValue(value, 0.0f, true);
    slider->SendValue(value, false);
    const float fraction = (value - min) / range;
    // Starting from the current position keeps the other axis untouched, whereas DragTo centres
    // it.
    VoPoint next = start;
    if (horizontal)
        next.x = static_cast<int32_t>(VoSliderClamp(static_cast<float>(w - tw) * fraction,
                                                    static_cast<float>(bounds.left),
                                                    static_cast<float>(bounds.right - tw)));
    else
        next.y = static_cast<int32_t>(VoSliderClamp(static_cast<float>(h - th) * fraction,
                                                    static_cast<float>(bounds.top),
                                                    static_cast<float>(bounds.bottom - th)));
    // The fraction is one half, so the vertical place is the same whichever end the range starts
    // from. With w 220 and tw 20 the left edge goes to 100, centring the knob on 110.
    SetPosition(next, false);
    slider->InvalidateTrack();
}
