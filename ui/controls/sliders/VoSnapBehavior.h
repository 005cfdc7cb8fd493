// A behaviour of a thumb: while the thumb is dragged within a tolerance of the middle of its track, it
// sets the slider to half its range and holds the thumb there.
#pragma once

#include "ui/views/VoBehavior.h"

class VoSnapBehavior : public VoBehavior {
public:
    VO_BEHAVIOR_CLASS(VoSnapBehavior)

    // The member block, then "SnapTolerance" as a named integer whatever the version.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    bool OnMouseDrag(const CP_Point& p) override { return SnapDrag(p); }
    // True when the step snapped (and was consumed).
    virtual bool SnapDrag(const CP_Point& p);

    int32_t GetTolerance() const { return tolerance_; }
    void SetTolerance(int32_t pixels) { tolerance_ = pixels; }

private:
    // Pixels either side of the middle; nothing else sets it, so one built in code snaps on the middle
    // only.
    int32_t tolerance_ = 0;
};
