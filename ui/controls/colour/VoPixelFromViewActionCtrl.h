// Colours taken from pictures: the pixel-picking control (its skin's picture; the release and each drag
// step send the pixel under the pointer) and the two interface-file actions that, on any payload on
// their own pair, sample one pixel of their target view (its centre, or a stored location) and send it on
// a pair of their own. Neither sampling action is the other's kind.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "ui/controls/VoCtrl.h"

class VoPixelFromViewActionCtrl : public VoCtrl {
public:
    VO_CLASS_NAME("VoPixelFromViewActionCtrl")

    VoPixelFromViewActionCtrl() = default;

    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;

    VoView* GetTracker() const { return tracker_; }

private:
    // The offscreen image's pixel, else the first skin tile's; transparent black without either.
    void PickAt(const CP_Point& p);

    VoView* tracker_ = nullptr;
};

// What the two sampling actions share: the pair they send on, streamed after the action's own members as
// "SendActionType" and "SendActionID" (a four-character-code value), and the send of one pixel of the
// target's offscreen image.
class VoColorSampleAction : public VoActionStreamable {
public:
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;

    void SetSendPair(VoID type, int32_t id) {
        sendType_ = type;
        sendId_ = id;
    }

protected:
    // The pixel at (x, y) of the target view's offscreen image, sent from the action; nothing without a
    // target or an image.
    void SendPixel(int32_t x, int32_t y);

private:
    VoID sendType_ = 0;
    int32_t sendId_ = 0;
};

// Sends the pixel at the centre of its target's offscreen image.
class VoColorFromViewAction : public VoColorSampleAction {
public:
    VO_CLASS_NAME("VoColorFromViewAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoColorFromViewAction(*this); }
};

// Sends the pixel at ("LocationX", "LocationY"), written after the send pair.
class VoColorFromViewLocAction : public VoColorSampleAction {
public:
    VO_CLASS_NAME("VoColorFromViewLocAction")

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoColorFromViewLocAction(*this); }

    void SetLocation(int16_t x, int16_t y) {
        x_ = x;
        y_ = y;
    }

private:
    int16_t x_ = 0;
    int16_t y_ = 0;
};
