// A document for effect render tests: a group holding a picture layer and the effect above it, rendered
// whole at a resolution, the way the document view renders it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/init/ModuleInit.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/render/VoRenderRequest.h"
#include "effects/EffectPixels.h"
#include "image/core/VoTypedImage.h"

namespace effect_test {

template <class Effect>
struct EffectDocument {
    EffectDocument(VoSmartPtr<VoImage> picture, Effect* added, double resolution = 480.0)
        : effect(added), width(picture->GetWidth()), height(picture->GetHeight()), resolution(resolution) {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        VoSmartPtr<VoImageLayer> base(new VoImageLayer());
        base->SetSourceImage(picture.Get());
        group.AppendSubLayer(base.Get());
        group.AppendSubLayer(effect.Get());
    }
    // The effect's layer image after a render of the whole document.
    VoImage& Render(VoImage* mask = nullptr) {
        VoRenderRequest r;
        r.areaToRender = VoRect(0, 0, width - 1, height - 1);
        r.documentSize = VoPoint(width, height);
        r.documentBounds = VoRect(0, 0, width - 1, height - 1);
        r.resolution = resolution;
        if (mask) r.maskImage = mask;
        group.DirtyAllLayers();
        effect->SetDirty(true, true);
        group.Render(r);
        return *effect->GetRenderedImage();
    }

    VoLayerManager group;
    VoSmartPtr<Effect> effect;
    int32_t width;
    int32_t height;
    double resolution;
};

}  // namespace effect_test
