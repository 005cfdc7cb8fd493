#include "effects/atmosphere/VoEffectHaze.h"

#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/atmosphere/AtmosphereNoise.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "render/blur/BoxBlur.h"
#include "render/noise/VoNoiseGenerator.h"
#include "render/numeric/VoTruncate.h"

namespace {

using namespace atmosphere_rows;

constexpr VoLinkRender kHandledRender = VoLinkRender::kYes;
constexpr VoLinkRender kNotHandled = VoLinkRender::kNo;

// The 55 direct links, in the order they are made; 3114 goes through the base's control links.
constexpr VoPanelLink kHazeRows[] = {
    Colour(400, "BackgroundColor"),
    Float(401, "MottleOpacity"),
    Float(402, "AreaZoom"),
    Float(403, "Color1Zoom"),
    Opacity(404, "Color1", kLinkOpacityDivided),
    Float(405, "Color2Zoom"),
    Opacity(406, "Color2", kLinkOpacityDivided),
    Float(409, "MaskEdgeSoftness"),
    Float(407, "Color3Zoom"),
    Opacity(408, "Color3", kLinkOpacityDivided),
    Colour(410, "Color1"),
    Colour(411, "Color2"),
    Colour(412, "Color3"),
    Float(413, "Soften1"),
    Float(414, "Soften2"),
    Float(415, "Soften3"),
    Float(416, "Coverage1"),
    Float(417, "Coverage2"),
    Float(418, "Coverage3"),
    Float(419, "PaperSize1"),
    Float(420, "PaperSize2"),
    Float(421, "PaperSize3"),
    Float(422, "PaperStrength1"),
    Float(423, "PaperStrength2"),
    Float(424, "PaperStrength3"),
    Own(425, "PaperTexture1", kNotHandled),
    Own(426, "PaperTexture2", kNotHandled),
    Own(427, "PaperTexture3", kNotHandled),
    Own(428, "PaperTexture1", kHandledRender),
    Own(429, "PaperTexture2", kHandledRender),
    Own(430, "PaperTexture3", kHandledRender),
    Own(431, "PaperTexture1", kNotHandled),
    Own(432, "PaperTexture2", kNotHandled),
    Own(434, "PaperTexture3", kNotHandled),
    Own(435, "PaperTexture1", kHandledRender),
    Own(436, "PaperTexture2", kHandledRender),
    Own(437, "PaperTexture3", kHandledRender),
    Float(438, "Variation"),
    atmosphere_rows::Ellipses(114, kLinkEllipseFocus),
    atmosphere_rows::Ellipses(115, kLinkEllipseChange),
    Inert(kEllipseActionType, 116),
    Opacity(439, "BackgroundColor", kLinkOpacityCent),
    Float(443, "PaperSizeBack"),
    Float(444, "PaperStrengthBack"),
    Own(445, "PaperTextureBack", kNotHandled),
    Own(446, "PaperTextureBack", kHandledRender),
    Own(447, "PaperTextureBack", kHandledRender),
    Own(449, "PaperTextureBack", kNotHandled),
    Inert(kD, 450),
    Inert(kD, 451),
    Inert(kD, 452),
    Colour(453, "EllipseColor"),
    Opacity(454, "EllipseColor", kLinkOpacityCent),
    Bool(456, "Invert"),
    Bool(457, "ProtectInvert"),
};

// Slots 1, 2, 3 and the backdrop's, in the order of the paper images.
constexpr VoTextureSlot kSlots[4] = {
    {"PaperTexture1", FourCC("Ptex"), 425, 428, 431, 435, 440, FourCC("B047")},
    {"PaperTexture2", FourCC("Pte2"), 426, 429, 432, 436, 441, FourCC("B048")},
    {"PaperTexture3", FourCC("Pte3"), 427, 430, 434, 437, 442, FourCC("B049")},
    {"PaperTextureBack", FourCC("Ptex"), 445, 446, 449, 447, 448, FourCC("B052")},
};

void RegisterPrototype(bool start) {
    if (start) AddPrototype(EffectPrototypes(), VoSmartPtr<VoEffectLayer>(new VoEffectHaze()).Get());
}

const ModuleInit::AddToLate kPrototypeRegistrar(&RegisterPrototype);

void SendNotice(void* sender, int32_t id) {
    VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(sender, kPanelActionType, id, zero.Get());
}

uint32_t SeedOf(float variation, int add) {
    return static_cast<uint32_t>(TruncToInt32(
        static_cast<double>(static_cast<long double>(variation) + static_cast<long double>(add))));
}

}  // namespace

