// Payloads through which a panel or tool edits an effect's own list of light vectors in place. They
// take no reference: the list belongs to the effect, which outlives the exchange.
#pragma once

#include "core/actions/VoActionData.h"
#include "render/placements/VoSegmentPlacements.h"

template <class L>
class VoPlacementsActionData : public VoActionData {
public:
    explicit VoPlacementsActionData(L* list = nullptr, bool update = true)
        : VoActionData(update), list_(list) {}
    virtual void SetList(L* list) { list_ = list; }
    virtual L* GetList() const { return list_; }

private:
    L* list_;
};

using VoTriSegmentsActionData = VoPlacementsActionData<VoSegmentTriPlacements>;
using VoSegmentsActionData = VoPlacementsActionData<VoSegmentPlacements>;
