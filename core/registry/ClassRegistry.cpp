/*
 * Turns a class name into a new object by a linear search of the registered factories. The list is
 * a function-local static, so it is built on first use, whichever caller comes first.
 */
#include "core/registry/ClassRegistry.h"

#include <cstring>

ClassRegistry& ClassRegistry::Instance() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::Register(const VoString& name, Factory factory) { entries_.push_back({name, factory}); }

ClassRegistry::Factory ClassRegistry::Find(const VoString& name) const {
    for (const Entry& e : entries_) {
        if (e.name.size() == name.size() && std::memcmp(e.name.data(), name.data(), name.size()) == 0)
            return e.factory;
    }
    return nullptr;
}

VoStreamable* ClassRegistry::Create(const VoString& name) const {
    Factory f = Find(name);
    return f ? f() : nullptr;
}
