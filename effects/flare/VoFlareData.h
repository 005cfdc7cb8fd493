// One lens flare's settings: the body (shape, noise, colour, softening), rays, streaks, glow and ring,
// each part with its own colour ramp. Carried by each flare ellipse as its data, and held by the flare
// effect for its mask mode and as the panel's working copy.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "effects/flare/FlareParameters.h"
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
    VoMemberTemplate<float> NumStreaks{this, flare::kNumStreaks.key, flare::kNumStreaks.value};
    VoMemberTemplate<float> StreakWidth{this, flare::kStreakWidth.key, flare::kStreakWidth.value};
    VoMemberTemplate<float> StreakDistance{this, flare::kStreakDistance.key, flare::kStreakDistance.value};
    VoMemberTemplate<float> StreakStartAngle{this, flare::kStreakStartAngle.key,
                                             flare::kStreakStartAngle.value};
    VoMemberTemplate<float> StreakSoftness{this, flare::kStreakSoftness.key, flare::kStreakSoftness.value};
    VoColorPosListMember RayColors{this, "RayColors"};
    VoMemberTemplate<float> NumRays{this, flare::kNumRays.key, flare::kNumRays.value};
    VoMemberTemplate<float> RayWidth{this, flare::kRayWidth.key, flare::kRayWidth.value};
    VoMemberTemplate<float> RayDistance{this, flare::kRayDistance.key, flare::kRayDistance.value};
    VoMemberTemplate<float> RaySizeChange{this, flare::kRaySizeChange.key, flare::kRaySizeChange.value};
    VoMemberTemplate<float> RayDistanceChange{this, flare::kRayDistanceChange.key,
                                              flare::kRayDistanceChange.value};
    VoMemberTemplate<float> RayOffsetChange{this, flare::kRayOffsetChange.key, flare::kRayOffsetChange.value};
    VoMemberTemplate<float> RaySoftness{this, flare::kRaySoftness.key, flare::kRaySoftness.value};
    VoColorPosListMember GlowColors{this, "GlowColors"};
    VoMemberTemplate<float> GlowSize{this, flare::kGlowSize.key, flare::kGlowSize.value};
    VoMemberTemplate<float> GlowFeather{this, flare::kGlowFeather.key, flare::kGlowFeather.value};
    VoColorPosListMember RingColors{this, "RingColors"};
    VoMemberTemplate<float> RingRadius{this, flare::kRingRadius.key, flare::kRingRadius.value};
    VoMemberTemplate<float> RingSize{this, flare::kRingSize.key, flare::kRingSize.value};
    VoMemberTemplate<float> RingSoftness{this, flare::kRingSoftness.key, flare::kRingSoftness.value};
    VoMemberTemplate<float> RingOpacity{this, flare::kRingOpacity.key, flare::kRingOpacity.value};
    VoColorPosListMember Colors{this, "Colors"};
    VoMemberTemplate<float> Radius{this, flare::kRadius.key, flare::kRadius.value};
    VoMemberTemplate<float> Frequency{this, flare::kFrequency.key, flare::kFrequency.value};
    VoMemberTemplate<float> Opacity{this, flare::kOpacity.key, flare::kOpacity.value};
    VoMemberTemplate<float> Randomize{this, flare::kRandomize.key, flare::kRandomize.value};
    VoMemberTemplate<float> Rotate{this, flare::kRotate.key, flare::kRotate.value};
    VoMemberTemplate<float> Twirl{this, flare::kTwirl.key, flare::kTwirl.value};
    VoMemberTemplate<float> Ripple{this, flare::kRipple.key, flare::kRipple.value};
    VoMemberTemplate<float> Branching{this, flare::kBranching.key, flare::kBranching.value};
    VoMemberTemplate<float> Jagged{this, flare::kJagged.key, flare::kJagged.value};
    VoInt32Member Seed{this, flare::kSeed.key, flare::kSeed.value};
    VoMemberTemplate<float> FlareSoftness{this, flare::kFlareSoftness.key, flare::kFlareSoftness.value};
};
