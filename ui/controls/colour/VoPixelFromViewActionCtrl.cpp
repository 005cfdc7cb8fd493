/*
 * Samples single pixels and sends them as colours through one shared helper. The control picks
 * where the pointer is, marks the spot with its tracker and sends on its own pair. The two actions
 * ignore the payload that triggers them: each works out a point and hands it to SendPixel, which
 * reads the target view's offscreen image and sends on the pair stored in the action.
 */
#include "ui/controls/colour/VoPixelFromViewActionCtrl.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "ui/controls/colour/ColourTracker.h"

VO_REGISTER_CLASS(VoPixelFromViewActionCtrl)
VO_REGISTER_CLASS(VoColorFromViewAction)
VO_REGISTER_CLASS(VoColorFromViewLocAction)

namespace {

void SendColour(void* sender, VoID type, int32_t id, const PxRgba64& colour) {
    // The smart pointer holds the payload for the length of the send and releases it on return.
    VoSmartPtr<VoActionData> data(new VoColorActionData(colour));
    VoActionHandler::Get().SendActionFrom(sender, VoFilePair(type, id), data.Get());
}

}  // namespace

void VoPixelFromViewActionCtrl::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    tracker_ = FindSubView(kColourTrackerID);
}

VoView* VoPixelFromViewActionCtrl::Clone() {
    auto* copy = new VoPixelFromViewActionCtrl();
    copy->CopyFrom(*this);
    copy->tracker_ = tracker_;
    return copy;
}

void VoPixelFromViewActionCtrl::PickAt(const CP_Point& p) {
    // A reference of its own: the constructor from a plain pointer would adopt the view's.
    VoSmartPtr<VoImage> image;
    image = GetOffscreen();
    // The first skin tile stands in only while the control has no offscreen image; the same point
    // is read from either.
    if (!image && GetSkinTiles().Size() > 0) image = GetSkinTiles()[0].GetImage();
    // This value is sent as it is when no image is found, so a pick is never silent.
    PxRgba64 colour(0, 0, 0, 0);
    if (image) image->GetPixelRgba64(&colour, p.h, p.v);
    CentreTrackerOn(*this, tracker_, p.h, p.v, false);
    SendColour(this, GetActionType(), GetActionID(), colour);
}

void VoPixelFromViewActionCtrl::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    PickAt(p);
}

void VoPixelFromViewActionCtrl::OnMouseDrag(const CP_Point& p) {
    VoCtrl::OnMouseDrag(p);
    PickAt(p);
}

// ---- sampling actions

void VoColorSampleAction::WriteTo(VoStream& stream) {
    VoActionStreamable::WriteTo(stream);
    stream.WriteID(sendType_, "SendActionType");
    stream.WriteID(static_cast<VoID>(sendId_), "SendActionID");
}

void VoColorSampleAction::ReadFrom(VoStream& stream) {
    VoActionStreamable::ReadFrom(stream);
    // The order must match WriteTo: the base members, the type, then the number, which is streamed
    // as an ID and cast back here.
    sendType_ = stream.ReadID();
    sendId_ = static_cast<int32_t>(stream.ReadID());
}

void VoColorSampleAction::SendPixel(int32_t x, int32_t y) {
    auto* view = dynamic_cast<VoView*>(GetTarget());
    // A target that is missing, or is not a view, ends up as a null image and sends nothing.
    VoImage* image = view ? view->GetOffscreen() : nullptr;
    if (!image) return;
    PxRgba64 colour;
    image->GetPixelRgba64(&colour, x, y);
    SendColour(this, sendType_, sendId_, colour);
}

void VoColorFromViewAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (auto* view = dynamic_cast<VoView*>(GetTarget()))
        SendPixel(view->GetWidth() / 2, view->GetHeight() / 2);
}

void VoColorFromViewLocAction::WriteTo(VoStream& stream) {
    VoColorSampleAction::WriteTo(stream);
    stream.WriteInt32(x_, "LocationX");
    stream.WriteInt32(y_, "LocationY");
}

void VoColorFromViewLocAction::ReadFrom(VoStream& stream) {
    VoColorSampleAction::ReadFrom(stream);
    // WriteTo widens 16-bit members to 32 bits, so narrowing here gives back exactly what it
    // wrote.
    x_ = static_cast<int16_t>(stream.ReadInt32());
    y_ = static_cast<int16_t>(stream.ReadInt32());
}

void VoColorFromViewLocAction::Execute(void*, VoID, int32_t, VoActionData*) {
    SendPixel(x_, y_);
}
