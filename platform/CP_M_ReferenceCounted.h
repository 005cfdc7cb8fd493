// Intrusive reference count: the base of almost every shared object. Not thread-safe by design: shared
// objects are used from the UI thread only.
#pragma once

#include <cstdint>

class CP_M_ReferenceCounted {
public:
    CP_M_ReferenceCounted() = default;
    // A copy is a new object: it starts owned by its creator, whatever the source's count.
    CP_M_ReferenceCounted(const CP_M_ReferenceCounted&) {}
    CP_M_ReferenceCounted& operator=(const CP_M_ReferenceCounted&) { return *this; }
    virtual ~CP_M_ReferenceCounted() { count_ = 0; }

    void AddRef() { ++count_; }

    // Deletes the object when the count drops to zero; a count already at zero is left alone (objects
    // held by value never go through here).
    void Release() {
        if (count_ == 0) return;
        if (--count_ == 0) delete this;
    }

    uint32_t GetRefCount() const { return count_; }

    // Drops one count without deleting: for an owner holding a counted object by value, just before
    // that member is destroyed.
    void Unreference() { --count_; }

private:
    uint32_t count_ = 1;
};
