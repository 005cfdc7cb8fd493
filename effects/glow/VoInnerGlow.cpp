/*
 * Sets up the inner glow layer, offers a prototype of it to the effect catalog and carries values
 * between the panel and the layer's members. ReceiveAction stores what the panel sends and asks
 * for a new render, and MakeActionData reads the same members back under the same ids. Ids that
 * neither handles itself go on to VoAtmosphereEffect, which was given the row table at
 * construction.
 */
#include "effects/glow/VoInnerGlow.h"

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RequestRender.h"

namespace {

using namespace atmosphere_rows;

constexpr VoPanelLink kInnerGlowRows[] = {
    Float(inner_glow::kInnerGlow),
    Float(inner_glow::kSoftness),
    atmosphere_rows::Ellipses(ellipse_msg::kFocus, kLinkEllipseFocus),
    atmosphere_rows::Ellipses(ellipse_msg::kChange, kLinkEllipseChange),
    LinkOnly(ellipse_msg::kInert),
    Stroke(stroke_msg::kPaint, kLinkPaintStroke),
    Stroke(stroke_msg::kPaintProtect, kLinkProtectStroke),
};

void RegisterInnerGlowPrototype(bool start) {
    if (start) AddOfferedPrototype(EffectPrototypes(), VoSmartPtr<VoEffectLayer>(new VoInnerGlow()).Get());
}

const ModuleInit::AddToLate kInnerGlowPrototype(&RegisterInnerGlowPrototype);

}  // namespace

VO_REGISTER_CLASS(VoInnerGlow);

VoInnerGlow::VoInnerGlow() : VoAtmosphereEffect(kInnerGlowRows) {
    SetKindCode(FourCC("HInn"));
    SetGroupCode(FourCC("GInn"));
    SetPanelFileName("InnerGlow.iqu");
    SetActivationAction(activation_msg::kEllipses);
    Ellipses.SetAlwaysWrite(true);
}

VoLayer* VoInnerGlow::Clone() const {
    auto* copy = new VoInnerGlow();
    copy->AssignFrame(*this);
    // The ellipse and the two masks are handed over one by one. The work images and stop distances
    // are left out because a render fills them again before reading them.
    copy->ellipse_ = ellipse_;
    copy->strokeMask_ = strokeMask_;
    copy->protectMask_ = protectMask_;
    return copy;
}

int32_t VoInnerGlow::CountRenderSteps(VoRenderRequest& request) {
    const int32_t base = VoLayer::CountRenderSteps(request);
    // The width is read from request.image, so the image has to be there first. The count grows
    // with the width because the ring walk reports progress per band of columns.
    request.EnsureImage();
    return base + WholeBands(request.image->GetWidth()) + 11;
}

bool VoInnerGlow::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    bool handled = true;
    if (id == kMaskSoftnessID) {
        TakeLink(inner_glow_msg::kMaskSoftness, data,
                 [&](VoFloatActionData& f) { MaskSoftness.Set(f.GetValue()); });
    } else if (id == kAngleID) {
        const bool taken = TakeLink(inner_glow_msg::kAngle, data, [&](VoFloatActionData& f) {
            GlowAngle.Set(f.GetValue());
            SetDirty(true, true);
        });
        // An angle that was not taken goes straight to VoShading, past VoAtmosphereEffect and the
        // render request below.
        if (!taken) return VoShading::ReceiveAction(type, id, data);
    } else if (id == kOpacityID) {
        TakeLink(inner_glow_msg::kOpacity, data, [&](VoFloatActionData& f) {
            // Opacity has no member of its own: it is the alpha of GlowColor, so this changes
            // alpha alone and the colour case below keeps it.
            PxRgba64 c = GlowColor.Get();
            c.a = AlphaFromPercentCent(f.GetValue());
            GlowColor.Set(c);
        });
    } else if (id == kColourID) {
        TakeLink(inner_glow_msg::kColour, data, [&](VoColorActionData& c) {
            PxRgba64 colour = c.GetColor();
            colour.a = GlowColor.Get().a;
            GlowColor.Set(colour);
        });
    } else if (id >= kFirstComposeID && id <= kLastComposeID) {
        // The id itself is the stored value, not an index: action 1004 stores 1004, and
        // RenderImage tests it against the same range.
        ComposeType.Set(static_cast<VoID>(id));
    } else if (id == kComposeQueryID) {
        handled = false;
    } else {
        return VoAtmosphereEffect::ReceiveAction(type, id, data);
    }
    if (!handled) return VoShading::ReceiveAction(type, id, data);
    // Missing data counts as a finished change; only data whose update flag is off stores its
    // value without a render.
    if (!data || data->GetUpdate()) RequestRender(*this);
    return true;
}

VoSmartPtr<VoActionData> VoInnerGlow::MakeActionData(void* requester, VoID type, int32_t id) {
    switch (id) {
        case kMaskSoftnessID:
            return VoSmartPtr<VoActionData>(new VoFloatActionData(MaskSoftness.Get()));
        case kAngleID:
            return VoSmartPtr<VoActionData>(new VoFloatActionData(GlowAngle.Get()));
        case kOpacityID:
            return VoSmartPtr<VoActionData>(new VoFloatActionData(PercentFromAlpha(GlowColor.Get().a)));
        case kColourID:
            return VoSmartPtr<VoActionData>(new VoColorActionData(GlowColor.Get()));
        case kComposeQueryID:
            // Answers with the stored blend code as an action id, the same number that
            // ReceiveAction takes to choose it.
            return VoSmartPtr<VoActionData>(
                new VoActionIDActionData(kPanelActionType, static_cast<int32_t>(ComposeType.Get())));
        default:
            return VoAtmosphereEffect::MakeActionData(requester, type, id);
    }
}
