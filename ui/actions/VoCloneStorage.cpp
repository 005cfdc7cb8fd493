/*
 * Moves text between actions and views: one action sends its streamed text as a string payload
 * under a streamed type and id, while two others pass an arriving string to their target, an edit
 * view or the invisible storage. Both find that target by a cast, so a missing target or one of
 * another kind drops the text.
 */
#include "ui/actions/VoCloneStorage.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "ui/actions/VoEditTextPort.h"
#include "ui/actions/VoTextActions.h"

VO_REGISTER_CLASS(VoCloneStorage)
VO_REGISTER_CLASS(VoDropDownTextAction)
VO_REGISTER_CLASS(VoSetEditTextAction)
VO_REGISTER_CLASS(VoSetStorageAction)

VoView* VoCloneStorage::Clone() {
    auto* copy = new VoCloneStorage();
    copy->CopyViewPart(*this);
    copy->stored_ = stored_;
    return copy;
}

void VoDropDownTextAction::WriteTo(VoStream& stream) {
    VoActionStreamable::WriteTo(stream);
    // ReadFrom takes text, type and id in this same order, so both must change together.
    stream.WriteString(text_, nullptr, true);
    stream.WriteID(sendType_, nullptr, true);
    // The id travels as unsigned: -1 is written as 4294967295 and read back as -1.
    stream.WriteUInt32(static_cast<uint32_t>(sendId_), nullptr, true);
}

void VoDropDownTextAction::ReadFrom(VoStream& stream) {
    VoActionStreamable::ReadFrom(stream);
    text_ = stream.ReadString();
    sendType_ = stream.ReadID();
    sendId_ = static_cast<int32_t>(stream.ReadUInt32());
}

void VoDropDownTextAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoSmartPtr<VoActionData> text(new VoStringActionData(text_));
    text->SetUpdate(true);
    VoActionHandler::Get().SendAction(VoFilePair(sendType_, sendId_), text.Get());
}

void VoSetEditTextAction::Take(void*, VoStringActionData& text) {
    auto* edit = dynamic_cast<VoEditTextPort*>(GetTarget());
    if (edit) edit->SetText(text.GetString(), true);
}

void VoSetStorageAction::Take(void*, VoStringActionData& text) {
    auto* storage = dynamic_cast<VoCloneStorage*>(GetTarget());
    if (storage) storage->SetStoredText(text.GetString());
}
