/*
 * Keeps three linked ids per id in a vector sorted by id, and streams each entry as four ids in a
 * row. Add keeps the order as it inserts; ReadFrom appends and restores the order once at the end,
 * because Find searches by halving.
 */
#include "core/strings/VoTextLinks.h"

#include "core/streaming/VoStream.h"
#include "core/strings/VoSortedById.h"

namespace {
constexpr VoID kTextLinksDone = FourCC("Done");
}

void VoTextLinks::Add(VoID id, VoID first, VoID second, VoID third) {
    VoInsertSorted(entries_, Entry{id, {first, second, third}});
}

bool VoTextLinks::Find(VoID id, VoID& first, VoID& second, VoID& third) const {
    const Entry* e = VoSearchSorted(entries_, id);
    if (!e) return false;
    first = e->links[0];
    second = e->links[1];
    third = e->links[2];
    return true;
}

void VoTextLinks::WriteTo(VoStream& stream) {
    stream.NewLine();
    for (const Entry& e : entries_) {
        if (e.id == kTextLinksDone) continue;
        stream.WriteID(e.id, nullptr, true);
        for (VoID link : e.links)
            stream.WriteID(link, nullptr, true);
        stream.NewLine();
    }
    stream.WriteID(kTextLinksDone, nullptr, true);
    stream.NewLine();
}

void VoTextLinks::ReadFrom(VoStream& stream) {
    while (!stream.AtEnd()) {
        const VoID id = stream.ReadID();
        if (id == kTextLinksDone) break;
        VoID links[3];
        // The links are read without a test for 'Done', so a link may hold that value; only one in
        // the id position ends the body.
        for (VoID& link : links)
            link = stream.ReadID();
        entries_.push_back(Entry{id, {links[0], links[1], links[2]}});
    }
    VoSortAppended(entries_);
}
