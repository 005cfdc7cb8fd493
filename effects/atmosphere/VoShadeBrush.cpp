/*
 * Supplies the shadow variant of the stroke blend: its defaults, stops, copy and tonal threshold.
 * The base renders it, painting black when ComposeType is the first blend code and grey otherwise,
 * and asks for the weight only while UseTonal is on.
 */
#include "effects/atmosphere/VoShadeBrush.h"

#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"

namespace {

void RegisterShadeBrushPrototype(bool start) {
    // A call with false offers nothing.
    if (start) AddOfferedPrototype(EffectPrototypes(), VoSmartPtr<VoEffectLayer>(new VoShadeBrush()).Get());
}

const ModuleInit::AddToLate kShadeBrushPrototype(&RegisterShadeBrushPrototype);

}  // namespace

VO_REGISTER_CLASS(VoShadeBrush);

VoShadeBrush::VoShadeBrush()
    : VoStrokeBlendEffect({.hilite = false,
                           .panelFile = "ShadeBrush.iqu",
                           .kindCode = FourCC("SOrv"),
                           .opacity = 100.0f,
                           .dreamySoftness = shade_brush::kDreamySoftness.value,
                           .composeType = 1002,
                           .tonal = shade_brush::kTonal.value}) {
    SetDefaultStops(LightColors.Get());
}

void VoShadeBrush::SetDefaultStops(VoColorPosList& stops) {
    stops.clear();
    stops.push_back(VoColorPos(PxRgba64(65535, 65535, 65535, 65535), 0.0f));
    stops.push_back(VoColorPos(PxRgba64(242 * 257, 242 * 257, 182 * 257, 65535), 45.0f));
    stops.push_back(VoColorPos(PxRgba64(193 * 257, 171 * 257, 146 * 257, 65535), 100.0f));
}

VoLayer* VoShadeBrush::Clone() const {
    auto* copy = new VoShadeBrush();
    copy->AssignFrame(*this);
    copy->ShareMasks(*this);
    return copy;
}

float VoShadeBrush::TonalWeight(const PxRgbaBytes& p, float t, float) {
    // Brightness comes in whole percents: a largest channel of 128 gives 12800 / 255 = 50, so with
    // t at 60 percent the weight is 1.
    return TonalBrightness(p) <= t ? 1.0f : 0.0f;
}
