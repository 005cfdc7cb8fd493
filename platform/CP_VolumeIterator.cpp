/*
 * Advances by scanning the drive mask upward from the first index not yet tested.
 */
#include "platform/CP_VolumeIterator.h"

#include "os/FindFiles.h"

void CP_VolumeIterator::Next() {
    os::DWORD drives = os::GetLogicalDrives();
    if (drives != 0 && active_) {
        // Mask 5 gives index 0, then 2, then the end.
        for (int16_t i = next_; i >= 0 && i <= 31; ++i) {
            if (drives & (1u << i)) {
                current_ = CP_Volume(i);
                next_ = static_cast<int16_t>(i + 1);
                return;
            }
        }
    }
    active_ = false;
    next_ = -1;
}
