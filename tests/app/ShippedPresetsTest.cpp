// The presets shipped in resources/Orvelle/Effect Presets are written by the program itself: each is the
// effect's prototype with a few members set, saved as the quick save saves it, and its preview rendered
// over a generated 640 x 480 landscape. This test checks that every shipped file is byte for byte what
// the program writes now and that it reads back as its effect; with ORVELLE_WRITE_PRESETS=1 it writes
// them (and their previews) into the source tree instead. With ORVELLE_PRESET_SHEET naming a folder and
// ORVELLE_PRESET_PHOTOS a list of pictures (separated by ':'), it renders every shipped preset, and those
// of ORVELLE_PRESET_TRY (a file of "class|name|members" lines), over each picture into that folder: the
// tiles of scripts/make_contact_sheet.py.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/layers/VoLayerView.h"
#include "app/presets/VoPresetFiles.h"
#include "app/presets/VoPresetPreview.h"
#include "app/shell/VoProccessLastFilter.h"
#include "core/init/ModuleInit.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/images/VoProxy.h"
#include "document/loading/VoImageLoading.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "os/Files.h"
#include "os/PathMapping.h"
#include "ui/InstalledSettingsSupport.h"
#include "ui/UiTestSupport.h"

namespace {

// One row of the table: a preset to build, check or render. Made turns a row into an effect layer,
// FolderOf gives the folder its files live in, and the tests run the same rows through writing,
// reading back and rendering. ReadTries builds rows of the same shape from a text file, so presets
// on trial take the same path as shipped ones.
struct Shipped {
    // Matched against ClassName() of the prototypes, not against the display name. The display
    // name is looked up from the prototype and decides the folder.
    std::string className;
    // Also the stem of both files on disk: the preset is name + ".iqp" and its preview name +
    // ".thm". Renaming a row therefore means writing the files anew and removing the old pair.
    std::string name;
    std::string members;  // read into the prototype's copy
};

// Two rows of one class must not share a name, since both would stand for the same file. Empty
// members, as in "Thick Haze", leave the new layer as it was made. A class offered by
// EffectPrototypes() needs at least three rows here. Changing any member makes the shipped file
// differ from what is written now, so the files have to be written again along with the table.
const std::vector<Shipped> kShipped = {
    {"VoEffectHaze", "Morning Haze", "LayerOpacity(0.7)"},
    {"VoEffectHaze", "Thick Haze", ""},
    {"VoEffectMottledBackground", "Soft Mottle", "LayerOpacity(0.6)"},
    {"VoEffectMottledBackground", "Deep Mottle", ""},
    // Shapes stand in the 640 x 480 frame of the prototype's resolution; a preset applied to another
    // picture rescales them to its size. The radial caster's rays reach only to its ellipse's outline,
    // so its presets draw ellipses larger than the picture.
    {"VoEffectHaze", "Sea Haze",
     "LayerOpacity(0.85) Ellipses { VoEllipse2d { Center(320,150) Radii(420,150) Inner(0.2) } }"},
    {"VoEffectPersLight", "Soft Window Light",
     R"(LayerOpacity(0.7) Placements { VoPlacement { Center(300,250) Rotation(0) Scale(420,420) Y AuxData {
     VoSurfaceLightPersData { LCTexturePath(".\SurfaceLight\Window.png") Color(1,0.95,0.85,1) BlurAmount(8)
     Perspective { } } } Selected(N) } })"},
    {"VoEffectPersLight", "Bright Doorway",
     R"(Placements { VoPlacement { Center(320,260) Rotation(0) Scale(460,460) Y AuxData { VoSurfaceLightPersData {
     LCTexturePath(".\SurfaceLight\door1.png") Color(1,1,1,1) Perspective { } } } Selected(N) } })"},
    {"VoEffectPersLight", "Afternoon Blinds",
     R"(Placements { VoPlacement { Center(320,240) Rotation(0) Scale(560,560) Y AuxData { VoSurfaceLightPersData {
     LCTexturePath(".\SurfaceLight\Blinds.png") Color(1,0.8,0.5,1) BlurAmount(4) Perspective { } } } Selected(N) } })"},
    {"VoEffectReverieCaster", "Gentle Reverie",
     "LayerOpacity(0.7) Ellipses { VoEllipse2d { Center(320,240) Radii(320,240) Inner(0.3) AuxData { "
     "VoReverieCastData { TonalRange(30) } } } }"},
    {"VoEffectReverieCaster", "Deep Reverie",
     "LayerOpacity(0.85) Ellipses { VoEllipse2d { Center(320,240) Radii(360,280) Inner(0.4) AuxData { "
     "VoReverieCastData { BlurAmount(20) TonalRange(16) } } } }"},
    {"VoEffectReverieCaster", "Golden Daydream",
     "LayerOpacity(0.8) Ellipses { VoEllipse2d { Center(320,200) Radii(340,260) Inner(0.3) AuxData { "
     "VoReverieCastData { "
     "CastColor(1,0.8,0.55,1) BlurAmount(14) TonalRange(18) } } } }"},
    {"VoEffectShadowPlay", "Faint Leaf Shadows",
     R"(Placements { VoPlacement { Center(320,240) Rotation(0) Scale(640,640) Y AuxData { VoShadowPlayPersData {
     LCTexturePath(".\SurfaceLight\Leaves.png") Color(0,0,0,1) Opacity(0.5) Perspective { } } } Selected(N) } })"},
    {"VoEffectShadowPlay", "Window Shadow",
     R"(Placements { VoPlacement { Center(320,240) Rotation(0) Scale(560,560) Y AuxData { VoShadowPlayPersData {
     LCTexturePath(".\SurfaceLight\Window.png") Color(0,0,0,1) Opacity(0.8) Perspective { } } } Selected(N) } })"},
    {"VoEffectShadowPlay", "Blinds at Dusk",
     R"(Placements { VoPlacement { Center(320,240) Rotation(0) Scale(640,640) Y AuxData { VoShadowPlayPersData {
     LCTexturePath(".\SurfaceLight\Blinds.png") Color(0.15,0.08,0.2,1) Opacity(0.7) Perspective { } } } Selected(N)
     } })"},
    {"VoEffectRadialLightCaster", "Soft Sunburst",
     "Ellipses { VoEllipse2d { Center(440,90) Radii(520,420) Inner(0.05) AuxData { VoRadialLightCastData { "
     "BlurAmount(10) ColorOpacity(60) } } } }"},
    {"VoEffectRadialLightCaster", "Warm Sunburst",
     "Ellipses { VoEllipse2d { Center(470,40) Radii(640,560) Inner(0.1) AuxData { VoRadialLightCastData { "
     "BlurAmount(4) ColorOpacity(85) Colors { VoColorPos { Color(1,0.85,0.55,1) } VoColorPos { "
     "Color(1,0.7,0.4,1) Pos(100) } } } } } }"},
    {"VoEffectRadialLightCaster", "Low Sun",
     "Ellipses { VoEllipse2d { Center(320,250) Radii(520,360) Inner(0.05) AuxData { VoRadialLightCastData { "
     "BlurAmount(6) ColorOpacity(60) Colors { VoColorPos { Color(1,0.8,0.5,1) } VoColorPos { "
     "Color(1,0.6,0.3,1) Pos(100) } } } } } }"},
    {"VoEffectFlare", "Faint Flare",
     "Ellipses { VoEllipse2d { Center(460,110) Radii(50,50) AuxData { VoFlareData { Opacity(60) } } } }"},
    {"VoEffectFlare", "Bright Flare",
     "Ellipses { VoEllipse2d { Center(440,120) Radii(90,90) AuxData { VoFlareData { GlowSize(80) NumRays(12) "
     "RingOpacity(30) } } } }"},
    {"VoEffectFlare", "Warm Lens Flare",
     "Ellipses { VoEllipse2d { Center(480,90) Radii(70,70) AuxData { VoFlareData { NumStreaks(4) "
     "StreakWidth(8) NumRays(24) RayWidth(3) RayDistance(40) GlowSize(70) RingOpacity(25) Jagged(20) } } } "
     "}"},
    {"VoEffectLightCaster", "Gentle Beam",
     "LightVectors { VoSegmentTriPlace { Segment(420,40,320,360,150) AuxData { VoLightCastVectorData { } } } "
     "}"},
    {"VoEffectLightCaster", "Strong Beam",
     "LightVectors { VoSegmentTriPlace { Segment(420,40,300,420,220) AuxData { VoLightCastVectorData { "
     "Distance(400) Spread(40) InnerGlow(60) } } } }"},
    {"VoEffectLightCaster", "Sunbeam Through Trees",
     "LightVectors { VoSegmentTriPlace { Segment(560,0,300,460,260) AuxData { VoLightCastVectorData { "
     "Distance(500) Spread(30) CastColor(1,0.9,0.7,1) SmokeStrength(60) } } } }"},
    {"VoEffectRainbow", "Faint Rainbow",
     "Segments { VoSegmentPlace { Segment(60,430,580,430.01) AuxData { VoRainbowData { Opacity(35) } } } }"},
    {"VoEffectRainbow", "Vivid Rainbow",
     "Segments { VoSegmentPlace { Segment(40,460,600,460.01) AuxData { VoRainbowData { Opacity(75) } } } }"},
    {"VoEffectRainbow", "Rainbow After Rain",
     "Segments { VoSegmentPlace { Segment(120,360,620,470) AuxData { VoRainbowData { Opacity(70) "
     "Softness1(60) FadeBottom(40) } } } }"},
    {"VoEffectFairyDust", "Bokeh Sparkles",
     "Curves { VoBezierCurve { Points { VoBezierPoint { Anchor(100,300) Handle1(100,300) Handle2(100,300) } "
     "VoBezierPoint { Anchor(320,200) Handle1(320,200) Handle2(320,200) } VoBezierPoint { Anchor(540,300) "
     "Handle1(540,300) Handle2(540,300) } } AuxData { VoDustData { Shape(0) Shape2(0) MaxItems1(500) "
     "Brush1Size1(3) } } } }"},
    {"VoEffectFairyDust", "Light Dust",
     "Curves { VoBezierCurve { Points { VoBezierPoint { Anchor(100,300) Handle1(100,300) Handle2(100,300) } "
     "VoBezierPoint { Anchor(320,200) Handle1(320,200) Handle2(320,200) } VoBezierPoint { Anchor(540,300) "
     "Handle1(540,300) Handle2(540,300) } } AuxData { VoDustData { MaxItems1(300) Brush1Size1(4) "
     "MaxItems2(6) Brush2Size(25) } } } }"},
    {"VoEffectFairyDust", "Pixie Trail",
     "Curves { VoBezierCurve { Points { VoBezierPoint { Anchor(60,380) Handle1(60,380) Handle2(60,380) } "
     "VoBezierPoint { Anchor(250,260) Handle1(250,260) Handle2(250,260) } VoBezierPoint { Anchor(420,220) "
     "Handle1(420,220) Handle2(420,220) } VoBezierPoint { Anchor(600,120) Handle1(600,120) Handle2(600,120) "
     "} } AuxData { VoDustData { MaxItems1(900) Brush1Size1(5) MaxItems2(16) Brush2Size(30) "
     "Color1(1,0.9,0.6,1) } } } }"},
    {"VoEffectMottledBackground", "Studio Backdrop",
     "LayerOpacity(0.85) BackgroundColor(0.3,0.28,0.27,1) Color1(0.62,0.6,0.56,0.8) "
     "Color2(0.5,0.47,0.42,0.5) Color3(0.4,0.42,0.45,0.45) Ellipses { VoEllipse2d { Center(320,250) "
     "Radii(230,200) Inner(0.5) AuxData { VoMottleData { } } } } Initialized(Y)"},
    {"VoEffectMist", "Light Mist",
     "Color1(1,1,1,0.45) Strokes { VoStreamableBrushStroke { Diameter(160) Type(Dept) Points { (0,290), "
     "(160,280), (320,285), (480,280), (640,290) } } }"},
    {"VoEffectMist", "Morning Mist Over Water",
     "Color1(0.93,0.96,1,0.8) Coverage(95) Softness(30) Strokes { VoStreamableBrushStroke { Diameter(260) "
     "Type(Dept) Points { (0,330), (200,300), (440,300), (640,330) } } }"},
    {"VoEffectMist", "Dense Fog",
     "Color1(0.92,0.92,0.94,1) Coverage(100) Softness(40) Strokes { VoStreamableBrushStroke { Diameter(420) "
     "Type(Dept) Points { (0,300), (320,260), (640,300) } } }"},
    {"VoHilite", "Soft Hilite",
     "LayerOpacity(0.7) Softness(50) Strokes { VoStreamableBrushStroke { Diameter(120) Type(Dept) Points { "
     "(380,60), (460,120), (560,140) } } }"},
    {"VoHilite", "Bright Hilite",
     "Strokes { VoStreamableBrushStroke { Diameter(120) Type(Dept) Points { (380,60), (460,120), (560,140) } "
     "} }"},
    {"VoHilite", "Sky Glow",
     "LayerOpacity(0.8) Softness(60) Strokes { VoStreamableBrushStroke { Diameter(160) Type(Dept) Points { "
     "(300,70), (460,110), (620,120) } } }"},
    {"VoShadeBrush", "Soft Shade",
     "LayerOpacity(0.5) Strokes { VoStreamableBrushStroke { Diameter(220) Type(Dept) Points { (120,420), "
     "(320,440), (520,420) } } }"},
    {"VoShadeBrush", "Deep Shade",
     "Strokes { VoStreamableBrushStroke { Diameter(220) Type(Dept) Points { (120,420), (320,440), (520,420) "
     "} } }"},
    {"VoShadeBrush", "Shaded Corners",
     "Strokes { VoStreamableBrushStroke { Diameter(200) Type(Dept) Points { (0,480), (120,400) } } "
     "VoStreamableBrushStroke { Diameter(200) Type(Dept) Points { (640,480), (520,400) } } }"},
    {"VoInnerGlow", "Soft Inner Glow",
     "LayerOpacity(0.7) InnerGlow(60) Softness(30) Strokes { VoStreamableBrushStroke { Diameter(300) "
     "Type(Dept) Points { (200,240), (440,240) } } }"},
    {"VoInnerGlow", "Bright Inner Glow",
     "InnerGlow(100) Softness(40) Strokes { VoStreamableBrushStroke { Diameter(300) Type(Dept) Points { "
     "(200,240), (440,240) } } }"},
    {"VoInnerGlow", "Warm Rim Light",
     "InnerGlow(100) Softness(15) GlowColor(1,0.8,0.5,1) Strokes { VoStreamableBrushStroke { Diameter(300) "
     "Type(Dept) Points { (200,240), (440,240) } } }"},
    {"VoOverlayLayer", "Soft Light Leak", "LayerOpacity(0.45) PhotoPath(\".\\Overlays\\LightLeak.png\")"},
    {"VoOverlayLayer", "Strong Light Leak", "LayerOpacity(0.9) PhotoPath(\".\\Overlays\\LightLeak.png\")"},
    {"VoOverlayLayer", "Dark Vignette", "PhotoPath(\".\\Overlays\\Vignette.png\")"},
    {"VoAdornmentLayer", "Small Sun",
     "PhotoPath(\".\\Adornments\\Sun.png\") Placements { VoPlacement { Center(500,100) Rotation(0) "
     "Scale(120,120) Y AuxData { VoPhotoLayerData { } } Selected(N) } }"},
    {"VoAdornmentLayer", "Gold Star",
     "PhotoPath(\".\\Adornments\\Star.png\") Placements { VoPlacement { Center(510,120) Rotation(0) "
     "Scale(130,130) Y AuxData { VoPhotoLayerData { } } Selected(N) } }"},
    {"VoAdornmentLayer", "Soft Heart",
     "LayerOpacity(0.8) PhotoPath(\".\\Adornments\\Heart.png\") Placements { VoPlacement { Center(120,380) "
     "Rotation(0) Scale(100,100) Y AuxData { VoPhotoLayerData { } } Selected(N) } }"},
    {"VoEffectSurfaceLight", "Soft Spotlight",
     "LightVectors { VoSegmentTriPlace { Segment(320,220,470,300,150) AuxData { VoSurfaceLightVectorData {  "
     "} } } }"},
    {"VoEffectSurfaceLight", "Stage Spotlight",
     "LightVectors { VoSegmentTriPlace { Segment(320,240,440,240,120) AuxData { VoSurfaceLightVectorData { "
     "Opacity(0.85) LightStyle(701) } } } }"},
    {"VoEffectSurfaceLight", "Warm Window Glow",
     "LightVectors { VoSegmentTriPlace { Segment(300,220,560,320,260) AuxData { VoSurfaceLightVectorData { "
     "Opacity(0.8) Color(1,0.85,0.6,1) LCTexturePath(\".\\SurfaceLight\\Window.png\") TextureStrength(100) } "
     "} } }"},
    {"VoEffectShader", "Gentle Shading",
     "LightVectors { VoSegmentTriPlace { Segment(320,220,470,300,150) AuxData { VoShaderVectorData {  } } } "
     "}"},
    {"VoEffectShader", "Deep Shading",
     "LightVectors { VoSegmentTriPlace { Segment(320,240,480,240,160) AuxData { VoShaderVectorData { "
     "Opacity(1) Radius(20) } } } }"},
    {"VoEffectShader", "Leaf Dapple",
     "LightVectors { VoSegmentTriPlace { Segment(320,240,620,240,300) AuxData { VoShaderVectorData { "
     "Opacity(1) LCTexturePath(\".\\SurfaceLight\\Leaves.png\") TextureStrength(100) } } } }"},
};

