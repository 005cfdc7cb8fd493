#include "effects/special/VoAdjustmentLayer.h"

#include <algorithm>

#include "core/actions/VoActionIDActionData.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/RequestRender.h"
#include "effects/shared/VoPanelLinkTable.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxHsba.h"
#include "image/pixels/PxHsla.h"
#include "image/utilities/MaskBounds.h"
#include "image/utilities/ValueCurves.h"
#include "render/numeric/VoTruncate.h"

VO_REGISTER_CLASS(VoAdjustmentLayer)

namespace {

// The rows of the panel's parameters (AdjustmentLayerParameters.h): sliders into the integer amounts, and
// where the adjustment applies.
constexpr VoPanelLink Amount(const VoFloatParameter& p) {
    return {p.type,
            p.id,
            VoLinkPayload::kTruncated,
            p.key,
            VoLinkMirror::kEffect,
            VoLinkRender::kYes,
            VoLinkAnswer::kValue};
}
constexpr VoPanelLink Query(const VoChoiceParameter& p) {
    return {p.type,
            p.id,
            VoLinkPayload::kNone,
            p.key,
            VoLinkMirror::kEffect,
            VoLinkRender::kNo,
            VoLinkAnswer::kChoice};
}
constexpr VoPanelLink Button(const VoChoiceParameter& group, int32_t id) {
    return {group.type,         id, VoLinkPayload::kAny, group.key, VoLinkMirror::kEffect, VoLinkRender::kYes,
            VoLinkAnswer::kNone};
}
constexpr VoPanelLink kRows[] = {
    Amount(adjustment::kBright),
    Amount(adjustment::kSat),
    Amount(adjustment::kHue),
    Amount(adjustment::kRed),
    Amount(adjustment::kGreen),
    Amount(adjustment::kBlue),
    Amount(adjustment::kContrast),
    Amount(adjustment::kLightness),
    Query(adjustment::kSelectionUse),
    Button(adjustment::kSelectionUse, VoAdjustmentLayer::kOutsideSelection),
    Button(adjustment::kSelectionUse, VoAdjustmentLayer::kInsideSelection),
    Button(adjustment::kSelectionUse, VoAdjustmentLayer::kWholePicture),
};
constexpr VoPanelLinkTable kOwnLinks(kRows);
constexpr double kPercent = static_cast<double>(0.01f);

void RegisterPrototype(bool start) {
    if (start)
        AddOfferedPrototype(SpecialLayerPrototypes(),
                            VoSmartPtr<VoEffectLayer>(new VoAdjustmentLayer()).Get());
}
const ModuleInit::AddToLate kPrototype(&RegisterPrototype);

uint8_t ClampChannel(int32_t v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

VoAdjustmentLayer::VoAdjustmentLayer() : VoShading(this, this, this) {
    SetKindCode(FourCC("AdjL"));
    SetGroupCode(FourCC("GhLa"));
    SetPanelFileName("AdjustmentLayer.iqu");
    SetActivationAction(placement_msg::kType, 401);
}

VoAdjustmentLayer::~VoAdjustmentLayer() {
    VoShading::DisconnectControls(this);
    kOwnLinks.Disconnect(*this);
}

VoLayer* VoAdjustmentLayer::Clone() const {
    auto* layer = new VoAdjustmentLayer();
    layer->VoEffectLayer::Assign(*this);
    layer->VoShading::Assign(*this);
    layer->Hue = Hue;
    layer->Sat = Sat;
    layer->Lightness = Lightness;
    layer->Bright = Bright;
    layer->Contrast = Contrast;
    layer->Red = Red;
    layer->Green = Green;
    layer->Blue = Blue;
    layer->SelectionUse = SelectionUse;
    return layer;
}

int32_t VoAdjustmentLayer::CountRenderSteps(VoRenderRequest& request) {
    request.EnsureImage();
    return VoLayer::CountRenderSteps(request) + request.image->GetHeight() / 15 + 2;
}

// ---- render

void VoAdjustmentLayer::RenderImage(VoRenderRequest& request) {
    CheckRenderAbort();
    ProgressStep();
    request.EnsureImage();
    request.PrepareOutputImage(renderedImage_, true, true);
    VoImage& output = *renderedImage_;
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    VoRect dirty;
    const bool pending = GetDirtyRect(dirty);
    dirty.IntersectWith(output.GetBounds());
    SetDirtyRect(dirty, pending);

    try {
        CheckRenderAbort();
        ProgressStep();
        const VoImage* below = request.image.Get();
        output.CopyFrom(below);
        VoImagePtr mask;
        if (request.maskImage) {
            mask = VoImagePtr(request.maskImage->Clone(true));
        } else {
            mask = VoImagePtr(new VoTypedImageAlphaByte(output.GetWidth(), output.GetHeight()));
            mask->Fill(PxRgba64(65535, 65535, 65535, 65535));
        }
        CheckRenderAbort();
        ProgressStep();
        VoImagePtr work(output.Clone(true));
        const int32_t use = SelectionUse.Get();
        if (use == kOutsideSelection) mask->Invert();

        AdjustPixels(*work, below->GetWidth(), below->GetHeight(), true);
        if (Contrast.Get() != 0) AdjustContrast(*work);
        // The whole picture: every mask value is 255, so the multiply would change nothing.
        if (use != kWholePicture) MultiplyAlphaByMask(*work, *mask, VoPoint(0, 0));

        output.CopyFrom(below);
        output.CompositeFrom(work.Get());
        output.MixWith(below, 1.0f - GetOpacity());
    } catch (const VoAbort&) {
        ThrowRenderAbort();
    }
}

void VoAdjustmentLayer::AdjustPixels(VoImage& work, int32_t width, int32_t height,
                                     bool checkAbortPerPixel) const {
    const bool balance = Red.Get() != 0 || Green.Get() != 0 || Blue.Get() != 0;
    const bool hue = Hue.Get() != 0, sat = Sat.Get() != 0, bright = Bright.Get() != 0;
    width = std::min(width, work.GetWidth());
    height = std::min(height, work.GetHeight());
    ParallelRows(0, height, width, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                PxRgbaBytes p;
                work.GetPixelRgbaBytes(&p, x, y);
                if (balance) AdjustColorBalance(p);
                if (hue) AdjustHue(p);
                if (sat) AdjustSaturation(p);
                if (bright) AdjustBrightness(p);
                work.SetPixelRgbaBytes(&p, x, y);
                if (checkAbortPerPixel) CheckRenderAbort();
            }
            if ((y + 1) % 15 == 0) ProgressStep();
        }
    });
}

