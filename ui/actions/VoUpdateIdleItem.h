// The idle job that invalidates a view as a whole at the first idle pass at least one tick after it
// was made; it keeps the view alive until then.
#pragma once

#include "core/idle/VoIdleItem.h"
#include "ui/views/VoView.h"

class VoUpdateIdleItem : public VoIdleItem {
public:
    // Takes its own reference to the view.
    explicit VoUpdateIdleItem(VoView* view) : VoIdleItem(0, CurrentTick()) { view_ = view; }
    void Fire() override;
    VoView* GetView() const { return view_.Get(); }

private:
    VoSmartPtr<VoView> view_;
};
