/*
 * Gives the owning effect its mottle and paper members, each built with the owner, a key and a
 * default. Zoom, colour, softening and coverage take their layer's entry in d; the backdrop colour
 * and the other numbers take shared constants. Members are built in the header's declaration
 * order, whatever the order of the initialiser list, so the header's order is the one to keep.
 * PathOf then lets an effect reach the four texture paths by slot number.
 */
#include "effects/atmosphere/VoMottleLayers.h"

namespace {

// Nothing is put between the two, so the folder must end in its own separator.
VoString PaperPath(const char* folder, const char* file) {
    return VoString(folder) + file;
}

}  // namespace

// Keys and shared defaults from the panels' parameters; a key of the haze's is the mottled background's too.
VoMottleLayers::VoMottleLayers(VoSleekStreaming* o, const VoMottleLayerDefaults& d)
    : BackgroundColor(o, mottle::kBackgroundColor.key, mottle::kBackgroundColor.value),
      MottleOpacity(o, mottle::kMottleOpacity.key, mottle::kMottleOpacity.value),
      AreaZoom(o, mottle::kAreaZoom.key, mottle::kAreaZoom.value),
      Color1Zoom(o, haze::kColor1Zoom.key, d.zoom[0]),
      Color2Zoom(o, haze::kColor2Zoom.key, d.zoom[1]),
      Color3Zoom(o, haze::kColor3Zoom.key, d.zoom[2]),
      MaskEdgeSoftness(o, mottle::kMaskEdgeSoftness.key, mottle::kMaskEdgeSoftness.value),
      Color1(o, haze::kColor1.key, d.colour[0]),
      Color2(o, haze::kColor2.key, d.colour[1]),
      Color3(o, haze::kColor3.key, d.colour[2]),
      Soften1(o, haze::kSoften1.key, d.soften[0]),
      Soften2(o, haze::kSoften2.key, d.soften[1]),
      Soften3(o, mottle::kSoften3.key, d.soften[2]),
      Coverage1(o, haze::kCoverage1.key, d.coverage[0]),
      Coverage2(o, haze::kCoverage2.key, d.coverage[1]),
      Coverage3(o, haze::kCoverage3.key, d.coverage[2]),
      PaperSize1(o, mottle::kPaperSize1.key, mottle::kPaperSize1.value),
      PaperSize2(o, mottle::kPaperSize2.key, mottle::kPaperSize2.value),
      PaperSize3(o, mottle::kPaperSize3.key, mottle::kPaperSize3.value),
      PaperStrength1(o, mottle::kPaperStrength1.key, mottle::kPaperStrength1.value),
      PaperStrength2(o, mottle::kPaperStrength2.key, mottle::kPaperStrength2.value),
      PaperStrength3(o, mottle::kPaperStrength3.key, mottle::kPaperStrength3.value),
      PaperTexture1(o, "PaperTexture1", PaperPath(d.paperFolder, "Tex01.jpg")),
      PaperTexture2(o, "PaperTexture2", PaperPath(d.paperFolder, "Tex15.jpg")),
      PaperTexture3(o, "PaperTexture3", PaperPath(d.paperFolder, "Tex07.jpg")),
      PaperSizeBack(o, mottle::kPaperSizeBack.key, mottle::kPaperSizeBack.value),
      PaperStrengthBack(o, mottle::kPaperStrengthBack.key, mottle::kPaperStrengthBack.value),
      PaperTextureBack(o, "PaperTextureBack", VoString()) {}

// The slot must be 0 to 3, as nothing checks it here. The reference is to the member itself, so
// setting through it changes what the effect holds.
VoMemberTemplate<VoString>& VoMottleLayers::PathOf(int slot) {
    VoMemberTemplate<VoString>* paths[4] = {&PaperTexture1, &PaperTexture2, &PaperTexture3,
                                            &PaperTextureBack};
    return *paths[slot];
}
