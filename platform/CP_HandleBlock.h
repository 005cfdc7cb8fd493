// One block of movable global memory, the form in which clipboard data travels.
#pragma once

#include <cstdint>

#include "os/OsTypes.h"
#include "platform/CP_M_ReferenceCounted.h"

class CP_HandleBlock : public CP_M_ReferenceCounted {
public:
    // Movable and zero-filled; throws CP_MemoryException when it cannot be had.
    explicit CP_HandleBlock(uint32_t size);
    ~CP_HandleBlock() override;
    CP_HandleBlock(const CP_HandleBlock&) = delete;
    CP_HandleBlock& operator=(const CP_HandleBlock&) = delete;

    // Locks on first use.
    void* GetPointer();
    // The smaller of the block's actual and requested size.
    uint32_t GetSize() const;
    void Lock();
    void Unlock();
    os::HGLOBAL GetHandle() const { return memory_; }

private:
    os::HGLOBAL memory_;
    uint8_t owns_ = 1;
    uint8_t locked_ = 0;
    uint32_t size_;
    void* pointer_ = nullptr;
};
