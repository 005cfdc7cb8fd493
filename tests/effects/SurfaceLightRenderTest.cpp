// The surface light and the shader rendered in a document: where the spot falls, how big it is, and
// what the protect strokes, the settings and the compose types do to it.
#include <gtest/gtest.h>

#include "SpotLightTestSupport.h"
#include "effects/surfacelight/VoEffectShader.h"
#include "effects/surfacelight/VoEffectSurfaceLight.h"

using namespace spot_test;

namespace {

TEST(SurfaceLightRender, DefaultVectorOverTheTestPictureForViewing) {
    Document doc(TestPicture(640, 480), new VoEffectSurfaceLight());
    doc.effect->SetLastRender(VoPoint(640, 480), 640.0);
    doc.effect->ReceiveAction(FourCC("DOUB"), 304, nullptr);
    VoImage& out = doc.Render();
    SaveForViewing(out, "surface_light_default");
    Document shade(TestPicture(640, 480), new VoEffectShader());
    shade.effect->SetLastRender(VoPoint(640, 480), 640.0);
    shade.effect->ReceiveAction(FourCC("DOUB"), 304, nullptr);
    SaveForViewing(shade.Render(), "shader_default");
}

}  // namespace