// A linear search by class name. The pointer is borrowed from the prototype list, so callers must
// not modify or delete it; Made takes a new object of its class instead.
VoEffectLayer* Prototype(const std::string& className) {
    for (const auto& p : EffectPrototypes())
        if (p->ClassName() == className) return p.Get();
    // Null means that the class is not registered. SetUp uses this to find out whether the
    // prototypes have been added yet, and Made passes the null on to its caller.
    return nullptr;
}

// Turns a path in the program's own form, with backslashes, into one the standard streams and
// std::filesystem can open. Paths handed to the preset functions stay in the internal form.
std::string Native(const std::string& internal) {
    std::string native;
    os::MapToNative(internal.c_str(), native);
    return native;
}

// Opened as binary so that no line ending is translated before the byte for byte comparison. A
// file that can't be opened gives an empty string, so a missing preset shows up as a difference
// and not as a crash.
std::string ReadNative(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A sky over a darker ground, so previews show what an effect does to a photograph.
VoImagePtr Landscape() {
    // Nothing here is random or read from disk, so each call gives the same pixels and renders
    // made in separate runs can be compared.
    VoImagePtr picture(new VoTypedImageRgbaBytes(640, 480));
    for (int32_t y = 0; y < 480; ++y)
        for (int32_t x = 0; x < 640; ++x) {
            // The horizon is a zigzag of ridges 160 pixels wide, rising and falling by 40 rows. At
            // x = 0 the sky ends at row 260; at x = 80 the offset is (80 - 0) / 2 = 40, so it ends
            // at row 300; at x = 159 it is (80 - 79) / 2 = 0 and the ridge is back at 260.
            const bool sky = y < 260 + (x % 160 < 80 ? x % 80 : 80 - x % 80) / 2;
            // The gradients stay within a byte over the whole frame: the sky's green reaches at
            // most 130 + 299 / 5 = 189, the ground's 80 + 479 / 12 = 119. A larger picture or a
            // steeper slope would have to keep them under 256, as the casts would wrap.
            const PxRgbaBytes p = sky ? PxRgbaBytes(static_cast<uint8_t>(90 + y / 4),
                                                    static_cast<uint8_t>(130 + y / 5), 210, 255)
                                      : PxRgbaBytes(static_cast<uint8_t>(50 + x / 16),
                                                    static_cast<uint8_t>(80 + y / 12), 40, 255);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    return picture;
}

// The prototype's copy with the members read into it, named as a new layer of the effect is.
VoSmartPtr<VoEffectLayer> Made(const Shipped& s) {
    // Fails with null when the class has no prototype or the new object is not an effect layer.
    // Callers assert the result before they use it.
    VoEffectLayer* prototype = Prototype(s.className);
    if (!prototype) return nullptr;
    VoSmartPtr<VoStreamable> made(prototype->NewOfSameClass());
    VoSmartPtr<VoEffectLayer> effect;
    // The new object comes back as a general streamable, and the cast checks that it is an effect.
    // Both smart pointers hold the same object, so it outlives the local one when it is returned.
    effect = dynamic_cast<VoEffectLayer*>(made.Get());
    if (!effect) return nullptr;
    effect->SetName(prototype->GetDisplayName());
    if (!s.members.empty()) {
        // The row holds bare members, so they are wrapped in the braces and the END that the text
        // form of an object has. "LayerOpacity(0.7)" is read as "{ LayerOpacity(0.7) } END".
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, "{ " + s.members + " } END", 1.31f);
        effect->ReadFrom(stream);
    }
    return effect;
}

// The effect applied over the picture as the program applies a preset: a copy that follows the
// picture's size.
VoImagePtr RenderOver(const VoEffectLayer& effect, const VoImagePtr& picture) {
    // Applying a layer can place shapes in it, so the work is done on a clone and the caller's
    // effect stays as it was read. The preset test depends on this: it renders the same effect
    // again for its preview.
    VoLayerPtr copy(effect.Clone());
    copy->ClearImages();
    VoProccessLastFilter applier;
    applier.SetImage(picture);
    applier.AddLayer(copy);
    // Handed back as Apply leaves it. Callers assert it, so a render that yields no picture is
    // reported there.
    VoImagePtr result;
    applier.Apply(result);
    return result;
}

// The two figures catch different things. A small bright flare hardly moves the mean but does
// change some pixels: 4000 of the 307200 in a 640 x 480 picture give a share of 0.013. A slight
// shift over the whole picture shows in the mean alone. Both stay 0 for equal pictures.
struct Difference {
    double mean = 0.0;     // mean absolute difference per channel, 0..255
    double changed = 0.0;  // share of pixels with a channel moved by more than 8
};

Difference Compare(VoImage& a, VoImage& b) {
    Difference d;
    // Only the area common to both pictures is compared, from the top left corner, and nothing is
    // scaled. Pictures of different sizes have to be brought to one size first, as the preview
    // test does. With no common area the result is all zeros, the same as for equal pictures.
    const int32_t w = std::min(a.GetWidth(), b.GetWidth()), h = std::min(a.GetHeight(), b.GetHeight());
    if (w <= 0 || h <= 0) return d;
    double sum = 0.0;
    int64_t changed = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            PxRgbaBytes p, q;
            a.GetPixelRgbaBytes(&p, x, y);
            b.GetPixelRgbaBytes(&q, x, y);
            // The byte channels are widened to int before the subtraction, so a negative
            // difference is kept and abs gives its true size. Alpha is left out.
            const int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
            sum += dr + dg + db;
            // The largest channel decides, and a move of exactly 8 does not count. Going from
            // (100,100,100) to (109,100,100) adds 9 to the sum, a mean of 3 for that pixel, and
            // counts it as changed.
            if (std::max({dr, dg, db}) > 8) ++changed;
        }
    // Starting with 3.0 makes the whole product floating point, so a large picture can't overflow
    // the int32_t sizes.
    d.mean = sum / (3.0 * w * h);
    d.changed = static_cast<double>(changed) / (static_cast<double>(w) * h);
    return d;
}

