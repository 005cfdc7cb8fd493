// The colour slice: a square of every saturation (100 at the left, 0 at the right) and brightness (100
// at the top, 0 at the bottom) of one hue. A press, each drag step inside it and the release send the
// picked colour as a VoHSLActionData; the tracker (the descendant with PaneID 'TRAC') marks the pick.
// A colour shown through SetHSB sets the hue drawn and moves the tracker to its saturation and
// brightness.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "image/pixels/PxHsba.h"
#include "ui/controls/VoCtrl.h"
#include "ui/controls/colour/VoHSLActionData.h"

class VoColorSliceCtrl : public VoCtrl {
public:
    VO_CLASS_NAME("VoColorSliceCtrl")

    VoColorSliceCtrl() = default;

    // The control's reading, then the tracker looked up.
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // The field over the rectangle in the slice's hue; no skin, no label.
    void DrawContent(const VoRect& rect) override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;

    // Shows the colour: the field in its hue, the tracker at its saturation and brightness; sends nothing.
    void SetHSB(const PxHsba& colour);
    // The colour at a point of the slice: saturation (1 - x / W) x 100, brightness (1 - y / H) x 100,
    // truncated; the slice's hue, alpha 255.
    PxHsba PickAt(const VoPoint& p) const;

    const PxHsba& GetSliceColor() const { return slice_; }
    const PxHsba& GetPickedColor() const { return picked_; }
    VoView* GetTracker() const { return tracker_; }

private:
    // Pick at p, the tracker centred on it, and the pick sent.
    void PickAndSend(const CP_Point& p);
    // The tracker centred on (x, y) (its half sizes truncated), the slice redrawn where it was.
    void MoveTracker(int32_t x, int32_t y);
    void SendPicked();

    PxHsba slice_{0, 0, 1, 1};
    PxHsba picked_{0, 0, 1, 1};
    VoView* tracker_ = nullptr;
};

// Interface-file action: a VoHSLActionData from anyone but its target slice is shown on the slice.
class VoColorSliceAction : public VoTypedAction<VoHSLActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoColorSliceAction")
    void Take(void* sender, VoHSLActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoColorSliceAction(*this); }
};
