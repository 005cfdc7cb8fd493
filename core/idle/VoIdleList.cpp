#include "core/idle/VoIdleList.h"

#include <algorithm>

#include "core/settings/VoGlobals.h"

void VoIdleList::Add(VoIdleItem* item) {
    if (!item) return;
    VoSmartPtr<VoIdleItem> held;
    held = item;
    items_.push_back(held);
}

bool VoIdleList::Remove(VoIdleItem* item) {
    auto it = std::find_if(items_.begin(), items_.end(), [item](const auto& p) { return p.Get() == item; });
    if (it == items_.end()) return false;
    // The entry leaves the list before its reference goes, so a destructor that touches the list
    // sees it consistent.
    VoSmartPtr<VoIdleItem> held = *it;
    items_.erase(it);
    return true;
}

void VoIdleList::Clear() {
    while (!items_.empty()) {
        std::vector<VoSmartPtr<VoIdleItem>> gone;
        gone.swap(items_);
    }
}

bool VoIdleList::Contains(const VoIdleItem* item) const {
    return std::any_of(items_.begin(), items_.end(), [item](const auto& p) { return p.Get() == item; });
}

namespace {
// A job made or restarted during the pass, once the clock has moved on from the pass's tick, starts after
// that tick: to the unsigned elapsed count it would look long overdue, and a job that makes such a job
// (a cancelled render schedules its redo) would keep the pass from ever ending.
bool StartsAfter(const VoIdleItem& item, uint32_t now) {
    return static_cast<int32_t>(item.GetStart() - now) > 0;
}
}  // namespace

int VoIdleList::RunPass() {
    const uint32_t now = CurrentTick();
    int fired = 0;
    size_t i = 0;
    while (i < items_.size()) {
        VoSmartPtr<VoIdleItem> item = items_[i];
        if (StartsAfter(*item, now) || !item->IsReady(now)) {
            ++i;
            continue;
        }
        item->Fire();
        Remove(item.Get());
        ++fired;
        i = 0;
    }
    return fired;
}

void AddIdleItem(VoIdleItem* item) {
    if (VoGlobals* g = VoGlobals::Get()) g->GetIdleList().Add(item);
}

void RemoveIdleItem(VoIdleItem* item) {
    if (VoGlobals* g = VoGlobals::Get()) g->GetIdleList().Remove(item);
}

int RunIdlePass() {
    VoGlobals* g = VoGlobals::Get();
    return g ? g->GetIdleList().RunPass() : 0;
}