// Mean and spread of the luminance, 0..255.
void Luminance(VoImage& image, double& mean, double& spread) {
    // One pass gathers the sum and the sum of squares, and the spread is the standard deviation
    // taken from them. If half the pixels are 0 and half 200, the mean is 100, the mean square
    // 20000 and the spread sqrt(20000 - 10000) = 100. The picture must have at least one pixel,
    // since both results divide by the count.
    double sum = 0.0, squares = 0.0;
    const int32_t w = image.GetWidth(), h = image.GetHeight();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            PxRgbaBytes p;
            image.GetPixelRgbaBytes(&p, x, y);
            // The weights add up to 1, which keeps the luminance in the range of a channel.
            const double l = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
            sum += l;
            squares += l * l;
        }
    const double n = static_cast<double>(w) * h;
    mean = sum / n;
    // On a flat picture rounding can push the difference slightly below zero, and the square root
    // would then be NaN. The max keeps it at 0.
    spread = std::sqrt(std::max(0.0, squares / n - mean * mean));
}

// Empty parts are dropped, not kept as places: "a::b" split by ':' gives a and b. There is no
// escape, so a part can't contain the separator itself.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Lines "class|name|members" of a file; others are skipped.
std::vector<Shipped> ReadTries(const char* path) {
    // A null path, which is what getenv gives for an unset variable, and a file that can't be
    // opened both end in an empty list. The caller can pass the variable straight in.
    std::vector<Shipped> tries;
    if (!path) return tries;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> parts = Split(line, '|');
        // Blank lines, lines starting with '#' and lines without a name are passed over. The test
        // for an empty line comes before line[0] is looked at.
        if (line.empty() || line[0] == '#' || parts.size() < 2) continue;
        // Without a third part the members are empty and the preset is the plain new layer.
        // "VoEffectMist|Plain" is enough to try one.
        tries.push_back({parts[0], parts[1], parts.size() > 2 ? parts[2] : ""});
    }
    return tries;
}

