/*
 * Supplies the light variant of the stroke blend: its defaults, ramp stops, copy and tonal weight.
 * The base does the rendering, takes each stroke-mask value's colour from the LightColors ramp,
 * and asks for the weight only while UseTonal is on.
 */
#include "effects/atmosphere/VoHilite.h"

#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"

namespace {

void RegisterHilitePrototype(bool start) {
    if (start) AddOfferedPrototype(EffectPrototypes(), VoSmartPtr<VoEffectLayer>(new VoHilite()).Get());
}

const ModuleInit::AddToLate kHilitePrototype(&RegisterHilitePrototype);

}  // namespace

VO_REGISTER_CLASS(VoHilite);

VoHilite::VoHilite()
    : VoStrokeBlendEffect({.hilite = true,
                           .panelFile = "Hilite.iqu",
                           .kindCode = FourCC("HOrv"),
                           .opacity = 40.0f,
                           .dreamySoftness = hilite::kDreamySoftness.value,
                           .composeType = 1005,
                           .tonal = hilite::kTonal.value}) {
    SetDefaultStops(LightColors.Get());
}

// The stops go in by rising position, since SampleRamp fills the entries below the first stop from
// the front one.
void VoHilite::SetDefaultStops(VoColorPosList& stops) {
    stops.clear();
    stops.push_back(VoColorPos(PxRgba64(65535, 65535, 65535, 65535), 0.0f));
    stops.push_back(VoColorPos(PxRgba64(211 * 257, 211 * 257, 211 * 257, 65535), 45.0f));
    stops.push_back(VoColorPos(PxRgba64(237 * 257, 237 * 257, 237 * 257, 65535), 100.0f));
}

VoLayer* VoHilite::Clone() const {
    auto* copy = new VoHilite();
    copy->AssignFrame(*this);
    copy->ShareMasks(*this);
    return copy;
}

float VoHilite::TonalWeight(const PxRgbaBytes& p, float t, float w) {
    const float b = TonalBrightness(p);
    if (b >= t) return 1.0f;
    if (b <= t - w) return 0.0f;
    // With t 0.6 and w 0.1, a brightness of 0.55 gives u 0.5 and a weight of 0.5.
    const float u = (t - b) / w;
    return 1.0f - u * u * (3.0f - 2.0f * u);
}
