// The ring: a spot running round the rim of the "ControlRect" ellipse sets an angle (the azimuth, the
// elevation held at 0), sent on the release as a float; it starts from the pair's float answer when
// attached and follows nothing sent later.
#pragma once

#include "ui/controls/sphere/VoPolarSpotCtrl.h"

class VoRing : public VoPolarSpotCtrl {
public:
    VO_CLASS_NAME("VoRing")

    VoRing();

    VoView* Clone() override;
    void OnAttached() override;
    // Sends the azimuth of the last press or drag step; the release point is not mapped.
    void OnMouseUp(const CP_Point& p) override;
    // The sphere's azimuth; elevation always 0.
    void PointToPolar(VoPolar& direction, float x, float y) const override;
};
