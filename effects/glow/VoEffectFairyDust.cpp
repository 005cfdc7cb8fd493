/*
 * Keeps the effect's state consistent through its life: prototype, construction, cloning, loading,
 * resizing and release of its images. The settings live in two places, one record on each curve
 * and the working record the panel edits, and loading ends by bringing the second in line with the
 * selected curve. SelectedRecord is the one way to that curve's record and may give null, which
 * its callers must allow for. The render buffers are only a cache and can be dropped at any time
 * between renders.
 */
#include "effects/glow/VoEffectFairyDust.h"

#include "core/init/ModuleInit.h"
#include "core/numeric/VoTruncate.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/LightingDefaults.h"

VO_REGISTER_CLASS(VoEffectFairyDust)

bool VoEffectFairyDust::RefreshGuard = false;

namespace {

void RegisterFairyDustPrototype(bool start) {
    // Only the start call does anything; the other call returns at once.
    if (!start) return;
    VoSmartPtr<VoEffectFairyDust> prototype(new VoEffectFairyDust());
    AddOfferedPrototype(EffectPrototypes(), prototype.Get());
}

const ModuleInit::AddToLate kFairyDustPrototype(&RegisterFairyDustPrototype);

}  // namespace

VoEffectFairyDust::VoEffectFairyDust() : VoShading(this, this, this) {
    SetActivationAction(activation_msg::kPlacements);
    SetPanelFileName("PixieDust.iqu");
    SetKindCode(FourCC("Epix"));
    SetGroupCode(FourCC("Gpix"));
    SetOwnLightingDefaults(*this);
}

// The effect base removes only the recorded links; the direct and lighting links go here, so none is
// left pointing at a destroyed effect.
VoEffectFairyDust::~VoEffectFairyDust() {
    VoEffectFairyDust::DisconnectControls();
}

// The caller gets a new object to own. The render buffers are left out on purpose, so the copy
// starts with empty ones and its first render paints every curve.
VoLayer* VoEffectFairyDust::Clone() const {
    auto* copy = new VoEffectFairyDust();
    copy->VoEffectLayer::Assign(*this);
    copy->VoShading::Assign(*this);
    copy->VoPreset::Assign(*this);
    copy->Curves.Assign(Curves);
    copy->Working = Working;
    copy->shapes_.Assign(shapes_);
    copy->MaskArea.Set(MaskArea.Get());
    copy->ShapeMenu.Set(ShapeMenu.Get());
    return copy;
}

void VoEffectFairyDust::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    VoBezierCurveList& curves = Curves.Get();
    if (curves.empty()) return;
    const int32_t last = static_cast<int32_t>(curves.size()) - 1;
    // A stored index may be out of range: with three curves, -1 becomes 0 and 7 becomes 2. The
    // return above keeps the upper bound from falling below 0, which std::clamp does not allow.
    curves.SelectCurve(std::clamp(curves.GetSelectedIndex(), 0, last));
    if (VoDustData* record = SelectedRecord()) Working = *record;
}

VoDustData* VoEffectFairyDust::SelectedRecord() {
    VoBezierCurve* curve = Curves.Get().GetSelectedCurve();
    return curve ? VoDustData::Of(curve->GetAuxData().Get()) : nullptr;
}

int32_t VoEffectFairyDust::CountRenderSteps(VoRenderRequest& request) {
    request.EnsureImage();
    int32_t steps = 3;
    for (const VoBezierCurve& curve : Curves.Get()) {
        const VoDustData* record = VoDustData::Of(curve.GetAuxData().Get());
        if (!record) continue;
        // Truncated after each sum, not once at the end: from 3, items of 120.7 give 123, and 8.5
        // more give 131. A curve without a record adds nothing.
        steps = TruncToInt32(static_cast<float>(steps) + record->MaxItems1.Get());
        steps = TruncToInt32(static_cast<float>(steps) + record->MaxItems2.Get());
    }
    return steps;
}

void VoEffectFairyDust::ClearImages() {
    // A fresh set also resets layerMade, so the next render cannot take the layer image for its
    // own last result.
    buffers_ = RenderBuffers();
    VoEffectLayer::ClearImages();
}

void VoEffectFairyDust::ApplyResolutionChange(const VoDPoint2d& newSize) {
    // The curves are scaled from the size the effect reports now to the new one, so this must run
    // before the reported size changes.
    VoDPoint2d old;
    GetResolution(old);
    Curves.Get().ScaleToFit(newSize, old, 'E');
}
