/*
 * Products and inverses of 3x3 matrices, written out term by term.
 */
#include "render/transform/VoMatrix3.h"

// On a point, the product applies o first and this matrix second.
VoMatrix3 VoMatrix3::Multiply(const VoMatrix3& o) const {
    VoMatrix3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i * 3 + j] = m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
        }
    }
    return r;
}

VoMatrix3 VoMatrix3::Inverse() const {
    // With diagonal 2, 4, 1 the determinant is 8 and the result's diagonal is 4/8, 2/8, 8/8.
    double d = Determinant();
    VoMatrix3 r;
    r.m[0] = (m[4] * m[8] - m[5] * m[7]) / d;
    r.m[1] = (m[2] * m[7] - m[1] * m[8]) / d;
    r.m[2] = (m[1] * m[5] - m[2] * m[4]) / d;
    r.m[3] = (m[5] * m[6] - m[3] * m[8]) / d;
    r.m[4] = (m[0] * m[8] - m[2] * m[6]) / d;
    r.m[5] = (m[2] * m[3] - m[0] * m[5]) / d;
    r.m[6] = (m[3] * m[7] - m[4] * m[6]) / d;
    r.m[7] = (m[1] * m[6] - m[0] * m[7]) / d;
    r.m[8] = (m[0] * m[4] - m[1] * m[3]) / d;
    return r;
}