// Prepares what all the tests share: the installed names, the registered effects and the folder of
// shipped presets. The order in SetUp matters, since folder names come from display names, and
// those need both the string table and the prototypes.
class ShippedPresets : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The installed string table names the effects, and so their folders.
        ui_test::UseInstalledSettings();
        // The effect prototypes, as the program's entry adds them.
        if (!Prototype("VoEffectMist")) ModuleInit::StartLate();
        // Kept in the internal form, which is why paths below it are joined with a backslash and
        // go through Native before a standard library call.
        shipped = os::FromNativePath(std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/Effect Presets");
        proxy = VoSmartPtr<VoProxy>(new VoProxy());
        proxy->SetFullImage(Landscape().Get());
    }
    // The class must have a prototype, as the pointer is used without a test. The folder follows
    // the display name, so a changed string table entry moves the presets of that effect to
    // another folder.
    std::string FolderOf(const Shipped& s) {
        return shipped + "\\" + EffectPresetFolderName(Prototype(s.className)->GetDisplayName());
    }
    std::string shipped;
    VoSmartPtr<VoProxy> proxy;
};

TEST_F(ShippedPresets, AreWhatTheProgramWritesAndReadBackAsTheirEffects) {
    // Only the variable's presence counts, so an empty value or 0 switches to writing too.
    const bool writing = std::getenv("ORVELLE_WRITE_PRESETS") != nullptr;
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.name);
        VoSmartPtr<VoEffectLayer> effect = Made(s);
        ASSERT_TRUE(effect);
        const std::string folder = FolderOf(s);
        const std::string file = folder + "\\" + s.name + ".iqp";
        if (writing) {
            // The parent comes first, then the effect's folder inside it. The && stops at the
            // first failure.
            ASSERT_TRUE(MakePresetFolder(shipped) && MakePresetFolder(folder));
            ASSERT_TRUE(WritePresetFile(file, *effect));
            VoImagePtr preview = RenderEffectPreview(*effect);
            ASSERT_TRUE(WritePresetPreview(folder, preview, s.name));
            // A writing run compares nothing. The test has to be run again without the variable to
            // check the new files.
            continue;
        }
        // The same scratch file is written over for each row, so it must be read before the next
        // one is made.
        const std::string written = temp.Internal("Now.iqp");
        ASSERT_TRUE(WritePresetFile(written, *effect));
        // An EXPECT, so one stale preset does not hide the others: the loop goes on and
        // SCOPED_TRACE names each row that fails.
        EXPECT_EQ(ReadNative(Native(file)), temp.ReadFile("Now.iqp"));
        // Only asks whether the preview can be opened. Its pixels are judged in
        // ChangeThePictureAndShowThemselvesInTheirPreviews.
        EXPECT_TRUE(std::ifstream(Native(folder + "\\" + s.name + ".thm")).good());
        // Reads the shipped file and not the scratch one, so the reader is tried on the very bytes
        // that ship.
        const VoLayerPtr read = ReadEffectPresetFile(file);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->ClassName(), s.className);
    }
}

