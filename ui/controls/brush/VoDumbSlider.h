// A slider and a thumb drawn inside a brush size control ('BsZC') that do not react to the mouse
// themselves: they pass presses (and the slider its drags) to that control, which opens the real
// pop-up slider.
#pragma once

#include "ui/controls/sliders/VoCtrlSlider.h"
#include "ui/controls/sliders/VoThumb.h"

class VoDumbSlider : public VoCtrlSlider {
public:
    VO_CLASS_NAME("VoDumbSlider")

    VoDumbSlider() = default;
    using VoCtrlSlider::VoCtrlSlider;

    // Every view, control and slider field; the same thumb.
    VoView* Clone() override;
    // The point goes unchanged to the 'BsZC' ancestor's handler.
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
};

class VoDumbThumb : public VoThumb {
public:
    VO_CLASS_NAME("VoDumbThumb")

    VoDumbThumb() = default;
    using VoThumb::VoThumb;

    VoView* Clone() override;
    // The point, converted to the 'BsZC' ancestor's coordinates, goes to that ancestor's handler.
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    // Only the control's hover handling.
    void OnMouseEnter(const CP_Point& p) override;
    void OnMouseLeave(const CP_Point& p) override;
};
