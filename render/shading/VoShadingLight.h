// One light of an effect's lighting set, and the list of them the set streams as "LightList". The
// multi-light sphere edits the records of the list in place, so the list is counted and a payload may
// hold it; its member keeps it on the heap, so a holder that outlives the effect keeps the records.
#pragma once

#include <vector>

#include "core/geometry/VoPolar.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "platform/CP_M_ReferenceCounted.h"
#include "render/shading/ShadingParameters.h"

class VoShadingLight : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoShadingLight")

    static constexpr VoPolar kDefaultDirection = shading::kLightDir.value;
    static constexpr PxRgba64 kOpaqueWhite{65535, 65535, 65535, 65535};
    static constexpr PxRgba64 kOpaqueBlack{0, 0, 0, 65535};

    // Every member at its default.
    VoShadingLight() = default;
    // Sets values, not defaults, so a light made away from the defaults writes them.
    VoShadingLight(const VoPolar& direction, float lightIntensity, PxRgba64 lightColor, float shadowIntensity,
                   PxRgba64 shadowColor, float shadowHeight, float shadowRadius, int32_t lightType);
    // Fresh members registered with this light, then the source's values.
    VoShadingLight(const VoShadingLight& other) : VoSleekStreaming() { Assign(other); }
    VoShadingLight& operator=(const VoShadingLight& other) { return Assign(other); }
    ~VoShadingLight() override = default;

    // The thirteen values; keys and defaults stay.
    VoShadingLight& Assign(const VoShadingLight& other);
    // A new light with this one's values (one reference for the caller).
    virtual VoShadingLight* Clone() const;

    VoStreamingArrayTemplate<VoPolar> LightDir{this, shading::kLightDir.key, kDefaultDirection};
    VoStreamingArrayTemplate<VoPolar> ShadowDir{this, "ShadowDir", kDefaultDirection};
    // The lighting panel's rows edit the first light's (ShadingParameters.h).
    VoMemberTemplate<float> LightIntensity{this, shading::kLightIntensity.key,
                                           shading::kLightIntensity.value};
    VoStreamingRgba64 LightColor{this, shading::kLightColor.key, shading::kLightColor.value};
    VoMemberTemplate<float> Specular{this, shading::kSpecular.key, shading::kSpecular.value};
    VoMemberTemplate<float> ShadowIntensity{this, shading::kShadowIntensity.key,
                                            shading::kShadowIntensity.value};
    VoStreamingRgba64 ShadowColor{this, shading::kShadowColor.key, shading::kShadowColor.value};
    VoMemberTemplate<float> ShadowHeight{this, shading::kShadowHeight.key, shading::kShadowHeight.value};
    VoMemberTemplate<float> ShadowRadius{this, shading::kShadowRadius.key, shading::kShadowRadius.value};
    VoInt32Member LightType{this, "LightType", 1};
    VoMemberTemplate<bool> FadingLight{this, "FadingLight", false};
    VoMemberTemplate<float> Feather{this, "Feather", 50.0f};
    VoMemberTemplate<float> FeatherDistance{this, "FeatherDistance", 150.0f};
};

// Records held by value; a copy of the list copies the records, never the count.
class VoLightList : public CP_M_ReferenceCounted, public std::vector<VoShadingLight> {
public:
    VoLightList() = default;
    VoLightList(const VoLightList& other) : CP_M_ReferenceCounted(), std::vector<VoShadingLight>(other) {}
    VoLightList& operator=(const VoLightList& other) {
        std::vector<VoShadingLight>::operator=(other);
        return *this;
    }
    ~VoLightList() override = default;
};

using VoLightListMember = VoStreamingStructList<VoLightList, VoShadingLight>;
