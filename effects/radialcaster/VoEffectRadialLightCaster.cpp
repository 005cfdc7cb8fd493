/*
 * Builds, streams, copies and rescales the radial light caster, and draws the fall-off of one
 * ellipse into a byte mask. ReadFrom fills the members and then derives working state from them:
 * the current records come from the first shape of each list, the source image from its path. The
 * protect masks are painted from the stroke lists, so ReadFrom and ApplyResolutionChange drop them
 * once those strokes change. DrawEllipseFalloff sizes a new mask from values kept by an earlier
 * render.
 */
#include "effects/radialcaster/VoEffectRadialLightCaster.h"

#include <algorithm>
#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/radialcaster/RadialFalloff.h"
#include "effects/shared/ResolveResourcePath.h"
#include "image/core/VoTypedImage.h"

VO_REGISTER_CLASS(VoEffectRadialLightCaster)

namespace {

void RegisterRadialLightCasterPrototype(bool start) {
    if (start) VoEffectRadialLightCaster::RegisterPrototype();
}
const ModuleInit::AddToLate kRadialLightCasterPrototype(&RegisterRadialLightCasterPrototype);

// Null both for an ellipse without auxiliary data and for one whose data is of another type, so
// callers test the result before using it.
VoRadialLightCastData* CastRecordOf(const VoEllipse2d& ellipse) {
    return dynamic_cast<VoRadialLightCastData*>(ellipse.GetAuxData());
}

}  // namespace

VoEffectRadialLightCaster::VoEffectRadialLightCaster() : VoShading(this, this, this) {
    SetKindCode(kKindCode);
    SetGroupCode(kGroupCode);
    SetPanelFileName("RadialLightCaster.iqu");
    SetActivationAction(activation_msg::kPanelEllipses);
    Ellipses.SetAlwaysWrite(true);
    templateEllipse.Center.Set(VoDPoint2d(40, 40));
    templateEllipse.Radii.Set(VoDPoint2d(30, 30));
}

VoEffectRadialLightCaster::~VoEffectRadialLightCaster() {
    // No pass action may outlive the effect, also when the panel never disconnected.
    VoShading::DisconnectControls(this);
    PanelLinks().Disconnect(*this);
}

void VoEffectRadialLightCaster::RegisterPrototype() {
    VoSmartPtr<VoEffectLayer> prototype(new VoEffectRadialLightCaster());
    AddOfferedPrototype(EffectPrototypes(), prototype.Get());
}

// ---- streaming and copying

void VoEffectRadialLightCaster::WriteTo(VoStream& stream) {
    SourceLayer.UpdateIndex();
    VoEffectLayer::WriteTo(stream);
}

void VoEffectRadialLightCaster::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    // The masks still show the strokes held before reading; dropping them keeps old paint from
    // being applied with the new lists.
    DropProtectMasks();
    VoEllipseList& ellipses = Ellipses.Get();
    // A first shape without this effect's record leaves the current records as they are.
    if (!ellipses.empty())
        if (VoRadialLightCastData* first = CastRecordOf(ellipses.front())) currentRecord.Assign(*first);
    // Only the fade value is taken from the first segment, and a missing or foreign record leaves
    // currentFade as it was.
    if (!FadeList.Get().empty())
        if (auto* fade = dynamic_cast<VoRadialLightCastVectorFadeData*>(FadeList.Get().front().GetAuxData()))
            currentFade.Fade.Set(fade->Fade.Get());
    // A source file chosen on the panel comes back with the document.
    if (SourceType.Get() == VoImageSourceType::kFile && !Image.Get().empty())
        sourceImage = LoadResourceImage(Image.Get());
    if (!currentRecord.LCTexturePath.Get().empty()) AnnounceTexture(currentRecord.LCTexturePath.Get());
}

void VoEffectRadialLightCaster::AnnounceTexture(const VoString& path) {
    SendText(radial::kTextureName, GetFileNameFromPath(path, true));
}

// Members are copied one by one, so a new member must be added here or clones silently start with
// its default. The kept work memory, the backdrop and the ray textures are left out and start
// fresh in the copy.
VoLayer* VoEffectRadialLightCaster::Clone() const {
    auto* copy = new VoEffectRadialLightCaster();
    copy->VoEffectLayer::Assign(*this);
    copy->VoShading::Assign(*this);
    copy->ComposeType.Set(ComposeType.Get());
    copy->DarkenType.Set(DarkenType.Get());
    copy->DarkenAmount.Set(DarkenAmount.Get());
    copy->SoftenMask.Set(SoftenMask.Get());
    copy->SourceType = SourceType;
    copy->Image.Set(Image.Get());
    copy->SourceLayer.Set(SourceLayer.Get());
    copy->SourceLayer.SetLayer(SourceLayer.GetLayer());
    copy->Ellipses.Assign(Ellipses);
    copy->templateEllipse.Assign(templateEllipse);
    copy->DefaultEllipseAdded.Set(DefaultEllipseAdded.Get());
    copy->currentRecord.Assign(currentRecord);
    copy->currentFade.Assign(currentFade);
    copy->FadeList.Assign(FadeList);
    copy->ProtectStrokes.Assign(ProtectStrokes);
    copy->LightenProtectStrokes.Assign(LightenProtectStrokes);
    copy->lastDocumentSize = lastDocumentSize;
    copy->lastResolution = lastResolution;
    copy->lastOutputSize = lastOutputSize;
    copy->strokeCounter = strokeCounter;
    copy->boundedRays = boundedRays;
    copy->sourceImage = sourceImage;
    copy->ellipseMask = ellipseMask;
    copy->protectMask_ = protectMask_;
    copy->lightenMask_ = lightenMask_;
    return copy;
}

