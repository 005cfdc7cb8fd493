// Payloads through which a panel or tool edits a layer's own list (light vectors, placements) in place.
// The list lives inside the layer; the payload may hold a counted reference to that layer, so a tool
// that keeps the payload past an undo restore (which rebuilds every layer) never reaches a freed list.
#pragma once

#include "core/actions/VoActionData.h"
#include "platform/CP_M_ReferenceCounted.h"
#include "platform/VoSmartPtr.h"
#include "render/placements/VoPlacement.h"
#include "render/placements/VoSegmentPlacements.h"

template <class L>
class VoPlacementsActionData : public VoActionData {
public:
    // keeper (may be null): the counted object that owns the list; it stays alive with the payload.
    explicit VoPlacementsActionData(L* list = nullptr, bool update = true,
                                    CP_M_ReferenceCounted* keeper = nullptr)
        : VoActionData(update), list_(list) {
        keeper_ = keeper;
    }
    virtual void SetList(L* list) { list_ = list; }
    virtual L* GetList() const { return list_; }
    void SetPlacements(L* list) { SetList(list); }
    L* GetPlacements() const { return GetList(); }
    // Adds a reference to the new keeper before the old one is released.
    void SetKeeper(CP_M_ReferenceCounted* keeper) { keeper_ = keeper; }
    CP_M_ReferenceCounted* GetKeeper() const { return keeper_.Get(); }

private:
    L* list_;
    VoSmartPtr<CP_M_ReferenceCounted> keeper_;
};

using VoTriSegmentsActionData = VoPlacementsActionData<VoSegmentTriPlacements>;
using VoSegmentsActionData = VoPlacementsActionData<VoSegmentPlacements>;
// The photo layers' placement list.
using VoPhotoPlacementsActionData = VoPlacementsActionData<VoPlacements>;
