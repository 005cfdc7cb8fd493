/*
 * Keeps one image for display and registers with the shared action handler to have it replaced.
 * The constructor registers VoBrushPreviewAction on the preview's own pair, OnMouseUp sends that
 * pair with the dialog request, and an answer comes back through Take into SendBrushImage. Follow
 * separately registers an action that is given the address of image_, for the pair read from the
 * stream and for the one set by SetPreviewPair. Each registration is removed by the exact pair it
 * was made with, so the stored pairs must change together with the registrations.
 */
#include "ui/controls/brush/VoBrushPreview.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionTypeIdData.h"
#include "core/actions/VoDialogActionData.h"
#include "core/actions/VoNewActionID.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "image/core/VoImage.h"
#include "ui/actions/VoImageActionData.h"
#include "ui/actions/VoImageMemberAction.h"

VO_REGISTER_CLASS(VoBrushPreview)
VO_REGISTER_CLASS(VoBrushPreviewAction)
VO_REGISTER_CLASS(VoSetPrevAction)
VO_REGISTER_CLASS(VoSetSendBrushAction)

VoBrushPreview::VoBrushPreview() : previewId_(NewActionID()) {
    VoSmartPtr<VoBrushPreviewAction> action(new VoBrushPreviewAction());
    // The target is set before registration because SetTarget also fills the preview pointer that
    // Take depends on.
    action->SetTarget(this);
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(action), this, OwnPair());
}

VoBrushPreview::~VoBrushPreview() {
    VoActionHandler& handler = VoActionHandler::Get();
    // A pair counts as unset when both halves are 0, so a type of 0 with id 5 is still removed.
    if (previewType_ != 0 || previewPairId_ != 0)
        handler.RemoveRecipient(this, VoFilePair(previewType_, previewPairId_));
    handler.RemoveRecipient(this, OwnPair());
    // Uses the pair stored at reading rather than GetActionType and GetActionID, so the removal
    // matches the registration whatever those return by now.
    if (followsViewPair_) handler.RemoveRecipient(this, VoFilePair(followedType_, followedId_));
}

void VoBrushPreview::WriteTo(VoStream& stream) {
    VoCtrl::WriteTo(stream);
    // Below 1.0 the four values follow the base part in a fixed order. ReadFrom takes them back by
    // position, so both methods must keep the same order.
    if (stream.GetVersion() < 1.0f) {
        stream.WriteID(sendType_.Get(), "OImgType");
        stream.WriteID(static_cast<VoID>(sendId_.Get()), "OImgID");
        stream.WriteBool(noLimit_.Get(), "NoLimit");
        stream.WriteBool(noOpacity_.Get(), "NoOpacity");
    }
}

void VoBrushPreview::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        sendType_ = stream.ReadID();
        sendId_ = static_cast<int32_t>(stream.ReadID());
        noLimit_ = stream.ReadBool();
        noOpacity_ = stream.ReadBool();
    }
    // A second read drops the registration of the first, so the preview does not go on following
    // the old pair.
    if (followsViewPair_) {
        VoActionHandler::Get().RemoveRecipient(this, VoFilePair(followedType_, followedId_));
        followsViewPair_ = false;
    }
    const VoID type = GetActionType();
    const int32_t id = GetActionID();
    if (type == 0 && id == 0) return;
    Follow(type, id);
    followedType_ = type;
    followedId_ = id;
    followsViewPair_ = true;
    // On reading a null image offered by the pair clears the preview too.
    VoSmartPtr<VoActionData> current = VoActionHandler::Get().RequestData(VoFilePair(type, id));
    if (auto* image = dynamic_cast<VoImageActionData*>(current.Get())) image_ = image->GetValue();
}

// The constructor gives the copy its own id and own-pair action. The image is shared by reference,
// not duplicated pixel by pixel.
VoView* VoBrushPreview::Clone() {
    auto* copy = new VoBrushPreview();
    copy->CopyFrom(*this);
    copy->dirty_ = dirty_;
    copy->image_ = image_;
    copy->sendType_ = sendType_.Get();
    copy->sendId_ = sendId_.Get();
    copy->noLimit_ = noLimit_.Get();
    copy->noOpacity_ = noOpacity_.Get();
    copy->previewType_ = previewType_;
    copy->previewPairId_ = previewPairId_;
    return copy;
}

VoRect VoBrushPreview::PlaceImage(int32_t imageWidth, int32_t imageHeight, const VoRect& frame) {
    // Edges are inclusive, hence the + 1 here and the - 1 below: a frame from 0 to 99 is 100 wide.
    const int32_t frameWidth = frame.right - frame.left + 1;
    const int32_t frameHeight = frame.bottom - frame.top + 1;
    // Preset to the frame for the fitting call below. A 1 by 200 tip is passed there as 0, 0, 0,
    // 199, whose right minus left is 0.
    VoRect dest = frame;
    if (imageWidth > frameWidth || imageHeight > frameHeight) {
        // A source without width or height leaves the frame: a one-pixel-wide tip fills it.
        FitRectCentered(VoRect(0, 0, imageWidth - 1, imageHeight - 1), frame, dest);
        return dest;
    }
    // A 50 by 30 image in a 100 by 100 frame at 0, 0 lands at left 25, top 35, right 74, bottom
    // 64. An odd remainder goes to the right or bottom: width 51 leaves 24 before and 25 after.
    dest.left = (frameWidth - imageWidth) / 2;
    dest.top = (frameHeight - imageHeight) / 2;
    dest.right = dest.left + imageWidth - 1;
    dest.bottom = dest.top + imageHeight - 1;
    return dest;
}

