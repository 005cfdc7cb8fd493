/*
 * Sends a decimal field's value as an action when one particular key is released, while other keys
 * are consumed without effect.
 */
#include "ui/controls/fields/VoFloatEnterResignBehavior.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/fields/VoNumberText.h"

VO_REGISTER_CLASS(VoFloatEnterResignBehavior)

bool VoFloatEnterResignBehavior::OnKeyDown(uint16_t, const VoString&) {
    return true;
}

bool VoFloatEnterResignBehavior::OnKeyUp(uint16_t, const VoString& name) {
    if (name != "Num Enter") return true;
    // On a view of another kind the cast gives null, and the release is consumed with nothing
    // sent.
    auto* field = dynamic_cast<VoFloatEditText*>(GetView());
    if (!field) return true;
    VoSmartPtr<VoActionData> data(new VoFloatActionData(field->GetFloatValue(), true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(type_.Get(), id_.Get()), data.Get());
    return true;
}