VO_REGISTER_CLASS(VoEffectHaze);

VoEffectHaze::VoEffectHaze() : VoAtmosphereEffect(kHazeRows) {
    SetKindCode(FourCC("Ehaz"));
    SetActivationAction(kPanelActionType, kToolActionID);
    SetPanelFileName("Haze.iqu");
    SetGroupCode(FourCC("Ghaz"));
    Ellipses.SetAlwaysWrite(true);
}

void VoEffectHaze::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    SendNotice(LinkOwner(), Ellipses.Get().empty() ? kNoEllipsesID : kHasEllipsesID);
}

VoLayer* VoEffectHaze::Clone() const {
    auto* copy = new VoEffectHaze();
    copy->AssignFrame(*this);
    for (int i = 0; i < 4; ++i)
        copy->paper_[i] = paper_[i];
    copy->protectMask_ = protectMask_;
    copy->defaultEllipsePlaced_ = defaultEllipsePlaced_;
    return copy;
}

void VoEffectHaze::ApplyResolutionChange(const VoDPoint2d& newSize) {
    VoDPoint2d old;
    GetResolution(old);
    Ellipses.Get().Rescale(newSize, old, GetScalingMode());
    ProtectStrokes.Get().Rescale(newSize, old, kScaleStretch);
    protectMask_.Drop();
}

int32_t VoEffectHaze::CountRenderSteps(VoRenderRequest& request) {
    const int32_t base = VoLayer::CountRenderSteps(request);
    request.EnsureImage();
    // In floating point: the added term is the height / 5, truncated once.
    return TruncToInt32(static_cast<double>(base) + 3.0 + request.image->GetHeight() / 15.0 * 3.0);
}

// ---- actions

void VoEffectHaze::BuildControls(VoStreamable* context, VoEffectLayer* layer) {
    VoAtmosphereEffect::BuildControls(context, layer);
    AddControlLink(kPanelActionType, kProtectStrokeID);
}

bool VoEffectHaze::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    // The protect stroke comes through the base's control link, not the table.
    if (id == kProtectStrokeID) {
        static constexpr VoPanelLink kStroke = Stroke(kProtectStrokeID, kLinkProtectStroke);
        return ReceiveCustomLink(kStroke, data) || VoShading::ReceiveAction(type, id, data);
    }
    return VoAtmosphereEffect::ReceiveAction(type, id, data);
}

void VoEffectHaze::EllipsesFocused() {
    if (!Ellipses.Get().empty()) SendNotice(LinkOwner(), kToolActionID);
}

bool VoEffectHaze::ReceiveOwnLink(const VoPanelLink& row, VoActionData* data) {
    for (int i = 0; i < 4; ++i) {
        const VoTextureSlot& slot = kSlots[i];
        if (row.id == slot.open) {
            texture_slots::OpenBrowser(*this, slot, VoBrowserForm::kFolder, VoString());
            return false;
        }
        if (row.id == slot.answer) {
            texture_slots::TakeAnswer(*this, slot, paper_[i], data, VoBrowserForm::kFolder);
            return true;
        }
        if (row.id == slot.clear) {
            texture_slots::Clear(*this, slot, paper_[i]);
            return false;
        }
        if (row.id == slot.load) {
            texture_slots::LoadFromFile(*this, slot, paper_[i]);
            return true;
        }
    }
    return false;
}

// ---- render

