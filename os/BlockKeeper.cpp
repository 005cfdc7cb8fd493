/*
 * Holds freed blocks in a list ordered by age with a running byte total, both guarded by one
 * mutex. Keep appends and evicts from the front; Take removes the best fit, which its caller then
 * owns.
 */
#include "os/BlockKeeper.h"

#include <malloc.h>

#include <cstdlib>

namespace os {

void* BlockKeeper::Take(size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t best = kept_.size();
    for (size_t i = 0; i < kept_.size(); ++i) {
        const size_t capacity = kept_[i].capacity;
        // A request for 4 MB accepts blocks of 4 to 6 MB.
        if (capacity < bytes || capacity - bytes > bytes / 2) continue;
        if (best == kept_.size() || capacity < kept_[best].capacity) best = i;
    }
    if (best == kept_.size()) return nullptr;
    void* block = kept_[best].block;
    keptBytes_ -= kept_[best].capacity;
    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(best));
    return block;
}

void BlockKeeper::Keep(void* block) {
    if (!block) return;
    const size_t capacity = malloc_usable_size(block);
    if (capacity < kSmallest || capacity > budget_) {
        std::free(block);
        return;
    }
    // Evicted blocks are freed after the lock is dropped, so other threads do not wait on the
    // heap.
    std::vector<void*> freed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An emptied list always has room, since capacity is at most the budget here.
        while (!kept_.empty() && keptBytes_ + capacity > budget_) {
            freed.push_back(kept_.front().block);
            keptBytes_ -= kept_.front().capacity;
            kept_.erase(kept_.begin());
        }
        kept_.push_back({block, capacity});
        keptBytes_ += capacity;
    }
    for (void* old : freed)
        std::free(old);
}

void BlockKeeper::Release() {
    std::vector<Kept> kept;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        kept.swap(kept_);
        keptBytes_ = 0;
    }
    for (const Kept& k : kept)
        std::free(k.block);
}

size_t BlockKeeper::KeptBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return keptBytes_;
}

}  // namespace os
