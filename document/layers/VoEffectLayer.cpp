/*
 * Gives effects their shared behaviour: following the document's size, marking and rendering,
 * giving up large output, and talking to a parameter panel. A size change runs through
 * FollowDocumentSize, which lets the effect rescale its shapes before the new size is stored.
 * Panel actions arrive through links that AddControlLink registers and records; RefreshControls
 * and DisconnectControls work from that record, so a link registered by another way is missed by
 * both. Derived effects fill in the handlers that do nothing here.
 */
#include "document/layers/VoEffectLayer.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "core/catalog/VoCat.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoPushPinIdleItem.h"
#include "document/layers/VoSkinActionData.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"
#include "image/core/VoTypedImage.h"

VO_REGISTER_CLASS(VoEffectLayer)

namespace {
constexpr VoID kPanelPathPreference = FourCC("EPAT");

VoParser::ObjectCheck& PanelCheck() {
    // A static inside the function is built on first use, so a check can be installed during
    // static initialisation too.
    static VoParser::ObjectCheck check;
    return check;
}
}  // namespace

void VoEffectLayer::SetPanelCheck(VoParser::ObjectCheck check) {
    PanelCheck() = std::move(check);
}

VoEffectLayer::VoEffectLayer() = default;

VoEffectLayer::~VoEffectLayer() {
    // Derived parts are gone by now, so virtual calls end in this class: an override of LinkOwner
    // that answers another owner would not be used, and links registered under it would stay.
    VoEffectLayer::DisconnectControls();
}

// ---- streaming and copying

namespace {
// A count rather than a flag, so nested scopes work: the inner one's end brings 2 down to 1 and
// reading is still under way.
thread_local int gDocumentsBeingRead = 0;
}  // namespace

VoEffectLayer::DocumentReadScope::DocumentReadScope() {
    ++gDocumentsBeingRead;
}

VoEffectLayer::DocumentReadScope::~DocumentReadScope() {
    --gDocumentsBeingRead;
}

void VoEffectLayer::FollowDocumentSizeBelow(VoLayer& layer, const VoDPoint2d& documentSize) {
    // Starts with the sublayers; the layer passed in is not adjusted itself, even when it is an
    // effect.
    for (const VoLayerPtr& sub : layer.SubLayers()) {
        if (!sub) continue;
        if (auto* effect = dynamic_cast<VoEffectLayer*>(sub.Get())) effect->FollowDocumentSize(documentSize);
        FollowDocumentSizeBelow(*sub, documentSize);
    }
}

void VoEffectLayer::ReadFrom(VoStream& stream) {
    VoLayer::ReadFrom(stream);
    // The base has read its part by now, so leaving here keeps the size the effect was stored with
    // until the document makes it follow.
    if (gDocumentsBeingRead > 0) return;
    if (VoDocument* document = GetActiveDocument()) {
        const VoPoint size = document->GetPixelSize();
        FollowDocumentSize(VoDPoint2d(size.x, size.y));
    }
}

void VoEffectLayer::FollowDocumentSize(const VoDPoint2d& documentSize) {
    if (!IsRescaleOn()) return;
    VoDPoint2d stored;
    // ApplyResolutionChange needs the old size from GetResolution, so the new one is stored
    // afterwards. With 640 by 480 stored and a document of 1280 by 960, it can work out a factor
    // of 2; in the other order it would see 1. With rescaling off, neither the shapes nor the
    // stored size change.
    if (GetResolution(stored) != documentSize) ApplyResolutionChange(documentSize);
    SetResolution(documentSize);
}

VoLayer* VoEffectLayer::Clone() const {
    auto* layer = new VoEffectLayer();
    layer->Assign(*this);
    return layer;
}

