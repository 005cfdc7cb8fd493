/*
 * Keeps a chip's colour in step with its action pair. Reading a chip registers a
 * VoColorMemberAction that writes incoming colours straight into colour_ and redraws, and
 * attaching asks the pair for the current colour. Outgoing colours come from the palette or, for
 * swatches, from a press.
 */
#include "ui/controls/chips/VoColorChip.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/VoColorPaletteBase.h"

VO_REGISTER_CLASS(VoColorChip)
VO_REGISTER_CLASS(VoNoPickerColorChip)
VO_REGISTER_CLASS(VoColorHistoryView)

VoColorChip::~VoColorChip() {
    // The action refers to colour_ and to the chip itself, so it must be removed before they are
    // gone.
    if (registered_) VoActionHandler::Get().RemoveRecipient(this, VoFilePair(registeredType_, registeredId_));
}

void VoColorChip::WriteTo(VoStream& stream) {
    VoCtrl::WriteTo(stream);
}

void VoColorChip::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    RegisterColorMember();
}

void VoColorChip::CopyChip(const VoColorChip& source) {
    // The registration fields are left out, because the recipient belongs to the source and the
    // copy's destructor must not remove it.
    CopyFrom(source);
    dirty_ = source.dirty_;
    colour_ = source.colour_;
}

VoView* VoColorChip::Clone() {
    auto* copy = new VoColorChip();
    copy->CopyChip(*this);
    return copy;
}

void VoColorChip::RegisterColorMember() {
    const VoID type = GetActionType();
    const int32_t id = GetActionID();
    // Only a pair of two zeros is skipped: type 0 with id 5 still registers, although OnAttached
    // asks nothing for type 0.
    if (type == 0 && id == 0) return;
    // Registered once, on the pair it was read with, so that the destructor removes exactly that one.
    if (registered_) VoActionHandler::Get().RemoveRecipient(this, VoFilePair(registeredType_, registeredId_));
    VoSmartPtr<VoAction> action(new VoColorMemberAction(colour_, this, this, false));
    VoActionHandler::Get().AddRecipient(action, this, VoFilePair(type, id));
    registered_ = true;
    registeredType_ = type;
    registeredId_ = id;
}

void VoColorChip::OnAttached() {
    VoCtrl::OnAttached();
    if (GetActionType() == 0) return;
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(*this));
    if (auto* c = dynamic_cast<VoColorActionData*>(answer.Get())) colour_ = c->GetColor();
}

void VoColorChip::DrawContent(const VoRect& rect) {
    VoCtrl::DrawContent(rect);
    VoImage* image = GetOffscreen();
    if (!image) return;
    PxRgba64 opaque = colour_;
    // Only the local copy becomes opaque; the stored alpha stays and is what GetColor returns.
    opaque.a = 65535;
    image->FillRect(GetLocalBounds(), opaque, true, false, nullptr);
}

void VoColorChip::SetColor(const PxRgba64& colour) {
    colour_ = colour;
    Redraw();
}

void VoColorChip::OpenPalette() {
    OpenColorPalette(GetActionType(), GetActionID(), colour_);
}

void VoColorChip::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    OpenPalette();
}

void VoColorMemberAction::Take(void* sender, VoColorActionData& colour) {
    // The cast to void* yields the address of the complete object, whichever base the pointer has.
    // Senders must make the same cast, as VoNoPickerColorChip does, for a chip to recognise its
    // own colour.
    if (sender == dynamic_cast<void*>(view_)) return;
    target_ = colour.GetColor();
    // A colour without Update still changes the chip but leaves the dirty flag alone, unless the
    // action forces updates.
    if ((colour.GetUpdate() || GetForceUpdate()) && dirty_) dirty_->SetDirty(true, true);
    if (view_) view_->Redraw();
}

VoSmartPtr<VoActionData> VoColorMemberAction::GetData(void*, VoID, int32_t) {
    if (!answers_) return nullptr;
    return VoSmartPtr<VoActionData>(new VoColorActionData(target_));
}

VoView* VoNoPickerColorChip::Clone() {
    auto* copy = new VoNoPickerColorChip();
    copy->CopyChip(*this);
    return copy;
}

void VoNoPickerColorChip::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    VoSmartPtr<VoActionData> data(new VoColorActionData(GetColor()));
    data->SetUpdate(true);
    VoActionHandler::Get().SendActionFrom(dynamic_cast<void*>(static_cast<VoView*>(this)), VoFilePair(*this),
                                          data.Get());
}

void VoColorHistoryView::ReadFrom(VoStream& stream) {
    // Calling VoCtrl's reading directly skips VoColorChip::ReadFrom and with it
    // RegisterColorMember.
    VoCtrl::ReadFrom(stream);
}

VoView* VoColorHistoryView::Clone() {
    auto* copy = new VoColorHistoryView();
    copy->CopyChip(*this);
    return copy;
}
