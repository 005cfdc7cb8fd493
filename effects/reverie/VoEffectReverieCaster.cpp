/*
 * Sets up, reads, copies and rescales the layer, and offers a prototype of it at late module
 * start. The settings live both in the ellipses' own records and in panelSettings; reading a layer
 * refills panelSettings from the first ellipse.
 */
#include "effects/reverie/VoEffectReverieCaster.h"

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/messages/EffectMessages.h"

VO_REGISTER_CLASS(VoEffectReverieCaster)

namespace {

void RegisterReverieCasterPrototype(bool start) {
    if (start) VoEffectReverieCaster::RegisterPrototype();
}
const ModuleInit::AddToLate kReverieCasterPrototype(&RegisterReverieCasterPrototype);

}  // namespace

VoEffectReverieCaster::VoEffectReverieCaster() {
    SetKindCode(kKindCode);
    SetGroupCode(kGroupCode);
    SetPanelFileName("ReverieCaster.iqu");
    SetActivationAction(reverie_msg::kEllipseReady);
    Ellipses.SetAlwaysWrite(true);
}

VoEffectReverieCaster::~VoEffectReverieCaster() {
    // No pass action may outlive the effect, also when the panel never disconnected.
    PanelLinks().Disconnect(*this);
}

void VoEffectReverieCaster::RegisterPrototype() {
    VoSmartPtr<VoEffectLayer> prototype(new VoEffectReverieCaster());
    AddOfferedPrototype(EffectPrototypes(), prototype.Get());
}

void VoEffectReverieCaster::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    VoEllipseList& list = Ellipses.Get();
    // Without ellipses there is no record to take over, so the panel settings stay as they were.
    if (list.empty()) return;
    if (auto* first = dynamic_cast<VoReverieCastData*>(list.front().GetAuxData())) panelSettings = *first;
}

VoLayer* VoEffectReverieCaster::Clone() const {
    auto* copy = new VoEffectReverieCaster();
    copy->VoEffectLayer::Assign(*this);
    copy->Ellipses.Assign(Ellipses);
    copy->DefaultEllipseAdded.Set(DefaultEllipseAdded.Get());
    // The mask pointer is shared with the copy; the render memories are left out, so the copy
    // starts with its own.
    copy->castMask = castMask;
    copy->panelSettings = panelSettings;
    return copy;
}

void VoEffectReverieCaster::ApplyResolutionChange(const VoDPoint2d& newSize) {
    VoDPoint2d oldSize;
    // The old size must be read here, since Rescale works from both sizes.
    GetResolution(oldSize);
    Ellipses.Get().Rescale(newSize, oldSize, kScaleStretch);
}
