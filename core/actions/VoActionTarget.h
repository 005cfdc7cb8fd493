// What the framework's view actions ask of a view; the view toolkit's views implement it.
#pragma once

#include "core/actions/VoActionData.h"
#include "platform/VoSmartPtr.h"

class VoActionTarget {
public:
    virtual ~VoActionTarget() = default;
    virtual void SetDim(bool dim) = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    // True when the view took the payload.
    virtual bool ApplyActionData(VoID type, int32_t id, VoActionData* data) = 0;
    virtual VoSmartPtr<VoActionData> MakeActionData(void* sender, VoID type, int32_t id) = 0;
    // Draws the view again at once (value-binding actions after an update); views override it.
    virtual void Redraw() {}
};

// The mix-in through which effect layers and a few views receive their panel's actions.
class VoPassActionRecipient {
public:
    virtual ~VoPassActionRecipient() = default;
    // A panel control's action reached the recipient; true when it was handled.
    virtual bool ReceivePassedAction(VoID, int32_t, VoActionData*) { return false; }
    // The current value that the control of (type, id) shows, or null.
    virtual void GetPassedActionData(VoSmartPtr<VoActionData>& out, void* /*requester*/, VoID, int32_t) {
        out = nullptr;
    }
};
