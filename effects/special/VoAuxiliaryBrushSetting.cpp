#include "effects/special/VoAuxiliaryBrushSetting.h"

#include <algorithm>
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
    const float fx = static_cast<float>(newSize.x) / static_cast<float>(oldSize.x);
    const float fy = static_cast<float>(newSize.y) / static_cast<float>(oldSize.y);
    const float f = std::max(fx, fy);
    // A zero old size gives no usable factor: the brush keeps its size.
    if (!(f > 0.0f) || f == std::numeric_limits<float>::infinity()) return;
    Diameter.Set(Diameter.Get() * f);
    Spacing.Set(Spacing.Get() * f);
}