// Every effect the Effects menu offers ships a few looks to start from.
TEST_F(ShippedPresets, EveryEffectOfTheMenuShipsThreeOrMore) {
    // Walks the registered effects and not the table, so a newly added effect with no rows fails
    // here with a count of 0.
    for (const auto& p : EffectPrototypes()) {
        const std::string className = p->ClassName();
        const auto count = std::count_if(kShipped.begin(), kShipped.end(),
                                         [&](const Shipped& s) { return s.className == className; });
        EXPECT_GE(count, 3) << className;
    }
}

// No file ships that the table does not make (a renamed preset leaves none behind), and every one has its
// preview.
TEST_F(ShippedPresets, AreExactlyTheTablesPresets) {
    // Sets make the order of the directory listing irrelevant. Paths are compared as text; both
    // sides begin with the native form of the same folder, so they are spelled alike.
    std::set<std::string> made;
    for (const Shipped& s : kShipped)
        made.insert(Native(FolderOf(s) + "\\" + s.name + ".iqp"));
    std::set<std::string> found;
    // The iterator throws if the folder does not exist, which ends the test as a failure.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Native(shipped)))
        if (entry.path().extension() == ".iqp") {
            // Previews are not collected, only looked up beside their preset.
            found.insert(entry.path().string());
            EXPECT_TRUE(
                std::filesystem::exists(std::filesystem::path(entry.path()).replace_extension(".thm")))
                << entry.path();
        }
    // A path only in found is a leftover file with no row; a path only in made is a row whose file
    // was never written.
    EXPECT_EQ(found, made);
}

