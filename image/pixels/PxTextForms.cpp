/*
 * Writes and reads the byte colour and the float triple as groups of values, with a callback
 * handling one channel per index. Reading ignores the name passed in.
 */
#include "core/pixels/PxGroupForm.h"
#include "image/pixels/PxFloatTriple.h"
#include "image/pixels/PxRgbaBytes.h"

void PxRgbaBytes::Write(VoStream& stream, const char* name) const {
    PxWriteGroup(stream, name, 4, [&](int i) {
        // ChannelPtr is not const, hence the cast; the pointer is only read through.
        stream.WriteInt16(*const_cast<PxRgbaBytes*>(this)->ChannelPtr(static_cast<int16_t>(i)), nullptr,
                          false);
    });
}

void PxRgbaBytes::Read(VoStream& stream, const char*) {
    PxReadGroup(stream, 4, [&](int i) {
        *ChannelPtr(static_cast<int16_t>(i)) = static_cast<uint8_t>(stream.ReadInt16());
    });
}

void PxFloatTriple::Write(VoStream& stream, const char* name) const {
    PxWriteGroup(stream, name, 3, [&](int i) { stream.WriteFloat(v[i], nullptr, false); });
}

void PxFloatTriple::Read(VoStream& stream, const char*) {
    PxReadGroup(stream, 3, [&](int i) { *ChannelPtr(static_cast<int16_t>(i)) = stream.ReadFloat(); });
}
