/*
 * Recolours the picture below the layer by balance, hue, saturation, brightness and contrast,
 * limited by the selection and mixed by the layer's opacity. RenderImage settles the dirty area
 * and tries RenderInPlace, which does all the steps in one walk over plain byte rows; if that
 * declines, the slower route adjusts a work image and composes it over the picture. Both routes
 * take their amounts from an AdjustmentChain built for that render, which keeps the order of the
 * adjustments the same. The panel half offers actions and value requests to the layer's own link
 * table before the shading part.
 */
#include "effects/special/VoAdjustmentLayer.h"

#include <algorithm>
#include <typeinfo>

#include "core/actions/PanelLinkRows.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoPanelLinkTable.h"
#include "core/init/ModuleInit.h"
#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/RequestRender.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxHsba.h"
#include "image/pixels/PxHsla.h"
#include "image/pixels/VoPixelTraits.h"
#include "image/utilities/MaskBounds.h"
#include "image/utilities/ValueCurves.h"

VO_REGISTER_CLASS(VoAdjustmentLayer)

namespace {

// The rows of the panel's parameters (AdjustmentLayerParameters.h): sliders into the integer amounts, and
// where the adjustment applies.
constexpr VoPanelLink Amount(const VoIntegerParameter& p) {
    return {p.type,
            p.id,
            VoLinkPayload::kTruncated,
            p.key,
            VoLinkMirror::kEffect,
            VoLinkRender::kYes,
            VoLinkAnswer::kValue};
}
// The same rows serve to build, refresh, answer and disconnect the links. A new amount needs its
// row here, its copy in Clone and its place in AdjustmentChain.
constexpr VoPanelLink kAdjustmentRows[] = {
    Amount(adjustment::kBright),
    Amount(adjustment::kSat),
    Amount(adjustment::kHue),
    Amount(adjustment::kRed),
    Amount(adjustment::kGreen),
    Amount(adjustment::kBlue),
    Amount(adjustment::kContrast),
    Amount(adjustment::kLightness),
    LinkChoiceQuery(adjustment::kSelectionUse),
    LinkChoiceButton(adjustment::kSelectionUse, VoAdjustmentLayer::kOutsideSelection),
    LinkChoiceButton(adjustment::kSelectionUse, VoAdjustmentLayer::kInsideSelection),
    LinkChoiceButton(adjustment::kSelectionUse, VoAdjustmentLayer::kWholePicture),
};
constexpr VoPanelLinkTable kAdjustmentOwnLinks(kAdjustmentRows);
// The single-precision percentage widened (see AdjustBrightness).
constexpr double kWidenedPercent = static_cast<double>(kPercent);

// Acts only on the starting call; with start false it leaves the prototype list alone.
void RegisterAdjustmentLayerPrototype(bool start) {
    if (start)
        AddOfferedPrototype(SpecialLayerPrototypes(),
                            VoSmartPtr<VoEffectLayer>(new VoAdjustmentLayer()).Get());
}
// Nothing refers to this object by name: its construction at program start is what hands the
// function over.
const ModuleInit::AddToLate kAdjustmentLayerPrototype(&RegisterAdjustmentLayerPrototype);

// Clamps before narrowing, as a bare cast would wrap: 260 would become 4 instead of 255.
uint8_t ClampAdjustedChannel(int32_t v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

VoAdjustmentLayer::VoAdjustmentLayer() : VoShading(this, this, this) {
    SetKindCode(FourCC("AdjL"));
    SetGroupCode(FourCC("GhLa"));
    SetPanelFileName("AdjustmentLayer.iqu");
    SetActivationAction(activation_msg::kPlacements);
}

// DisconnectControls may have run before, so both disconnects must bear a second call. They stand
// here too so that no link outlives a layer destroyed with its panel still connected.
VoAdjustmentLayer::~VoAdjustmentLayer() {
    VoShading::DisconnectControls(this);
    kAdjustmentOwnLinks.Disconnect(*this);
}

// Starts from a freshly constructed layer and copies each base's part and then the amounts one by
// one. A member missing from this list would silently fall back to its default in the copy.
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
    // The image must exist first, as its height gives the number of bands. The 2 added below are
    // the steps RenderImage makes before it tries RenderInPlace.
    request.EnsureImage();
    return VoLayer::CountRenderSteps(request) + WholeBands(request.image->GetHeight()) + 2;
}

// ---- render

namespace {

// The adjustments of one render. Balance, brightness and contrast each map a channel on its own, so they
// are byte tables (brightness and contrast one table, as the contrast follows the brightness); hue and
// saturation mix the channels and go through the layer's own steps.
struct AdjustmentChain {
    uint8_t red[256];
    uint8_t green[256];
    uint8_t blue[256];
    // Brightness and then contrast, looked up with the value that comes out of hue and saturation.
    uint8_t after[256];
    bool hue = false;
    bool sat = false;

