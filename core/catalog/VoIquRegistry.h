// Where each catalogued piece lies in the catalogue's data file: (id, name, offset, length) entries in
// insertion order.
#pragma once

#include <vector>

#include "core/streaming/VoStreamable.h"

class VoIquRegistry : public VoStreamable {
public:
    VO_CLASS_NAME("VoIquRegistry")

    struct Entry {
        uint32_t id = 0;
        VoString name;
        uint32_t offset = 0;
        uint32_t length = 0;
    };

    void WriteTo(VoStream& stream) override;
    // Appends to the entries held; ends at 'Done' or at the end of the data.
    void ReadFrom(VoStream& stream) override;
    virtual VoIquRegistry* Clone() const { return new VoIquRegistry(*this); }
    virtual std::vector<Entry>& GetItems() { return entries_; }
    virtual void SetItems(const std::vector<Entry>& entries) {
        if (&entries != &entries_) entries_ = entries;
    }
    // The id of the first entry of exactly this name; 0 when there is none.
    virtual uint32_t FindIdByName(const VoString& name) const;
    const Entry* FindByName(const VoString& name) const;
    const Entry* FindById(uint32_t id) const;
    // 1 for a registry of at most one entry, else the last entry's id plus one.
    uint32_t NextId() const;

private:
    std::vector<Entry> entries_;
};
