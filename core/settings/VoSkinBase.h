// What the settings need of the view toolkit's skin registry: the registry object stays the same when a
// skin is reloaded, only its entries are replaced.
#pragma once

#include "core/streaming/VoStreamable.h"

class VoSkinBase : public VoStreamable {
public:
    // Replaces this registry's entries with copies of the other's, in its order.
    virtual void AssignEntriesFrom(const VoSkinBase& other) = 0;
};
