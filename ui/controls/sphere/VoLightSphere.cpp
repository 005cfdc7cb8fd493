/*
 * Turns a pointer drag into a polar direction and keeps it in step with other users of the
 * control's action pair. ReadFrom registers a follower action, OnAttached asks the pair for a
 * starting direction, and a release maps the point, stores the result and sends it. The sender
 * travels with the send, so the follower can drop the sphere's own message. VoActionPolar follows
 * the same way for a plain VoPolar held elsewhere.
 */
#include "ui/controls/sphere/VoLightSphere.h"
#include "core/actions/TakePayload.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoLayer.h"

VO_REGISTER_CLASS(VoLightSphere)
VO_REGISTER_CLASS(VoActionPolar)
VO_REGISTER_CLASS(VoLightSphereSetAction)

VoView* VoLightSphere::Clone() {
    auto* copy = new VoLightSphere();
    copy->CopySpot(*this);
    return copy;
}

void VoLightSphere::ReadFrom(VoStream& stream) {
    VoPolarSpotCtrl::ReadFrom(stream);
    if (GetActionType() == 0) return;
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new VoLightSphereSetAction(this)), this,
                                        VoFilePair(*this));
}

void VoLightSphere::OnAttached() {
    VoCtrl::OnAttached();
    if (GetActionType() == 0) return;
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(*this));
    if (auto* polar = dynamic_cast<VoActionDataPolar*>(answer.Get())) {
        VoPolar d;
        polar->GetPolar(d);
        SetPolar(d);
    }
}

void VoLightSphere::OnMouseUp(const CP_Point& p) {
    // EndPress restores the normal tile without redrawing, so it has to come before the Redraw
    // below.
    EndPress(p);
    VoPolar d = GetPolar();
    PointToPolar(d, static_cast<float>(p.h), static_cast<float>(p.v));
    SetPolar(d);
    Redraw();
    ReleaseMouse();
    VoSmartPtr<VoActionData> data(new VoActionDataPolar(GetPolar(), true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
}

// ---- actions

void VoActionPolar::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    // The null test matters when view_ is null too: an anonymous sender would otherwise equal it
    // and be ignored.
    if (sender && sender == view_) return;
    // Without a direction the target keeps its own; a forced update still redraws.
    TakeOptional<VoActionDataPolar>(type, id, data, [&](VoActionDataPolar& polar) {
        if (target_) polar.GetPolar(*target_);
    });
    // A payload without Update changes the target silently; marking and redrawing wait for the
    // final one.
    if ((data && data->GetUpdate()) || GetForceUpdate()) {
        if (dirty_) dirty_->SetDirty(true, true);
        if (view_) view_->Redraw();
    }
}

VoSmartPtr<VoActionData> VoActionPolar::GetData(void*, VoID, int32_t) {
    return VoSmartPtr<VoActionData>(new VoActionDataPolar(target_ ? *target_ : VoPolar(), true));
}

VoLightSphereSetAction::VoLightSphereSetAction(VoLightSphere* sphere)
    : VoActionPolar(nullptr, sphere, nullptr), sphere_(sphere) {}

void VoLightSphereSetAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    // sphere_ is null in a default-constructed action, which then does nothing.
    if (!sphere_ || sender == sphere_) return;
    TakePayload<VoActionDataPolar>(type, id, data, [this](VoActionDataPolar& polar) {
        VoPolar d;
        polar.GetPolar(d);
        sphere_->SetPolar(d);
        sphere_->Redraw();
    });
}

VoSmartPtr<VoActionData> VoLightSphereSetAction::GetData(void*, VoID, int32_t) {
    return VoSmartPtr<VoActionData>(new VoActionDataPolar(sphere_ ? sphere_->GetPolar() : VoPolar(), true));
}
