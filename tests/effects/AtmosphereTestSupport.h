// What the atmosphere tests share: the effects' test picture (drawn by scripts/make_test_picture.py,
// cropped), one-byte masks, documents that hold the picture, an optional selection and one effect, the
// painted-stroke payload, and settings whose Alt key the test holds.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/StreamTestSupport.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/loading/VoImageLoading.h"
#include "document/model/VoDocument.h"
#include "effects/EffectPixels.h"
#include "effects/EffectTestSupport.h"
#include "image/core/VoTypedImage.h"
#include "os/PathMapping.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "support/ScriptTestPicture.h"

namespace atmosphere_test {

using effect_test::ByteAt;
using effect_test::BytesOf;
using effect_test::RgbaAt;
using effect_test::SamePixel;
using effect_test::StreamedText;

inline void EnsureStarted() {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
}

// The effects' shared test picture, 480 x 360, made once per run; null when it cannot be made.
inline VoSmartPtr<VoImage> FullTestPicture() {
    static VoSmartPtr<VoImage> picture = [] {
        EnsureStarted();
        return test_support::ScriptTestPicture(480, 360);
    }();
    return picture;
}

// The part of the test picture at (x, y), w x h, as a new RGBA picture.
inline VoSmartPtr<VoImage> CroppedTestPicture(int32_t w = 160, int32_t h = 120, int32_t x = 120,
                                              int32_t y = 90) {
    VoSmartPtr<VoImage> full = FullTestPicture();
    if (!full) return nullptr;
    VoSmartPtr<VoImage> crop(new VoTypedImageRgbaBytes(w, h));
    crop->CopyRectFrom(full.Get(), VoRect(x, y, x + w - 1, y + h - 1), VoPoint(0, 0));
    return crop;
}

inline VoSmartPtr<VoImage> MaskOf(int32_t w, int32_t h, uint8_t value) {
    VoSmartPtr<VoImage> m(new VoTypedImageAlphaByte(w, h));
    const PxAlphaByte v(value);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            m->SetPixelByte(&v, x, y);
    return m;
}

// A document of the picture's size holding the picture, the selection (when given) and the effect.
struct Scene {
    Scene(VoSmartPtr<VoImage> picture, VoLayer* effect, VoSmartPtr<VoImage> selection = nullptr)
        : below(picture) {
        const int32_t w = picture->GetWidth(), h = picture->GetHeight();
        doc.SetPixelSize(VoPoint(w, h));
        doc.SetCropping(VoRect(0, 0, w - 1, h - 1), true);
        doc.SetDocumentRect(0, 0, w, h);
        VoSmartPtr<VoImageLayer> image(new VoImageLayer());
        image->SetSourceImage(picture.Get());
        doc.Layers()->AppendSubLayer(image.Get());
        if (selection) {
            VoSmartPtr<VoMaskLayer> mask(new VoMaskLayer());
            mask->SetSourceImage(selection.Get());
            doc.Layers()->AppendSubLayer(mask.Get());
        }
        doc.Layers()->AppendSubLayer(effect);
    }
    // The composite of a full render; the effect is marked changed first, as an edit does.
    VoSmartPtr<VoImage> Render(VoLayer& effect) {
        effect.SetDirty(true, true);
        const VoPoint size = doc.GetPixelSize();
        VoRenderRequest r;
        r.areaToRender = VoRect(0, 0, size.x - 1, size.y - 1);
        r.documentSize = size;
        r.documentBounds = r.areaToRender;
        steps = doc.CountRenderSteps(r);
        VoRenderRequest run;
        run.areaToRender = r.areaToRender;
        run.documentSize = size;
        run.documentBounds = r.areaToRender;
        return doc.RenderComposite(run);
    }

    VoDocument doc;
    VoSmartPtr<VoImage> below;
    int32_t steps = 0;
};

// A finished (or, with update false, a live) stroke through the points with a brush of that size.
inline VoSmartPtr<VoPointListWithBrushActionData> StrokeOf(std::vector<VoPoint> points, float diameter,
                                                           bool update = true, float softness = 0.5f) {
    VoPointList list;
    list.points = std::move(points);
    VoSmartPtr<VoPointListWithBrushActionData> data(
        new VoPointListWithBrushActionData(list, false, false, false));
    VoSmartPtr<VoBrush> brush(new VoBrush(diameter, softness, 1.0f, 0.25f, nullptr));
    data->SetBrush(brush.Get());
    data->SetUpdate(update);
    return data;
}

// Settings whose Alt key the test holds down or lets go.
class AltSettings : public VoGlobals {
public:
    bool IsAltDown() const override { return alt; }
    bool alt = false;
};

struct ScopedSettings {
    ScopedSettings() : settings(new AltSettings()) { VoGlobals::SetPrimary(settings); }
    ~ScopedSettings() { VoGlobals::SetPrimary(nullptr); }
    AltSettings* settings;
};

// Written to a stream of either encoding and read back by class name.
inline VoSmartPtr<VoStreamable> ReadBack(VoStreamable& object, bool text) {
    EnsureStarted();
    VoMemoryStream s;
    if (text) UseTextEncoding(s);
    s.Open();
    s.WriteObject(object);
    s.Close();
    s.Open();
    return VoSmartPtr<VoStreamable>(s.ReadObject());
}

}  // namespace atmosphere_test
