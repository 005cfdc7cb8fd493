/*
 * Turns a number payload into decimal text and makes it the target control's label.
 */
#include "ui/controls/VoSetCtrlNumberAction.h"

#include <string>

#include "core/actions/VoActionData.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/VoCtrl.h"

VO_REGISTER_CLASS(VoSetCtrlNumberAction)

void VoSetCtrlNumberAction::Take(void*, VoInt32ActionData& n) {
    Show(std::to_string(n.GetValue()));
}

void VoSetCtrlNumberAction::Take(void*, VoFloatActionData& f) {
    // Keeps the cast within 32 bits; NaN fails both tests. 12.9 shows "12", while an out-of-range
    // value leaves the label unchanged.
    if (f.GetValue() > -2.0e9f && f.GetValue() < 2.0e9f)
        Show(std::to_string(static_cast<int32_t>(f.GetValue())));
}

void VoSetCtrlNumberAction::Show(const std::string& text) {
    auto* control = dynamic_cast<VoCtrl*>(GetTarget());
    if (!control) return;
    control->SetText(text, false);
    control->Redraw();
}
