// Outline payloads of ('ARTP', 108) that carry whole sets of point lists: a placement's frame and
// handles, a brush outline. With the use-mask flag the view draws no pixel twice within one set.
#pragma once

#include "core/actions/VoActionData.h"
#include "core/geometry/VoPointLists.h"

class VoActionDataPolyPolyLine : public VoActionData {
public:
    VoActionDataPolyPolyLine() = default;
    VoActionDataPolyPolyLine(const VoPointLists& lists, bool skipStart, bool useMask, const VoRect* clip)
        : lists_(lists), skipStart(skipStart), useMask(useMask), clip(clip) {}

    // Copies the lists and their bounds.
    virtual void SetPointLists(const VoPointLists& lists) {
        lists_.lists.assign(lists.lists.begin(), lists.lists.end());
        lists_.bounds = lists.bounds;
    }
    virtual const VoPointLists& GetPointLists() const { return lists_; }

private:
    VoPointLists lists_;

public:
    // The first point's pixel of each line is left out.
    bool skipStart = false;
    bool useMask = false;
    // Not owned; drawing stays inside it when set.
    const VoRect* clip = nullptr;
};

// Two sets drawn one after the other, each through its own cleared mask.
class VoActionDataDualPolyPolyLine : public VoActionData {
public:
    VoActionDataDualPolyPolyLine() = default;
    VoActionDataDualPolyPolyLine(const VoPointLists& first, const VoPointLists& second, bool skipStart,
                                 bool useMask, const VoRect* clip)
        : first(first), second(second), skipStart(skipStart), useMask(useMask), clip(clip) {}
    virtual const VoPointLists& GetFirstPointLists() const { return first; }
    virtual const VoPointLists& GetSecondPointLists() const { return second; }

    VoPointLists first;
    VoPointLists second;
    bool skipStart = false;
    bool useMask = false;
    const VoRect* clip = nullptr;
};
