/*
 * Keeps texts in a vector sorted by id and moves them to and from a stream. Add inserts in place,
 * while ReadFrom appends and must sort again before Search, used by Find and Lookup, can work.
 */
#include "core/strings/VoStringTable.h"

#include "core/streaming/VoStream.h"
#include "core/strings/VoSortedById.h"

namespace {
constexpr VoID kDone = FourCC("Done");
}

void VoStringTable::Add(VoID id, const VoString& text) {
    VoInsertSorted(entries_, Entry{id, text});
}

// Among equal ids the result is the one the halving meets first: in a table of just three equal
// entries, index 1.
const VoStringTable::Entry* VoStringTable::Search(VoID id) const {
    return VoSearchSorted(entries_, id);
}

bool VoStringTable::Find(VoID id, VoString& text) const {
    const Entry* e = Search(id);
    if (!e) return false;
    text = e->text;
    return true;
}

// The reference points into entries_ or at empty_, so use it before the table next changes.
const VoString& VoStringTable::Lookup(VoID id) const {
    if (id == 0) return empty_;
    const Entry* e = Search(id);
    return e ? e->text : empty_;
}

std::vector<VoID> VoStringTable::Ids() const {
    std::vector<VoID> ids;
    ids.reserve(entries_.size());
    for (const Entry& e : entries_)
        ids.push_back(e.id);
    return ids;
}

void VoStringTable::WriteTo(VoStream& stream) {
    stream.NewLine();
    for (const Entry& e : entries_) {
        // An entry under 'Done' would end the body when read back: it is left out.
        if (e.id == kDone) continue;
        stream.WriteID(e.id, nullptr, true);
        stream.WriteString(e.text, nullptr, true);
        stream.NewLine();
    }
    stream.WriteID(kDone, nullptr, true);
    stream.NewLine();
}

void VoStringTable::ReadFrom(VoStream& stream) {
    while (!stream.AtEnd()) {
        const VoID id = stream.ReadID();
        if (id == kDone) break;
        VoString text = stream.ReadString();
        entries_.push_back(Entry{id, std::move(text)});
    }
    VoSortAppended(entries_);
}
