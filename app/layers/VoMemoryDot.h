// The store behind the layers palette's eight memory buttons: eight entries, each empty or holding one
// stored layer set with its active layer and tool (an undo step record). One store serves the whole
// program; it is made on first use and nothing of it is saved.
#pragma once

#include <cstdint>
#include <vector>

#include "document/undo/VoUndo.h"
#include "platform/CP_M_ReferenceCounted.h"


class VoMemoryDot : public CP_M_ReferenceCounted {
public:
    static constexpr int32_t kEntryCount = 8;

    VoMemoryDot();
    ~VoMemoryDot() override = default;

    // The program's one store.
    static VoMemoryDot& Shared();

    // Empties every entry, then sends ('LAYE', 110) true from the store.
    virtual void ClearAll();
    // An index outside 0..7 does nothing.
    virtual void ClearEntry(int32_t index);
    // Fills an empty entry with the record, its stream put back to position 0. False, changing nothing,
    // for a filled entry or an index outside 0..7.
    virtual bool Store(int32_t index, const VoUndoStep& record);
    // A copy of a filled entry; an empty record for an empty one or an index outside 0..7.
    virtual VoUndoStep Get(int32_t index) const;
    virtual bool IsFilled(int32_t index) const;

private:
    static bool InRange(int32_t index) { return index >= 0 && index < kEntryCount; }
    std::vector<VoUndoStep> entries_;
};
