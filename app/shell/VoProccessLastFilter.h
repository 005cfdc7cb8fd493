// Renders a list of effect layers over a picture and an optional one-byte mask without any window: the
// three go into a document that lives only inside Apply, which is rendered once at the picture's full
// size. Host mode re-applies stored effect lists through it, and preset previews render one effect.
#pragma once

#include "document/layers/VoLayer.h"
#include "document/render/VoRenderRequest.h"

class VoProccessLastFilter {
public:
    VoProccessLastFilter() = default;
    VoProccessLastFilter(const VoProccessLastFilter&) = delete;
    VoProccessLastFilter& operator=(const VoProccessLastFilter&) = delete;
    virtual ~VoProccessLastFilter() = default;

    // The composite of the picture, the mask layer and the layers (the first lowest); none without a
    // picture or when the render gave none. The layers stay the caller's; each one with Rescale on
    // leaves carrying the picture's size as its resolution.
    virtual void Apply(VoImagePtr& result);
    virtual void SetImage(const VoImagePtr& picture) { picture_ = picture; }
    virtual void SetMask(const VoImagePtr& mask) { mask_ = mask; }
    virtual void SetLayers(const VoLayerList& layers);
    virtual void AddLayer(const VoLayerPtr& layer) { layers_.push_back(layer); }
    virtual VoImagePtr GetImage() const { return picture_; }
    virtual VoImagePtr GetMask() const { return mask_; }
    virtual VoLayerList GetLayers() const { return layers_; }

private:
    VoImagePtr picture_;
    VoImagePtr mask_;
    VoLayerList layers_;
};

// A new document of a picture of w x h with the layer's cropping: the fields a document made of the
// host's picture carries ("Image", 72 dpi, pixels).
VoSmartPtr<class VoDocument> NewPictureDocument(int32_t w, int32_t h, const VoRect& cropping,
                                                bool cropChanged);

// Applies the list to the current host's picture and hands the composite to the host as its result
// (with no result mask). Clicks cannot abort this render. Nothing happens without a host.
void ApplyStoredEffects(const VoLayerList& layers);
