#include "ui/controls/sphere/VoRing.h"

#include <cmath>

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
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(*this));
    if (auto* angle = dynamic_cast<VoFloatActionData*>(answer.Get()))
        SetPolar(VoPolar(angle->GetValue(), 0.0f));
}

void VoRing::OnMouseUp(const CP_Point& p) {
    EndPress(p);
    Redraw();
    ReleaseMouse();
    // The azimuth runs from -0.25 to 0.75; a panel's angle is a turn from 0 to 1, so the quarter above the
    // right is sent as the same direction past 0.75, not as a negative angle its slider cannot show.
    const float angle = GetPolar().angle;
    VoSmartPtr<VoActionData> data(new VoFloatActionData(angle - std::floor(angle), true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
}
