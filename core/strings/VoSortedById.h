// Sorted insertion and halving search shared by the id tables.
#pragma once

#include <vector>

#include "core/VoTypes.h"

// Inserts before the first entry whose id is greater (equal ids keep their order).
template <class Entry>
void VoInsertSorted(std::vector<Entry>& entries, Entry entry) {
    auto it = entries.begin();
    while (it != entries.end() && it->id <= entry.id)
        ++it;
    entries.insert(it, std::move(entry));
}

template <class Entry>
const Entry* VoSearchSorted(const std::vector<Entry>& entries, VoID id) {
    long lo = -1;
    long hi = static_cast<long>(entries.size());
    while (hi - lo > 1) {
        const long mid = lo + (hi - lo) / 2;
        const VoID at = entries[static_cast<size_t>(mid)].id;
        if (at == id) return &entries[static_cast<size_t>(mid)];
        if (id < at)
            hi = mid;
        else
            lo = mid;
    }
    return nullptr;
}
