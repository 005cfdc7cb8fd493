// Declares an interface-file action class of its own name that runs one Execute and copies itself.
#pragma once

#include "core/actions/VoActionStreamable.h"

#define VO_PLAIN_ACTION_KIND(Class)                                                     \
    class Class : public VoActionStreamable {                                           \
    public:                                                                             \
        VO_CLASS_NAME(#Class)                                                           \
        void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override; \
        VoActionStreamable* Clone() const override { return new Class(*this); }         \
    }
