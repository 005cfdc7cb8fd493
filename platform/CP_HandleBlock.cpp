/*
 * Manages a movable global memory block, which has an address only while locked; GetPointer locks
 * on demand and the block stays locked until Unlock.
 */
#include "platform/CP_HandleBlock.h"

#include <algorithm>

#include "os/Clipboard.h"
#include "platform/CP_BaseException.h"

CP_HandleBlock::CP_HandleBlock(uint32_t size)
    : memory_(os::GlobalAlloc(os::GMEM_MOVEABLE | os::GMEM_ZEROINIT, size)), size_(size) {
    ThrowIfNull(memory_, "CP_HandleBlock", __LINE__);
}

CP_HandleBlock::~CP_HandleBlock() {
    if (!owns_) return;
    if (locked_) os::GlobalUnlock(memory_);
    os::GlobalFree(memory_);
}

void* CP_HandleBlock::GetPointer() {
    if (!locked_) Lock();
    return pointer_;
}

uint32_t CP_HandleBlock::GetSize() const {
    // The system may round an allocation up, so the requested size is the upper limit.
    return static_cast<uint32_t>(std::min<size_t>(os::GlobalSize(memory_), size_));
}

void CP_HandleBlock::Lock() {
    if (locked_) return;
    pointer_ = os::GlobalLock(memory_);
    // After a failed lock the flag stays 0, and the next GetPointer tries again.
    locked_ = pointer_ ? 1 : 0;
}

void CP_HandleBlock::Unlock() {
    if (!locked_) return;
    os::GlobalUnlock(memory_);
    locked_ = 0;
    pointer_ = nullptr;
}