    // Sends each of the 256 greys through the layer's own pixel methods, so a lookup gives just
    // what the direct call would: with Red at 30, entry 240 holds 255, clamped from 270.
    // AdjustPixels passes withContrast as false because RenderImage applies the contrast to the
    // work image afterwards.
    AdjustmentChain(const VoAdjustmentLayer& layer, bool withContrast) {
        const bool bright = layer.Bright.Get() != 0;
        int contrast[256];
        const float amount = layer.ContrastAmount();
        withContrast = withContrast && layer.Contrast.Get() != 0 && amount != 0.0f;
        // Without contrast the array stays unset; the loop reads it only under the same flag.
        if (withContrast) BuildContrastCurve(amount, contrast);
        for (int32_t v = 0; v < 256; ++v) {
            PxRgbaBytes p(static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255);
            layer.AdjustColorBalance(p);
            red[v] = p.r;
            green[v] = p.g;
            blue[v] = p.b;
            PxRgbaBytes q(static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255);
            // The test is needed for the result, not just for speed: at Bright 0 the factor falls
            // just short of 1, and truncation would turn 200 into 199.
            if (bright) layer.AdjustBrightness(q);
            after[v] = withContrast ? static_cast<uint8_t>(contrast[q.r]) : q.r;
        }
        hue = layer.Hue.Get() != 0;
        sat = layer.Sat.Get() != 0;
    }