// Each list is stretched by the step from the old size to newSize, so GetResolution must still
// report the old size when this runs.
void VoEffectRadialLightCaster::ApplyResolutionChange(const VoDPoint2d& newSize) {
    VoDPoint2d oldSize;
    GetResolution(oldSize);
    Ellipses.Get().Rescale(newSize, oldSize, kScaleStretch);
    ProtectStrokes.Get().Rescale(newSize, oldSize, kScaleStretch);
    FadeList.Get().RescaleAll(newSize, oldSize, kScaleStretch);
    LightenProtectStrokes.Get().Rescale(newSize, oldSize, kScaleStretch);
    DropProtectMasks();
}

// ---- shapes

void VoEffectRadialLightCaster::DrawEllipseFalloff(int32_t index, const VoRect& rect) {
    VoEllipseList& ellipses = Ellipses.Get();
    if (ellipses.empty() || index < 0 || static_cast<size_t>(index) >= ellipses.size()) return;
    // Made zeroed at the last render's size when first drawn into; nothing before a first render.
    if (!ellipseMask && lastResolution > 0)
        ellipseMask = VoSmartPtr<VoImage>(new VoTypedImageAlphaByte(lastOutputSize.x, lastOutputSize.y));
    if (!ellipseMask) return;
    VoEllipse2d shape;
    RenderableEllipse(ellipses[static_cast<size_t>(index)], shape);
    VoRect area = rect;
    // The rectangle is inclusive on both sides, hence the minus one: a 640 by 480 mask clips it to
    // columns 0 to 639 and rows 0 to 479.
    area.IntersectWith(VoRect(0, 0, ellipseMask->GetWidth() - 1, ellipseMask->GetHeight() - 1));
    if (area.IsEmpty()) return;
    const double inner = shape.Inner.Get();
    // An ellipse without area has no usable normalized distance, so u is fixed at 1 and the whole
    // rectangle is written as 0.
    const bool flat = !shape.HasArea();
    // The row range is half-open while area is inclusive, so bottom gets one added: rows 10 to 19
    // are passed as 10 and 20.
    ParallelRows(area.top, area.bottom + 1, area.right - area.left + 1, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = area.left; x <= area.right; ++x) {
                const float u = flat ? 1.0f : FalloffU(shape.NormalizedDistance(VoDPoint2d(x, y)), inner);
                // The cast cuts off the fraction: u of 0 gives 255, 0.5 gives 127 from 127.5, and
                // 1 gives 0. The clamp keeps a u outside 0 to 1 within a byte.
                const PxAlphaByte value{
                    static_cast<uint8_t>(std::clamp(static_cast<int32_t>((1.0f - u) * 255.0f), 0, 255))};
                ellipseMask->SetPixelByte(&value, x, y);
            }
    });
}

// With a last document size of 200 by 200 and a resolution of 100, the segment runs from (130,
// 100) to (70, 100), right to left. Update is called once both ends are set.
VoDSegment VoEffectRadialLightCaster::MakeDefaultFadeSegment(double resolution) const {
    const double cx = lastDocumentSize.x * 0.5, cy = lastDocumentSize.y * 0.5;
    VoDSegment segment;
    segment.start = VoDPoint2d(cx + 0.3 * resolution, cy);
    segment.end = VoDPoint2d(cx - 0.3 * resolution, cy);
    segment.Update();
    return segment;
}

VoRadialLightCastData* VoEffectRadialLightCaster::SelectedRecord() {
    VoEllipse2d* selected = Ellipses.Get().GetSelected();
    return selected ? CastRecordOf(*selected) : nullptr;
}

VoRadialLightCastVectorFadeData* VoEffectRadialLightCaster::SelectedFadeRecord() {
    VoSegmentPlacements& fades = FadeList.Get();
    if (fades.empty()) return nullptr;
    const int16_t index = fades.GetSelectedIndex();
    return dynamic_cast<VoRadialLightCastVectorFadeData*>(fades[static_cast<size_t>(index)].GetAuxData());
}
