// A layer that defines where the effects above it act: it leaves the composite alone and puts its mask
// (its painted source image, combined with its sub-layers' composite when it has any) into the
// request's mask image.
#pragma once

#include "document/layers/VoLayer.h"

class VoMaskLayer : public VoLayer {
public:
    VO_CLASS_NAME("VoMaskLayer")

    VoMaskLayer();
    ~VoMaskLayer() override;

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    // The clone builds its own combined mask at its next render.
    VoLayer* Clone() const override;
    void SetPosition(const VoPoint& position) override;
    VoImagePtr Render(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void ClearImages() override { ClearSourceImage(); }
    // The combined mask when there is one, else the painted one.
    VoImage* GetMaskImage() const override;
    // A cleared one-byte mask of the size, or the painted one grown to it (new area 0).
    virtual VoImage* EnsureMaskImage(const VoPoint& size);

private:
    VoImagePtr maskImage_;
};
