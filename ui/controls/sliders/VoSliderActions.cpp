/*
 * Carries float values from the action system into a slider, either pushed by a sender or fetched
 * by asking the slider's own pair. The value goes in through SetValue and is not sent on from
 * here.
 */
#include "ui/controls/sliders/VoSliderActions.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/sliders/VoCtrlSlider.h"

VO_REGISTER_CLASS(VoSetValueAction)
VO_REGISTER_CLASS(VoSliderAskAction)

VoSliderSetAction::VoSliderSetAction(VoCtrlSlider* slider)
    : VoFloatMemberAction(nullptr, slider, nullptr, false), slider_(slider) {}

void VoSliderSetAction::Take(void* sender, VoFloatActionData& value) {
    // Values the slider sent itself are dropped, so its own sends do not set it a second time.
    if (!slider_ || sender == static_cast<void*>(slider_)) return;
    slider_->SetValue(value.GetValue(), 1.0f, true);
    slider_->Redraw();
}

void VoSetValueAction::Take(void*, VoFloatActionData& value) {
    auto* slider = dynamic_cast<VoCtrlSlider*>(GetTarget());
    if (slider) slider->SetValue(value.GetValue(), 1.0f, true);
}

void VoSliderAskAction::Execute(void*, VoID, int32_t, VoActionData*) {
    auto* slider = dynamic_cast<VoCtrlSlider*>(GetTarget());
    if (!slider || slider->GetActionType() == 0) return;
    VoSmartPtr<VoCtrlSlider> held;
    // Keeps the slider alive across the request, since it is used again afterwards.
    held = slider;
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(*slider));
    auto* value = dynamic_cast<VoFloatActionData*>(answer.Get());
    if (!value) return;
    slider->SetValue(value->GetValue(), 1.0f, true);
    slider->Redraw();
}