    // The order matters: balance feeds hue and saturation, and these feed brightness and contrast.
    // The lookups on either side cannot be merged into one table while a step between them mixes
    // the channels. The chain is only read here, so bands can share it.
    void Apply(const VoAdjustmentLayer& layer, PxRgbaBytes& p) const {
        p.r = red[p.r];
        p.g = green[p.g];
        p.b = blue[p.b];
        // A zero amount skips the conversion altogether, as the trip through whole degrees and
        // percent can shift a colour by itself.
        if (hue) layer.AdjustHue(p);
        if (sat) layer.AdjustSaturation(p);
        p.r = after[p.r];
        p.g = after[p.g];
        p.b = after[p.b];
    }
};

using Pixels = VoPixelTraits<PxRgbaBytes>;

// The progress steps of rows [0, h) that a render did not walk: one for every 15th row.
void StepSkippedRows(int32_t h, int32_t top, int32_t bottom) {
    // With 100 rows and a walk over rows 20 to 50, all is 6 and walked is 3 - 1 = 2 (rows 29 and
    // 44), so 4 steps are made up here. An empty walk, given as bottom below top, makes up all of
    // them.
    const int32_t all = WholeBands(h), walked = bottom >= top ? WholeBands(bottom + 1) - WholeBands(top) : 0;
    for (int32_t i = walked; i < all; ++i)
        ProgressStep();
}

}  // namespace

void VoAdjustmentLayer::RenderImage(VoRenderRequest& request) {
    // A change of the layer's own changes every pixel; a change below only the pixels it dirtied.
    const bool ownChange = IsDirty();
    CheckRenderAbort();
    ProgressStep();
    request.EnsureImage();
    request.PrepareOutputImage(renderedImage_, true, true);
    VoImage& output = *renderedImage_;
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    VoRect dirty;
    const bool pending = GetDirtyRect(dirty);
    // Kept inside the output, since this area later decides which rows and columns are walked.
    dirty.IntersectWith(output.GetBounds());
    SetDirtyRect(dirty, pending);

    try {
        CheckRenderAbort();
        ProgressStep();
        const VoImage* below = request.image.Get();
        // A false answer comes before any pixel is written, so the route below can start as if
        // nothing had been tried.
        if (RenderInPlace(*below, request.maskImage.Get(), ownChange ? output.GetBounds() : dirty)) return;

        output.CopyFrom(below);
        VoImagePtr mask;
        if (request.maskImage) {
            // A copy, because it may be inverted below and the request's mask has to stay as it
            // is.
            mask = VoImagePtr(request.maskImage->Clone(true));
        } else {
            mask = VoImagePtr(new VoTypedImageAlphaByte(output.GetWidth(), output.GetHeight()));
            // No selection counts as everything selected. With kOutsideSelection the inversion
            // then leaves 0 everywhere, and the picture below shows unchanged.
            mask->Fill(PxRgba64(65535, 65535, 65535, 65535));
        }
        CheckRenderAbort();
        ProgressStep();
        VoImagePtr work(output.Clone(true));
        const int32_t use = SelectionUse.Get();
        if (use == kOutsideSelection) mask->Invert();

        // Contrast is left out here and follows on the next line, after the brightness, as in the
        // single walk.
        AdjustPixels(*work, below->GetWidth(), below->GetHeight(), true);
        if (Contrast.Get() != 0) AdjustContrast(*work);
        // The whole picture: every mask value is 255, so the multiply would change nothing.
        if (use != kWholePicture) MultiplyAlphaByMask(*work, *mask, VoPoint(0, 0));

        output.CopyFrom(below);
        output.CompositeFrom(work.Get());
        // At an opacity of 0.25 the picture below gets a weight of 0.75; at full opacity its
        // weight is 0.
        output.MixWith(below, 1.0f - GetOpacity());
    } catch (const VoAbort&) {
        ThrowRenderAbort();
    }
}

// Returns false, with the output untouched, when an image or a needed mask is not of the exact
// plain class or the sizes differ. The class is compared by typeid since a derived class may keep
// or deliver its pixels in its own way, which reading rows directly would bypass.
bool VoAdjustmentLayer::RenderInPlace(const VoImage& below, const VoImage* selection, const VoRect& area) {
    auto* output = dynamic_cast<VoTypedImageRgbaBytes*>(renderedImage_.Get());
    const auto* picture = dynamic_cast<const VoTypedImageRgbaBytes*>(&below);
    if (!output || typeid(*output) != typeid(VoTypedImageRgbaBytes) || !picture ||
        typeid(*picture) != typeid(VoTypedImageRgbaBytes) || picture->NeedsClearing())
        return false;
    const int32_t w = output->GetWidth(), h = output->GetHeight();
    if (picture->GetWidth() != w || picture->GetHeight() != h) return false;
    const int32_t use = SelectionUse.Get();
    // For the whole picture the selection is ignored, so its class cannot force the slower route.
    const auto* mask = use == kWholePicture ? nullptr : dynamic_cast<const VoTypedImageAlphaByte*>(selection);
    if (use != kWholePicture && selection && (!mask || typeid(*mask) != typeid(VoTypedImageAlphaByte)))
        return false;

    // The work image's steps per pixel: adjusted, its alpha scaled by the selection (inverted outside it;
    // no selection selects everything; beyond the selection's size nothing is scaled), laid over the
    // picture below and mixed back with it by the layer's opacity.
    const AdjustmentChain chain(*this, true);
    const bool outside = use == kOutsideSelection;
    const float mix = 1.0f - GetOpacity();
    const bool mixes = PxByteWeight(mix) != 0;
    const int32_t maskW = mask ? mask->GetWidth() : w, maskH = mask ? mask->GetHeight() : h;
    VoRect r = area;
    r.IntersectWith(VoRect(0, 0, w - 1, h - 1));
    const int32_t left = r.left, right = r.right;
    // The rectangle's right and bottom belong to it, hence the + 1 in both the row range and the
    // width.
    if (!r.IsEmpty())
        ParallelRows(r.top, r.bottom + 1, right - left + 1, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbort();
                const uint8_t* in = picture->Row(y);
                uint8_t* out = output->Row(y);
                const uint8_t* selected = mask && y < maskH ? mask->Row(y) : nullptr;
                for (int32_t x = left; x <= right; ++x) {
                    // The pixel below is kept aside, as it is needed twice: as the ground for the
                    // blend and as the target of the opacity mix.
                    const PxRgbaBytes b = Pixels::Load(in, x);
                    PxRgbaBytes q = b;
                    chain.Apply(*this, q);
                    if (use != kWholePicture && y < maskH && x < maskW) {
                        // A mask value of 100 outside the selection becomes 155, and an alpha of
                        // 200 is then scaled to 155 x 200 / 255 = 121, the fraction cut.
                        uint32_t m = selected ? selected[x] : 255;
                        if (outside) m = 255 - m;
                        if (m != 255) q.a = static_cast<uint8_t>(m * q.a / 255);
                    }
                    PxRgbaBytes p = b;
                    p.BlendOver(q);
                    if (mixes) p.Lerp(b, mix);
                    Pixels::Store(out, x, p);
                }
                // Counted from row 0 of the picture and not from the top of the area, which is
                // what lets StepSkippedRows work out the remaining steps.
                if ((y + 1) % kBandLines == 0) ProgressStep();
            }
        });
    StepSkippedRows(h, r.IsEmpty() ? 0 : r.top, r.IsEmpty() ? -1 : r.bottom);
    return true;
}