// A shipped preset read from its file changes the picture it is applied to, and its preview is that
// render (kept as a JPEG, so near it), not a blank, black or foreign square.
TEST_F(ShippedPresets, ChangeThePictureAndShowThemselvesInTheirPreviews) {
    // Made once and used both as the input of every render and as the yardstick for it, so a
    // render must leave it untouched.
    VoImagePtr picture = Landscape();
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.name);
        const std::string folder = FolderOf(s);
        const VoLayerPtr read = ReadEffectPresetFile(folder + "\\" + s.name + ".iqp");
        // A failed read gives a null pointer and the cast of null is null, so the one assertion
        // below covers both a failed read and a wrong type. The raw pointer is borrowed from read,
        // which has to stay alive through the loop body.
        auto* effect = dynamic_cast<VoEffectLayer*>(read.Get());
        ASSERT_TRUE(effect);
        VoImagePtr rendered = RenderOver(*effect, picture);
        ASSERT_TRUE(rendered);
        const Difference made = Compare(*rendered, *picture);
        // A flare or a trail of dust covers little of the picture; one pixel in a hundred is plainly seen.
        EXPECT_GT(made.changed, 0.01) << "mean " << made.mean;

        VoImagePtr thumbnail;
        LoadImageFromPath(thumbnail, folder + "\\" + s.name + ".thm");
        ASSERT_TRUE(thumbnail);
        // Rendered afresh from the effect just read, so a preview left over from older members or
        // from another preset differs from it.
        VoImagePtr own = RenderEffectPreview(*effect);
        ASSERT_TRUE(own);
        // The fresh preview is brought to the thumbnail's size because Compare would otherwise
        // only set their top left corners against each other. The rectangles name their last
        // pixel, hence the - 1: a width of 160 runs from 0 to 159.
        VoImagePtr shown(own->Clone(false, thumbnail->GetWidth(), thumbnail->GetHeight()));
        shown->StretchRectFrom(own.Get(), VoRect(0, 0, own->GetWidth() - 1, own->GetHeight() - 1),
                               VoRect(0, 0, shown->GetWidth() - 1, shown->GetHeight() - 1), 2, nullptr);
        const Difference fromOwn = Compare(*thumbnail, *shown);
        // Leaves room for what JPEG and the scaling alter, on average fewer than 6 of 255 levels
        // per channel.
        EXPECT_LT(fromOwn.mean, 6.0);
        double mean = 0.0, spread = 0.0;
        Luminance(*thumbnail, mean, spread);
        // The two limits work together. A flat grey of 128 has a good mean but a spread of 0 and
        // fails here. A black square with one pixel in a hundred at 255 has a spread of about 25
        // and passes here, but its mean of 2.55 fails the next check.
        EXPECT_GT(spread, 10.0);
        EXPECT_GT(mean, 30.0);
    }
}

