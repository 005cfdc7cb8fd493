// TSY files whose header is followed by an uncompressed thumbnail record; writes plain TSY files.
// It shares the TSY codes and signature test, so the registry, finding the TSY kind first, never
// chooses it: callers that know the variant use it directly.
#pragma once

#include "document/streamers/VoStreamerTsy.h"

class VoStreamerTsyThumb : public VoStreamerTsy {
protected:
    // The record's pixels as an RGBA picture. A file with a JPEG stream after the header, a record
    // that says none follows, or one whose data cannot fill its size gives null.
    VoImage* ReadImage(VoStream& stream) override;
};
