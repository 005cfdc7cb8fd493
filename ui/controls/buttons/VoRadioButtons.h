// Radio groups: a VoRadioButtons view turns its other check boxes off when one child is released, or
// each radio box carries a VoRadioAction per other box and turns itself off when another announces on.
// Radio boxes ignore presses and a click only turns them on.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "ui/controls/buttons/VoCheckbox.h"

class VoRadioButtons : public VoView {
public:
    VO_CLASS_NAME("VoRadioButtons")
    using VoView::VoView;
    VoView* Clone() override;
    // Passes the release up, then every other check-box child gets (false, send, redraw), in child
    // order, including those already off.
    void ChildMouseUp(const CP_Point& p, VoView* child) override;
    // A choice naming one member's pair (bound through the group's view actions to the owner's query
    // id): that check-box child turns on and the others off, drawn, without sending. False for other
    // payloads; a choice naming no child turns every child off.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
};

class VoRadioCheckbox : public VoCheckbox {
public:
    VO_CLASS_NAME("VoRadioCheckbox")
    using VoCheckbox::VoCheckbox;
    VoView* Clone() override;
    // As the check box's, but the answer is drawn.
    void OnAttached() override;
    void OnMouseDown(const CP_Point&) override {}
    // Nothing at all while on.
    void OnMouseUp(const CP_Point& p) override;
};

class VoOverRadioCheckbox : public VoOverCheckbox {
public:
    VO_CLASS_NAME("VoOverRadioCheckbox")
    using VoOverCheckbox::VoOverCheckbox;
    VoView* Clone() override;
    void OnMouseDown(const CP_Point&) override {}
    void OnMouseUp(const CP_Point& p) override;
};

// A boolean true from a sender other than its target turns the target box off (and it sends false).
class VoRadioAction : public VoTypedAction<VoBoolActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoRadioAction")
    void Take(void* sender, VoBoolActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoRadioAction(*this); }
};
