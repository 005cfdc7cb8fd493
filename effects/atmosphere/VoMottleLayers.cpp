#include "effects/atmosphere/VoMottleLayers.h"

namespace {

VoString PaperPath(const char* folder, const char* file) {
    return VoString(folder) + file;
}

}  // namespace

VoMottleLayers::VoMottleLayers(VoSleekStreaming* o, const VoMottleLayerDefaults& d)
    : BackgroundColor(o, "BackgroundColor", PxRgba64(2621, 0, 0, 65535)),
      MottleOpacity(o, "MottleOpacity", 100.0f),
      AreaZoom(o, "AreaZoom", 5.4f),
      Color1Zoom(o, "Color1Zoom", d.zoom[0]),
      Color2Zoom(o, "Color2Zoom", d.zoom[1]),
      Color3Zoom(o, "Color3Zoom", d.zoom[2]),
      MaskEdgeSoftness(o, "MaskEdgeSoftness", 0.0f),
      Color1(o, "Color1", d.colour[0]),
      Color2(o, "Color2", d.colour[1]),
      Color3(o, "Color3", d.colour[2]),
      Soften1(o, "Soften1", d.soften[0]),
      Soften2(o, "Soften2", d.soften[1]),
      Soften3(o, "Soften3", d.soften[2]),
      Coverage1(o, "Coverage1", d.coverage[0]),
      Coverage2(o, "Coverage2", d.coverage[1]),
      Coverage3(o, "Coverage3", d.coverage[2]),
      PaperSize1(o, "PaperSize1", -36.0f),
      PaperSize2(o, "PaperSize2", 17.0f),
      PaperSize3(o, "PaperSize3", 36.0f),
      PaperStrength1(o, "PaperStrength1", 36.0f),
      PaperStrength2(o, "PaperStrength2", 50.0f),
      PaperStrength3(o, "PaperStrength3", 34.0f),
      PaperTexture1(o, "PaperTexture1", PaperPath(d.paperFolder, "Tex01.jpg")),
      PaperTexture2(o, "PaperTexture2", PaperPath(d.paperFolder, "Tex15.jpg")),
      PaperTexture3(o, "PaperTexture3", PaperPath(d.paperFolder, "Tex07.jpg")),
      PaperSizeBack(o, "PaperSizeBack", 0.0f),
      PaperStrengthBack(o, "PaperStrengthBack", 0.0f),
      PaperTextureBack(o, "PaperTextureBack", VoString()) {}

VoMemberTemplate<VoString>& VoMottleLayers::PathOf(int slot) {
    VoMemberTemplate<VoString>* paths[4] = {&PaperTexture1, &PaperTexture2, &PaperTexture3,
                                            &PaperTextureBack};
    return *paths[slot];
}
