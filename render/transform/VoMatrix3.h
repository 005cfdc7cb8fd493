// 3x3 projective matrix, row-major: w = m6 x + m7 y + m8, x' = (m0 x + m1 y + m2) / w,
// y' = (m3 x + m4 y + m5) / w.
#pragma once

struct VoMatrix3 {
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    void Assign(const VoMatrix3& other) { *this = other; }
    double Determinant() const {
        return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[3] * (m[1] * m[8] - m[2] * m[7]) +
               m[6] * (m[1] * m[5] - m[2] * m[4]);
    }
    void SetIdentity() {
        for (double& v : m)
            v = 0;
        m[0] = m[4] = m[8] = 1;
    }
    // this x other.
    VoMatrix3 Multiply(const VoMatrix3& other) const;
    // Adjugate over the determinant; the caller checks that it is not 0.
    VoMatrix3 Inverse() const;
    // (x, y) through the matrix, in double precision; a point sent to infinity (w = 0) is divided by 1.
    void Project(float& x, float& y) const {
        const double w = m[6] * x + m[7] * y + m[8];
        const double q = w == 0.0 ? 1.0 : 1.0 / w;
        const double px = x, py = y;
        x = static_cast<float>((m[0] * px + m[1] * py + m[2]) * q);
        y = static_cast<float>((m[3] * px + m[4] * py + m[5]) * q);
    }
};
