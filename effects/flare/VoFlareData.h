// One lens flare's settings: the body (shape, noise, colour, softening), rays, streaks, glow and ring,
// each part with its own colour ramp. Carried by each flare ellipse as its data, and held by the flare
// effect for its mask mode and as the panel's working copy.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "render/color/VoColorPosList.h"

class VoFlareData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoFlareData")

    VoFlareData();
    // Fresh members, then every value of the source.
    VoFlareData(const VoFlareData& other);
    // Every value: ramps whole (stops and sampled table), the floats, and "Seed" whole.
    VoFlareData& operator=(const VoFlareData& other);

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Another kind of data copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;

    // The three stops every ramp starts with: 0 white, 75 #FFFF64, 100 #FF6400.
    static void SetDefaultRamp(VoColorPosList& ramp);
    // An opaque colour from 0xRRGGBB, each byte times 257.
    static PxRgba64 OpaqueColour(uint32_t rgb);

    VoColorPosListMember StreakColors{this, "StreakColors"};
    VoMemberTemplate<float> NumStreaks{this, "NumStreaks", 2.0f};
    VoMemberTemplate<float> StreakWidth{this, "StreakWidth", 15.0f};
    VoMemberTemplate<float> StreakDistance{this, "StreakDistance", 50.0f};
    VoMemberTemplate<float> StreakStartAngle{this, "StreakStartAngle", 0.0f};
    VoMemberTemplate<float> StreakSoftness{this, "StreakSoftness", 0.0f};
    VoColorPosListMember RayColors{this, "RayColors"};
    VoMemberTemplate<float> NumRays{this, "NumRays", 0.0f};
    VoMemberTemplate<float> RayWidth{this, "RayWidth", 5.0f};
    VoMemberTemplate<float> RayDistance{this, "RayDistance", 20.0f};
    VoMemberTemplate<float> RaySizeChange{this, "RaySizeChange", 25.0f};
    VoMemberTemplate<float> RayDistanceChange{this, "RayDistanceChange", 25.0f};
    VoMemberTemplate<float> RayOffsetChange{this, "RayOffsetChange", 40.0f};
    VoMemberTemplate<float> RaySoftness{this, "RaySoftness", 0.0f};
    VoColorPosListMember GlowColors{this, "GlowColors"};
    VoMemberTemplate<float> GlowSize{this, "GlowSize", 50.0f};
    VoMemberTemplate<float> GlowFeather{this, "GlowFeather", 75.0f};
    VoColorPosListMember RingColors{this, "RingColors"};
    VoMemberTemplate<float> RingRadius{this, "RingRadius", 50.0f};
    VoMemberTemplate<float> RingSize{this, "RingSize", 5.0f};
    VoMemberTemplate<float> RingSoftness{this, "RingSoftness", 0.0f};
    VoMemberTemplate<float> RingOpacity{this, "RingOpacity", 15.0f};
    VoColorPosListMember Colors{this, "Colors"};
    VoMemberTemplate<float> Radius{this, "Radius", 50.0f};
    VoMemberTemplate<float> Frequency{this, "Frequency", 50.0f};
    VoMemberTemplate<float> Opacity{this, "Opacity", 100.0f};
    VoMemberTemplate<float> Randomize{this, "Randomize", 100.0f};
    VoMemberTemplate<float> Rotate{this, "Rotate", 0.0f};
    VoMemberTemplate<float> Twirl{this, "Twirl", 0.0f};
    VoMemberTemplate<float> Ripple{this, "Ripple", 0.0f};
    VoMemberTemplate<float> Branching{this, "Branching", 0.0f};
    VoMemberTemplate<float> Jagged{this, "Jagged", 50.0f};
    VoInt32Member Seed{this, "Seed", 5};
    VoMemberTemplate<float> FlareSoftness{this, "FlareSoftness", 0.0f};
};
