/*
 * Streams a colour as four fractions of 65535, through the shared group form.
 */
#include "core/pixels/PxRgba64.h"

#include <cmath>

#include "core/pixels/PxGroupForm.h"

void PxRgba64::Write(VoStream& stream, const char* name) const {
    PxWriteGroup(stream, name, 4, [&](int i) {
        stream.WriteFloat(static_cast<float>(*ChannelPtr(static_cast<int16_t>(i))) / 65535.0f, nullptr,
                          false);
    });
}

void PxRgba64::Read(VoStream& stream, const char*) {
    PxReadGroup(stream, 4, [&](int i) {
        const double v = static_cast<double>(stream.ReadFloat() * 65535.0f);
        // NaN and values outside int32_t become 0, as converting them would be undefined; the
        // later cast keeps the low 16 bits.
        const int32_t n = (v > -2147483649.0 && v < 2147483648.0) ? static_cast<int32_t>(v) : 0;
        *ChannelPtr(static_cast<int16_t>(i)) = static_cast<uint16_t>(n);
    });
}
