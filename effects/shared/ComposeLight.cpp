#include "effects/shared/ComposeLight.h"

#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "render/blend/BlendModes.h"

namespace {

// The share of the light's alpha the second overlay pass keeps.
constexpr uint8_t kSecondOverlayAlpha = 165;

// Where the light is 0 the shown picture's alpha is 0 and leaves the output as it is.
void ShowThroughLight(VoImage& output, const VoImage& light, const VoImage* shown, const VoRect* lit) {
    if (!shown) return;
    VoRect area(0, 0, output.GetWidth() - 1, output.GetHeight() - 1);
    if (lit) area.IntersectWith(*lit);
    if (area.IsEmpty()) return;
    output.CompositeRectWithMask(shown, &light, area, area.TopLeft(), 1.0f);
}

}  // namespace

VoLightCompose LightComposeFromChoice(int32_t choice, int32_t first) {
    const int64_t index = int64_t(choice) - first;
    if (index < 0 || index > 6) return VoLightCompose::kNone;
    return static_cast<VoLightCompose>(index + 1);
}

void ComposeLight(VoLightCompose mode, VoImage& output, VoImage& light, const VoImage* picture,
                  const VoImage* source, const VoRect* lit) {
    switch (mode) {
        case VoLightCompose::kOver:
            output.CompositeFrom(&light);
            break;
        case VoLightCompose::kHardLight:
            Overlay(&output, &light, &output);
            break;
        case VoLightCompose::kSoftLight:
            for (int pass = 0; pass < 3; ++pass)
                ContrastBlend(&output, &output, &light);
            break;
        case VoLightCompose::kOverlay: {
            OverlayByBase(&output, &light, &output);
            MultiplyAlphaBy(light, kSecondOverlayAlpha);
            OverlayByBase(&output, &light, &output);
            break;
        }
        case VoLightCompose::kBrighten:
            BrightenBlend(&output, &output, &light);
            break;
        case VoLightCompose::kReveal:
            ShowThroughLight(output, light, picture, lit);
            break;
        case VoLightCompose::kSource:
            if (source)
                ShowThroughLight(output, light, source, lit);
            else
                output.CompositeFrom(&light);
            break;
        case VoLightCompose::kNone:
            break;
    }
}
