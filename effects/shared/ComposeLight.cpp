/*
 * Blends a light picture into an output by one of the light compose modes. ComposeLight does it
 * for whole pictures; ComposeLightPart cuts out the area under a smaller light, runs ComposeLight
 * on it and puts the result back, unless the light can be laid in directly.
 * ComposeLightThroughMask blends one colour straight through a mask, for the two modes it knows.
 * Modes with several passes read the output they have just written, so each pass builds on the one
 * before.
 */
#include "effects/shared/ComposeLight.h"

#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "platform/VoSmartPtr.h"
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
    // Widened so that the subtraction cannot overflow. Choice 1003 with first 1001 gives index 2
    // and the enum value 3, so the enumerators must keep the order of the choices.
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
            // This changes the caller's light for good: alpha 255 becomes 165. A light used again
            // afterwards would show weaker.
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

// False means that this mode has no direct way through a mask, and the caller has to take another,
// such as a filled picture through ComposeLight.
bool ComposeLightThroughMask(VoLightCompose mode, VoImage& output, const PxRgba64& colour,
                             const VoImage& mask) {
    switch (mode) {
        case VoLightCompose::kSoftLight:
            ContrastBlendThroughMask(output, colour, mask, 3);
            return true;
        case VoLightCompose::kOverlay:
            // The two alphas stand for the two overlay passes of ComposeLight, here without
            // changing the mask.
            return OverlayByBaseThroughMask(output, colour, mask, {255, kSecondOverlayAlpha});
        default:
            return false;
    }
}

void ComposeLightPart(VoLightCompose mode, VoImage& output, VoImage& light, const VoPoint& at,
                      const VoImage* picture, const VoImage* source) {
    const int32_t w = light.GetWidth(), h = light.GetHeight();
    if (at == VoPoint(0, 0) && w == output.GetWidth() && h == output.GetHeight()) {
        ComposeLight(mode, output, light, picture, source);
        return;
    }
    if (mode == VoLightCompose::kNone || w <= 0 || h <= 0) return;
    // Laying the light over takes each pixel of the output alone: it goes straight in at its place.
    if (mode == VoLightCompose::kOver || (mode == VoLightCompose::kSource && !source)) {
        output.CompositeRectFrom(&light, light.GetBounds(), at, 1.0f, nullptr);
        return;
    }
    // Both ends are included: a light 5 wide at x 10 covers columns 10 to 14.
    const VoRect area(at.x, at.y, at.x + w - 1, at.y + h - 1);
    // Each mode works pixel by pixel, so the parts composed alone give the bytes of the whole.
    auto partOf = [&](const VoImage* image) {
        VoSmartPtr<VoImage> part;
        if (!image) return part;
        part = VoSmartPtr<VoImage>(image->Clone(false, w, h));
        part->CopyRectFrom(image, area, VoPoint(0, 0));
        return part;
    };
    // The blends read the output as well as write it, so its pixels under the light are copied in
    // first.
    const VoSmartPtr<VoImage> out = partOf(&output);
    // Only the picture that the mode reads is cut out; the other stays null.
    const VoSmartPtr<VoImage> shownPicture = partOf(mode == VoLightCompose::kReveal ? picture : nullptr);
    const VoSmartPtr<VoImage> shownSource = partOf(mode == VoLightCompose::kSource ? source : nullptr);
    ComposeLight(mode, *out, light, shownPicture.Get(), shownSource.Get());
    output.CopyRectFrom(out.Get(), VoRect(0, 0, w - 1, h - 1), at);
}
