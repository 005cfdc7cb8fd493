// What the radial light caster's tests share: the scratch settings, effects with ellipses and fade
// segments, renders alone and in a document over the shared test picture, and pixel access.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

#include <filesystem>
#include <string>
#include <vector>

#include "core/StreamTestSupport.h"
#include "document/layers/VoImageLayer.h"
#include "document/loading/VoImageLoading.h"
#include "document/model/VoDocument.h"
#include "document/render/VoRenderRequest.h"
#include "effects/EffectDocument.h"
#include "effects/EffectTestSupport.h"
#include "effects/radialcaster/VoEffectRadialLightCaster.h"
#include "image/core/VoTypedImage.h"
#include "support/ActionSpy.h"
#include "support/ScriptTestPicture.h"

namespace radial_test {

using namespace effect_test;

inline VoSmartPtr<VoEffectRadialLightCaster> NewCaster() {
    return VoSmartPtr<VoEffectRadialLightCaster>(new VoEffectRadialLightCaster());
}

inline VoRadialLightCastData& RecordOf(VoEffectRadialLightCaster& caster, size_t i) {
    return *dynamic_cast<VoRadialLightCastData*>(caster.Ellipses.Get()[i].GetAuxData());
}

// An ellipse holding a copy of the record (none when record is null).
inline VoEllipse2d& AddEllipse(VoEffectRadialLightCaster& caster, VoDPoint2d centre, VoDPoint2d radii,
                               double inner = 0.3, const VoRadialLightCastData* record = nullptr) {
    VoEllipse2d e;
    e.Center.Set(centre);
    e.Radii.Set(radii);
    e.Inner.Set(inner);
    if (record) {
        VoSmartPtr<VoAuxiliaryData> copy;
        record->Clone(copy);
        e.SetAuxData(copy.Get());
    }
    caster.Ellipses.Get().push_back(std::move(e));
    return caster.Ellipses.Get().back();
}

inline void AddFade(VoEffectRadialLightCaster& caster, VoDPoint2d from, VoDPoint2d to, float fade) {
    VoSegmentPlace placement;
    placement.GetSegment() = VoDSegment(from, to);
    VoSmartPtr<VoRadialLightCastVectorFadeData> record(new VoRadialLightCastVectorFadeData());
    record->Fade.Set(fade);
    placement.SetAuxData(record.Get());
    caster.FadeList.Get().push_back(placement);
}

inline VoRenderRequest Request(const VoSmartPtr<VoImage>& picture, double resolution) {
    return RequestOver(picture, resolution);
}

// The effect's own render of the picture; a copy of its layer image.
inline VoSmartPtr<VoImage> RenderAlone(VoEffectRadialLightCaster& caster, const VoSmartPtr<VoImage>& picture,
                                       double resolution = 480, VoSmartPtr<VoImage> mask = nullptr) {
    VoRenderRequest request = Request(picture, resolution);
    request.maskImage = mask;
    caster.RenderImage(request);
    return VoSmartPtr<VoImage>(caster.GetRenderedImage()->Clone(true));
}

// A document of the picture with the effect above it (and optionally a layer between), composed as the
// document view composes it; the document renders at resolution max(w, h).
inline VoSmartPtr<VoImage> RenderInDocument(VoEffectRadialLightCaster& caster,
                                            const VoSmartPtr<VoImage>& picture, VoLayer* middle = nullptr) {
    VoDocument doc;
    const int32_t w = picture->GetWidth(), h = picture->GetHeight();
    doc.SetPixelSize(VoPoint(w, h));
    doc.SetDocumentRect(0, 0, w, h);
    VoSmartPtr<VoImageLayer> base(new VoImageLayer());
    base->SetSourceImage(VoSmartPtr<VoImage>(picture->Clone(true)).Get());
    doc.Layers()->AppendSubLayer(base.Get());
    if (middle) doc.Layers()->AppendSubLayer(middle);
    doc.Layers()->AppendSubLayer(&caster);
    VoRenderRequest r;
    r.areaToRender = VoRect(0, 0, w - 1, h - 1);
    r.documentSize = VoPoint(w, h);
    r.documentBounds = VoRect(0, 0, w - 1, h - 1);
    doc.CountRenderSteps(r);
    VoImagePtr out = doc.RenderComposite(r);
    VoSmartPtr<VoImage> copy(out ? out->Clone(true) : nullptr);
    doc.Layers()->RemoveSubLayer(&caster);
    if (middle) doc.Layers()->RemoveSubLayer(middle);
    return copy;
}

// A grey ray texture below the resource folder as "LightCasts\Noise1.jpg" (a PNG: files are read by
// content): the first row holds levels, each doubled by the render.
inline void WriteDefaultTexture(const EffectSettings& settings, const std::vector<uint8_t>& row) {
    VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(static_cast<int32_t>(row.size()), 2));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(row.size()); ++x) {
            const uint8_t v = y == 0 ? row[static_cast<size_t>(x)] : 0;
            const PxRgbaBytes p(v, v, v, 255);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    std::filesystem::create_directories(settings.Native("LightCasts"));
    EXPECT_TRUE(WritePng(picture.Get(), settings.ResourcePath("LightCasts\\Noise1.jpg")));
}

}  // namespace radial_test
