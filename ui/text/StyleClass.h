// The styled text editor's style table: the distinct text styles in order of first use and one style
// index per character. Runs are stretches of equal indices; the table only grows until cleared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/CP_M_ReferenceCounted.h"
#include "ui/canvas/VoTextStyle.h"

class VoStream;

class StyleClass : public CP_M_ReferenceCounted {
public:
    // Indices are 16-bit: at most this many styles; a text of at most kMaxIndices characters.
    static constexpr uint32_t kMaxStyles = 65536;
    static constexpr uint32_t kMaxIndices = 32767;
    // FindOrAdd's answer when the table is full and the style is new.
    static constexpr int32_t kFull = -1;

    StyleClass() = default;
    StyleClass(const StyleClass& other)
        : CP_M_ReferenceCounted(), styles_(other.styles_), indices_(other.indices_) {}
    StyleClass& operator=(const StyleClass& other) {
        styles_ = other.styles_;
        indices_ = other.indices_;
        return *this;
    }
    ~StyleClass() override = default;

    // Binary form: style count, the styles, index count, the indices (all through typed values).
    virtual void WriteTo(VoStream& stream) const;
    // Appends what the stream holds. Counts out of range, indices naming no style or a stream that ends
    // early fail before anything is appended, leaving the table as it was.
    virtual bool ReadFrom(VoStream& stream);

    // The first equal entry, or a copy appended; kFull when a new entry would pass kMaxStyles.
    int32_t FindOrAdd(const VoTextStyle& style);
    // Positions from..to, both inclusive, take the style; false (nothing changed) when the table is full.
    bool SetRange(uint32_t from, uint32_t to, const VoTextStyle& style);
    bool Append(uint32_t n, const VoTextStyle& style);
    bool Insert(uint32_t position, uint32_t n, const VoTextStyle& style);
    // Removes the indices of from up to, not including, to.
    void Erase(uint32_t from, uint32_t to);
    // FindOrAdd for many styles in a row: the entries are indexed by hash once, so that each look-up
    // compares only entries of an equal hash. The table may change only through it while it is used.
    class Finder {
    public:
        explicit Finder(StyleClass& table);
        int32_t FindOrAdd(const VoTextStyle& style);

    private:
        StyleClass& table_;
        std::unordered_multimap<size_t, int32_t> byHash_;
    };

    const VoTextStyle& StyleAt(uint32_t position) const { return styles_[indices_[position]]; }
    void Clear();

    const std::vector<VoTextStyle>& Styles() const { return styles_; }
    std::vector<VoTextStyle>& Styles() { return styles_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    std::vector<uint32_t>& Indices() { return indices_; }

private:
    std::vector<VoTextStyle> styles_;
    std::vector<uint32_t> indices_;
};