void VoEffectHaze::BuildHazeEllipseMask(const VoRect& rect) {
    if (!ellipseMask_) return;
    if (Ellipses.Get().empty()) {
        ellipseMask_->Fill(PxRgba64(65535, 65535, 65535, 65535));
        return;
    }
    BuildEllipseMask(rect, false);
    if (ProtectInvert.Get()) ellipseMask_->Invert();
}

void VoEffectHaze::PaintStrokeMasks() {
    protectMask_.Repaint(ProtectStrokes.Get());
}

// The work images are counted references, so an abort releases them on the way out.
void VoEffectHaze::RenderImage(VoRenderRequest& request) {
    const float s = static_cast<float>(request.resolution / 480.0);
    const VoRect whole = BeginRender(request);
    VoImage& layer = *RenderedImageRef();
    const VoImage& below = *request.image;
    const int32_t w = layer.GetWidth();
    const int32_t h = layer.GetHeight();
    CheckRenderAbort();

    VoImagePtr keep = SelectionOf(request);
    SetLastRenderSize(static_cast<float>(w), static_cast<float>(h));
    layer.CopyFrom(&below);

    EnsureStrokeMasks(w, h);
    PaintStrokeMasks();
    ellipseMask_->Clear();

    VoEllipseList& ellipses = Ellipses.Get();
    if (ellipses.empty() && !defaultEllipsePlaced_) {
        VoEllipse2d placed;
        const double bw = below.GetWidth() * 0.5;
        const double bh = below.GetHeight() * 0.5;
        placed.Center.Set(VoDPoint2d(bw, bh));
        placed.Radii.Set(VoDPoint2d(bw, bh));
        placed.Rotation.Set(0.0);
        placed.Inner.Set(0.3);
        placed.Selected.Set(false);
        ellipses.Insert(ellipses.size(), 1, placed);
        defaultEllipsePlaced_ = true;
    }
    // The whole layer image is composited, so the mask covers all of it: written only inside the dirty
    // area, the haze would vanish everywhere else.
    BuildHazeEllipseMask(whole);

    const float variation = Variation.Get();
    VoNoiseGenerator noise(static_cast<uint32_t>(TruncToInt32(variation)));
    const float offset = 300.0f * s;
    VoImagePtr coverage(new VoTypedImageAlphaByte(w, h));
    coverage->Clear();

    struct Layer {
        const VoStreamingRgba64& colour;
        float zoom;
        float soften;
        bool warped;
    };
    const Layer layers[3] = {
        {Color1, Color1Zoom.Get() * 4.0f * s, Soften1.Get(), true},
        {Color2, Color2Zoom.Get() * 4.0f * s, Soften2.Get(), true},
        {Color3, Color3Zoom.Get() * 6.0f * s, Soften3.Get(), false},
    };
    for (int k = 0; k < 3; ++k) {
        const Layer& l = layers[k];
        if (k > 0) {
            if (l.colour.Get().a == 0) continue;
            coverage->Clear();
        }
        noise.SetSeed(SeedOf(variation, 6 + k));
        noise.SetScale(l.zoom);
        DrawHazeNoise(*coverage, noise, offset, l.warped);
        if (l.soften != 0.0f) BoxBlurGray8(coverage.Get(), std::max(0.0f, l.soften * 0.25f * s));
        MultiplyMask(*coverage, *ellipseMask_);
        SubtractMask(*coverage, *protectMask_.Get());
        layer.FillThroughMask(l.colour.Get(), coverage.Get(), VoRect(0, 0, w, h), VoPoint(0, 0), 1.0f);
    }
    CheckRenderAbort();
    ProgressStep();

    VoImagePtr edge(keep->Clone(true));
    const float edgeSoftness = MaskEdgeSoftness.Get();
    if (edgeSoftness != 0.0f) BoxBlurGray8(edge.Get(), std::max(0.0f, edgeSoftness * 0.5f * s));
    layer.CompositeRectWithMask(&below, edge.Get(), whole, VoPoint(0, 0), 1.0f);
    layer.MixWith(&below, 1.0f - GetOpacity());
}
