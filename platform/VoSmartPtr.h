// The one-pointer handle through which holders share reference-counted objects.
//
// Construction from a plain pointer adopts the creator's reference; assignment from a plain pointer adds
// one (the caller keeps its own). Copies add, destruction releases.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/CP_M_ReferenceCounted.h"

template <class T>
class VoSmartPtr {
public:
    VoSmartPtr() = default;
    VoSmartPtr(std::nullptr_t) {}
    // Adopts: the count is not raised.
    VoSmartPtr(T* object) : ptr_(object) {}
    VoSmartPtr(const VoSmartPtr& other) : ptr_(nullptr) {
        if (other.ptr_) Counted(other.ptr_)->AddRef();
        ptr_ = other.ptr_;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    VoSmartPtr(const VoSmartPtr<U>& other) : ptr_(nullptr) {
        T* p = other.Get();
        if (p) Counted(p)->AddRef();
        ptr_ = p;
    }
    ~VoSmartPtr() { Drop(); }

    VoSmartPtr& operator=(const VoSmartPtr& other) { return Assign(other.ptr_); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    VoSmartPtr& operator=(const VoSmartPtr<U>& other) {
        return Assign(other.Get());
    }
    // Adds a reference: the caller still owns the one it had.
    VoSmartPtr& operator=(T* object) { return Assign(object); }
    VoSmartPtr& operator=(std::nullptr_t) {
        Drop();
        return *this;
    }

    // Releases this handle's reference and forgets the object.
    void Drop() {
        if (ptr_) {
            T* p = ptr_;
            ptr_ = nullptr;
            Counted(p)->Release();
        }
    }

    // Gives the reference to the caller without releasing it.
    T* Detach() {
        T* p = ptr_;
        ptr_ = nullptr;
        return p;
    }

    T* Get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; }

private:
    static CP_M_ReferenceCounted* Counted(T* p) { return static_cast<CP_M_ReferenceCounted*>(p); }

    VoSmartPtr& Assign(T* object) {
        if (object) Counted(object)->AddRef();
        T* old = ptr_;
        ptr_ = object;
        if (old) Counted(old)->Release();
        return *this;
    }

    T* ptr_ = nullptr;
};

// Run-time tested down-cast that hands the caller a new reference (adopt it into a handle), or null with
// nothing added when the object is of another class.
template <class T>
T* VoSmartCast(CP_M_ReferenceCounted* object) {
    T* result = dynamic_cast<T*>(object);
    if (result) static_cast<CP_M_ReferenceCounted*>(result)->AddRef();
    return result;
}