void VoBrushPreview::DrawContent(const VoRect& rect) {
    VoCtrl::DrawContent(rect);
    VoImage* target = GetOffscreen();
    if (!image_ || !target) return;
    const VoRect source = image_->GetBounds();
    const VoRect dest = PlaceImage(image_->GetWidth(), image_->GetHeight(), GetLocalBounds());
    // Composited straight from the tip: nothing else touches it while the preview draws, so the
    // pixels are those of a private copy.
    target->Clear();
    target->CompositeStretchedRectFrom(image_.Get(), source, dest, 1.0f, 1, nullptr);
    // Inverting comes last, so it covers the cleared ground around the tip as well as the tip.
    target->Invert();
}

void VoBrushPreview::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    VoSmartPtr<VoActionData> ask(new VoDialogActionTypeAndIDData(VoString(), kPreviewType, previewId_));
    // The cast to void* gives the address of the complete object, whichever base class the pointer
    // came through. Take compares senders by that same address.
    VoActionHandler::Get().SendActionFrom(dynamic_cast<void*>(this), brush_msg::kOpenBrushDialog, ask.Get());
}

// Null is accepted and empties the preview; DrawContent then stops after the base drawing.
void VoBrushPreview::SetBrushImage(VoImage* image) {
    image_ = image;
    Redraw();
}

void VoBrushPreview::SendBrushImage(VoImage* image) {
    if (!image) return;
    // Storing the image first gives the preview its own reference before any recipient runs.
    SetBrushImage(image);
    VoSmartPtr<VoActionData> sent(new VoImageActionData(image, true));
    VoActionHandler::Get().SendActionFrom(dynamic_cast<void*>(this),
                                          VoFilePair(sendType_.Get(), sendId_.Get()), sent.Get());
}

// Keeps the image shown so far when the pair offers no data, another payload type or a null image,
// unlike the read in ReadFrom.
void VoBrushPreview::TakeCurrentImage(VoID type, int32_t id) {
    VoSmartPtr<VoActionData> current = VoActionHandler::Get().RequestData(VoFilePair(type, id));
    auto* image = dynamic_cast<VoImageActionData*>(current.Get());
    if (image && image->GetValue()) image_ = image->GetValue();
}

// Registers nothing on the send pair: its image is fetched once here, and later ones sent there do
// not arrive through this call.
void VoBrushPreview::SetSendBrushPair(VoID type, int32_t id) {
    sendType_ = type;
    sendId_ = id;
    TakeCurrentImage(type, id);
    RefreshActions();
}

// Records nothing itself. The caller must store the pair, as ReadFrom and SetPreviewPair do, or
// the registration could not be removed before image_ is gone.
void VoBrushPreview::Follow(VoID type, int32_t id) {
    VoSmartPtr<VoAction> action(new VoImageMemberAction(&image_, this, this, true));
    VoActionHandler::Get().AddRecipient(action, this, VoFilePair(type, id));
}

void VoBrushPreview::SetPreviewPair(VoID type, int32_t id) {
    // The old registration goes before the members are overwritten, since they are the record of
    // which pair it was made on.
    if (previewType_ != 0 || previewPairId_ != 0)
        VoActionHandler::Get().RemoveRecipient(this, VoFilePair(previewType_, previewPairId_));
    previewType_ = type;
    previewPairId_ = id;
    Follow(type, id);
    TakeCurrentImage(type, id);
    RefreshActions();
}

void VoBrushPreviewAction::SetTarget(VoActionTarget* target) {
    VoActionStreamable::SetTarget(target);
    // Becomes null for a target of another class, and Take then ignores what arrives.
    preview_ = dynamic_cast<VoBrushPreview*>(target);
}

void VoBrushPreviewAction::Take(void* sender, VoImageActionData& image) {
    // Images the preview sent itself are dropped, so a send pair equal to its own pair does not
    // loop back into SendBrushImage.
    if (!preview_ || sender == dynamic_cast<void*>(preview_) || Pair().id != preview_->GetPreviewID()) return;
    preview_->SendBrushImage(image.GetValue().Get());
}

// The target is cast at each delivery; a payload for anything but a preview has no effect.
void VoSetPrevAction::Take(void*, VoActionTypeIdData& pair) {
    auto* preview = dynamic_cast<VoBrushPreview*>(GetTarget());
    if (preview) preview->SetPreviewPair(pair.GetActionType(), pair.GetActionID());
}

void VoSetSendBrushAction::Take(void*, VoActionTypeIdData& pair) {
    auto* preview = dynamic_cast<VoBrushPreview*>(GetTarget());
    if (preview) preview->SetSendBrushPair(pair.GetActionType(), pair.GetActionID());
}