VoEffectLayer& VoEffectLayer::Assign(const VoEffectLayer& other) {
    CopyFrom(other);
    // These are the recorded pairs alone. No pass action is registered for the copy here, so the
    // panel's actions still go to the other effect.
    controlLinks_ = other.controlLinks_;
    panelView_ = other.panelView_;
    resolution_ = other.resolution_;
    rescale_.Set(other.rescale_.Get());
    scalingMode_ = other.scalingMode_;
    kindCode_ = other.kindCode_;
    groupCode_ = other.groupCode_;
    displayName_ = other.displayName_;
    groupName_ = other.groupName_;
    panelFileName_ = other.panelFileName_;
    panelSkinID_ = other.panelSkinID_;
    activationAction_ = other.activationAction_;
    return *this;
}

// ---- layer

void VoEffectLayer::SetDirty(bool dirty, bool wholeBounds) {
    VoLayer::SetDirty(dirty, wholeBounds);
    if (!dirty) {
        // A right edge below the left one makes the rectangle empty.
        SetDirtyRect(VoRect(0, 0, -1, -1), false);
    } else if (wholeBounds) {
        VoRect bounds;
        AddDirtyRect(GetBounds(bounds));
    }
}

void VoEffectLayer::LinkChanged(bool final) {
    // Marked before the messages go out, so whoever renders on them finds the effect dirty. An
    // edit still in progress stops after the marking.
    SetDirty(true, true);
    if (!final) return;
    VoActionHandler::Get().SendActionFrom(LinkOwner(), docview_msg::kRenderAgain, nullptr);
    VoActionHandler::Get().SendFrom(LinkOwner(), edit_msg::kRecordStep);
}

void VoEffectLayer::RenderImage(VoRenderRequest& request) {
    // Leaving before the mark is cleared keeps a hidden effect dirty, so its changes are not lost
    // when it is shown again.
    if (!IsVisible()) return;
    VoLayer::RenderImage(request);
    SetDirty(false, true);
}

void VoEffectLayer::ClearImages() {
    // The loop goes over the members' addresses, so setting a slot to null empties the member and
    // not a copy.
    for (VoImagePtr* slot : {&renderedImage_, &sourceImage_}) {
        if (!*slot) continue;
        (*slot)->Clear();
        *slot = nullptr;
    }
    previewImage_ = nullptr;
    outputReleased_ = false;
}

void VoEffectLayer::ReleaseOutput() {
    // An effect that holds a source image keeps its output.
    if (!renderedImage_ || sourceImage_) return;
    const VoImage& output = *renderedImage_;
    const VoRect whole(0, 0, output.GetWidth() - 1, output.GetHeight() - 1);
    VoRect fit = VoRect::kEmpty;
    FitRectCentered(whole, VoRect(0, 0, kPreviewSide - 1, kPreviewSide - 1), fit);
    previewImage_ = nullptr;
    // The preview must not be larger than the output. If the fitted size is, or is empty, the full
    // output stays and there is no preview.
    if (!fit.IsEmpty() && fit.Width() <= output.GetWidth() && fit.Height() <= output.GetHeight()) {
        // Drawn as the layers palette draws its rows' pictures.
        previewImage_ = VoImagePtr(new VoTypedImageRgbaBytes(fit.Width(), fit.Height()));
        previewImage_->Clear();
        previewImage_->StretchRectFrom(&output, whole, VoRect(0, 0, fit.Width() - 1, fit.Height() - 1), 1,
                                       nullptr);
        // Dropped last, because output refers to this very image while the preview is drawn.
        renderedImage_ = nullptr;
        outputReleased_ = true;
    }
}

PxRgbaBytes& VoEffectLayer::GetPixelColor(PxRgbaBytes& out, const VoPoint& documentPoint) const {
    out = PxRgbaBytes();
    const VoPoint& offset = GetOffset();
    // The image starts at the layer's offset: with offset (100, 50), document point (120, 60) is
    // pixel (20, 10). Outside the image, or once the output is released, the default colour is the
    // answer.
    const int32_t x = documentPoint.x - offset.x, y = documentPoint.y - offset.y;
    if (renderedImage_ && renderedImage_->Contains(x, y)) renderedImage_->GetPixelRgbaBytes(&out, x, y);
    return out;
}

// ---- pass actions

