/*
 * Streams small settings records that carry just their own values, with no action pair and no
 * registration. Reading is by position, so each ReadFrom has to follow the order of its WriteTo.
 * The two list records put a count before their entries and share ReadCounted to read them back.
 */
#include "core/settings/VoSettingsRecords.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoWindowLocation)
VO_REGISTER_CLASS(VoPathPreference)
VO_REGISTER_CLASS(VoInt32Preference)
VO_REGISTER_CLASS(VoSkinPreference)
VO_REGISTER_CLASS(VoMainSkinPreference)
VO_REGISTER_CLASS(VoSkinNamePreference)

namespace {

// Reads count entries, stopping at the end of the data; a negative count reads none.
template <class Fn>
int32_t ReadCounted(VoStream& stream, Fn readOne) {
    // The result is the number of entries read, not the number announced: a count of 5 with data
    // for two gives 2. The end is tested between entries, not inside one.
    const int32_t count = stream.ReadInt32();
    int32_t read = 0;
    while (read < count && !stream.AtEnd()) {
        readOne();
        ++read;
    }
    return read;
}

}  // namespace

void VoWindowLocation::WriteTo(VoStream& stream) {
    stream.WriteInt32(frame_.left, "XPos", true);
    stream.WriteInt32(frame_.top, "YPos", true);
    // Size is stored instead of the far edges: left 100 and right 740 give a width of 640.
    stream.WriteInt32(frame_.right - frame_.left, "W", true);
    stream.WriteInt32(frame_.bottom - frame_.top, "H", true);
    stream.WriteChar(shown_ ? 1 : 0, "Shown", true);
}

void VoWindowLocation::ReadFrom(VoStream& stream) {
    const int32_t x = stream.ReadInt32();
    const int32_t y = stream.ReadInt32();
    const int32_t w = stream.ReadInt32();
    const int32_t h = stream.ReadInt32();
    // Adding as unsigned makes an extreme position and size wrap, where a signed overflow would be
    // undefined. Normally 100 plus 640 just gives back 740.
    SetBounds(x, y, static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(w)),
              static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(h)));
    // Any value other than 0 means shown, though WriteTo only writes 1 or 0.
    shown_ = stream.ReadChar() != 0;
}

void VoPathPreference::WriteTo(VoStream& stream) {
    stream.WriteString(path, "Path", true);
}
void VoPathPreference::ReadFrom(VoStream& stream) {
    path = stream.ReadString();
}

void VoInt32Preference::WriteTo(VoStream& stream) {
    stream.WriteInt32(value_, "Value", true);
}
void VoInt32Preference::ReadFrom(VoStream& stream) {
    value_ = stream.ReadInt32();
}

void VoSkinPreference::WriteTo(VoStream& stream) {
    // ReadFrom relies on this number to know where the list ends, so count_ must equal the number
    // of entries.
    stream.WriteInt32(count_, "TotalFiles", true);
    for (const Entry& e : entries_) {
        stream.WriteString(e.first, nullptr, true);
        stream.WriteID(e.second, nullptr, true);
    }
}

void VoSkinPreference::ReadFrom(VoStream& stream) {
    count_ = ReadCounted(stream, [&] {
        // The name needs its own statement: the order in which call arguments are evaluated is not
        // fixed, so two reads inside emplace_back could take the ID first.
        VoString name = stream.ReadString();
        entries_.emplace_back(std::move(name), stream.ReadID());
    });
}

void VoMainSkinPreference::WriteTo(VoStream& stream) {
    stream.WriteID(skin_, "DefaultSkin", true);
}
void VoMainSkinPreference::ReadFrom(VoStream& stream) {
    skin_ = stream.ReadID();
}

void VoSkinNamePreference::WriteTo(VoStream& stream) {
    stream.WriteInt32(count_, "TotalNames", true);
    for (const Pair& p : pairs_) {
        stream.WriteID(p.first, nullptr, true);
        stream.WriteID(p.second, nullptr, true);
    }
}

void VoSkinNamePreference::ReadFrom(VoStream& stream) {
    count_ = ReadCounted(stream, [&] {
        // Read ahead of the call for the same reason; otherwise the two IDs of a pair could be
        // swapped.
        const VoID first = stream.ReadID();
        pairs_.emplace_back(first, stream.ReadID());
    });
}
