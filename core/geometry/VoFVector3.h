// Three-float vector.
#pragma once

#include <cmath>

struct VoFVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    // Callers pass a non-zero vector.
    void Normalize() {
        float k = 1.0f / std::sqrt(x * x + y * y + z * z);
        x *= k;
        y *= k;
        z *= k;
    }
};
