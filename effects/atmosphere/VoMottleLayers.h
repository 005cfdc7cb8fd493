// The members the haze and the mottled background share, in their stream order: the backdrop colour,
// the three colour layers (zoom, colour, softening, coverage and paper texture of each) and the
// backdrop's paper. An effect inherits it after its frame, so these members follow "Ellipses" in the
// effect's stream exactly as they always stood; only the defaults differ.
#pragma once

#include "core/pixels/PxRgba64.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "effects/atmosphere/MottleParameters.h"

// The defaults that differ: per colour layer 1, 2, 3, and the folder of the three paper textures.
struct VoMottleLayerDefaults {
    float zoom[3];
    PxRgba64 colour[3];
    float soften[3];
    float coverage[3];
    const char* paperFolder;
};

class VoMottleLayers {
public:
    VoMottleLayers(VoSleekStreaming* owner, const VoMottleLayerDefaults& d);
    // Copies are made by the effect's frame, member by member.
    VoMottleLayers(const VoMottleLayers&) = delete;
    VoMottleLayers& operator=(const VoMottleLayers&) = delete;

    // The paper texture path of slot 0, 1, 2 or 3 (the backdrop's).
    VoMemberTemplate<VoString>& PathOf(int slot);

    VoStreamingRgba64 BackgroundColor;
    VoMemberTemplate<float> MottleOpacity;
    VoMemberTemplate<float> AreaZoom;
    VoMemberTemplate<float> Color1Zoom;
    VoMemberTemplate<float> Color2Zoom;
    VoMemberTemplate<float> Color3Zoom;
    VoMemberTemplate<float> MaskEdgeSoftness;
    VoStreamingRgba64 Color1;
    VoStreamingRgba64 Color2;
    VoStreamingRgba64 Color3;
    VoMemberTemplate<float> Soften1;
    VoMemberTemplate<float> Soften2;
    VoMemberTemplate<float> Soften3;
    VoMemberTemplate<float> Coverage1;
    VoMemberTemplate<float> Coverage2;
    VoMemberTemplate<float> Coverage3;
    VoMemberTemplate<float> PaperSize1;
    VoMemberTemplate<float> PaperSize2;
    VoMemberTemplate<float> PaperSize3;
    VoMemberTemplate<float> PaperStrength1;
    VoMemberTemplate<float> PaperStrength2;
    VoMemberTemplate<float> PaperStrength3;
    VoMemberTemplate<VoString> PaperTexture1;
    VoMemberTemplate<VoString> PaperTexture2;
    VoMemberTemplate<VoString> PaperTexture3;
    VoMemberTemplate<float> PaperSizeBack;
    VoMemberTemplate<float> PaperStrengthBack;
    VoMemberTemplate<VoString> PaperTextureBack;
};
