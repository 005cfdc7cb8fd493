// The layers palette's news that a render drew layers anew ('LAYV', 2), sent at the next idle pass: the
// palette redraws its thumbnails once the document view has shown the render, not before it.
#pragma once

#include "core/idle/VoIdleItem.h"
#include "platform/VoSmartPtr.h"

class VoLayersRenderedIdleItem : public VoIdleItem {
public:
    VoLayersRenderedIdleItem() : VoIdleItem(0, CurrentTick()) {}

    // One waiting news serves every render before it: a new one is listed only when none waits. Sent at
    // once without an idle list (no settings).
    static void Schedule(VoSmartPtr<VoIdleItem>& waiting);

    void Fire() override;
    // The next pass, whatever the tick.
    bool IsReady(uint32_t) override { return true; }
};
