/*
 * Builds and copies lights by going through their streamed members, value by value. The copy
 * constructor, the assignment operator and Clone all end in Assign, so a member added to the class
 * has to be added there too, or copies lose its value.
 */
#include "render/shading/VoShadingLight.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoShadingLight)

VoShadingLight::VoShadingLight(const VoPolar& direction, float lightIntensity, PxRgba64 lightColor,
                               float shadowIntensity, PxRgba64 shadowColor, float shadowHeight,
                               float shadowRadius, int32_t lightType) {
    // One direction serves both light and shadow at first. Specular, FadingLight, Feather and
    // FeatherDistance are not parameters and stay at their defaults.
    LightDir.Set(direction);
    ShadowDir.Set(direction);
    LightIntensity.Set(lightIntensity);
    LightColor.Set(lightColor);
    ShadowIntensity.Set(shadowIntensity);
    ShadowColor.Set(shadowColor);
    ShadowHeight.Set(shadowHeight);
    ShadowRadius.Set(shadowRadius);
    LightType.Set(lightType);
}

VoShadingLight& VoShadingLight::Assign(const VoShadingLight& other) {
    if (this == &other) return *this;
    LightDir.Set(other.LightDir.Get());
    ShadowDir.Set(other.ShadowDir.Get());
    LightIntensity.Set(other.LightIntensity.Get());
    LightColor.Set(other.LightColor.Get());
    Specular.Set(other.Specular.Get());
    ShadowIntensity.Set(other.ShadowIntensity.Get());
    ShadowColor.Set(other.ShadowColor.Get());
    ShadowHeight.Set(other.ShadowHeight.Get());
    ShadowRadius.Set(other.ShadowRadius.Get());
    LightType.Set(other.LightType.Get());
    FadingLight.Set(other.FadingLight.Get());
    Feather.Set(other.Feather.Get());
    FeatherDistance.Set(other.FeatherDistance.Get());
    return *this;
}

VoShadingLight* VoShadingLight::Clone() const {
    return new VoShadingLight(*this);
}
