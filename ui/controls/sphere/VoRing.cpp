#include "ui/controls/sphere/VoRing.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoRing)

VoRing::VoRing() : VoPolarSpotCtrl(VoPolar(0.0f, 0.0f)) {}

VoView* VoRing::Clone() {
    auto* copy = new VoRing();
    copy->CopySpot(*this);
    return copy;
}

void VoRing::PointToPolar(VoPolar& direction, float x, float y) const {
    VoPolarSpotCtrl::PointToPolar(direction, x, y);
    direction.nearness = 0.0f;
}

void VoRing::OnAttached() {
    VoCtrl::OnAttached();
    if (GetActionType() == 0) return;
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(GetActionType(), GetActionID());
    if (auto* angle = dynamic_cast<VoFloatActionData*>(answer.Get()))
        SetPolar(VoPolar(angle->GetValue(), 0.0f));
}

void VoRing::OnMouseUp(const CP_Point& p) {
    EndPress(p);
    Redraw();
    ReleaseMouse();
    VoSmartPtr<VoActionData> data(new VoFloatActionData(GetPolar().angle, true));
    VoActionHandler::Get().SendActionFrom(this, GetActionType(), GetActionID(), data.Get());
}
