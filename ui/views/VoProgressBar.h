// A skinned view that shows how far a render has got by its width, growing from "MinProgressWidth" to
// "MaxProgressWidth". Interface files register it for progress_msg::kBegin to kStep: begin, fraction, end,
// step. Its skin fills whatever width it has. With a "ShowDelay" (milliseconds, 0 by default) a run shows
// the bar only at its first step after that delay (a step of no steps too), so that quick renders do not
// flash it.
#pragma once

#include "ui/views/VoView.h"

class VoProgressBar : public VoView {
public:
    VO_CLASS_NAME("VoProgressBar")

    VoProgressBar() = default;
    VoView* Clone() override;
    // progress_msg's four messages; false for any other pair.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    // Starts a run of that many steps at the minimum width and shows the bar (at once without a delay).
    virtual void Begin(float total);
    // Steps of an active run (0 only shows a delayed bar once its delay is over); the bar is resized
    // only when its width changes.
    virtual void Step(float steps = 1.0f);
    // Width for a fraction of an active run, not limited to the maximum.
    virtual void SetFraction(float fraction);
    // Hides the bar.
    virtual void End();

    int32_t GetMinWidth() const { return minWidth_.Get(); }
    int32_t GetMaxWidth() const { return maxWidth_.Get(); }
    void SetWidths(int32_t minimum, int32_t maximum) {
        minWidth_ = minimum;
        maxWidth_ = maximum;
    }
    int32_t GetShowDelay() const { return showDelay_.Get(); }
    void SetShowDelay(int32_t milliseconds) { showDelay_ = milliseconds; }
    float GetTotal() const { return total_; }
    float GetStepsDone() const { return done_; }

private:
    void SetWidth(int32_t width);

    VoInt32Member minWidth_{this, "MinProgressWidth", 100};
    VoInt32Member maxWidth_{this, "MaxProgressWidth", 100};
    VoInt32Member showDelay_{this, "ShowDelay", 0};
    float total_ = 0.0f;
    float done_ = 0.0f;
    // The tick count at which a delayed run began, and whether it still waits to be shown.
    uint32_t begun_ = 0;
    bool waiting_ = false;
};
