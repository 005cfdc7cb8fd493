/*
 * Provides an adornment layer whose picture fills the frame instead of being fitted into it.
 * Reading and loading a file differ from the base classes for that reason, while browsing and
 * copying are inherited.
 */
#include "effects/special/VoOverlayLayer.h"

#include <cmath>

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/messages/EffectMessages.h"

VO_REGISTER_CLASS(VoOverlayLayer)

namespace {

void RegisterOverlayLayerPrototype(bool start) {
    if (start) AddOfferedPrototype(EffectPrototypes(), VoSmartPtr<VoEffectLayer>(new VoOverlayLayer()).Get());
}
const ModuleInit::AddToLate kOverlayLayerPrototype(&RegisterOverlayLayerPrototype);

}  // namespace

VoOverlayLayer::VoOverlayLayer() {
    SetKindCode(FourCC("OvrL"));
    SetGroupCode(FourCC("GhLa"));
    SetPanelFileName("KelOverlay.iqu");
    SetActivationAction(activation_msg::kPlanes);
    browserCategory_ = 7;
}

VoOverlayLayer::~VoOverlayLayer() = default;

VoLayer* VoOverlayLayer::Clone() const {
    auto* layer = new VoOverlayLayer();
    layer->CopyAdornmentParts(*this);
    return layer;
}

void VoOverlayLayer::ReadFrom(VoStream& stream) {
    // Goes past the photo layer's own ReadFrom, which would reload the picture too and set the
    // first aspect from it. When the reload fails the placements stay.
    VoEffectLayer::ReadFrom(stream);
    // The next render lays the picture over the whole document again.
    if (ReloadPicture()) Placements.Get().clear();
}

void VoOverlayLayer::LoadPicture(const CP_FileSpec& spec) {
    if (!TakePictureOf(spec)) return;
    if (Placements.Get().empty()) {
        VoDPoint2d size;
        GetResolution(size);
        EnsureFirstPlacement(size.x, size.y, nullptr);
    }
    // Stretched over the placement as it is, in whole pixels.
    VoSimpleTransform& first = Placements.Get().front().transform;
    // Cut towards zero, so 640.7 x 480.9 becomes 640 x 480 with aspect 1.33. A height below one
    // pixel becomes 0 and leaves the aspect alone.
    const double w = std::trunc(first.Scale.x), h = std::trunc(first.Scale.y);
    first.Scale = VoDPoint2d(w, h);
    if (h != 0) first.Aspect = w / h;
    first.Update();
}
