/*
 * Switches check boxes off when another of their group is chosen. In a VoRadioButtons view this
 * starts from a child's release in ChildMouseUp or from a choice received by ApplyActionData.
 * Without such a view, VoRadioAction does it for one target box at a time.
 */
#include "ui/controls/buttons/VoRadioButtons.h"
#include "core/actions/TakePayload.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoRadioButtons)
VO_REGISTER_CLASS(VoRadioCheckbox)
VO_REGISTER_CLASS(VoOverRadioCheckbox)
VO_REGISTER_CLASS(VoRadioAction)

VoView* VoRadioButtons::Clone() {
    auto* copy = new VoRadioButtons();
    copy->CopyViewPart(*this);
    return copy;
}

void VoRadioButtons::ChildMouseUp(const CP_Point& p, VoView* child) {
    if (VoView* parent = GetParent()) {
        // The parent expects the point in its own coordinates, so it is converted at each level on
        // the way up.
        const VoPoint there = LocalToParent(VoPoint(p.h, p.v));
        parent->ChildMouseUp(CP_Point(static_cast<int16_t>(there.x), static_cast<int16_t>(there.y)), child);
    }
    if (!dynamic_cast<VoCheckbox*>(child)) return;
    // Turning a box off sends, and a receiver may change the children, so the loop holds its own
    // list.
    for (const VoSmartPtr<VoView>& view : VoViewList(SubViews())) {
        auto* box = dynamic_cast<VoCheckbox*>(view.Get());
        if (box && box != child) box->SetValue(false, true, true);
    }
}

bool VoRadioButtons::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    return TakePayload<VoActionIDActionData>(type, id, data, [this](VoActionIDActionData& choice) {
        VoID chosenType = 0;
        int32_t chosenId = 0;
        choice.Get(chosenType, chosenId);
        for (const VoSmartPtr<VoView>& view : VoViewList(SubViews()))
            if (auto* box = dynamic_cast<VoCheckbox*>(view.Get())) {
                // Both halves must match: for a choice of type T and id 2, a box on (T, 2) turns
                // on and one on (T, 1) turns off.
                const bool on = box->GetActionType() == chosenType && box->GetActionID() == chosenId;
                if (box->GetValue() != on) box->SetValue(on, false, true);
            }
    });
}

VoView* VoRadioCheckbox::Clone() {
    auto* copy = new VoRadioCheckbox();
    copy->CopyCheckbox(*this);
    return copy;
}

void VoRadioCheckbox::OnAttached() {
    VoCtrl::OnAttached();
    if (GetActionType() == 0) return;
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(*this));
    // A missing answer or one of another type fails the cast and leaves the value as it was.
    if (auto* b = dynamic_cast<VoBoolActionData*>(answer.Get())) ApplyValue(b->GetBool(), false, true);
}

void VoRadioCheckbox::OnMouseUp(const CP_Point& p) {
    if (!GetValue()) VoCheckbox::OnMouseUp(p);
}

VoView* VoOverRadioCheckbox::Clone() {
    auto* copy = new VoOverRadioCheckbox();
    copy->CopyCheckbox(*this);
    return copy;
}

void VoOverRadioCheckbox::OnMouseUp(const CP_Point& p) {
    if (!GetValue()) VoCheckbox::OnMouseUp(p);
}

void VoRadioAction::Take(void* sender, VoBoolActionData& b) {
    // Without this test a box that hears its own announcement would turn itself off again.
    if (SenderIsTarget(sender)) return;
    auto* box = dynamic_cast<VoCheckbox*>(GetTarget());
    // Ignoring false ends the exchange: the box turned off here sends false, and that switches
    // nothing further.
    if (b.GetBool() && box) box->SetValue(false, true, true);
}
