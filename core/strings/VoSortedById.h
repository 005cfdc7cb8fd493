// Sorted insertion and halving search shared by the id tables.
#pragma once

#include <algorithm>
#include <vector>

#include "core/VoTypes.h"

// Inserts before the first entry whose id is greater (equal ids keep their order).
template <class Entry>
void VoInsertSorted(std::vector<Entry>& entries, Entry entry) {
    const auto it = std::upper_bound(entries.begin(), entries.end(), entry.id,
                                     [](VoID id, const Entry& e) { return id < e.id; });
    entries.insert(it, std::move(entry));
}

// A table read from a file: its entries appended as they came, then ordered once, as inserting each
// would have (equal ids keep their order), in n log n time however long the file is.
template <class Entry>
void VoSortAppended(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.id < b.id; });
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
