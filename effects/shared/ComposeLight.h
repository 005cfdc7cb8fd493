// The seven ways a light-casting effect puts its light image into the picture. Effects number their
// choices from their own first id (501 for the light caster) and map them here.
#pragma once

#include <cstdint>

class VoImage;
struct PxRgba64;
struct VoPoint;
struct VoRect;

enum class VoLightCompose : uint8_t {
    kNone,       // nothing is composed
    kOver,       // the light composed over the output
    kHardLight,  // overlay by the light
    kSoftLight,  // the contrast blend, three times
    kOverlay,    // overlay by the picture, then again at 165/255 of the light's alpha
    kBrighten,   // each channel raised by itself times the light
    kReveal,     // the undarkened picture shown through the light's alpha
    kSource,     // the source image shown through the light's alpha (kOver without one)
};

// The mode of choice: first .. first + 6 in the order above, anything else kNone.
VoLightCompose LightComposeFromChoice(int32_t choice, int32_t first);

// Composes the light into the output, both the size of the picture. picture is the request's picture
// (kReveal), source the source image (kSource). kOverlay lowers the light's alpha in passing. lit, when
// given, is where the light may be above 0: the pictures shown through it are laid only there.
void ComposeLight(VoLightCompose mode, VoImage& output, VoImage& light, const VoImage* picture,
                  const VoImage* source, const VoRect* lit = nullptr);

// ComposeLight of a light that is colour laid through a one-byte mask (of the output's size) over a
// cleared picture of the output's kind, in one pass with no light picture where the mode and the images'
// kinds have that form (kSoftLight; kOverlay over plain pictures); false, the output left as it is, where
// they have not, and the light is to be made and composed.
bool ComposeLightThroughMask(VoLightCompose mode, VoImage& output, const PxRgba64& colour,
                             const VoImage& mask);

// ComposeLight for a light that covers only part of the output: its own size, from the output's pixel
// `at` on. Only that part of the output (and of the pictures shown through the light) is composed, as a
// light of alpha 0 leaves the rest as it is.
void ComposeLightPart(VoLightCompose mode, VoImage& output, VoImage& light, const VoPoint& at,
                      const VoImage* picture, const VoImage* source);
