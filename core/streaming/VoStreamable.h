// An object that writes itself to a stream, reads itself back, names its class and can make a fresh
// object of its class through the class registry.
#pragma once

#include "core/VoTypes.h"
#include "platform/CP_M_ReferenceCounted.h"

class VoStream;

class VoStreamable : public CP_M_ReferenceCounted {
public:
    ~VoStreamable() override = default;

    // A new default object of the same class (count 1, owned by the caller), or null when the class is
    // not registered.
    virtual VoStreamable* NewOfSameClass() const;
    // Exactly the name the class is registered under.
    virtual VoString ClassName() const = 0;
    virtual void WriteTo(VoStream& stream);
    virtual void ReadFrom(VoStream& stream);

    // Base step of assignment and cloning: copies nothing (never the count).
    VoStreamable* AssignBase(const VoStreamable&) { return this; }
};

// Inside a class body: the class name it is registered under.
#define VO_CLASS_NAME(Name)               \
    VoString ClassName() const override { \
        return Name;                      \
    }
