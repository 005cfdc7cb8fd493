#include "effects/special/VoAuxiliaryBrushSetting.h"

#include <limits>

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoAuxiliaryBrushSetting)

VoAuxiliaryBrushSetting::VoAuxiliaryBrushSetting(const VoAuxiliaryBrushSetting& other) : VoAuxiliaryData() {
    CopyFrom(other);
}

void VoAuxiliaryBrushSetting::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoAuxiliaryBrushSetting(*this));
}

void VoAuxiliaryBrushSetting::CopyFrom(const VoAuxiliaryData& other) {
    const auto* o = dynamic_cast<const VoAuxiliaryBrushSetting*>(&other);
    if (!o || o == this) return;
    Diameter.Set(o->Diameter.Get());
    Softness.Set(o->Softness.Get());
    Opacity.Set(o->Opacity.Get());
    Spacing.Set(o->Spacing.Get());
    Strength.Set(o->Strength.Get());
    Color = o->Color;
}

void VoAuxiliaryBrushSetting::Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t) {
    // A zero old size gives no usable factor: the brush keeps its size.
    if (oldSize.x == 0.0 || oldSize.y == 0.0) return;
    // The larger factor, but one factor both ways between the proxy's working copy and its full picture.
    const float f = static_cast<float>(VoDPoint2d::UniformFactor(newSize, oldSize, true));
    if (!(f > 0.0f) || f == std::numeric_limits<float>::infinity()) return;
    Diameter.Set(Diameter.Get() * f);
    Spacing.Set(Spacing.Get() * f);
}
