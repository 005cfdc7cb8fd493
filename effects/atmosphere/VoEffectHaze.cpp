#include "effects/atmosphere/VoEffectHaze.h"

#include <algorithm>
#include <vector>

#include "core/actions/VoActionHandler.h"
#include "core/numeric/VoTruncate.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/atmosphere/AtmosphereNoise.h"
#include "effects/atmosphere/MaskedColours.h"
#include "effects/atmosphere/MottleRows.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "render/blur/BoxBlur.h"
#include "render/noise/VoNoiseGenerator.h"

namespace {

using namespace mottle_rows;

// The 55 direct links, in the order they are made; 3114 goes through the base's control links.
constexpr auto kHazeRows = Join(
    kLayerRows,
    std::array<VoPanelLink, 4>{
        Float(mottle::kVariation), atmosphere_rows::Ellipses(ellipse_msg::kFocus, kLinkEllipseFocus),
        atmosphere_rows::Ellipses(ellipse_msg::kChange, kLinkEllipseChange), LinkOnly(ellipse_msg::kInert)},
    kBackdropRows,
    std::array<VoPanelLink, 3>{LinkOnly(mottled::kEllipseKind), LinkOnly(mottled::kEllipseKindTint),
                               LinkOnly(mottled::kEllipseKindProtect)},
    kEllipseColourRows);
static_assert(kHazeRows.size() == 55);

void RegisterHazePrototype(bool start) {
    if (start) AddOfferedPrototype(EffectPrototypes(), VoSmartPtr<VoEffectLayer>(new VoEffectHaze()).Get());
}

const ModuleInit::AddToLate kHazePrototype(&RegisterHazePrototype);

// The haze's layers: pale greys, the first two softened.
const VoMottleLayerDefaults kHazeLayers{
    {haze::kColor1Zoom.value, haze::kColor2Zoom.value, haze::kColor3Zoom.value},
    {haze::kColor1.value, haze::kColor2.value, haze::kColor3.value},
    {haze::kSoften1.value, haze::kSoften2.value, mottle::kSoften3.value},
    {haze::kCoverage1.value, haze::kCoverage2.value, haze::kCoverage3.value},
    ".\\Quillon\\PaperTextures\\"};

// The third layer, not warped, takes a larger noise scale per unit of Zoom than the two others.
constexpr float kHazeThirdZoomScale = 6.0f;
// A layer's softening: Soften x kHazeSoftenShare pixels at the base resolution.
constexpr float kHazeSoftenShare = 0.25f;

}  // namespace

VO_REGISTER_CLASS(VoEffectHaze);

VoEffectHaze::VoEffectHaze() : VoAtmosphereEffect(kHazeRows), VoMottleLayers(this, kHazeLayers) {
    SetKindCode(FourCC("Ehaz"));
    SetActivationAction(activation_msg::kPanelEllipses);
    SetPanelFileName("Haze.iqu");
    SetGroupCode(FourCC("Ghaz"));
    Ellipses.SetAlwaysWrite(true);
}

void VoEffectHaze::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    SendPanelNotice(Ellipses.Get().empty() ? mottle_msg::kNoEllipses : mottle_msg::kHasEllipses);
}

VoLayer* VoEffectHaze::Clone() const {
    auto* copy = new VoEffectHaze();
    copy->AssignFrame(*this);
    for (int i = 0; i < 4; ++i)
        copy->paper_[i] = paper_[i];
    copy->protectMask_ = protectMask_;
    copy->DefaultEllipsePlaced.Set(DefaultEllipsePlaced.Get());
    return copy;
}

int32_t VoEffectHaze::CountRenderSteps(VoRenderRequest& request) {
    const int32_t base = VoLayer::CountRenderSteps(request);
    request.EnsureImage();
    // In floating point: the added term is the height / 5, truncated once.
    return TruncToInt32(static_cast<double>(base) + 3.0 +
                        Bands(static_cast<double>(request.image->GetHeight())) * 3.0);
}

// ---- actions

void VoEffectHaze::BuildControls(VoStreamable* context, VoEffectLayer* layer) {
    VoAtmosphereEffect::BuildControls(context, layer);
    AddControlLink(stroke_msg::kPaintProtect);
}

bool VoEffectHaze::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    // The protect stroke comes through the base's control link, not the table.
    if (stroke_msg::kPaintProtect.Is(type, id)) {
        static constexpr VoPanelLink kStroke = Stroke(stroke_msg::kPaintProtect, kLinkProtectStroke);
        return ReceiveCustomLink(kStroke, data) || VoShading::ReceiveAction(type, id, data);
    }
    return VoAtmosphereEffect::ReceiveAction(type, id, data);
}

void VoEffectHaze::EllipsesFocused() {
    if (!Ellipses.Get().empty()) SendPanelNotice(activation_msg::kPanelEllipses);
}

