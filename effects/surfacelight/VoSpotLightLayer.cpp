#include "effects/surfacelight/VoSpotLightLayer.h"

#include <algorithm>
#include <cmath>

#include "core/numeric/VoTruncate.h"
#include "core/progress/RenderProgress.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/WarpLightMask.h"
#include "effects/surfacelight/SpotLightMask.h"
#include "effects/surfacelight/SpotTextureMask.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "render/blur/BoxBlur.h"
#include "render/mask/SpreadMask.h"
#include "render/mask/VoBevelCallback.h"

namespace {

// The rectangle grown by the radius on every side and kept to the w x h picture; the whole picture when
// the radius is not a number or too large to matter.
VoRect GrownBy(const VoRect& r, float radius, int32_t w, int32_t h) {
    const VoRect whole(0, 0, w - 1, h - 1);
    if (r.left > r.right || r.top > r.bottom) return r;
    if (!(std::fabs(radius) < 1e6f)) return whole;
    const int32_t by = static_cast<int32_t>(std::ceil(std::fabs(radius))) + 1;
    VoRect grown(r.left - by, r.top - by, r.right + by, r.bottom + by);
    grown.IntersectWith(whole);
    return grown;
}

}  // namespace

VoSpotLightLayer::VoSpotLightLayer(VoSpotLightVectorData* settings, const VoChoiceParameter& compose,
                                   bool shades)
    : VoLightMaskLayer(compose, shades, FourCC("SiCp"), 0), shades_(shades), settings_(settings) {}

VoSpotLightLayer::~VoSpotLightLayer() = default;

bool VoSpotLightLayer::IsOwnRecord(const VoAuxiliaryData* data) const {
    return data && typeid(*data) == typeid(*settings_);
}

VoSpotLightVectorData* VoSpotLightLayer::RecordOf(size_t i) {
    auto& list = LightVectors.Get();
    if (i >= list.size()) return nullptr;
    VoAuxiliaryData* data = list[i].GetAuxData();
    return IsOwnRecord(data) ? static_cast<VoSpotLightVectorData*>(data) : nullptr;
}

VoSpotLightVectorData* VoSpotLightLayer::SelectedRecord() {
    auto& list = LightVectors.Get();
    if (list.empty()) return nullptr;
    return RecordOf(static_cast<size_t>(list.GetSelectedIndex()));
}

// ---- copying, streaming, rescaling

VoLayer* VoSpotLightLayer::Clone() const {
    VoSpotLightLayer* copy = NewEffect();
    copy->AssignLightMask(*this);
    copy->settings_->CopySettings(*settings_);
    copy->LightVectors.Assign(LightVectors);
    copy->LightenProtectStrokes.Assign(LightenProtectStrokes);
    copy->ProtectStrokes.Assign(ProtectStrokes);
    copy->perspectiveInitialised_ = perspectiveInitialised_;
    return copy;
}

void VoSpotLightLayer::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    // A first vector without a record of this effect's class leaves the current settings alone.
    if (!LightVectors.Get().empty())
        if (VoSpotLightVectorData* first = RecordOf(0)) settings_->CopySettings(*first);
    FinishReading();
}

void VoSpotLightLayer::ApplyResolutionChange(const VoDPoint2d& newSize) {
    VoDPoint2d oldSize;
    GetResolution(oldSize);
    const uint8_t mode = kScaleStretch;
    for (VoSegmentTriPlace& vector : LightVectors.Get()) {
        VoAuxiliaryData* aux = vector.GetAuxData();
        // Style 701 steers its tilt by the width, which must not follow the picture.
        bool withWidth = false;
        if (auto* spot = dynamic_cast<VoSpotLightVectorData*>(aux))
            withWidth = spot->LightStyle.Get() != VoSpotLightVectorData::kStyleTilted;
        vector.GetSegment().Rescale(newSize, oldSize, mode, withWidth);
        if (aux) aux->Rescale(newSize, oldSize, mode);
    }
    RescaleStrokes(newSize, oldSize, mode);
}

int32_t VoSpotLightLayer::CountRenderSteps(VoRenderRequest& request) {
    const int32_t base = VoLayer::CountRenderSteps(request);
    request.EnsureImage();
    const float n = static_cast<float>(LightVectors.Get().size());
    const float w = static_cast<float>(request.image->GetWidth());
    return TruncToInt32((2.0f * n + static_cast<float>(base) + 4.0f) + n * (Bands(w) * 3.0f));
}

// ---- render

