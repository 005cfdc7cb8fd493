// Payloads whose value is one of the palette's own lists: the keyword records and the colour groups'
// shown flags. Receivers copy the list; the payload keeps its own.
#pragma once

#include <cstdint>
#include <vector>

#include "core/actions/VoActionData.h"
#include "document/model/VoDocument.h"

class VoKeyWordListActionData : public VoActionData {
public:
    explicit VoKeyWordListActionData(VoKeywordList list = {}, bool update = true)
        : VoActionData(update), list_(std::move(list)) {}
    const VoKeywordList& GetList() const { return list_; }

private:
    VoKeywordList list_;
};

class VoShownFlagsActionData : public VoActionData {
public:
    explicit VoShownFlagsActionData(std::vector<uint8_t> flags = {}, bool update = true)
        : VoActionData(update), flags_(std::move(flags)) {}
    const std::vector<uint8_t>& GetFlags() const { return flags_; }

private:
    std::vector<uint8_t> flags_;
};

// The keyword list as the keyword dialog hands it back to the palette.
using VoKeyWordVectorData = VoKeyWordListActionData;
