// Three floats; not an image pixel: streamed settings carry one as a group of three values.
#pragma once

#include <cstdint>

class VoStream;

struct PxFloatTriple {
    float v[3] = {0.0f, 0.0f, 0.0f};

    // Text form: Name{a,b,c}.
    void Write(VoStream& stream, const char* name) const;
    void Read(VoStream& stream, const char* name);

    // 0, 1, 2 their float; any other index the first.
    float* ChannelPtr(int16_t i) { return (i == 1 || i == 2) ? &v[i] : &v[0]; }
};
