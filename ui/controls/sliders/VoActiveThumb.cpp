/*
 * Lets code start a drag without a press on the thumb. RequestCapture raises a held flag,
 * DispatchMouseMove turns moves into drag steps while it stands, and OnMouseUp clears it before
 * the base release and the thumb's own send.
 */
#include "ui/controls/sliders/VoActiveThumb.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoActiveThumb)

void VoActiveThumb::WriteTo(VoStream& stream) {
    VoThumb::WriteTo(stream);
    // ReadFrom makes the same version test and reads in this order, type before id; change both
    // together.
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteID(mouseUpType_.Get(), "MouseUpActionType");
    stream.WriteInt32(static_cast<int32_t>(mouseUpId_.Get()), "MouseUpActionID");
}

void VoActiveThumb::ReadFrom(VoStream& stream) {
    VoThumb::ReadFrom(stream);
    if (stream.GetVersion() >= 1.0f) return;
    mouseUpType_ = stream.ReadID();
    mouseUpId_ = static_cast<VoID>(stream.ReadInt32());
}

VoView* VoActiveThumb::Clone() {
    auto* copy = new VoActiveThumb();
    copy->CopyFrom(*this);
    copy->mouseUpType_ = mouseUpType_.Get();
    copy->mouseUpId_ = mouseUpId_.Get();
    return copy;
}

void VoActiveThumb::OnMouseUp(const CP_Point& p) {
    held_ = false;
    VoThumb::OnMouseUp(p);
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(GetMouseUpActionType(), GetMouseUpActionID()),
                                          nullptr);
}

void VoActiveThumb::RequestCapture() {
    VoThumb::RequestCapture();
    held_ = true;
    lastPoint = VoPoint(-1, -1);
}

void VoActiveThumb::DispatchMouseMove(const CP_Point& p) {
    // With the button really down, the base class handles the move itself.
    if (held_ && !IsMouseDown())
        OnMouseDrag(p);
    else
        VoThumb::DispatchMouseMove(p);
}
