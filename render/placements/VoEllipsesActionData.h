// The payload through which the ellipse tools and panels read and edit an effect's own ellipse list
// in place. It takes no ownership: the list belongs to the effect, which outlives the exchange.
#pragma once

#include "core/actions/VoActionData.h"
#include "render/placements/VoEllipse2d.h"

class VoEllipsesActionData : public VoActionData {
public:
    explicit VoEllipsesActionData(VoEllipseList* ellipses = nullptr, bool update = true)
        : VoActionData(update), ellipses_(ellipses) {}
    virtual void SetEllipses(VoEllipseList* ellipses) { ellipses_ = ellipses; }
    virtual VoEllipseList* GetEllipses() const { return ellipses_; }

private:
    VoEllipseList* ellipses_;
};
