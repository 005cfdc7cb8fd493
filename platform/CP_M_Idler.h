// Objects that get time from the event loop in every iteration while they idle.
#pragma once

#include <list>

#include "platform/CP_Event.h"

class CP_M_Idler {
public:
    CP_M_Idler() = default;
    CP_M_Idler(const CP_M_Idler&) = delete;
    CP_M_Idler& operator=(const CP_M_Idler&) = delete;
    // Leaves the idler list (an idler destroyed while idling is never called again), then deletes the
    // list when it is empty.
    virtual ~CP_M_Idler();

    void StartIdling();
    void StopIdling();
    bool IsIdling() const { return idling_; }

    virtual void IdlingStarted() {}
    virtual void IdlingStopped() {}
    virtual void SpendTime(const CP_Event& event) = 0;

    // SpendTime on every idling idler of the list, in list order. Idlers may start, stop or destroy
    // idlers meanwhile: only those still listed and idling when their turn comes are called.
    static void GiveIdleTime(const CP_Event& event);
    static const std::list<CP_M_Idler*>* GetIdlers();

private:
    bool idling_ = false;
};
