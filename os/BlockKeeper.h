// Large blocks freed a moment ago, kept to be handed out again. A picture-sized block taken fresh from
// the system is first touched one page at a time, and each page is zeroed by the kernel on one core:
// over a render that costs more than the render's own passes, and it does not spread over cores. A
// re-render asks for the same sizes it just freed, so they are kept, up to a budget of bytes.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace os {

class BlockKeeper {
public:
    // Blocks under this size are left to the heap, which reuses them itself.
    static constexpr size_t kSmallest = size_t{1} << 20;

    explicit BlockKeeper(size_t budget) : budget_(budget) {}
    ~BlockKeeper() { Release(); }
    BlockKeeper(const BlockKeeper&) = delete;
    BlockKeeper& operator=(const BlockKeeper&) = delete;

    // A kept block of at least `bytes` and no more than half as large again (so a small request does not
    // hold a picture's block), the smallest such; null when none fits. Its bytes are left as they were.
    void* Take(size_t bytes);
    // Keeps a block from malloc or calloc, or frees it when it is small or larger than the budget; the
    // longest kept blocks are freed to stay within the budget.
    void Keep(void* block);
    // Frees every kept block.
    void Release();
    size_t KeptBytes() const;

private:
    struct Kept {
        void* block;
        size_t capacity;
    };
    const size_t budget_;
    mutable std::mutex mutex_;
    std::vector<Kept> kept_;  // oldest first
    size_t keptBytes_ = 0;
};

}  // namespace os
