/*
 * Keeps undo step records in fixed slots and lets an entry's Snapshot alone decide whether the
 * slot is filled. Store and Get both go through IsFilled, which checks the range before it
 * indexes. A filled slot has to be cleared before it can be stored to again.
 */
#include "app/layers/VoMemoryDot.h"

#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"

VoMemoryDot::VoMemoryDot() : entries_(kEntryCount) {}

VoMemoryDot& VoMemoryDot::Shared() {
    // Made on first use, so no other static object's order matters; it lives until the program ends.
    static VoMemoryDot* store = new VoMemoryDot();
    return *store;
}

void VoMemoryDot::ClearAll() {
    // Emptied first, because resize alone would keep the records already there.
    entries_.clear();
    entries_.resize(kEntryCount);
    VoSmartPtr<VoBoolActionData> data(new VoBoolActionData(true, true));
    VoActionHandler::Get().SendFrom(this, layers_msg::kMemoriesCleared, *data);
}

void VoMemoryDot::ClearEntry(int32_t index) {
    if (InRange(index)) entries_[size_t(index)] = VoUndoStep();
}

bool VoMemoryDot::Store(int32_t index, const VoUndoStep& record) {
    if (!InRange(index) || IsFilled(index)) return false;
    entries_[size_t(index)] = record;
    // The record is const, but the stream behind its pointer is not: the caller's Snapshot is
    // rewound too.
    if (record.Snapshot) record.Snapshot->SetPosition(0);
    return true;
}

VoUndoStep VoMemoryDot::Get(int32_t index) const {
    return IsFilled(index) ? entries_[size_t(index)] : VoUndoStep();
}

bool VoMemoryDot::IsFilled(int32_t index) const {
    return InRange(index) && entries_[size_t(index)].Snapshot;
}
