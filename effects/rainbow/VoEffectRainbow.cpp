/*
 * Offers the rainbow effect to the catalog and handles its copying, loading, rescaling and step
 * count, apart from panel links and drawing. Each curve or segment keeps its own record, while
 * CurveSettings and SegmentSettings hold what the panel shows. ReadFrom fills those two from the
 * shapes' records after the streamed members are in. From then on CurveMode decides which panel
 * record and which kind of shape an edit reaches, and ActiveShapeRecord finds that shape.
 */
#include "effects/rainbow/VoEffectRainbow.h"

#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/messages/EffectMessages.h"
#include "effects/rainbow/RainbowTexturePath.h"
#include "effects/shared/LightingDefaults.h"
#include "effects/shared/ResolveResourcePath.h"

VO_REGISTER_CLASS(VoEffectRainbow)

bool VoEffectRainbow::RefreshGuard = false;

namespace {

void RegisterRainbowPrototype(bool start) {
    if (!start) return;
    VoSmartPtr<VoEffectRainbow> prototype(new VoEffectRainbow());
    AddOfferedPrototype(EffectPrototypes(), prototype.Get());
}

const ModuleInit::AddToLate kRainbowPrototype(&RegisterRainbowPrototype);

}  // namespace

VoEffectRainbow::VoEffectRainbow() : VoShading(this, this, this) {
    SetActivationAction(activation_msg::kEllipses);
    SetPanelFileName("Rainbow.iqu");
    SetKindCode(kKindCode);
    SetGroupCode(kGroupCode);
    SetOwnLightingDefaults(*this);
    Material.Get().SetGloss(0.0f, true);
}

// The effect base removes only the recorded links; the direct and lighting links go here, so none is
// left pointing at a destroyed effect.
VoEffectRainbow::~VoEffectRainbow() {
    // Must run while Material still exists, because DisconnectControls also unlinks the material
    // panel.
    VoEffectRainbow::DisconnectControls();
}

// Base parts and members are copied one by one, so a new member must be added here or the clone
// keeps its default. The work images and band memory are left out, and the clone starts with its
// own.
VoLayer* VoEffectRainbow::Clone() const {
    auto* copy = new VoEffectRainbow();
    copy->VoEffectLayer::Assign(*this);
    copy->VoShading::Assign(*this);
    copy->VoPreset::Assign(*this);
    copy->Curves.Assign(Curves);
    copy->Material.AssignValue(Material);
    copy->CurveSettings = CurveSettings;
    copy->LastRenderSize = LastRenderSize;
    copy->LastRenderResolution = LastRenderResolution;
    copy->CurveMode = CurveMode;
    copy->Segments.Assign(Segments);
    copy->SegmentSettings = SegmentSettings;
    copy->MaskArea.Set(MaskArea.Get());
    return copy;
}

void LoadRainbowTexture(VoRainbowData& record) {
    const VoString& stored = record.RainbowTexturePath.Get();
    if (stored.empty()) return;
    record.TextureImage = LoadResourceImage(stored);
}

void VoEffectRainbow::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);

    VoBezierCurveList& curves = Curves.Get();
    if (curves.empty()) {
        CurveMode = false;
    } else {
        // The stored index is clamped to the list: with three curves, 5 becomes 2 and -1 becomes
        // 0.
        int32_t selected = curves.GetSelectedIndex();
        if (selected < 0) selected = 0;
        if (selected >= static_cast<int32_t>(curves.size()))
            selected = static_cast<int32_t>(curves.size()) - 1;
        curves.SelectCurve(selected);
    }
    for (VoBezierCurve& curve : curves)
        if (VoRainbowData* record = VoRainbowData::Of(curve.GetAuxData().Get())) LoadRainbowTexture(*record);
    // Copied after the curves' textures load, so the panel's record takes the picture along with
    // the path.
    if (VoBezierCurve* curve = curves.GetSelectedCurve())
        if (VoRainbowData* record = VoRainbowData::Of(curve->GetAuxData().Get())) CurveSettings = *record;

    // The segment record is taken before the segments' pictures load, so it holds the path alone.
    VoSegmentPlacements& segments = Segments.Get();
    // The last segment supplies the panel's record, whichever one is selected.
    if (!segments.empty())
        if (VoRainbowData* record = VoRainbowData::Of(segments.back().GetAuxData()))
            SegmentSettings = *record;
    for (VoSegmentPlace& segment : segments)
        if (VoRainbowData* record = VoRainbowData::Of(segment.GetAuxData())) LoadRainbowTexture(*record);

    VoRainbowData& active = ActiveRecord();
    if (active.TextureImage)
        SendText(rainbow::kTextureName, GetFileNameFromPath(active.RainbowTexturePath.Get(), true));
}

void VoEffectRainbow::ApplyResolutionChange(const VoDPoint2d& newSize) {
    VoDPoint2d oldSize;
    GetResolution(oldSize);
    // Both lists are scaled by the same two sizes, so curves and segments stay in step.
    Curves.Get().ScaleToFit(newSize, oldSize, 'E');
    Segments.Get().RescaleAll(newSize, oldSize, 'E');
}

int32_t VoEffectRainbow::CountRenderSteps(VoRenderRequest& request) {
    VoLayer::CountRenderSteps(request);
    request.EnsureImage();
    // Two curves and one segment give 1 + 6 + 3 = 10 steps; the base's own count is dropped.
    return 1 + 3 * static_cast<int32_t>(Curves.Get().size()) +
           3 * static_cast<int32_t>(Segments.Get().size());
}

VoRainbowData* VoEffectRainbow::ActiveShapeRecord() {
    if (CurveMode) {
        VoBezierCurveList& curves = Curves.Get();
        if (curves.empty()) return nullptr;
        VoBezierCurve* curve = curves.GetSelectedCurve();
        return curve ? VoRainbowData::Of(curve->GetAuxData().Get()) : nullptr;
    }
    VoSegmentPlacements& segments = Segments.Get();
    // Checked before indexing, since an empty list has no segment 0 to fall back on.
    if (segments.empty()) return nullptr;
    // GetSelectedIndex may itself select segment 0, so this lookup can change the selection;
    // LinkApplied relies on that, and LinkSelectedRecord searches by hand to avoid it.
    return VoRainbowData::Of(segments[segments.GetSelectedIndex()].GetAuxData());
}

void VoEffectRainbow::SendText(VoMessage text, const VoString& value) {
    // The smart pointer keeps the payload alive until the send returns.
    VoSmartPtr<VoStringActionData> payload(new VoStringActionData(value));
    VoActionHandler::Get().SendActionFrom(LinkOwner(), text, payload.Get());
}