bool VoEffectLayer::ReceivePassedAction(VoID type, int32_t id, VoActionData* data) {
    return ReceiveAction(type, id, data);
}

void VoEffectLayer::GetPassedActionData(VoSmartPtr<VoActionData>& out, void* requester, VoID type,
                                        int32_t id) {
    out = MakeActionData(requester, type, id);
}

bool VoEffectLayer::ReceiveAction(VoID, int32_t, VoActionData*) {
    return false;
}

VoSmartPtr<VoActionData> VoEffectLayer::MakeActionData(void*, VoID, int32_t) {
    return nullptr;
}

// ---- the panel

void VoEffectLayer::LoadPanelSkin(VoSmartPtr<VoStreamable>& out) {
    VoGlobals* settings = VoGlobals::Get();
    // A panel still held is handed out without looking at the preference or the file.
    if (!panelView_) {
        auto* folder = FindPathPreference(settings, kPanelPathPreference);
        if (!folder) {
            out = nullptr;
            return;
        }
        const VoString path = folder->path + PanelFileNameRef();
        // A null check takes any root.
        panelView_ = VoSmartPtr<VoStreamable>(LoadInterfaceRoot(path.c_str(), PanelCheck()));
    }
    VoID skin = 0;
    // Sent before the panel is handed out, and also when the file gave none.
    if (GetPanelSkinID(skin) != 0) {
        VoSmartPtr<VoActionData> announcement(new VoSkinActionData(VoSkinTileIds{skin}));
        VoActionHandler::Get().SendAction(effects_msg::kPanelSkin, announcement.Get());
    }
    out = panelView_;
    // The effect keeps no panel after the handover, so the next call reads the file again.
    panelView_ = nullptr;
}

void VoEffectLayer::BuildControls(VoStreamable*, VoEffectLayer*) {}

void VoEffectLayer::AddControlLink(VoID type, int32_t id) {
    VoSmartPtr<VoAction> link(new VoPassAction(this, type, id));
    // DisconnectControls has to name the same owner and pair to find this registration again. The
    // pass action is built on this effect, so it must be removed before the effect goes.
    VoActionHandler::Get().AddRecipient(link, LinkOwner(), VoFilePair(type, id));
    controlLinks_.emplace_back(type, id);
}

// The list goes with the registrations: a panel opened again records its links afresh, where a kept list
// grew by the whole panel at every opening and each refresh walked every copy.
void VoEffectLayer::DisconnectControls() {
    for (const ControlLink& link : controlLinks_)
        VoActionHandler::Get().RemoveRecipient(LinkOwner(), VoFilePair(link.first, link.second));
    controlLinks_.clear();
}

void VoEffectLayer::RefreshControls() {
    for (const ControlLink& link : controlLinks_)
        VoActionHandler::Get().Refresh(nullptr, VoFilePair(link.first, link.second));
}

void VoEffectLayer::ScheduleRerender() {
    // Type 0 is the default and stands for no activation action.
    if (activationAction_.first == 0) return;
    VoSmartPtr<VoIdleItem> item(
        new VoPushPinIdleItem(0, CurrentTick(), activationAction_.first, activationAction_.second));
    AddIdleItem(item.Get());
}

// An effect without an override keeps its shapes, yet FollowDocumentSize still stores the new
// size.
void VoEffectLayer::ApplyResolutionChange(const VoDPoint2d&) {}

// ---- names

VoString VoEffectLayer::GetDisplayName() {
    // Once found, the name is kept, so a kind code set later does not change it. Without settings
    // the answer is empty.
    if (displayName_.empty())
        if (VoGlobals* settings = VoGlobals::Get()) {
            VoID code = 0;
            displayName_ = settings->GetString(GetKindCode(code));
        }
    return displayName_;
}

VoString VoEffectLayer::GetGroupName() {
    // Reads the member itself, where the display name asks GetKindCode: overriding GetGroupCode
    // has no effect on this name.
    if (groupName_.empty())
        if (VoGlobals* settings = VoGlobals::Get()) groupName_ = settings->GetString(groupCode_);
    return groupName_;
}
