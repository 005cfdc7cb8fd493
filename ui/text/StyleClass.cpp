/*
 * Keeps a table of distinct text styles and, for each character, an index into it. Edits first
 * turn a style into an index through FindOrAdd and only then touch the indices, so a full table
 * refuses the edit before any character changes. Entries are appended and never moved or removed
 * singly, which keeps existing indices valid. Finder does the same look-up through a hash index
 * for long series of styles.
 */
#include "ui/text/StyleClass.h"

#include <algorithm>

#include "core/streaming/VoStream.h"
#include "ui/canvas/VoTextStyleHash.h"

void StyleClass::WriteTo(VoStream& stream) const {
    stream.WriteInt32(static_cast<int32_t>(styles_.size()));
    for (const VoTextStyle& s : styles_)
        s.WriteTo(stream);
    stream.WriteInt32(static_cast<int32_t>(indices_.size()));
    for (uint32_t i : indices_)
        stream.WriteInt32(static_cast<int32_t>(i));
}

bool StyleClass::ReadFrom(VoStream& stream) {
    if (stream.AtEnd()) return false;
    const int32_t n = stream.ReadInt32();
    // The room left is compared with the count, rather than a sum with the limit, and it is
    // checked before the vector is sized, so a wild count cannot cause a huge allocation.
    if (n < 0 || static_cast<uint32_t>(n) > kMaxStyles - styles_.size()) return false;
    std::vector<VoTextStyle> styles(static_cast<size_t>(n));
    for (VoTextStyle& s : styles) {
        if (stream.AtEnd()) return false;
        s.ReadFrom(stream);
    }
    if (stream.AtEnd()) return false;
    const int32_t m = stream.ReadInt32();
    if (m < 0 || static_cast<uint32_t>(m) > kMaxIndices - std::min<size_t>(indices_.size(), kMaxIndices))
        return false;
    // Indices are checked against the joined table: with 3 styles here and 2 read, 0 to 4 pass and
    // 5 fails.
    const size_t total = styles_.size() + styles.size();
    std::vector<uint32_t> indices(static_cast<size_t>(m));
    for (uint32_t& i : indices) {
        if (stream.AtEnd()) return false;
        const int32_t v = stream.ReadInt32();
        if (v < 0 || static_cast<size_t>(v) >= total) return false;
        i = static_cast<uint32_t>(v);
    }
    // Everything was read into local vectors, so the table is first touched here, after the last
    // check that can fail.
    styles_.insert(styles_.end(), styles.begin(), styles.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    return true;
}

int32_t StyleClass::FindOrAdd(const VoTextStyle& style) {
    for (size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i] == style) return static_cast<int32_t>(i);
    // Tested after the search: a full table still answers for a style it already holds.
    if (styles_.size() >= kMaxStyles) return kFull;
    styles_.push_back(style);
    return static_cast<int32_t>(styles_.size() - 1);
}

// Keeps a reference to the table, which must outlive the finder. A multimap is needed because
// different styles may share a hash and the table may hold equal entries.
StyleClass::Finder::Finder(StyleClass& table) : table_(table) {
    byHash_.reserve(table.styles_.size());
    for (size_t i = 0; i < table.styles_.size(); ++i)
        byHash_.emplace(HashTextStyle(table.styles_[i]), static_cast<int32_t>(i));
}

int32_t StyleClass::Finder::FindOrAdd(const VoTextStyle& style) {
    const size_t hash = HashTextStyle(style);
    int32_t found = kFull;
    const auto range = byHash_.equal_range(hash);
    // Entries of equal hash come in no set order, so the lowest matching index is sought; the
    // answer then agrees with the table's own FindOrAdd.
    for (auto it = range.first; it != range.second; ++it)
        if ((found == kFull || it->second < found) && table_.styles_[it->second] == style) found = it->second;
    if (found != kFull) return found;
    if (table_.styles_.size() >= kMaxStyles) return kFull;
    table_.styles_.push_back(style);
    const auto index = static_cast<int32_t>(table_.styles_.size() - 1);
    // The new entry is indexed at once, or the next equal style would be added a second time.
    byHash_.emplace(hash, index);
    return index;
}

bool StyleClass::SetRange(uint32_t from, uint32_t to, const VoTextStyle& style) {
    const int32_t index = FindOrAdd(style);
    if (index == kFull) return false;
    // Positions past the last character are ignored, even when to is the largest uint32_t.
    for (uint32_t p = from; p <= to && p < indices_.size(); ++p)
        indices_[p] = static_cast<uint32_t>(index);
    return true;
}

// The text length limit is not checked here; VoEditText::InsertText cuts its piece to fit before
// calling.
bool StyleClass::Append(uint32_t n, const VoTextStyle& style) {
    const int32_t index = FindOrAdd(style);
    if (index == kFull) return false;
    indices_.insert(indices_.end(), n, static_cast<uint32_t>(index));
    return true;
}

bool StyleClass::Insert(uint32_t position, uint32_t n, const VoTextStyle& style) {
    const int32_t index = FindOrAdd(style);
    if (index == kFull) return false;
    // A position beyond the end appends.
    position = std::min<uint32_t>(position, static_cast<uint32_t>(indices_.size()));
    indices_.insert(indices_.begin() + position, n, static_cast<uint32_t>(index));
    return true;
}

// The styles stay even if no character uses them any more, since removing one would shift the
// indices of the rest.
void StyleClass::Erase(uint32_t from, uint32_t to) {
    to = std::min<uint32_t>(to, static_cast<uint32_t>(indices_.size()));
    if (from >= to) return;
    indices_.erase(indices_.begin() + from, indices_.begin() + to);
}

void StyleClass::Clear() {
    styles_.clear();
    indices_.clear();
}
