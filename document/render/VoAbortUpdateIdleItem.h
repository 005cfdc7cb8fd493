// The re-render after a cancelled render: 1.5 s after the cancel, once renders are not suspended and the
// interface is not busy, the document view is asked to render its visible area at once
// (docview_msg::kRenderNow), unless a change meanwhile has scheduled a render anyway.
#pragma once

#include "core/idle/VoIdleItem.h"

class VoAbortUpdateIdleItem : public VoIdleItem {
public:
    VoAbortUpdateIdleItem() = default;  // the base's 90 ticks, from now
    ~VoAbortUpdateIdleItem() override;

    void Fire() override;
    // Waits while renders are suspended or the interface is busy, without restarting.
    bool IsReady(uint32_t now) override;
};

extern VoAbortUpdateIdleItem* PendingAbortUpdateItem;

// After a cancelled render: restarts the pending job, or makes one unless 'REND' is -1 or missing.
void ScheduleAbortUpdate();
