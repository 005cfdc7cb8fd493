// The stream form of pixel records: Name{v0,v1,...}. Text reads take values until the group closes, so
// fewer values leave the remaining channels and extra ones land where the record's channel map sends them;
// binary reads take exactly the values written.
#pragma once

#include <cstdint>

#include "core/streaming/VoParser.h"
#include "core/streaming/VoStream.h"

template <class WriteOne>
void PxWriteGroup(VoStream& stream, const char* name, int count, WriteOne writeOne) {
    stream.WriteOpen(name, '{');
    for (int i = 0; i < count; ++i) {
        if (i) stream.WriteComma();
        writeOne(i);
    }
    stream.WriteClose('}');
}

// readOne(i) reads one value for channel index i.
template <class ReadOne>
void PxReadGroup(VoStream& stream, int count, ReadOne readOne) {
    if (!stream.ReadOpen()) return;
    if (!stream.GetParser()->IsTextEncoding()) {
        for (int i = 0; i < count; ++i) {
            if (i) stream.ReadComma();
            readOne(i);
        }
        stream.ReadClose();
        return;
    }
    // Bounded: a group that never closes ends with the data.
    for (int i = 0; i < 4096 && !stream.ReadClose() && !stream.AtEnd(); ++i)
        readOne(i);
}