// The tiles of the contact sheet: every shipped preset (and those tried) over each picture named.
TEST_F(ShippedPresets, RenderOverPhotographsWhenAsked) {
    const char* sheet = std::getenv("ORVELLE_PRESET_SHEET");
    const char* photos = std::getenv("ORVELLE_PRESET_PHOTOS");
    // Skipped unless both variables are set, so an ordinary run writes no tiles.
    if (!sheet || !photos) GTEST_SKIP() << "ORVELLE_PRESET_SHEET and ORVELLE_PRESET_PHOTOS name no tiles";
    std::vector<Shipped> all = ReadTries(std::getenv("ORVELLE_PRESET_TRY"));
    // The shipped presets are left out only when there are tries and ORVELLE_PRESET_ONLY_TRY is
    // set. With no tries they are rendered in any case, so the sheet is not empty.
    if (all.empty() || !std::getenv("ORVELLE_PRESET_ONLY_TRY"))
        all.insert(all.end(), kShipped.begin(), kShipped.end());
    int index = 0;
    for (const std::string& path : Split(photos, ':')) {
        VoImagePtr photo;
        LoadImageFromPath(photo, os::FromNativePath(path));
        ASSERT_TRUE(photo) << path;
        for (const Shipped& s : all) {
            // Built anew for each picture, so nothing a render over one photograph sets can carry
            // over to the next.
            VoSmartPtr<VoEffectLayer> effect = Made(s);
            ASSERT_TRUE(effect) << s.className;
            VoImagePtr out = RenderOver(*effect, photo);
            ASSERT_TRUE(out) << s.name;
            // The leading number is that of the photograph, not of the preset: the first picture's
            // tile for "Sea Haze" is "0|VoEffectHaze|Sea Haze.png". All tiles of one picture share
            // it.
            const std::string tile =
                std::string(sheet) + "/" + std::to_string(index) + "|" + s.className + "|" + s.name + ".png";
            VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(os::FromNativePath(tile))));
            // The file is created before it is opened for reading and writing.
            stream->Create();
            stream->Open(os::GENERIC_READ | os::GENERIC_WRITE);
            ASSERT_TRUE(VoWritePngImage(*stream, *out));
            // The preset files do not depend on the photograph, so they are written during the
            // first picture only.
            if (index == 0) {
                // With ORVELLE_PRESET_PLACED, the shapes a first render places, to be seen in the file.
                VoLayerPtr written(effect->Clone());
                if (std::getenv("ORVELLE_PRESET_PLACED")) {
                    // RenderOver won't do here: it renders a clone of its own, and the shapes
                    // placed in that clone would be lost. Adding the layer itself leaves them in
                    // it for the file written below.
                    VoProccessLastFilter applier;
                    applier.SetImage(Landscape());
                    applier.AddLayer(written);
                    VoImagePtr placed;
                    applier.Apply(placed);
                }
                WritePresetFile(
                    os::FromNativePath(std::string(sheet) + "/" + s.className + "|" + s.name + ".iqp"),
                    *written);
            }
        }
        ++index;
    }
}

}  // namespace
