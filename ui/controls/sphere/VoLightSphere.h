// The light sphere: a drag sets a light's direction (azimuth and elevation), sent on the release under
// the control's pair as a VoActionDataPolar; it follows directions others send on that pair and starts
// from the pair's answer when attached.
#pragma once

#include "core/actions/VoAction.h"
#include "ui/controls/sphere/VoPolarSpotCtrl.h"

class VoDirty;

class VoLightSphere : public VoPolarSpotCtrl {
public:
    VO_CLASS_NAME("VoLightSphere")

    VoLightSphere() = default;

    VoView* Clone() override;
    // Also registers one set action for the pair (each reading one more).
    void ReadFrom(VoStream& stream) override;
    void OnAttached() override;
    // Maps the release point and sends the direction, Update set.
    void OnMouseUp(const CP_Point& p) override;
};

// An action bound to a direction held elsewhere: another sender's polar payload is copied into it; a
// final payload (or the action's forced update) then marks the dirty object and redraws the view.
class VoActionPolar : public VoAction {
public:
    VO_CLASS_NAME("VoActionPolar")

    VoActionPolar() = default;
    VoActionPolar(VoPolar* target, VoView* view, VoDirty* dirty)
        : target_(target), view_(view), dirty_(dirty) {}

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    // The target's direction, Update set.
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;

protected:
    VoPolar* target_ = nullptr;
    VoView* view_ = nullptr;
    VoDirty* dirty_ = nullptr;
};

// The sphere's own follower: a polar payload from anyone but the sphere sets its direction and redraws
// it, final or not.
class VoLightSphereSetAction : public VoActionPolar {
public:
    VO_CLASS_NAME("VoLightSphereSetAction")

    VoLightSphereSetAction() = default;
    explicit VoLightSphereSetAction(VoLightSphere* sphere);

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;

private:
    VoLightSphere* sphere_ = nullptr;
};
