// Texts by four-character id, kept sorted (ids compare as unsigned values; equal ids keep their order
// of insertion). The body of a string-table file: per entry its id and text, then 'Done'.
#pragma once

#include <vector>

#include "core/streaming/VoStreamable.h"

class VoStringTable : public VoStreamable {
public:
    VO_CLASS_NAME("VoStringTable")

    void WriteTo(VoStream& stream) override;
    // Adds to the entries held; ends at 'Done' or at the end of the data.
    void ReadFrom(VoStream& stream) override;
    virtual void Clear() { entries_.clear(); }

    void Add(VoID id, const VoString& text);
    // False, with text untouched, when no entry has the id.
    bool Find(VoID id, VoString& text) const;
    // The entry's text; the empty text for id 0 or a missing id.
    const VoString& Lookup(VoID id) const;
    size_t Size() const { return entries_.size(); }
    // The ids of the entries, in the table's order.
    std::vector<VoID> Ids() const;

private:
    struct Entry {
        VoID id;
        VoString text;
    };
    const Entry* Search(VoID id) const;

    std::vector<Entry> entries_;
    VoString empty_;
};
