// Walks the drives present (the bits of the logical-drive mask, indices 0 to 31) in letter order.
#pragma once

#include <cstdint>

#include "platform/CP_Volume.h"

class CP_VolumeIterator {
public:
    // The end iterator.
    CP_VolumeIterator() = default;
    // begin true: stands before drive index 0; false: the end iterator.
    explicit CP_VolumeIterator(bool begin)
        : active_(begin), argument_(begin ? 1 : 0), next_(begin ? 0 : -1) {}

    // Moves to the next drive present; past the last one the iterator equals the end iterator.
    void Next();
    CP_Volume GetVolume() const { return current_; }
    // Iterators differ when their next indices differ.
    bool NotEquals(const CP_VolumeIterator& other) const { return next_ != other.next_; }
    bool operator!=(const CP_VolumeIterator& other) const { return NotEquals(other); }
    bool operator==(const CP_VolumeIterator& other) const { return !NotEquals(other); }

private:
    bool active_ = false;
    uint8_t argument_ = 0;
    int16_t next_ = -1;
    CP_Volume current_;
};
