/*
 * Keeps the state of a light-beam effect consistent while it is created, streamed, copied and
 * rescaled, and supplies its default shapes. Each light vector and fade segment can carry its
 * settings in an attached record, while panelVector and panelFade hold separate copies for the
 * panel. Loading and rescaling therefore both refresh the panel copy from the first vector's
 * record. Pictures are reloaded from their paths after the base class has read the members, and
 * the protect masks are dropped whenever the strokes they are painted from change underneath them.
 */
#include "effects/lightcaster/VoEffectLightCaster.h"

#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/ResolveResourcePath.h"

VO_REGISTER_CLASS(VoEffectLightCaster)

namespace {

constexpr double kDefaultWidth = 150.0;

// Gives null when the vector has no attached record or one of another type, so callers test the
// result before using it.
VoLightCastVectorData* VectorData(const VoSegmentTriPlace& vector) {
    return dynamic_cast<VoLightCastVectorData*>(vector.GetAuxData());
}

// Acts on the start call alone; a call with false does nothing.
void RegisterLightCasterPrototype(bool start) {
    if (start) VoEffectLightCaster::RegisterPrototype();
}
const ModuleInit::AddToLate kLightCasterPrototype(&RegisterLightCasterPrototype);

}  // namespace

VoEffectLightCaster::VoEffectLightCaster() : VoShading(this, this, this) {
    SetKindCode(kKindCode);
    SetGroupCode(kGroupCode);
    SetPanelFileName("LightCaster.iqu");
    SetActivationAction(activation_msg::kPlacements);
}

VoEffectLightCaster::~VoEffectLightCaster() {
    // No pass action may outlive the effect, also when the panel never disconnected.
    VoShading::DisconnectControls(this);
    PanelLinks().Disconnect(*this);
}

void VoEffectLightCaster::RegisterPrototype() {
    VoSmartPtr<VoEffectLayer> prototype(new VoEffectLightCaster());
    AddOfferedPrototype(EffectPrototypes(), prototype.Get());
}

// ---- streaming and copying

void VoEffectLightCaster::WriteTo(VoStream& stream) {
    // Must precede the base write, so that the members are streamed with an up-to-date layer
    // index.
    SourceLayer.UpdateIndex();
    VoEffectLayer::WriteTo(stream);
}

void VoEffectLightCaster::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    DropProtectMasks();
    VoSegmentTriPlacements& vectors = LightVectors.Get();
    if (!vectors.empty())
        if (VoLightCastVectorData* first = VectorData(vectors.front())) panelVector = *first;
    // Only the Fade value is taken over from the first segment's record; the rest of panelFade
    // stays as it was.
    if (!FadeList.Get().empty())
        if (auto* fade = dynamic_cast<VoLightCastVectorFadeData*>(FadeList.Get().front().GetAuxData()))
            panelFade.Fade.Set(fade->Fade.Get());
    // A layer source, or a file source with an empty path, loads nothing here and leaves
    // sourceImage untouched.
    if (SourceType.Get() == VoImageSourceType::kFile && !Image.Get().empty())
        sourceImage = LoadResourceImage(Image.Get());
    for (VoSegmentTriPlace& vector : vectors) {
        VoLightCastVectorData* data = VectorData(vector);
        if (data && !data->LCTexturePath.Get().empty())
            data->texture = LoadResourceImage(data->LCTexturePath.Get());
    }
    // The panel settings were copied before the textures were loaded: give them the first one's.
    if (!vectors.empty())
        if (VoLightCastVectorData* first = VectorData(vectors.front())) panelVector.texture = first->texture;
    if (panelVector.texture) {
        VoSmartPtr<VoActionData> name(
            new VoStringActionData(GetFileNameFromPath(panelVector.LCTexturePath.Get(), true)));
        VoActionHandler::Get().SendActionFrom(LinkOwner(), light_caster::kTextureName, name.Get());
    }
}

// Copies the document state and the panel settings. The protect masks, the kept backdrop and the
// work images are not copied: the new effect starts with its own. Pictures held by smart pointer
// are shared rather than duplicated.
VoLayer* VoEffectLightCaster::Clone() const {
    auto* copy = new VoEffectLightCaster();
    copy->VoEffectLayer::Assign(*this);
    copy->VoShading::Assign(*this);
    copy->ComposeType.Set(ComposeType.Get());
    copy->DarkenType.Set(DarkenType.Get());
    copy->DarkenAmount.Set(DarkenAmount.Get());
    copy->MaskEdgeSoftness.Set(MaskEdgeSoftness.Get());
    copy->SourceLayer.Set(SourceLayer.Get());
    copy->SourceLayer.SetLayer(SourceLayer.GetLayer());
    copy->SourceType = SourceType;
    copy->Image.Set(Image.Get());
    copy->sourceImage = sourceImage;
    copy->LightVectors.Assign(LightVectors);
    copy->FadeList.Assign(FadeList);
    copy->panelVector = panelVector;
    copy->panelFade = panelFade;
    copy->lastDocumentSize = lastDocumentSize;
    copy->lastResolution = lastResolution;
    copy->ProtectStrokes.Assign(ProtectStrokes);
    copy->LightenProtectStrokes.Assign(LightenProtectStrokes);
    copy->lastOutputSize = lastOutputSize;
    copy->nextStrokeNumber = nextStrokeNumber;
    return copy;
}

// Rescales strokes and shapes from the current resolution to newSize, so oldSize has to be read
// before anything is stretched.
void VoEffectLightCaster::ApplyResolutionChange(const VoDPoint2d& newSize) {
    VoDPoint2d oldSize;
    GetResolution(oldSize);
    ProtectStrokes.Get().Rescale(newSize, oldSize, kScaleStretch);
    FadeList.Get().RescaleAll(newSize, oldSize, kScaleStretch);
    VoSegmentTriPlacements& vectors = LightVectors.Get();
    vectors.RescaleAll(newSize, oldSize, kScaleStretch, true);
    LightenProtectStrokes.Get().Rescale(newSize, oldSize, kScaleStretch);
    if (!vectors.empty()) {
        if (VoLightCastVectorData* first = VectorData(vectors.front())) {
            // Distance mirrors the segment's width, which the rescale has just changed. It is
            // updated before the record is copied, otherwise the panel would keep the old width.
            first->Distance.Set(static_cast<float>(vectors.front().GetSegment().width));
            panelVector = *first;
        }
        for (VoSegmentTriPlace& vector : vectors)
            if (VoLightCastVectorData* data = VectorData(vector))
                data->Distance.Set(static_cast<float>(vector.GetSegment().width));
    }
    // The masks were painted from strokes at the old size.
    DropProtectMasks();
}

// ---- default shapes

void VoEffectLightCaster::MakeDefaultLightVector(VoTDistanceSegment& out, double scale) const {
    DefaultEnds(out, scale);
    // Fixed width, independent of scale, which affects only the length.
    out.width = kDefaultWidth;
}

void VoEffectLightCaster::MakeDefaultFadeSegment(VoDSegment& out, double scale) const {
    DefaultEnds(out, scale);
}

// The start lies on the right and the end on the left. With a 200 x 200 document and scale 100, h
// is 30, giving a start of (130, 100) and an end of (70, 100).
void VoEffectLightCaster::DefaultEnds(VoSegmentGeometry& out, double scale) const {
    const double cx = lastDocumentSize.x * 0.5, cy = lastDocumentSize.y * 0.5;
    const double h = scale * 0.6 * 0.5;
    out.start = VoDPoint2d(cx + h, cy);
    out.end = VoDPoint2d(cx - h, cy);
    out.Update();
}