bool VoEffectHaze::ReceiveOwnLink(const VoPanelLink& row, VoActionData* data) {
    bool handled = false;
    // The start-item form, as the mottled background's: the papers lie below 'ApFl' + 'PtxP', and the folder
    // form would look for 'PtxP' below the program's folder, where none ship.
    texture_slots::ReceiveSlotAction(*this, kSlots, paper_, row.id, data, VoBrowserForm::kStartItem, nullptr,
                                     handled);
    return handled;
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
    const float s = ResolutionScale(request.resolution);
    const VoRect whole = BeginRender(request);
    VoImage& layer = *RenderedImageRef();
    const VoImage& below = *request.image;
    const int32_t w = layer.GetWidth();
    const int32_t h = layer.GetHeight();
    CheckRenderAbort();

    // Without a selection the mask that keeps the picture is 0 everywhere: none is made.
    VoImagePtr keep = request.maskImage ? SelectionOf(request) : nullptr;
    SetLastRenderSize(static_cast<float>(w), static_cast<float>(h));
    layer.CopyFrom(&below);

    EnsureStrokeMasks(w, h);
    // The painted strokes are kept while the strokes (the path and the four brush settings a stroke
    // paints with, its level and kind) and the mask's size stay. The painted mask itself is shared
    // with copies of the layer, so the kept one is a copy of its own.
    std::vector<double> strokeSettings = {double(protectMask_.Get()->GetWidth()),
                                          double(protectMask_.Get()->GetHeight())};
    for (const VoStreamableBrushStroke& stroke : ProtectStrokes.Get()) {
        strokeSettings.insert(
            strokeSettings.end(),
            {stroke.Diameter.Get(), stroke.Softness.Get(), stroke.Opacity.Get(), stroke.Spacing.Get(),
             stroke.Level.Get(), double(stroke.Type.Get()), double(stroke.Points.Get().size())});
        for (const VoDPoint2d& p : stroke.Points.Get())
            strokeSettings.insert(strokeSettings.end(), {p.x, p.y});
    }
    const VoImage* protection = keptStrokes_.Find(strokeSettings);
    if (!protection) {
        PaintStrokeMasks();
        VoImagePtr made = keptStrokes_.Blank(*protectMask_.Get());
        made->CopyFrom(protectMask_.Get());
        keptStrokes_.Keep(strokeSettings, nullptr, made);
        protection = made.Get();
    }

    VoEllipseList& ellipses = Ellipses.Get();
    if (ellipses.empty() && !DefaultEllipsePlaced.Get()) {
        AppendDefaultEllipse(below, nullptr);
        DefaultEllipsePlaced.Set(true);
    }
    // The whole layer image is composited, so the mask covers all of it: written only inside the dirty
    // area, the haze would vanish everywhere else.
    // Kept while the ellipses and the inversion stay.
    const std::vector<double> ellipseSettings =
        EllipseShapes({double(w), double(h), double(ellipseMask_->GetWidth()),
                       double(ellipseMask_->GetHeight()), double(ProtectInvert.Get())});
    const VoImage* ellipseMask = keptEllipses_.Find(ellipseSettings);
    if (ellipseMask)
        // As a build would, the ellipses' cached geometry is brought up to date (copies come without it).
        for (VoEllipse2d& e : ellipses)
            e.UpdateGeometry();
    if (!ellipseMask) {
        ellipseMask_->Clear();
        BuildHazeEllipseMask(whole);
        VoImagePtr made = keptEllipses_.Blank(*ellipseMask_);
        made->CopyFrom(ellipseMask_.Get());
        keptEllipses_.Keep(ellipseSettings, nullptr, made);
        ellipseMask = made.Get();
    }

    const float variation = Variation.Get();
    VoNoiseGenerator noise(static_cast<uint32_t>(TruncToInt32(variation)));
    const float offset = kNoiseOffset * s;
    struct Layer {
        const VoStreamingRgba64& colour;
        float zoom;
        float soften;
        bool warped;
    };
    const Layer layers[3] = {
        {Color1, Color1Zoom.Get() * kLayerZoomScale * s, Soften1.Get(), true},
        {Color2, Color2Zoom.Get() * kLayerZoomScale * s, Soften2.Get(), true},
        {Color3, Color3Zoom.Get() * kHazeThirdZoomScale * s, Soften3.Get(), false},
    };
    std::vector<VoMaskedColour> fills;
    for (int k = 0; k < 3; ++k) {
        const Layer& l = layers[k];
        if (k > 0 && l.colour.Get().a == 0) continue;
        const std::vector<double> settings = {double(w), double(h), s, variation, l.zoom, l.soften};
        const VoImage* made = kept_[k].Find(settings);
        if (!made) {
            VoImagePtr mask = kept_[k].Blank(w, h);
            noise.SetSeed(NoiseSeed(variation, kFirstNoiseLayer + k));
            noise.SetScale(l.zoom);
            DrawHazeNoise(*mask, noise, offset, l.warped);
            if (l.soften != 0.0f) BoxBlurGray8(mask.Get(), std::max(0.0f, l.soften * kHazeSoftenShare * s));
            kept_[k].Keep(settings, nullptr, mask);
            made = mask.Get();
        }
        fills.push_back({l.colour.Get(), made});
    }
    if (!LayMaskedColours(layer, fills, *ellipseMask, protection)) {
        VoImage& coverage = coverage_.Of(w, h);
        for (const VoMaskedColour& fill : fills) {
            MultiplyMaskInto(coverage, *fill.mask, *ellipseMask);
            SubtractMask(coverage, *protection);
            layer.FillThroughMask(fill.colour, &coverage, VoRect(0, 0, w, h), VoPoint(0, 0), 1.0f);
        }
    }
    // Kept masks have no noise rows to look for a click in: a look per layer keeps the render
    // cancellable.
    for (size_t i = 0; i <= fills.size(); ++i)
        CheckRenderAbort();
    ProgressStep();

    // The selection is this render's own copy: softened in place. Without one, softening a mask of 0 and
    // laying the picture through it would change nothing: only the softening's step and look are made.
    const VoImagePtr& edge = keep;
    const float edgeSoftness = MaskEdgeSoftness.Get();
    if (edge) {
        if (edgeSoftness != 0.0f) BoxBlurGray8(edge.Get(), std::max(0.0f, edgeSoftness * 0.5f * s));
        layer.CompositeRectWithMask(&below, edge.Get(), whole, VoPoint(0, 0), 1.0f);
    } else if (edgeSoftness != 0.0f) {
        ProgressStep();
        CheckRenderAbort();
    }
    layer.MixWith(&below, 1.0f - GetOpacity());
}
