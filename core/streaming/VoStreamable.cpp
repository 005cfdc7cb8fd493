/*
 * Makes same-class objects by registered name and gives WriteTo and ReadFrom empty defaults.
 */
#include "core/streaming/VoStreamable.h"

#include "core/registry/ClassRegistry.h"

VoStreamable* VoStreamable::NewOfSameClass() const {
    return ClassRegistry::Instance().Create(ClassName());
}

void VoStreamable::WriteTo(VoStream&) {}
void VoStreamable::ReadFrom(VoStream&) {}
