#include "app/presets/VoPresetPreview.h"

#include <algorithm>

#include "app/docview/VoDocumentView.h"
#include "app/shell/VoProccessLastFilter.h"
#include "core/progress/RenderProgress.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "image/core/VoTypedImage.h"

namespace {

constexpr int32_t kPreviewSide = 160;
constexpr VoResampleMode kBilinear = 2;
const PxRgba64 kWhite(65535, 65535, 65535, 65535);

// A new picture of the size with the image stretched into it; the source is left as it is, so a picture
// handed out by the proxy (or held by the host) is never scaled in place and never copied whole.
VoImagePtr Scaled(const VoImage& image, int32_t width, int32_t height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    VoImagePtr out(image.Clone(false, width, height));
    out->Fill(PxRgba64(0, 0, 0, 0));
    out->StretchRectFrom(&image, VoRect(0, 0, image.GetWidth() - 1, image.GetHeight() - 1),
                         VoRect(0, 0, width - 1, height - 1), kBilinear, nullptr);
    return out;
}

VoImagePtr ActiveDocumentPicture() {
    VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
    VoLayerManager* root = document ? document->Layers() : nullptr;
    VoImageLayer* base = root ? root->GetBaseImageLayer() : nullptr;
    return base ? base->SourceImageRef() : VoImagePtr();
}

struct ClickAbortOff {
    ClickAbortOff() { SetRenderAbortEnabled(false); }
    ~ClickAbortOff() { SetRenderAbortEnabled(true); }
};

}  // namespace

VoRect FittedPreviewRect(int32_t width, int32_t height, int32_t frameWidth, int32_t frameHeight) {
    VoRect fitted(0, 0, 0, 0);
    FitRectCentered(VoRect(0, 0, width, height), VoRect(0, 0, frameWidth, frameHeight), fitted);
    return fitted;
}

VoImagePtr RenderEffectPreview(const VoEffectLayer& effect) {
    VoProxy* proxy = VoProxy::GetCurrent();
    VoImagePtr picture = proxy ? proxy->GetWorkingImage() : VoImagePtr();
    VoImagePtr mask = picture ? proxy->GetWorkingMask() : VoImagePtr();
    // A document opened from its own file has no picture file behind the proxy: its base picture serves
    // (a preset saved there once got no preview at all).
    if (!picture) picture = ActiveDocumentPicture();
    if (!picture) return nullptr;
    const VoRect fitted =
        FittedPreviewRect(picture->GetWidth(), picture->GetHeight(), kPreviewSide, kPreviewSide);
    const int32_t w = fitted.right - fitted.left, h = fitted.bottom - fitted.top;

    VoImagePtr canvas(picture->Clone(false, kPreviewSide, kPreviewSide));
    canvas->Fill(kWhite);
    if (w <= 0 || h <= 0) return canvas;
    picture = Scaled(*picture, w, h);
    if (mask) {
        const VoRect maskFit =
            FittedPreviewRect(mask->GetWidth(), mask->GetHeight(), kPreviewSide, kPreviewSide);
        mask = Scaled(*mask, maskFit.right - maskFit.left, maskFit.bottom - maskFit.top);
    }

    VoImagePtr result;
    {
        const ClickAbortOff off;
        VoLayerPtr copy(effect.Clone());
        copy->ClearImages();
        // The applier gives a copy with Rescale on the reduced picture's size as its resolution.
        VoProccessLastFilter applier;
        applier.SetImage(picture);
        applier.SetMask(mask);
        applier.AddLayer(copy);
        applier.Apply(result);
    }
    if (result)
        canvas->CompositeRectFrom(result.Get(), VoRect(0, 0, w - 1, h - 1), VoPoint(fitted.left, fitted.top),
                                  1.0f);
    return canvas;
}

VoImagePtr RenderDocumentPreview(VoLayer& root, int32_t frameWidth, int32_t frameHeight, int32_t canvasWidth,
                                 int32_t canvasHeight) {
    VoImagePtr canvas(new VoTypedImageRgbaBytes(canvasWidth, canvasHeight));
    canvas->Fill(kWhite);
    VoProxy* proxy = VoProxy::GetCurrent();
    VoImagePtr picture = proxy ? proxy->GetWorkingImage() : VoImagePtr();
    // A document opened from its own file has no picture file behind the proxy: its base picture gives
    // the shape, else the composite itself (a layer preset saved there got a blank preview).
    if (!picture) picture = ActiveDocumentPicture();
    VoImage* rendered = root.GetRenderedImage();
    if (!rendered) return canvas;
    const VoImage& shape = picture ? *picture : *rendered;
    const VoRect fitted = FittedPreviewRect(shape.GetWidth(), shape.GetHeight(), frameWidth, frameHeight);
    const int32_t w = fitted.right - fitted.left, h = fitted.bottom - fitted.top;
    if (w <= 0 || h <= 0) return canvas;
    const VoImagePtr composite = Scaled(*rendered, w, h);
    canvas->CompositeRectFrom(composite.Get(), VoRect(0, 0, w - 1, h - 1), VoPoint(fitted.left, fitted.top),
                              1.0f);
    return canvas;
}
