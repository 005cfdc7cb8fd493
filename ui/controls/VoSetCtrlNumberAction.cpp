#include "ui/controls/VoSetCtrlNumberAction.h"

#include <string>

#include "core/actions/VoActionData.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/VoCtrl.h"

VO_REGISTER_CLASS(VoSetCtrlNumberAction)

void VoSetCtrlNumberAction::Execute(void*, VoID, int32_t, VoActionData* data) {
    auto* control = dynamic_cast<VoCtrl*>(GetTarget());
    if (!control) return;
    std::string text;
    if (auto* n = dynamic_cast<VoInt32ActionData*>(data))
        text = std::to_string(n->GetValue());
    else if (auto* f = dynamic_cast<VoFloatActionData*>(data);
             f && f->GetValue() > -2.0e9f && f->GetValue() < 2.0e9f)
        text = std::to_string(static_cast<int32_t>(f->GetValue()));
    else
        return;
    control->SetText(text, false);
    control->Redraw();
}