void VoSpotLightLayer::PrepareRender(VoRenderRequest& request) {
    PrepareLayerImage(request);
    VoImage& layerImage = *renderedImage_;
    const int32_t w = layerImage.GetWidth(), h = layerImage.GetHeight();

    const float s = ResolutionScale(request.resolution);
    const bool spread = MaskSoftness.Get() >= s;
    const bool outside = DarkenType.Get() == kDarkenOutside;
    shapeMaskFull_ = outside && !request.maskImage && !spread;
    // A full shape mask is made only for the lighten-protect strokes to be cut out of: nothing else
    // reads it, and a picture-sized mask of 255 would take its memory for nothing.
    VoImage* shape = nullptr;
    if (!shapeMaskFull_ || !LightenProtectStrokes.Get().empty()) {
        if (request.maskImage) {
            shape = &shapeMask_.CopyOf(*request.maskImage);
        } else {
            shape = &shapeMask_.Of(w, h);
            shape->Clear();
        }
        if (spread) {
            const float r = MaskSoftness.Get() * 0.5f * s;
            VoSmartPtr<VoBevelCallback> profile(new VoBevelStraight());
            SpreadMaskGray8(shape, r, r, false, profile.Get(), 1);
        }
        if (outside) shape->Invert();
    } else {
        shapeMask_.Image() = nullptr;
    }
    EnsureProtectMask(w, h);
    EnsureLightenProtectMask(w, h);
    CheckRenderAbort();
    ProgressStep();

    if (LightVectors.Get().empty() && !perspectiveInitialised_) {
        VoPerspectivePoints& corners = settings_->Perspective.Get();
        corners.SetTopLeft(VoDPoint2d(0, 0));
        corners.SetTopRight(VoDPoint2d(1, 0));
        corners.SetBottomLeft(VoDPoint2d(0, 1));
        corners.SetBottomRight(VoDPoint2d(1, 1));
        perspectiveInitialised_ = true;
    }
    protectMask_.Repaint(ProtectStrokes.Get());
    lightenProtectMask_.Repaint(LightenProtectStrokes.Get());
    if (!shades_) {
        CheckRenderAbort();
        ProgressStep();
    }

    // The darkening leaves its mask alone without lighten-protect strokes, so it can go through the
    // shape mask itself.
    if (!DarkensPicture()) return;
    if (!shape)
        DarkenWhole();
    else
        DarkenThrough(LightenProtectStrokes.Get().empty() ? *shape : darkening_.CopyOf(*shape));
}

void VoSpotLightLayer::RenderVector(size_t index, VoRenderRequest& request) {
    CheckRenderAbort();
    ProgressStep();
    VoSpotLightVectorData* record = RecordOf(index);
    // A vector without a record of this effect's class throws no spot.
    if (!record) return;
    VoImage& layerImage = *renderedImage_;
    const int32_t w = layerImage.GetWidth(), h = layerImage.GetHeight();
    const float s = ResolutionScale(request.resolution);

    const VoTDistanceSegment& segment = LightVectors.Get()[index].GetSegment();
    VoSmartPtr<VoImage> texture = SpotTextureMask(*record);
    if (shades_) CheckRenderAbort();

    VoSpotLightShape shape;
    shape.start = segment.start;
    shape.end = segment.end;
    shape.width = segment.width;
    shape.style = record->LightStyle.Get();
    shape.radius = record->Radius.Get();
    shape.opacity = record->Opacity.Get();
    shape.texture = texture.Get();
    const VoPerspectivePoints& corners = record->Perspective.Get();
    VoSmartPtr<VoImage> light;
    VoRect lit(0, 0, w - 1, h - 1);
    if (corners == VoPerspectivePoints() && w % 2 == 0 && h % 2 == 0) {
        // Default corners keep the light where it is drawn: the warp would copy the middle of a mask
        // twice the picture's size, so only the picture's points are drawn, into a mask of its size
        // (every byte of it).
        light_.Of(w, h);
        light = light_.Image();
        lit = DrawSpotLightOnPicture(*light, shape, w, h, shades_);
        // The warp's polls and steps, which the layer's step count holds.
        for (int32_t x = 0; x < w; ++x) {
            CheckRenderAbort();
            if (x % kBandLines == 0) ProgressStep();
        }
    } else {
        light = VoSmartPtr<VoImage>(new VoTypedImageAlphaByte(2 * w, 2 * h));
        light->Clear();
        const VoRect bounds = DrawSpotLight(*light, shape, w, h, shades_);
        WarpLightMask(light, corners, bounds, w, h);
    }
    texture = nullptr;

    // The protect mask is repainted for the render: without strokes it is empty and takes nothing off.
    if (!ProtectStrokes.Get().empty()) SubtractMask(*light, *protectMask_.Get());
    if (shades_) {
        CheckRenderAbort();
        ProgressStep();
    }
    if (record->Softness.Get() != 0.0f) {
        const float r = record->Softness.Get() * 0.5f * s;
        SoftenImageGray8(light.Get(), r);
        // The two box passes reach radius x 0.5 and x 0.4 further.
        lit = GrownBy(lit, r, w, h);
    }
    if (!shapeMaskFull_) MultiplyAlphaByMask(*light, *shapeMask_.Get(), VoPoint(0, 0));
    CheckRenderAbort();
    if (!shades_) ProgressStep();

    ComposeSpot(layerImage, light, request, *record, lit);
    CheckRenderAbort();
    ProgressStep();
}

// The work images are counted references, the work masks count as written all over until written, and
// kept masks are kept only once finished, so the shared passes may look for a cancel on every row.
void VoSpotLightLayer::RenderImage(VoRenderRequest& request) {
    if (!IsVisible()) return;
    const VoRenderAbortScope rowChecks;
    PrepareRender(request);
    const size_t count = std::min<size_t>(LightVectors.Get().size(), 32767);
    for (size_t i = 0; i < count; ++i)
        RenderVector(i, request);
    // Every byte of a spot's light is drawn anew: its block goes back for the layers above to take
    // (the fairy dust's glow), and comes back from them at the next render.
    light_.Image() = nullptr;
    renderedImage_->MixWith(request.image, 1.0f - GetOpacity());
    SetDirty(false, true);
}