// Changes the top left width by height pixels of the image in place, cut to its real size. It
// takes other image classes too, through their pixel accessors; only the plain class goes through
// its rows. With checkAbort false the rows run without a look for a cancel.
void VoAdjustmentLayer::AdjustPixels(VoImage& work, int32_t width, int32_t height, bool checkAbort) const {
    const AdjustmentChain chain(*this, false);
    width = std::min(width, work.GetWidth());
    height = std::min(height, work.GetHeight());
    auto* plain =
        typeid(work) == typeid(VoTypedImageRgbaBytes) ? static_cast<VoTypedImageRgbaBytes*>(&work) : nullptr;
    ParallelRows(0, height, width, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            if (checkAbort) CheckRenderAbort();
            uint8_t* row = plain ? plain->Row(y) : nullptr;
            for (int32_t x = 0; x < width; ++x) {
                PxRgbaBytes p;
                if (row)
                    p = Pixels::Load(row, x);
                else
                    work.GetPixelRgbaBytes(&p, x, y);
                chain.Apply(*this, p);
                if (row)
                    Pixels::Store(row, x, p);
                else
                    work.SetPixelRgbaBytes(&p, x, y);
            }
            if ((y + 1) % kBandLines == 0) ProgressStep();
        }
    });
}

// ---- the pixel adjustments

void VoAdjustmentLayer::AdjustColorBalance(PxRgbaBytes& p) const {
    p.r = ClampAdjustedChannel(p.r + Red.Get());
    p.g = ClampAdjustedChannel(p.g + Green.Get());
    p.b = ClampAdjustedChannel(p.b + Blue.Get());
}

void VoAdjustmentLayer::AdjustHue(PxRgbaBytes& p) const {
    PxHsba hsb;
    hsb.FromRgbaBytes(p);
    // 16-bit arithmetic and one correction, as stored documents were rendered.
    int16_t h = static_cast<int16_t>(hsb.hue + static_cast<int16_t>(Hue.Get()));
    // 350 + 40 gives 390 and so 30; 20 - 50 gives -30 and so 330. A sum of exactly 360 is left
    // standing.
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
    const float factor = static_cast<float>(Sat.Get()) * kPercent + 1.0f;
    // Scales the saturation instead of adding to it, so a pure grey stays grey. Sat 50 turns 40
    // into 60, while 80 would reach 120 and is held at 100; Sat -100 removes the colour.
    const int32_t s = TruncToInt32(static_cast<float>(hsb.saturation) * factor);
    hsb.saturation = static_cast<uint8_t>(std::clamp(s, 0, 100));
    hsb.ToRgbaBytes(p);
}

void VoAdjustmentLayer::AdjustBrightness(PxRgbaBytes& p) const {
    // The single-precision 0.01 widened: "Bright" 100 turns 100 into 199.
    const double factor = (static_cast<double>(Bright.Get()) + 100.0) * kWidenedPercent;
    // A factor leaves black black, whatever the amount. At Bright 100 a channel of 150 comes to
    // 299 and is clamped to 255.
    p.r = ClampAdjustedChannel(TruncToInt32(p.r * factor));
    p.g = ClampAdjustedChannel(TruncToInt32(p.g * factor));
    p.b = ClampAdjustedChannel(TruncToInt32(p.b * factor));
}

void VoAdjustmentLayer::AdjustLightness(PxRgbaBytes& p) const {
    PxHsla hsl;
    hsl.FromRgbaBytes(p);
    // Added, unlike the brightness factor, so black can be lightened too.
    const float l =
        static_cast<float>(hsl.lightness) + static_cast<float>(Lightness.Get()) * kPercent * 100.0f;
    hsl.lightness = static_cast<uint8_t>(std::clamp(TruncToInt32(l), 0, 100));
    hsl.ToRgbaBytes(p);
}

float VoAdjustmentLayer::ContrastAmount() const {
    float amount = static_cast<float>(Contrast.Get()) * kPercent;
    // Lowering works at half the rate of raising: 50 gives 0.5, but -50 gives -0.25.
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
    kAdjustmentOwnLinks.Build(*this);
}

void VoAdjustmentLayer::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    kAdjustmentOwnLinks.Disconnect(*this);
}

void VoAdjustmentLayer::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    kAdjustmentOwnLinks.Refresh();
}

bool VoAdjustmentLayer::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    // The own rows get the action first, and the shading part sees only what they did not take.
    // False means that neither handled it.
    return kAdjustmentOwnLinks.Receive(*this, *this, id, data) || VoShading::ReceiveAction(type, id, data);
}

VoSmartPtr<VoActionData> VoAdjustmentLayer::MakeActionData(void* requester, VoID type, int32_t id) {
    // The first answer that is not null wins; the base layer is asked last, and its result is
    // returned as it is.
    if (VoSmartPtr<VoActionData> answer = kAdjustmentOwnLinks.Answer(*this, *this, id)) return answer;
    if (VoSmartPtr<VoActionData> shading = VoShading::MakeActionData(requester, type, id)) return shading;
    return VoEffectLayer::MakeActionData(requester, type, id);
}