// ---- the pixel adjustments

void VoAdjustmentLayer::AdjustColorBalance(PxRgbaBytes& p) const {
    p.r = ClampChannel(p.r + Red.Get());
    p.g = ClampChannel(p.g + Green.Get());
    p.b = ClampChannel(p.b + Blue.Get());
}

void VoAdjustmentLayer::AdjustHue(PxRgbaBytes& p) const {
    PxHsba hsb;
    hsb.FromRgbaBytes(p);
    // 16-bit arithmetic and one correction, as stored documents were rendered.
    int16_t h = static_cast<int16_t>(hsb.hue + static_cast<int16_t>(Hue.Get()));
    if (h < 0)
        h = static_cast<int16_t>(h + 360);
    else if (h > 360)
        h = static_cast<int16_t>(h - 360);
    hsb.hue = h;
    hsb.ToRgbaBytes(p);
}

void VoAdjustmentLayer::AdjustSaturation(PxRgbaBytes& p) const {
    PxHsba hsb;
    hsb.FromRgbaBytes(p);
    // Single precision: "Sat" 100 doubles exactly.
    const float factor = static_cast<float>(Sat.Get()) * 0.01f + 1.0f;
    const int32_t s = TruncToInt32(static_cast<float>(hsb.saturation) * factor);
    hsb.saturation = static_cast<uint8_t>(std::clamp(s, 0, 100));
    hsb.ToRgbaBytes(p);
}

void VoAdjustmentLayer::AdjustBrightness(PxRgbaBytes& p) const {
    // The single-precision 0.01 widened: "Bright" 100 turns 100 into 199.
    const double factor = (static_cast<double>(Bright.Get()) + 100.0) * kPercent;
    p.r = ClampChannel(TruncToInt32(p.r * factor));
    p.g = ClampChannel(TruncToInt32(p.g * factor));
    p.b = ClampChannel(TruncToInt32(p.b * factor));
}

void VoAdjustmentLayer::AdjustLightness(PxRgbaBytes& p) const {
    PxHsla hsl;
    hsl.FromRgbaBytes(p);
    const float l = static_cast<float>(hsl.lightness) + static_cast<float>(Lightness.Get()) * 0.01f * 100.0f;
    hsl.lightness = static_cast<uint8_t>(std::clamp(TruncToInt32(l), 0, 100));
    hsl.ToRgbaBytes(p);
}

float VoAdjustmentLayer::ContrastAmount() const {
    float amount = static_cast<float>(Contrast.Get()) * 0.01f;
    if (amount < 0.0f) amount *= 0.5f;
    return amount;
}

void VoAdjustmentLayer::AdjustContrast(VoImage& image) {
    ApplyContrastCurve(image, ContrastAmount());
}

// ---- the panel

void VoAdjustmentLayer::BuildControls(VoStreamable* documentView, VoEffectLayer* layer) {
    VoEffectLayer::BuildControls(documentView, layer);
    VoShading::BuildControls(documentView, this);
    kOwnLinks.Build(*this);
}

void VoAdjustmentLayer::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    kOwnLinks.Disconnect(*this);
}

void VoAdjustmentLayer::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    kOwnLinks.Refresh();
}

bool VoAdjustmentLayer::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    return kOwnLinks.Receive(*this, *this, id, data) || VoShading::ReceiveAction(type, id, data);
}

VoSmartPtr<VoActionData> VoAdjustmentLayer::MakeActionData(void* requester, VoID type, int32_t id) {
    if (VoSmartPtr<VoActionData> answer = kOwnLinks.Answer(*this, *this, id)) return answer;
    if (VoSmartPtr<VoActionData> shading = VoShading::MakeActionData(requester, type, id)) return shading;
    return VoEffectLayer::MakeActionData(requester, type, id);
}
