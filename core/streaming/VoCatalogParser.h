// The encoder of catalogue documents: the binary encoding, with objects framed by line ends (which
// the binary encoding writes as nothing).
#pragma once

#include "core/streaming/VoParser.h"

class VoCatalogParser : public VoParser {
public:
    explicit VoCatalogParser(VoStream* stream = nullptr) : VoParser(stream) {}
    void WriteObject(VoStreamable& object) override;
};
