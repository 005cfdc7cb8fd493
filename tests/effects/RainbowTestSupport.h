// What the rainbow tests share: settings with the rainbow's folders and texts, texture strips, a test
// picture, and renders of an effect alone or in a document over a picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/DocumentTestSupport.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/model/VoDocument.h"
#include "effects/EffectPixels.h"
#include "effects/rainbow/RainbowTexturePath.h"
#include "effects/rainbow/VoEffectRainbow.h"
#include "effects/shared/ResolveResourcePath.h"
#include "render/MaterialTestSupport.h"

namespace rainbow_test {

using effect_test::BytesOf;
using effect_test::FlatPicture;
using effect_test::RgbaAt;
using effect_test::SamePixel;

using material_test::Code;
using material_test::PictureFolder;
using material_test::SetPath;
using material_test::Spy;

// Settings for one test: the texture folders, a base folder and the panel's texts.
struct RainbowSettings : ::testing::Test {
    static void SetUpTestSuite() {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
    void SetUp() override {
        auto* g = new VoGlobals();
        VoGlobals::SetPrimary(g);
        g->GetBaseFolder() = "C:\\Base";
        SetPath(*g, "ApFl", ".\\App\\");
        SetPath(*g, "RaCp", "Rainbows");
        g->GetStringTable().Add(Code("B170"), "No texture");
        g->GetStringTable().Add(Code("B082"), "None");
        g->ClearDirty();
    }
    void TearDown() override {
        VoEffectRainbow::RefreshGuard = false;
        VoGlobals::SetPrimary(nullptr);
    }
};

// A strip one pixel wide whose row i is (20 + 30 i, 200 - 20 i, 40 + 25 i), opaque.
inline VoImagePtr Strip(int32_t rows) {
    VoImagePtr strip(new VoTypedImageRgbaBytes(1, rows));
    for (int32_t i = 0; i < rows; ++i) {
        PxRgbaBytes p(static_cast<uint8_t>(20 + 30 * i), static_cast<uint8_t>(200 - 20 * i),
                      static_cast<uint8_t>(40 + 25 * i), 255);
        strip->SetPixelRgbaBytes(&p, 0, i);
    }
    return strip;
}

// An opaque picture with a soft gradient, a bright patch and a hard edge, so that bands show over
// varied colours.
inline VoImagePtr RainbowTestPicture(int32_t w, int32_t h) {
    VoImagePtr picture(new VoTypedImageRgbaBytes(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t r = static_cast<uint8_t>(30 + 120 * x / std::max(1, w - 1));
            uint8_t g = static_cast<uint8_t>(40 + 100 * y / std::max(1, h - 1));
            uint8_t b = static_cast<uint8_t>(x * 3 < w ? 60 : 110);
            if (x > w * 3 / 4 && y > h * 3 / 4) r = g = b = 235;
            PxRgbaBytes p(r, g, b, 255);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    return picture;
}

// A record with the strip as its texture and, when asked, no fading.
inline VoSmartPtr<VoRainbowData> Record(VoImagePtr texture, bool fades = true) {
    VoSmartPtr<VoRainbowData> r(new VoRainbowData());
    r->TextureImage = texture;
    if (!fades) {
        r->Fade1.Set(0);
        r->StartFade1.Set(0);
    }
    return r;
}

// As the panel adds them: a copy of the record, the segment a value off the zero default.
inline void AddSegment(VoEffectRainbow& effect, VoDPoint2d from, VoDPoint2d to,
                       const VoSmartPtr<VoRainbowData>& r) {
    VoSegmentPlace placement;
    placement.GetSegment() = VoDSegment(from, to);
    VoSmartPtr<VoAuxiliaryData> copy;
    r->Clone(copy);
    placement.SetAuxData(copy.Get());
    effect.GetSegments().push_back(placement);
}

// A curve through the anchors (handles on the anchors) holding a copy of the record.
inline VoBezierCurve CurveThrough(const std::vector<VoDPoint2d>& anchors, const VoRainbowData* r) {
    VoBezierCurve curve;
    for (const VoDPoint2d& a : anchors)
        curve.AppendPoint(a);
    if (r) {
        VoSmartPtr<VoAuxiliaryData> copy;
        r->Clone(copy);
        curve.SetAuxData(copy);
    }
    return curve;
}

// Renders the effect over a copy of the picture at the resolution, as the layer tree hands it over.
inline VoImagePtr RenderAlone(VoEffectRainbow& effect, const VoImagePtr& picture, double resolution,
                              VoImagePtr mask = nullptr) {
    VoRenderRequest r = RequestFor(picture->GetWidth(), picture->GetHeight());
    r.image = VoImagePtr(picture->Clone(true));
    r.resolution = resolution;
    r.maskImage = mask;
    effect.RenderImage(r);
    return VoImagePtr(effect.GetRenderedImage()->Clone(true));
}

// A document of the picture with the effect on top, composed as the document view composes it.
inline VoImagePtr RenderInDocument(VoEffectRainbow& effect, const VoImagePtr& picture) {
    VoDocument doc;
    const int32_t w = picture->GetWidth(), h = picture->GetHeight();
    doc.SetPixelSize(VoPoint(w, h));
    doc.SetDocumentRect(0, 0, w, h);
    doc.Layers()->AppendSubLayer(ImageLayerWith(VoImagePtr(picture->Clone(true))).Get());
    doc.Layers()->AppendSubLayer(&effect);
    VoRenderRequest r = RequestFor(w, h);
    doc.CountRenderSteps(r);
    VoImagePtr out = doc.RenderComposite(r);
    VoImagePtr copy(out->Clone(true));
    doc.Layers()->RemoveSubLayer(&effect);
    return copy;
}

}  // namespace rainbow_test
