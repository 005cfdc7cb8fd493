// The colour wheel: a control whose skin is a picture of every hue and saturation (scripts/
// make_colour_wheel.py). A press, each drag step and the release send the colour of the pixel under the
// pointer; the tracker marks the point. A colour given to SetColor moves the tracker to the point of the
// picture that holds its hue and saturation, and is sent.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "ui/controls/VoCtrl.h"

class VoColorWheel : public VoCtrl {
public:
    VO_CLASS_NAME("VoColorWheel")

    VoColorWheel() = default;

    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;

    void SetColor(const PxRgba64& colour);
    // The picture's point of a hue (degrees) and saturation (0..100): centre (W/2, H/2), radius
    // min(W, H)/2 - 1, hue 0 along +x growing towards -y, the distance saturation / 100 x radius.
    static void PointOf(int32_t hue, int32_t saturation, int32_t width, int32_t height, float& x, float& y);

    VoView* GetTracker() const { return tracker_; }

private:
    void PickAt(const CP_Point& p);
    void Send(const PxRgba64& colour);

    VoView* tracker_ = nullptr;
};

// Interface-file action: a colour on its pair is given to its target wheel (SetColor), unless the wheel
// sent it, so a wheel bound to its own pair does not echo for ever.
class VoColorWheelAction : public VoTypedAction<VoColorActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoColorWheelAction")
    void Take(void* sender, VoColorActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoColorWheelAction(*this); }
};
