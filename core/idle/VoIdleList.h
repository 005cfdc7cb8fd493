// The list of delayed jobs that the idle pass runs. The application window will run this list from its
// idle processing; until it exists, the global settings object holds the one list.
#pragma once

#include <cstddef>
#include <vector>

#include "core/idle/VoIdleItem.h"
#include "platform/VoSmartPtr.h"

class VoIdleList {
public:
    VoIdleList() = default;
    VoIdleList(const VoIdleList&) = delete;
    VoIdleList& operator=(const VoIdleList&) = delete;

    // Appends a counted reference (the caller keeps its own).
    void Add(VoIdleItem* item);
    // Removes the first entry that is this item; false when it is not listed.
    bool Remove(VoIdleItem* item);
    bool Contains(const VoIdleItem* item) const;
    size_t Size() const { return items_.size(); }
    // Drops every entry; an item that adds or removes items as it goes finds the list consistent, and
    // what it adds goes too.
    void Clear();

    // One idle pass: the tick is read once; from the front, the first ready item is fired and removed
    // (dropping the list's reference) and the walk starts again from the front; items not ready are
    // passed over. Returns how many fired. An item fired may add and remove items.
    int RunPass();

private:
    std::vector<VoSmartPtr<VoIdleItem>> items_;
};

// The framework's way to the one idle list: the global settings' (nothing happens without settings).
void AddIdleItem(VoIdleItem* item);
void RemoveIdleItem(VoIdleItem* item);
// One pass over the global list; 0 without settings.
int RunIdlePass();
