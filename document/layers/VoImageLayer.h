// A layer whose own picture (its source image) is a photograph or a loaded texture; every image file
// reader delivers its result as one.
#pragma once

#include "document/layers/VoLayer.h"

class VoImageLayer : public VoLayer {
public:
    VO_CLASS_NAME("VoImageLayer")

    VoImageLayer();
    ~VoImageLayer() override;

    // The layer's form, then whether a picture follows, then the picture as an object.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;

    VoLayer* Clone() const override;
    void RenderImage(VoRenderRequest& request) override;
    // Fills the picture with transparent white and marks the layer changed.
    void ClearImages() override;
    // RGB pictures become RGBA of the same depth.
    void PromoteImagesToRgba() override;

    // Until the user sets it, the cropping follows the picture's extent at "Offset".
    void UpdateCropping();
    // Whether the render would compose the picture, unchanged, as the layer's whole image: then the
    // layer's image is the picture itself.
    bool ComposesToItsPicture(const VoRenderRequest& request) const;

    VoImage* GetPicture() const { return sourceImage_.Get(); }
};
