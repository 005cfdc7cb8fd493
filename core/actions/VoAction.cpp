/*
 * Default refresh and answer for actions: a refresh executes the action with the first answer
 * found, unless its own owner gave it.
 */
#include "core/actions/VoAction.h"

#include "core/actions/VoActionHandler.h"

void VoAction::Refresh(VoID type, int32_t id) {
    VoSmartPtr<VoActionData> data = VoActionHandler::Get().RequestData(type, id);
    if (data && data->GetOwner() != owner_) Execute(data->GetOwner(), type, id, data.Get());
}

VoSmartPtr<VoActionData> VoAction::GetData(void*, VoID, int32_t) {
    return nullptr;
}
