/*
 * Keeps a tool's cursors by index and streams their ids in two forms. Text arrives as one token
 * that ParseToken splits into fields, binary as a count followed by the ids; both end in Place,
 * which keeps each id at the index it was written from.
 */
#include "tools/VoStreamingCursorList.h"

#include <algorithm>

#include "core/streaming/VoParser.h"
#include "core/streaming/VoStream.h"

VoStreamingCursorList& VoStreamingCursorList::operator=(const VoStreamingCursorList& other) {
    VoStreamingMember::operator=(other);
    cursors_ = other.cursors_;
    return *this;
}

bool VoStreamingCursorList::IsDefault() const {
    // The member's always-write flag overrides the content test, so even a list of default cursors
    // is then written.
    if (alwaysWrite_) return false;
    for (const VoCursor& c : cursors_)
        if (c.GetID() != 0) return false;
    return true;
}

void VoStreamingCursorList::Write(VoStream& stream) {
    if (IsDefault()) return;
    // Entries past kMaxEntries are left out, so the count fits the signed 16-bit field.
    const size_t count = std::min<size_t>(cursors_.size(), kMaxEntries);
    const bool binary = !stream.GetParser()->IsTextEncoding();
    stream.WriteOpen(name_.c_str(), '(');
    // Binary has no list end to look for: the count comes first.
    if (binary) stream.WriteInt16(static_cast<int16_t>(count), nullptr, false);
    for (size_t i = 0; i < count; ++i) {
        // Text puts commas between ids only; binary also needs one before the first, to part it
        // from the count. Three ids give two commas in text and three in binary, and Read expects
        // one before every id.
        if (i || binary) stream.WriteComma();
        stream.WriteID(cursors_[i].GetID(), nullptr, false);
    }
    stream.WriteClose(')');
}

void VoStreamingCursorList::Place(uint32_t position, VoID id) {
    if (id == 0) return;
    if (position < cursors_.size()) {
        // The record keeps its name; it takes the id and the image found for it.
        VoCursor fresh(cursors_[position].GetName(), id);
        // Only this place changes, and the size stays the same.
        cursors_[position] = fresh;
    } else if (position < kMaxEntries) {
        // Skipped places before it stay default cursors, so what was written reads back in its place.
        while (cursors_.size() < position)
            cursors_.emplace_back();
        // With one cursor held and position 3, defaults fill places 1 and 2 and the id lands at 3.
        cursors_.emplace_back(VoString(), id);
    }
}

void VoStreamingCursorList::ParseToken(VoParser& parser, const VoString& token) {
    const uint32_t n = std::min(VoParser::CountFields(token), kMaxEntries);
    for (uint32_t i = 0; i < n; ++i) {
        VoString item = VoParser::GetField(token, i);
        parser.ResolveDefine(item);
        // An empty field still uses up its index, so the ids after it keep their places.
        if (item.empty()) continue;
        Place(i, VoParser::TokenToID(item));
    }
}

void VoStreamingCursorList::Read(VoStream& stream) {
    if (stream.GetParser()->IsTextEncoding()) {
        VoString token;
        stream.ReadToken(token);
        ParseToken(*stream.GetParser(), token);
        return;
    }
    stream.ReadOpen();
    const int16_t count = stream.ReadInt16();
    // A zero or negative count reads no entries.
    for (int16_t i = 0; i < count; ++i) {
        stream.ReadComma();
        Place(static_cast<uint32_t>(i), stream.ReadID());
    }
    stream.ReadClose();
}

bool VoStreamingCursorList::ApplyAt(int32_t index, bool grow) {
    // With two cursors and index 4, grow false returns false and leaves the list alone; grow true
    // lets CursorAt extend it to five.
    if (index < 0 || (!grow && static_cast<size_t>(index) >= cursors_.size())) return false;
    CursorAt(static_cast<uint32_t>(index)).Apply();
    return true;
}

VoCursor& VoStreamingCursorList::CursorAt(uint32_t index) {
    while (cursors_.size() <= index)
        cursors_.emplace_back();
    // The reference lasts only until the list next grows or is cleared.
    return cursors_[index];
}
