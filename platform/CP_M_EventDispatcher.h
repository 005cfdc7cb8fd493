// The part of the application that hands platform events to the window procedures.
#pragma once

#include "platform/CP_Event.h"
#include "platform/CP_M_EventHandlerAttachable.h"

class CP_M_EventDispatcher : public virtual CP_M_EventHandlerAttachable {
public:
    // The last dispatcher constructed is the current one.
    CP_M_EventDispatcher();
    ~CP_M_EventDispatcher() override;

    virtual void DispatcherHook(intptr_t) {}
    // Back into a platform message, then TranslateMessage and DispatchMessageA.
    virtual void DispatchEvent(CP_Event& event);

    static CP_M_EventDispatcher* GetCurrent();
};
