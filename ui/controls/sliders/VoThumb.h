// The knob of a slider. A press records where the drag started; each drag step turns the pointer's
// travel into the slider's value, sends it with Update false and moves the knob; the release sends the
// stored value with Update true. Its parent must be a VoCtrlSlider.
#pragma once

#include "ui/controls/sliders/VoCtrlSlider.h"

class VoThumb : public VoCtrl {
public:
    VO_CLASS_NAME("VoThumb")

    VoThumb() = default;
    using VoCtrl::VoCtrl;

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // Every view, control and thumb field of another thumb.
    virtual void CopyFrom(const VoThumb& source);
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;

    virtual void SetHorizontal() { orientation_ = kVoSliderHorizontal; }
    virtual void SetVertical() { orientation_ = kVoSliderVertical; }
    // One drag step to a point in thumb coordinates.
    virtual void DragTo(const CP_Point& p);
    virtual bool IsButtonDown() const { return IsMouseDown(); }
    // Sets the slider to the middle of its range and holds the thumb at the matching place.
    virtual void SnapToMiddle();

    uint8_t GetOrientation() const { return static_cast<uint8_t>(orientation_.Get()); }
    bool IsRelative() const { return relative_.Get(); }
    void SetRelative(bool relative) { relative_ = relative; }

    // Drag state, in slider coordinates; the slider's track press primes it.
    VoPoint grabPoint{-1, -1};
    VoPoint lastPoint{-1, -1};
    VoPoint origin{0, 0};
    float valueAtPress = 0.0f;

protected:
    VoCtrlSlider* Slider() const { return dynamic_cast<VoCtrlSlider*>(GetParent()); }

private:
    VoStreamingEnumTemplate<VoSliderOrientation> orientation_{this, "Orientation", kVoSliderHorizontal};
    // Relative dragging of a horizontal thumb moves the value by the pointer's travel from the press.
    VoMemberTemplate<bool> relative_{this, "Relative", false};
};
