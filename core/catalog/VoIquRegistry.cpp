/*
 * Stores a flat list of entries and finds them by linear scan, so the first match in insertion
 * order wins. WriteTo and ReadFrom must agree on the field order and on the 'Done' id that ends
 * the list. The finders return pointers into the vector, which adding or replacing entries can
 * invalidate.
 */
#include "core/catalog/VoIquRegistry.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoIquRegistry)

void VoIquRegistry::WriteTo(VoStream& stream) {
    stream.NewLine();
    stream.WriteString("Items", nullptr, true);
    stream.NewLine();
    stream.Indent(1);
    for (const Entry& e : entries_) {
        stream.WriteID(e.id, nullptr, true);
        stream.WriteString(e.name, nullptr, true);
        // Offset and length pass through the stream as signed values and are cast back in
        // ReadFrom: 3000000000 goes out as -1294967296 and returns as 3000000000.
        stream.WriteInt32(static_cast<int32_t>(e.offset), nullptr, true);
        stream.WriteInt32(static_cast<int32_t>(e.length), nullptr, true);
        stream.NewLine();
    }
    stream.WriteID(FourCC("Done"), nullptr, true);
    stream.Indent(-1);
}

void VoIquRegistry::ReadFrom(VoStream& stream) {
    stream.ReadString();
    while (!stream.AtEnd()) {
        const VoID id = stream.ReadID();
        // This test comes before the other fields are read, because the end mark carries none. An
        // entry can therefore not use 'Done' as its id.
        if (id == FourCC("Done")) break;
        Entry e;
        e.id = id;
        e.name = stream.ReadString();
        e.offset = static_cast<uint32_t>(stream.ReadInt32());
        e.length = static_cast<uint32_t>(stream.ReadInt32());
        entries_.push_back(std::move(e));
    }
}

uint32_t VoIquRegistry::FindIdByName(const VoString& name) const {
    const Entry* e = FindByName(name);
    return e ? e->id : 0;
}

const VoIquRegistry::Entry* VoIquRegistry::FindByName(const VoString& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const VoIquRegistry::Entry* VoIquRegistry::FindById(uint32_t id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

uint32_t VoIquRegistry::NextId() const {
    return entries_.size() <= 1 ? 1 : entries_.back().id + 1;
}
