// Per id three linked text ids (short tooltip, long tooltip, a third that nothing reads).
#pragma once

#include <vector>

#include "core/streaming/VoStreamable.h"

class VoTextLinks : public VoStreamable {
public:
    VO_CLASS_NAME("VoTextLinks")

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;

    void Add(VoID id, VoID first, VoID second, VoID third);
    // False, with the outputs untouched, when no entry has the id.
    bool Find(VoID id, VoID& first, VoID& second, VoID& third) const;
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        VoID id;
        VoID links[3];
    };
    std::vector<Entry> entries_;
};
