// A set of kind codes (CP_FileSpec::GetKind) that a folder walk keeps.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/CP_FileSpec.h"

class CP_FileFilter {
public:
    CP_FileFilter() = default;
    CP_FileFilter(std::initializer_list<uint32_t> kinds) : kinds_(kinds) {}
    CP_FileFilter(int16_t count, const uint32_t* kinds) {
        if (kinds && count > 0) kinds_.assign(kinds, kinds + count);
    }

    int16_t GetCount() const { return static_cast<int16_t>(kinds_.size()); }
    // True when the spec's kind is one of the codes.
    bool Matches(const CP_FileSpec& spec) const;

private:
    std::vector<uint32_t> kinds_;
};
