// Three floats; not an image pixel: streamed settings carry one as a group of three values.
#pragma once

class VoStream;

struct PxFloatTriple {
    float v[3] = {0.0f, 0.0f, 0.0f};

    // 0, 1, 2 their float; any other index the first.
    float* ChannelPtr(int16_t i) { return (i == 1 || i == 2) ? &v[i] : &v[0]; }
};
