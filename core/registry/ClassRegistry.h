// The program-wide list of (class name, factory) pairs by which streamed objects are re-created.
#pragma once

#include <vector>

#include "core/VoTypes.h"
#include "core/init/ModuleInit.h"

class VoStreamable;

class ClassRegistry {
public:
    using Factory = VoStreamable* (*)();
    struct Entry {
        VoString name;
        Factory factory;
    };

    static ClassRegistry& Instance();

    // Appends; a name already present is not replaced (lookups find the first).
    void Register(const VoString& name, Factory factory);
    // The first factory registered under exactly this name, or null.
    Factory Find(const VoString& name) const;
    // A new object of the named class (count 1, owned by the caller), or null.
    VoStreamable* Create(const VoString& name) const;

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// Registers a class under its identifier from the main start-up list:
//   VO_REGISTER_CLASS(VoImageLayer);            in the class's .cpp file
//   VO_REGISTER_CLASS_AS(VoTypedImage<PxRgbaBytes>, "VoRgbaImage");
#define VO_REGISTER_CLASS_AS(Class, Name) VO_REGISTER_CLASS_AS_IMPL(Class, Name, __COUNTER__)
#define VO_REGISTER_CLASS(Class) VO_REGISTER_CLASS_AS_IMPL(Class, #Class, __COUNTER__)
#define VO_REGISTER_CLASS_AS_IMPL(Class, Name, Id) VO_REGISTER_CLASS_AS_IMPL2(Class, Name, Id)
#define VO_REGISTER_CLASS_AS_IMPL2(Class, Name, Id)                                                 \
    namespace {                                                                                       \
    void VoRegisterClass_##Id(bool start) {                                                         \
        if (start) ::ClassRegistry::Instance().Register(Name, []() -> ::VoStreamable* { return new Class(); }); \
    }                                                                                                 \
    const ::ModuleInit::AddToMain kVoClassRegistrar_##Id(&VoRegisterClass_##Id);                 \
    }
